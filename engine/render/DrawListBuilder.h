#pragma once
// Turns the scene graph into a frame's draw list: every active, enabled MeshRenderer (with its
// material's look), ParticleSystem and TextMesh under the camera's view, then the UI canvases.
// The camera is the scene's main Camera and the UI its canvases, unless a source says otherwise.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

namespace qm {

class Scene;
class Object;

class DrawListBuilder {
 public:
  // Fills out.camera for a scene; false when the scene has no camera to draw from.
  using CameraSource = std::function<bool(const Scene& scene, float aspect, CameraView& out)>;
  // Appends the scene's UI to out.ui instead of the canvas walk (UiDrawCollector) when set.
  using UiSource = std::function<void(const Scene& scene, DrawList& out)>;
  static void SetCameraSource(CameraSource source);
  static void SetUiSource(UiSource source);
  // Far meshes on (the default) or off (every renderer draws its near mesh: for comparisons).
  static void SetLevelsOfDetail(bool on);
  static bool LevelsOfDetail();
  // Front meshes on (the default) or off (small meshes draw their whole far mesh: for comparisons).
  static void SetFrontMeshes(bool on);
  static bool FrontMeshes();

  // Clears out and fills it from the scenes in order (later scenes draw over earlier ones' UI).
  static void Build(const std::vector<const Scene*>& scenes, DrawList& out);
  static void Build(const Scene& scene, DrawList& out);

  // The camera used unless a source is set: the scene's active Camera tagged "MainCamera", else its
  // first active Camera.
  static bool DefaultCamera(const Scene& scene, float aspect, CameraView& out);

  // The pieces, for callers that assemble their own frame.
  static void AddObjects(const Object& root, DrawList& out);
  static float ScreenAspect() { return 1080.0f / 1920.0f; }
};

}  // namespace qm
