/*
 * Lets a good follow its place on the shelf by tinting its material and switching its shadow, and
 * removes it when the board is cleared. The clear event reaches it from Awake until OnDestroy.
 */
#include "game/board/Goods.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardEvents.h"

namespace qm {

void Goods::Awake() {
  _destroyAllToken = BoardEvents::destroyAllGoods.Subscribe([this] { DestroySelf(); });
}

void Goods::OnDestroy() { BoardEvents::destroyAllGoods.Unsubscribe(_destroyAllToken); }

void Goods::SwitchColor(bool isTopSide, bool isTween) {
  MeshRenderer* r = mRender.get();
  // Taken afresh on each call; without a renderer or material nothing changes, the shadow mode
  // included.
  _mat = r ? r->material() : nullptr;
  if (!_mat) {
    Log::Info("Mat is null");
    return;
  }
  // A mystery good's "?" dims with it behind the front row, so it never reads as the front good's.
  MeshRenderer* markRenderer = mystery ? QuestionMark() : nullptr;
  Material* mark = markRenderer ? markRenderer->material() : nullptr;
  // A shaded channel of 0.5 gives the mark 0.8, brighter than the good but still dimmed; alpha
  // stays 1.
  const glm::vec4 markShaded(glm::vec3(shadedColor) * 1.6f, 1.0f);
  if (!isTopSide) {
    _mat->color = shadedColor;
    if (mark) mark->color = markShaded;
  } else if (!isTween) {
    _mat->color = defaultColor;
    if (mark) mark->color = glm::vec4(1.0f);
  } else {
    // Handles, not pointers, go into the tween, as either renderer may be destroyed during the 0.4
    // seconds.
    Handle<MeshRenderer> renderer = mRender;
    Handle<MeshRenderer> markHandle(mark ? markRenderer : nullptr);
    const glm::vec4 from = shadedColor, to = defaultColor;
    TweenValue(0.0f, 1.0f, 0.4f, [renderer, markHandle, from, to, markShaded](float v) {
      const float t = std::clamp(v, 0.0f, 1.0f);
      if (MeshRenderer* mr = renderer.get()) {
        if (Material* m = mr->material()) m->color = from + (to - from) * t;
      }
      if (MeshRenderer* mr = markHandle.get()) {
        if (Material* m = mr->material()) m->color = markShaded + (glm::vec4(1.0f) - markShaded) * t;
      }
    }).SetTarget(this);
  }
  r->shadowCastingMode = isTopSide ? ShadowCastingMode::On : ShadowCastingMode::Off;
}

MeshRenderer* Goods::QuestionMark() const {
  for (Transform* child : transform()->children())
    if (child->gameObject()->name() == "QuestionMark")
      return child->gameObject()->GetComponentInChildren<MeshRenderer>(true);
  return nullptr;
}

void Goods::DestroySelf() {
  KillTweens(gameObject());
  // The tint fade has the component as its target, so it is stopped separately from the object's
  // tweens.
  KillTweens(this);
  Destroy(gameObject());
}

}  // namespace qm
