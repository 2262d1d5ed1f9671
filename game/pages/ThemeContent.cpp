/*
 * Lists the background themes, lets the player switch between owned ones and unlocks the next one
 * through a dialog. The save holds the truth: the chosen background, the owned list and each
 * theme's placed stickers are read from it, and the entries, the tick and the arrow are redrawn
 * from that. ItemTheme::OnClick and UnlockThemeUI::OnUnlock both go through ChangeBackground,
 * which saves the number and refreshes the list. StickerManager is told afterwards, because it
 * takes its theme from the saved background.
 */
#include "game/pages/ThemeContent.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ingame/LevelHud.h"
#include "game/pages/PageServices.h"
#include "game/pages/StickerManager.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {

std::shared_ptr<const Sprite> At(const ThemeContent::Sprites& list, int i) {
  // An index outside the list gives null, so a bad saved number or a short list does not read past
  // the end.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

std::vector<int> Owned() {
  auto* store = DataPersistenceManager::Instance();
  // Without a store, background 0 still counts as owned, so the list has one entry that can be
  // chosen.
  return store ? store->Get(&GameData::boughtedBg) : std::vector<int>{0};
}

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

// ---- One entry ----

void ItemTheme::SetUpInfo(THEME type, ThemeContent* content, bool unlocked) {
  theme = type;
  themeContent = content;
  isUnlocked = unlocked;
}

void ItemTheme::Init(THEME type, ThemeContent* content, bool unlocked) {
  SetUpInfo(type, content, unlocked);
  const int t = static_cast<int>(type);
  // The first entry hides its line, as no entry comes before it.
  if (Object* line = lineGO.get()) line->SetActive(t != 0);
  if (nameTM) nameTM->text = ThemeName(type);
  if (Object* progress = progressBarGO.get()) progress->SetActive(unlocked);
  if (unlocked && content) {
    const int placed = content->Placed(t);
    const int max = ThemeContent::StickerCount(t);
    if (countTM) countTM->text = fmt::format("{} / {}", placed, max);
    if (bar) bar->SetFillAmount(max > 0 ? float(placed) / float(max) : 0.0f);
  }
  if (!content) return;
  // The border lists hold the locked look at 0 and the unlocked look at 1, while names and icons
  // have a separate list for each state, indexed by theme.
  const int look = unlocked ? 1 : 0;
  if (itemFrame) itemFrame->SetSprite(At(content->itemBorders, look));
  if (itemtTitleFrame) itemtTitleFrame->SetSprite(At(content->titleBorders, look));
  if (itemName) {
    itemName->SetSprite(At(unlocked ? content->boughtednameList : content->nameList, t));
    // Called after the sprite is set, because the size is taken from the sprite.
    itemName->SetNativeSize();
  }
  if (pic) pic->SetSprite(At(unlocked ? content->boughtedItemIcons : content->itemIcons, t));
}

void ItemTheme::OnClick() {
  ThemeContent* content = themeContent.get();
  if (!content) return;
  if (!isUnlocked) {
    PlaySfx(SFX_NAME::WRONG);
    // Names the theme before this one, whose stickers have to be finished: a locked theme 3 gives
    // the name of theme 2. The lower bound keeps theme 0 from asking for -1.
    pages::Toast(fmt::format("Complete the {} stickers first",
                             ThemeName(static_cast<THEME>(std::max(0, static_cast<int>(theme) - 1)))));
    return;
  }
  PlaySfx(SFX_NAME::CLICK);
  LightHaptic();
  // Must come before the StickerManager calls, which read the theme from the background saved
  // here.
  content->ChangeBackground(static_cast<int>(theme));
  // The home page's picture is the chosen background's theme.
  if (StickerManager* stickers = StickerManager::Instance()) {
    stickers->ChangeStickerThemeController();
    stickers->ChangeStickerBtnStatus(stickers->CheckCompleteTheme());
  }
}

// ---- The list ----

void ThemeContent::Start() {
  if (background) background->SetSprite(At(themeList, pages::SavedInt(&GameData::currentBackground)));
  boughtedBg = Owned();
}

int ThemeContent::Placed(int theme) const {
  auto* store = DataPersistenceManager::Instance();
  if (!store || theme < 0 || theme >= kThemeCount) return 0;
  return static_cast<int>(store->Get(ThemeStickerKey(static_cast<THEME>(theme))).size());
}

int ThemeContent::StickerCount(int theme) {
  const StickerManager* stickers = StickerManager::Instance();
  return stickers ? stickers->MaxOf(theme) : 0;
}

bool ThemeContent::ThemeComplete(int theme) const {
  const int max = StickerCount(theme);
  // Without a StickerManager the count is 0, and the first test then keeps an empty theme from
  // passing as complete.
  return max > 0 && Placed(theme) >= max;
}

void ThemeContent::CreateEntries() {
  if (!contentTrans) return;
  for (int i = 0; i < kThemeCount; ++i) {
    Object* o = scene()->Instantiate(themeItemPrefab, contentTrans->gameObject());
    o->SetName(fmt::format("Theme{}", i));
    // Entries run downwards at a spacing of yOffset: theme 0 lies at yOffset - 1300, theme 1 at
    // -1300 and theme 2 at -yOffset - 1300.
    o->transform().SetLocalPosition(glm::vec3(0.0f, yOffset * float(1 - i) - 1300.0f, 0.0f));
    // The rest of the class takes the position in this list as the theme number, so the entries
    // must be added in theme order.
    if (auto* item = o->GetComponent<ItemTheme>()) themeBtnList.push_back(item);
  }
  // The tick and the arrow draw over the entries.
  for (RectTransform* mark : {tickTrans.get(), arrowTrans.get()})
    if (mark) mark->transform()->SetAsLastSibling();
}

void ThemeContent::RefreshContentStatus() {
  // The entries are made at the first refresh and reused later. They must exist before
  // ChangeTickPos, which takes its position from one of them.
  if (themeBtnList.empty()) CreateEntries();
  boughtedBg = Owned();
  for (size_t i = 0; i < themeBtnList.size(); ++i)
    if (ItemTheme* item = themeBtnList[i].get())
      item->Init(static_cast<THEME>(i), this, Contains(boughtedBg, static_cast<int>(i)));
  ChangeTickPos();
  CheckOpenThemeFirstTime();
}

// Does not check that the background is owned; ItemTheme::OnClick turns locked themes away before
// calling. The number is saved first because the refresh at the end places the tick by the saved
// value.
void ThemeContent::ChangeBackground(int num) {
  if (num < 0 || num >= kThemeCount) {
    Log::Error("ThemeContent: no background {}", num);
    return;
  }
  if (auto* store = DataPersistenceManager::Instance()) store->Set(&GameData::currentBackground, num);
  if (background) background->SetSprite(At(themeList, num));
  // The board behind the level screens wears it from now on.
  if (UIManager* ui = UIManager::Instance())
    for (const char* hud : {"IngameUI", "ChallengeUI"})
      if (Object* o = ui->GetUI(hud))
        if (auto* h = o->GetComponent<LevelHud>()) h->ChangeBackground(num);
  RefreshContentStatus();
}

void ThemeContent::ChangeTickPos() {
  const int current = pages::SavedInt(&GameData::currentBackground);
  if (!tickTrans || current < 0 || current >= static_cast<int>(themeBtnList.size())) return;
  ItemTheme* item = themeBtnList[current].get();
  if (!item) return;
  const glm::vec3 p = item->transform()->localPosition();
  // The tick hangs 250 below its entry, so an entry at y = -1300 puts it at -1550. Local positions
  // are copied directly, which relies on both having the same parent.
  tickTrans->transform()->SetLocalPosition(glm::vec3(p.x, p.y - 250.0f, 0.0f));
}

void ThemeContent::CheckOpenThemeFirstTime() {
  RectTransform* arrow = arrowTrans.get();
  if (!arrow) return;
  // The arrow waits for level 9 and appears once. The flag is saved as soon as it shows, so the
  // next refresh of the list comes through here and hides it.
  if (pages::SavedBool(&GameData::isShowTheme) || pages::SavedInt(&GameData::unlockedLevel) < 9) {
    arrow->gameObject()->SetActive(false);
    return;
  }
  if (auto* store = DataPersistenceManager::Instance()) store->Set(&GameData::isShowTheme, true);
  Transform* t = arrow->transform();
  KillTweens(t);
  arrow->gameObject()->SetActive(true);
  t->SetLocalPosition(glm::vec3(0.0f, 120.0f, 0.0f));
  // The tween works in world space, so its target is read after the local position has been set.
  // It bobs between that height and 0.5 above it.
  TweenMoveY(t, t->position().y + 0.5f, 0.6f).SetLoops(-1, LoopType::Yoyo);
}

void ThemeContent::WatchAdsForBackground() {
  Handle<ThemeContent> self(this);
  pages::ShowRewardedAd("buy_background", [self] {
    if (self) self->BuyAdsSuccess();
  });
}

void ThemeContent::DeactiveArrow() {
  if (RectTransform* arrow = arrowTrans.get()) {
    // The bobbing loop has no end of its own, so it is killed before the arrow is hidden.
    KillTweens(arrow->transform());
    arrow->gameObject()->SetActive(false);
  }
}

// ---- The unlock dialog ----

void UnlockThemeUI::OnEnable() {
  if (titleTM) titleTM->text = "NEW THEME";
  // OnUnlock counts on from this number, so the dialog unlocks the successor of the background
  // that was current when it opened.
  currentBgNum = pages::SavedInt(&GameData::currentBackground);
  if (unlockItemImage && currentBgNum >= 0 && currentBgNum < static_cast<int>(itemSprites.size()))
    unlockItemImage->SetSprite(itemSprites[currentBgNum]);
}

Task<> UnlockThemeUI::ShowAction() {
  PlaySfx(SFX_NAME::STICKER_UNLOCK);
  co_await CardIn(board.get());
}

Task<> UnlockThemeUI::HideAction() { co_await CardOut(board.get()); }

void UnlockThemeUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
}

void UnlockThemeUI::OnUnlock() {
  ButtonInteraction();
  // The dialog closes before the range check, so it also goes away when no background is left to
  // unlock.
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("UnlockThemeUI");
  const int next = currentBgNum + 1;
  // Past the last background there is nothing to unlock.
  if (next >= kThemeCount) return;
  if (ThemeContent* content = themeContent.get()) content->ChangeBackground(next);
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  std::vector<int> owned = store->Get(&GameData::boughtedBg);
  // Each background is listed once, because StickerManager::ChangeStickerBtnStatus judges by the
  // list's length whether all are owned.
  if (!Contains(owned, next)) {
    owned.push_back(next);
    store->Set(&GameData::boughtedBg, owned);
  }
  // ChangeBackground has already refreshed the list, but before the new background was saved as
  // owned. This second refresh draws its entry as unlocked.
  if (ThemeContent* content = themeContent.get()) content->RefreshContentStatus();
  // The home page's picture switches to the new theme and its button reads "STICKER" again.
  if (StickerManager* stickers = StickerManager::Instance()) {
    stickers->ChangeStickerThemeController();
    stickers->ChangeStickerBtnStatus(false);
  }
}

void UnlockThemeUI::OnClose() {
  ButtonInteraction();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("UnlockThemeUI");
}

}  // namespace qm
