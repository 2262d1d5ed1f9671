#pragma once
// A triangle mesh on the CPU: positions, normals, vertex colours and uvs, 32-bit indices. Shared by the
// renderers that draw it; the renderer uploads it on first use and again whenever MarkChanged is called.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/GpuResource.h"

namespace qm {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};
  glm::vec2 uv{0.0f};
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
  // The axis-aligned box around this one after a transform.
  Bounds Transformed(const glm::mat4& m) const;
};

class Mesh {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise when seen from outside
  // Flat pieces (quads) show from both sides; closed meshes do not draw their far sides, which the
  // software rasteriser would otherwise set up and throw away under the near ones. A mesh with a
  // double-sided part appended is double-sided.
  bool doubleSided = false;

  const Bounds& GetBounds() const { return _bounds; }
  // Recomputes the bounds and asks renderers to upload again.
  void MarkChanged();
  uint64_t Revision() const { return _revision; }

  // Appends another mesh transformed by m (normals by its inverse transpose), each vertex colour
  // multiplied by tint. Building a good from several parts keeps it one draw.
  void Append(const Mesh& other, const glm::mat4& m = glm::mat4(1.0f),
              const glm::vec4& tint = glm::vec4(1.0f));
  // Sets every vertex colour.
  void SetColor(const glm::vec4& color);
  size_t TriangleCount() const { return indices.size() / 3; }

  mutable std::unique_ptr<GpuResource> gpu;

 private:
  Bounds _bounds;
  uint64_t _revision = 1;
};

}  // namespace qm
