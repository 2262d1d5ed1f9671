#pragma once
// Reading the level data: each mode's goods text split into lines and its shelf layouts parsed,
// once at start; a level's line translated on demand; and the checks a level must pass before it
// is built. Owned by GameManager.
#include <memory>
#include <string>
#include <vector>

#include "game/board/LevelData.h"
#include "game/board/PlayMode.h"
#include "game/board/TextAsset.h"

namespace qm {

class GameManager;

class LevelSource {
 public:
  explicit LevelSource(GameManager& gm) : _gm(gm) {}

  // Splits and parses the four files the scene set on the controller; logs what does not read.
  void Load();
  const std::vector<LevelPieces>& Pieces(const PlayMode& mode) const {
    return mode.challenge ? _allChallData : _allLevelData;
  }
  // Line `number` (1-based) of the mode's goods text; null (logged) when missing or malformed.
  std::shared_ptr<LevelGoods> Translate(const PlayMode& mode, int number) const;
  // Everything a deal of this level needs, checked; logs and returns false when it cannot be built.
  bool Prepare(const PlayMode& mode, int number, std::shared_ptr<LevelGoods>& data, ShelveLayout* layout);

 private:
  const TextAsset& MapAsset(const PlayMode& mode) const;
  const TextAsset& LayoutAsset(const PlayMode& mode) const;

  GameManager& _gm;
  std::vector<LevelPieces> _allLevelData, _allChallData;
  LayoutFile _shelveLayouts, _challLayouts;
};

}  // namespace qm
