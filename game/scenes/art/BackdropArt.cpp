/*
 * Paints the backdrop pictures in code, pixel by pixel. PaintWindow sets the pixel's position on a
 * Canvas and calls one scene function, which lays a gradient and fills shapes over it, each given
 * as a signed distance, so later fills cover earlier ones. ThemeMaterials does this once per theme
 * and keeps the materials for the life of the program. Preview crops its picture out of those
 * textures, while Paint makes a new texture on each call. The scene functions take the picture's
 * height, in units of its width, as h and measure the ground from it.
 */
#include "game/scenes/art/BackdropArt.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"

namespace qm {

namespace {

using glm::vec2;
using glm::vec3;

// Signed distances in picture units (u across 0..1, v down 0..aspect), negative inside.
float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// Outside, the first term is the distance to the nearest edge or corner; inside it is zero and the
// second term gives the depth. At the centre of a box with half size (0.02, 0.01) the result is
// -0.01. Subtracting a constant from the result grows the box and rounds its corners, as the
// clouds and cakes do.
float Box(vec2 p, vec2 c, vec2 half) {
  const vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
// A triangle standing on its base: apex at `top`, base half-width `half` at `top.y + h`.
float Spike(vec2 p, vec2 top, float half, float h) {
  // t runs from 0 at the apex to 1 at the base; beyond either end the 1.0 means well outside.
  // Between them the distance is measured sideways only, so the slanted sides are softened and the
  // base is a hard cut. With half = 0.13, the shape is 0.065 wide to each side at t = 0.5.
  const float t = (p.y - top.y) / h;
  if (t < 0 || t > 1) return 1.0f;
  return std::abs(p.x - top.x) - half * t;
}
float Star(vec2 p, vec2 c, float r, int points, float inner) {
  const vec2 d = p - c;
  const float a = std::atan2(d.y, d.x);
  // k swings between 1 at a point and 0 midway between two, so the outline waves between r and r *
  // inner. One point lies at angle 0, to the right. A whole number of points keeps the outline
  // unbroken where atan2 jumps from pi to -pi.
  const float k = 0.5f + 0.5f * std::cos(a * float(points));
  return glm::length(d) - r * glm::mix(inner, 1.0f, k);
}
float Heart(vec2 p, vec2 c, float s) {
  // The shape is built at unit size, two circles and a spike, then the distance is multiplied by s
  // to bring it back to picture units, which the edge softening in Fill relies on.
  const vec2 q = (p - c) / s;
  const float lobes = std::min(Circle(q, {-0.5f, -0.2f}, 0.55f), Circle(q, {0.5f, -0.2f}, 0.55f));
  // Negating y turns the spike over: its apex lies at q.y = 1.05, the bottom tip, and its base at
  // q.y = -0.05, inside the lobes.
  const float tip = Spike(vec2(q.x, -q.y), {0.0f, -1.05f}, 1.02f, 1.1f);
  return std::min(lobes, tip) * s;
}
// Whether p may lie within r of c (a square test, so scattered motifs skip most pixels cheaply).
bool Near(vec2 p, vec2 c, float r) { return std::abs(p.x - c.x) < r && std::abs(p.y - c.y) < r; }
// A cheap repeatable hash for scattered motifs.
float Hash(int i, int salt) {
  // Unsigned arithmetic wraps, so overflow is well defined and the same i and salt give the same
  // number each time. The low 16 bits become a value from 0 to 1, both included. Different salts
  // give a motif its x, y and size independently.
  uint32_t h = uint32_t(i) * 374761393u + uint32_t(salt) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h & 0xffffu) / 65535.0f;
}

// The state of one pixel: the colour so far, the position in picture units, and the half width of
// a soft edge. Fill blends by coverage: fully at d <= -aa, half at d = 0 and not at all at d >=
// aa.
struct Canvas {
  vec3 c;
  vec2 p;
  float aa;
  void Fill(float d, vec3 col, float alpha = 1.0f) {
    const float cover = 1.0f - glm::smoothstep(-aa, aa, d);
    c = glm::mix(c, col, cover * alpha);
  }
};

vec3 Gradient(float v, vec3 top, vec3 bottom) {
  const float t = std::clamp(v, 0.0f, 1.0f);
  // The smoothstep curve keeps the top and bottom tones longer than a straight blend: a quarter of
  // the way down, t * t * (3 - 2 * t) gives about 0.16.
  return glm::mix(top, bottom, t * t * (3 - 2 * t));
}

void Halloween(Canvas& k, float h) {
  const vec2 p = k.p;
  // Each scene assigns the colour here before filling. PaintWindow reuses one Canvas for all
  // pixels, so without this the previous pixel would show through.
  k.c = Gradient(p.y / h, {0.48f, 0.40f, 0.63f}, {0.74f, 0.54f, 0.56f});
  for (int i = 0; i < 26; ++i) {
    const vec2 c{Hash(i, 1), Hash(i, 2) * h * 0.3f};
    if (Near(p, c, 0.01f)) k.Fill(Circle(p, c, 0.006f), {1.0f, 0.95f, 0.8f}, 0.6f);
  }
  // The moon and the bats keep to the gap between the level's top bar and its shelves.
  k.Fill(Circle(p, {0.84f, 0.31f}, 0.075f), {1.0f, 0.93f, 0.70f});
  k.Fill(Circle(p, {0.82f, 0.29f}, 0.018f), {0.93f, 0.84f, 0.60f});
  k.Fill(Circle(p, {0.87f, 0.34f}, 0.013f), {0.93f, 0.84f, 0.60f});
  // Bats: a body with two spiky wings.
  for (int i = 0; i < 3; ++i) {
    const vec2 c{0.10f + 0.13f * float(i), 0.30f + 0.04f * float(i % 2)};
    const float s = 0.035f - 0.006f * float(i);
    const vec2 q = p - c;
    // The wing is a thin band along q.y = -0.35 * |q.x|, which rises towards the tips because y
    // grows downwards. The max cuts it off at 1.6 * s to each side, and the min below joins it to
    // the round body.
    const float wings = std::max(std::abs(q.y + std::abs(q.x) * 0.35f) - s * 0.35f, std::abs(q.x) - s * 1.6f);
    k.Fill(std::min(wings, Circle(p, c, s * 0.45f)), {0.22f, 0.17f, 0.30f});
  }
  // Hills with pumpkins at the bottom.
  const float hill = p.y - (h - 0.10f - 0.03f * std::sin(p.x * 7.0f));
  // hill is negative above the ground line, so its negation fills everything below. The later
  // grounds use the same sign change.
  k.Fill(-hill, {0.30f, 0.22f, 0.34f});
  for (int i = 0; i < 4; ++i) {
    const vec2 c{0.12f + 0.25f * float(i), h - 0.065f + 0.01f * float(i % 2)};
    const float r = 0.05f + 0.01f * float(i % 2);
    // Shrinking the x offset by 0.8 makes the circle 1.25 times as wide as it is tall. The stem is
    // filled first, so the pumpkin covers its lower half.
    float d = Circle(vec2(c.x + (p.x - c.x) * 0.8f, p.y), c, r);
    k.Fill(Box(p, {c.x, c.y - r}, {0.006f, 0.015f}), {0.30f, 0.55f, 0.28f});
    k.Fill(d, {0.95f, 0.55f, 0.18f});
    // The rib is a strip with no vertical limit; the alpha of 0 outside the pumpkin is what
    // confines it.
    k.Fill(std::abs(p.x - c.x) - 0.004f, {0.85f, 0.44f, 0.12f}, d < 0 ? 0.8f : 0.0f);
  }
}

void Christmas(Canvas& k, float h) {
  const vec2 p = k.p;
  k.c = Gradient(p.y / h, {0.36f, 0.50f, 0.70f}, {0.80f, 0.88f, 0.96f});
  for (int i = 0; i < 60; ++i) {
    const vec2 c{Hash(i, 3), Hash(i, 4) * h};
    if (Near(p, c, 0.025f))
      k.Fill(Star(p, c, 0.012f + 0.008f * Hash(i, 5), 6, 0.45f), {1.0f, 1.0f, 1.0f}, 0.55f);
  }
  const float snow = p.y - (h - 0.12f - 0.02f * std::sin(p.x * 9.0f + 1.0f));
  k.Fill(-snow, {0.97f, 0.98f, 1.0f});
  // Pine trees of three tiers, with baubles.
  const float xs[3] = {0.14f, 0.50f, 0.86f};
  for (int t = 0; t < 3; ++t) {
    const float s = t == 1 ? 1.25f : 1.0f;
    const vec2 base{xs[t], h - 0.09f};
    k.Fill(Box(p, base, {0.015f * s, 0.03f * s}), {0.45f, 0.30f, 0.20f});
    // Starts outside and takes the minimum, which unites the tiers. At s = 1 they span 0.25 to
    // 0.12, 0.19 to 0.06 and 0.13 to 0 above the base, so neighbours overlap without a gap.
    float d = 1.0f;
    for (int tier = 0; tier < 3; ++tier)
      d = std::min(d, Spike(p, {base.x, base.y - (0.25f - 0.06f * float(tier)) * s},
                            (0.10f + 0.02f * float(tier)) * s, 0.13f * s));
    k.Fill(d, {0.16f, 0.46f, 0.32f});
    for (int b = 0; b < 5; ++b) {
      const vec2 c{base.x + (Hash(b + t * 7, 6) - 0.5f) * 0.14f * s,
                   base.y - (0.04f + 0.17f * Hash(b + t * 7, 7)) * s};
      const vec3 col = b % 2 ? vec3(0.92f, 0.25f, 0.25f) : vec3(1.0f, 0.82f, 0.25f);
      // The larger of two distances is their intersection: a bauble scattered past the edge of the
      // tree is clipped to it.
      k.Fill(std::max(Circle(p, c, 0.012f * s), d), col);
    }
    if (t == 1) k.Fill(Star(p, {base.x, base.y - 0.31f * s}, 0.035f, 5, 0.45f), {1.0f, 0.85f, 0.25f});
  }
}

void Camping(Canvas& k, float h) {
  const vec2 p = k.p;
  k.c = Gradient(p.y / h, {0.56f, 0.78f, 0.93f}, {0.99f, 0.86f, 0.68f});
  k.Fill(Circle(p, {0.14f, 0.32f}, 0.06f), {1.0f, 0.96f, 0.78f});
  for (int i = 0; i < 3; ++i) {
    const float cx = 0.2f + 0.3f * float(i);
    k.Fill(Box(p, {cx, 0.08f + 0.04f * float(i % 2)}, {0.07f, 0.015f}) - 0.015f, {1.0f, 1.0f, 1.0f}, 0.75f);
  }
  // Two ranges of mountains, the far one paler, with snow caps.
  const float far =
      std::min(Spike(p, {0.30f, h - 0.42f}, 0.40f, 0.38f), Spike(p, {0.78f, h - 0.38f}, 0.36f, 0.34f));
  k.Fill(far, {0.70f, 0.76f, 0.86f});
  // Intersecting with the half plane above h - 0.37 leaves only the peaks: the taller range, at h
  // - 0.42, gets a cap 0.05 deep and the other one 0.01.
  k.Fill(std::max(far, p.y - (h - 0.37f)), {0.96f, 0.97f, 1.0f});
  const float nearRange =
      std::min(Spike(p, {0.05f, h - 0.28f}, 0.30f, 0.26f), Spike(p, {0.60f, h - 0.30f}, 0.34f, 0.28f));
  k.Fill(nearRange, {0.52f, 0.62f, 0.72f});
  k.Fill(-(p.y - (h - 0.07f)), {0.48f, 0.70f, 0.38f});
  for (int i = 0; i < 7; ++i) {
    // The jump of 0.1 after the third tree leaves a gap in the row. The last index gives x = 1.07,
    // which is past the right edge and ends the loop.
    const float x = 0.04f + 0.155f * float(i) + (i > 2 ? 0.1f : 0.0f);
    if (x > 1.02f) break;
    k.Fill(Spike(p, {x, h - 0.21f - 0.03f * float(i % 2)}, 0.045f, 0.15f), {0.24f, 0.48f, 0.30f});
  }
  // The tent and its campfire.
  const vec2 tent{0.84f, h - 0.19f};
  k.Fill(Spike(p, tent, 0.13f, 0.13f), {0.95f, 0.55f, 0.25f});
  k.Fill(Spike(p, {tent.x, tent.y + 0.05f}, 0.05f, 0.08f), {0.55f, 0.30f, 0.16f});
  k.Fill(Spike(p, {0.10f, h - 0.095f}, 0.025f, 0.045f), {1.0f, 0.70f, 0.20f});
  k.Fill(Box(p, {0.10f, h - 0.048f}, {0.035f, 0.006f}), {0.45f, 0.30f, 0.20f});
}

void Princess(Canvas& k, float h) {
  const vec2 p = k.p;
  k.c = Gradient(p.y / h, {0.99f, 0.82f, 0.90f}, {0.86f, 0.78f, 0.97f});
  for (int i = 0; i < 16; ++i) {
    const vec2 c{Hash(i, 8), (0.04f + Hash(i, 9) * 0.3f) * h};
    if (!Near(p, c, 0.06f)) continue;
    if (i % 2)
      k.Fill(Heart(p, c, 0.018f + 0.01f * Hash(i, 10)), {1.0f, 0.62f, 0.76f}, 0.8f);
    else
      k.Fill(Star(p, c, 0.022f, 4, 0.25f), {1.0f, 1.0f, 0.92f}, 0.9f);
  }
  // The castle: a wall with a gate, four towers with pointed roofs and flags.
  const vec3 wall{0.99f, 0.93f, 0.97f}, roof{0.70f, 0.48f, 0.80f};
  const float ground = h - 0.04f;
  k.Fill(Box(p, {0.5f, ground - 0.08f}, {0.34f, 0.08f}), wall);
  // The battlements reach from 0.155 to 0.185 above the ground and the wall's top is at 0.16, so
  // they overlap it slightly and no seam shows.
  for (int i = 0; i < 7; ++i)
    k.Fill(Box(p, {0.19f + 0.105f * float(i), ground - 0.17f}, {0.022f, 0.015f}), wall);
  const float tx[4] = {0.14f, 0.36f, 0.64f, 0.86f};
  const float th[4] = {0.24f, 0.32f, 0.32f, 0.24f};
  for (int i = 0; i < 4; ++i) {
    const float top = ground - th[i];
    // Centred at half its height, so a tower stands on the ground: 0.24 tall means a centre 0.12
    // up and a half height of 0.12.
    k.Fill(Box(p, {tx[i], ground - th[i] * 0.5f}, {0.05f, th[i] * 0.5f}), wall);
    k.Fill(Spike(p, {tx[i], top - 0.11f}, 0.065f, 0.11f), roof);
    k.Fill(Box(p, {tx[i] + 0.02f, top - 0.125f}, {0.02f, 0.01f}), {1.0f, 0.55f, 0.70f});
    k.Fill(Box(p, {tx[i], top + 0.06f}, {0.012f, 0.022f}) - 0.008f, {0.80f, 0.66f, 0.88f});
  }
  // The gate's arch is a circle centred on the top edge of the box, with a radius equal to the
  // box's half width, so the sides run on smoothly.
  k.Fill(std::min(Box(p, {0.5f, ground - 0.04f}, {0.045f, 0.04f}), Circle(p, {0.5f, ground - 0.08f}, 0.045f)),
         {0.78f, 0.60f, 0.86f});
  k.Fill(-(p.y - ground), {0.90f, 0.72f, 0.86f});
}

void Birthday(Canvas& k, float h) {
  const vec2 p = k.p;
  k.c = Gradient(p.y / h, {1.0f, 0.95f, 0.76f}, {1.0f, 0.82f, 0.70f});
  const vec3 colours[5] = {{0.95f, 0.40f, 0.45f},
                           {0.35f, 0.65f, 0.95f},
                           {0.45f, 0.80f, 0.45f},
                           {0.98f, 0.72f, 0.25f},
                           {0.72f, 0.50f, 0.90f}};
  for (int i = 0; i < 70; ++i) {
    const vec2 c{Hash(i, 11), Hash(i, 12) * h};
    if (Near(p, c, 0.012f)) k.Fill(Box(p, c, {0.008f, 0.004f}), colours[i % 5], 0.45f);
  }
  // Bunting across the top, hung from a sagging string.
  auto string = [](float x) { return 0.05f + 0.05f * std::sin(x * 3.14159f); };
  k.Fill(std::abs(p.y - string(p.x)) - 0.003f, {0.55f, 0.40f, 0.30f});
  for (int i = 0; i < 9; ++i) {
    const float x = 0.06f + 0.11f * float(i);
    const float y = string(x);
    // The pennant is a spike mirrored in y. At p.y = y, on the string, it is at its widest, and at
    // p.y = y + 0.07 it comes to its point.
    k.Fill(Spike(vec2(p.x, 2 * y - p.y + 0.07f), {x, y - 0.0f}, 0.04f, 0.07f), colours[i % 5]);
  }
  // Balloons on both sides.
  const vec2 balloons[4] = {{0.10f, 0.30f}, {0.20f, 0.24f}, {0.86f, 0.26f}, {0.94f, 0.33f}};
  for (int i = 0; i < 4; ++i) {
    const vec2 c = balloons[i];
    // The string waves sideways with height and is shown only down to 0.22 below the balloon's
    // centre. It is filled before the balloon, which hides its upper end.
    k.Fill(std::abs(p.x - c.x - 0.01f * std::sin((p.y - c.y) * 40.0f)) - 0.0025f, {0.6f, 0.5f, 0.4f},
           p.y > c.y && p.y < c.y + 0.22f ? 1.0f : 0.0f);
    k.Fill(Circle(vec2(p.x, c.y + (p.y - c.y) * 0.85f), c, 0.055f), colours[(i + 1) % 5]);
    k.Fill(Circle(p, c + vec2(-0.02f, -0.02f), 0.012f), {1.0f, 1.0f, 1.0f}, 0.6f);
  }
  // The cake at the bottom.
  const float ground = h - 0.03f;
  // The cake beside the booster buttons, not behind them.
  k.Fill(Box(p, {0.85f, ground - 0.05f}, {0.12f, 0.05f}) - 0.01f, {0.95f, 0.62f, 0.72f});
  k.Fill(Box(p, {0.85f, ground - 0.13f}, {0.08f, 0.04f}) - 0.01f, {1.0f, 0.98f, 0.95f});
  for (int i = 0; i < 3; ++i) {
    const float x = 0.80f + 0.05f * float(i);
    k.Fill(Box(p, {x, ground - 0.20f}, {0.006f, 0.03f}), colours[i + 1]);
    k.Fill(Circle(p, {x, ground - 0.24f}, 0.01f), {1.0f, 0.75f, 0.2f});
  }
}

}  // namespace

const char* BackdropArt::ThemeTitle(int theme) {
  static const char* names[kThemeCount] = {"Halloween", "Christmas", "Camping", "Princess", "Birthday"};
  // An index out of range gives the nearest theme: -1 gives Halloween and 7 gives Birthday.
  // PaintWindow and Preview clamp the same way.
  return names[std::clamp(theme, 0, kThemeCount - 1)];
}

std::shared_ptr<Texture> BackdropArt::Paint(int theme, int w, int hpx, bool dim) {
  return PaintWindow(theme, w, hpx, dim, 1.0f, false);
}

std::shared_ptr<Texture> BackdropArt::PaintWindow(int theme, int w, int hpx, bool dim, float window,
                                                  bool bottomUp) {
  // The picture fills the centred window; outside it the window's edge runs on.
  const int ww = std::max(1, int(float(w) * window)), wh = std::max(1, int(float(hpx) * window));
  // The window is at least one pixel in each direction, so the divisions below are sound. A 400 x
  // 700 texture with a window of 0.52 gets a picture of 208 x 364 at x0 = 96, y0 = 168, and h =
  // 1.75.
  const int x0 = (w - ww) / 2, y0 = (hpx - wh) / 2;
  const float h = float(wh) / float(ww);
  std::vector<glm::vec3> inside(size_t(ww) * wh);
  Canvas k;
  k.aa = 1.0f / float(ww);
  for (int y = 0; y < wh; ++y) {
    for (int x = 0; x < ww; ++x) {
      // Samples the pixel's centre. Both axes are divided by the width, so circles stay round and
      // y runs from 0 to h.
      k.p = vec2((float(x) + 0.5f) / float(ww), (float(y) + 0.5f) / float(ww));
      switch (std::clamp(theme, 0, kThemeCount - 1)) {
        case 0:
          Halloween(k, h);
          break;
        case 1:
          Christmas(k, h);
          break;
        case 2:
          Camping(k, h);
          break;
        case 3:
          Princess(k, h);
          break;
        default:
          Birthday(k, h);
          break;
      }
      vec3 c = k.c;
      // Takes the brightness as grey, then moves it 35% towards 0.45, which also flattens the
      // contrast: white becomes about 0.81 and black about 0.16.
      if (dim) c = glm::mix(vec3(glm::dot(c, vec3(0.3f, 0.59f, 0.11f))), vec3(0.45f), 0.35f);
      inside[size_t(y) * ww + x] = c;
    }
  }
  std::vector<uint8_t> px;
  px.reserve(size_t(w) * hpx * 4);
  for (int row = 0; row < hpx; ++row) {
    // Clamping repeats the window's edge row outside it. With 700 rows, bottom-up, row 0 maps to
    // 699 - 168 = 531 and is clamped to 363, the picture's lowest row; row 168 is the first one
    // inside the window.
    const int y = std::clamp((bottomUp ? hpx - 1 - row : row) - y0, 0, wh - 1);
    for (int col = 0; col < w; ++col) {
      const vec3 c = inside[size_t(y) * ww + std::clamp(col - x0, 0, ww - 1)];
      for (float ch : {c.r, c.g, c.b}) px.push_back(uint8_t(std::clamp(ch, 0.0f, 1.0f) * 255.0f + 0.5f));
      px.push_back(255);
    }
  }
  auto tex = std::make_shared<Texture>(w, hpx, std::move(px));
  tex->SetName(ThemeTitle(theme));
  return tex;
}

std::shared_ptr<Texture> BackdropArt::Preview(int theme, bool dim) {
  // ThemeMaterials returns a temporary vector, but the reference stays valid: it names a member of
  // a material that the static list there keeps alive.
  const auto& tex = ThemeMaterials()[std::clamp(theme, 0, kThemeCount - 1)]->texture;
  const int w = tex->Width(), h = tex->Height();
  // The same share and rounding as in PaintWindow, so the crop matches the painted window and
  // takes in none of the repeated edge.
  const int ww = int(float(w) * kVisibleShare), wh = int(float(h) * kVisibleShare);
  const int x0 = (w - ww) / 2, y0 = (h - wh) / 2;
  const std::vector<uint8_t>& src = tex->Pixels();
  std::vector<uint8_t> px;
  px.reserve(size_t(ww) * wh * 4);
  // The window, top row first as the canvas reads pictures.
  for (int row = wh - 1; row >= 0; --row)
    for (int x = 0; x < ww; ++x) {
      const uint8_t* s = &src[(size_t(y0 + row) * w + x0 + x) * 4];
      vec3 c(s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f);
      // The cached textures are painted undimmed, so greying is done on this copy with the formula
      // of PaintWindow.
      if (dim) c = glm::mix(vec3(glm::dot(c, vec3(0.3f, 0.59f, 0.11f))), vec3(0.45f), 0.35f);
      for (float ch : {c.r, c.g, c.b}) px.push_back(uint8_t(std::clamp(ch, 0.0f, 1.0f) * 255.0f + 0.5f));
      px.push_back(255);
    }
  return std::make_shared<Texture>(ww, wh, std::move(px));
}

std::vector<std::shared_ptr<Material>> BackdropArt::ThemeMaterials() {
  // Painted on the first call and then kept. The returned vector is a copy, but its pointers are
  // shared, so changing a material changes it for every user.
  static const std::vector<std::shared_ptr<Material>> themes = [] {
    std::vector<std::shared_ptr<Material>> out;
    for (int t = 0; t < kThemeCount; ++t) {
      auto m = Material::Make(ThemeTitle(t), {1, 1, 1, 1}, "backdrop");
      // Of the quad the board's camera sees about the middle half; the picture is painted there,
      // and the texture's first row is the quad's bottom.
      m->texture = PaintWindow(t, 400, 700, false, kVisibleShare, true);
      out.push_back(m);
    }
    return out;
  }();
  return themes;
}

std::shared_ptr<const Mesh> BackdropArt::BackdropMesh() {
  static const std::shared_ptr<const Mesh> mesh =
      std::make_shared<const Mesh>(MeshBuilder::Quad({12.0f, 21.0f}, {1, 1, 1, 1}));
  return mesh;
}

}  // namespace qm
