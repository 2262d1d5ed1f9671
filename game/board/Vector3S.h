#pragma once
// A position as the layout files store it: three floats under "_x", "_y", "_z". Only these three
// fields take part in the JSON form.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace qm {

struct Vector3S {
  float _x = 0;
  float _y = 0;
  float _z = 0;

  Vector3S() = default;
  Vector3S(float x, float y, float z) : _x(x), _y(y), _z(z) {}
  explicit Vector3S(const glm::vec3& v) : _x(v.x), _y(v.y), _z(v.z) {}

  float X() const { return _x; }
  float Y() const { return _y; }
  float Z() const { return _z; }
  glm::vec3 AsVector3() const { return {_x, _y, _z}; }

  bool operator==(const Vector3S& o) const { return _x == o._x && _y == o._y && _z == o._z; }
};

void to_json(nlohmann::json& j, const Vector3S& v);

}  // namespace qm
