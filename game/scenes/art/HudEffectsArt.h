#pragma once
// The level HUD's animations as skeleton data for the skeletal-animation stand-in: each function
// gives the data one HUD animation plays (its animation names are the ones the HUD code sets), drawn
// by the renderer from the effect kinds. Sizes are in canvas units; the data is made once and shared.
#include <glm/glm.hpp>
#include <memory>

#include "engine/anim/SkeletonData.h"

namespace qm {

class Object;
class SkeletonGraphic;

class HudEffectsArt {
 public:
  static constexpr float kBannerSeconds = 1.5f;
  static constexpr float kFireworksSeconds = 1.6f;
  static constexpr float kFrostSeconds = 2.0f;
  static constexpr float kFlameSeconds = 0.6f;
  static constexpr float kFlareSeconds = 0.5f;
  static constexpr float kSparkleSeconds = 0.8f;

  // The completion banner: "animation" (once) opens a gold ribbon 760 wide with its tails and pops
  // five stars above it; the caption label sits on top of it.
  static std::shared_ptr<const SkeletonData> CompletionBanner();
  // The completion fireworks: "animation" (once) bursts three shells, white, gold and pink.
  static std::shared_ptr<const SkeletonData> Fireworks();
  // The freeze frost over the whole canvas: "animation" (looping) breathes an icy rim with crystals
  // along the edges of a rect of `size` (the 1080 x 1920 canvas).
  static std::shared_ptr<const SkeletonData> FreezeFrost(glm::vec2 size = {1080.0f, 1920.0f});
  // The combo flame above the badge: "animation" (looping), orange with a yellow core.
  static std::shared_ptr<const SkeletonData> ComboFlame();
  // The combo flare as the combo rises: "animation" (once), a flash with rays.
  static std::shared_ptr<const SkeletonData> ComboFlare();
  // The booster tutorial's sparkle on the offered button: "a" (once), a turning sparkle and
  // twinkles.
  static std::shared_ptr<const SkeletonData> BoosterSparkle();

  // Adds a canvas skeleton of `data` to `object` (beside a particle stand-in the HUD switches on
  // and off) that plays the data's first animation in a loop whenever the object shows.
  static SkeletonGraphic* AddLooping(Object& object, std::shared_ptr<const SkeletonData> data);
};

}  // namespace qm
