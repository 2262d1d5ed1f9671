#pragma once
// The main menu's feature pages (challenges, daily reward and achievements, backgrounds) and their
// dialogs. Internal to game/scenes.
namespace qm {

struct CanvasParts;
class Object;
class MenuUI;
class HomeContent;
class BaseContent;

struct FeaturePages {
  BaseContent* challenge = nullptr;
  BaseContent* daily = nullptr;
  BaseContent* themes = nullptr;
};

// The three pages in the strip, the menu wired to them and the daily button on the home page.
FeaturePages BuildFeaturePages(CanvasParts& parts, MenuUI* menu, HomeContent* home, Object* strip);
// "DailyRewardUI", "UnlockChallengeUI" and "UnlockThemeUI"; run with the other dialogs.
void BuildFeatureDialogs(CanvasParts& parts);

}  // namespace qm
