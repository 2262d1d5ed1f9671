#pragma once
// The menu's feature pages driven as a player drives them: the tabs, the cards, the daily dialog and
// its claim buttons, the chests and the background list, with the wall clock set by `clock`.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "tests/menu/MenuFixture.h"

namespace qm::test {

class PagesFixture : public MenuFixture {
 protected:
  json Challenges(int show = -1) {
    return show < 0 ? Value({{"cmd", "challenges"}}) : Value({{"cmd", "challenges"}, {"show", show}});
  }
  json Daily() { return Value({{"cmd", "daily"}}); }
  json Achievements() { return Value({{"cmd", "achievements"}}); }
  json Themes(int show = -1) {
    return show < 0 ? Value({{"cmd", "themes"}}) : Value({{"cmd", "themes"}, {"show", show}});
  }
  void Clock(const std::string& local, const std::string& utc = "") {
    json c = {{"cmd", "clock"}, {"local", local}};
    if (!utc.empty()) c["utc"] = utc;
    Value(c);
  }
  void OpenTab(const char* tab) {
    TapOk(std::string("MenuUI/TabBar/") + tab);
    WaitMs(400);
  }
  void TapCard(int k) {
    Challenges(k - 1);
    TapOk(fmt::format("MenuUI/Pages/ChallengePage/List/Content/Card{}", k));
  }
  void OpenDaily() {
    TapOk("MenuUI/Pages/HomePage/DailySide/Btn");
    WaitMs(700);
  }
  void CloseDaily() {
    TapOk("DailyRewardUI/board/CloseBtn");
    WaitMs(700);
  }
  std::vector<std::string> Clips() {
    std::vector<std::string> out;
    for (auto& e : Drain("sounds")) out.push_back(e.value("clip", std::string()));
    return out;
  }
  static constexpr const char* kDaily = "DailyRewardUI/board/Content/";
};

}  // namespace qm::test
