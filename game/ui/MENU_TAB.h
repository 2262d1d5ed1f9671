#pragma once
// The main menu's tabs. A value is the page's index, its place in the strip from left to right.
#include <cstdint>

namespace qm {

enum class MENU_TAB : int32_t { SHOP = 0, CHALLENGE = 1, HOME = 2, DAILY = 3, THEMES = 4 };

inline constexpr int kMenuTabCount = 5;
// The pages stand this far apart in the strip, wider than the screen so no neighbour peeks in.
inline constexpr float kMenuPageSpacing = 1253.0f;

inline bool IsMenuTab(int tab) { return tab >= 0 && tab < kMenuTabCount; }

// "SHOP", "CHALLENGE", "HOME", "DAILY", "THEMES"; "" outside the tabs.
inline const char* MenuTabName(MENU_TAB tab) {
  static const char* const names[] = {"SHOP", "CHALLENGE", "HOME", "DAILY", "THEMES"};
  int i = static_cast<int>(tab);
  return IsMenuTab(i) ? names[i] : "";
}

// The strip's x with the tab's page in view: 2506 for SHOP down to -2506 for THEMES, 0 outside.
inline float MenuStripX(int tab) { return IsMenuTab(tab) ? (2 - tab) * kMenuPageSpacing : 0.0f; }

}  // namespace qm
