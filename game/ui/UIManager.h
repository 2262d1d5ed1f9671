#pragma once
// The one place that switches the main screen and opens and closes dialogs by name. Every screen
// and dialog is a direct child of the "Canvas" root, named by its screen name, with a BaseUI.
// There is one current main screen: a switch first plays the current screen's hide animation to its
// end and only then shows the next one (the names wait in a queue meanwhile). Dialogs open on top
// and never change the current screen.
#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"
#include "game/ui/ACTION_STATE.h"

namespace qm {

class Object;
class BaseUI;

class UIManager : public Component {
 public:
  // The name that stands for "no screen yet".
  static constexpr const char* kBlankName = " ";

  static UIManager* Instance();  // the live one of the loaded scenes, bound in its scene's context

  void Awake() override;
  void OnDestroy() override;

  // Switches the main screen. False when the name has no screen under "Canvas" (logged; the
  // current name is then already the missing one) or when the blank name is refused.
  bool Show(const std::string& newUIName);
  // Shows the named screen or dialog on top; the current screen and the queue stay as they are.
  bool ShowDialog(const std::string& name) { return ShowUI(name); }
  void Hide(const std::string& name) { HideUI(name); }
  void HideDialog(const std::string& name) { HideUI(name); }
  // The direct child of "Canvas" with this name, or null.
  Object* GetUI(const std::string& name) const;

  const std::string& currentUIName() const { return _currentUIName; }
  void currentUIName(const std::string& name);

  bool ShowUI(const std::string& name);
  void HideUI(const std::string& name);
  void BaseUI_OnStateChange(ACTION_STATE state);

  // The back key: the top dialog acts on it (BaseUI::OnBack); nothing happens while the input
  // blocker, the wipe, an advert or another full-screen overlay covers the screens.
  void OnBack();
  // The top screen or dialog the back key would reach, or null.
  BaseUI* TopUI() const;
  // Shows or hides the stats overlay (the object named kStatsName under "Canvas").
  void ToggleStats();
  static constexpr const char* kStatsName = "StatsOverlay";

  // Names waiting to be shown, oldest first.
  const std::deque<std::string>& queueNextUI() const { return _queueNextUI; }
  Object* uiRoot() const { return _uiRoot.get(); }

 private:
  Object* Root() const;
  BaseUI* FindBaseUI(const std::string& name, bool logMissing) const;

  mutable Handle<Object> _uiRoot;
  std::string _currentUIName = kBlankName;
  std::deque<std::string> _queueNextUI;
  std::vector<std::string> _stackPrevUI;  // kept empty
  EventToken _stateToken = 0, _backToken = 0, _statsToken = 0;
  bool _subscribed = false;
};

}  // namespace qm
