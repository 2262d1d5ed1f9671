#pragma once
// The loading scene's one job: count the launch, note the first launch's date, show the app-open
// advert of later launches, and load the main scene as soon as the advert is done, or after 5 s
// at the latest (FinishLoad, which only the first caller gets through). The first launch loads the
// main scene at once, without an advert.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Tween.h"

namespace qm {

class Image;

class MyLoadingScreen : public Component {
 public:
  // The longest a later launch waits for its advert before the main scene loads.
  static constexpr float kAdvertWaitSeconds = 5.0f;

  bool _appOpenAd = false;  // an app-open advert is loaded and held
  DateTime _expireTime;
  Tween seq;  // the fallback timer
  bool doneLoading = false;
  // The loading screen's own app-open advert unit (a setting of the build).
  std::string _appOpenAdUnitId = "loading-app-open";

  // The scene's look: the bar fills over the wait and is full when the main scene loads; the
  // advert overlay shows while the app-open advert plays.
  Handle<Image> progressBar;
  Handle<Object> adOverlay;

  void Start() override;
  void Update() override;
  // Ends the loading scene: loads the main scene, once.
  void FinishLoad();
  // How far the loading has come, 0 to 1 (what the bar shows).
  float Progress() const;

 private:
  void LoadAppOpenAd();
  void ShowAppOpenAd();

  double _startTime = 0;
  std::shared_ptr<Engine::SceneLoad> _load;
};

}  // namespace qm
