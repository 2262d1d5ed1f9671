#pragma once
// Where the level HUD's parts stand, in canvas units (1080 x 1920, origin at the centre), in one
// place: the builders of the HUD, its tutorials and the booster tutorial's copies read them. The
// shelves keep clear of the top and bottom bars (BoardFrame's kHudTop and kHudBottom).
#include <glm/glm.hpp>

namespace qm::HudLayout {

// Top bar: star counter, timer with the level label under it, replay and settings.
inline constexpr glm::vec2 kTopBarPos{0.0f, 840.0f}, kTopBarSize{1080.0f, 200.0f};
inline constexpr glm::vec2 kStarCounterPos{-370.0f, 20.0f}, kStarCounterSize{260.0f, 100.0f};
// The timer and level label sit a little left of centre so a long "Challenge N" stays clear of
// the replay button's name.
inline constexpr glm::vec2 kTimerPos{-60.0f, 20.0f}, kTimerSize{300.0f, 110.0f};
inline constexpr glm::vec2 kLevelLabelPos{-60.0f, -80.0f}, kLevelLabelSize{460.0f, 70.0f};
inline constexpr glm::vec2 kReplayPos{240.0f, 20.0f};
inline constexpr glm::vec2 kSettingsPos{420.0f, 20.0f};
inline constexpr float kIconButtonSize = 120.0f;
// The settings strip folds out below the settings button.
inline constexpr glm::vec2 kStripBackPos{420.0f, -60.0f}, kStripBackSize{180.0f, 300.0f};

// The combo badge in the bottom bar, right of the boosters: it shows for up to 15 s a match, so it
// keeps off the shelves (over the top row it hid that row's goods).
inline constexpr glm::vec2 kComboBadgePos{392.0f, -725.0f}, kComboBadgeSize{250.0f, 124.0f};

// Bottom bar: the boosters, clear of the banner strip (the booster tutorial's copies stand on
// the same places).
inline constexpr glm::vec2 kBottomBarPos{0.0f, -730.0f}, kBottomBarSize{1080.0f, 260.0f};
inline constexpr float kBoosterX = 150.0f;  // two boosters stand at -x and +x
inline constexpr float kBoosterSize = 190.0f;
inline constexpr float kBoosterGap = 20.0f;  // from the bar's left edge and the combo badge
// The x of booster `index` of `count` in the bottom bar. Two stand 2 x kBoosterX apart around the
// middle; more share the room between the bar's left edge and the combo badge, evenly.
constexpr float BoosterX(int index, int count) {
  if (count <= 2)
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * 2.0f * kBoosterX;
  const float first = -kBottomBarSize.x / 2.0f + kBoosterGap + kBoosterSize / 2.0f;
  const float last = kComboBadgePos.x - kComboBadgeSize.x / 2.0f - kBoosterGap - kBoosterSize / 2.0f;
  return first + (last - first) * static_cast<float>(index) / static_cast<float>(count - 1);
}

// The level-1 tutorial's caption and hints, below the shelves.
inline constexpr glm::vec2 kTutorialCaptionPos{0.0f, -440.0f}, kTutorialCaptionSize{900.0f, 130.0f};
inline constexpr glm::vec2 kTutorialHintPos{0.0f, -600.0f}, kTutorialHintSize{620.0f, 100.0f};

}  // namespace qm::HudLayout
