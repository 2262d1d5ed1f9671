#pragma once
// The UI part of a frame: every root canvas of a scene (in sorting order), walked in hierarchy order
// so later siblings draw on top, with canvas-group alpha, RectMask2D clipping, images (sprites,
// rounded panels, nine-slice, fills), texts (their character meshes) and particles under a canvas.
#include <vector>

#include "engine/render/DrawList.h"

namespace qm {

class Scene;
class Text;
struct TextMeshInfo;

class UiDrawCollector {
 public:
  static void Collect(const Scene& scene, DrawList& out);
  // Every canvas of these scenes, sorted together by sorting order (ties keep creation order).
  static void Collect(const std::vector<const Scene*>& scenes, DrawList& out);
  // Lays texts out with the real glyph metrics and atlas coordinates (GLRenderer installs it).
  static void InstallTextLayout();
  // Back to the UI's own stand-in layout (when the GL renderer goes).
  static void UninstallTextLayout();
  static void GlyphLayout(const Text& text, const glm::vec2& rectSize, TextMeshInfo& out);
};

}  // namespace qm
