#pragma once
// What the menu's feature pages ask of the rest of the scene: saved values read at each use, the
// toast, the input blocker, rewarded adverts and the menu's counters. Quiet no-ops while the
// scene lacks the piece.
#include <functional>
#include <string>
#include <string_view>

#include "game/save/SaveKey.h"

namespace qm {

class MenuUI;

namespace pages {

int SavedInt(SaveKey<int> key);
bool SavedBool(SaveKey<bool> key);
// "key" += amount, saturating at the int range, and saved.
void AddSaved(SaveKey<int> key, int amount);
void Toast(const std::string& text);
void Block(bool on);
void ShowRewardedAd(std::string_view placement, std::function<void()> onReward);
// The menu screen, whether or not it is shown.
MenuUI* Menu();
void RefreshGold();

}  // namespace pages
}  // namespace qm
