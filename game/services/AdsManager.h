#pragma once
// The main scene's gateway to the advert provider: it loads the interstitial, rewarded and rewarded
// interstitial adverts (and reloads each after it closes), shows interstitials under the pacing and
// level rules, keeps the banner of the level screens, and hands the reward of a watched rewarded
// advert to the operation its message names (CallbackToRewardFuction).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "game/services/LocalAdProvider.h"

namespace qm {

class BuyMoreUI;
class Transition;
class FirebaseSetup;

class AdsManager : public Component {
 public:
  static AdsManager* Instance() { return _instance; }

  Handle<BuyMoreUI> buyMoreUI;
  Handle<Transition> transition;
  Handle<FirebaseSetup> firebase;
  Handle<Object> adOverlay;    // shown while a full-screen advert plays
  Handle<Object> bannerStrip;  // the banner at the bottom of the level screen

  void Awake() override;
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

  void LoadInterstitialAd();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAd();
  Task<> CallbackToRewardFuction(std::string rewardName);

 private:
  void Load(AdKind kind);
  void OnFullScreenEnded(AdKind kind);
  LocalAdProvider::ShowCallbacks Callbacks(AdKind kind, std::function<void()> onReward);
  Task<> RetryInterstitialLater();
  Task<> PlayChallenge();
  void Route(const std::string& rewardName);
  bool RouteMenuPages(const std::string& rewardName);
  bool& Loaded(AdKind kind);

  inline static AdsManager* _instance = nullptr;
  bool _interstitialAd = false;
  bool _rewardedAd = false;
  bool rewardedInterstitialAd = false;
  bool _bannerView = false;
  bool _appOpenAd = false;
};

}  // namespace qm
