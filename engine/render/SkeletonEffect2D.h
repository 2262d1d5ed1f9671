#pragma once
// How the skeletal-animation stand-in looks: each effect kind becomes a few flat shapes around the
// skeleton's origin, at a point of the animation. The world variant draws them as camera-facing
// particles on the board, the canvas variant as UI shapes in draw order.
//
// Kinds are registered by name; the engine brings these (params all optional; size in the skeleton's
// units: world units on the board, canvas units on a canvas, where 0 means the rect's smaller side):
//   "pulse"  [size, beats = 1, low = 0.8]   a glowing disc that swells and shrinks, beats per animation
//   "spin"   [size, turns = 1]              a four-point sparkle turning round
//   "burst"  [size, sparks = 8]             a ring and sparks flying out and fading
//   "open"   [size]                         a disc that springs open (back ease-out) and stays
//   "shatter"[size, pieces = 6]             pieces falling apart and fading
// An unregistered kind (or none) draws nothing, which lets data name parts that are drawn some
// other way.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace qm {

struct EffectShape {
  enum class Form { Disc, Ring, Sparkle, Piece, Bar };
  Form form = Form::Disc;
  glm::vec2 offset{0.0f};  // from the skeleton's origin, in its units
  float size = 1.0f;       // edge to edge (a bar's height)
  float aspect = 1.0f;     // width over height (bars)
  float rotation = 0.0f;   // radians
  glm::vec4 color{1.0f};
};

class SkeletonBehaviour;

class SkeletonEffect2D {
 public:
  static constexpr float kTau = 6.2831853f;

  // Draws one kind: `color` is the effect's colour already tinted and faded, `size` its first param
  // or the caller's default when that is 0, t the normalised time (0..1).
  using KindFn = void (*)(const SkeletonEffect& effect, float t, const glm::vec4& color, float size,
                          std::vector<EffectShape>& out);
  // Adds or replaces a kind (a null `draw` removes it).
  static void RegisterKind(const std::string& kind, KindFn draw);
  static bool HasKind(const std::string& kind);

  // Appends the shapes of `effect` at normalised time t (0..1) with the given opacity and tint.
  static void Shapes(const SkeletonEffect& effect, float t, float alpha, const glm::vec4& tint,
                     float defaultSize, std::vector<EffectShape>& out);
  // The shapes a skeleton shows now (replacing out): every pose layer's effect at its point in time
  // and weight, or the setup effect when no layer is applied, tinted by the skeleton's colour.
  static void OfSkeleton(const SkeletonBehaviour& skeleton, float defaultSize, std::vector<EffectShape>& out);

  // Small pieces kinds are drawn with.
  static float Param(const SkeletonEffect& e, size_t i, float fallback);
  static float BackOut(float t);  // back ease-out: overshoots a little, then settles at 1
  static glm::vec4 Mix(glm::vec4 a, glm::vec3 b, float t);  // a's colour towards b, a's alpha kept
  static float Phase(float t, float start, float length);   // 0 before start, rising to 1 over length
  static EffectShape Shape(EffectShape::Form form, glm::vec2 offset, float size, float rotation,
                           glm::vec4 color);
};

}  // namespace qm
