/*
 * Turns saved counters into ten goals and three reward chests. RefreshContentStatus builds the
 * rows on its first run, then lets each row compare its counter with a threshold and record a
 * newly met goal in completedTasks. The length of that list opens the chests and fills the overall
 * bar, so a goal may be in it only once. OnPickChest checks the same list again, records the
 * chest, pays the gold and then starts GoldBurst, which is only for show.
 */
#include "game/pages/AchievementContent.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Saturate.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/pages/PageServices.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {

struct Goal {
  const char* name;
  const char* text;
  SaveKey<int> source;
  // "unlockedLevel" and "unlockedChalLevel" name the next one to play: one more than those
  // completed. The use counters count uses as they are.
  int aheadOfCount;
};

// The position of a row is its identity: it is the number stored in completedTasks, the value of
// ACHIEVEMENT_TRACKER and the index into Default's thresholds. Reordering would reassign goals
// that players have already met.
constexpr Goal kGoals[kAchievementCount] = {
    {"COMPLETE_LEVEL_1", "Complete 10 levels", &GameData::unlockedLevel, 1},
    {"COMPLETE_LEVEL_2", "Complete 20 levels", &GameData::unlockedLevel, 1},
    {"COMPLETE_LEVEL_3", "Complete 40 levels", &GameData::unlockedLevel, 1},
    {"USE_HAMMER_1", "Use Hammer 5 times", &GameData::totalHammerUseTimes, 0},
    {"USE_HAMMER_2", "Use Hammer 10 times", &GameData::totalHammerUseTimes, 0},
    {"USE_FREEZE_1", "Use Freeze Time 5 times", &GameData::totalFreezeUseTimes, 0},
    {"USE_FREEZE_2", "Use Freeze Time 10 times", &GameData::totalFreezeUseTimes, 0},
    {"COMPLETE_CHAL_1", "Complete 3 challenge levels", &GameData::unlockedChalLevel, 1},
    {"COMPLETE_CHAL_2", "Complete 6 challenge levels", &GameData::unlockedChalLevel, 1},
    {"COMPLETE_CHAL_3", "Complete 9 challenge levels", &GameData::unlockedChalLevel, 1},
};

// Out-of-range numbers get the nearest end of the table rather than reading past it: -1 gives the
// first goal.
const Goal& GoalOf(int i) { return kGoals[std::clamp(i, 0, kAchievementCount - 1)]; }

std::vector<int> SavedList(SaveKey<std::vector<int>> key) {
  auto* store = DataPersistenceManager::Instance();
  // Hands out a copy, so a changed list has to be stored again; no store reads as an empty list.
  return store ? store->Get(key) : std::vector<int>{};
}

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

const char* AchievementName(ACHIEVEMENT_TRACKER a) { return GoalOf(static_cast<int>(a)).name; }
const char* AchievementGoalText(ACHIEVEMENT_TRACKER a) { return GoalOf(static_cast<int>(a)).text; }
SaveKey<int> AchievementSource(ACHIEVEMENT_TRACKER a) { return GoalOf(static_cast<int>(a)).source; }

std::map<std::string, int> NewDict::ToDictionary() const {
  std::map<std::string, int> out;
  for (const NewDictItem& item : thisDictItems)
    if (!out.emplace(item.name, item.value).second)
      Log::Error("NewDict: the name \"{}\" is listed twice; the first value is kept", item.name);
  return out;
}

NewDict NewDict::Default() {
  // Same order as kGoals. The goal texts spell out these numbers too, so a new threshold needs a
  // new text.
  const int values[kAchievementCount] = {10, 20, 40, 5, 10, 5, 10, 3, 6, 9};
  NewDict d;
  for (int i = 0; i < kAchievementCount; ++i) d.thisDictItems.push_back({kGoals[i].name, values[i]});
  return d;
}

namespace achievement_rules {
// Chest 1 opens at 3 goals, chest 2 at 6 and chest 3 when all are met; other numbers never open.
bool ChestOpen(int chest, int completed) {
  if (chest == 3) return completed >= kAchievementCount;
  return chest >= 1 && chest <= 2 && completed >= 3 * chest;
}
int ChestGold(int chest) { return 50 * chest; }
}  // namespace achievement_rules

// ---- One goal ----

void ItemAchievement::CreateTask(int num, int stat) {
  // Progress comes before the check because it records a goal met just now; the other way round
  // the tick would wait for the next refresh.
  CreateGoal(num);
  CreateProgress(num, stat);
  CheckComplete(num);
}

void ItemAchievement::CreateGoal(int num) {
  if (taskTM) taskTM->text = GoalOf(num).text;
}

void ItemAchievement::CreateProgress(int num, int stat) {
  const Goal& goal = GoalOf(num);
  // An unlockedLevel of 8 means 7 completed. A saved 0 would give -1, so the result is held at 0.
  const int value = std::max(0, SaturatingSub(pages::SavedInt(goal.source), goal.aheadOfCount));
  // Only the display is capped: 13 against 10 reads "10 / 10", while the test below uses the full
  // value.
  const int shown = std::min(value, stat);
  if (progressTM) progressTM->text = fmt::format("{} / {}", shown, stat);
  if (bar) bar->SetFillAmount(stat > 0 ? float(shown) / float(stat) : 1.0f);
  std::vector<int> done = SavedList(&GameData::completedTasks);
  if (value >= stat && !Contains(done, num)) {
    done.push_back(num);
    if (auto* store = DataPersistenceManager::Instance()) store->Set(&GameData::completedTasks, done);
  }
}

void ItemAchievement::CheckComplete(int num) {
  animated = false;
  const std::vector<int> done = SavedList(&GameData::completedTasks);
  const bool complete = Contains(done, num);
  Object* mark = tick.get();
  if (mark) mark->SetActive(complete);
  // achievementSize is the count of goals already celebrated. If it is 3 and the list has just
  // grown to 4, this row animates and saves 4, so the next completed row finds 4 and stays still.
  if (!complete || pages::SavedInt(&GameData::achievementSize) >= static_cast<int>(done.size())) return;
  if (auto* store = DataPersistenceManager::Instance())
    store->Set(&GameData::achievementSize, static_cast<int>(done.size()));
  animated = true;
  PlaySfx(SFX_NAME::ACHIEVEMENT_TING);
  if (!mark) return;
  Transform* t = &mark->transform();
  KillTweens(t);
  t->SetLocalScale(glm::vec3(0.0f));
  seq = NewSequence()
            .AppendInterval(0.5f)
            .Append(TweenScale(t, 1.0f, 0.1f))
            .Append(ShakeScale(t, 0.2f, 1.0f, 10, 90.0f, true))
            .SetTarget(t);
}

// ---- The panel ----

void AchievementContent::BuildRows() {
  // Rows are made once; the thresholds are read at that moment, so later edits to achievements do
  // not show.
  if (!itemAchievements.empty() || !scrollViewContent) return;
  dict = achievements.ToDictionary();
  Object* parent = scrollViewContent->gameObject();
  // A copy of the child list, so destroying children cannot disturb the loop.
  const std::vector<Transform*> old = parent->transform().children();
  for (Transform* child : old) scene()->Destroy(child->gameObject());
  for (int i = 0; i < allTasksNum; ++i) {
    Object* o = scene()->Instantiate(itemAchievement, parent);
    o->SetName(fmt::format("Goal{}", i));
    o->transform().SetLocalPosition(glm::vec3(0.0f, -rowSpacing * float(i), 0.0f));
    if (auto* row = o->GetComponent<ItemAchievement>()) itemAchievements.push_back(row);
  }
}

void AchievementContent::RefreshContentStatus() {
  BuildRows();
  for (size_t i = 0; i < itemAchievements.size(); ++i) {
    const char* name = GoalOf(static_cast<int>(i)).name;
    auto it = dict.find(name);
    if (it == dict.end()) {
      Log::Error("AchievementContent: no threshold for \"{}\" in the table", name);
      continue;
    }
    if (ItemAchievement* row = itemAchievements[i].get()) row->CreateTask(static_cast<int>(i), it->second);
  }
  // Counted after the rows have run, since they may have added goals.
  const int completed = static_cast<int>(SavedList(&GameData::completedTasks).size());
  if (tasksProgressBar) tasksProgressBar->SetFillAmount(float(completed) / float(allTasksNum));
  const std::vector<int> picked = SavedList(&GameData::pickedChest);
  for (size_t i = 0; i < tresureChests.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    Button* chest = tresureChests[i].get();
    if (!chest) continue;
    chest->interactable = achievement_rules::ChestOpen(n, completed);
    // Sprites 0 to 2 are the unpicked chests and 3 to 5 the picked ones: chest 2 uses 1, then 4.
    const size_t look = Contains(picked, n) ? n + 2 : n - 1;
    if (auto* img = chest->gameObject()->GetComponent<Image>()) {
      if (look < chestStates.size()) img->SetSprite(chestStates[look]);
      // A chest not yet reached stays faded, so a ready one stands out.
      img->color = chest->interactable ? glm::vec4(1.0f) : glm::vec4(0.8f, 0.8f, 0.8f, 0.55f);
    }
  }
  if (!pages::SavedBool(&GameData::isShowAchivement))
    if (auto* store = DataPersistenceManager::Instance()) store->Set(&GameData::isShowAchivement, true);
}

void AchievementContent::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
}

void AchievementContent::OnPickChest(int num) {
  auto* store = DataPersistenceManager::Instance();
  if (!store || num < 1 || num > 3) return;
  // Checked and recorded before anything waits, so a second quick tap finds it taken.
  std::vector<int> picked = store->Get(&GameData::pickedChest);
  const int completed = static_cast<int>(store->Get(&GameData::completedTasks).size());
  if (Contains(picked, num) || !achievement_rules::ChestOpen(num, completed)) return;
  picked.push_back(num);
  store->Set(&GameData::pickedChest, picked);
  ButtonInteraction();
  PlaySfx(SFX_NAME::OPEN_CHEST);
  pages::AddSaved(&GameData::gold, achievement_rules::ChestGold(num));
  pages::RefreshGold();
  if (num - 1 < static_cast<int>(tresureChests.size()))
    if (Button* chest = tresureChests[num - 1].get())
      if (auto* img = chest->gameObject()->GetComponent<Image>())
        if (num + 2 < static_cast<int>(chestStates.size())) img->SetSprite(chestStates[num + 2]);
  GoldBurst(num).Forget();
}

Task<> AchievementContent::GoldBurst(int num) {
  Button* chest = num - 1 < static_cast<int>(tresureChests.size()) ? tresureChests[num - 1].get() : nullptr;
  // The pieces hang two levels above the panel; without that ancestor there is no burst, and the
  // gold is already paid.
  Transform* panelParent = transform()->parent();
  Transform* grand = panelParent ? panelParent->parent() : nullptr;
  if (!chest || !grand) co_return;
  Object* group = scene()->Instantiate(goldPiece, grand->gameObject());
  group->transform().SetPosition(chest->transform()->position());
  const glm::vec3 end = endAnimPos ? endAnimPos->transform().position() : group->transform().position();
  int k = 0;
  for (Transform* piece : group->transform().children()) {
    // The piece's own place is read before it is moved to the centre, as that is where it will
    // burst out to.
    const glm::vec3 home = piece->position();
    piece->SetLocalPosition(glm::vec3(0.0f));
    piece->SetLocalScale(glm::vec3(0.0f));
    NewSequence()
        .Append(TweenMove(piece, home, 0.4f))
        .Join(TweenScale(piece, 1.0f, 0.4f))
        .AppendInterval(0.1f * float(k++))
        .Append(TweenMove(piece, end, 0.3f))
        .SetTarget(piece);
  }
  Handle<Object> h(group);
  // Piece k is done at 0.7 + 0.1k s, so 2250 ms covers up to 16 pieces (the last at 2.2 s). The
  // group may be gone by then, hence the handle.
  co_await Wait(2250);
  if (h) scene()->Destroy(h.get());
}

}  // namespace qm
