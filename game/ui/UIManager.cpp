#include "game/ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/ui/BaseUI.h"

namespace qm {

namespace {
constexpr const char* kCanvasName = "Canvas";
}

void UIManager::Awake() {
  if (_instance && _instance != this) {
    Destroy(this);
    return;
  }
  _instance = this;
  _uiRoot = scene() ? scene()->Find(kCanvasName) : nullptr;
  _currentUIName = kBlankName;
  _queueNextUI.clear();
  _stateToken = BaseUI::OnStateChange.Subscribe([this](ACTION_STATE s) { BaseUI_OnStateChange(s); });
  _subscribed = true;
}

void UIManager::OnDestroy() {
  // The event is class-wide and outlives this scene: a dead manager must not stay subscribed.
  if (_subscribed) BaseUI::OnStateChange.Unsubscribe(_stateToken);
  _subscribed = false;
  if (_instance == this) _instance = nullptr;
}

void UIManager::currentUIName(const std::string& name) {
  _currentUIName = name;
  Log::Info("Change current UI Name ===> {}", name);
}

Object* UIManager::GetUI(const std::string& name) const {
  if (!_uiRoot && scene()) _uiRoot = scene()->Find(kCanvasName);
  Object* root = _uiRoot.get();
  if (!root) return nullptr;
  for (Transform* child : root->transform().children()) {
    Object* o = child->gameObject();
    if (o && !o->destroyPending() && o->name() == name) return o;
  }
  return nullptr;
}

BaseUI* UIManager::FindBaseUI(const std::string& name, bool logMissing) const {
  Object* o = GetUI(name);
  BaseUI* ui = o ? o->GetComponent<BaseUI>() : nullptr;
  if (!ui && logMissing) {
    if (!o)
      Log::Error("UIManager: no screen named \"{}\" under \"{}\"", name, kCanvasName);
    else
      Log::Error("UIManager: \"{}/{}\" has no BaseUI component", kCanvasName, name);
  }
  return ui;
}

bool UIManager::Show(const std::string& newUIName) {
  if (_currentUIName == newUIName && newUIName == kBlankName) {
    Log::Info("Don't show UI: {}", _currentUIName);
    return false;
  }
  Object* current = GetUI(_currentUIName);
  if (current && current->activeInHierarchy()) {
    _queueNextUI.push_back(newUIName);
    HideUI(_currentUIName);
    return true;
  }
  currentUIName(newUIName);
  return ShowUI(newUIName);
}

bool UIManager::ShowUI(const std::string& name) {
  BaseUI* ui = FindBaseUI(name, true);
  if (!ui) return false;
  ui->Show();
  return true;
}

void UIManager::HideUI(const std::string& name) {
  if (BaseUI* ui = FindBaseUI(name, false)) ui->Hide();
}

void UIManager::BaseUI_OnStateChange(ACTION_STATE state) {
  if (state != ACTION_STATE::DONE_HIDE || _queueNextUI.empty()) return;
  std::string name = _queueNextUI.front();
  _queueNextUI.pop_front();
  if (_queueNextUI.empty())
    Show(name);
  else
    HideUI(name);
}

}  // namespace qm
