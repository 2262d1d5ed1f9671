/*
 * Turns a goods kind (shape, detail, size, colours) into a coloured mesh and a material for the
 * board. Build lets MakeBody make the base shape and record where things attach, AddDetail add the
 * extras from those measurements, and BakeGradient shade the result before it is grown and set on
 * its base. Meshes are cached per kind in three tiers behind one mutex, the front tier being cut
 * from the far one. LookFor makes the near mesh at once and leaves the other two as functions to
 * call later. LookOnce makes a look a single time under its own lock, and ApplyGoodLook hands it
 * to a renderer.
 */
#include "game/scenes/art/GoodsArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <mutex>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/board/Goods.h"

namespace qm {

namespace {

constexpr float kPi = 3.14159265358979f;

// Products of these read from right to left: T * Rz * S scales first, then turns, then moves.
// Swapping the factors changes where a part ends up.
glm::mat4 T(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)); }
glm::mat4 S(float x, float y, float z) { return glm::scale(glm::mat4(1.0f), glm::vec3(x, y, z)); }
glm::mat4 Rx(float deg) { return glm::rotate(glm::mat4(1.0f), glm::radians(deg), glm::vec3(1, 0, 0)); }
glm::mat4 Rz(float deg) { return glm::rotate(glm::mat4(1.0f), glm::radians(deg), glm::vec3(0, 0, 1)); }

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }
glm::vec4 Lighter(const glm::vec4& c, float t) { return Mix(c, {1, 1, 1, 1}, t); }
glm::vec4 Darker(const glm::vec4& c, float t) { return Mix(c, {0, 0, 0, 1}, t); }

// Where details attach, in body space (base at y = 0, front towards -z).
struct Body {
  Mesh mesh;
  float top = 1;           // highest point on the centre line
  float topRadius = 0.2f;  // half width of the top (lids, caps)
  float front = -0.3f;     // z of the front surface
  float side = 0.4f;       // x of the right side at mid height
  float bottom = 0;        // lowest point of the body itself (raised on a stick or trunk)
  bool lathe = false;      // round in plan: rings wrap around it
  // Gives half the width along x; the squash in depth is not part of it. Bodies without a ring
  // function answer with the same side value at every height.
  float radiusAt(float y) const { return ring ? ring(y) : side; }
  std::function<float(float)> ring;  // radius at height y, for round bodies
};

// A flattened ball: petals, bow loops, leaves.
Mesh Blob(const glm::vec3& size, const glm::vec4& c) {
  // The ball has a diameter of 1 before scaling, so size is the full extent on each axis.
  Mesh m;
  m.Append(MeshBuilder::Sphere(0.5f, 8, 12, c), S(size.x, size.y, size.z));
  return m;
}

// A half ring in the xy plane, opening downwards: handles and bails.
Mesh Arc(float radius, float tube, const glm::vec4& c, float sweepDeg = 180.0f) {
  Mesh m;
  const int steps = 14;
  Mesh bead = MeshBuilder::Sphere(tube, 6, 8, c);
  const Mesh link = MeshBuilder::Cylinder(tube, 1.0f, 8, c);
  // The sweep is centred on straight up: 180 degrees runs from 0 to 180, and 160 runs from 10 to
  // 170.
  const float start = 90.0f - sweepDeg / 2;
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::radians(start + sweepDeg * float(i) / float(steps));
    const glm::vec2 p(radius * std::cos(a), radius * std::sin(a));
    if (i == 0 || i == steps) m.Append(bead, T(p.x, p.y, 0));
    if (i < steps) {
      const float b = glm::radians(start + sweepDeg * float(i + 1) / float(steps));
      const glm::vec2 q(radius * std::cos(b), radius * std::sin(b));
      const glm::vec2 mid = (p + q) * 0.5f;
      // Links are made 8 percent longer than their chord so that neighbours overlap and no gap
      // opens at the bends. The beads round off the two open ends.
      const float len = glm::length(q - p) * 1.08f;
      // The link cylinder stands along y while atan2 measures from x, hence the 90 degrees taken
      // off.
      const float ang = glm::degrees(std::atan2(q.y - p.y, q.x - p.x)) - 90.0f;
      m.Append(link, T(mid.x, mid.y, 0) * Rz(ang) * S(1, len, 1));
    }
  }
  return m;
}

// A square pyramid with flat faces, base size w x d at y = 0, apex at h.
Mesh Pyramid(float w, float h, float d, const glm::vec4& c) {
  Mesh m;
  const glm::vec3 apex(0, h, 0);
  const glm::vec3 b[4] = {{-w / 2, 0, -d / 2}, {w / 2, 0, -d / 2}, {w / 2, 0, d / 2}, {-w / 2, 0, d / 2}};
  auto tri = [&](glm::vec3 p, glm::vec3 q, glm::vec3 r) {
    // The corner order decides which way the normal points, and the calls below list corners so
    // that it points outwards. Each triangle gets its own three vertices, because shared ones
    // could not hold a different normal per face.
    glm::vec3 n = glm::normalize(glm::cross(q - p, r - p));
    const uint32_t s = uint32_t(m.vertices.size());
    for (const glm::vec3& v : {p, q, r}) m.vertices.push_back(MeshVertex{v, n, c, {0, 0}});
    m.indices.insert(m.indices.end(), {s, s + 1, s + 2});
  };
  for (int i = 0; i < 4; ++i) tri(b[i], apex, b[(i + 1) % 4]);
  tri(b[0], b[1], b[2]);
  tri(b[0], b[2], b[3]);
  m.MarkChanged();
  return m;
}

// Lathe with the profile's y scaled into place; depth squashes round goods that are not round in plan.
Mesh Turned(const std::vector<glm::vec2>& profile, float depthScale, const glm::vec4& c, int segments = 18) {
  Mesh m;
  // The radius along x stays as given while z is squashed: a radius of 0.5 with depthScale 0.6
  // reaches 0.3 towards the front.
  m.Append(MeshBuilder::Lathe(profile, segments, c), S(1, 1, depthScale));
  return m;
}

// Radius of a profile at height y: the largest x among the segments that span y, so the outer wall
// wins over an end face. From {0.35, 0} to {0.4, 0.05}, y = 0.025 gives 0.375. A height outside
// the profile gives 0.
float Interp(const std::vector<glm::vec2>& profile, float y) {
  float best = 0;
  for (size_t i = 1; i < profile.size(); ++i) {
    const glm::vec2 a = profile[i - 1], b = profile[i];
    if ((y >= a.y && y <= b.y) || (y >= b.y && y <= a.y)) {
      // Level segments and repeated profile points have no height to divide by, so they take the x
      // of their first point.
      const float t = std::abs(b.y - a.y) < 1e-6f ? 0.0f : (y - a.y) / (b.y - a.y);
      best = std::max(best, a.x + (b.x - a.x) * t);
    }
  }
  return best;
}

// The ring function keeps its own copy of the profile, since AddDetail calls it after MakeBody and
// its local points are gone.
void UseProfile(Body& b, std::vector<glm::vec2> profile, float depthScale, const glm::vec4& c) {
  b.mesh = Turned(profile, depthScale, c);
  b.lathe = true;
  b.ring = [profile](float y) { return Interp(profile, y); };
}

// Builds the body standing on y = 0, or on top of its stick, and fills in the measurements that
// AddDetail relies on. The height argument is an output: the full height with the stick included.
// A new shape must set each Body field for which the defaults below do not fit.
Body MakeBody(const GoodsKind& k, const glm::vec4& c1, const glm::vec4& c2, float& height) {
  const float w = k.size[0], d = k.size[2];
  float h = k.size[1];
  const std::string& s = k.shape;
  const std::string& det = k.detail;
  Body b;
  const float r = w / 2;
  // Starting values for a shape that fills its whole size; the branches below correct the ones
  // that differ.
  b.side = r;
  b.front = -d / 2;
  b.top = h;
  // Lollies and trees stand on a stick or trunk: the body is lifted and shortened.
  float lift = 0;
  if (det == "stem" && (s == "star" || s == "heart" || s == "cone")) {
    // The stick is taken out of the kind's height, not added to it: a star 1.0 high gets 0.26 of
    // stick and 0.74 of star. Other shapes with a stem carry it on top and need no lift.
    lift = h * 0.26f;
    h -= lift;
  }
  height = h + lift;
  if (s == "sphere") {
    b.mesh.Append(MeshBuilder::Sphere(0.5f, 12, 20, c1), T(0, h / 2, 0) * S(w, h, d));
    b.topRadius = w * 0.12f;
    b.lathe = true;
    b.ring = [w, h](float y) {
      // Here t runs from -1 at the base to 1 at the top, and the test keeps the square root from a
      // negative number. With w = 1, a quarter of the way up t is -0.5 and the radius 0.433.
      const float t = (y - h / 2) / (h / 2);
      return t <= -1 || t >= 1 ? 0.0f : w / 2 * std::sqrt(1 - t * t);
    };
  } else if (s == "box") {
    b.mesh.Append(MeshBuilder::RoundedBox({w, h, d}, std::min({w, h, d}) * 0.14f, 4, c1), T(0, h / 2, 0));
    b.topRadius = r;
  } else if (s == "cylinder") {
    // The bevel is at most a fifth of the radius, so a thin candle keeps a flat top: r = 0.2 gives
    // 0.04, r = 0.5 gives 0.07.
    const float bev = std::min(0.07f, r * 0.2f);
    UseProfile(b, {{0, 0}, {r - bev, 0}, {r, bev}, {r, h - bev}, {r - bev, h}, {0, h}}, d / w, c1);
    b.topRadius = r;
  } else if (s == "cone") {
    // The detail decides which way the cone points; with any other detail the tip is up.
    const bool down = det == "leaf" || det == "dots" || det == "spout";
    if (down) {
      // Tip down: carrots, ice-cream cones, funnels.
      const float hc = det == "dots" ? h * 0.62f : h;
      UseProfile(b, {{0, 0}, {0.04f, 0.03f}, {r - 0.04f, hc - 0.03f}, {r, hc}, {r, hc}, {0, hc}}, d / w,
                 det == "dots" ? c2 : c1);
      // For an ice cream the cone ends at 0.62 of the height and takes the second colour.
      // AddDetail then sets the scoop on this top in the first colour.
      b.top = hc;
      b.topRadius = r;
    } else {
      UseProfile(b, {{0, 0}, {r - 0.04f, 0}, {r, 0.05f}, {0.05f, h - 0.04f}, {0, h}}, d / w, c1);
      b.topRadius = 0.05f;
    }
  } else if (s == "capsule") {
    b.mesh.Append(MeshBuilder::Capsule(r, h, 6, 18, c1), T(0, h / 2, 0) * S(1, 1, d / w));
    b.topRadius = r * 0.3f;
    b.lathe = true;
    // The radius of the straight part stands for every height, the rounded ends included, so rings
    // belong near the middle.
    b.ring = [r, h](float) { return r; };
  } else if (s == "torus") {
    const float tube = std::min(d, w * 0.42f);
    // Radius of the tube's centre line, chosen so that the outer edge lands on w / 2. With w = 1
    // and d = 0.3 the tube is 0.3 and this is 0.35. AddDetail works out the same numbers for bands
    // and labels, so change them together.
    const float major = (w - tube) / 2;
    // The flat ring is stood up, stretched to the height and then tilted by 12 degrees. Bands and
    // labels repeat the tilt in AddDetail to stay on the ring.
    b.mesh.Append(MeshBuilder::Torus(major, tube / 2, 28, 10, c1),
                  T(0, h / 2, 0) * Rx(-12) * S(1, h / w, 1) * Rx(90));
    b.front = -tube / 2;
    b.topRadius = tube / 2;
  } else if (s == "bottle") {
    const float n = r * 0.38f;
    // Straight side up to 0.55 of the height, then the shoulder, the neck and a lip. AddDetail
    // puts the handle at 0.52 and the bow at 0.8 of the height, so moving these points means
    // moving those too.
    const std::vector<glm::vec2> p = {{0, 0},
                                      {r - 0.05f, 0},
                                      {r, 0.05f},
                                      {r, h * 0.55f},
                                      {r * 0.9f, h * 0.66f},
                                      {r * 0.62f, h * 0.74f},
                                      {n * 1.05f, h * 0.8f},
                                      {n, h * 0.84f},
                                      {n, h * 0.93f},
                                      {n * 1.2f, h * 0.94f},
                                      {n * 1.2f, h},
                                      {0, h}};
    UseProfile(b, p, d / w, c1);
    b.topRadius = n;
  } else if (s == "jar") {
    const std::vector<glm::vec2> p = {{0, 0},
                                      {r - 0.07f, 0},
                                      {r, 0.07f},
                                      {r, h * 0.7f},
                                      {r * 0.93f, h * 0.78f},
                                      {r * 0.8f, h * 0.8f},
                                      {r * 0.8f, h * 0.8f},
                                      {0, h * 0.8f}};
    UseProfile(b, p, d / w, c1);
    // The lid: tall and in the detail colour when the detail is a cap.
    const bool cap = det == "cap";
    const glm::vec4 lid = cap ? c2 : Lighter(Darker(c1, 0.35f), 0.25f);
    // The glass ends at 0.8 of the height. A cap fills the remaining 0.2, while a plain lid stops
    // at 0.96.
    const float lh = cap ? h * 0.2f : h * 0.16f;
    b.mesh.Append(
        MeshBuilder::Lathe(
            {{0, 0}, {r * 0.84f, 0}, {r * 0.86f, 0.02f}, {r * 0.86f, lh - 0.03f}, {r * 0.8f, lh}, {0, lh}},
            28, lid),
        T(0, h * 0.8f, 0) * S(1, 1, d / w));
    b.top = h * 0.8f + lh;
    height = std::max(height, b.top);
    b.topRadius = r * 0.84f;
  } else if (s == "can") {
    // The rims have fixed sizes, so the can must be higher than 0.15, or the profile would run
    // back down on itself.
    const std::vector<glm::vec2> p = {
        {0, 0},          {r * 0.88f, 0},         {r * 0.93f, 0.025f},    {r * 0.93f, 0.05f}, {r, 0.075f},
        {r, h - 0.075f}, {r * 0.93f, h - 0.05f}, {r * 0.93f, h - 0.02f}, {r * 0.84f, h},     {0, h}};
    UseProfile(b, p, d / w, c1);
    b.topRadius = r * 0.84f;
  } else if (s == "star") {
    // A five-pointed star of outer radius R is 1.809 R high and 1.902 R wide, with its lower
    // points 0.809 R below the centre. For h = 1, R is 0.553 and the star is raised by 0.447 to
    // stand on y = 0, then stretched sideways to w.
    const float R = h / 1.809f;
    Mesh star = MeshBuilder::Extrude(MeshBuilder::StarOutline(5, R, R * 0.5f), d, c1);
    b.mesh.Append(star, T(0, R * 0.809f, 0) * S(w / (1.902f * R), 1, 1));
    b.topRadius = 0.05f;
  } else if (s == "heart") {
    std::vector<glm::vec2> o;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 48; ++i) {
      const float t = 2 * kPi * float(i) / 48.0f;
      const float x = 16 * std::pow(std::sin(t), 3.0f);
      // At t = 0 this gives 13 - 5 - 2 - 1 = 5, the dip between the lobes, and at t = pi it gives
      // -17, the tip. The 5 comes back below when the top is set, which lands at about 0.76 h.
      const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
      o.push_back({x, y});
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
    // The curve's x runs from -16 to 16, so dividing by 32 fits it to w. The y range is measured
    // instead, which puts the tip exactly on 0.
    for (glm::vec2& p : o) p = {p.x / 32.0f * w, (p.y - lo) / (hi - lo) * h};
    b.mesh = MeshBuilder::Extrude(o, d, c1);
    b.top = h * (5 - lo) / (hi - lo);  // the dip between the lobes
    b.topRadius = 0.05f;
  } else if (s == "pyramid") {
    b.mesh = Pyramid(w, h, d, c1);
    b.topRadius = 0.04f;
  } else if (s == "hexprism") {
    std::vector<glm::vec2> hex;
    for (int i = 0; i < 6; ++i) hex.push_back({r * std::cos(kPi / 3 * i), r * std::sin(kPi / 3 * i)});
    b.mesh.Append(MeshBuilder::Extrude(hex, h, c1), T(0, h / 2, 0) * S(1, 1, d / w) * Rx(90));
    // Flared towards the top, like a pot.
    for (MeshVertex& v : b.mesh.vertices) {
      // The base shrinks to 0.78 of its width and the top keeps all of it; halfway up the factor
      // is 0.89.
      const float f = 0.78f + 0.22f * std::clamp(v.position.y / h, 0.0f, 1.0f);
      v.position.x *= f;
      v.position.z *= f;
    }
    b.mesh.MarkChanged();
    b.topRadius = r * 0.8f;
    // The hexagon's corners lie on the x axis, so a flat side faces the front, 0.866 r from the
    // centre. This is its place at the top, where the pot is widest.
    b.front = -r * 0.866f * d / w;
  } else if (s == "egg") {
    std::vector<glm::vec2> p;
    for (int i = 0; i <= 20; ++i) {
      const float t = kPi * float(i) / 20.0f;
      // The factor is 1.12 near the base and 0.88 near the top, so the egg is widest below its
      // middle.
      p.push_back({r * std::sin(t) * (1 + 0.12f * std::cos(t)) / 1.04f, h / 2 * (1 - std::cos(t))});
    }
    // The sine of a rounded pi is not quite 0; setting both ends by hand closes the poles.
    p.front().x = p.back().x = 0;
    UseProfile(b, p, d / w, c1);
    b.topRadius = r * 0.2f;
  } else if (s == "wedge") {
    // The top slopes from h on the left to 0.18 h on the right and passes x = 0 at 0.59 h. The
    // rind in AddDetail uses the same 0.59 and the drop of 0.82 h, so it follows this outline.
    b.mesh = MeshBuilder::Extrude({{-r, 0}, {r, 0}, {r, h * 0.18f}, {-r, h}}, d, c1);
    b.top = h * 0.6f;
    b.topRadius = 0.05f;
  } else {
    // An unknown shape name still gives a box of the right size. It has no ring function, so
    // details treat it as flat-sided.
    b.mesh.Append(MeshBuilder::RoundedBox({w, h, d}, 0.08f, 3, c1), T(0, h / 2, 0));
  }
  if (lift > 0) {
    Mesh lifted;
    lifted.Append(b.mesh, T(0, lift, 0));
    b.mesh = std::move(lifted);
    b.top += lift;
    b.bottom = lift;
    if (b.ring) {
      // The ring function still thinks in heights before the lift, so the new one subtracts it. It
      // must hold a copy: calling b.ring from inside itself would never end.
      auto inner = b.ring;
      b.ring = [inner, lift](float y) { return inner(y - lift); };
    }
  }
  return b;
}

// A band around a round body at height y (or a belt around a box).
void AddRing(Mesh& m, const Body& b, const GoodsKind& k, float y, float thick, float out,
             const glm::vec4& c) {
  const float w = k.size[0], d = k.size[2];
  if (b.lathe) {
    // The band reaches as far into the body as it stands out: radius 0.4 with out = 0.02 runs from
    // 0.38 to 0.42. The radius is read at the middle height alone, so a tall band has an upright
    // wall even on a curved side.
    const float r = b.radiusAt(y) + out;
    const float dz = d / w;
    m.Append(MeshBuilder::Lathe({{r - out * 2, y - thick / 2},
                                 {r, y - thick / 2},
                                 {r, y - thick / 2},
                                 {r, y + thick / 2},
                                 {r, y + thick / 2},
                                 {r - out * 2, y + thick / 2}},
                                28, c),
             S(1, 1, dz));
  } else {
    m.Append(MeshBuilder::RoundedBox({w + out * 2, thick, d + out * 2}, std::min(thick, 0.04f), 2, c),
             T(0, y, 0));
  }
}

// A flat panel on the front, slightly proud of the surface.
void AddFrontPanel(Mesh& m, const Body& b, glm::vec2 centre, glm::vec2 size, const glm::vec4& c) {
  Mesh p =
      MeshBuilder::Extrude(MeshBuilder::RoundedRectOutline(size, std::min(size.x, size.y) * 0.25f), 0.04f, c);
  // The panel is 0.04 thick and centred 0.01 before the front, so 0.03 stands out and 0.01 sinks
  // in, leaving no gap.
  m.Append(p, T(centre.x, centre.y, b.front - 0.01f));
}

// The scale is applied before the move, so s resizes the loops and the knot while the loops stay
// centred 0.15 to either side.
Mesh Bow(float s, const glm::vec4& c) {
  Mesh m;
  m.Append(Blob({0.3f, 0.2f, 0.12f}, c), T(-0.15f, 0.02f, 0) * Rz(-25) * S(s, s, s));
  m.Append(Blob({0.3f, 0.2f, 0.12f}, c), T(0.15f, 0.02f, 0) * Rz(25) * S(s, s, s));
  m.Append(MeshBuilder::Sphere(0.075f, 8, 10, c), S(s, s, s));
  return m;
}

// The long axis lies along x, so a leaf turned by 90 degrees stands upright.
Mesh Leaf(float len, const glm::vec4& c) { return Blob({len, len * 0.32f, len * 0.45f}, c); }

// Picks by detail first and by shape second, as the same word means different parts on different
// shapes. An unknown detail adds nothing. Build has already moved the mesh out of b, so use its
// measurements here and not b.mesh.
void AddDetail(Mesh& m, const Body& b, const GoodsKind& k, const glm::vec4& c1, const glm::vec4& c2,
               float height) {
  const std::string& s = k.shape;
  const std::string& det = k.detail;
  const float w = k.size[0], h = height;
  const float top = b.top;
  // Keeps details in a readable range: a kind 0.3 wide gets those of one 0.45 wide, and a kind 2
  // wide those of one 1.3 wide.
  const float scale = std::clamp(w, 0.45f, 1.3f);
  if (det == "cap") {
    if (s == "torus") {
      // A gem set on the ring.
      m.Append(MeshBuilder::Cone(0.16f, 0.14f, 6, c2), T(0, top + 0.16f, 0) * Rx(180));
      // The upturned cone below spans 0.09 to 0.23 above the ring's top and this one 0.23 to 0.33,
      // so their wide sides meet.
      m.Append(MeshBuilder::Cone(0.16f, 0.1f, 6, Lighter(c2, 0.3f)), T(0, top + 0.28f, 0));
    } else if (s == "hexprism") {
      m.Append(MeshBuilder::Cone(b.topRadius * 1.15f, w * 0.5f, 6, c2), T(0, top + w * 0.25f, 0));
    } else if (s == "sphere") {
      // A crystal ball's stand below and a knob on top.
      m.Append(MeshBuilder::Sphere(0.09f * scale, 8, 12, c2), T(0, top + 0.02f, 0));
      m.Append(MeshBuilder::Cylinder(w * 0.16f, 0.05f, 16, c2), T(0, top - 0.01f, 0));
    } else if (s == "jar") {
      m.Append(MeshBuilder::Sphere(0.08f * scale, 8, 12, Lighter(c2, 0.2f)), T(0, top + 0.03f, 0));
    } else if (s == "can") {
      // A spray cap with its nozzle.
      const float lr = b.topRadius;
      m.Append(
          MeshBuilder::Lathe(
              {{0, 0}, {lr, 0}, {lr, 0.1f}, {lr * 0.55f, 0.22f}, {0.05f, 0.25f}, {0.05f, 0.32f}, {0, 0.32f}},
              24, c2),
          T(0, top - 0.01f, 0));
    } else if (s == "cylinder") {
      // A trophy's cup rim / pudding's sauce: a wide flared top.
      m.Append(MeshBuilder::Lathe(
                   {{0, 0}, {b.topRadius * 1.05f, 0}, {b.topRadius * 1.25f, 0.16f}, {0, 0.16f}}, 28, c2),
               T(0, top - 0.02f, 0));
    } else {
      // A bottle's lip is 1.2 times topRadius, so 1.25 covers it. The floor of 0.09 keeps the cap
      // visible on narrow tops: 0.05 would give 0.0625.
      const float lr = std::max(b.topRadius * 1.25f, 0.09f);
      m.Append(MeshBuilder::Lathe({{0, 0}, {lr, 0}, {lr, 0}, {lr, 0.16f}, {lr * 0.85f, 0.19f}, {0, 0.19f}},
                                  20, c2),
               T(0, top - 0.02f, 0));
    }
  } else if (det == "leaf") {
    // At scale 1 a round fruit gets leaves of 0.44, while the longer formula gives 0.54 and is cut
    // to 0.46.
    const float len = std::min(
        (s == "sphere" || s == "heart" || s == "wedge") ? 0.34f * scale + 0.1f : 0.42f * scale + 0.12f,
        0.46f);
    float y = top;
    if (s == "wedge") {
      // A watermelon slice: the rind along the slope.
      m.Append(MeshBuilder::Box({0.08f, w * 1.2f, k.size[2] * 1.02f}, c2),
               T(0, k.size[1] * 0.59f, 0) * Rz(-90 + glm::degrees(std::atan2(k.size[1] * 0.82f, w))) *
                   T(0.04f, 0, 0));
      return;
    }
    // These two get an upright tuft of three leaves; the other shapes get a pair.
    if (s == "cone" || s == "capsule") {
      m.Append(Leaf(len, c2), T(-len * 0.3f, y + len * 0.3f, 0) * Rz(-65));
      m.Append(Leaf(len * 1.1f, c2), T(0, y + len * 0.42f, 0) * Rz(90));
      m.Append(Leaf(len, c2), T(len * 0.3f, y + len * 0.3f, 0) * Rz(65));
    } else {
      // On a heart the leaves sit on the front, over the dip between the lobes, where they show.
      const float z = s == "heart" ? b.front - 0.02f : 0.0f;
      if (s == "heart") y = k.size[1] * 0.9f;
      m.Append(Leaf(len, c2), T(-len * 0.32f, y + len * 0.12f, z) * Rz(-30));
      m.Append(Leaf(len, Darker(c2, 0.1f)), T(len * 0.32f, y + len * 0.12f, z) * Rz(30));
    }
  } else if (det == "stem") {
    if (s == "star" || s == "heart") {
      // The stick starts at y = 0 and ends 0.12 above the body's lowest point: a bottom of 0.26
      // gives a length of 0.38, centred at 0.19.
      m.Append(MeshBuilder::Cylinder(0.05f, b.bottom + 0.12f, 10, c2), T(0, (b.bottom + 0.12f) / 2, 0));
    } else if (s == "cone") {
      m.Append(MeshBuilder::Cylinder(w * 0.14f, b.bottom + 0.08f, 12, c2), T(0, (b.bottom + 0.08f) / 2, 0));
    } else if (s == "cylinder" || s == "pyramid") {
      // A wick with its flame.
      m.Append(MeshBuilder::Cylinder(0.025f, 0.12f, 6, Darker(c1, 0.7f)), T(0, top + 0.05f, 0));
      m.Append(MeshBuilder::Lathe({{0, 0}, {0.07f, 0.06f}, {0.06f, 0.13f}, {0, 0.26f}}, 14, c2),
               T(0, top + 0.09f, 0));
    } else {
      const float len = 0.2f + 0.12f * scale;
      m.Append(MeshBuilder::Cylinder(0.045f, len, 8, c2), T(0.02f, top + len * 0.4f, 0) * Rz(-14));
    }
  } else if (det == "handle") {
    if (s == "box") {
      m.Append(Arc(w * 0.26f, 0.055f, c2), T(0, top - 0.02f, 0));
    } else if (s == "can") {
      m.Append(Arc(b.topRadius * 0.98f, 0.03f, c2, 160), T(0, top - 0.05f, 0) * Rx(-15));
    } else if (s == "cone") {
      m.Append(Arc(0.12f * scale + 0.04f, 0.045f, c2), T(0, top - 0.06f, 0));
    } else if (s == "jar") {
      // An arc bulges upwards, so it is turned by -90 degrees on the right and 90 on the left to
      // bulge away from the jar.
      for (float sx : {-1.0f, 1.0f})
        m.Append(Arc(0.1f * scale + 0.02f, 0.04f, c2),
                 T(sx * (b.radiusAt(h * 0.6f) - 0.01f), h * 0.6f, 0) * Rz(-90 * sx));
    } else {
      const float y = s == "bottle" ? h * 0.52f : h * 0.5f;
      const float rr = s == "bottle" ? h * 0.2f : h * 0.26f;
      m.Append(Arc(rr, 0.055f, c2), T(b.radiusAt(y) - 0.03f, y, 0) * Rz(-90));
    }
  } else if (det == "bow") {
    const float bs = 0.55f + 0.45f * scale;
    if (s == "torus") {
      m.Append(Bow(bs, c2), T(0, top + 0.02f, b.front * 0.5f));
    } else if (s == "bottle") {
      m.Append(Bow(bs * 0.7f, c2), T(0, h * 0.8f, b.front * 0.4f));
    } else if (s == "capsule") {
      m.Append(Bow(bs * 0.8f, c2), T(0, top + 0.04f, 0));
    } else {
      m.Append(Bow(bs, c2), T(0, top + 0.06f, 0));
      if (s == "box") {
        AddFrontPanel(m, b, {0, k.size[1] / 2}, {0.12f, k.size[1] * 0.98f}, c2);
      }
    }
  } else if (det == "spout") {
    if (s == "box") {
      // A carton's gable top with its spout.
      const float d = k.size[2];
      m.Append(MeshBuilder::Extrude({{-w / 2 + 0.02f, 0}, {w / 2 - 0.02f, 0}, {0, w * 0.32f}}, d * 0.96f,
                                    Lighter(c1, 0.1f)),
               T(0, top - 0.03f, 0));
      m.Append(MeshBuilder::Box({0.1f, 0.14f, d * 0.9f}, c2), T(0, top + w * 0.32f, 0));
    } else if (s == "cone") {
      // The tube reaches from 0.03 down to -0.27, below the body's own base; Build lifts the whole
      // mesh by its lowest point afterwards.
      m.Append(MeshBuilder::Cylinder(0.07f, 0.3f, 12, Darker(c1, 0.15f)), T(0, -0.12f, 0));
    } else {
      const float len = 0.3f + 0.3f * scale;
      // Leaning 50 degrees outwards, the cone needs these offsets to keep its wide end about a
      // tenth of its length inside the body, at 0.35 of the height.
      m.Append(MeshBuilder::Cone(0.07f, len, 12, c2),
               T(b.radiusAt(h * 0.35f) + len * 0.28f, h * 0.35f + len * 0.32f, 0) * Rz(-50));
    }
  } else if (det == "dots") {
    if (s == "cone") {
      // An ice-cream scoop on the cone, sprinkled.
      const float sr = b.topRadius * 1.05f;
      m.Append(MeshBuilder::Sphere(sr, 10, 16, c1), T(0, top + sr * 0.55f, 0));
      for (int i = 0; i < 7; ++i) {
        // Fixed angles from -2.6 to 2.8 scatter the sprinkles over the front, with no random
        // numbers, so every build of a kind puts them in the same places.
        const float a = 0.9f * float(i) - 2.6f;
        m.Append(MeshBuilder::Box({0.06f, 0.025f, 0.02f}, Lighter(c2, 0.4f)),
                 T(sr * 0.7f * std::sin(a), top + sr * (0.55f + 0.5f * std::cos(a * 1.3f)), -sr * 0.72f) *
                     Rz(40.0f * i));
      }
      return;
    }
    // With two equal colours the dots would vanish into the body, so they are lightened.
    const glm::vec4 dc = c1 == c2 ? Lighter(c1, 0.55f) : c2;
    const float mid = s == "torus" ? k.size[1] * 0.5f : (b.bottom + top) * 0.5f;
    const float dr = 0.045f + 0.03f * scale;
    const glm::vec2 spots[5] = {{0, 0}, {-0.6f, 0.5f}, {0.6f, 0.5f}, {-0.5f, -0.55f}, {0.5f, -0.55f}};
    // The spots are fractions of this. With w = 1 and h = 0.8 it is 0.24, so {-0.6, 0.5} lands
    // 0.144 to the left and 0.12 above the middle. On a ring it is wider, to reach the tube.
    const float spread = s == "torus" ? w * 0.42f : std::min(w, h) * 0.3f;
    for (const glm::vec2& p : spots) {
      if (s == "torus" && p == glm::vec2(0, 0)) continue;  // the hole
      m.Append(MeshBuilder::Sphere(dr, 8, 10, dc),
               T(p.x * spread, mid + p.y * spread, b.front * 0.95f) * S(1, 1, 0.6f));
    }
  } else if (det == "stripe") {
    if (b.lathe) {
      for (float f : {0.3f, 0.5f, 0.7f}) AddRing(m, b, k, b.bottom + (top - b.bottom) * f, 0.07f, 0.02f, c2);
      if (s == "cone") m.Append(MeshBuilder::Sphere(0.1f * scale + 0.03f, 10, 14, c2), T(0, top + 0.04f, 0));
    } else {
      for (float f : {-0.3f, 0.0f, 0.3f})
        AddFrontPanel(m, b, {f * w, (b.bottom + k.size[1]) * 0.5f}, {0.09f, k.size[1] * 0.82f}, c2);
    }
  } else if (det == "band") {
    if (s == "star") {
      // A crown's jewel band along the base.
      AddFrontPanel(m, b, {0, h * 0.32f}, {w * 0.45f, h * 0.14f}, c2);
    } else if (s == "torus") {
      for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // The same centre line as in MakeBody, so the bands sit around the tube. The extra 45
        // degrees puts them on the diagonals.
        const float rr = (w - std::min(k.size[2], w * 0.42f)) / 2;
        m.Append(MeshBuilder::Box({0.16f, std::min(k.size[2], w * 0.42f) * 1.08f, 0.2f}, c2),
                 T(0, k.size[1] / 2, 0) * Rx(-12) * Rz(a + 45) * T(rr, 0, 0) * Rz(90));
      }
    } else {
      AddRing(m, b, k, b.bottom + (top - b.bottom) * 0.42f, (top - b.bottom) * 0.18f, 0.035f, c2);
    }
  } else if (det == "label") {
    const float lh = (top - b.bottom) * 0.36f;
    const float y = b.bottom + (top - b.bottom) * 0.45f;
    // A sphere is round too but gets the flat panel: the upright wall of a band this tall would
    // stand off its curve.
    if (b.lathe && s != "sphere") {
      AddRing(m, b, k, y, lh, 0.012f, c2);
    } else if (s == "torus") {
      m.Append(MeshBuilder::Torus((w - std::min(k.size[2], w * 0.42f)) / 2 - 0.05f, 0.06f, 28, 8, c2),
               T(0, k.size[1] / 2, 0) * Rx(-12) * Rx(90));
    } else {
      AddFrontPanel(m, b, {0, y}, {w * 0.62f, std::min(lh * 1.2f, w * 0.5f)}, c2);
      AddFrontPanel(m, b, {0, y}, {w * 0.4f, 0.05f}, Darker(c1, 0.1f));
    }
  }
}

// Soft vertical shading baked into the colours: goods read rounder and calmer.
void BakeGradient(Mesh& m) {
  const Bounds& bb = m.GetBounds();
  const float span = std::max(bb.Size().y, 1e-3f);
  for (MeshVertex& v : m.vertices) {
    const float t = (v.position.y - bb.min.y) / span;
    // From 0.86 at the lowest vertex to 1.06 at the highest, cut off at 1, so white is full from
    // 0.7 of the height upwards. It runs after the details, giving body and extras one shared
    // gradient.
    const float f = 0.86f + 0.2f * t;
    v.color = glm::vec4(glm::min(glm::vec3(v.color) * f, glm::vec3(1.0f)), v.color.a);
  }
  m.MarkChanged();
}

// Whatever Build reads from the kind must be part of the key, or two different goods would share
// one mesh. Sizes are written with six decimals, so smaller differences count as equal.
std::string CacheKey(const GoodsKind& k) {
  std::string key = std::to_string(k.type) + "|" + k.name + "|" + k.shape + "|" + k.detail;
  for (float f : k.size) key += "|" + std::to_string(f);
  for (const std::string& c : k.colors) key += "|" + c;
  return key;
}

// The lock guards the map, not the meshes: those are const and shared, so they can be read without
// it.
struct MeshCache {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<const Mesh>> meshes;
};

MeshCache& Cache() {
  static MeshCache cache;
  return cache;
}

}  // namespace

// Takes "#rrggbb" in either case and answers white for anything else. "#ff8000" gives 1, 0.502 and
// 0, with alpha 1.
glm::vec4 GoodsArt::ParseColor(const std::string& hex) {
  if (hex.size() != 7 || hex[0] != '#') return {1, 1, 1, 1};
  unsigned v = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = hex[i];
    const int d = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
    if (d < 0) return {1, 1, 1, 1};
    v = v * 16 + unsigned(d);
  }
  return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f, 1.0f};
}

Mesh GoodsArt::Build(const GoodsKind& kind) {
  // A kind without colours is white. Its channels add up to 3, above the 2.2 below, so its detail
  // is darkened to 0.7 grey.
  const glm::vec4 c1 = ParseColor(kind.colors.empty() ? "#ffffff" : kind.colors[0]);
  // With one colour the detail is a lighter or darker shade of it.
  const glm::vec4 c2 = kind.colors.size() > 1
                           ? ParseColor(kind.colors[1])
                           : (c1.r + c1.g + c1.b > 2.2f ? Darker(c1, 0.3f) : Lighter(c1, 0.45f));
  float height = kind.size[1];
  Body body = MakeBody(kind, c1, c2, height);
  Mesh m = std::move(body.mesh);
  AddDetail(m, body, kind, c1, c2, height);
  BakeGradient(m);
  // Whatever hangs lowest (a funnel's tube, a lolly's stick) rests on the board. The catalogue's
  // sizes are grown to fill the shelf's opening (a handle wider than its spot is kept within it).
  const Bounds& b = m.GetBounds();
  const float width = b.max.x - b.min.x;
  // The width is measured with the details on, so a wide handle counts. A mesh wider than
  // kMaxWidth / kGrow gets a smaller factor that makes it exactly kMaxWidth wide; the test for 0
  // avoids a division when there is no width.
  const float grow = std::min(kGrow, width > 0 ? kMaxWidth / width : kGrow);
  Mesh placed;
  // The lowest point goes to 0 first, so growing leaves the base where it is, and the last step
  // then lowers it by the fixed distance.
  placed.Append(m, T(0, -kBaseBelowPivot, 0) * S(grow, grow, grow) * T(0, -b.min.y, 0));
  return placed;
}

namespace {
// The order matches kSuffix in Cached, which is indexed by the tier's value.
enum class Tier { Near, Far, Front };

// The lock is not held while a mesh is built. Other kinds stay available meanwhile, and the front
// tier can call this function again for the far mesh without blocking on its own lock.
std::shared_ptr<const Mesh> Cached(const GoodsKind& kind, Tier tier) {
  MeshCache& cache = Cache();
  static const char* const kSuffix[] = {"", "|far", "|front"};
  const std::string key = CacheKey(kind) + kSuffix[int(tier)];
  {
    std::lock_guard<std::mutex> guard(cache.lock);
    auto it = cache.meshes.find(key);
    if (it != cache.meshes.end()) return it->second;
  }
  std::shared_ptr<const Mesh> mesh;
  if (tier == Tier::Front) {
    mesh = std::make_shared<const Mesh>(
        MeshBuilder::FacingFront(*Cached(kind, Tier::Far), GoodsArt::kFrontWithinDegrees));
  } else if (tier == Tier::Far) {
    // The scope has to stay alive until Build returns, as its coarser settings are meant for the
    // shapes made there.
    MeshBuilder::CoarseScope scope(GoodsArt::kFarDetail, GoodsArt::kFarAroundDetail);
    mesh = std::make_shared<const Mesh>(GoodsArt::Build(kind));
  } else {
    mesh = std::make_shared<const Mesh>(GoodsArt::Build(kind));
  }
  std::lock_guard<std::mutex> guard(cache.lock);
  // Another thread may have built it meanwhile: every caller shares the first one stored.
  return cache.meshes.emplace(key, std::move(mesh)).first->second;
}
}  // namespace

std::shared_ptr<const Mesh> GoodsArt::MeshFor(const GoodsKind& kind) { return Cached(kind, Tier::Near); }
std::shared_ptr<const Mesh> GoodsArt::FarMeshFor(const GoodsKind& kind) { return Cached(kind, Tier::Far); }
std::shared_ptr<const Mesh> GoodsArt::FrontMeshFor(const GoodsKind& kind) {
  return Cached(kind, Tier::Front);
}

GoodsArt::Look GoodsArt::LookFor(const GoodsKind& kind) {
  Look look;
  look.mesh = MeshFor(kind);
  // Both functions keep their own copy of the kind, so they work after the caller's is gone.
  // Neither mesh is built before its function is called.
  look.farMesh = [kind] { return FarMeshFor(kind); };
  look.frontMesh = [kind] { return FrontMeshFor(kind); };
  look.material = Material::Make(kind.name, {1, 1, 1, 1});
  look.material->glossiness = 0.45f;
  // Shaded into the row behind, a dark kind (a mug, a candle) would go black on black.
  look.material->shadeRim = 1.0f;
  return look;
}

// The first caller builds the look while others wait at the lock; later calls return the same one.
// The reference points into this object and must not outlive it.
const GoodsArt::Look& GoodsArt::LookOnce::Get() {
  std::lock_guard<std::mutex> guard(_lock);
  if (!_look) _look = LookFor(_kind);
  return *_look;
}

// Does the slow work ahead of time, so that ApplyGoodLook finds the far and front meshes ready.
// The lock is held throughout, so a Get at the same moment waits for all of it.
void GoodsArt::LookOnce::Prepare() {
  std::lock_guard<std::mutex> guard(_lock);
  if (!_look) _look = LookFor(_kind);
  if (!_look->madeFar) _look->madeFar = _look->farMesh();
  if (!_look->madeFront) _look->madeFront = _look->frontMesh();
}

// True as soon as the look exists, even if the far and front meshes are not made yet. It waits
// while Get or Prepare is building.
bool GoodsArt::LookOnce::Made() const {
  std::lock_guard<std::mutex> guard(_lock);
  return _look.has_value();
}

void GoodsArt::ApplyGoodLook(Object& good, Goods& g, const Look& look) {
  auto* r = good.AddComponent<MeshRenderer>();
  r->mesh = look.mesh;
  // This and the front mesh are empty unless Prepare has run, which is why the functions that make
  // them are passed as well.
  r->farMesh = look.madeFar;
  r->frontMesh = look.madeFront;
  r->makeFarMesh = look.farMesh;
  r->farBelowScreenShare = kFarBelowScreenShare;
  r->makeFrontMesh = look.frontMesh;
  r->frontWithinDegrees = kFrontWithinDegrees;
  r->SetSharedMaterial(look.material);
  g.mRender = r;
  // The kind's colours are already baked into the vertices, so the normal tint is plain white.
  g.defaultColor = {1, 1, 1, 1};
  g.shadedColor = kShadedColor;
}

// Counts tiers separately: a kind with its near, far and front meshes made adds three.
size_t GoodsArt::CachedMeshCount() {
  std::lock_guard<std::mutex> guard(Cache().lock);
  return Cache().meshes.size();
}

// Meshes still held by a look or a renderer live on through their shared pointers; the next
// request for a kind builds and stores a new one.
void GoodsArt::ClearCache() {
  std::lock_guard<std::mutex> guard(Cache().lock);
  Cache().meshes.clear();
}

}  // namespace qm
