// The two level HUDs and the tutorial overlays of the level HUD.
#include <fmt/format.h>

#include <type_traits>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoosterDef.h"
#include "game/ingame/ChallengeUI.h"
#include "game/ingame/IngameUI.h"
#include "game/ingame/SettingIngameUI.h"
#include "game/ingame/ShelfHint.h"
#include "game/ingame/Tutorial.h"
#include "game/ingame/TutorialLevel1.h"
#include "game/scenes/CanvasParts.h"
#include "game/scenes/HudLayout.h"
#include "game/scenes/art/HudEffectsArt.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/ScreenToCanvas.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"

namespace qm {

using namespace ui_kit;

namespace {

const char* const kStarGlyph = "\u2605";
const glm::vec4 kGold{1.0f, 0.80f, 0.20f, 1.0f};

// A label kept on one line that shrinks to fit its rect rather than wrap or spill.

// A pointing arrow: a red downward triangle with a white rim, over whatever it points at.
Text* PointingArrow(Object* parent, const std::string& name, glm::vec2 pos) {
  Text* t = Label(parent, name, pos, glm::vec2(100.0f, 100.0f), "\u25BC", 90.0f, kRed);
  t->outline = true;
  t->outlineColor = kWhite;
  return t;
}

// A booster button's name, on one line and clear of the stock badge in its lower corner.
void BoosterCaption(Object* b, const char* icon, const std::string& caption) {
  Label(b, "Icon", glm::vec2(0.0f, 45.0f), glm::vec2(120.0f, 90.0f), icon, 70.0f, kWhite);
  OneLine(Label(b, "Label", glm::vec2(0.0f, -5.0f), glm::vec2(186.0f, 50.0f), caption, 34.0f, kWhite));
}

// A round top-bar button showing an icon glyph, with its name written under it.
Button* IconButton(Object* parent, const std::string& name, glm::vec2 pos, glm::vec4 color, const char* icon,
                   const std::string& caption, std::function<void()> onClick) {
  Button* b = MakeButton(parent, name, pos, glm::vec2(HudLayout::kIconButtonSize), color, icon,
                         std::move(onClick), 72.0f);
  OneLine(Label(parent, name + "Caption", pos + glm::vec2(0.0f, -88.0f), glm::vec2(170.0f, 50.0f), caption,
                34.0f, kInk));
  return b;
}

// A booster button with its stock badge and, for the level HUD, the locked placeholder on top.
Button* BoosterButton(Object* parent, const std::string& name, glm::vec2 pos, glm::vec4 color,
                      const char* icon, const std::string& caption, std::function<void()> onClick,
                      Text** stock) {
  Button* b =
      MakeButton(parent, name, pos, glm::vec2(HudLayout::kBoosterSize), color, "", std::move(onClick));
  BoosterCaption(b->gameObject(), icon, caption);
  Image* badge = Panel(b->gameObject(), "Badge", glm::vec2(70.0f, -70.0f), glm::vec2(80.0f), kRed, 40.0f);
  *stock =
      OneLine(Label(badge->gameObject(), "Stock", glm::vec2(0.0f), glm::vec2(80.0f), "0", 44.0f, kWhite));
  return b;
}

template <class Hud>
Hud* BuildHud(CanvasParts& parts, const std::string& name, bool level) {
  Object* root = Stretch(parts.canvas, name);
  Hud* hud = root->AddComponent<Hud>();
  Handle<Hud> h(hud);
  auto call = [h](void (LevelHud::*fn)()) {
    return [h, fn] {
      if (h) (h.get()->*fn)();
    };
  };

  // Top bar: star counter, timer, replay and settings.
  Object* top = Rect(root, "TopBar", HudLayout::kTopBarPos, HudLayout::kTopBarSize);
  Image* stars =
      Panel(top, "StarCounter", HudLayout::kStarCounterPos, HudLayout::kStarCounterSize, kCardEdge, 50);
  Label(stars->gameObject(), "StarIcon", glm::vec2(-90.0f, 3.0f), glm::vec2(90.0f), kStarGlyph, 76, kGold);
  hud->starTM = OneLine(Label(stars->gameObject(), "StarText", glm::vec2(30.0f, 0.0f),
                              glm::vec2(160.0f, 90.0f), "0", 52, kWhite));
  hud->starEndTrans = stars->rectTransform();
  Image* timer = Panel(top, "Timer", HudLayout::kTimerPos, HudLayout::kTimerSize, kCard, 55);
  hud->timerCard = timer->rectTransform();
  hud->timeTM = OneLine(
      Label(timer->gameObject(), "TimeText", glm::vec2(0.0f), glm::vec2(280.0f, 100.0f), "04:00", 64));
  hud->levelTM = OneLine(Label(top, "LevelText", HudLayout::kLevelLabelPos, HudLayout::kLevelLabelSize,
                               level ? "Level 1" : "Challenge 1", 50, kInk));
  Button* replay = IconButton(top, "ReplayBtn", HudLayout::kReplayPos, kBlue, "\u21BB", "Replay",
                              call(&LevelHud::OnReset));
  Button* settings = IconButton(top, "SettingBtn", HudLayout::kSettingsPos, kOrange, "\u2699", "Settings",
                                call(&LevelHud::OnSetting));

  // The settings strip folds out below the settings button; its opaque backdrop covers the
  // button's name, which the first strip button would otherwise overlap.
  Image* stripBg = Panel(top, "SettingBg", HudLayout::kStripBackPos, HudLayout::kStripBackSize, kCard, 40);
  hud->settingBgGO = stripBg->gameObject();
  stripBg->gameObject()->SetActive(false);
  Button* exitBtn = MakeButton(
      top, "ExitBtn", HudLayout::kSettingsPos, glm::vec2(110.0f), kRed, "Exit",
      [] {
        if (UIManager* ui = UIManager::Instance())
          if (Object* o = ui->GetUI("SettingIngameUI"))
            if (auto* s = o->GetComponent<SettingIngameUI>()) s->OnExitIngame();
      },
      36.0f);
  // The strip's first place, right under the settings button, holds its cap; the buttons follow
  // 120 units apart (the sound and vibration switches join them with the settings dialog).
  Image* cap = Panel(top, "StripCap", HudLayout::kSettingsPos, glm::vec2(110.0f, 60.0f), kCardEdge, 30);
  cap->raycastTarget = false;
  hud->listSettingBtn = {cap->rectTransform(), RectTransform::Of(exitBtn->gameObject())};
  // Keep the settings button drawn over the strip it folds out of.
  settings->gameObject()->transform().SetAsLastSibling();

  // Combo badge with its bar, flame and flare.
  Image* badge = Panel(root, "ComboBadge", HudLayout::kComboBadgePos, HudLayout::kComboBadgeSize, kRed, 50);
  hud->comboTM = OneLine(Label(badge->gameObject(), "ComboText", glm::vec2(0.0f, 15.0f),
                               glm::vec2(210.0f, 60.0f), "Combo 0", 44, kWhite));
  Image* barBack = Panel(badge->gameObject(), "ComboBarBack", glm::vec2(0.0f, -40.0f),
                         glm::vec2(200.0f, 22.0f), glm::vec4(0, 0, 0, 0.3f), 12);
  Image* bar =
      Panel(barBack->gameObject(), "ComboBar", glm::vec2(0.0f), glm::vec2(200.0f, 22.0f), kOrange, 11);
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.0f);
  hud->comboBar = bar;
  hud->comboAnim = CanvasSkeleton(badge->gameObject(), "ComboFlame", glm::vec2(0.0f, 90.0f),
                                  glm::vec2(220.0f, 120.0f), HudEffectsArt::ComboFlame()->animations());
  hud->comboAnim->gameObject()->SetActive(false);
  hud->comboFlareAnimation = CanvasBurst(badge->gameObject(), "ComboFlare", glm::vec2(0.0f), kOrange);
  HudEffectsArt::AddLooping(*hud->comboFlareAnimation->gameObject(), HudEffectsArt::ComboFlare());
  // The badge only shows: touches go through it (to the goods, were a board ever to reach it).
  for (Graphic* g : badge->gameObject()->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
  badge->gameObject()->SetActive(false);

  // Bottom bar: the boosters, one button per row in button order.
  Object* bottom = Rect(root, "BottomBar", HudLayout::kBottomBarPos, HudLayout::kBottomBarSize);
  const int boosterCount = static_cast<int>(Boosters().size());
  std::vector<Button*> boosters;
  Button* freeze = nullptr;  // the booster that holds the countdown: its seconds and the low-time arrow
  for (const BoosterDef& def : Boosters()) {
    Text* stock = nullptr;
    const BoosterDef* row = &def;
    Button* b = BoosterButton(
        bottom, fmt::format("{}Btn", def.objectName),
        glm::vec2(HudLayout::BoosterX(BoosterIndex(def), boosterCount), 0.0f), def.colour, def.glyph,
        def.caption,
        [h, row] {
          if (h) h->OnBooster(*row);
        },
        &stock);
    hud->stockTM.push_back(stock);
    boosters.push_back(b);
    if (def.holdsCountdown) freeze = b;
  }
  // A running freeze counts its seconds down on the button, over its icon and name.
  Image* left =
      Panel(freeze->gameObject(), "FreezeLeft", glm::vec2(0.0f), glm::vec2(HudLayout::kBoosterSize - 20.0f),
            glm::vec4(0.13f, 0.42f, 0.85f, 0.92f), 50.0f);
  left->raycastTarget = false;
  hud->freezeLeftTM = OneLine(
      Label(left->gameObject(), "Seconds", glm::vec2(0.0f), glm::vec2(150.0f, 120.0f), "20", 92.0f, kWhite));
  left->gameObject()->SetActive(false);
  // The stock badge stays on top.
  Transform& freezeT = freeze->gameObject()->transform();
  left->transform()->SetSiblingIndex(int(freezeT.childCount()) - 2);
  Text* arrow = PointingArrow(freeze->gameObject(), "FreezeArrow", glm::vec2(0.0f, 190.0f));
  arrow->gameObject()->SetActive(false);
  hud->freezeArrowTrans = arrow->rectTransform();
  if constexpr (std::is_same_v<Hud, IngameUI>) {
    for (Button* b : boosters) hud->tools.push_back(b->gameObject());
    // The placeholders carry the booster's icon, so the player sees what is still to come.
    for (const BoosterDef& def : Boosters()) {
      Image* fake = Panel(bottom, fmt::format("{}Locked", def.objectName),
                          glm::vec2(HudLayout::BoosterX(BoosterIndex(def), boosterCount), 0.0f),
                          glm::vec2(HudLayout::kBoosterSize), kGrey, 57);
      BoosterCaption(fake->gameObject(), def.glyph, "Locked");
      hud->toolsFake.push_back(fake->gameObject());
    }
  }
  // The strip's exit joins the lock: a match under way holds every way out of the level.
  hud->ingameBtnList = {replay, settings};
  for (Button* b : boosters) hud->ingameBtnList.push_back(b);
  hud->ingameBtnList.push_back(exitBtn);
  hud->uiElems = {top, bottom};

  // Praise pop-ups.
  const char* praise[] = {"Good!", "Great!", "Excellent!", "Amazing!"};
  for (int i = 0; i < 4; ++i) {
    Text* t = Label(root, fmt::format("ComboStyle{}", i), glm::vec2(0.0f), glm::vec2(500.0f, 120.0f),
                    praise[i], 84, kOrange);
    t->outline = true;
    t->outlineColor = kWhite;
    t->gameObject()->SetActive(false);
    hud->comboStyles.push_back(t->rectTransform());
  }
  hud->starImg = Template("Star", [](Object& star) {
    star.SetName("FlyingStar");
    auto* glyph = star.AddComponent<Text>();
    glyph->text = kStarGlyph;
    glyph->fontSize = 80.0f;
    glyph->color = kGold;
    glyph->outline = true;
    glyph->outlineColor = kWhite;
    RectTransform::Of(&star)->sizeDelta = glm::vec2(90.0f);
  });
  hud->positionHelper = parts.positionHelper;

  // Frost during a freeze, and the completion layer with its animation and fireworks.
  // The frost covers the board between the top and bottom bars, never the timer or the boosters.
  const float frostTop = HudLayout::kTopBarPos.y - HudLayout::kTopBarSize.y / 2 - 40.0f;
  const float frostBottom = HudLayout::kBottomBarPos.y + HudLayout::kBottomBarSize.y / 2;
  const glm::vec2 frostSize(1080.0f, frostTop - frostBottom);
  hud->freezeAnim = CanvasSkeleton(root, "FreezeOverlay", glm::vec2(0.0f, (frostTop + frostBottom) / 2),
                                   frostSize, HudEffectsArt::FreezeFrost(frostSize)->animations());
  Object* frostObject = hud->freezeAnim->gameObject();
  Image* frost = frostObject->AddComponent<Image>();
  frost->color = glm::vec4(0.55f, 0.8f, 1.0f, 0.25f);
  frost->raycastTarget = false;
  frost->gameObject()->SetActive(false);
  // The first-time hint of a special shelf: a caption and an arrow that take no touch.
  Object* hintRoot = Stretch(root, "ShelfHint");
  auto* hint = hintRoot->AddComponent<ShelfHint>();
  hint->positionHelper = parts.positionHelper;
  hint->transition = parts.transition;
  hint->group = hintRoot->AddComponent<CanvasGroup>();
  hint->group->blocksRaycasts = false;
  hint->group->interactable = false;
  Image* hintBack = Panel(hintRoot, "Caption", glm::vec2(0.0f), glm::vec2(760.0f, 150.0f),
                          glm::vec4(0.12f, 0.1f, 0.2f, 0.82f), 40);
  hintBack->raycastTarget = false;
  hint->caption = hintBack->rectTransform();
  hint->captionTM =
      Label(hintBack->gameObject(), "Text", glm::vec2(0.0f), glm::vec2(720.0f, 130.0f), "", 46, kWhite);
  hint->captionTM->autoSize = true;
  hint->captionTM->raycastTarget = false;
  Text* hintArrow = PointingArrow(hintRoot, "Arrow", glm::vec2(0.0f));
  hintArrow->raycastTarget = false;
  hint->arrow = hintArrow->rectTransform();
  hintRoot->SetActive(false);
  hud->shelfHint = hint;
  Object* layer = Stretch(root, "CompleteLayer");
  hud->completeAnim =
      CanvasSkeleton(layer, "CompleteAnim", glm::vec2(0.0f, 200.0f), glm::vec2(800.0f, 300.0f),
                     HudEffectsArt::CompletionBanner()->animations());
  OneLine(Label(hud->completeAnim->gameObject(), "Caption", glm::vec2(0.0f), glm::vec2(1040.0f, 200.0f),
                level ? "Level Complete!" : "Challenge Complete!", 84, kOrange))
      ->outline = true;
  hud->fireworkAnimation = CanvasBurst(layer, "Firework", glm::vec2(0.0f, 300.0f), kOrange);
  HudEffectsArt::AddLooping(*hud->fireworkAnimation->gameObject(), HudEffectsArt::Fireworks());
  layer->SetActive(false);
  root->SetActive(false);
  return hud;
}

}  // namespace

void BuildTutorials(CanvasParts& parts) {
  IngameUI* hud = parts.ingame;
  Object* root = hud->gameObject();
  // The booster tutorial: copies of the booster buttons over the real ones.
  Object* overlay = Stretch(root, "Tutorial");
  auto* tut = overlay->AddComponent<Tutorial>();
  Handle<Tutorial> t(tut);
  Object* bottom = Rect(overlay, "Buttons", HudLayout::kBottomBarPos, HudLayout::kBottomBarSize);
  const int boosterCount = static_cast<int>(Boosters().size());
  std::vector<Handle<Button>> copies;
  for (const BoosterDef& def : Boosters()) {
    const BoosterDef* row = &def;
    Button* b = MakeButton(bottom, fmt::format("Tut{}Btn", def.objectName),
                           glm::vec2(HudLayout::BoosterX(BoosterIndex(def), boosterCount), 0.0f),
                           glm::vec2(HudLayout::kBoosterSize), def.colour, "", [t, row] {
                             if (t) t->OnPress(*row);
                           });
    BoosterCaption(b->gameObject(), def.glyph, def.caption);
    copies.push_back(b);
  }
  tut->SetButtons(std::move(copies));
  tut->arrow = PointingArrow(overlay, "Arrow", glm::vec2(0.0f))->rectTransform();
  tut->spark = CanvasSkeleton(overlay, "Spark", glm::vec2(0.0f), glm::vec2(160.0f),
                              HudEffectsArt::BoosterSparkle()->animations());
  overlay->SetActive(false);
  hud->tutorial = tut;

  // The level-1 tutorial: arrow, caption and the two hint pictures, all below the shelves so the
  // combo badge over them stays readable.
  Object* first = Stretch(root, "TutorialLevel1");
  auto* tut1 = first->AddComponent<TutorialLevel1>();
  tut1->positionHelper = parts.positionHelper;
  tut1->arrow = PointingArrow(first, "Arrow", glm::vec2(0.0f))->rectTransform();
  Image* captionBack = Panel(first, "CaptionBack", HudLayout::kTutorialCaptionPos,
                             HudLayout::kTutorialCaptionSize, glm::vec4(0, 0, 0, 0.45f), 40);
  captionBack->raycastTarget = false;
  // The drop caption takes two lines; it shrinks rather than spill out of its backing.
  tut1->tutorialTM =
      Label(captionBack->gameObject(), "Caption", glm::vec2(0.0f), glm::vec2(880.0f, 120.0f), "", 48, kWhite);
  tut1->tutorialTM->autoSize = true;
  for (auto [field, label] : {std::pair<Handle<Object>*, const char*>{&tut1->good1GO, "Good1Hint"},
                              {&tut1->good2GO, "Good2Hint"}}) {
    Image* hint = Panel(first, label, HudLayout::kTutorialHintPos, HudLayout::kTutorialHintSize, kGreen, 40);
    hint->raycastTarget = false;
    OneLine(Label(hint->gameObject(), "Text", glm::vec2(0.0f), glm::vec2(600.0f, 90.0f),
                  "Make a row of three!", 44, kWhite));
    hint->gameObject()->SetActive(false);
    *field = hint->gameObject();
  }
  first->SetActive(false);
  parts.tutorial1 = tut1;
}

IngameUI* BuildIngameHud(CanvasParts& parts) {
  return parts.ingame = BuildHud<IngameUI>(parts, "IngameUI", true);
}

ChallengeUI* BuildChallengeHud(CanvasParts& parts) {
  return parts.challenge = BuildHud<ChallengeUI>(parts, "ChallengeUI", false);
}

}  // namespace qm
