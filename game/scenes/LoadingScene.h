#pragma once
namespace qm {
class Scene;
// Builds the loading scene: its save store and what starts the main scene.
void BuildLoadingScene(Scene& scene);
}  // namespace qm
