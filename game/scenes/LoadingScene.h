#pragma once
namespace qm {
class Scene;
// Builds the loading scene: its save store, its screen (the name, the progress bar, the advert
// overlay) and MyLoadingScreen, which loads the main scene.
void BuildLoadingScene(Scene& scene);
}  // namespace qm
