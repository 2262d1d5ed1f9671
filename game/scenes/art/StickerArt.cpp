/*
 * Paints the sticker pictures of five scenes in code, pixel by pixel, and registers them as
 * textures, sprites and sprite folders. Each scene function lists its stickers as coloured shapes
 * in one shared picture space with y up. Paint turns a sticker into a full image and a blank one,
 * taking the image size from Bounds and the distances from Sdf, and returns where the sticker
 * sits. Register paints once, keeps the results in a static and puts them back into the registries
 * on every call.
 */
#include "game/scenes/art/StickerArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFolders.h"

namespace qm {

namespace {

// ---- A small signed-distance painter: shapes in picture units, negative inside ----

struct Shape {
  // The kind decides how a, b and r are read, so make shapes with the helpers below. A circle, for
  // one, keeps its radius in b.x and leaves r at 0.
  enum Kind { Circle, Ellipse, Box, Poly, Seg } kind = Circle;
  glm::vec4 color{1.0f};
  glm::vec2 a{0.0f}, b{0.0f};  // circle: centre, (r, 0); ellipse: centre, radii; box: centre, half size
  float r = 0.0f;              // box corner; segment thickness
  std::vector<glm::vec2> pts;  // polygon
};

Shape C(glm::vec2 c, float r, glm::vec4 col) { return {Shape::Circle, col, c, {r, 0}, 0, {}}; }
Shape E(glm::vec2 c, glm::vec2 radii, glm::vec4 col) { return {Shape::Ellipse, col, c, radii, 0, {}}; }
Shape B(glm::vec2 c, glm::vec2 half, glm::vec4 col, float corner = 0) {
  return {Shape::Box, col, c, half, corner, {}};
}
Shape P(std::vector<glm::vec2> pts, glm::vec4 col) { return {Shape::Poly, col, {}, {}, 0, std::move(pts)}; }
// w is half the drawn width, because Sdf subtracts it from the distance to the centre line: 5
// gives a bar 10 units wide with round ends.
Shape L(glm::vec2 a, glm::vec2 b, float w, glm::vec4 col) { return {Shape::Seg, col, a, b, w, {}}; }

std::vector<glm::vec2> StarPts(glm::vec2 c, float outer, float inner, int n = 5, float turn = 0.0f) {
  std::vector<glm::vec2> p;
  for (int i = 0; i < 2 * n; ++i) {
    // The first point is straight up, then the angle grows by pi / n. With n = 5 that is ten
    // points 36 degrees apart, outer and inner in turn.
    const float a = 1.5707963f + turn + 3.14159265f * i / n;
    const float r = i % 2 ? inner : outer;
    p.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return p;
}

float SegDist(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a, ba = b - a;
  // The clamp keeps the nearest point on the segment, not on the endless line through it. The
  // small floor avoids dividing by zero when both ends coincide; the result is then the distance
  // to a.
  const float h = std::clamp(glm::dot(pa, ba) / std::max(1e-6f, glm::dot(ba, ba)), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}

// Returns the distance from p to the shape's edge, below zero inside. Paint relies on the unit
// being one pixel for its soft edges and rims.
float Sdf(const Shape& s, glm::vec2 p) {
  switch (s.kind) {
    case Shape::Circle:
      return glm::length(p - s.a) - s.b.x;
    case Shape::Ellipse: {
      const glm::vec2 q = (p - s.a) / s.b;
      // The sign is exact but the distance is only approximate: it is right along the short axis
      // and too small along the long one. With radii 12 and 18, a point 6 units beyond the long
      // end gives 4, so rims come out wider there.
      return (glm::length(q) - 1.0f) * std::min(s.b.x, s.b.y);
    }
    case Shape::Box: {
      const glm::vec2 q = glm::abs(p - s.a) - s.b + s.r;
      // q is measured from the box shrunk by the corner radius, and the final subtraction grows it
      // back. The rounding therefore stays within the half size, which is why Bounds can ignore
      // the corner.
      return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - s.r;
    }
    case Shape::Seg:
      return SegDist(p, s.a, s.b) - s.r;
    case Shape::Poly: {
      float d = 1e9f;
      bool inside = false;
      // j trails i and starts at the last point, so the outline closes itself. With no points the
      // loop does not run and the shape is infinitely far away for practical purposes.
      for (size_t i = 0, j = s.pts.size() - 1; i < s.pts.size(); j = i++) {
        const glm::vec2 a = s.pts[i], b = s.pts[j];
        d = std::min(d, SegDist(p, a, b));
        // Counts the edges crossed by a ray towards +x; an odd count means inside, so the points
        // may run either way round and the shape may be hollowed like a star. The first test also
        // skips level edges, which would divide by zero. For the tent at (-100, -150) only the
        // right side, at x = -25.7, is crossed, so the point is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
          inside = !inside;
      }
      return inside ? -d : d;
    }
  }
  return 1e9f;
}

// Widens lo and hi in place and never resets them, so the caller must start with lo huge and hi
// hugely negative.
void Bounds(const Shape& s, glm::vec2& lo, glm::vec2& hi) {
  auto add = [&](glm::vec2 a, glm::vec2 b) {
    lo = glm::min(lo, a);
    hi = glm::max(hi, b);
  };
  switch (s.kind) {
    case Shape::Circle:
      add(s.a - s.b.x, s.a + s.b.x);
      break;
    case Shape::Ellipse:
    case Shape::Box:
      add(s.a - s.b, s.a + s.b);
      break;
    case Shape::Seg:
      add(glm::min(s.a, s.b) - s.r, glm::max(s.a, s.b) + s.r);
      break;
    case Shape::Poly:
      for (auto q : s.pts) add(q, q);
      break;
  }
}

const glm::vec4 kOutline{0.16f, 0.11f, 0.14f, 1.0f};

struct StickerDef {
  std::string name;
  // Painted in this order, back to front, in the coordinates of the whole scene rather than of the
  // sticker, so that the stickers of a scene fit together.
  std::vector<Shape> shapes;
  // The rim around the whole sticker: dark, or light for a dark sticker on the night sky.
  glm::vec4 rim = kOutline;
};
constexpr float kEdge = 4.0f;  // outline width in picture units

// Takes 0xRRGGBB and gives an opaque colour: 0xf57c00 becomes about (0.96, 0.49, 0, 1).
glm::vec4 Hex(unsigned rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
}

// Paints one sticker's two images; returns its place in the picture.
StickerArt::Placed Paint(const std::string& theme, int index, const StickerDef& def,
                         std::shared_ptr<const Sprite>& full, std::shared_ptr<const Sprite>& blank) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const Shape& s : def.shapes) Bounds(s, lo, hi);
  // Leaves room for the outline, which lies outside the shapes, and 3 more units for its soft
  // edge. Less would cut the rim off at the image's border.
  lo -= kEdge + 3.0f;
  hi += kEdge + 3.0f;
  // One pixel is one picture unit. The trunk spans 56 by 90 units, so with 7 added on each side
  // its image is 70 by 104.
  const int w = std::max(2, static_cast<int>(std::ceil(hi.x - lo.x)));
  const int h = std::max(2, static_cast<int>(std::ceil(hi.y - lo.y)));
  std::vector<uint8_t> fullPx(static_cast<size_t>(w) * h * 4), blankPx(fullPx.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The middle of the pixel. Rows run downwards from the top while picture y runs upwards,
      // hence the subtraction from hi.y.
      const glm::vec2 p(lo.x + x + 0.5f, hi.y - y - 0.5f);
      float uni = 1e9f;
      glm::vec4 col(0.0f);
      for (const Shape& s : def.shapes) {
        const float d = Sdf(s, p);
        // The smallest distance over all shapes is the distance to their union. The outer rim
        // follows this, so it does not run between overlapping parts.
        uni = std::min(uni, d);
        // Later shapes lie on top, each with a thin dark rim of its own so the parts read.
        const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (cover <= 0.0f) continue;
        // Within 1.5 units of its own edge a shape is mixed 55% towards the outline colour. The
        // cover above fades it from full at d = -0.5 to none at 0.5.
        glm::vec4 c = d > -1.5f ? glm::mix(s.color, kOutline, 0.55f) : s.color;
        col = glm::mix(col, glm::vec4(glm::vec3(c), 1.0f), cover);
      }
      // The sticker's own outline around the whole shape.
      const float ring = std::clamp(kEdge + 0.5f - uni, 0.0f, 1.0f);
      glm::vec4 f = col;
      // Outside the union the pixel is pure rim colour with ring as its alpha: full up to 3.5
      // units out, half at 4, gone at 4.5. Just inside the edge the rim is blended over the
      // shapes' half-covered pixels, so no see-through seam is left between picture and rim.
      if (uni > -0.5f) f = glm::mix(glm::vec4(glm::vec3(def.rim), ring), col, std::clamp(-uni, 0.0f, 1.0f));
      glm::vec4 bl(0.0f);
      // Dashes are diagonal bands, 9 units wide in x + y. A sum of 5 falls in a white band and 12
      // in a dark one. For -4 the floor is -1 and the remainder -1, not 0, so it is dark and the
      // pattern goes on evenly across zero.
      if (uni < kEdge) {
        // The blank: a pale cut-out with a dashed edge.
        const bool dash = static_cast<int>(std::floor((p.x + p.y) / 9.0f)) % 2 == 0;
        // The dashed band reaches 4 units to each side of the edge; deeper inside, the blank is a
        // faint even white.
        if (uni > -kEdge)
          bl = dash ? glm::vec4(1.0f, 1.0f, 1.0f, 0.95f * ring) : glm::vec4(0.35f, 0.3f, 0.4f, 0.6f * ring);
        else
          bl = glm::vec4(1.0f, 1.0f, 1.0f, 0.28f);
      }
      const size_t k = (static_cast<size_t>(y) * w + x) * 4;
      for (int i = 0; i < 4; ++i) {
        // Adding 0.5 before the cast rounds to the nearest byte instead of always down.
        fullPx[k + i] = static_cast<uint8_t>(std::clamp(f[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        blankPx[k + i] = static_cast<uint8_t>(std::clamp(bl[i], 0.0f, 1.0f) * 255.0f + 0.5f);
      }
    }
  // Takes the pixels by value so that the caller can move its buffer in. The texture carries the
  // same name it is registered under, which Register needs to put it back later.
  auto reg = [&](const std::string& name, std::vector<uint8_t> px) {
    auto tex = std::make_shared<Texture>(w, h, std::move(px));
    tex->SetName(name);
    TextureLibrary::Register(name, tex);
  };
  (void)theme;
  (void)index;
  // The full image's asset name is the sticker's name (unique across the themes); the renderer
  // finds the picture by it.
  reg(def.name, std::move(fullPx));
  reg(def.name + " Blank", std::move(blankPx));
  auto make = [&](const std::string& texture) { return Sprite::Register(texture, glm::vec2(w, h)); };
  full = make(def.name);
  blank = make(def.name + " Blank");
  // The padding is equal on all sides, so this middle is also the middle of the bare shapes:
  // (-125, -85) for the trunk.
  return {def.name, (lo + hi) / 2.0f, glm::vec2(w, h)};
}

// ---- The five scenes ----

std::vector<StickerDef> Halloween() {
  const glm::vec4 orange = Hex(0xf57c00), dark = Hex(0x3e2723), green = Hex(0x558b2f), bat = Hex(0x455a64);
  // c is the middle of the body and s its scale. The picture reaches 0.95 s to each side, 0.78 s
  // down and 1.03 s up to the stalk's tip, so the big one with s = 120 is 228 wide. The middle
  // lobe comes after the side lobes to lie over them, and the face comes last.
  auto pumpkin = [&](glm::vec2 c, float s, const char* name) {
    return StickerDef{
        name,
        {E(c + glm::vec2(-0.45f, 0) * s, glm::vec2(0.5f, 0.72f) * s, Hex(0xef6c00)),
         E(c + glm::vec2(0.45f, 0) * s, glm::vec2(0.5f, 0.72f) * s, Hex(0xef6c00)),
         E(c, glm::vec2(0.55f, 0.78f) * s, orange),
         B(c + glm::vec2(0.05f, 0.85f) * s, glm::vec2(0.1f, 0.18f) * s, green, 0.05f * s),
         P({c + glm::vec2(-0.55f, 0.15f) * s, c + glm::vec2(-0.2f, 0.15f) * s,
            c + glm::vec2(-0.37f, 0.42f) * s},
           dark),
         P({c + glm::vec2(0.2f, 0.15f) * s, c + glm::vec2(0.55f, 0.15f) * s, c + glm::vec2(0.37f, 0.42f) * s},
           dark),
         P({c + glm::vec2(-0.6f, -0.2f) * s, c + glm::vec2(0.6f, -0.2f) * s, c + glm::vec2(0.3f, -0.45f) * s,
            c + glm::vec2(0.0f, -0.3f) * s, c + glm::vec2(-0.3f, -0.45f) * s},
           dark)}};
  };
  // Each wing tip is s away from c, so s = 110 gives a bat 220 wide. It passes a light rim in
  // place of the default dark one.
  auto batDef = [&](glm::vec2 c, float s, const char* name) {
    return StickerDef{
        name,
        {P({c + glm::vec2(-0.1f, 0.1f) * s, c + glm::vec2(-1.0f, 0.45f) * s, c + glm::vec2(-0.8f, 0.0f) * s,
            c + glm::vec2(-0.55f, 0.1f) * s, c + glm::vec2(-0.35f, -0.15f) * s},
           bat),
         P({c + glm::vec2(0.1f, 0.1f) * s, c + glm::vec2(1.0f, 0.45f) * s, c + glm::vec2(0.8f, 0.0f) * s,
            c + glm::vec2(0.55f, 0.1f) * s, c + glm::vec2(0.35f, -0.15f) * s},
           bat),
         E(c, glm::vec2(0.22f, 0.3f) * s, bat),
         P({c + glm::vec2(-0.2f, 0.2f) * s, c + glm::vec2(-0.12f, 0.45f) * s,
            c + glm::vec2(-0.02f, 0.25f) * s},
           bat),
         P({c + glm::vec2(0.2f, 0.2f) * s, c + glm::vec2(0.12f, 0.45f) * s, c + glm::vec2(0.02f, 0.25f) * s},
           bat),
         C(c + glm::vec2(-0.08f, 0.08f) * s, 0.05f * s, Hex(0xffeb3b)),
         C(c + glm::vec2(0.08f, 0.08f) * s, 0.05f * s, Hex(0xffeb3b))},
        Hex(0xd1c4e9)};
  };
  // The order of this list becomes the order of the theme's stickers and of both its sprite
  // folders, so the same index finds a sticker's place, full sprite and blank.
  return {
      {"Moon",
       {C({220, 170}, 95, Hex(0xfff59d)), C({250, 200}, 18, Hex(0xfbe98a)),
        C({190, 130}, 12, Hex(0xfbe98a))}},
      pumpkin({-130, -170}, 120, "Big Pumpkin"),
      batDef({-170, 160}, 110, "Bat"),
      {"Ghost",
       {C({120, 10}, 70, Hex(0xfafafa)), B({120, -40}, {70, 55}, Hex(0xfafafa)),
        P({{50, -95}, {75, -130}, {97, -95}, {120, -130}, {143, -95}, {166, -130}, {190, -95}},
          Hex(0xfafafa)),
        E({95, 20}, {12, 18}, dark), E({145, 20}, {12, 18}, dark), E({120, -20}, {14, 10}, dark)}},
      pumpkin({190, -200}, 70, "Little Pumpkin"),
      batDef({20, 230}, 70, "Little Bat"),
  };
}

std::vector<StickerDef> Christmas() {
  const glm::vec4 g1 = Hex(0x2e7d32), g2 = Hex(0x388e3c), g3 = Hex(0x43a047);
  // The ribbon scales with the box but the bow's loops are a fixed 28 units high. Their middle is
  // 14 above the lid, so they just touch it: on the red gift the lid is at -115 and the loops
  // reach -87.
  auto gift = [](glm::vec2 c, glm::vec2 half, glm::vec4 box, glm::vec4 ribbon, const char* name) {
    return StickerDef{name,
                      {B(c, half, box, 6), B(c, {half.x * 0.18f, half.y}, ribbon),
                       B(c + glm::vec2(0, half.y * 0.2f), {half.x, half.y * 0.14f}, ribbon),
                       E(c + glm::vec2(-half.x * 0.3f, half.y + 14), {half.x * 0.3f, 14}, ribbon),
                       E(c + glm::vec2(half.x * 0.3f, half.y + 14), {half.x * 0.3f, 14}, ribbon)}};
  };
  // Tree, trunk, star and baubles are separate stickers that meet only through their numbers. The
  // trunk's top and the lowest branches share y = -40, and the star at 245 overlaps the tree's tip
  // at 225. Move one and the others must follow.
  return {
      {"Tree",
       {P({{-230, -40}, {-20, -40}, {-125, 110}}, g1), P({{-215, 40}, {-35, 40}, {-125, 170}}, g2),
        P({{-195, 110}, {-55, 110}, {-125, 225}}, g3)}},
      {"Trunk", {B({-125, -85}, {28, 45}, Hex(0x6d4c41), 4)}},
      {"Tree Star", {P(StarPts({-125, 245}, 42, 18), Hex(0xffd600))}},
      {"Baubles",
       {C({-170, 20}, 16, Hex(0xe53935)), C({-85, 70}, 16, Hex(0x1e88e5)), C({-135, 140}, 14, Hex(0xfdd835)),
        C({-95, -10}, 15, Hex(0xfdd835)), C({-150, 85}, 13, Hex(0xe53935))}},
      gift({-10, -170}, {70, 55}, Hex(0xd32f2f), Hex(0xffd54f), "Red Gift"),
      gift({130, -185}, {55, 42}, Hex(0x1e88e5), Hex(0xfafafa), "Blue Gift"),
      {"Snowman",
       {C({220, -150}, 75, Hex(0xfafafa)), C({220, -30}, 55, Hex(0xfafafa)), C({220, 55}, 40, Hex(0xfafafa)),
        P({{220, 55}, {262, 45}, {220, 45}}, Hex(0xff7043)), C({205, 68}, 6, Hex(0x212121)),
        C({235, 68}, 6, Hex(0x212121)), B({220, 110}, {38, 10}, Hex(0x212121)),
        B({220, 135}, {24, 24}, Hex(0x212121)), B({220, 10}, {50, 9}, Hex(0xe53935), 4)}},
      gift({-230, -200}, {48, 38}, Hex(0x43a047), Hex(0xe53935), "Green Gift"),
  };
}

std::vector<StickerDef> Camping() {
  // The crescent is a pale disc partly covered by a second one in 0x1a237e, the same colour as
  // this theme's sky in Register. Change both together or the covering disc will show. Shapes that
  // do not touch, like the three night stars, still share one image, each with its own rim.
  return {
      {"Mountain",
       {P({{-370, -60}, {-150, 230}, {60, -60}}, Hex(0x78909c)),
        P({{-205, 157}, {-150, 230}, {-95, 157}, {-130, 170}, {-170, 150}}, Hex(0xfafafa))}},
      {"Tent",
       {P({{-220, -230}, {20, -230}, {-100, -20}}, Hex(0xf4511e)),
        P({{-130, -230}, {-70, -230}, {-100, -120}}, Hex(0x4e342e)),
        L({-100, -20}, {-100, 10}, 5, Hex(0x5d4037))}},
      {"Campfire Logs",
       {L({90, -235}, {210, -195}, 15, Hex(0x6d4c41)), L({90, -195}, {210, -235}, 15, Hex(0x795548))}},
      {"Campfire Flames",
       {P({{100, -200}, {150, -40}, {200, -200}}, Hex(0xff7043)),
        P({{115, -205}, {130, -110}, {150, -150}, {170, -95}, {185, -205}}, Hex(0xffb300)),
        E({150, -185}, {25, 18}, Hex(0xfff176))}},
      {"Pine Tree",
       {P({{200, -60}, {330, -60}, {265, 90}}, Hex(0x2e7d32)),
        P({{215, 20}, {315, 20}, {265, 150}}, Hex(0x388e3c)), B({265, -90}, {14, 30}, Hex(0x5d4037))}},
      {"Crescent Moon", {C({260, 230}, 45, Hex(0xfff59d)), C({282, 245}, 38, Hex(0x1a237e))}},
      {"Small Pine",
       {P({{-330, -140}, {-250, -140}, {-290, -30}}, Hex(0x388e3c)),
        P({{-320, -90}, {-260, -90}, {-290, 10}}, Hex(0x43a047)), B({-290, -160}, {10, 22}, Hex(0x5d4037))}},
      {"Night Stars",
       {P(StarPts({90, 240}, 20, 8), Hex(0xfff176)), P(StarPts({150, 170}, 14, 6), Hex(0xfff176)),
        P(StarPts({30, 180}, 16, 7), Hex(0xfff176))}},
  };
}

std::vector<StickerDef> Princess() {
  const glm::vec4 pink = Hex(0xf8bbd0), wall = Hex(0xf48fb1), roof = Hex(0x7e57c2), gold = Hex(0xffca28);
  // Only x varies. The roof starts at y = 30, where the wall ends, and overhangs it by 14 on each
  // side.
  auto tower = [&](float x, const char* name) {
    return StickerDef{name,
                      {B({x, -110}, {48, 140}, wall, 4), P({{x - 62, 30}, {x + 62, 30}, {x, 150}}, roof),
                       B({x, -60}, {14, 24}, Hex(0x5e35b1), 12)}};
  };
  // The flag poles start at y = 150, on the tips of the towers at x = -200 and 200, so a tower and
  // its flag must move together. Keep, towers and gate all stand on y = -250.
  return {
      {"Keep",
       {B({0, -120}, {130, 130}, pink, 4), B({-95, 20}, {20, 18}, pink), B({-32, 20}, {20, 18}, pink),
        B({32, 20}, {20, 18}, pink), B({95, 20}, {20, 18}, pink)}},
      tower(-200, "Left Tower"),
      tower(200, "Right Tower"),
      {"Gate",
       {B({0, -200}, {50, 50}, Hex(0x6d4c41)), C({0, -150}, 50, Hex(0x6d4c41)),
        L({0, -248}, {0, -110}, 3, Hex(0x4e342e))}},
      {"Crown",
       {P({{-80, 110}, {80, 110}, {95, 210}, {45, 160}, {0, 230}, {-45, 160}, {-95, 210}}, gold),
        C({0, 150}, 14, Hex(0xe53935)), C({-50, 135}, 10, Hex(0x1e88e5)), C({50, 135}, 10, Hex(0x43a047))}},
      {"Left Flag",
       {L({-200, 150}, {-200, 215}, 4, Hex(0x5d4037)),
        P({{-198, 215}, {-140, 198}, {-198, 180}}, Hex(0xe91e63))}},
      {"Right Flag",
       {L({200, 150}, {200, 215}, 4, Hex(0x5d4037)), P({{202, 215}, {260, 198}, {202, 180}}, Hex(0xe91e63))}},
      {"Sun",
       {C({-300, 220}, 45, Hex(0xffeb3b)), P(StarPts({-300, 220}, 70, 45, 10), Hex(0xffd54f)),
        C({-300, 220}, 42, Hex(0xffeb3b))}},
      {"Cloud",
       {C({280, 230}, 30, Hex(0xffffff)), C({315, 220}, 24, Hex(0xffffff)), C({245, 220}, 24, Hex(0xffffff)),
        B({280, 205}, {60, 14}, Hex(0xffffff), 12)}},
      {"Royal Heart",
       {C({-300, -160}, 28, Hex(0xe91e63)), C({-260, -160}, 28, Hex(0xe91e63)),
        P({{-326, -172}, {-234, -172}, {-280, -235}}, Hex(0xe91e63))}},
  };
}

std::vector<StickerDef> Birthday() {
  // The string is listed first and starts 60 below c, while the oval ends 56 below. The knot, from
  // 64 to 52 below, covers the gap. The string's lower end is 10 to the right and 170 down.
  auto balloon = [](glm::vec2 c, glm::vec4 col, const char* name) {
    return StickerDef{
        name,
        {L(c - glm::vec2(0, 60), c - glm::vec2(-10, 170), 2.5f, Hex(0x616161)), E(c, {44, 56}, col),
         P({c + glm::vec2(-9, -64), c + glm::vec2(9, -64), c + glm::vec2(0, -52)}, col),
         E(c + glm::vec2(-15, 18), {9, 14}, glm::vec4(1, 1, 1, 0.8f))}};
  };
  // Cake, top tier, candles and flames are stacked by their numbers alone: the tier's base at -137
  // meets the icing's top at -136, and the candles start about where the tier's icing ends at -50.
  // A taller cake means raising all that stands on it.
  return {
      {"Cake",
       {B({0, -190}, {160, 55}, Hex(0xf8bbd0), 10), B({0, -150}, {160, 14}, Hex(0xfafafa), 6),
        C({-110, -170}, 9, Hex(0xe91e63)), C({-40, -170}, 9, Hex(0xe91e63)), C({40, -170}, 9, Hex(0xe91e63)),
        C({110, -170}, 9, Hex(0xe91e63))}},
      {"Top Tier", {B({0, -95}, {110, 42}, Hex(0x8d6e63), 10), B({0, -62}, {110, 12}, Hex(0xfafafa), 6)}},
      {"Candles",
       {B({-55, -15}, {9, 34}, Hex(0x42a5f5), 3), B({0, -10}, {9, 38}, Hex(0xffee58), 3),
        B({55, -15}, {9, 34}, Hex(0x66bb6a), 3)}},
      {"Candle Flames",
       {E({-55, 32}, {10, 16}, Hex(0xffa726)), E({0, 42}, {10, 16}, Hex(0xffa726)),
        E({55, 32}, {10, 16}, Hex(0xffa726))}},
      balloon({-250, 120}, Hex(0xe53935), "Red Balloon"),
      balloon({-160, 180}, Hex(0x1e88e5), "Blue Balloon"),
      balloon({250, 140}, Hex(0xfdd835), "Yellow Balloon"),
      {"Birthday Gift",
       {B({250, -200}, {60, 48}, Hex(0x7e57c2), 6), B({250, -200}, {11, 48}, Hex(0xffd54f)),
        E({232, -140}, {18, 12}, Hex(0xffd54f)), E({268, -140}, {18, 12}, Hex(0xffd54f))}},
      {"Party Hat",
       {P({{-300, -250}, {-200, -250}, {-250, -80}}, Hex(0x26c6da)), C({-250, -80}, 14, Hex(0xffee58)),
        C({-265, -200}, 9, Hex(0xff7043)), C({-238, -160}, 8, Hex(0xab47bc)),
        C({-255, -120}, 7, Hex(0xff7043))}},
      {"Bunting",
       {L({-360, 280}, {360, 280}, 2.5f, Hex(0x616161)),
        P({{-330, 278}, {-270, 278}, {-300, 225}}, Hex(0xe53935)),
        P({{-190, 278}, {-130, 278}, {-160, 225}}, Hex(0xfdd835)),
        P({{-50, 278}, {10, 278}, {-20, 225}}, Hex(0x43a047)),
        P({{90, 278}, {150, 278}, {120, 225}}, Hex(0x1e88e5)),
        P({{230, 278}, {290, 278}, {260, 225}}, Hex(0xab47bc))}},
  };
}

}  // namespace

const std::vector<StickerArt::Theme>& StickerArt::Register() {
  struct Painted {
    std::vector<Theme> themes;
    std::vector<std::pair<std::string, SpriteFolders::List>> folders;
    // Held here so that the pictures outlive a clearing of the registries and need not be painted
    // again.
    std::vector<std::shared_ptr<const Texture>> textures;
  };
  // Runs on the first call only; later calls go straight to the loops below.
  static const Painted painted = [] {
    Painted out;
    struct Def {
      const char* name;
      unsigned sky, ground;
      float groundTop;
      // The function that lists the theme's stickers, called once while painting.
      std::vector<StickerDef> (*stickers)();
    };
    const Def defs[] = {{"HALLOWEEN", 0x311b92, 0x4a148c, -120, Halloween},
                        {"CHRISTMAS", 0x1a3d7c, 0xe3f2fd, -110, Christmas},
                        {"CAMPING", 0x1a237e, 0x558b2f, -80, Camping},
                        {"PRINCESS", 0x90caf9, 0xa5d6a7, -190, Princess},
                        {"BIRTHDAY", 0xfff3e0, 0xffccbc, -230, Birthday}};
    for (const Def& d : defs) {
      Theme t;
      t.folderName = d.name;
      t.sky = Hex(d.sky);
      t.ground = Hex(d.ground);
      t.groundTop = d.groundTop;
      SpriteFolders::List full, blank;
      const auto stickers = d.stickers();
      for (size_t i = 0; i < stickers.size(); ++i) {
        std::shared_ptr<const Sprite> f, b;
        Placed p = Paint(d.name, static_cast<int>(i), stickers[i], f, b);
        t.stickers.push_back(p);
        full.push_back(f);
        blank.push_back(b);
        // Paint has just registered both textures under their sprites' names, so they can be
        // fetched by those names here.
        out.textures.push_back(TextureLibrary::Find(f->name));
        out.textures.push_back(TextureLibrary::Find(b->name));
      }
      out.folders.emplace_back(std::string(d.name) + " Full", std::move(full));
      out.folders.emplace_back(std::string(d.name) + " Blank", std::move(blank));
      out.themes.push_back(std::move(t));
    }
    return out;
  }();
  // A test may have cleared the registries since: register again (the pictures are kept).
  for (const auto& tex : painted.textures)
    if (tex) {
      TextureLibrary::Register(tex->Name(), tex);
      // A sprite that is still registered is left alone. A missing one gets the texture's size,
      // which is the size Paint gave it.
      if (!Sprite::Find(tex->Name())) Sprite::Register(tex->Name(), glm::vec2(tex->Width(), tex->Height()));
    }
  // The folders are registered only here, not during painting, so this must run on the first call
  // too. A full name reads "Stickers/HALLOWEEN Blank".
  for (const auto& [folder, list] : painted.folders) SpriteFolders::Register("Stickers/" + folder, list);
  return painted.themes;
}

}  // namespace qm
