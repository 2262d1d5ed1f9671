/*
 * Makes the skeleton data behind the level HUD's animations, one animation with one effect each,
 * and hands it out as shared pointers. The getters go through Make, which registers the effect
 * kinds before any data exists, and keep what they made in function-local statics, so a repeated
 * call returns the same object. AddLooping is the step from data to scene: it puts a skeleton
 * graphic on an object and sets it to loop the data's first animation.
 */
#include "game/scenes/art/HudEffectsArt.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "game/scenes/art/HudEffectKinds.h"

namespace qm {

namespace {

const glm::vec4 kGold{1.0f, 0.74f, 0.18f, 1.0f};
const glm::vec4 kOrange{1.0f, 0.55f, 0.15f, 1.0f};
const glm::vec4 kIce{0.7f, 0.9f, 1.0f, 0.9f};
const glm::vec4 kWarmWhite{1.0f, 0.97f, 0.8f, 1.0f};

std::shared_ptr<const SkeletonData> Make(const std::string& name, const char* animation, float seconds,
                                         bool loop, SkeletonEffect effect) {
  HudEffectKinds::Register();
  auto d = std::make_shared<SkeletonData>(name);
  d->AddAnimation(animation, seconds, loop, std::move(effect));
  return d;
}

}  // namespace

std::shared_ptr<const SkeletonData> HudEffectsArt::CompletionBanner() {
  static const auto data =
      Make("CompleteBanner", "animation", kBannerSeconds, false, {"banner", kGold, {900, 5}});
  return data;
}

std::shared_ptr<const SkeletonData> HudEffectsArt::Fireworks() {
  static const auto data =
      Make("Fireworks", "animation", kFireworksSeconds, false, {"fireworks", {1, 1, 1, 1}, {900, 3}});
  return data;
}

std::shared_ptr<const SkeletonData> HudEffectsArt::FreezeFrost(glm::vec2 size) {
  static std::map<std::pair<int, int>, std::shared_ptr<const SkeletonData>> cache;
  // The key drops fractions, so widths of 1080.0 and 1080.9 share one entry, drawn at whichever
  // size was asked for first.
  auto& data = cache[{int(size.x), int(size.y)}];
  if (!data)
    data = Make("FreezeFrost", "animation", kFrostSeconds, true, {"frost", kIce, {size.x, size.y, 28}});
  return data;
}

std::shared_ptr<const SkeletonData> HudEffectsArt::ComboFlame() {
  static const auto data = Make("ComboFlame", "animation", kFlameSeconds, true, {"flame", kOrange, {150}});
  return data;
}

std::shared_ptr<const SkeletonData> HudEffectsArt::ComboFlare() {
  static const auto data = Make("ComboFlare", "animation", kFlareSeconds, false, {"flare", kGold, {260, 12}});
  return data;
}

std::shared_ptr<const SkeletonData> HudEffectsArt::BoosterSparkle() {
  static const auto data =
      Make("BoosterSparkle", "a", kSparkleSeconds, false, {"sparkle", kWarmWhite, {160, 4}});
  return data;
}

SkeletonGraphic* HudEffectsArt::AddLooping(Object& object, std::shared_ptr<const SkeletonData> data) {
  auto* skeleton = object.AddComponent<SkeletonGraphic>();
  if (data && !data->animations().empty()) {
    skeleton->startingAnimation = data->animations().front().name;
    skeleton->startingLoop = true;
  }
  // This comes last because the move empties `data`, which the lines above still read. With null
  // or animation-free data the starting animation is left as it was.
  skeleton->SetSkeletonData(std::move(data));
  return skeleton;
}

}  // namespace qm
