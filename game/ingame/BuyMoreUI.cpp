/*
 * Sells boosters from a dialog: Init selects a row of the booster table by its index and fills the
 * captions, and both offers end in AddToStock, which raises the saved stock and redraws its label.
 * The gold offer pays out at once, the video offer through a callback that runs RewardTools. Each
 * step looks the row up again through Shown, so curentType is the state that ties them together.
 */
#include "game/ingame/BuyMoreUI.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoosterDef.h"
#include "game/ingame/LevelHud.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/Notifier.h"
#include "game/ui/UiFeedback.h"

namespace qm {

void BuyMoreUI::Init(int type) {
  curentType = type;
  const BoosterDef* def = Shown();
  if (!def) return;
  if (titleTM) titleTM->text = def->caption;
  if (goldOfferTM) goldOfferTM->text = fmt::format("+{} for {} Gold", def->goldAmount, def->goldPrice);
  if (advertOfferTM) advertOfferTM->text = fmt::format("+{} Watch Video", def->advertAmount);
}

const BoosterDef* BuyMoreUI::Shown() const {
  auto rows = Boosters();
  // A negative type turns into a huge index and names no row either.
  const auto i = static_cast<size_t>(curentType);
  return i < rows.size() ? &rows[i] : nullptr;
}

Task<> BuyMoreUI::ShowAction() {
  // The card pops in while the dialog already counts as shown.
  if (board) {
    // The tween starts from whatever scale is set, so the card is put to 0 first. OutBack carries
    // it slightly past full size before it settles, and the task ends without waiting for that.
    board->transform()->SetLocalScale(glm::vec3(0.0f));
    TweenScale(board->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
  }
  co_return;
}

void BuyMoreUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
}

void BuyMoreUI::AddToStock(int amount) {
  auto* store = DataPersistenceManager::Instance();
  const BoosterDef* def = Shown();
  if (!store || !def) return;
  // The save is changed before a label is looked for, so the stock grows even when there is no
  // label to redraw.
  const int n = store->AddInt(def->stock, amount);
  // The dialog serves both HUDs: its own labels are the level HUD's, so the challenge HUD's
  // label is redrawn when that one is shown.
  const std::vector<Handle<Text>>* labels = &stockTM;
  if (LevelHud* hud = LevelHud::ShownHud()) labels = &hud->stockTM;
  // Shown has already ruled out a negative type. This test covers a label list shorter than the
  // booster table.
  if (static_cast<size_t>(curentType) < labels->size())
    if (Text* label = (*labels)[curentType].get()) label->text = fmt::format("{}", n);
}

void BuyMoreUI::OnBuyGold() {
  ButtonInteraction();
  auto* store = DataPersistenceManager::Instance();
  const BoosterDef* def = Shown();
  if (!store) return;
  // A type that names no booster takes the gold and gives nothing, as it always has.
  const int price = def ? def->goldPrice : DefaultBoosterDef().goldPrice;
  int gold = store->Get(&GameData::gold);
  // A balance equal to the price is enough: 300 gold at a price of 300 leaves 0.
  if (gold < price) {
    Notifier::Show("Not enough gold");
    return;
  }
  store->Set(&GameData::gold, gold - price);
  if (def) AddToStock(def->goldAmount);
}

void BuyMoreUI::OnBuyAds() {
  ButtonInteraction();
  // The reward can arrive after the dialog is gone, so the callback holds a handle and tests it
  // instead of using a bare this.
  Handle<BuyMoreUI> self(this);
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowRewardedAd("buy_tools", [self] {
      if (self) self->RewardTools();
    });
}

void BuyMoreUI::RewardTools() {
  if (const BoosterDef* def = Shown()) AddToStock(def->advertAmount);
}

void BuyMoreUI::OnClose() { Hide(); }

const DialogDef& BuyMoreUI::Def() {
  static const DialogDef def = [] {
    using namespace ui_kit;
    DialogDef d = DefaultDialogDef();
    d.screen = "BuyMoreUI";
    d.card = {860.0f, 900.0f};
    d.message = "Get more boosters";
    d.messagePos = {0.0f, 200.0f};
    // The order matters, since BuildView wires these by index: gold, video, close. The two offer
    // captions are starting texts that Init replaces with the row's own amounts.
    d.buttons = {
        DialogButtonDef{"BuyGoldBtn", "+3 for 300 Gold", kGreen, {0.0f, 20.0f}, {560.0f, 140.0f}, 48.0f},
        DialogButtonDef{"BuyAdsBtn", "+1 Watch Video", kBlue, {0.0f, -150.0f}, {560.0f, 140.0f}, 48.0f},
        DialogButtonDef{"CloseBtn", "Close", kRed, {0.0f, -320.0f}, {360.0f, 110.0f}, 44.0f}};
    d.buttonCount = 3;
    return d;
  }();
  return def;
}

BuyMoreUI* BuyMoreUI::BuildView(Object* canvas, const DialogDef& def) {
  DialogView view = BuildDialogView(canvas, def);
  if (!view.root) return nullptr;
  auto* ui = view.root->AddComponent<BuyMoreUI>();
  // stockTM is not filled here; until it is, AddToStock redraws a label only while a level HUD is
  // shown.
  ui->board = RectTransform::Of(view.board);
  ui->titleTM = view.board->transform().Find("Title")->gameObject()->GetComponent<Text>();
  ui->goldOfferTM = view.buttons[0]->gameObject()->GetComponentInChildren<Text>(true);
  ui->advertOfferTM = view.buttons[1]->gameObject()->GetComponentInChildren<Text>(true);
  view.buttons[0]->onClick.Subscribe(ui_kit::On(ui, &BuyMoreUI::OnBuyGold));
  view.buttons[1]->onClick.Subscribe(ui_kit::On(ui, &BuyMoreUI::OnBuyAds));
  view.buttons[2]->onClick.Subscribe(ui_kit::On(ui, &BuyMoreUI::OnClose));
  return ui;
}

}  // namespace qm
