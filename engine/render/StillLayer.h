#pragma once
// The part of the 3D view that stays put from frame to frame (the backdrops and scenery that has not
// moved) drawn once into an offscreen colour + depth target; a frame starts from a copy of it and
// draws only what moves on top. The renderer says what the layer holds (Content); the layer is
// redrawn when that changes.
#include <memory>
#include <vector>

#include "engine/platform/GLFunctions.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace qm {

class StillLayer {
 public:
  // One drawn item as far as its pixels go. The mesh and texture are held, so a freed one's address
  // coming back for a new one cannot pass for the old.
  struct Item {
    std::shared_ptr<const Mesh> mesh;
    uint64_t meshRevision = 0;
    bool doubleSided = false;
    glm::mat4 world{1.0f};
    glm::vec4 color{1.0f};
    std::shared_ptr<const Texture> texture;
    uint64_t textureRevision = 0;
    glm::vec3 emission{0.0f};
    float gloss = 1.0f;
    float shadeRim = 0.0f;
    bool unlit = false, vertexColors = true, backdrop = false;
    bool operator==(const Item&) const = default;
    static Item Of(const MeshDrawItem& item);
  };
  // Everything the layer's pixels depend on.
  struct Content {
    CameraView camera;
    Lighting lighting;
    int surfaceWidth = 0, surfaceHeight = 0;
    Letterbox box;
    bool merged = false;      // still scenery drawn merged (same picture, other rounding)
    std::vector<Item> items;  // in the frame's order
    void Clear() { items.clear(); }
    bool operator==(const Content& other) const;
  };

  StillLayer() = default;
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;
  ~StillLayer();

  // Makes (or resizes) the target to match `screen`'s depth and stencil formats. False, for good,
  // when that cannot be done (a multisampled screen, a depth format without a match, an incomplete
  // target); the reason goes to the log once.
  bool Prepare(GLuint screen, int width, int height);
  // Draws into the target from now on; the caller sets viewport and scissor.
  void Bind() const;
  // Copies the box's colour and depth (and stencil) into `screen` and leaves `screen` bound. False,
  // for good, when the GL refused the copy.
  bool CopyTo(GLuint screen, const Letterbox& box);
  bool Broken() const { return _broken; }
  // Forgets the target's contents (its GL objects stay).
  void Invalidate() { _holds.reset(); }
  // What the target holds, or null.
  const Content* Holds() const { return _holds.get(); }
  void SetHolds(Content content) { _holds = std::make_unique<Content>(std::move(content)); }

 private:
  void Fail(const char* why);
  GLuint _fbo = 0, _color = 0, _depth = 0;
  GLenum _depthFormat = 0;
  GLbitfield _copyMask = 0;
  int _width = 0, _height = 0;
  bool _broken = false;
  bool _copyChecked = false;
  std::unique_ptr<Content> _holds;
};

}  // namespace qm
