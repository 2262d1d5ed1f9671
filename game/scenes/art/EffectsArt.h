#pragma once
// The board's effects: the mystery look (greenMat and the question mark above a mystery good) and
// the match burst (stars and sparkles in bright colours with a quick ring, stopping on its own).
#include <memory>

namespace qm {

class Object;
class ParticleSystem;
struct Material;

class EffectsArt {
 public:
  static constexpr float kBurstSeconds = 0.9f;

  // A soft green crate look. It ignores the good's own colours ("solid" shading) and keeps the tint
  // the board sets, so a mystery good still shades when it stands in the row behind.
  static std::shared_ptr<Material> GreenMat();
  // An extruded "?" about 0.9 units tall, facing the board camera; bright, so it reads on any good.
  static void BuildQuestionMark(Object& root);
  // The burst's particle systems under `root`; returns the one whose stop ends the burst (the
  // longest), for the burst's stop callback.
  static ParticleSystem* BuildMergeBurst(Object& root);
};

}  // namespace qm
