/*
 * Provides the page sprites, painted in code and grouped into lists that callers index. Each
 * getter builds its list on the first call and keeps it in a function-local static. Most go
 * through Paint, which registers a named texture and sprite and leaves the pixels to a callback
 * run once per pixel. That callback lays shapes on a Brush, each given as a distance that is
 * negative inside, and later shapes cover earlier ones, so the order of Fill calls matters. The
 * theme previews take their textures from BackdropArt instead.
 */
#include "game/scenes/art/PageArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Sprite.h"
#include "game/scenes/art/BackdropArt.h"

namespace qm {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// `half` already includes the rounding: a half width of 0.4 with r = 0.1 still ends at 0.4. An r
// equal to the half height gives fully round ends, and 0 gives sharp corners.
float RoundBox(vec2 p, vec2 c, vec2 half, float r) {
  const vec2 d = glm::abs(p - c) - half + vec2(r);
  return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - r;
}
// Points up, with its tip at `top` and its base h further down; halfway down it is `half` wide in
// all. The result is the sideways distance to the slope, not the nearest one, and the tip and base
// are cut off hard by returning 1.
float Tri(vec2 p, vec2 top, float half, float h) {
  const float t = (p.y - top.y) / h;
  if (t < 0 || t > 1) return 1.0f;
  return std::abs(p.x - top.x) - half * t;
}

// A picture painted over transparent pixels: p runs 0..1 across, y down.
struct Brush {
  vec4 c{0.0f};
  vec2 p;
  float aa;
  void Fill(float d, vec3 col, float alpha = 1.0f) {
    const float a = (1.0f - glm::smoothstep(-aa, aa, d)) * alpha;
    // The first coat on an empty pixel takes the colour unmixed; blending it with the transparent
    // black beneath would leave a dark fringe along soft edges.
    const vec3 rgb = glm::mix(vec3(c), col, c.a > 0 ? a : 1.0f);
    // Coverage adds up without passing 1: 0.5 over 0.5 gives 0.75.
    c = vec4(rgb, c.a + a * (1.0f - c.a));
  }
};

// The sprite is registered at once (layout needs its size); its pixels are painted when first drawn,
// so `fn` keeps what it captured by value.
std::shared_ptr<const Sprite> Paint(const std::string& name, int w, int h, std::function<void(Brush&)> fn) {
  auto tex = std::make_shared<Texture>(w, h, [w, h, fn = std::move(fn)] {
    std::vector<uint8_t> px;
    px.reserve(size_t(w) * h * 4);
    Brush b;
    // One pixel's width. Fill fades from -aa to aa, so an edge is softened over two pixels.
    b.aa = 1.0f / float(w);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        b.c = vec4(0.0f);
        // Both axes are divided by the width, which keeps circles round. So y ends at h / w: 0.8
        // for a 300 x 240 picture, 1.25 for 240 x 300.
        b.p = vec2((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(w));
        fn(b);
        for (int i = 0; i < 4; ++i) px.push_back(uint8_t(std::clamp(b.c[i], 0.0f, 1.0f) * 255.0f + 0.5f));
      }
    return px;
  });
  tex->SetName(name);
  TextureLibrary::Register(name, tex);
  return Sprite::Register(name, vec2(float(w), float(h)));
}

const vec3 kWood{0.62f, 0.40f, 0.24f};
const vec3 kPalette[9] = {{0.90f, 0.30f, 0.28f}, {0.26f, 0.56f, 0.90f}, {0.96f, 0.62f, 0.20f},
                          {0.55f, 0.36f, 0.75f}, {0.36f, 0.72f, 0.36f}, {0.95f, 0.45f, 0.62f},
                          {0.20f, 0.66f, 0.70f}, {0.80f, 0.52f, 0.26f}, {0.98f, 0.78f, 0.22f}};

// One good on a challenge picture: a round fruit, a box, a bottle or a cone, by kind.
void Good(Brush& b, int kind, vec2 at, float s, vec3 col) {
  const vec2 p = b.p;
  switch (kind % 4) {
    case 0:
      b.Fill(Circle(p, at, s), col);
      // The stalk runs from 1.3 s to 0.8 s above the centre, so its lower end overlaps the fruit
      // and leaves no gap.
      b.Fill(RoundBox(p, at - vec2(0, s * 1.05f), vec2(s * 0.08f, s * 0.25f), s * 0.05f),
             {0.35f, 0.55f, 0.25f});
      break;
    case 1:
      b.Fill(RoundBox(p, at, vec2(s * 0.85f, s * 0.85f), s * 0.2f), col);
      b.Fill(RoundBox(p, at, vec2(s * 0.85f, s * 0.12f), 0.0f), glm::mix(col, vec3(1.0f), 0.5f));
      break;
    case 2:
      b.Fill(RoundBox(p, at + vec2(0, s * 0.2f), vec2(s * 0.55f, s * 0.8f), s * 0.3f), col);
      b.Fill(RoundBox(p, at - vec2(0, s * 0.85f), vec2(s * 0.2f, s * 0.3f), s * 0.05f),
             glm::mix(col, vec3(0.0f), 0.3f));
      break;
    default:
      b.Fill(Tri(p, at - vec2(0, s), s * 0.8f, s * 1.7f), col);
      b.Fill(Circle(p, at - vec2(0, s * 0.9f), s * 0.35f), glm::mix(col, vec3(1.0f), 0.4f));
      break;
  }
  // Drawn after the switch so that the shine lies on top of whichever shape was painted.
  b.Fill(Circle(p, at + vec2(-s * 0.35f, -s * 0.35f), s * 0.18f), {1.0f, 1.0f, 1.0f}, 0.45f);
}

}  // namespace

const PageArt::Sprites& PageArt::ChallengePictures() {
  static const Sprites list = [] {
    const char* titles[9] = {"Fruit Stall", "Toy Shelf", "Bakery",     "Candy Jar",   "Tea Corner",
                             "Flower Cart", "Book Nook", "Spice Rack", "Grand Bazaar"};
    Sprites out;
    for (int i = 0; i < 9; ++i)
      out.push_back(Paint(titles[i], 300, 240, [i](Brush& b) {
        const vec2 p = b.p;
        const float h = 0.8f;
        const vec3 back = glm::mix(kPalette[i], vec3(1.0f), 0.65f);
        b.Fill(RoundBox(p, {0.5f, h / 2}, {0.48f, h / 2 - 0.02f}, 0.08f), back);
        // Two planks, three goods each, the kinds and colours varying with the challenge.
        for (int row = 0; row < 2; ++row) {
          const float y = 0.30f + 0.32f * float(row);
          // The plank's top is at y + 0.075, which is the goods' size, so a round fruit just
          // touches it.
          b.Fill(RoundBox(p, {0.5f, y + 0.10f}, {0.42f, 0.025f}, 0.01f), kWood);
          // The colour offsets row * 3 + k * 2 + 1 come to 1, 3, 5 and 4, 6, 8. They differ and
          // are never 0, so the six goods have six palette colours, none of them the one the
          // background is mixed from.
          for (int k = 0; k < 3; ++k)
            Good(b, i + row + k, {0.24f + 0.26f * float(k), y}, 0.075f,
                 kPalette[(i + row * 3 + k * 2 + 1) % 9]);
        }
      }));
    return out;
  }();
  return list;
}

const PageArt::Sprites& PageArt::CardFrames() {
  static const Sprites list = [] {
    Sprites out;
    for (int i = 0; i < 7; ++i)
      out.push_back(Paint(fmt::format("CardFrame{}", i), 240, 300, [i](Brush& b) {
        const vec2 c{0.5f, 0.625f};
        // Steps of 4 through nine colours pick 0, 4, 8, 3, 7, 2, 6, so no two of the seven frames
        // share a base colour.
        const vec3 col = glm::mix(kPalette[(i * 4) % 9], vec3(0.35f, 0.22f, 0.12f), 0.25f);
        b.Fill(RoundBox(b.p, c, {0.48f, 0.605f}, 0.10f), col);
        // Both half sizes are 0.04 smaller than the frame's, which leaves a border of even width.
        b.Fill(RoundBox(b.p, c, {0.44f, 0.565f}, 0.08f), {0.99f, 0.96f, 0.89f});
        for (int k = 0; k < 4; ++k) {
          const vec2 corner{k % 2 ? 0.9f : 0.1f, k / 2 ? 1.15f : 0.1f};
          b.Fill(Circle(b.p, corner, 0.035f), glm::mix(col, vec3(1.0f), 0.4f));
        }
      }));
    return out;
  }();
  return list;
}

const PageArt::Sprites& PageArt::DailyIcons() {
  static const Sprites list = [] {
    Sprites out;
    const vec3 gold{1.0f, 0.80f, 0.20f}, rim{0.85f, 0.55f, 0.10f}, red{0.88f, 0.26f, 0.30f};
    // The painting callbacks below capture this by value, because they may run after this
    // initializer has returned and its locals are gone.
    auto heart = [](Brush& b, vec3 col) {
      const vec2 p = b.p;
      const float lobes = std::min(Circle(p, {0.34f, 0.40f}, 0.2f), Circle(p, {0.66f, 0.40f}, 0.2f));
      // Taking y from 1.4 turns the triangle upside down: its tip lands at 0.88 and its base at
      // 0.48, across the lower part of the lobes. The min joins the shapes into one, so no seam
      // shows.
      b.Fill(std::min(lobes, Tri(vec2(p.x, 1.4f - p.y), {0.5f, 0.52f}, 0.36f, 0.4f)), col);
      b.Fill(Circle(p, {0.34f, 0.34f}, 0.06f), {1, 1, 1}, 0.5f);
    };
    out.push_back(Paint("DailyGold", 128, 128, [=](Brush& b) {
      b.Fill(Circle(b.p, {0.5f, 0.5f}, 0.44f), rim);
      b.Fill(Circle(b.p, {0.5f, 0.5f}, 0.34f), gold);
      b.Fill(RoundBox(b.p, {0.5f, 0.5f}, {0.06f, 0.18f}, 0.03f), rim);
    }));
    out.push_back(Paint("DailyHammer", 128, 128, [=](Brush& b) {
      b.Fill(RoundBox(b.p, {0.5f, 0.62f}, {0.07f, 0.32f}, 0.04f), kWood);
      b.Fill(RoundBox(b.p, {0.5f, 0.28f}, {0.34f, 0.13f}, 0.05f), {0.55f, 0.58f, 0.64f});
      b.Fill(RoundBox(b.p, {0.5f, 0.24f}, {0.30f, 0.04f}, 0.02f), {0.80f, 0.83f, 0.88f});
    }));
    out.push_back(Paint("DailyLife", 128, 128, [=](Brush& b) { heart(b, red); }));
    out.push_back(Paint("DailyUnlimited", 128, 128, [=](Brush& b) {
      heart(b, red);
      const vec2 p = b.p;
      const float ring =
          std::min(std::abs(Circle(p, {0.4f, 0.5f}, 0.09f)), std::abs(Circle(p, {0.6f, 0.5f}, 0.09f)));
      // The absolute value above measures from each circle's outline, so this draws strokes 0.05
      // wide. The outlines are 0.02 apart, so the strokes merge in the middle.
      b.Fill(ring - 0.025f, {1, 1, 1});
    }));
    out.push_back(Paint("DailyFreeze", 128, 128, [=](Brush& b) {
      const vec2 d = b.p - vec2(0.5f);
      const float a = std::atan2(d.y, d.x);
      // The sine is zero at six angles, 60 degrees apart, which makes six arms. Multiplying by the
      // distance from the centre keeps their width even, and the max below cuts them off at 0.36.
      const float arm = std::abs(std::sin(a * 3.0f)) * glm::length(d);
      b.Fill(Circle(b.p, {0.5f, 0.5f}, 0.46f), {0.55f, 0.80f, 0.98f});
      b.Fill(std::max(arm - 0.03f, glm::length(d) - 0.36f), {1, 1, 1});
      b.Fill(Circle(b.p, {0.5f, 0.5f}, 0.07f), {1, 1, 1});
    }));
    return out;
  }();
  return list;
}

const PageArt::Sprites& PageArt::ChestStates() {
  static const Sprites list = [] {
    Sprites out;
    const vec3 bands[3] = {{0.70f, 0.45f, 0.25f}, {0.72f, 0.76f, 0.82f}, {1.0f, 0.80f, 0.22f}};
    // The closed chests come first, then the open ones, so a chest is at index open * 3 + n.
    for (int open = 0; open < 2; ++open)
      for (int n = 0; n < 3; ++n)
        out.push_back(Paint(fmt::format("Chest{}{}", n + 1, open ? "Open" : ""), 160, 160, [=](Brush& b) {
          const vec3 wood = glm::mix(kWood, vec3(0.3f, 0.15f, 0.08f), 0.2f * float(n));
          const vec3 band = bands[n];
          b.Fill(RoundBox(b.p, {0.5f, 0.66f}, {0.42f, 0.24f}, 0.05f), wood);
          b.Fill(RoundBox(b.p, {0.5f, 0.66f}, {0.42f, 0.04f}, 0.0f), band);
          if (open) {
            // Painted over the body, whose top is at 0.42: the gold spans 0.34 to 0.46 and hides
            // the rim, and the raised lid ends above it at 0.26.
            b.Fill(RoundBox(b.p, {0.5f, 0.40f}, {0.38f, 0.06f}, 0.03f), {1.0f, 0.85f, 0.30f});
            for (int k = 0; k < 4; ++k)
              b.Fill(Circle(b.p, {0.26f + 0.16f * float(k), 0.36f}, 0.06f), {1.0f, 0.78f, 0.20f});
            b.Fill(RoundBox(b.p, {0.5f, 0.16f}, {0.42f, 0.10f}, 0.05f), wood);
          } else {
            b.Fill(RoundBox(b.p, {0.5f, 0.36f}, {0.44f, 0.14f}, 0.08f), wood);
            b.Fill(RoundBox(b.p, {0.5f, 0.42f}, {0.44f, 0.03f}, 0.0f), band);
            b.Fill(RoundBox(b.p, {0.5f, 0.50f}, {0.07f, 0.09f}, 0.03f), band);
          }
        }));
    return out;
  }();
  return list;
}

const PageArt::Sprites& PageArt::ThemePreviews(bool owned) {
  // The first call builds both lists, whichever one was asked for.
  static const std::array<Sprites, 2> lists = [] {
    std::array<Sprites, 2> out;  // [0] locked (greyed), [1] owned
    for (int t = 0; t < BackdropArt::kThemeCount; ++t)
      for (int o = 0; o < 2; ++o) {
        const std::string name = fmt::format("Preview{}{}", BackdropArt::ThemeTitle(t), o ? "" : "Locked");
        auto tex = BackdropArt::Preview(t, o == 0);
        tex->SetName(name);
        TextureLibrary::Register(name, tex);
        // The size is read from the texture, as BackdropArt decides it.
        out[o].push_back(Sprite::Register(name, vec2(float(tex->Width()), float(tex->Height()))));
      }
    return out;
  }();
  return lists[owned ? 1 : 0];
}

const PageArt::Sprites& PageArt::ThemeTitlePlates(bool owned) {
  static const std::array<Sprites, 2> lists = [] {
    // Indexed by theme, so the table needs an entry for each of the kThemeCount themes; a sixth
    // theme would need a sixth colour.
    const vec3 tints[5] = {{0.95f, 0.55f, 0.18f},
                           {0.20f, 0.55f, 0.38f},
                           {0.30f, 0.60f, 0.85f},
                           {0.85f, 0.45f, 0.70f},
                           {0.95f, 0.45f, 0.45f}};
    std::array<Sprites, 2> out;
    for (int t = 0; t < BackdropArt::kThemeCount; ++t)
      for (int o = 0; o < 2; ++o)
        out[o].push_back(Paint(
            fmt::format("Title{}{}", BackdropArt::ThemeTitle(t), o ? "" : "Locked"), 400, 90, [=](Brush& b) {
              const vec3 col = o ? tints[t] : vec3(0.55f, 0.55f, 0.58f);
              // At 400 x 90 y ends at 0.225, so 0.1125 is the middle, and a radius equal to the
              // half height rounds the ends fully.
              b.Fill(RoundBox(b.p, {0.5f, 0.1125f}, {0.49f, 0.10f}, 0.1f), col);
              b.Fill(RoundBox(b.p, {0.5f, 0.085f}, {0.46f, 0.02f}, 0.02f), glm::mix(col, vec3(1.0f), 0.3f));
            }));
    return out;
  }();
  return lists[owned ? 1 : 0];
}

const PageArt::Sprites& PageArt::ThemeFrames() {
  static const Sprites list = [] {
    Sprites out;
    // Locked is at index 0 and owned at 1, the same order as in the preview and title lists.
    for (int o = 0; o < 2; ++o)
      out.push_back(Paint(o ? "ThemeFrameOwned" : "ThemeFrameLocked", 300, 240, [o](Brush& b) {
        const vec3 edge = o ? vec3(0.96f, 0.70f, 0.22f) : vec3(0.55f, 0.55f, 0.58f);
        b.Fill(RoundBox(b.p, {0.5f, 0.4f}, {0.49f, 0.39f}, 0.06f), edge);
        b.Fill(RoundBox(b.p, {0.5f, 0.4f}, {0.45f, 0.35f}, 0.04f),
               o ? vec3(0.99f, 0.96f, 0.89f) : vec3(0.86f));
      }));
    return out;
  }();
  return list;
}

}  // namespace qm
