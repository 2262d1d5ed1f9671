#include "game/services/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tweens.h"
#include "game/board/GameManager.h"
#include "game/ingame/BuyMoreUI.h"
#include "game/ingame/IngameUI.h"
#include "game/progression/DailyRewardContent.h"
#include "game/progression/ThemeContent.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/Analytics.h"
#include "game/services/FirebaseSetup.h"
#include "game/services/SfxManager.h"
#include "game/ui/BlockUI.h"
#include "game/ui/Notifier.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"

namespace qm {

namespace {
bool SoundOn() {
  auto* store = DataPersistenceManager::Instance();
  return store && store->Get<bool>("isSoundOn");
}
int CurrentLevel() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->CurrentLevel() : 0;
}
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

void AdsManager::Awake() {
  if (_instance && _instance != this) {
    Destroy(this);
    return;
  }
  _instance = this;
  Log::Info("Start ads manager");
  // The local provider needs no initialisation: the adverts load as the SDK's would after it.
  LoadInterstitialAd();
  LoadRewardedAd();
  LoadRewardedInterstitialAd();
}

void AdsManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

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

void AdsManager::Load(AdKind kind) {
  Loaded(kind) = false;
  Handle<AdsManager> self(this);
  LocalAdProvider::Get().Load(
      kind,
      [self, kind] {
        if (self) self->Loaded(kind) = true;
      },
      [self, kind](const std::string& error) {
        Log::Error("{}{}", LoadError(kind), error);
        if (self && kind == AdKind::Interstitial) self->RetryInterstitialLater().Forget();
      });
}

Task<> AdsManager::RetryInterstitialLater() {
  co_await Wait(10000);
  LoadInterstitialAd();
}

void AdsManager::OnFullScreenEnded(AdKind kind) {
  if (adOverlay) adOverlay->SetActive(false);
  Load(kind);
}

LocalAdProvider::ShowCallbacks AdsManager::Callbacks(AdKind kind, std::function<void()> onReward) {
  Handle<AdsManager> self(this);
  LocalAdProvider::ShowCallbacks cb;
  cb.onOpened = [self] {
    if (self && self->adOverlay) self->adOverlay->SetActive(true);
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
  if (!_interstitialAd || LocalAdProvider::Get().playing()) return;
  // The pacing rule runs first, so it moves its mark even when the level is too low.
  bool paced =
      firebase &&
      firebase->checkRule("interstitial", DateTime::FromUnixMilliseconds(WallClock::Current().LocalNowMs()));
  if (!paced || CurrentLevel() <= 9) return;
  Log::Info("Showing interstitial ad.");
  _interstitialAd = false;
  LocalAdProvider::Get().Show(AdKind::Interstitial, Callbacks(AdKind::Interstitial, nullptr));
}

void AdsManager::LoadBanner() {
  if (CurrentLevel() < 20) return;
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
  if (Notifier* n = Notifier::Instance()) {
    n->SetContent("Reward Ad is not available\n Please try next time!");
    n->Init();
  }
}

void AdsManager::ShowRewardedAd(const std::string& rewardMsg) {
  if (!_rewardedAd || LocalAdProvider::Get().playing()) {
    notifyUnableToShowAds();
    return;
  }
  if (SoundOn())
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PauseMusic();
  _rewardedAd = false;
  Handle<AdsManager> self(this);
  LocalAdProvider::Get().Show(AdKind::Rewarded, Callbacks(AdKind::Rewarded, [self, rewardMsg] {
                                if (self) self->CallbackToRewardFuction(rewardMsg).Forget();
                              }));
}

void AdsManager::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd || LocalAdProvider::Get().playing()) return;
  rewardedInterstitialAd = false;
  LocalAdProvider::Get().Show(AdKind::RewardedInterstitial, Callbacks(AdKind::RewardedInterstitial, [] {
                                Analytics::Instance().LogEvent("inter_reward_time_up");
                                if (GameManager* gm = GameManager::Instance()) gm->RewardAddTime();
                              }));
}

void AdsManager::OnCloseAdvert() { LocalAdProvider::Get().CloseCurrent(); }

Task<> AdsManager::CallbackToRewardFuction(std::string rewardName) {
  co_await EndOfFrame();
  Route(rewardName);
  if (SoundOn())
    if (SfxManager* sfx = SfxManager::Instance()) sfx->UnpauseMusic();
}

void AdsManager::Route(const std::string& rewardName) {
  UIManager* ui = UIManager::Instance();
  Object* hudObject = ui ? ui->GetUI("IngameUI") : nullptr;
  IngameUI* ingame = hudObject ? hudObject->GetComponent<IngameUI>() : nullptr;
  GameManager* gm = GameManager::Instance();
  if (rewardName == "play_challenge") {
    PlayChallenge().Forget();
  } else if (rewardName == "buy_tools") {
    if (buyMoreUI) buyMoreUI->RewardTools();
  } else if (rewardName == "add_time") {
    if (gm) gm->RewardAddTime();
    // The no-move dialog asked for this time: with the time added it closes and play goes on.
    if (ui) {
      Object* fullSlot = ui->GetUI("FullSlotUI");
      if (fullSlot && fullSlot->activeInHierarchy()) ui->HideDialog("FullSlotUI");
    }
  } else if (rewardName == "paid_timeup") {
    if (gm) gm->RewardTimeup();
  } else if (rewardName == "open_lock") {
    if (gm) gm->RewardOpenLockedShelve();
  } else if (rewardName == "use_hammer") {
    if (ingame) ingame->RewardHammer();
  } else if (rewardName == "use_freeze") {
    if (ingame) ingame->RewardFreeze();
  } else if (RouteMenuPages(rewardName)) {
  } else if (rewardName == "buy_coins") {
    Log::Warning("AdsManager: the page that takes the \"{}\" reward is not in this scene", rewardName);
  }
}

// ---- The menu's feature pages ----
// The daily calendar pays a doubled claim (its own check refuses one that is not open); the
// background list's advert reward does nothing.
bool AdsManager::RouteMenuPages(const std::string& rewardName) {
  UIManager* ui = UIManager::Instance();
  if (rewardName == "reward_daily") {
    Object* dialog = ui ? ui->GetUI("DailyRewardUI") : nullptr;
    auto* daily = dialog ? dialog->GetComponentInChildren<DailyRewardContent>(true) : nullptr;
    if (daily) daily->OnClaim(2);
    return true;
  }
  if (rewardName == "buy_background") {
    Object* menu = ui ? ui->GetUI("MenuUI") : nullptr;
    auto* themes = menu ? menu->GetComponentInChildren<ThemeContent>(true) : nullptr;
    if (themes) themes->BuyAdsSuccess();
    return true;
  }
  return false;
}

Task<> AdsManager::PlayChallenge() {
  if (BlockUI* block = BlockUI::Instance()) block->SetActive(true);
  if (transition) transition->RollIn();
  co_await Wait(1500);
  if (UIManager* ui = UIManager::Instance()) ui->Show("ChallengeUI");
  co_await Wait(1500);
  if (transition) transition->RollOut();
  if (BlockUI* block = BlockUI::Instance()) block->SetActive(false);
}

}  // namespace qm
