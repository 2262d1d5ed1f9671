#include "engine/render/SkeletonEffect2D.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonBehaviour.h"

namespace qm {

namespace {

constexpr float kTau = 6.2831853f;

float Param(const SkeletonEffect& e, size_t i, float fallback) {
  return i < e.params.size() ? e.params[i] : fallback;
}

float BackOut(float t) {
  const float s = 1.70158f, u = t - 1.0f;
  return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

glm::vec4 Mix(glm::vec4 a, glm::vec3 b, float t) { return glm::vec4(glm::mix(glm::vec3(a), b, t), a.a); }

// 0 before `start`, rising to 1 over `length`.
float Phase(float t, float start, float length) { return std::clamp((t - start) / length, 0.0f, 1.0f); }

EffectShape Make(EffectShape::Form form, glm::vec2 offset, float size, float rotation, glm::vec4 color) {
  EffectShape s;
  s.form = form;
  s.offset = offset;
  s.size = size;
  s.rotation = rotation;
  s.color = color;
  return s;
}

}  // namespace

void SkeletonEffect2D::Shapes(const SkeletonEffect& effect, float t, float alpha, const glm::vec4& tint,
                              float defaultSize, std::vector<EffectShape>& out) {
  t = std::clamp(t, 0.0f, 1.0f);
  glm::vec4 color = effect.color * tint;
  color.a *= alpha;
  if (color.a <= 0.0f || effect.kind.empty()) return;
  float size = Param(effect, 0, 0.0f);
  if (size <= 0.0f) size = defaultSize;
  using F = EffectShape::Form;
  const std::string& k = effect.kind;
  if (k == "pulse") {
    const float beats = std::max(1.0f, Param(effect, 1, 1.0f));
    const float low = Param(effect, 2, 0.8f);
    const float s = low + (1.0f - low) * (0.5f - 0.5f * std::cos(kTau * beats * t));
    glm::vec4 glow = color;
    glow.a *= 0.35f;
    out.push_back(Make(F::Disc, {0, 0}, size * s * 1.35f, 0, glow));
    out.push_back(Make(F::Disc, {0, 0}, size * s, 0, color));
  } else if (k == "spin") {
    const float turns = Param(effect, 1, 1.0f);
    out.push_back(Make(F::Sparkle, {0, 0}, size, kTau * turns * t, color));
  } else if (k == "burst") {
    const int sparks = std::clamp(int(Param(effect, 1, 8.0f)), 0, 64);
    glm::vec4 fade = color;
    fade.a *= 1.0f - t;
    out.push_back(Make(F::Ring, {0, 0}, size * (0.3f + 0.9f * t), 0, fade));
    for (int i = 0; i < sparks; ++i) {
      const float a = kTau * float(i) / float(std::max(1, sparks));
      const float r = size * 0.6f * std::sqrt(t);
      out.push_back(
          Make(F::Sparkle, {std::cos(a) * r, std::sin(a) * r}, size * 0.22f * (1.0f - 0.5f * t), a, fade));
    }
  } else if (k == "open") {
    const float s = std::max(0.0f, BackOut(t));
    out.push_back(Make(F::Disc, {0, 0}, size * s, 0, color));
  } else if (k == "flame") {
    // Three discs rising and flickering out of step, and a bright core low in the flame.
    for (int i = 0; i < 3; ++i) {
      const float phase = kTau * (t * 3.0f + float(i) * 0.33f);
      const float s = size * (0.7f - 0.18f * float(i)) * (0.9f + 0.1f * std::sin(phase));
      glm::vec4 c = color;
      c.a *= 1.0f - 0.25f * float(i);
      out.push_back(Make(F::Disc, {0.04f * size * std::sin(phase), size * 0.22f * float(i)}, s, 0, c));
    }
    const float flicker = 0.9f + 0.1f * std::sin(kTau * t * 5.0f);
    out.push_back(
        Make(F::Disc, {0, -size * 0.05f}, size * 0.34f * flicker, 0, Mix(color, {1.0f, 0.95f, 0.7f}, 0.7f)));
  } else if (k == "banner") {
    // The ribbon opens from the middle (back ease-out), the tails fold out behind it, then the stars
    // pop one after another along an arc above.
    const float open = std::max(0.0f, BackOut(Phase(t, 0.0f, 0.35f)));
    const float h = size * 0.26f;
    const glm::vec4 tail = Mix(color, {0.0f, 0.0f, 0.0f}, 0.3f);
    const float tails = Phase(t, 0.2f, 0.2f);
    for (float side : {-1.0f, 1.0f}) {
      EffectShape end = Make(F::Bar, {side * size * 0.46f * open, -h * 0.35f}, h * 0.8f * tails, 0, tail);
      end.aspect = 1.4f;
      out.push_back(end);
    }
    EffectShape ribbon = Make(F::Bar, {0, 0}, h, 0, color);
    ribbon.aspect = std::max(0.01f, size * open / h);
    out.push_back(ribbon);
    EffectShape shine = Make(F::Bar, {0, h * 0.22f}, h * 0.22f, 0, Mix(color, {1.0f, 1.0f, 1.0f}, 0.45f));
    shine.aspect = std::max(0.01f, size * open * 0.85f / shine.size);
    out.push_back(shine);
    const int stars = std::clamp(int(Param(effect, 1, 5.0f)), 0, 16);
    for (int i = 0; i < stars; ++i) {
      const float u = stars > 1 ? float(i) / float(stars - 1) : 0.5f;
      const float pop = BackOut(Phase(t, 0.35f + 0.08f * float(i), 0.25f));
      if (pop <= 0.0f) continue;
      const float a = glm::radians(150.0f - 120.0f * u);
      const glm::vec2 at(std::cos(a) * size * 0.42f, h * 0.6f + std::sin(a) * size * 0.22f);
      const float big = i == stars / 2 ? 1.4f : 1.0f;
      out.push_back(Make(F::Sparkle, at, h * 0.8f * big * pop, 0.0f, {1.0f, 0.9f, 0.35f, color.a}));
    }
  } else if (k == "fireworks") {
    const int shells = std::clamp(int(Param(effect, 1, 3.0f)), 1, 8);
    const glm::vec3 palette[] = {{1, 1, 1}, {1.0f, 0.82f, 0.25f}, {1.0f, 0.45f, 0.7f}};
    const float span = 0.45f;  // each shell's share of the animation
    for (int i = 0; i < shells; ++i) {
      const float start = shells > 1 ? (1.0f - span) * float(i) / float(shells - 1) : 0.0f;
      const float u = Phase(t, start, span);
      if (u <= 0.0f || u >= 1.0f) continue;
      const float a0 = kTau * (0.13f + 0.37f * float(i));
      const glm::vec2 centre(std::cos(a0) * size * 0.3f, std::sin(a0) * size * 0.2f);
      glm::vec4 c = glm::vec4(palette[i % 3], 1.0f) * color;
      c.a *= 1.0f - u * u;
      const float r = size * 0.28f * std::sqrt(u);
      out.push_back(Make(F::Ring, centre, r * 1.6f, 0, glm::vec4(glm::vec3(c), c.a * (1.0f - u))));
      for (int j = 0; j < 12; ++j) {
        const float a = kTau * float(j) / 12.0f;
        const glm::vec2 dir(std::cos(a), std::sin(a));
        // Sparks slow down and drop a little as they fade.
        out.push_back(Make(F::Sparkle, centre + dir * r + glm::vec2(0, -size * 0.05f * u * u),
                           size * 0.06f * (1.0f - 0.4f * u), a, c));
      }
      out.push_back(Make(F::Disc, centre, size * 0.08f * (1.0f - u), 0, Mix(c, {1, 1, 1}, 0.6f)));
    }
  } else if (k == "frost") {
    const float w = Param(effect, 0, 0.0f) > 0 ? Param(effect, 0, 0.0f) : size;
    const float hgt = Param(effect, 1, 0.0f) > 0 ? Param(effect, 1, 0.0f) : size;
    const int crystals = std::clamp(int(Param(effect, 2, 28.0f)), 0, 96);
    const float breathe = 0.85f + 0.15f * std::sin(kTau * t);
    const float rim = std::min(w, hgt) * 0.06f;
    glm::vec4 edge = color;
    edge.a *= 0.55f * breathe;
    // The cold rim: four soft bars along the sides.
    EffectShape top = Make(F::Bar, {0, hgt * 0.5f - rim * 0.5f}, rim, 0, edge);
    top.aspect = w / rim;
    EffectShape bottom = top;
    bottom.offset.y = -top.offset.y;
    EffectShape left = Make(F::Bar, {-w * 0.5f + rim * 0.5f, 0}, rim, 0, edge);
    left.size = hgt;
    left.aspect = rim / hgt;
    EffectShape right = left;
    right.offset.x = -left.offset.x;
    out.insert(out.end(), {top, bottom, left, right});
    // Crystals walk round the rim; the corners get big frosted discs.
    const float perimeter = 2.0f * (w + hgt);
    for (int i = 0; i < crystals; ++i) {
      float d = perimeter * (float(i) + 0.5f) / float(std::max(1, crystals));
      glm::vec2 at;
      if (d < w) {
        at = {-w * 0.5f + d, hgt * 0.5f - rim};
      } else if ((d -= w) < hgt) {
        at = {w * 0.5f - rim, hgt * 0.5f - d};
      } else if ((d -= hgt) < w) {
        at = {w * 0.5f - d, -hgt * 0.5f + rim};
      } else {
        d -= w;
        at = {-w * 0.5f + rim, -hgt * 0.5f + d};
      }
      const float twinkle = 0.75f + 0.25f * std::sin(kTau * (t + float(i) * 0.37f));
      glm::vec4 c = Mix(color, {1, 1, 1}, 0.6f);
      c.a *= twinkle;
      out.push_back(Make(F::Sparkle, at, rim * (1.4f + 0.6f * float(i % 3)) * twinkle, float(i) * 0.7f, c));
    }
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        glm::vec4 c = color;
        c.a *= 0.45f * breathe;
        out.push_back(Make(F::Disc, {sx * w * 0.5f, sy * hgt * 0.5f}, rim * 7.0f, 0, c));
      }
  } else if (k == "flare") {
    const int rays = std::clamp(int(Param(effect, 1, 10.0f)), 0, 48);
    glm::vec4 fade = color;
    fade.a *= 1.0f - t;
    glm::vec4 core = Mix(fade, {1, 1, 1}, 0.5f);
    out.push_back(
        Make(F::Disc, {0, 0}, size * (0.4f + 0.5f * t), 0, glm::vec4(glm::vec3(fade), fade.a * 0.5f)));
    out.push_back(Make(F::Disc, {0, 0}, size * 0.35f * (1.0f - 0.5f * t), 0, core));
    for (int i = 0; i < rays; ++i) {
      const float a = kTau * float(i) / float(std::max(1, rays));
      const float len = size * (0.25f + 0.35f * t) * (i % 2 ? 0.7f : 1.0f);
      const float r = size * (0.2f + 0.4f * t) + len * 0.5f;
      EffectShape ray = Make(F::Bar, {std::cos(a) * r, std::sin(a) * r}, size * 0.05f, a, fade);
      ray.aspect = len / ray.size;
      out.push_back(ray);
    }
  } else if (k == "sparkle") {
    const int twinkles = std::clamp(int(Param(effect, 1, 4.0f)), 0, 16);
    const float grow = 0.5f + 0.5f * std::sin(kTau * t - kTau * 0.25f);
    glm::vec4 glow = color;
    glow.a *= 0.3f * (0.5f + 0.5f * grow);
    out.push_back(Make(F::Disc, {0, 0}, size * 0.7f, 0, glow));
    out.push_back(Make(F::Sparkle, {0, 0}, size * (0.6f + 0.4f * grow), kTau * 0.25f * t, color));
    for (int i = 0; i < twinkles; ++i) {
      const float a = kTau * (float(i) + 0.5f) / float(std::max(1, twinkles));
      const float tw = 0.5f + 0.5f * std::sin(kTau * (2.0f * t + float(i) * 0.5f));
      const glm::vec2 at(std::cos(a) * size * 0.45f, std::sin(a) * size * 0.45f);
      out.push_back(Make(F::Sparkle, at, size * 0.22f * tw, 0, Mix(color, {1, 1, 1}, 0.5f)));
    }
  } else if (k == "shatter") {
    const int pieces = std::clamp(int(Param(effect, 1, 6.0f)), 0, 64);
    glm::vec4 fade = color;
    fade.a *= 1.0f - t * t;
    for (int i = 0; i < pieces; ++i) {
      const float a = kTau * (float(i) + 0.5f) / float(std::max(1, pieces));
      const glm::vec2 dir(std::cos(a), std::sin(a));
      // Out and down, as if falling.
      const glm::vec2 at = dir * size * 0.5f * t + glm::vec2(0, -size * 0.8f * t * t);
      out.push_back(Make(F::Piece, at, size * 0.3f, a + kTau * 0.5f * t, fade));
    }
  }
}

void SkeletonEffect2D::OfSkeleton(const SkeletonBehaviour& skeleton, float defaultSize,
                                  std::vector<EffectShape>& out) {
  out.clear();
  if (!skeleton.valid()) return;
  const Skeleton& pose = skeleton.pose();
  if (pose.inSetupPose()) {
    SkeletonEffect2D::Shapes(pose.data()->setupEffect(), 0.0f, 1.0f, skeleton.color, defaultSize, out);
    return;
  }
  for (const PoseLayer& layer : pose.layers()) {
    if (!layer.animation) continue;
    SkeletonEffect2D::Shapes(layer.effect(), layer.normalizedTime, layer.alpha, skeleton.color, defaultSize,
                             out);
  }
}

}  // namespace qm
