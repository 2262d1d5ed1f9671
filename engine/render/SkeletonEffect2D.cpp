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
    // Three discs rising and flickering out of step.
    for (int i = 0; i < 3; ++i) {
      const float phase = kTau * (t * 3.0f + float(i) * 0.33f);
      const float s = size * (0.7f - 0.18f * float(i)) * (0.9f + 0.1f * std::sin(phase));
      glm::vec4 c = color;
      c.a *= 1.0f - 0.25f * float(i);
      out.push_back(Make(F::Disc, {0.04f * size * std::sin(phase), size * 0.22f * float(i)}, s, 0, c));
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
