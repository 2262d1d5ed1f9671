#pragma once
// Building the board: the shelves of a layout under the board root, the deal of a level's goods
// onto them (200 ms after the set-up), clearing them, and the authoring record of the standing
// shelves. Owned by GameManager.
#include <memory>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "game/board/BoardLook.h"
#include "game/board/LevelData.h"
#include "game/board/LevelLatch.h"
#include "game/board/LiveBoard.h"

namespace qm {

class BoardBuilder : public Tracked {
 public:
  // The deal comes this long after the shelves.
  static constexpr int kDealDelayMs = 200;

  BoardBuilder(LiveBoard& live, const BoardLook& look, const LevelLatch& level, Random& rng)
      : _live(live), _look(look), _level(level), _rng(rng) {}

  void CreateShelveByData(const std::vector<ShelveData>& bigData);
  void PopulateGoodsToShelve(std::shared_ptr<LevelGoods> data);
  void ClearShelves();
  void AddGoodsToShelves(LevelGoods& data);
  void GatherAllGoods();
  // Adds the standing shelves as one more level to allShelvesDataOfLevel.json in the data folder.
  void AddShelvePosition();
  // The board's deal is waiting for its delay: the empty board then means "not dealt yet".
  bool DealPending() const { return _dealRun.Alive() && !_deal.done(); }
  // The deal belongs to the board it was made for.
  TrackRef TaskOwner() const;

 private:
  // How far the backdrop stands in front of the board camera.
  static constexpr float kBackdropDistance = 132.0f;
  void FrameCamera(const std::vector<ShelveData>& layout);
  const Template* GoodTemplate(int type) const;
  // How many challenge kinds (counting from 1) a level's mix may bring in, 1 or less for none.
  int ChallengeMixKinds() const;
  // Every kind the deal of `data` may make: its goods, the weekly find's model and the mix.
  std::vector<int> KindsOfDeal(const LevelGoods& data) const;
  Task<> DealAfterDelay(std::shared_ptr<LevelGoods> data);

  LiveBoard& _live;
  const BoardLook& _look;
  const LevelLatch& _level;
  Random& _rng;
  Task<> _deal;
  TrackRef _dealRun;
};

}  // namespace qm
