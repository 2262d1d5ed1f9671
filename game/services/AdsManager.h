#pragma once
// The main scene's gateway to the advert provider: it loads the interstitial, rewarded and rewarded
// interstitial adverts (and reloads each after it closes), shows interstitials under the pacing and
// level rules, keeps the banner of the level screens, and hands the reward of a watched rewarded
// advert to the grant its caller passed with it (CallbackToRewardFuction).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/AppState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/time/DateTime.h"
#include "game/services/LocalAdProvider.h"

namespace qm {

class FirebaseSetup;

class AdsManager : public Component {
 public:
  static AdsManager* Instance();  // the live one of the loaded scenes, bound in its scene's context

  Handle<FirebaseSetup> firebase;
  Handle<Object> adOverlay;    // shown while a full-screen advert plays
  Handle<Object> rewardHint;   // the overlay's promise of a reward, shown only when one is paid
  Handle<Object> bannerStrip;  // the banner at the bottom of the level screen
  // Set with the scene; the advert layer knows neither the board nor the screens, and an unset
  // hook does nothing. The level being played (the pacing and the banner read it), the rewarded
  // interstitial's one reward, and the toast.
  std::function<int()> currentLevel;
  std::function<void()> onRewardedInterstitial;
  std::function<void(const std::string&)> toast;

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

  // A rewarded advert for `placement` (its name in the log and in the replay below). `onReward`
  // runs once the player has watched it to the end, at the end of that frame and before the music
  // comes back; a caller that grants to itself holds a Handle, so a late reward finds it gone and
  // does nothing. Closed early, not ready or failed: nothing is granted.
  void ShowRewardedAd(std::string_view placement, std::function<void()> onReward);
  // The last grant asked for under `placement`, delivered again as a watched advert's would be
  // (tests and QA replay a reward by its name). None asked yet: logged, nothing granted.
  void RewardAgain(std::string_view placement);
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
  Task<> CallbackToRewardFuction(std::function<void()> onReward);
  // A full-screen advert of any kind covers the game now.
  bool FullScreenShowing() const { return LocalAdProvider::Get().playing(); }

 private:
  int PlayedLevel() const { return currentLevel ? currentLevel() : 0; }
  void Load(AdKind kind);
  void OnFullScreenEnded(AdKind kind);
  LocalAdProvider::ShowCallbacks Callbacks(AdKind kind, std::function<void()> onReward);
  Task<> RetryInterstitialLater();
  Task<> ShowAppOpenWithDelay();
  void ResumeMusic();
  bool& Loaded(AdKind kind);
  void Cover(AdKind kind);

  bool _interstitialAd = false;
  bool _rewardedAd = false;
  bool rewardedInterstitialAd = false;
  bool _bannerView = false;
  bool _appOpenAd = false;
  EventToken _appStateToken = 0;
  std::map<std::string, std::function<void()>, std::less<>> _lastReward;
};

}  // namespace qm
