#pragma once
// A level label kept up to date apart from the HUDs: "Level n" while the level HUD is shown,
// "Challenge n" otherwise, whenever the board's current level changes.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"

namespace qm {

class Text;

class LevelTextController : public Component {
 public:
  Handle<Text> levelTM;

  void Start() override;
  void OnDestroy() override;
  void OnLevelChange(int level);

 private:
  EventToken _token = 0;
  bool _subscribed = false;
};

}  // namespace qm
