#pragma once
// The main scene's gateway to the advert provider: it loads the interstitial, rewarded and rewarded
// interstitial adverts (and reloads each after it closes), shows interstitials under the pacing and
// level rules, keeps the banner of the level screens, and hands the reward of a watched rewarded
// advert to the operation its message names (CallbackToRewardFuction).
#include <functional>
#include <string>

#include "engine/core/AppState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/time/DateTime.h"
#include "game/services/LocalAdProvider.h"

namespace qm {

class BuyMoreUI;
class FirebaseSetup;

class AdsManager : public Component {
 public:
  static AdsManager* Instance();  // the live one of the loaded scenes, bound in its scene's context

  Handle<BuyMoreUI> buyMoreUI;
  Handle<FirebaseSetup> firebase;
  Handle<Object> adOverlay;    // shown while a full-screen advert plays
  Handle<Object> bannerStrip;  // the banner at the bottom of the level screen
  // Set with the scene: what the board and the level screens grant, and the level being played
  // (the pacing reads it). The advert layer knows neither; an unset one grants nothing.
  struct Rewards {
    std::function<int()> currentLevel;
    std::function<void()> addTime, timeUp, openLock, hammer, freeze, tools;
    // After the time a no-move dialog asked for: that dialog closes and play goes on.
    std::function<void()> addTimeAsked;
  } rewards;
  // What the advert layer does on the screens, wired by the scene: the input blocker, the wipe
  // (closing and opening), switching the main screen, and the toast. Unset ones do nothing.
  struct Screens {
    std::function<void(bool)> block;
    std::function<void()> rollIn, rollOut;
    std::function<void(const std::string&)> show, toast;
  } screens;

  // The rewards granted by menu pages, wired by the scene to its page when the page is there:
  // "buy_coins" -> ShopContent.RewardCoin(100), "reward_daily" -> DailyRewardContent.OnClaim(2),
  // "buy_background" -> ThemeContent.BuyAdsSuccess(). Unwired: logged, nothing granted.
  std::function<void()> shopRewardCoin;
  std::function<void()> dailyRewardClaim;
  std::function<void()> themeBuyAdsSuccess;

  // Ad unit identifiers: settings of the build, not of the code paths.
  std::string _bannerAdId = "banner";
  std::string _interstitialAdUnitId = "interstitial";
  std::string _rewardAdUnitId = "rewarded";
  std::string _appOpenAdUnitId = "app-open";
  std::string _adUnitId = "rewarded-interstitial";

  // When the held app-open advert was loaded, plus 4 hours (UTC).
  DateTime _expireTime;
  // Set when the app-open advert should show at the next frame.
  inline static bool showOpenAds = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowRewardedAd(const std::string& rewardMsg);
  void ShowInterstitialAd();
  void ShowRewardedInterstitialAd();
  void LoadBanner();
  void DestroyBannerAd();
  void notifyUnableToShowAds();
  // The player closes the playing advert (the overlay's close button).
  void OnCloseAdvert();

  bool interstitialLoaded() const { return _interstitialAd; }
  bool rewardedLoaded() const { return _rewardedAd; }
  bool rewardedInterstitialLoaded() const { return rewardedInterstitialAd; }
  bool bannerShown() const { return _bannerView; }
  bool appOpenLoaded() const { return _appOpenAd; }
  // An app-open advert is held and not stale.
  bool IsAdAvailable() const;
  void ShowAppOpenAd();
  void OnAppStateChanged(AppState state);

  void LoadInterstitialAd();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAd();
  void LoadAppOpenAd();
  Task<> CallbackToRewardFuction(std::string rewardName);

 private:
  int PlayedLevel() const { return rewards.currentLevel ? rewards.currentLevel() : 0; }
  void Load(AdKind kind);
  void OnFullScreenEnded(AdKind kind);
  LocalAdProvider::ShowCallbacks Callbacks(AdKind kind, std::function<void()> onReward);
  Task<> RetryInterstitialLater();
  Task<> PlayChallenge();
  Task<> ShowAppOpenWithDelay();
  void ResumeMusic();
  void Route(const std::string& rewardName);
  bool& Loaded(AdKind kind);

  bool _interstitialAd = false;
  bool _rewardedAd = false;
  bool rewardedInterstitialAd = false;
  bool _bannerView = false;
  bool _appOpenAd = false;
  EventToken _appStateToken = 0;
};

}  // namespace qm
