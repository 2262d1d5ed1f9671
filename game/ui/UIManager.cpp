/*
 * Finds screens by name among the canvas's children and drives their showing and hiding. Show
 * either opens a screen at once or queues its name and hides the current one; the DONE_HIDE event
 * then comes back through BaseUI_OnStateChange, which takes the name from the queue and calls Show
 * again. Back presses and the stats toggle arrive as AppKeys events, subscribed in Awake and
 * released in OnDestroy.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AppKeys.h"
#include "game/ui/BaseUI.h"
#include "game/ui/BlockUI.h"

namespace qm {

namespace {
constexpr const char* kCanvasName = "Canvas";
}

UIManager* UIManager::Instance() { return BoundManager<UIManager>(); }

void UIManager::Awake() {
  // Only the first manager to bind goes on. A later one destroys itself before subscribing, and
  // _subscribed stays false so that OnDestroy does not release tokens it never got.
  if (!BindFirst(*this)) {
    Destroy(this);
    return;
  }
  _uiRoot = scene() ? scene()->Find(kCanvasName) : nullptr;
  _currentUIName = std::string(kBlankName);  // a plain assign trips g++ 12's -Wrestrict
  _queueNextUI.clear();
  _stateToken = BaseUI::OnStateChange.Subscribe([this](ACTION_STATE s) { BaseUI_OnStateChange(s); });
  _backToken = AppKeys::onBack.Subscribe([this] { OnBack(); });
  _statsToken = AppKeys::onToggleStats.Subscribe([this] { ToggleStats(); });
  _subscribed = true;
}

void UIManager::OnDestroy() {
  // The event is class-wide and outlives this scene: a dead manager must not stay subscribed.
  if (_subscribed) {
    BaseUI::OnStateChange.Unsubscribe(_stateToken);
    AppKeys::onBack.Unsubscribe(_backToken);
    AppKeys::onToggleStats.Unsubscribe(_statsToken);
  }
  _subscribed = false;
  scene()->ctx().Unbind(*this);
}

void UIManager::currentUIName(const std::string& name) {
  _currentUIName = name;
  Log::Info("Change current UI Name ===> {}", name);
}

Object* UIManager::Root() const {
  // Looks again while the handle is empty, so a canvas that appears after Awake is still found.
  if (!_uiRoot && scene()) _uiRoot = scene()->Find(kCanvasName);
  return _uiRoot.get();
}

Object* UIManager::GetUI(const std::string& name) const {
  Object* root = Root();
  if (!root) return nullptr;
  for (Transform* child : root->transform().children()) {
    Object* o = child->gameObject();
    // An object waiting to be destroyed must not hide a live one of the same name. Inactive
    // children do match, which is how a hidden screen can be shown.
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
  // At the start the current name is blank, so normally nothing is found and the first screen
  // opens without a hide.
  Object* current = GetUI(_currentUIName);
  if (current && current->activeInHierarchy()) {
    // A name with no screen must not hide the current one and leave nothing shown.
    if (!FindBaseUI(newUIName, true)) return false;
    // Queued before the hide begins, because the DONE_HIDE handler shows nothing if the queue is
    // empty.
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
  // Copied, since pop_front destroys the string that front() refers to.
  std::string name = _queueNextUI.front();
  _queueNextUI.pop_front();
  // Only the last queued name is shown. With A and B waiting, the first DONE_HIDE takes A and just
  // asks it to hide; the next one takes B and shows it.
  if (_queueNextUI.empty())
    Show(name);
  else
    HideUI(name);
}

namespace {
// An overlay that is not a screen but covers them all (the wipe, an advert, the new-goods reveal,
// the input blocker): a stretched rect over the whole canvas.
bool CoversScreens(Object* o) {
  const RectTransform* rt = RectTransform::Of(o);
  return rt && rt->anchorMin == glm::vec2(0.0f) && rt->anchorMax == glm::vec2(1.0f);
}
}  // namespace

BaseUI* UIManager::TopUI() const {
  if (BlockUI* block = BlockUI::Instance(); block && block->IsActive()) return nullptr;
  Object* root = Root();
  if (!root) return nullptr;
  const auto& children = root->transform().children();
  // Later siblings draw and take touches on top.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Object* o = (*it)->gameObject();
    if (!o || !o->activeInHierarchy() || o->destroyPending()) continue;
    if (BaseUI* ui = o->GetComponent<BaseUI>()) {
      // A dialog playing its hide no longer counts, so back goes to what lies beneath it.
      if (ui->closing()) continue;
      return ui;
    }
    // The stats overlay is exempt, so back still works while it is up; small objects without a
    // BaseUI are passed over too.
    if (o->name() != kStatsName && CoversScreens(o)) return nullptr;
  }
  return nullptr;
}

void UIManager::OnBack() {
  if (BaseUI* top = TopUI()) top->OnBack();
}

void UIManager::ToggleStats() {
  if (Object* stats = GetUI(kStatsName)) stats->SetActive(!stats->activeSelf());
}

}  // namespace qm
