#pragma once
// How the skeletal-animation stand-in looks: each effect kind becomes a few flat shapes around the
// skeleton's origin, at a point of the animation. The world variant draws them as camera-facing
// particles on the board, the canvas variant as UI shapes in draw order.
//
// Kinds and their params (all optional; size in the skeleton's units: world units on the board,
// canvas units on a canvas, where 0 means the rect's smaller side):
//   "pulse"  [size, beats = 1, low = 0.8]   a glowing disc that swells and shrinks, beats per animation
//   "spin"   [size, turns = 1]              a four-point sparkle turning round
//   "burst"  [size, sparks = 8]             a ring and sparks flying out and fading
//   "open"   [size]                         a disc that springs open (back ease-out) and stays
//   "flame"  [size]                         a flickering flame of stacked discs with a bright core
//   "shatter"[size, pieces = 6]             pieces falling apart and fading
//   "banner" [size, stars = 5]              a ribbon springing open sideways (size = its width), its
//                                           folded tails, and stars popping out above it in turn
//   "fireworks"[size, shells = 3]           shells bursting one after another round the origin, each
//                                           a ring and sparks in the tint, gold or pink
//   "frost"  [width, height, crystals = 28] frost on the edges of a width x height rect: a cold
//                                           rim, crystals along the sides and in the corners, breathing
//   "flare"  [size, rays = 10]              a flash: a glowing disc and rays shooting out and fading
//   "sparkle"[size, twinkles = 4]           a turning four-point sparkle with small twinkles round it
// Any other kind (or none) draws nothing: the lock cover's "whole", "chainBreak", "glassShatter"
// and "padlockBreak" are drawn by the lock's own meshes, so they must stay out of this list.
#include <glm/glm.hpp>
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
  // Appends the shapes of `effect` at normalised time t (0..1) with the given opacity and tint.
  static void Shapes(const SkeletonEffect& effect, float t, float alpha, const glm::vec4& tint,
                     float defaultSize, std::vector<EffectShape>& out);
  // The shapes a skeleton shows now (replacing out): every pose layer's effect at its point in time
  // and weight, or the setup effect when no layer is applied, tinted by the skeleton's colour.
  static void OfSkeleton(const SkeletonBehaviour& skeleton, float defaultSize, std::vector<EffectShape>& out);
};

}  // namespace qm
