#include "engine/ui/EventSystem.h"

#include <typeinfo>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace qm {

namespace {

// Reverse draw order: children last to first (each subtree top first), then the object itself. The
// object's map to canvas space and its rect come down from the parent, so each object costs the
// same whatever its depth, and nothing is allocated. A root canvas's own space is canvas space and its
// rect is the reference rectangle.
Graphic* HitInSubtree(const Object* o, const glm::vec2& p, const glm::mat4& parentToCanvas,
                      const UiRect& parentRect, bool canvasRoot = false) {
  if (!o->activeInHierarchy()) return nullptr;
  const RectTransform* rt = nullptr;
  bool masks = false, hasGraphic = false;
  for (auto& c : o->components()) {
    Component* comp = c.get();
    // Exact type tests first (these classes are final): far cheaper than casts on every element.
    const std::type_info& type = typeid(*comp);
    if (type == typeid(RectTransform)) {
      rt = static_cast<const RectTransform*>(comp);
    } else if (type == typeid(CanvasGroup)) {
      auto* g = static_cast<const CanvasGroup*>(comp);
      if (g->enabled() && !g->blocksRaycasts) return nullptr;  // lets rays through the whole subtree
    } else if (type == typeid(RectMask2D)) {
      masks = masks || comp->enabled();
    } else if (!hasGraphic && dynamic_cast<const Graphic*>(comp)) {
      hasGraphic = true;
    }
  }
  const glm::mat4 toCanvas = canvasRoot ? glm::mat4(1.0f) : parentToCanvas * o->transform().localMatrix();
  const UiRect rect = !rt ? UiRect{} : canvasRoot ? rt->rect() : rt->RectIn(parentRect);
  glm::vec2 local(0.0f);
  if (masks || hasGraphic) {
    local = RectTransform::PlanePoint(toCanvas, p);
    if (masks && rt && !rect.Contains(local)) return nullptr;
  }
  const auto& children = o->transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Graphic* g = HitInSubtree((*it)->gameObject(), p, toCanvas, rect)) return g;
  if (hasGraphic)
    for (auto& c : o->components())
      if (auto* g = dynamic_cast<Graphic*>(c.get());
          g && g->raycastTarget && g->isActiveAndEnabled() && g->RaycastLocal(local, rect))
        return g;
  return nullptr;
}

// The first enabled component of the object implementing handler interface I.
template <class I>
I* HandlerOn(Object* o) {
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<I*>(c.get())) return h;
  return nullptr;
}

// The nearest such handler at or above `from`, and its object.
template <class I>
I* FindHandler(Object* from, Object** owner = nullptr) {
  for (Object* o = from; o; o = o->parent())
    if (I* h = HandlerOn<I>(o)) {
      if (owner) *owner = o;
      return h;
    }
  return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
  _canvases.reserve(8);
  Input::Get();  // sampling must be hooked in before this step
  _hook = Engine::Current().AddHook(
      FramePhase::EarlyUpdate, [this] { Process(); }, kHookOrder);
}

EventSystem::~EventSystem() {
  if (Engine::HasCurrent()) Engine::Current().RemoveHook(_hook);
}

Graphic* EventSystem::RaycastTop(const glm::vec2& screen) const {
  Canvas::SortedForDrawing(_canvases);
  for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
    const glm::vec2 p = (*it)->ScreenToCanvasPoint(screen);
    if (Graphic* g = HitInSubtree((*it)->gameObject(), p, glm::mat4(1.0f), UiRect{}, true)) return g;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(const glm::vec2& screen) const {
  return RaycastTop(screen) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
  Input& in = Input::Get();
  return in.TouchCount() > 0 && IsPointerOverGameObject(in.TouchAt(0).position);
}

void EventSystem::Process() {
  Input& in = Input::Get();
  if (in.TouchCount() == 0) {
    if (_press || _drag) Up(_data.position, true);  // the touch vanished (input cleared)
    return;
  }
  const Touch t = in.TouchAt(0);
  switch (t.phase) {
    case TouchPhase::Began:
      Down(t.position);
      break;
    case TouchPhase::Moved:
      Move(t.position, t.deltaPosition);
      break;
    case TouchPhase::Stationary:
      break;
    case TouchPhase::Ended:
      Up(t.position, false);
      break;
    case TouchPhase::Canceled:
      Up(t.position, true);
      break;
  }
}

void EventSystem::Down(const glm::vec2& screen) {
  if (_press || _drag) Up(_data.position, true);  // a press that never saw its release
  _data = PointerEventData{};
  _data.position = _data.pressPosition = screen;
  Graphic* hit = RaycastTop(screen);
  Object* hitObject = hit ? hit->gameObject() : nullptr;
  _data.pointerCurrentRaycast = hitObject;
  if (hit)
    if (Canvas* c = Canvas::Of(hitObject)) _data.canvasPosition = c->ScreenToCanvasPoint(screen);

  Object* pressObject = nullptr;
  IPointerDownHandler* down = FindHandler<IPointerDownHandler>(hitObject, &pressObject);
  if (!down) FindHandler<IPointerClickHandler>(hitObject, &pressObject);
  _press = pressObject;
  _data.pointerPress = pressObject;

  // The selection follows the press: an interactable control becomes selected, anything else clears it.
  auto* selectable = pressObject ? pressObject->GetComponent<Selectable>() : nullptr;
  _selected = selectable && selectable->IsInteractable() ? pressObject : nullptr;

  Object* dragObject = nullptr;
  FindHandler<IDragHandler>(hitObject, &dragObject);
  _drag = dragObject;

  if (down) down->OnPointerDown(_data);
}

void EventSystem::Move(const glm::vec2& screen, const glm::vec2& delta) {
  _data.position = screen;
  _data.delta = delta;
  IDragHandler* drag = HandlerOn<IDragHandler>(_drag.get());
  if (!drag) return;
  if (Canvas* c = Canvas::Of(_drag.get())) _data.canvasPosition = c->ScreenToCanvasPoint(screen);
  if (!_data.dragging) {
    if (glm::distance(screen, _data.pressPosition) < dragThreshold) return;
    _data.dragging = true;
    // The drag takes the finger over: a control pressed under it is released and will not click.
    if (Object* press = _press.get(); press && press != _drag.get()) {
      _press.Reset();
      if (auto* up = HandlerOn<IPointerUpHandler>(press)) up->OnPointerUp(_data);
    }
    drag->OnBeginDrag(_data);
    drag = HandlerOn<IDragHandler>(_drag.get());  // the handler may have gone in its own callback
    if (!drag) return;
  }
  drag->OnDrag(_data);
}

void EventSystem::Up(const glm::vec2& screen, bool canceled) {
  _data.position = screen;
  _clicked = false;
  Object* press = _press.get();
  const bool dragged = _data.dragging;
  _press.Reset();
  if (auto* up = HandlerOn<IPointerUpHandler>(press)) up->OnPointerUp(_data);

  if (!canceled && press && !dragged) {
    Graphic* hit = RaycastTop(screen);
    Object* clickObject = nullptr;
    FindHandler<IPointerClickHandler>(hit ? hit->gameObject() : nullptr, &clickObject);
    if (clickObject == press)
      if (auto* click = HandlerOn<IPointerClickHandler>(press)) {
        click->OnPointerClick(_data);
        _clicked = true;
      }
  }
  if (dragged)
    if (auto* drag = HandlerOn<IDragHandler>(_drag.get())) drag->OnEndDrag(_data);
  _drag.Reset();
  _data.dragging = false;
}

EventSystem::TapResult EventSystem::Tap(Object* target) {
  TapResult r;
  if (!target) {
    r.reason = "no such object";
    return r;
  }
  if (!target->activeInHierarchy()) {
    r.reason = "not active";
    return r;
  }
  Canvas* canvas = Canvas::Of(target);
  RectTransform* rt = target->GetComponent<RectTransform>();
  if (!canvas || !rt) {
    r.reason = "not on a canvas";
    return r;
  }
  const glm::vec2 screen = canvas->CanvasToScreenPoint(rt->canvasCenter());
  Graphic* hit = RaycastTop(screen);
  if (!hit) {
    r.reason = "nothing receives a press at its centre";
    return r;
  }
  // Whether it could be pressed is judged before the press: a click handler may lock its own button.
  Object* own = nullptr;
  FindHandler<IPointerClickHandler>(target, &own);
  const Selectable* before = own ? own->GetComponent<Selectable>() : nullptr;
  const bool interactable = !before || before->IsInteractable();
  Down(screen);
  r.receiver = _press;
  Up(screen, false);

  Object* receiver = r.receiver.get();
  if (!own) {
    r.reason = "has no click handler";
  } else if (receiver != own) {
    r.reason = "covered by " + (receiver ? receiver->Path() : hit->gameObject()->Path());
  } else if (!interactable) {
    r.reason = "not interactable";
  } else if (!_clicked) {
    r.reason = "the click did not arrive";
  } else {
    r.clicked = true;
  }
  return r;
}

}  // namespace qm
