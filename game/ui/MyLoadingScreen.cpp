#include "game/ui/MyLoadingScreen.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/save/DataPersistenceManager.h"
#include "game/save/SaveDate.h"
#include "game/services/LocalAdProvider.h"
#include "game/ui/SCENE_INDEXES.h"

namespace qm {

namespace {
DateTime LocalNow() { return DateTime::FromUnixMilliseconds(WallClock::Current().LocalNowMs()); }
}  // namespace

void MyLoadingScreen::Start() {
  Time::SetTargetFrameRate(60);
  doneLoading = false;
  _startTime = Time::timeAsDouble();
  auto* store = DataPersistenceManager::Instance();
  if (!store) {
    Log::Error("MyLoadingScreen: no save store in the loading scene; the main scene loads now");
    FinishLoad();
    return;
  }
  const int opened = store->Get(&GameData::openGameTime);
  store->AddInt(&GameData::openGameTime, 1);  // saturates: a save at the top of the range stays there
  Log::Info("open num = {}", opened);
  Log::SetEnabled(false);

  if (store->Get(&GameData::firstLoginDate).empty()) {
    // The first launch: no advert, straight into the game.
    store->Set(&GameData::firstLoginDate, SaveDate::Write(LocalNow()));
    FinishLoad();
    return;
  }
  // The local provider needs no initialisation: it is ready at once, as the SDK is after its own.
  LoadAppOpenAd();
  Handle<MyLoadingScreen> self(this);
  seq = DelayedCall(kAdvertWaitSeconds, [self] {
    if (self) self->FinishLoad();
  });
  seq.SetTarget(this);
}

void MyLoadingScreen::LoadAppOpenAd() {
  _appOpenAd = false;
  Log::Info("Loading the app open ad.");
  Handle<MyLoadingScreen> self(this);
  LocalAdProvider::Get().Load(
      AdKind::AppOpen,
      [self] {
        // Loaded after the main scene was sent for: shown now, it would cover the menu or a level.
        if (!self || self->doneLoading) {
          Log::Info("App open ad loaded after the loading screen finished; it is not shown.");
          return;
        }
        Log::Info("App open ad loaded with response : {}", "local");
        self->_expireTime = LocalNow().AddHours(4);
        self->_appOpenAd = true;
        self->ShowAppOpenAd();
      },
      [](const std::string& error) {
        // Does not call FinishLoad: after a failed load, the fallback timer moves the game on.
        Log::Error("App open ad failed to load an ad with error : {}", error);
      });
}

void MyLoadingScreen::ShowAppOpenAd() {
  LocalAdProvider& provider = LocalAdProvider::Get();
  if (!_appOpenAd || provider.playing()) {
    Log::Error("App open ad is not ready yet.");
    return;
  }
  Log::Info("Showing app open ad.");
  // The held advert is used up by this attempt, whether or not it manages to open.
  _appOpenAd = false;
  Handle<MyLoadingScreen> self(this);
  LocalAdProvider::ShowCallbacks cb;
  cb.onOpened = [self] {
    if (self && self->adOverlay) self->adOverlay->SetActive(true);
  };
  cb.onClosed = [self] {
    if (!self) return;
    if (self->adOverlay) self->adOverlay->SetActive(false);
    self->FinishLoad();
  };
  cb.onFailedToShow = [self](const std::string& error) {
    Log::Error("App open ad failed to open full screen content with error : {}", error);
    if (self) self->FinishLoad();
  };
  provider.Show(AdKind::AppOpen, std::move(cb));
}

void MyLoadingScreen::FinishLoad() {
  Scene* active = Engine::Current().activeScene();
  // Late callers stop here, either because a load was already requested or because another scene
  // is active.
  if (!active || active->name() != kLoadingSceneName || doneLoading) return;
  doneLoading = true;
  KillTweens(this);
  seq = Tween();
  _load = Engine::Current().LoadSceneAsync(static_cast<int>(SCENE_INDEXES::MAIN));
  if (progressBar) progressBar->SetFillAmount(Progress());
}

float MyLoadingScreen::Progress() const {
  // The floor of 0.9 is where the waiting phase tops out, so the bar never drops when the load
  // begins: a load progress of 0.3 still shows 0.9.
  if (_load) return _load->isDone ? 1.0f : std::max(0.9f, _load->progress);
  // Waiting for the advert: the bar fills towards the longest wait, short of full.
  const double waited = Time::timeAsDouble() - _startTime;
  // Halfway through the wait, 2.5 of 5 seconds, this gives 0.5 x 0.9 = 0.45.
  return static_cast<float>(std::clamp(waited / kAdvertWaitSeconds, 0.0, 1.0) * 0.9);
}

void MyLoadingScreen::Update() {
  if (progressBar) progressBar->SetFillAmount(Progress());
}

}  // namespace qm
