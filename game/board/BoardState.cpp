/*
 * Copies the live board into plain values that hold no handles. It walks the controller's shelves
 * in list order and each shelf's layers in turn, then reads level, mode, combo and drag through
 * GameManager's accessors. Shelves and goods whose handle is gone are skipped, so a shelf's place
 * in the copy can differ from its place in shelvesList.
 */
#include "game/board/BoardState.h"

#include "game/board/GameManager.h"
#include "game/board/SingleShelve.h"

namespace qm {

BoardState BoardState::Of(const GameManager& gm) {
  BoardState out;
  for (const Handle<Shelve>& h : gm.shelvesList) {
    Shelve* sh = h.get();
    if (!sh) continue;
    BoardShelfState s;
    s.index = sh->shelveIndex;
    s.type = sh->shelveType;
    s.position = sh->transform()->position();
    s.locked = sh->lockStatus();
    s.lockCount = sh->lockCount();
    s.maxLock = sh->maxLock;
    s.collider = sh->ColliderEnabled();
    for (const GoodsRow& layer : sh->goodsInLayerList) {
      std::vector<BoardGoodState> goods;
      for (const Handle<Goods>& gh : layer) {
        Goods* g = gh.get();
        if (!g) continue;
        goods.push_back({g->type, g->shelvePos, g->mystery, g->gameObject()->activeInHierarchy(),
                         g->transform()->position()});
      }
      // A layer with no living goods is still added, so layer numbers keep matching
      // goodsInLayerList.
      s.layers.push_back(std::move(goods));
    }
    if (auto* single = dynamic_cast<SingleShelve*>(sh))
      s.counter = BoardShelfState::Counter{single->currentAmount, single->maxCap};
    out.shelves.push_back(std::move(s));
  }
  const PlayMode* mode = gm.ShownMode();
  out.mode = mode ? mode->name : "none";
  out.level = gm.CurrentLevel();
  out.builtLevel = gm.builtLevel();
  out.allGoods = gm.allGoods.size();
  out.comboLevel = gm.ComboLevel();
  out.comboBarProgress = gm.ComboBarProgress();
  out.isCompleteLevel = gm.isCompleteLevel;
  // Indexed by the enum's value: a LevelEnd added without a name here would read past the array.
  static constexpr const char* kEnds[] = {"none", "completed", "replayed", "left"};  // LevelEnd's order
  out.levelEnd = kEnds[static_cast<int>(gm.levelEnd())];
  out.dragging = gm.CurrentGood() != nullptr;
  return out;
}

}  // namespace qm
