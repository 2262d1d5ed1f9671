#pragma once
// The main scene's sound: the "SfxManager" object with its effect and music sources, given the
// synthesised clips.
namespace qm {

class Scene;
class SfxManager;

SfxManager* BuildAudio(Scene& scene);

}  // namespace qm
