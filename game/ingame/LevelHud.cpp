#include "game/ingame/LevelHud.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/time/Time.h"
#include "game/board/GameManager.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/Analytics.h"

namespace qm {

float LevelHud::LevelStartTime(int level) {
  if (level <= 3) return 240;
  if (level <= 14) return 330;
  if (level <= 19) return 420;
  if (level <= 34) return 540;
  return 660;
}

float LevelHud::ChallengeStartTime(int c) {
  float base = c <= 0 ? 240 : c == 1 ? 330 : c == 2 ? 420 : c == 3 ? 540 : 660;
  return base * 1.5f;
}

void LevelHud::TimeRemaining(float seconds) {
  _timeRemaining = seconds;
  ConvertTimeToText(seconds);
}

void LevelHud::ConvertTimeToText(float t) {
  float minutes = std::floor(t / 60.0f);
  float seconds = std::floor(std::fmod(t, 60.0f));
  _timeText = fmt::format("{:02}:{:02}", static_cast<int>(minutes), static_cast<int>(seconds));
}

void LevelHud::FixedUpdate() {
  if (!timerIsRunning) return;
  if (_timeRemaining > 0) {
    TimeRemaining(_timeRemaining - Time::deltaTime());
  } else {
    TimeRemaining(0);
    timerIsRunning = false;
    _timeText = "Time out!";
    if (GameManager* gm = GameManager::Instance()) gm->Timeup();
    int level = DataPersistenceManager::Instance()
                    ? DataPersistenceManager::Instance()->Get<int>("unlockedLevel")
                    : 0;
    Analytics::Instance().LogEvent(fmt::format("time_up_{}", level));
  }
  // The freeze hint at 30 s and the one-minute warning come with the HUD screens.
}

void LevelHud::AddTime() {
  timerIsRunning = false;
  TimeRemaining(_timeRemaining + 60);
}

void LevelHud::StopEnableOtherButtonInUI(int time) {
  buttonsEnabled = false;
  UnlockButtonsAfter(time).Forget();
}

Task<> LevelHud::UnlockButtonsAfter(int ms) {
  co_await Wait(ms);
  buttonsEnabled = true;  // each lock re-enables the buttons when its own wait ends
}

void LevelHud::CreateStarFromShelve(Object* shelve, int comboLevel) {
  if (!shelve) return;
  int k = comboLevel < 4 ? 1 : (comboLevel <= 6 ? 2 : 3);
  if (auto* store = DataPersistenceManager::Instance())
    store->Set<int>("chestStarAmount", store->Get<int>("chestStarAmount") + k);
  // The stars' flight to the counter is drawn by the HUD screen.
}

void LevelHud::CreateStyleFromShelve(Object*, int) {
  // The praise pop-up is drawn by the HUD screen.
}

void LevelHud::UpdateComboStackText(int comboLevel) {
  comboBadgeShown = comboLevel > 0;
  comboText = fmt::format("Combo {}", comboLevel);
}

void LevelHud::ShowCompleteAnim() {
  completeAnimShown = true;
  EndCompleteAnim().Forget();
}

Task<> LevelHud::EndCompleteAnim() {
  co_await Wait(kCompleteAnimMs);
  completeAnimShown = false;
  if (GameManager* gm = GameManager::Instance()) gm->RemoveAllShelve().Forget();
}

}  // namespace qm
