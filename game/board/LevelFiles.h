#pragma once
// The four level files' text, each split or parsed once, when first read: the level map reads the
// numbered levels' as the screens are built, the board all four when it starts.
#include <optional>
#include <vector>

#include "game/board/LevelData.h"
#include "game/board/TextAsset.h"

namespace qm {

class LevelFiles {
 public:
  LevelFiles(TextAsset map, TextAsset challMap, TextAsset shelves, TextAsset challShelves)
      : _map{std::move(map), std::move(challMap)}, _layout{std::move(shelves), std::move(challShelves)} {}

  const TextAsset& Map(bool challenge) const { return _map[challenge]; }
  const TextAsset& Layout(bool challenge) const { return _layout[challenge]; }
  // The goods text split into levels (LevelData::SplitMapData).
  const std::vector<LevelPieces>& Pieces(bool challenge) const;
  // The layout file parsed (LevelData::ParseLayouts).
  const LayoutFile& Layouts(bool challenge) const;

 private:
  TextAsset _map[2], _layout[2];
  mutable std::optional<std::vector<LevelPieces>> _pieces[2];
  mutable std::optional<LayoutFile> _layouts[2];
};

}  // namespace qm
