/*
 * Runs the shelf that shows one good at a time, giving every good a layer of its own. The counter
 * text is rewritten whenever its numbers change, and a layer update resets it from the real layer
 * count.
 */
#include "game/board/SingleShelve.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"

namespace qm {

void SingleShelve::FillGoods(Goods* good, const std::vector<glm::vec3>&, int, int col, int type) {
  good->type = type;
  // Row and spot list are ignored: goods stand in the middle, one behind another.
  good->shelvePos = 1;
  good->transform()->SetParent(transform());
  good->transform()->SetLocalPosition({0.0f, -0.25f, kLayerDepth * static_cast<float>(col)});
  good->gameObject()->SetActive(col == 0);
}

void SingleShelve::UpdateLayerList() {
  RebuildLayersByDepth();
  SortLayerList().Forget();
  // Must follow the rebuild, whose layer count it reads.
  SetCurrentCounter(RemainLayer());
}

Task<> SingleShelve::SortLayerList() { return AlignLayers(0.3f, 1); }

void SingleShelve::ShowLayerBehind() {
  int n = 0;
  // Works from the sorted children, not the layer list, and sets absolute depths 0, 3, 6.
  for (Goods* g : GoodsBelowByDepth()) {
    KillTweens(g->gameObject());
    TweenMoveZ(g->transform(), kLayerDepth * static_cast<float>(n), 0.2f);
    g->gameObject()->SetActive(n == 0);
    ++n;
  }
}

void SingleShelve::SetMaxCap(int amount) {
  maxCap = currentAmount = amount;
  WriteCounter();
}

void SingleShelve::SetCurrentCounter(int counter) {
  currentAmount = counter;
  WriteCounter();
}

void SingleShelve::ReduceGoodsCounter() {
  --currentAmount;
  WriteCounter();
}

void SingleShelve::WriteCounter() {
  if (TextMesh* tm = tmCounter.get()) tm->text = fmt::format("{}/{}", currentAmount, maxCap);
}

}  // namespace qm
