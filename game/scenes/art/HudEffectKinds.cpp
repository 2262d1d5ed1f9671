/*
 * Draws six HUD effects as lists of simple shapes, each computed afresh from the effect's time,
 * colour, size and parameters. The drawing functions keep nothing between calls: they append
 * discs, bars, rings and sparkles to the caller's list, so a frame depends only on its inputs.
 * They are local to this file and reached only through the kind names that Register hands to the
 * skeleton effect code, so Register has to run before those names can be used. Counts read from
 * parameters are clamped, which bounds the shapes one effect can add.
 */
#include "game/scenes/art/HudEffectKinds.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SkeletonEffect2D.h"

namespace qm {

namespace {

constexpr float kTau = SkeletonEffect2D::kTau;
using F = EffectShape::Form;
using S = SkeletonEffect2D;

void Flame(const SkeletonEffect&, float t, const glm::vec4& color, float size,
           std::vector<EffectShape>& out) {
  // Three discs rising and flickering out of step, and a bright core low in the flame.
  for (int i = 0; i < 3; ++i) {
    // Three whole cycles over t from 0 to 1, so the flame ends in the pose it started from and can
    // loop; the core's five cycles below do the same.
    const float phase = kTau * (t * 3.0f + float(i) * 0.33f);
    const float s = size * (0.7f - 0.18f * float(i)) * (0.9f + 0.1f * std::sin(phase));
    glm::vec4 c = color;
    c.a *= 1.0f - 0.25f * float(i);
    out.push_back(S::Shape(F::Disc, {0.04f * size * std::sin(phase), size * 0.22f * float(i)}, s, 0, c));
  }
  const float flicker = 0.9f + 0.1f * std::sin(kTau * t * 5.0f);
  out.push_back(S::Shape(F::Disc, {0, -size * 0.05f}, size * 0.34f * flicker, 0,
                         S::Mix(color, {1.0f, 0.95f, 0.7f}, 0.7f)));
}

void Banner(const SkeletonEffect& effect, float t, const glm::vec4& color, float size,
            std::vector<EffectShape>& out) {
  // The ribbon opens from the middle (back ease-out), the tails fold out behind it, then the stars
  // pop one after another along an arc above.
  const float open = std::max(0.0f, S::BackOut(S::Phase(t, 0.0f, 0.35f)));
  const float h = size * 0.26f;
  const glm::vec4 tail = S::Mix(color, {0.0f, 0.0f, 0.0f}, 0.3f);
  const float tails = S::Phase(t, 0.2f, 0.2f);
  // Pushed before the ribbon so that it covers their inner ends.
  for (float side : {-1.0f, 1.0f}) {
    EffectShape end = S::Shape(F::Bar, {side * size * 0.46f * open, -h * 0.35f}, h * 0.8f * tails, 0, tail);
    end.aspect = 1.4f;
    out.push_back(end);
  }
  EffectShape ribbon = S::Shape(F::Bar, {0, 0}, h, 0, color);
  // A bar's size is its height and aspect its width over height, so this makes the ribbon size *
  // open wide. The floor keeps the aspect above zero while the ribbon is still shut.
  ribbon.aspect = std::max(0.01f, size * open / h);
  out.push_back(ribbon);
  EffectShape shine =
      S::Shape(F::Bar, {0, h * 0.22f}, h * 0.22f, 0, S::Mix(color, {1.0f, 1.0f, 1.0f}, 0.45f));
  shine.aspect = std::max(0.01f, size * open * 0.85f / shine.size);
  out.push_back(shine);
  const int stars = std::clamp(int(S::Param(effect, 1, 5.0f)), 0, 16);
  for (int i = 0; i < stars; ++i) {
    // Runs from 0 to 1 across the stars, which sets them from 150 degrees (left) to 30 (right); a
    // lone star takes 0.5 and stands at the top, at 90.
    const float u = stars > 1 ? float(i) / float(stars - 1) : 0.5f;
    // Each star starts 0.08 after the one before: of the default five, the last starts at 0.67 and
    // is full at 0.92.
    const float pop = S::BackOut(S::Phase(t, 0.35f + 0.08f * float(i), 0.25f));
    if (pop <= 0.0f) continue;
    const float a = glm::radians(150.0f - 120.0f * u);
    const glm::vec2 at(std::cos(a) * size * 0.42f, h * 0.6f + std::sin(a) * size * 0.22f);
    const float big = i == stars / 2 ? 1.4f : 1.0f;
    out.push_back(S::Shape(F::Sparkle, at, h * 0.8f * big * pop, 0.0f, {1.0f, 0.9f, 0.35f, color.a}));
  }
}

void Fireworks(const SkeletonEffect& effect, float t, const glm::vec4& color, float size,
               std::vector<EffectShape>& out) {
  const int shells = std::clamp(int(S::Param(effect, 1, 3.0f)), 1, 8);
  const glm::vec3 palette[] = {{1, 1, 1}, {1.0f, 0.82f, 0.25f}, {1.0f, 0.45f, 0.7f}};
  const float span = 0.45f;  // each shell's share of the animation
  for (int i = 0; i < shells; ++i) {
    // Spreads the starts so that the last shell ends exactly at t = 1: three shells start at 0,
    // 0.275 and 0.55.
    const float start = shells > 1 ? (1.0f - span) * float(i) / float(shells - 1) : 0.0f;
    const float u = S::Phase(t, start, span);
    if (u <= 0.0f || u >= 1.0f) continue;
    const float a0 = kTau * (0.13f + 0.37f * float(i));
    const glm::vec2 centre(std::cos(a0) * size * 0.3f, std::sin(a0) * size * 0.2f);
    glm::vec4 c = glm::vec4(palette[i % 3], 1.0f) * color;
    c.a *= 1.0f - u * u;
    // The square root makes the burst fast at first and slow later: half the final radius is
    // reached at u = 0.25.
    const float r = size * 0.28f * std::sqrt(u);
    out.push_back(S::Shape(F::Ring, centre, r * 1.6f, 0, glm::vec4(glm::vec3(c), c.a * (1.0f - u))));
    for (int j = 0; j < 12; ++j) {
      const float a = kTau * float(j) / 12.0f;
      const glm::vec2 dir(std::cos(a), std::sin(a));
      // Sparks slow down and drop a little as they fade.
      out.push_back(S::Shape(F::Sparkle, centre + dir * r + glm::vec2(0, -size * 0.05f * u * u),
                             size * 0.06f * (1.0f - 0.4f * u), a, c));
    }
    out.push_back(S::Shape(F::Disc, centre, size * 0.08f * (1.0f - u), 0, S::Mix(c, {1, 1, 1}, 0.6f)));
  }
}

void Frost(const SkeletonEffect& effect, float t, const glm::vec4& color, float size,
           std::vector<EffectShape>& out) {
  // Parameters 0 and 1 are the frame's width and height; one that is missing or not positive falls
  // back to size.
  const float w = S::Param(effect, 0, 0.0f) > 0 ? S::Param(effect, 0, 0.0f) : size;
  const float hgt = S::Param(effect, 1, 0.0f) > 0 ? S::Param(effect, 1, 0.0f) : size;
  const int crystals = std::clamp(int(S::Param(effect, 2, 28.0f)), 0, 96);
  const float breathe = 0.85f + 0.15f * std::sin(kTau * t);
  const float rim = std::min(w, hgt) * 0.06f;
  glm::vec4 edge = color;
  edge.a *= 0.55f * breathe;
  // The cold rim: four soft bars along the sides.
  EffectShape top = S::Shape(F::Bar, {0, hgt * 0.5f - rim * 0.5f}, rim, 0, edge);
  top.aspect = w / rim;
  EffectShape bottom = top;
  bottom.offset.y = -top.offset.y;
  EffectShape left = S::Shape(F::Bar, {-w * 0.5f + rim * 0.5f, 0}, rim, 0, edge);
  // An upright bar needs its height as size, so the rim thickness moves into the aspect: hgt *
  // (rim / hgt) = rim wide.
  left.size = hgt;
  left.aspect = rim / hgt;
  EffectShape right = left;
  right.offset.x = -left.offset.x;
  out.insert(out.end(), {top, bottom, left, right});
  // Crystals walk round the rim; the corners get big frosted discs.
  const float perimeter = 2.0f * (w + hgt);
  for (int i = 0; i < crystals; ++i) {
    // Distance along the rim, clockwise from the top left corner. Each failed test below takes off
    // the side just passed, so the order of the branches matters. With w = hgt = 1 and 28
    // crystals, number 7 has d = 1.071, which leaves 0.071 down the right side.
    float d = perimeter * (float(i) + 0.5f) / float(std::max(1, crystals));
    glm::vec2 at;
    if (d < w) {
      at = {-w * 0.5f + d, hgt * 0.5f - rim};
    } else if ((d -= w) < hgt) {
      at = {w * 0.5f - rim, hgt * 0.5f - d};
    } else if ((d -= hgt) < w) {
      at = {w * 0.5f - d, -hgt * 0.5f + rim};
    } else {
      // No test has taken off the bottom side yet, so it is done here.
      d -= w;
      at = {-w * 0.5f + rim, -hgt * 0.5f + d};
    }
    const float twinkle = 0.75f + 0.25f * std::sin(kTau * (t + float(i) * 0.37f));
    glm::vec4 c = S::Mix(color, {1, 1, 1}, 0.6f);
    c.a *= twinkle;
    out.push_back(S::Shape(F::Sparkle, at, rim * (1.4f + 0.6f * float(i % 3)) * twinkle, float(i) * 0.7f, c));
  }
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      glm::vec4 c = color;
      c.a *= 0.45f * breathe;
      out.push_back(S::Shape(F::Disc, {sx * w * 0.5f, sy * hgt * 0.5f}, rim * 7.0f, 0, c));
    }
}

void Flare(const SkeletonEffect& effect, float t, const glm::vec4& color, float size,
           std::vector<EffectShape>& out) {
  const int rays = std::clamp(int(S::Param(effect, 1, 10.0f)), 0, 48);
  glm::vec4 fade = color;
  fade.a *= 1.0f - t;
  glm::vec4 core = S::Mix(fade, {1, 1, 1}, 0.5f);
  out.push_back(
      S::Shape(F::Disc, {0, 0}, size * (0.4f + 0.5f * t), 0, glm::vec4(glm::vec3(fade), fade.a * 0.5f)));
  out.push_back(S::Shape(F::Disc, {0, 0}, size * 0.35f * (1.0f - 0.5f * t), 0, core));
  for (int i = 0; i < rays; ++i) {
    const float a = kTau * float(i) / float(std::max(1, rays));
    const float len = size * (0.25f + 0.35f * t) * (i % 2 ? 0.7f : 1.0f);
    // A bar is placed by its centre, so half the length is added to keep the inner ends of long
    // and short rays on one circle. At t = 0 and size 1 they span 0.2 to 0.45 and 0.2 to 0.375.
    const float r = size * (0.2f + 0.4f * t) + len * 0.5f;
    EffectShape ray = S::Shape(F::Bar, {std::cos(a) * r, std::sin(a) * r}, size * 0.05f, a, fade);
    ray.aspect = len / ray.size;
    out.push_back(ray);
  }
}

void Sparkle(const SkeletonEffect& effect, float t, const glm::vec4& color, float size,
             std::vector<EffectShape>& out) {
  const int twinkles = std::clamp(int(S::Param(effect, 1, 4.0f)), 0, 16);
  // The quarter-turn shift starts the pulse at 0, peaks it at t = 0.5 and brings it back to 0 at t
  // = 1.
  const float grow = 0.5f + 0.5f * std::sin(kTau * t - kTau * 0.25f);
  glm::vec4 glow = color;
  glow.a *= 0.3f * (0.5f + 0.5f * grow);
  out.push_back(S::Shape(F::Disc, {0, 0}, size * 0.7f, 0, glow));
  out.push_back(S::Shape(F::Sparkle, {0, 0}, size * (0.6f + 0.4f * grow), kTau * 0.25f * t, color));
  for (int i = 0; i < twinkles; ++i) {
    const float a = kTau * (float(i) + 0.5f) / float(std::max(1, twinkles));
    // Half a cycle between neighbours: the odd ones are at their largest when the even ones have
    // shrunk to nothing.
    const float tw = 0.5f + 0.5f * std::sin(kTau * (2.0f * t + float(i) * 0.5f));
    const glm::vec2 at(std::cos(a) * size * 0.45f, std::sin(a) * size * 0.45f);
    out.push_back(S::Shape(F::Sparkle, at, size * 0.22f * tw, 0, S::Mix(color, {1, 1, 1}, 0.5f)));
  }
}

}  // namespace

void HudEffectKinds::Register() {
  // A static local is initialised once, even with several threads calling, so repeated calls don't
  // register the kinds again.
  static const bool done = [] {
    S::RegisterKind("flame", Flame);
    S::RegisterKind("banner", Banner);
    S::RegisterKind("fireworks", Fireworks);
    S::RegisterKind("frost", Frost);
    S::RegisterKind("flare", Flare);
    S::RegisterKind("sparkle", Sparkle);
    return true;
  }();
  (void)done;
}

}  // namespace qm
