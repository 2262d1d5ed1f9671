#include "game/board/Goods.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/board/GameManager.h"

namespace qm {

void Goods::Awake() {
  _destroyAllToken = GameManager::OnDestroyAllGoods.Subscribe([this] { DestroySelf(); });
}

void Goods::OnDestroy() { GameManager::OnDestroyAllGoods.Unsubscribe(_destroyAllToken); }

void Goods::SwitchColor(bool isTopSide, bool isTween) {
  MeshRenderer* r = mRender.get();
  _mat = r ? r->material() : nullptr;
  if (!_mat) {
    Log::Info("Mat is null");
    return;
  }
  if (!isTopSide) {
    _mat->color = shadedColor;
  } else if (!isTween) {
    _mat->color = defaultColor;
  } else {
    Handle<MeshRenderer> renderer = mRender;
    const glm::vec4 from = shadedColor, to = defaultColor;
    TweenValue(0.0f, 1.0f, 0.4f, [renderer, from, to](float v) {
      if (MeshRenderer* mr = renderer.get()) {
        if (Material* m = mr->material()) m->color = from + (to - from) * std::clamp(v, 0.0f, 1.0f);
      }
    }).SetTarget(this);
  }
  r->shadowCastingMode = isTopSide ? ShadowCastingMode::On : ShadowCastingMode::Off;
}

void Goods::DestroySelf() {
  KillTweens(gameObject());
  KillTweens(this);
  Destroy(gameObject());
}

}  // namespace qm
