#pragma once
// The sticker themes: the current theme and its placed stickers, the sticker images, the picture
// on the home page, the sticker button (caption, pulse, glow, availability dot), the first-time
// tutorial and the effects that follow a purchase.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Sprite.h"
#include "game/progression/THEME.h"

namespace qm {

class HomeContent;
class ParticleSystem;
class RectTransform;
class StickerUI;
class Text;
class ThemeStickerController;

class StickerManager : public Component {
 public:
  static StickerManager* Instance();  // the live one of the loaded scenes, bound in its scene's context

  Handle<StickerUI> stickerUI;
  Handle<HomeContent> homeContent;
  std::vector<StickerTheme> stickerThemes;  // by THEME
  std::map<std::string, std::vector<std::shared_ptr<const Sprite>>> spriteDictionary;
  std::vector<Template> themeControllers;  // one picture per THEME
  Handle<RectTransform> stickerBtnArrowTrans, stickerItemArrowTrans, stickerBtnTrans;
  Handle<Object> stickerBtnBgGO, stickerItemBgGO, stickerBtnBehindGO, dotStickerGO;
  Template trailPrefab, revealPrefab;
  Handle<ParticleSystem> stickerBtnParticle;
  Handle<Text> stickerBtnTM;
  // The current theme's placed stickers as last read (the save holds the list; see PlacedStickers).
  std::vector<int> boughtedSticker;
  THEME currentTheme = THEME::HALLOWEEN;
  Handle<ThemeStickerController> currentThemeController;
  float duration = 0.6f;
  glm::vec3 originStickerPos{0.0f};
  Sequence pulseSequence;
  std::vector<std::string> folders;

  // price(n): 1 for 0 and 1, 2 for 2 to 4, 3 for 5 to 8, 4 from 9.
  static int Price(int n);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitData();
  void RefreshCurrentTheme();
  void ChangeStickerThemeController();
  void CheckStickerAvailible();
  bool CheckCompleteTheme();
  void ChangeStickerBtnStatus(bool isNewTheme);
  void TutorialStickerMove(int step);
  void CreateParticle(int stickerIndex);
  std::shared_ptr<const Sprite> GetSprite(const std::string& folderName, int index) const;
  std::shared_ptr<const Sprite> GetSprite(const std::string& folderName, const std::string& spriteName) const;

  // The current theme's data, its placed list read from the save, and its "{0} Full" folder.
  const StickerTheme& Theme() const;
  // A theme's sticker count (its picture's stickers); 0 for a theme it does not have.
  int MaxOf(int theme) const;
  std::vector<int> PlacedStickers() const;
  std::string FullFolder() const;
  // Appends a sticker to the current theme's saved list; false (nothing saved) when it is placed
  // already or not in the theme.
  bool SavePlacedSticker(int index);
  // 0 while the button reads "STICKER", 1 for "NEW THEME", 2 for "Coming Soon!".
  int ButtonLook() const { return _buttonLook; }
  int TutorialStep() const { return _tutorialStep; }
  // Whether the sticker tutorial applies now ("unlockedLevel" 2, "isShowSticker" not yet set).
  static bool TutorialDue();

 private:
  void LoadFolders();
  Task<> CreateParticleTask(int stickerIndex);
  int _buttonLook = 0;
  int _tutorialStep = 0;
};

}  // namespace qm
