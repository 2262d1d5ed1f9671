/*
 * Turns sizes, profiles and outlines into indexed triangle meshes wound counter-clockwise as seen
 * from outside. Round solids are written as (radius, y) profiles and revolved about the y axis by
 * Lathe or LatheExact, while flat outlines go to Extrude, which triangulates the caps and adds
 * walls. Segment counts pass through Detail and DetailAround, which read per-thread shares set by
 * CoarseScope, so a scope must be alive while the builder runs. Meshes that receive vertices end
 * with MarkChanged, without which their bounds would stay at zero.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr float kPi = 3.14159265358979f;

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec4& c, const glm::vec2& uv) {
  m.vertices.push_back(MeshVertex{p, n, c, uv});
  return uint32_t(m.vertices.size() - 1);
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The last
// point is joined to the first, so outlines must not repeat their start.
float SignedArea(const std::vector<glm::vec2>& poly) {
  float a = 0.0f;
  for (size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2& p = poly[i];
    const glm::vec2& q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

// Twice the signed area of a, b, c: positive when c lies to the left of the line from a to b. It
// serves both as the convexity test and as the side test in InTriangle.
float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so a corner that merely
// touches a candidate ear blocks it.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon; returns index triples into poly.
std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& poly) {
  std::vector<uint32_t> out;
  std::vector<uint32_t> idx(poly.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint32_t(i);
  size_t guard = 0;
  // Each pass removes one corner, so n points need n - 3 passes and the n * n guard is only a
  // backstop.
  while (idx.size() > 3 && guard++ < poly.size() * poly.size()) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      const uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      const glm::vec2 &a = poly[ia], &b = poly[ib], &c = poly[ic];
      if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
      bool inside = false;
      // An ear may be cut only if no other remaining corner lies in it; otherwise the triangle
      // would cover ground outside a concave outline.
      for (uint32_t j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        if (InTriangle(poly[j], a, b, c)) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {ia, ib, ic});
      // Only the ear's tip goes, so the remaining corners keep their counter-clockwise order. For
      // a square the first ear is (3, 0, 1), which leaves 1, 2, 3 for the closing fan.
      idx.erase(idx.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate outline: fan what is left rather than loop
  }
  for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}

}  // namespace

Mesh MeshBuilder::Box(const glm::vec3& size, const glm::vec4& color) {
  Mesh m;
  const glm::vec3 h = size * 0.5f;
  // Each face: normal, and two axes spanning it (u x v = normal).
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Every face gets four vertices of its own, 24 in all, because shared corners could not hold
  // three different normals.
  for (const glm::vec3& n : normals) {
    // The cross product with the up axis is zero for the top and bottom faces, so those take x
    // instead, signed by n.y.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) * n.y : glm::cross(glm::vec3(0, 1, 0), n);
    const glm::vec3 v = glm::cross(n, u);
    const uint32_t base = uint32_t(m.vertices.size());
    for (int k = 0; k < 4; ++k) {
      const float su = (k == 1 || k == 2) ? 1.0f : -1.0f;
      const float sv = (k >= 2) ? 1.0f : -1.0f;
      // The product is per component, so the unit cube's corner is scaled to the box. For size (2,
      // 4, 6) the +x face has u = -z and v = +y, and its first corner is (1, -1, 1) * (1, 2, 3) =
      // (1, -2, 3).
      const glm::vec3 p = (n + u * su + v * sv) * h;
      AddVertex(m, p, n, color, glm::vec2(su * 0.5f + 0.5f, sv * 0.5f + 0.5f));
    }
    AddTriangle(m, base, base + 1, base + 2);
    AddTriangle(m, base, base + 2, base + 3);
  }
  m.MarkChanged();
  return m;
}

namespace {
// Shares of the requested segment counts, 1 meaning all of them. They are per thread, so a scope
// opened on one thread does not coarsen meshes built on another.
thread_local float t_detail = 1.0f;
thread_local float t_around = 1.0f;

// Never raises a count: n at or below the floor comes back unchanged. With a share of 0.5 and a
// floor of 8, 24 becomes 12, while 12 would become 6 and is held at 8.
int Scaled(int n, int floor, float share) {
  if (share >= 1.0f || n <= floor) return n;
  return std::max(floor, static_cast<int>(std::lround(static_cast<float>(n) * share)));
}
}  // namespace

// Nested scopes replace the outer shares and do not multiply with them; the destructor puts the
// outer ones back, so scopes must end in reverse order. A negative aroundShare means the same
// share for both.
MeshBuilder::CoarseScope::CoarseScope(float share, float aroundShare) : _was(t_detail), _wasAround(t_around) {
  t_detail = share;
  t_around = aroundShare < 0.0f ? share : aroundShare;
}
MeshBuilder::CoarseScope::~CoarseScope() {
  t_detail = _was;
  t_around = _wasAround;
}

int MeshBuilder::Detail(int n, int floor) { return Scaled(n, floor, t_detail); }

int MeshBuilder::DetailAround(int n, int floor) {
  if (t_around >= 1.0f || n <= floor) return n;
  // Even, so a lathe keeps a column at either side of its axis: its outline stays as wide.
  const int k = Scaled(n, floor, t_around);
  // 24 at a share of 0.45 gives 10.8, rounded to 11 and raised to 12. Counts returned above
  // without scaling may still be odd.
  return k % 2 == 0 ? k : k + 1;
}

Mesh MeshBuilder::RoundedBox(const glm::vec3& size, float radius, int segments, const glm::vec4& color) {
  const glm::vec3 h = size * 0.5f;
  // The radius cannot pass half the shortest side, or the inner box would turn inside out. With no
  // radius left, the plain box saves the empty rounding rows.
  const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  if (r <= 0.0f) return Box(size, color);
  segments = std::max(1, Detail(segments, 2));
  const glm::vec3 inner = h - glm::vec3(r);
  // Grid coordinates along one axis: dense on the rounded ends, one span across the flat middle.
  auto axis = [&](float innerHalf) {
    // With two segments, innerHalf 1 and r 1 the coordinates are -2, -1.707, -1, 1, 1.707, 2:
    // symmetric, so neighbouring faces have matching points along their common edge.
    std::vector<float> t;
    for (int k = 0; k < segments; ++k) t.push_back(-innerHalf - r * std::cos(k * kPi * 0.5f / segments));
    t.push_back(-innerHalf);
    // Where the flat middle has no width the two rounded ends meet in one row.
    if (innerHalf > 1e-6f) t.push_back(innerHalf);
    for (int k = 1; k <= segments; ++k) t.push_back(innerHalf + r * std::sin(k * kPi * 0.5f / segments));
    return t;
  };
  Mesh m;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // u and v are signed unit axes, so these indices tell which component of p each one drives.
    const int ni = std::abs(n.x) > 0.5f ? 0 : std::abs(n.y) > 0.5f ? 1 : 2;
    glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) * n.y : glm::cross(glm::vec3(0, 1, 0), n);
    glm::vec3 v = glm::cross(n, u);
    const int ui = std::abs(u.x) > 0.5f ? 0 : std::abs(u.y) > 0.5f ? 1 : 2;
    const int vi = std::abs(v.x) > 0.5f ? 0 : std::abs(v.y) > 0.5f ? 1 : 2;
    const std::vector<float> us = axis(inner[ui]);
    const std::vector<float> vs = axis(inner[vi]);
    const uint32_t base = uint32_t(m.vertices.size());
    for (size_t j = 0; j < vs.size(); ++j) {
      for (size_t i = 0; i < us.size(); ++i) {
        glm::vec3 p(0.0f);
        p[ni] = h[ni] * (n[ni] > 0 ? 1.0f : -1.0f);
        // The sign of the axis carries over to the grid, which keeps u x v = n and so the same
        // winding on all six faces.
        p[ui] = us[i] * u[ui];
        p[vi] = vs[j] * v[vi];
        // The point on the sharp box is pulled to a distance r from the nearest point of the inner
        // box, and that direction is also its normal. With h = 2 and r = 1, (2, 2, 0) has core (1,
        // 1, 0) and ends at (1.707, 1.707, 0). Both faces at an edge get the same position and
        // normal, so no seam shows in the lighting.
        const glm::vec3 core = glm::clamp(p, -inner, inner);
        glm::vec3 d = p - core;
        const float len = glm::length(d);
        d = len > 1e-6f ? d / len : n;
        AddVertex(m, core + d * r, d, color,
                  glm::vec2(float(i) / float(us.size() - 1), float(j) / float(vs.size() - 1)));
      }
    }
    const uint32_t cols = uint32_t(us.size());
    for (uint32_t j = 0; j + 1 < vs.size(); ++j) {
      for (uint32_t i = 0; i + 1 < cols; ++i) {
        const uint32_t a = base + j * cols + i;
        AddTriangle(m, a, a + 1, a + cols + 1);
        AddTriangle(m, a, a + cols + 1, a + cols);
      }
    }
  }
  m.MarkChanged();
  return m;
}

Mesh MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments, const glm::vec4& color) {
  return LatheExact(profile, std::max(3, DetailAround(segments, 8)), color);
}

Mesh MeshBuilder::LatheExact(const std::vector<glm::vec2>& profile, int segments, const glm::vec4& color) {
  Mesh m;
  segments = std::max(3, segments);
  // A single point has no surface to revolve, so the result is an empty mesh.
  if (profile.size() < 2) return m;
  // Split the profile into runs at repeated points; each run is smooth-shaded on its own.
  std::vector<std::vector<glm::vec2>> runs(1);
  // A repeated point closes one run and opens the next, giving the rim two sets of vertices with
  // different normals and so a hard edge. Cylinder's six points become three runs: bottom, wall
  // and top.
  for (size_t i = 0; i < profile.size(); ++i) {
    if (i > 0 && glm::length(profile[i] - profile[i - 1]) < 1e-6f) {
      runs.emplace_back();
    }
    runs.back().push_back(profile[i]);
  }
  // The profile's total length gives v along the surface.
  float total = 0.0f;
  for (size_t i = 1; i < profile.size(); ++i) total += glm::length(profile[i] - profile[i - 1]);
  float walked = 0.0f;
  for (const std::vector<glm::vec2>& run : runs) {
    if (run.size() < 2) continue;
    // 2D outward normals of the run's points, averaged over neighbouring segments.
    std::vector<glm::vec2> n2(run.size());
    for (size_t i = 0; i < run.size(); ++i) {
      glm::vec2 acc(0.0f);
      if (i > 0) {
        const glm::vec2 d = run[i] - run[i - 1];
        // The normal lies to the right of the direction of travel: a wall going up, (0, 1), gives
        // (1, 0), away from the axis. Profiles must therefore run from bottom to top on the
        // outside. Repeated points are already split off, so d has a length to normalise.
        acc += glm::normalize(glm::vec2(d.y, -d.x));
      }
      if (i + 1 < run.size()) {
        const glm::vec2 d = run[i + 1] - run[i];
        acc += glm::normalize(glm::vec2(d.y, -d.x));
      }
      n2[i] = glm::length(acc) > 1e-6f ? glm::normalize(acc) : glm::vec2(1, 0);
    }
    const uint32_t base = uint32_t(m.vertices.size());
    for (size_t i = 0; i < run.size(); ++i) {
      if (i > 0) walked += glm::length(run[i] - run[i - 1]);
      // One column more than there are segments: the last lies on the first but has u = 1, so a
      // picture does not run backwards across the closing strip.
      for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * float(s) / float(segments);
        const float c = std::cos(a), sn = std::sin(a);
        // Going round towards -z makes the triangles below face outwards; with +z the whole
        // surface would be inside out.
        const glm::vec3 p(run[i].x * c, run[i].y, -run[i].x * sn);
        const glm::vec3 n(n2[i].x * c, n2[i].y, -n2[i].x * sn);
        AddVertex(m, p, n, color, glm::vec2(float(s) / float(segments), total > 0 ? walked / total : 0.0f));
      }
    }
    const uint32_t cols = uint32_t(segments + 1);
    for (uint32_t i = 0; i + 1 < run.size(); ++i) {
      for (uint32_t s = 0; s < uint32_t(segments); ++s) {
        const uint32_t a = base + i * cols + s;
        // Where the profile touches the axis a whole row falls on one point, and one triangle of
        // each cell there has no area. The regular grid is kept regardless.
        AddTriangle(m, a, a + 1, a + cols + 1);
        AddTriangle(m, a, a + cols + 1, a + cols);
      }
    }
  }
  m.MarkChanged();
  return m;
}

Mesh MeshBuilder::FacingFront(const Mesh& m, float withinDegrees) {
  Mesh out;
  // All vertices are copied so the old indices stay valid; only triangles are dropped, and the
  // bounds remain those of the full mesh.
  out.vertices = m.vertices;
  out.doubleSided = m.doubleSided;
  out.indices.reserve(m.indices.size());
  // A face whose outward normal leans more than 90 - withinDegrees towards +z faces away from every
  // such view (the camera looks along +z, so it sees faces whose normals point towards -z).
  const float away = std::sin(glm::radians(withinDegrees));
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3& a = m.vertices[m.indices[i]].position;
    const glm::vec3& b = m.vertices[m.indices[i + 1]].position;
    const glm::vec3& c = m.vertices[m.indices[i + 2]].position;
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Comparing with away * len avoids normalising. For 30 degrees away is 0.5, so a face is
    // dropped once its unit normal has z above 0.5.
    if (len <= 1e-12f || n.z > away * len) continue;  // degenerate (a lathe's poles) or turned away
    out.indices.insert(out.indices.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
  }
  out.MarkChanged();
  return out;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, const glm::vec4& color) {
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  // From the bottom's centre outwards, up the wall and back to the axis. The doubled rim points
  // keep the caps flat-shaded against the round wall.
  return Lathe({{0, y0}, {radius, y0}, {radius, y0}, {radius, y1}, {radius, y1}, {0, y1}}, segments, color);
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, const glm::vec4& color) {
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  return Lathe({{0, y0}, {radius, y0}, {radius, y0}, {0, y1}}, segments, color);
}

Mesh MeshBuilder::Sphere(float radius, int rings, int segments, const glm::vec4& color) {
  rings = std::max(2, Detail(rings, 4));
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    const float a = -kPi * 0.5f + kPi * float(i) / float(rings);
    profile.emplace_back(radius * std::cos(a), radius * std::sin(a));
  }
  // Rounding leaves the cosine at a quarter turn slightly off zero; exact zeros close the poles.
  profile.front().x = profile.back().x = 0.0f;
  return Lathe(profile, segments, color);
}

Mesh MeshBuilder::Capsule(float radius, float height, int rings, int segments, const glm::vec4& color) {
  rings = std::max(1, Detail(rings, 3));
  // Height includes both caps: radius 0.5 and height 2 put the cap centres at -0.5 and 0.5, with
  // the ends at -1 and 1. A height below twice the radius gives a sphere.
  const float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    const float a = -kPi * 0.5f + kPi * 0.5f * float(i) / float(rings);
    profile.emplace_back(radius * std::cos(a), -half + radius * std::sin(a));
  }
  for (int i = 0; i <= rings; ++i) {
    const float a = kPi * 0.5f * float(i) / float(rings);
    // The wall needs no points of its own, as it is the segment between the lower cap's last point
    // and this cap's first.
    profile.emplace_back(radius * std::cos(a), half + radius * std::sin(a));
  }
  profile.front().x = profile.back().x = 0.0f;
  return Lathe(profile, segments, color);
}

Mesh MeshBuilder::Torus(float majorRadius, float minorRadius, int segments, int sides,
                        const glm::vec4& color) {
  sides = std::max(3, Detail(sides, 6));
  std::vector<glm::vec2> profile;
  // Counter-clockwise in (r, y), starting on the inside, so the outward normal is on the right.
  for (int i = 0; i <= sides; ++i) {
    const float a = kPi + 2.0f * kPi * float(i) / float(sides);
    profile.emplace_back(majorRadius + minorRadius * std::cos(a), minorRadius * std::sin(a));
  }
  // Its segments run along the ring, which is the outline seen down the axis: profile detail.
  Mesh m = LatheExact(profile, std::max(3, Detail(segments, 8)), color);
  // Exact normals from the tube's centre line (the profile's ends would otherwise differ).
  for (MeshVertex& v : m.vertices) {
    // The nearest point on the ring's centre circle, found by dropping y and scaling to
    // majorRadius.
    const glm::vec3 centre = glm::normalize(glm::vec3(v.position.x, 0, v.position.z)) * majorRadius;
    v.normal = glm::normalize(v.position - centre);
  }
  m.MarkChanged();
  return m;
}

Mesh MeshBuilder::Extrude(const std::vector<glm::vec2>& outlineIn, float depth, const glm::vec4& color) {
  Mesh m;
  if (outlineIn.size() < 3) return m;
  std::vector<glm::vec2> outline = outlineIn;
  // Both Triangulate and the wall normals rely on counter-clockwise order, so a clockwise outline
  // is turned round first.
  if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
  const float z0 = -depth * 0.5f, z1 = depth * 0.5f;
  glm::vec2 lo = outline[0], hi = outline[0];
  for (const glm::vec2& p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Keeps the uv division below finite for an outline with no width or height.
  const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
  const std::vector<uint32_t> tris = Triangulate(outline);
  // Front (+z) and back (-z) caps.
  uint32_t front = uint32_t(m.vertices.size());
  for (const glm::vec2& p : outline) AddVertex(m, {p.x, p.y, z1}, {0, 0, 1}, color, (p - lo) / span);
  uint32_t back = uint32_t(m.vertices.size());
  for (const glm::vec2& p : outline) AddVertex(m, {p.x, p.y, z0}, {0, 0, -1}, color, (p - lo) / span);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    AddTriangle(m, front + tris[i], front + tris[i + 1], front + tris[i + 2]);
    // The last two indices are swapped so that the back cap faces -z.
    AddTriangle(m, back + tris[i], back + tris[i + 2], back + tris[i + 1]);
  }
  // Side walls, hard-edged per outline edge.
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const glm::vec2 d = b - a;
    // A repeated outline point would make a wall of no width, whose normal cannot be normalised.
    if (glm::length(d) < 1e-7f) continue;
    // To the right of a counter-clockwise edge is outside: the bottom edge (1, 0) gives (0, -1).
    const glm::vec3 n = glm::normalize(glm::vec3(d.y, -d.x, 0));
    const uint32_t s = AddVertex(m, {a.x, a.y, z0}, n, color, {0, 0});
    AddVertex(m, {b.x, b.y, z0}, n, color, {1, 0});
    AddVertex(m, {b.x, b.y, z1}, n, color, {1, 1});
    AddVertex(m, {a.x, a.y, z1}, n, color, {0, 1});
    AddTriangle(m, s, s + 1, s + 2);
    AddTriangle(m, s, s + 2, s + 3);
  }
  m.MarkChanged();
  return m;
}

Mesh MeshBuilder::Quad(const glm::vec2& size, const glm::vec4& color) {
  return GradientQuad(size, color, color);
}

Mesh MeshBuilder::GradientQuad(const glm::vec2& size, const glm::vec4& top, const glm::vec4& bottom) {
  Mesh m;
  const glm::vec2 h = size * 0.5f;
  AddVertex(m, {-h.x, -h.y, 0}, {0, 0, 1}, bottom, {0, 0});
  AddVertex(m, {h.x, -h.y, 0}, {0, 0, 1}, bottom, {1, 0});
  AddVertex(m, {h.x, h.y, 0}, {0, 0, 1}, top, {1, 1});
  AddVertex(m, {-h.x, h.y, 0}, {0, 0, 1}, top, {0, 1});
  AddTriangle(m, 0, 1, 2);
  AddTriangle(m, 0, 2, 3);
  // With a single layer of triangles, the quad would vanish from behind if far sides were skipped.
  m.doubleSided = true;
  m.MarkChanged();
  return m;
}

std::vector<glm::vec2> MeshBuilder::RoundedRectOutline(const glm::vec2& size, float radius,
                                                       int cornerSegments) {
  const glm::vec2 h = size * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  cornerSegments = std::max(1, Detail(cornerSegments, 3));
  std::vector<glm::vec2> out;
  const glm::vec2 centres[4] = {
      {h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k <= cornerSegments; ++k) {
      // Corner c starts at (c - 1) * 90 degrees, so the first arc runs from -90 to 0 round the
      // bottom right and the rest follow counter-clockwise.
      const float a = kPi * 0.5f * (float(c) - 1.0f) + kPi * 0.5f * float(k) / float(cornerSegments);
      const glm::vec2 p = centres[c] + r * glm::vec2(std::cos(a), std::sin(a));
      // With a radius of 0 every arc shrinks to one point, leaving a plain four-point rectangle.
      if (out.empty() || glm::length(out.back() - p) > 1e-6f) out.push_back(p);
    }
  }
  // Outlines close themselves, so an end that meets the start is removed.
  if (out.size() > 1 && glm::length(out.back() - out.front()) < 1e-6f) out.pop_back();
  return out;
}

std::vector<glm::vec2> MeshBuilder::StarOutline(int points, float outerRadius, float innerRadius) {
  std::vector<glm::vec2> out;
  points = std::max(2, points);
  for (int i = 0; i < points * 2; ++i) {
    // Five points give ten corners 36 degrees apart, beginning with a tip straight up; even ones
    // are tips, odd ones notches.
    const float a = kPi * 0.5f + kPi * float(i) / float(points);
    const float r = (i % 2 == 0) ? outerRadius : innerRadius;
    out.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return out;
}

}  // namespace qm
