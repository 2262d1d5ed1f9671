/*
 * Turns skeleton effects into lists of flat shapes. OfSkeleton picks the setup effect or the
 * pose's layers and passes each to Shapes, which settles colour and size and looks the kind up in
 * a shared table. The drawing function found there only appends, so several layers build up one
 * list in layer order.
 */
#include "engine/render/SkeletonEffect2D.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/anim/SkeletonBehaviour.h"

namespace qm {

namespace {

constexpr float kTau = SkeletonEffect2D::kTau;
using F = EffectShape::Form;
using S = SkeletonEffect2D;

// The cosine term goes from 0 to 1 and back once per beat. With the defaults the scale is 0.8 at t
// = 0, 1.0 at t = 0.5 and 0.8 again at t = 1, so whole beats repeat without a jump.
void Pulse(const SkeletonEffect& effect, float t, const glm::vec4& color, float size,
           std::vector<EffectShape>& out) {
  const float beats = std::max(1.0f, S::Param(effect, 1, 1.0f));
  const float low = S::Param(effect, 2, 0.8f);
  const float s = low + (1.0f - low) * (0.5f - 0.5f * std::cos(kTau * beats * t));
  glm::vec4 glow = color;
  glow.a *= 0.35f;
  // The fainter, larger halo is appended first so the solid disc covers its middle when shapes are
  // drawn in list order.
  out.push_back(S::Shape(F::Disc, {0, 0}, size * s * 1.35f, 0, glow));
  out.push_back(S::Shape(F::Disc, {0, 0}, size * s, 0, color));
}

void Spin(const SkeletonEffect& effect, float t, const glm::vec4& color, float size,
          std::vector<EffectShape>& out) {
  const float turns = S::Param(effect, 1, 1.0f);
  // A whole number of turns ends at the starting angle, so a looping animation shows no jump; a
  // negative number turns the other way.
  out.push_back(S::Shape(F::Sparkle, {0, 0}, size, kTau * turns * t, color));
}

void Burst(const SkeletonEffect& effect, float t, const glm::vec4& color, float size,
           std::vector<EffectShape>& out) {
  const int sparks = std::clamp(int(S::Param(effect, 1, 8.0f)), 0, 64);
  glm::vec4 fade = color;
  fade.a *= 1.0f - t;
  out.push_back(S::Shape(F::Ring, {0, 0}, size * (0.3f + 0.9f * t), 0, fade));
  for (int i = 0; i < sparks; ++i) {
    const float a = kTau * float(i) / float(std::max(1, sparks));
    // The square root throws sparks out fast and then slows them: at t = 0.25 they are already
    // halfway to their final 0.6 of the size.
    const float r = size * 0.6f * std::sqrt(t);
    out.push_back(
        S::Shape(F::Sparkle, {std::cos(a) * r, std::sin(a) * r}, size * 0.22f * (1.0f - 0.5f * t), a, fade));
  }
}

void Open(const SkeletonEffect&, float t, const glm::vec4& color, float size, std::vector<EffectShape>& out) {
  // Rounding near t = 0 could leave the eased value just below zero, and a size must not be
  // negative.
  const float s = std::max(0.0f, S::BackOut(t));
  out.push_back(S::Shape(F::Disc, {0, 0}, size * s, 0, color));
}

void Shatter(const SkeletonEffect& effect, float t, const glm::vec4& color, float size,
             std::vector<EffectShape>& out) {
  const int pieces = std::clamp(int(S::Param(effect, 1, 6.0f)), 0, 64);
  glm::vec4 fade = color;
  // The squared fade keeps pieces visible while they separate: at t = 0.5 they still have 75% of
  // their opacity.
  fade.a *= 1.0f - t * t;
  for (int i = 0; i < pieces; ++i) {
    // The half step turns the ring of pieces, so six of them start at 30 degrees instead of 0.
    const float a = kTau * (float(i) + 0.5f) / float(std::max(1, pieces));
    const glm::vec2 dir(std::cos(a), std::sin(a));
    // Out and down, as if falling.
    const glm::vec2 at = dir * size * 0.5f * t + glm::vec2(0, -size * 0.8f * t * t);
    out.push_back(S::Shape(F::Piece, at, size * 0.3f, a + kTau * 0.5f * t, fade));
  }
}

// Drawn on the main thread only (the renderers and their tests), so a plain map will do.
std::unordered_map<std::string, SkeletonEffect2D::KindFn>& Kinds() {
  // Built on first use, so a kind can be registered at any point, even during static
  // initialisation, without losing the built-in ones.
  static std::unordered_map<std::string, SkeletonEffect2D::KindFn> kinds = {
      {"pulse", Pulse}, {"spin", Spin}, {"burst", Burst}, {"open", Open}, {"shatter", Shatter}};
  return kinds;
}

}  // namespace

void SkeletonEffect2D::RegisterKind(const std::string& kind, KindFn draw) {
  // An empty name is refused because Shapes treats an empty kind as nothing to draw.
  if (kind.empty()) return;
  if (draw) {
    Kinds()[kind] = draw;
  } else {
    Kinds().erase(kind);
  }
}

bool SkeletonEffect2D::HasKind(const std::string& kind) { return Kinds().count(kind) != 0; }

float SkeletonEffect2D::Param(const SkeletonEffect& e, size_t i, float fallback) {
  return i < e.params.size() ? e.params[i] : fallback;
}

// Runs from 0 at t = 0 to 1 at t = 1, passing above 1 on the way: t = 0.5 gives about 1.09.
float SkeletonEffect2D::BackOut(float t) {
  const float s = 1.70158f, u = t - 1.0f;
  return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

glm::vec4 SkeletonEffect2D::Mix(glm::vec4 a, glm::vec3 b, float t) {
  return glm::vec4(glm::mix(glm::vec3(a), b, t), a.a);
}

// Cuts a sub-range out of the animation: start 0.25 and length 0.5 turn t = 0.5 into 0.5. The
// length must be above zero.
float SkeletonEffect2D::Phase(float t, float start, float length) {
  return std::clamp((t - start) / length, 0.0f, 1.0f);
}

EffectShape SkeletonEffect2D::Shape(EffectShape::Form form, glm::vec2 offset, float size, float rotation,
                                    glm::vec4 color) {
  EffectShape s;
  s.form = form;
  s.offset = offset;
  s.size = size;
  s.rotation = rotation;
  s.color = color;
  return s;
}

// Appends without clearing, which lets OfSkeleton call it once per layer. An invisible result or
// an unknown kind leaves out untouched.
void SkeletonEffect2D::Shapes(const SkeletonEffect& effect, float t, float alpha, const glm::vec4& tint,
                              float defaultSize, std::vector<EffectShape>& out) {
  t = std::clamp(t, 0.0f, 1.0f);
  glm::vec4 color = effect.color * tint;
  color.a *= alpha;
  if (color.a <= 0.0f || effect.kind.empty()) return;
  const auto found = Kinds().find(effect.kind);
  if (found == Kinds().end()) return;
  float size = Param(effect, 0, 0.0f);
  if (size <= 0.0f) size = defaultSize;
  found->second(effect, t, color, size, out);
}

void SkeletonEffect2D::OfSkeleton(const SkeletonBehaviour& skeleton, float defaultSize,
                                  std::vector<EffectShape>& out) {
  out.clear();
  if (!skeleton.valid()) return;
  const Skeleton& pose = skeleton.pose();
  if (pose.inSetupPose()) {
    // The setup pose has no running animation, so its effect is shown at its first instant with
    // full weight.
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
