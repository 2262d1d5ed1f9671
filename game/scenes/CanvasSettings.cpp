// The settings dialogs of the menu and of a level (the level's switches sit in the HUDs' settings
// strips), the rating dialog and the review flow's rating card.
#include <fmt/format.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ingame/ChallengeUI.h"
#include "game/ingame/IngameUI.h"
#include "game/ingame/SettingIngameUI.h"
#include "game/scenes/CanvasMenu.h"
#include "game/scenes/CanvasParts.h"
#include "game/services/LocalReviewService.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/RateUI.h"
#include "game/ui/ReviewCard.h"
#include "game/ui/SettingHomeUI.h"

namespace qm {

// Declared by hand for BuildHomeDialogs below. The signature must stay equal to the definition's,
// or the program will not link.
void BuildLevelMap(CanvasParts& parts);

using namespace ui_kit;
using namespace menu_kit;

namespace {

// A switch: its frame is the button, its knob slides to the side that is on.
Button* Switch(Object* board, const std::string& name, float y, const std::string& caption,
               glm::vec4 iconColor, const char* glyph, std::function<void()> onClick, Image** frame,
               RectTransform** knob) {
  // Builds one row of icon, caption and button at height y. The frame and knob go back through
  // pointers that are written unchecked, so callers must pass real addresses.
  Image* icon = Panel(board, name + "Icon", glm::vec2(-290.0f, y), glm::vec2(100.0f), iconColor, 50);
  Label(icon->gameObject(), "Glyph", glm::vec2(0.0f, 2.0f), glm::vec2(100.0f), glyph, 60, kWhite)->wrap =
      false;
  Label(board, name + "Caption", glm::vec2(-60.0f, y), glm::vec2(320.0f, 90.0f), caption, 56, kInk,
        TextAnchor::MiddleLeft);
  Button* b =
      MakeButton(board, name, glm::vec2(250.0f, y), glm::vec2(190.0f, 96.0f), kGreen, "", std::move(onClick));
  // Half of the 96 unit height, which rounds the ends into a pill.
  b->gameObject()->GetComponent<Image>()->cornerRadius = 48.0f;
  *frame = b->gameObject()->GetComponent<Image>();
  // Starts on the right: centred at 45 and 84 wide, the knob reaches 87 of the button's 95 unit
  // half width. It ignores raycasts so that a tap on it still lands on the button.
  Image* k = Panel(b->gameObject(), "Knob", glm::vec2(45.0f, -2.0f), glm::vec2(84.0f), kWhite, 42);
  k->raycastTarget = false;
  *knob = k->rectTransform();
  return b;
}

// A card dialog whose component animates its board and backdrop.
template <class T>
T* CardDialog(CanvasParts& parts, const char* name, glm::vec2 size, const char* title, Object*& board) {
  // T needs board and background fields that take a RectTransform. The board comes back through
  // the reference for the caller to fill, and the card must have a "Backdrop" child, as the lookup
  // is not checked.
  Object* root = DialogCard(parts.canvas, name, size, title, &board);
  auto* ui = root->AddComponent<T>();
  ui->board = RectTransform::Of(board);
  ui->background = RectTransform::Of(root->transform().Find("Backdrop")->gameObject());
  return ui;
}

void BuildSettingHome(CanvasParts& parts) {
  Object* board = nullptr;
  auto* ui = CardDialog<SettingHomeUI>(parts, "SettingHomeUI", glm::vec2(880.0f, 1180.0f), "Settings", board);
  Image* frame = nullptr;
  RectTransform* knob = nullptr;
  Button* sound = Switch(board, "SoundSwitch", 340.0f, "Sound", kBlue, "\u266A",
                         On(ui, &SettingHomeUI::OnSound), &frame, &knob);
  // Copied out at once, because the next Switch call overwrites both locals.
  ui->frameSound = frame;
  ui->iconSound = knob;
  Button* vibrate = Switch(board, "VibrateSwitch", 200.0f, "Vibration", kOrange, "\u224B",
                           On(ui, &SettingHomeUI::OnVibrate), &frame, &knob);
  ui->frameVibrate = frame;
  ui->iconVibrate = knob;
  // Two of these fit side by side: at x -195 and 195 with a width of 370, their inner edges lie at
  // -10 and 10, a gap of 20.
  auto button = [&](const char* name, glm::vec2 pos, glm::vec4 color, const char* caption,
                    void (SettingHomeUI::*fn)()) {
    return MakeButton(board, name, pos, glm::vec2(370.0f, 130.0f), color, caption, On(ui, fn), 50.0f);
  };
  // Holds the two switches as well as the plain buttons. Braced initialisers run left to right, so
  // the buttons are also created in this order.
  ui->settingHomeBtnList = {
      sound,
      vibrate,
      button("RateBtn", {-195.0f, 30.0f}, kOrange, "\u2605 Rate Us", &SettingHomeUI::OnRate),
      button("MoreGameBtn", {195.0f, 30.0f}, kBlue, "More Games", &SettingHomeUI::OnMoreGame),
      button("ShareBtn", {-195.0f, -130.0f}, kGreen, "Share", &SettingHomeUI::OnShare),
      button("LevelBtn", {195.0f, -130.0f}, kCardEdge, "\u2630 Levels", &SettingHomeUI::OnLevel),
      MakeButton(board, "CloseBtn", glm::vec2(0.0f, -400.0f), glm::vec2(400.0f, 120.0f), kRed, "Close",
                 On(ui, &SettingHomeUI::OnClose), 50.0f)};
}

// The level HUD's strip gains the switches, the level map and close; the buttons follow the cap
// 120 units apart, so the strip's backdrop grows to hold them.
void ExtendSettingStrip(LevelHud* hud, SettingIngameUI* ui, Image** soundFrame, Image** vibrateFrame) {
  if (!hud) return;
  Transform* topT = hud->gameObject()->transform().Find("TopBar");
  // Entries 0 and 1 of both lists are read below, hence the minimum of two. An early return leaves
  // the frame pointers as the caller set them.
  if (!topT || hud->listSettingBtn.size() < 2 || hud->ingameBtnList.size() < 2) return;
  Object* top = topT->gameObject();
  const glm::vec2 at(420.0f, 20.0f);
  // All four buttons start on the same spot and are not spaced out here. Each one joins the
  // dialog's list, which is shared by both HUDs and so grows with every call.
  auto strip = [&](const char* name, glm::vec4 color, const char* glyph, const char* caption,
                   void (SettingIngameUI::*fn)()) {
    Object* b = GlyphButton(top, name, at, 110.0f, color, glyph, caption, On(ui, fn));
    ui->settingIngameBtnList.push_back(b->GetComponent<Button>());
    return b;
  };
  Object* sound = strip("SoundBtn", kGreen, "\u266A", "Sound", &SettingIngameUI::OnSound);
  Object* vibrate = strip("VibrateBtn", kGreen, "\u224B", "Vibrate", &SettingIngameUI::OnVibrate);
  Object* level = strip("LevelBtn", kBlue, "\u2630", "Levels", &SettingIngameUI::OnLevel);
  Object* close = strip("CloseBtn", kGrey, "\u2716", "Close", &SettingIngameUI::OnClose);
  hud->ingameBtnList.push_back(level->GetComponent<Button>());  // a way out, held by a match's lock
  *soundFrame = sound->GetComponent<Image>();
  *vibrateFrame = vibrate->GetComponent<Image>();
  // The two old entries are saved before the list is replaced. Exit moves from index 1 to index 4,
  // between the level map and close.
  Handle<RectTransform> cap = hud->listSettingBtn[0];
  Handle<RectTransform> exit = hud->listSettingBtn[1];
  if (exit) ui->settingIngameBtnList.push_back(exit->gameObject()->GetComponent<Button>());
  hud->listSettingBtn = {cap,  RectTransform::Of(sound), RectTransform::Of(vibrate), RectTransform::Of(level),
                         exit, RectTransform::Of(close)};
  if (Object* bg = hud->settingBgGO.get()) {
    RectTransform* rt = RectTransform::Of(bg);
    // Six entries 120 apart span 600 from first to last centre; with 110 unit buttons that makes
    // 710, which fits into 750.
    rt->sizeDelta = glm::vec2(180.0f, 750.0f);
    rt->SetAnchoredPosition(glm::vec2(420.0f, -285.0f));
  }
  // The settings button stays drawn over the strip it folds out of.
  if (hud->ingameBtnList[1]) hud->ingameBtnList[1]->gameObject()->transform().SetAsLastSibling();
}

// One component serves both HUDs, with a separate pair of frames for each. The HUDs must already
// be in the parts, since a null one is skipped without any message.
void BuildSettingIngame(CanvasParts& parts) {
  // Shown and hidden at once, over the HUD's strip; a transparent layer that lets the strip through.
  Object* root = Stretch(parts.canvas, "SettingIngameUI");
  auto* ui = root->AddComponent<SettingIngameUI>();
  ui->ingameUI = parts.ingame;
  ui->challengeUI = parts.challenge;
  Image* sound = nullptr;
  Image* vibrate = nullptr;
  ExtendSettingStrip(parts.ingame, ui, &sound, &vibrate);
  ui->frameSound = sound;
  ui->frameVibrate = vibrate;
  ExtendSettingStrip(parts.challenge, ui, &sound, &vibrate);
  ui->frameSoundChall = sound;
  ui->frameVibrateChall = vibrate;
  // Only this layer is switched off. The strip's buttons are children of each HUD's top bar, so
  // they do not depend on it being active.
  root->SetActive(false);
}

void BuildRate(CanvasParts& parts) {
  Object* board = nullptr;
  auto* ui = CardDialog<RateUI>(parts, "RateUI", glm::vec2(860.0f, 820.0f), "Rate Us", board);
  for (int k = 0; k < 5; ++k) {
    // Plain labels at x -280, -140, 0, 140 and 280, for show only; the dialog is answered through
    // the buttons below.
    Text* star = Label(board, fmt::format("Star{}", k), glm::vec2(-280.0f + 140.0f * k, 190.0f),
                       glm::vec2(130.0f), "\u2605", 120, kOrange);
    star->outline = true;
    star->outlineColor = kCardEdge;
  }
  Label(board, "Message", glm::vec2(0.0f, 30.0f), glm::vec2(760.0f, 160.0f),
        "Enjoying Quillmart? Tell us with a rating!", 50);
  MakeButton(board, "RateBtn", glm::vec2(0.0f, -150.0f), glm::vec2(520.0f, 140.0f), kGreen, "Rate",
             On(ui, &RateUI::OnRate));
  MakeButton(board, "CloseBtn", glm::vec2(0.0f, -300.0f), glm::vec2(360.0f, 110.0f), kGrey, "Later",
             On(ui, &RateUI::OnClose), 46.0f);
}

void BuildReviewCard(CanvasParts& parts) {
  Object* board = nullptr;
  Object* root = DialogCard(parts.canvas, "ReviewCard", glm::vec2(820.0f, 600.0f), "Rate Quillmart", &board);
  auto* card = root->AddComponent<ReviewCard>();
  card->board = RectTransform::Of(board);
  Label(board, "Message", glm::vec2(0.0f, 110.0f), glm::vec2(740.0f, 100.0f), "How do you like the game?",
        50);
  Handle<ReviewCard> h(card);
  // Counts from 1 because k is the value handed to OnStar. The third star, for example, sits at
  // -300 + 150 * 2 = 0, the middle of the card.
  for (int k = 1; k <= 5; ++k) {
    Button* star = MakeButton(
        board, fmt::format("Star{}", k), glm::vec2(-300.0f + 150.0f * (k - 1), -30.0f), glm::vec2(130.0f),
        kClear, "\u2605",
        [h, k] {
          if (h) h->OnStar(k);
        },
        110.0f);
    // The button itself is clear, so the star is its caption, restyled here. This relies on
    // MakeButton naming that child "Label".
    Text* glyph = star->gameObject()->transform().Find("Label")->gameObject()->GetComponent<Text>();
    glyph->color = kOrange;
    glyph->outline = true;
    glyph->outlineColor = kCardEdge;
  }
  MakeButton(board, "CloseBtn", glm::vec2(0.0f, -200.0f), glm::vec2(340.0f, 100.0f), kGrey, "Not now",
             On(card, &ReviewCard::OnClose), 44.0f);
  // The service keeps this callback, so it holds a handle and tests it on each call. If the card
  // is gone it returns a signal that is already set, so that a caller waiting on it is not held
  // up.
  LocalReviewService::Get().SetPresenter([h]() -> Signal {
    if (h) return h->Present();
    Signal gone;
    gone.Set();
    return gone;
  });
}

}  // namespace

// The level strips come first and need both HUDs built. The order also sets how the dialogs stack
// under the canvas, with later ones drawn over earlier ones.
void BuildHomeDialogs(CanvasParts& parts) {
  BuildSettingIngame(parts);
  BuildLevelMap(parts);
  BuildSettingHome(parts);
  BuildRate(parts);
  BuildReviewCard(parts);
}

}  // namespace qm
