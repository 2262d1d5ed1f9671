#pragma once
// The whole game in-process with the main menu as its screens' tests drive it: the menu's bridge
// state, taps on its buttons, and the journal channels of its services.
#include <string>
#include <vector>

#include "tests/ingame/ScreensFixture.h"

namespace qm::test {

class MenuFixture : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override { return {{"unlockedLevel", 5}}; }

  json Menu() { return Value({{"cmd", "menu"}}); }
  json Drain(const char* cmd) { return Value({{"cmd", cmd}}); }
  // The events of the review channel since the last call, in order.
  std::vector<std::string> ReviewEvents() {
    std::vector<std::string> out;
    for (auto& e : Drain("reviews")) out.push_back(e["event"].get<std::string>());
    return out;
  }
  int Haptics() { return static_cast<int>(Drain("haptics").size()); }
  // The menu shown again as a level's end shows it, then `ms` of its life.
  void ShowMenu(int ms = 800) {
    Value({{"cmd", "show_ui"}, {"name", "MenuUI"}});
    WaitMs(ms);
  }
  static constexpr const char* kHome = "MenuUI/Pages/HomePage/";
};

}  // namespace qm::test
