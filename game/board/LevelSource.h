#pragma once
// Reading the level data: each mode's goods text split into lines and its shelf layouts parsed,
// once at start; a level's line translated on demand; and the checks a level must pass before it
// is built. Owned by GameManager, which keeps the numbered level's goods here as currentLevelData.
#include <memory>
#include <string>
#include <vector>

#include "game/board/BoardLook.h"
#include "game/board/LevelData.h"
#include "game/board/PlayMode.h"

namespace qm {

class LevelSource {
 public:
  // `look` for the templates a level must have, `texts` for the files.
  LevelSource(const BoardLook& look, const LevelTexts& texts) : _look(look), _texts(texts) {}

  // The numbered level being played, parsed once: kept until the level is won, lost or left.
  std::shared_ptr<LevelGoods> current;
  void ClearLevelData() { current.reset(); }

  // Splits and parses the four files the scene set; logs what does not read.
  void Load();
  const std::vector<LevelPieces>& Pieces(const PlayMode& mode) const {
    return mode.challenge ? _allChallData : _allLevelData;
  }
  // Level or challenge `number` (1-based): a numbered level answers `current` while it is kept; null
  // (logged) when missing or malformed.
  std::shared_ptr<LevelGoods> Translate(const PlayMode& mode, int number);
  // Everything a deal of this level needs, checked; logs and returns false when it cannot be built.
  bool Prepare(const PlayMode& mode, int number, std::shared_ptr<LevelGoods>& data, ShelveLayout* layout);

 private:
  const TextAsset& MapAsset(const PlayMode& mode) const;
  const TextAsset& LayoutAsset(const PlayMode& mode) const;
  // Line `number` of the mode's goods text, parsed afresh.
  std::shared_ptr<LevelGoods> Parse(const PlayMode& mode, int number) const;

  const BoardLook& _look;
  const LevelTexts& _texts;
  std::vector<LevelPieces> _allLevelData, _allChallData;
  LayoutFile _shelveLayouts, _challLayouts;
};

}  // namespace qm
