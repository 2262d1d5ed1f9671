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

namespace {
// Room for `more`, growing by half again at least: a good built from dozens of parts appends that
// often, and reserving the exact size would copy the whole mesh every time.
template <typename T>
void Grow(std::vector<T>& v, size_t more) {
  const size_t want = v.size() + more;
  if (want > v.capacity()) v.reserve(std::max(want, v.capacity() + v.capacity() / 2));
}
}  // namespace

void Mesh::Append(const Mesh& other, const glm::mat4& m, const glm::vec4& tint) {
  const uint32_t base = uint32_t(vertices.size());
  doubleSided = doubleSided || other.doubleSided;
  const glm::mat3 linear(m);
  // Most parts are only moved into place: no matrix products for them.
  const bool moveOnly = linear == glm::mat3(1.0f);
  const glm::mat3 nm = moveOnly ? linear : glm::inverseTranspose(linear);
  const glm::vec3 offset(m[3]);
  Grow(vertices, other.vertices.size());
  Bounds grown = _bounds;
  bool first = vertices.empty();
  for (MeshVertex v : other.vertices) {
    v.position = moveOnly ? v.position + offset : linear * v.position + offset;
    const glm::vec3 n = moveOnly ? v.normal : nm * v.normal;
    v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
    v.color *= tint;
    vertices.push_back(v);
    if (first) {
      grown.min = grown.max = v.position;
      first = false;
    } else {
      grown.min = glm::min(grown.min, v.position);
      grown.max = glm::max(grown.max, v.position);
    }
  }
  // A mirroring transform turns the winding around; keep faces pointing outwards.
  const bool flip = !moveOnly && glm::determinant(linear) < 0.0f;
  Grow(indices, other.indices.size());
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[flip ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[flip ? i + 1 : i + 2]);
  }
  // The bounds so far grown by the new part (no pass over what was there).
  ++_revision;
  _bounds = grown;
}

void Mesh::SetColor(const glm::vec4& color) {
  for (MeshVertex& v : vertices) v.color = color;
  MarkChanged();
}

}  // namespace qm
