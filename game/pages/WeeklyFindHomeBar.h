#pragma once
// One progress bar of the weekly find: the week's model, the current tier's reward with its label,
// "{0} / {1}" and the fill, the days left (or the Sunday countdown), and the complete tick. The
// home page and the event's dialog each hold one; the manager draws both.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/tween/Tween.h"

namespace qm {

class Image;
class Text;

class WeeklyFindHomeBar : public Component {
 public:
  Handle<Image> progressBar;
  std::vector<Handle<Object>> models;   // one per model, 7
  std::vector<Handle<Object>> rewards;  // one per tier, 7
  Handle<Text> rewardAmountTM, progressTM, timeCounterTM;
  Handle<Object> completeTickGO, bannerGO;
  Handle<Object> lightTrans;  // rays behind the reward; optional
  Handle<Object> currentReward;
  Tween tweenBar;

  // Shows only the model object `model`.
  void ShowModel(int model);
  // Shows only tier `tier`'s reward, growing from 0 to its own scale; at 7 the tick replaces the banner.
  void ShowReward(int tier, const std::string& label);
  // "{0} / {1}" of min(count, goal) and goal, and the fill count / goal (tweened over 1 s when animated).
  void ShowProgress(int count, int goal, bool animated);
  void SetFillNow(float fill);
  void ShowComplete();
  void SetTimeText(const std::string& text);
  // The reward rises and shrinks away, the rays turn behind it, the progress text shakes.
  void PlayRewardAnim();
  void OnClick();

 private:
  glm::vec3 RewardScale(Object* reward);
  std::vector<glm::vec3> _rewardScales;
};

}  // namespace qm
