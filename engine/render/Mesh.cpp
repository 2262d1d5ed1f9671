#include "engine/render/Mesh.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

namespace qm {

Bounds Bounds::Transformed(const glm::mat4& m) const {
  Bounds out;
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
    const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
    if (first) {
      out.min = out.max = p;
      first = false;
    } else {
      out.min = glm::min(out.min, p);
      out.max = glm::max(out.max, p);
    }
  }
  return out;
}

void Mesh::MarkChanged() {
  ++_revision;
  if (vertices.empty()) {
    _bounds = Bounds{};
    return;
  }
  _bounds.min = _bounds.max = vertices[0].position;
  for (const MeshVertex& v : vertices) {
    _bounds.min = glm::min(_bounds.min, v.position);
    _bounds.max = glm::max(_bounds.max, v.position);
  }
}

void Mesh::Append(const Mesh& other, const glm::mat4& m, const glm::vec4& tint) {
  const uint32_t base = uint32_t(vertices.size());
  doubleSided = doubleSided || other.doubleSided;
  const glm::mat3 nm = glm::inverseTranspose(glm::mat3(m));
  vertices.reserve(vertices.size() + other.vertices.size());
  for (MeshVertex v : other.vertices) {
    v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
    const glm::vec3 n = nm * v.normal;
    v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
    v.color *= tint;
    vertices.push_back(v);
  }
  // A mirroring transform turns the winding around; keep faces pointing outwards.
  const bool flip = glm::determinant(glm::mat3(m)) < 0.0f;
  indices.reserve(indices.size() + other.indices.size());
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[flip ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[flip ? i + 1 : i + 2]);
  }
  MarkChanged();
}

void Mesh::SetColor(const glm::vec4& color) {
  for (MeshVertex& v : vertices) v.color = color;
  MarkChanged();
}

}  // namespace qm
