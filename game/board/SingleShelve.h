#pragma once
// The counter shelf: one good shown at a time, a "{0}/{1}" counter of the goods left out of those
// dealt. Goods can only be taken from it.
#include "engine/render/TextMesh.h"
#include "game/board/Shelve.h"

namespace qm {

class SingleShelve : public Shelve {
 public:
  int maxCap = 0;
  int currentAmount = 0;
  Handle<TextMesh> tmCounter;

  void FillGoods(Goods* good, const std::vector<glm::vec3>& objectPosition, int row, int col,
                 int type) override;
  void ShowLayerBehind() override;
  void UpdateLayerList() override;
  Task<> SortLayerList() override;
  int RelocateGoods() override { return 0; }

  void SetMaxCap(int amount);
  void SetCurrentCounter(int counter);
  void ReduceGoodsCounter();

 private:
  void WriteCounter();
};

}  // namespace qm
