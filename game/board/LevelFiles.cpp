/*
 * Fills each split or parsed result on its first request and hands out a reference to the stored
 * copy from then on, with the challenge flag picking slot 0 or 1.
 */
#include "game/board/LevelFiles.h"

namespace qm {

const std::vector<LevelPieces>& LevelFiles::Pieces(bool challenge) const {
  std::optional<std::vector<LevelPieces>>& pieces = _pieces[challenge];
  if (!pieces) pieces = LevelData::SplitMapData(_map[challenge].text);
  return *pieces;
}

const LayoutFile& LevelFiles::Layouts(bool challenge) const {
  std::optional<LayoutFile>& layouts = _layouts[challenge];
  if (!layouts) layouts = LevelData::ParseLayouts(_layout[challenge].text, _layout[challenge].name);
  return *layouts;
}

}  // namespace qm
