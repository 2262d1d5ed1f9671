/*
 * Runs a seven-day reward cycle from two saved values: daily, the last day claimed, and
 * lastLoginDate, the time of that claim. TimingAt turns the date into either an open claim or a
 * target time, CheckDailyClaimTime applies it to the buttons, dot and text, and Update counts down
 * to the target. Both claim buttons end in OnClaim, which checks the save again, stores the new
 * date, pays, and advances daily. Tiles must stay in day order, because OnClaim finds them by
 * position.
 */
#include "game/pages/DailyRewardContent.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/pages/MenuUI.h"
#include "game/pages/PageServices.h"
#include "game/progression/LifeController.h"
#include "game/save/DataPersistenceManager.h"
#include "game/save/SaveDate.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace daily_rules {

// The multiplier m scales every part of a reward: day 7 with m = 2 gives 2 hammers, 200 gold and 2
// freezes, and day 6 goes from 1800 to 3600 seconds. A day outside 1 to 7 adds nothing.
Reward RewardOf(int day, int m) {
  Reward r;
  switch (day) {
    case 1:
      r.hammer = m;
      break;
    case 2:
      r.gold = 100 * m;
      break;
    case 3:
      r.life = 3 * m;
      break;
    case 4:
      r.freeze = m;
      break;
    case 5:
      r.gold = 200 * m;
      break;
    case 6:
      r.unlimitedSeconds = 1800 * m;
      break;
    case 7:
      r.hammer = m;
      r.gold = 100 * m;
      r.freeze = m;
      break;
    default:
      break;
  }
  return r;
}

DateTime LocalNow() { return DateTime::FromUnixMilliseconds(WallClock::Current().LocalNowMs()); }

// An unreadable date (logged by the reader) leaves the claim open, as an unreadable life return
// counts as due.
std::optional<DateTime> ReadClaimDate(const std::string& saved) {
  if (saved.empty()) return std::nullopt;
  return SaveDate::Read(saved, "lastLoginDate");
}

std::string WriteClaimDate(const DateTime& d) { return SaveDate::Write(d); }

// Claimed Monday 23:00: on Tuesday at 22:00 the day numbers differ by 1, so the claim is closed
// with its target at Tuesday 23:00. From Wednesday 00:00 they differ by 2 and it is open without
// computing a target. The two early returns leave target unset, so read it only when open is
// false.
Timing TimingAt(const std::string& saved, const DateTime& now) {
  Timing t;
  const std::optional<DateTime> last = ReadClaimDate(saved);
  if (!last) {
    t.open = true;
    return t;
  }
  if (now.Date().DayNumber() - last->Date().DayNumber() >= 2) {
    t.open = true;
    return t;
  }
  // Same or next calendar day (or a date ahead of the clock): 24 hours after the claim.
  t.target = last->AddHours(24);
  t.open = now >= t.target;
  return t;
}

// Fractions are dropped and negative values count as 0. Hours do not wrap at a day: 3725.9 gives
// 01h:02m:05s and a full 86400 gives 24h:00m:00s.
std::string CountdownText(double seconds) {
  const long long s = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  return fmt::format("{:02d}h:{:02d}m:{:02d}s", s / 3600, s / 60 % 60, s % 60);
}

}  // namespace daily_rules

namespace {

constexpr const char* kTakeReward = "Take your reward";

void SetText(const Handle<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}

}  // namespace

// ---- One day ----

void DailyItem::Init(int d, const std::vector<std::shared_ptr<const Sprite>>& sprites) {
  day = d;
  if (d < 1 || d > static_cast<int>(listAmounts.size())) return;
  SetText(tmDay, fmt::format("Day {}", d));
  const int amount = listAmounts[d - 1];
  SetText(tmAmount, d == 6 ? fmt::format("x{}'", amount) : fmt::format("x{}", amount));
  // Day 7 pays three things at once, so its tile keeps the icon it was made with.
  if (d != 7 && icon) {
    const int i = listIcons[d - 1];
    if (i >= 0 && i < static_cast<int>(sprites.size())) {
      icon->SetSprite(sprites[i]);
      icon->SetNativeSize();
    }
  }
  const bool claimed = pages::SavedInt(&GameData::daily) >= d;
  if (Object* o = tick.get()) o->SetActive(claimed);
  if (Object* o = unlockedFrame.get()) o->SetActive(claimed);
}

// ---- The calendar ----

void DailyRewardContent::Start() {
  // A finished (or broken) cycle starts again at day 1.
  const int daily = pages::SavedInt(&GameData::daily);
  if (daily < 0 || daily > 6)
    if (auto* store = DataPersistenceManager::Instance()) store->Set(&GameData::daily, 0);
  // Tiles made before the reset above were drawn with the old count, so they are drawn again.
  for (auto& tile : dailyItemList)
    if (tile) tile->Init(tile->day, sprites);
}

void DailyRewardContent::RefreshContentStatus() {
  if (dailyItemList.empty()) CreateTiles();
  CheckDailyClaimTime();
}

// Days 1 to 6 form two rows of three, with x running from xOffset through 0 to -xOffset. Each tile
// starts 1030 below its place and rises after 0.15 s; later days take longer, from 0.45 s for day
// 1 to 0.95 s for day 6. Day 7 sits centred on a row of its own and arrives last.
void DailyRewardContent::CreateTiles() {
  if (!viewPort) return;
  Object* parent = viewPort->gameObject();
  int a = 0;
  for (int r = 0; r < 2; ++r) {
    for (int c : {1, 0, -1}) {
      ++a;
      Object* o = scene()->Instantiate(dailyItemPrefab, parent);
      o->SetName(fmt::format("Day{}", a));
      const float finalY = yOffset * float(1 - r) - 60.0f;
      o->transform().SetLocalPosition(glm::vec3(xOffset * float(c), finalY - 1030.0f, 0.0f));
      NewSequence()
          .AppendInterval(0.15f)
          .Append(TweenLocalMoveY(&o->transform(), finalY, 0.1f * float(a) + 0.35f))
          .SetTarget(&o->transform());
      if (auto* tile = o->GetComponent<DailyItem>()) {
        tile->Init(a, sprites);
        dailyItemList.push_back(tile);
      }
    }
  }
  Object* o = scene()->Instantiate(dailyItem2Prefab, parent);
  o->SetName("Day7");
  o->transform().SetLocalPosition(glm::vec3(0.0f, -80.0f - yOffset - 850.0f, 0.0f));
  NewSequence()
      .AppendInterval(0.5f)
      .Append(TweenLocalMoveY(&o->transform(), -60.0f - yOffset, 1.05f))
      .SetTarget(&o->transform());
  if (auto* tile = o->GetComponent<DailyItem>()) {
    tile->Init(7, sprites);
    dailyItemList.push_back(tile);
  }
}

bool DailyRewardContent::ClaimOpen() const {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return false;
  return daily_rules::TimingAt(store->Get(&GameData::lastLoginDate), daily_rules::LocalNow()).open;
}

void DailyRewardContent::SetClaimable(bool on) {
  // During a press lock the buttons are left alone, since LockButtons sets them itself when it
  // ends; the countdown flag, dot and text still change at once.
  if (!_locked)
    for (Button* b : {claimBtn.get(), claimX2Btn.get()})
      if (b) b->interactable = on;
  isCountDown = !on;
  if (Object* dot = dotGO.get()) dot->SetActive(on);
  if (on) SetText(countdownTM, kTakeReward);
}

void DailyRewardContent::CheckDailyClaimTime() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  const std::string saved = store->Get(&GameData::lastLoginDate);
  const DateTime now = daily_rules::LocalNow();
  const daily_rules::Timing timing = daily_rules::TimingAt(saved, now);
  if (auto last = daily_rules::ReadClaimDate(saved)) lastLoginDate = *last;
  if (timing.open) {
    SetClaimable(true);
    return;
  }
  targetDate = timing.target;
  SetClaimable(false);
  SetText(countdownTM, daily_rules::CountdownText(targetDate.SecondsSince(now)));
}

void DailyRewardContent::Update() {
  if (!isCountDown) return;
  const double left = targetDate.SecondsSince(daily_rules::LocalNow());
  if (left > 0) {
    SetText(countdownTM, daily_rules::CountdownText(left));
    return;
  }
  SetText(countdownTM, daily_rules::CountdownText(0));
  SetClaimable(true);
}

void DailyRewardContent::OnClaim(int mutiplier) {
  // A press that got through a lock, or an advert watched after the claim was taken, pays nothing.
  if (!ClaimOpen()) return;
  // This needs no null check: ClaimOpen is false when there is no store.
  auto* store = DataPersistenceManager::Instance();
  PlaySfx(SFX_NAME::DAILY);
  // Saved before paying, so a second call arriving later finds the claim closed.
  store->Set(&GameData::lastLoginDate, daily_rules::WriteClaimDate(daily_rules::LocalNow()));
  int daily = store->Get(&GameData::daily);
  if (daily < 0 || daily > 6) {
    store->Set(&GameData::daily, 0);
    daily = 0;
  }
  const int day = daily + 1;
  Pay(day, mutiplier);
  // Must come before the tile's Init, which reads daily to decide whether to show the tick. After
  // day 7 this stores 7, and the range check above turns that into day 1 on the next claim.
  store->Set(&GameData::daily, day);
  if (day - 1 < static_cast<int>(dailyItemList.size()))
    if (DailyItem* tile = dailyItemList[day - 1].get()) {
      tile->Init(day, sprites);
      if (Object* spark = tile->spark.get()) spark->SetActive(true);
    }
  // SetClaimable skips the buttons while a press lock is on, so they are switched off here
  // directly.
  for (Button* b : {claimBtn.get(), claimX2Btn.get()})
    if (b) b->interactable = false;
  isCountDown = true;
  CheckDailyClaimTime();
}

void DailyRewardContent::Pay(int day, int multiplier) {
  const daily_rules::Reward r = daily_rules::RewardOf(day, multiplier);
  if (r.hammer) pages::AddSaved(&GameData::hammer, r.hammer);
  if (r.freeze) pages::AddSaved(&GameData::freeze, r.freeze);
  if (r.gold) {
    pages::AddSaved(&GameData::gold, r.gold);
    if (MenuUI* m = menuUI ? menuUI.get() : pages::Menu()) m->RefreshGoldTM();
  }
  LifeController* lives = lifeController ? lifeController.get() : LifeController::Find();
  if (r.life) {
    pages::AddSaved(&GameData::life, r.life);
    if (lives) lives->RefreshLifeTM(pages::SavedInt(&GameData::life));
  }
  if (r.unlimitedSeconds && lives) lives->ActiveUnlimitedLifeCooldown(r.unlimitedSeconds);
}

void DailyRewardContent::ClickClaim() {
  ButtonInteraction();
  OnClaim(1);
}

void DailyRewardContent::OnClaimX2() {
  ButtonInteraction();
  // Checked before the advert so that the player does not watch one for a claim that is already
  // closed.
  if (!ClaimOpen()) return;
  Handle<DailyRewardContent> self(this);
  pages::ShowRewardedAd("reward_daily", [self] {
    if (self) self->OnClaim(2);
  });
}

void DailyRewardContent::OnClose() {
  ButtonInteraction();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("DailyRewardUI");
}

void DailyRewardContent::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  LightHaptic();
  ScaleBtn().Forget();
  LockButtons(400).Forget();
}

Task<> DailyRewardContent::LockButtons(int ms) {
  for (auto& b : dailyBtnList)
    if (b) b->interactable = false;
  _locked = true;
  // Whether a claim is open is read after this wait, so a claim made during the lock keeps its
  // buttons off.
  co_await Wait(ms);
  _locked = false;
  // The claim buttons come back only while a claim is open; the others always.
  const bool open = ClaimOpen();
  for (auto& b : dailyBtnList)
    if (b) b->interactable = (b == claimBtn || b == claimX2Btn) ? open : true;
}

// ---- The dialog ----

Task<> DailyRewardUI::ShowAction() {
  // Refreshed before the card moves in, so it arrives with its tiles made and its buttons already
  // set.
  if (DailyRewardContent* c = content.get()) c->RefreshContentStatus();
  co_await CardIn(board.get());
}

Task<> DailyRewardUI::HideAction() { co_await CardOut(board.get()); }

}  // namespace qm
