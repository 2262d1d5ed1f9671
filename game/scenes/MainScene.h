#pragma once
namespace qm {
class Scene;
struct SceneFolders;
// Builds the main scene: its save store, then the board and the canvas with every screen.
void BuildMainScene(Scene& scene, const SceneFolders& folders);
}  // namespace qm
