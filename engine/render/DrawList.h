#pragma once
// What one frame draws, in plain data: the 3D view (meshes, contact shadows, particles) and the UI
// canvas on top. The scene walk fills it; renderers only read it. Assets are held by shared pointer so a
// kept frame (for a later capture) never points at freed meshes.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace qm {

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f, 0.0f, 10.0f};
  glm::vec4 clearColor{0.55f, 0.78f, 0.95f, 1.0f};
};

// The lighting of the whole view: a warm key light, a sky/ground ambient and a soft rim.
struct Lighting {
  // Towards the light. In the camera's eye space (x right, y up, +z towards the viewer) unless
  // keyInWorld, so the board stays lit from the upper left whichever way the camera looks.
  glm::vec3 keyDirection = glm::normalize(glm::vec3(-0.55f, 0.75f, 0.6f));
  bool keyInWorld = false;
  glm::vec3 keyColor{1.0f, 0.97f, 0.92f};
  float keyStrength = 0.72f;
  glm::vec3 skyColor{0.80f, 0.86f, 1.0f};
  glm::vec3 groundColor{0.62f, 0.56f, 0.58f};
  float ambientStrength = 0.5f;
  float rimStrength = 0.22f;
  float specularStrength = 0.12f;
  float shadowStrength = 0.35f;
};

struct MeshDrawItem {
  std::shared_ptr<const Mesh> mesh;
  glm::mat4 world{1.0f};
  glm::vec4 color{1.0f};  // material colour times the renderer's tint
  std::shared_ptr<const Texture> texture;
  glm::vec3 emission{0.0f};  // added after lighting (glows, highlights)
  float gloss = 1.0f;        // scales the highlight
  float shadeRim = 0.0f;     // the material's rim for a darkening tint (Material::shadeRim)
  bool unlit = false;        // drawn in its own colours (backdrops, glows)
  bool vertexColors = true;  // false: the material's colour and picture alone ("solid" shading)
  bool backdrop = false;     // drawn first, behind everything, without depth
  bool castShadows = false;  // leaves a soft contact shadow on the surface below it
  bool receiveShadows = true;
  // Still scenery that may share one draw with others of its material (StaticBatcher); `source`
  // tells the same renderer apart from frame to frame.
  bool staticBatch = false;
  const void* source = nullptr;
};

enum class ParticleShape { SoftCircle, Star, Square, Ring, Disc };

struct ParticleDrawItem {
  glm::vec3 position{0.0f};
  float size = 0.1f;      // world units, edge to edge
  float rotation = 0.0f;  // radians, around the view axis
  glm::vec4 color{1.0f};
  ParticleShape shape = ParticleShape::SoftCircle;
  bool additive = false;
};

// Radial90 turns round a corner (origin 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right),
// Radial180 round the middle of an edge (0 bottom, 1 left, 2 top, 3 right), Radial360 round the centre
// starting at an edge (0 bottom, 1 right, 2 top, 3 left).
enum class UiFillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct UiDrawItem {
  enum class Kind { Panel, Image, Text };
  Kind kind = Kind::Panel;
  // Rect-local units (pivot at the origin, y up) to reference-canvas units (origin bottom-left, y up).
  glm::mat3 transform{1.0f};
  glm::vec2 rectMin{0.0f};
  glm::vec2 rectMax{0.0f};
  glm::vec4 color{1.0f};  // canvas-group alpha already multiplied in
  // Panels and images.
  float cornerRadius = 0.0f;
  float softness = 0.0f;  // edge blur in canvas units (glows, drop shadows)
  float borderWidth = 0.0f;
  glm::vec4 borderColor{0.0f};
  std::shared_ptr<const Texture> texture;    // images; none draws the colour
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 (v0 = top row of the image)
  // Nine-slice border in texture pixels (left, bottom, right, top): corners keep their size, edges
  // and the middle stretch. Zero draws the image stretched whole.
  glm::vec4 sliceBorder{0.0f};
  float sliceScale = 1.0f;  // canvas units per texture pixel for the border
  UiFillMethod fillMethod = UiFillMethod::None;
  float fillAmount = 1.0f;
  int fillOrigin =
      0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  // Text: the laid-out glyphs, relative to rectMin.
  std::vector<GlyphQuad> glyphs;
  float fontSize = 0.0f;
  float outlineWidth = 0.0f;  // canvas units
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec2 shadowOffset{0.0f};  // canvas units; zero draws no shadow
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
  // Clip rectangle in canvas units (min x, min y, max x, max y); off when max <= min.
  glm::vec4 clip{0.0f, 0.0f, -1.0f, -1.0f};
};

struct DrawList {
  bool has3D = false;
  CameraView camera;
  Lighting lighting;
  std::vector<MeshDrawItem> meshes;
  std::vector<ParticleDrawItem> particles;
  std::vector<UiDrawItem> ui;  // in draw order
  glm::vec4 letterboxColor{0.05f, 0.05f, 0.08f, 1.0f};

  void Clear() {
    has3D = false;
    meshes.clear();
    particles.clear();
    ui.clear();
  }
};

}  // namespace qm
