/*
 * Runs the advert cycle as callbacks: Load clears a kind's ready flag and a successful load sets
 * it. A Show method spends the flag before it hands the advert to LocalAdProvider, and the end of
 * the advert, closed or failed, lifts the overlay and loads the next one. The provider may call
 * back after this component has gone, so callbacks hold a Handle and test it before touching the
 * manager. Awake must have bound the instance and started the loads before a Show method can find
 * anything ready. App-open adverts start from a return to the foreground, which sets a flag that
 * Update consumes.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tweens.h"
#include "game/save/DataPersistenceManager.h"
#include "game/save/SaveDate.h"
#include "game/services/Analytics.h"
#include "game/services/FirebaseSetup.h"
#include "game/services/SfxManager.h"

namespace qm {

namespace {
// With no save store this reads as sound off, so a rewarded advert then neither pauses the music
// nor resumes it.
bool SoundOn() {
  auto* store = DataPersistenceManager::Instance();
  return store && store->Get(&GameData::isSoundOn);
}
// The kinds that pay the player for watching to the end.
bool Rewarding(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }
// The default is the app-open text; a banner never gets here because LoadBanner logs its own
// failure. In ShowError the default is the rewarded text instead, so a new kind needs a case in
// both.
const char* LoadError(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "interstitial ad failed to load an ad with error : ";
    case AdKind::Rewarded:
      return "Rewarded ad failed to load an ad with error : ";
    case AdKind::RewardedInterstitial:
      return "rewarded interstitial ad failed to load an ad with error : ";
    default:
      return "App open ad failed to load an ad with error : ";
  }
}
const char* ShowError(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "Interstitial ad failed to open full screen content with error : ";
    case AdKind::RewardedInterstitial:
      return "Rewarded interstitial ad failed to open full screen content with error : ";
    case AdKind::AppOpen:
      return "App open ad failed to open full screen content with error : ";
    default:
      return "Rewarded ad failed to open full screen content with error : ";
  }
}
}  // namespace

AdsManager* AdsManager::Instance() { return BoundManager<AdsManager>(); }

void AdsManager::Awake() {
  // A second manager stops here, before it subscribes or loads anything. Its _appStateToken stays
  // 0, which is how OnDestroy knows there is nothing to unsubscribe.
  if (!BindFirst(*this)) {
    Destroy(this);
    return;
  }
  Log::Info("Start ads manager");
  Handle<AdsManager> self(this);
  _appStateToken = AppStateNotifier::appStateChanged().Subscribe([self](AppState state) {
    if (self) self->OnAppStateChanged(state);
  });
  // The local provider needs no initialisation: the adverts load as the SDK's would after it.
  LoadAppOpenAd();
  LoadInterstitialAd();
  LoadRewardedAd();
  LoadRewardedInterstitialAd();
}

void AdsManager::Start() {
  // An advert of the loading screen that still plays when this scene arrives stays on top.
  if (LocalAdProvider::Get().playing()) Cover(LocalAdProvider::Get().playingKind());
}

void AdsManager::Cover(AdKind kind) {
  if (adOverlay) adOverlay->SetActive(true);
  if (rewardHint) rewardHint->SetActive(Rewarding(kind));
}

void AdsManager::Update() {
  // An advert begun before this scene reports its closing to callbacks that this manager did not
  // make, so the overlay raised in Start would stay up. Polling the provider takes it down.
  if (adOverlay && adOverlay->activeSelf() && !LocalAdProvider::Get().playing()) adOverlay->SetActive(false);
  if (showOpenAds) {
    // Cleared before the delayed show starts; otherwise each frame of the wait would start another
    // one.
    showOpenAds = false;
    ShowAppOpenWithDelay().Forget();
  }
}

void AdsManager::OnDestroy() {
  if (_appStateToken) AppStateNotifier::appStateChanged().Unsubscribe(_appStateToken);
  scene()->ctx().Unbind(*this);
}

bool AdsManager::IsAdAvailable() const {
  // Load time and now on the one clock (UTC), so the local zone cannot make it stale or fresh.
  const DateTime now = DateTime::FromUnixMilliseconds(WallClock::Current().UtcNowMs());
  return _appOpenAd && now.SecondsSince(_expireTime) < 4 * 3600.0;
}

void AdsManager::OnAppStateChanged(AppState state) {
  if (state != AppState::Foreground) return;
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  const std::string first = store->Get(&GameData::firstLoginDate);
  if (first.empty()) return;
  // An unreadable date (logged) makes the return ineligible.
  std::optional<DateTime> firstDay = SaveDate::Read(first, "firstLoginDate");
  if (!firstDay) return;
  const DateTime today = DateTime::FromUnixMilliseconds(WallClock::Current().LocalNowMs());
  // Whole calendar days in local time, not elapsed hours: a first login at 23:50 and a return at
  // 00:10 the next day give 1, which is eligible, while any return on the first day gives 0.
  const int64_t days = today.DayNumber() - firstDay->DayNumber();
  if (IsAdAvailable() && days > 0) showOpenAds = true;
}

Task<> AdsManager::ShowAppOpenWithDelay() {
  co_await Wait(100);
  ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
  // Tested again after the delay in ShowAppOpenWithDelay, during which another advert may have
  // started or this one may have been used.
  if (!_appOpenAd || LocalAdProvider::Get().playing()) return;
  _appOpenAd = false;
  LocalAdProvider::Get().Show(AdKind::AppOpen, Callbacks(AdKind::AppOpen, nullptr));
}

// Returns a reference so that Load and its callback can write the flag of whichever kind they were
// given. The default is the app-open flag, so a new kind needs its own case or it would share that
// one.
bool& AdsManager::Loaded(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return _interstitialAd;
    case AdKind::Rewarded:
      return _rewardedAd;
    case AdKind::RewardedInterstitial:
      return rewardedInterstitialAd;
    case AdKind::Banner:
      return _bannerView;
    default:
      return _appOpenAd;
  }
}

void AdsManager::LoadInterstitialAd() { Load(AdKind::Interstitial); }
void AdsManager::LoadRewardedAd() { Load(AdKind::Rewarded); }
void AdsManager::LoadRewardedInterstitialAd() { Load(AdKind::RewardedInterstitial); }
void AdsManager::LoadAppOpenAd() { Load(AdKind::AppOpen); }

void AdsManager::Load(AdKind kind) {
  // Not ready until the provider says so: a Show call made while the load runs is turned away.
  Loaded(kind) = false;
  Handle<AdsManager> self(this);
  LocalAdProvider::Get().Load(
      kind,
      [self, kind] {
        if (!self) return;
        self->Loaded(kind) = true;
        if (kind == AdKind::AppOpen)
          self->_expireTime = DateTime::FromUnixMilliseconds(WallClock::Current().UtcNowMs()).AddHours(4);
      },
      [self, kind](const std::string& error) {
        Log::Error("{}{}", LoadError(kind), error);
        // Only the interstitial retries by itself. Another kind that fails stays unready until its
        // load method is called again.
        if (self && kind == AdKind::Interstitial) self->RetryInterstitialLater().Forget();
      });
}

Task<> AdsManager::RetryInterstitialLater() {
  co_await Wait(10000);
  LoadInterstitialAd();
}

// Reached from both onClosed and onFailedToShow. The Show method has already spent the ready flag,
// so without this reload the kind would have no advert for the next request.
void AdsManager::OnFullScreenEnded(AdKind kind) {
  if (adOverlay) adOverlay->SetActive(false);
  Load(kind);
}

LocalAdProvider::ShowCallbacks AdsManager::Callbacks(AdKind kind, std::function<void()> onReward) {
  Handle<AdsManager> self(this);
  LocalAdProvider::ShowCallbacks cb;
  cb.onOpened = [self, kind] {
    if (self) self->Cover(kind);
  };
  cb.onRewardEarned = std::move(onReward);
  cb.onClosed = [self, kind] {
    if (self) self->OnFullScreenEnded(kind);
  };
  cb.onFailedToShow = [self, kind](const std::string& error) {
    Log::Error("{}{}", ShowError(kind), error);
    if (self) self->OnFullScreenEnded(kind);
  };
  return cb;
}

void AdsManager::ShowInterstitialAd() {
  // Readiness is tested before checkRule, so a request made with no advert loaded leaves the
  // pacing mark where it was.
  if (!_interstitialAd || LocalAdProvider::Get().playing()) return;
  // The pacing rule runs first, so it moves its mark even when the level is too low.
  bool paced =
      firebase &&
      firebase->checkRule("interstitial", DateTime::FromUnixMilliseconds(WallClock::Current().LocalNowMs()));
  // Level 10 is the first with interstitials. An unset currentLevel hook counts as level 0, and a
  // missing firebase handle counts as not paced, so either one means no interstitial.
  if (!paced || PlayedLevel() <= 9) return;
  Log::Info("Showing interstitial ad.");
  _interstitialAd = false;
  LocalAdProvider::Get().Show(AdKind::Interstitial, Callbacks(AdKind::Interstitial, nullptr));
}

void AdsManager::LoadBanner() {
  // Level 20 is the first with a banner; from there the old strip is hidden until the new load
  // succeeds.
  if (PlayedLevel() < 20) return;
  DestroyBannerAd();
  Handle<AdsManager> self(this);
  LocalAdProvider::Get().Load(
      AdKind::Banner,
      [self] {
        if (!self) return;
        self->_bannerView = true;
        if (self->bannerStrip) self->bannerStrip->SetActive(true);
      },
      [](const std::string& error) {
        Log::Error("Banner view failed to load an ad with error : {}", error);
      });
}

void AdsManager::DestroyBannerAd() {
  _bannerView = false;
  if (bannerStrip) bannerStrip->SetActive(false);
}

void AdsManager::notifyUnableToShowAds() {
  if (toast) toast("Reward Ad is not available\n Please try next time!");
}

void AdsManager::ShowRewardedAd(std::string_view placement, std::function<void()> onReward) {
  if (!_rewardedAd || LocalAdProvider::Get().playing()) {
    notifyUnableToShowAds();
    return;
  }
  if (SoundOn())
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PauseMusic();
  _rewardedAd = false;
  // Stored when the advert is asked for, not when it is earned, so RewardAgain can replay a grant
  // whose advert was closed early. This copy must come before onReward is moved into the callback
  // below.
  _lastReward.insert_or_assign(std::string(placement), onReward);
  Handle<AdsManager> self(this);
  // Shared by the reward, close and failure callbacks. A plain bool captured by value would give
  // each its own copy, and the close callback would never see that the reward was earned.
  auto earned = std::make_shared<bool>(false);
  LocalAdProvider::ShowCallbacks cb =
      Callbacks(AdKind::Rewarded, [self, earned, onReward = std::move(onReward)] {
        *earned = true;
        if (self) self->CallbackToRewardFuction(onReward).Forget();
      });
  // Closed early or never opened: the music that showing it paused comes back (the reward's own
  // delivery resumes it otherwise).
  auto resumeUnlessEarned = [self, earned] {
    if (self && !*earned) self->ResumeMusic();
  };
  // Wraps the callback made by Callbacks rather than replacing it, because that one hides the
  // overlay and loads the next rewarded advert.
  cb.onClosed = [closed = cb.onClosed, resumeUnlessEarned] {
    resumeUnlessEarned();
    if (closed) closed();
  };
  cb.onFailedToShow = [failed = cb.onFailedToShow, resumeUnlessEarned](const std::string& error) {
    resumeUnlessEarned();
    if (failed) failed(error);
  };
  LocalAdProvider::Get().Show(AdKind::Rewarded, std::move(cb));
}

void AdsManager::ResumeMusic() {
  if (SoundOn())
    if (SfxManager* sfx = SfxManager::Instance()) sfx->UnpauseMusic();
}

void AdsManager::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd || LocalAdProvider::Get().playing()) return;
  rewardedInterstitialAd = false;
  Handle<AdsManager> self(this);
  LocalAdProvider::Get().Show(AdKind::RewardedInterstitial, Callbacks(AdKind::RewardedInterstitial, [self] {
                                // The event is logged even when the manager has gone; only the
                                // hook needs it alive. The hook runs directly here, without the
                                // end-of-frame wait that rewarded grants get.
                                Analytics::Instance().LogEvent("inter_reward_time_up");
                                if (self && self->onRewardedInterstitial) self->onRewardedInterstitial();
                              }));
}

void AdsManager::OnCloseAdvert() { LocalAdProvider::Get().CloseCurrent(); }

Task<> AdsManager::CallbackToRewardFuction(std::function<void()> onReward) {
  co_await EndOfFrame();
  if (onReward) onReward();
  // Runs even when onReward is empty, since the close callback leaves the music to this method
  // once the reward is earned.
  ResumeMusic();
}

void AdsManager::RewardAgain(std::string_view placement) {
  auto it = _lastReward.find(placement);
  if (it == _lastReward.end()) {
    Log::Warning("AdsManager: nothing has asked for a \"{}\" reward yet; nothing is granted", placement);
    return;
  }
  // The entry stays in the map, so the same reward can be replayed any number of times.
  CallbackToRewardFuction(it->second).Forget();
}

}  // namespace qm
