/*
 * Turns the level texts into data a board can be built from. Load has to run first, because it
 * fills the piece lists and layout files that the later lookups index by a 1-based number. Prepare
 * is the gate before a build: it gets the goods through Translate, finds the matching layout,
 * gathers the problems and hands the layout out only when there are none. A numbered level's goods
 * are shared through `current`, while a challenge is parsed again on each call.
 */
#include "game/board/LevelSource.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "game/board/solver/LayoutGeometry.h"

namespace qm {

void LevelSource::Load() {
  // The scene's files as the screens already read them, else the controller's own text.
  const std::shared_ptr<const LevelFiles> files =
      _texts.levelFiles ? _texts.levelFiles
                        : std::make_shared<LevelFiles>(_texts.mapData, _texts.challMapData, _texts.shelveData,
                                                       _texts.shelveChallData);
  _allLevelData = files->Pieces(false);
  _allChallData = files->Pieces(true);
  _shelveLayouts = files->Layouts(false);
  _challLayouts = files->Layouts(true);
  // Errors are only logged here and loading goes on, so one bad level does not block the others;
  // Prepare refuses the level concerned when it is asked for.
  for (const LayoutFile* f : {&_shelveLayouts, &_challLayouts}) {
    if (!f->ok()) Log::Error("{}", f->fileError);
    for (const std::string& e : f->errors)
      if (!e.empty()) Log::Error("{}", e);
  }
}

const TextAsset& LevelSource::MapAsset(const PlayMode& mode) const {
  return mode.challenge ? _texts.challMapData : _texts.mapData;
}

const TextAsset& LevelSource::LayoutAsset(const PlayMode& mode) const {
  return mode.challenge ? _texts.shelveChallData : _texts.shelveData;
}

std::shared_ptr<LevelGoods> LevelSource::Translate(const PlayMode& mode, int n) {
  // The kept goods are returned whatever `n` is, so ClearLevelData has to run before a different
  // numbered level is asked for.
  if (!mode.challenge && current) return current;
  std::shared_ptr<LevelGoods> data = Parse(mode, n);
  if (data && !mode.challenge) current = data;
  return data;
}

std::shared_ptr<LevelGoods> LevelSource::Parse(const PlayMode& mode, int n) const {
  const std::vector<LevelPieces>& lines = Pieces(mode);
  const TextAsset& asset = MapAsset(mode);
  // The number is 1-based and the list 0-based: with 40 lines, 1 reads lines[0], 40 reads
  // lines[39], and 0 or 41 is refused.
  if (n < 1 || n > static_cast<int>(lines.size())) {
    Log::Error("{}: there is no line {} (the file has {} lines)", asset.name, n, lines.size());
    return nullptr;
  }
  auto data = std::make_shared<LevelGoods>();
  std::string err;
  if (!LevelData::TranslatePieces(lines[n - 1], *data, err, asset.name, n)) {
    Log::Error("{}", err);
    return nullptr;
  }
  return data;
}

// `data` is filled before the layout is checked, so it may hold goods even when the result is
// false; go by the return value. `layout` is written only on success and may be null when just the
// check is wanted.
bool LevelSource::Prepare(const PlayMode& mode, int n, std::shared_ptr<LevelGoods>& data,
                          ShelveLayout* layout) {
  const LayoutFile& layouts = mode.challenge ? _challLayouts : _shelveLayouts;
  const TextAsset& layoutAsset = LayoutAsset(mode);
  data = Translate(mode, n);
  if (!data) return false;
  if (!layouts.ok()) {
    Log::Error("{}", layouts.fileError);
    return false;
  }
  if (n < 1 || n > static_cast<int>(layouts.levels.size())) {
    Log::Error("{}: there is no level {} (the file has {})", layoutAsset.name, n, layouts.levels.size());
    return false;
  }
  if (!layouts.errors[n - 1].empty()) {
    Log::Error("{}", layouts.errors[n - 1]);
    return false;
  }
  const ShelveLayout& l = layouts.levels[n - 1];
  const std::vector<Template>& shelves = _look.shelfTemplates;
  std::vector<std::string> problems =
      LevelData::Check(*data, l, static_cast<int>(_look.goodTemplates.size()),
                       static_cast<int>(_look.challengeGoodTemplates.size()), MapAsset(mode).name, n);
  if (l.empty()) problems.push_back(fmt::format("{}: level {} has no shelves", layoutAsset.name, n));
  // Any other field of view leaves every good off the screen or at no point at all.
  if (!l.empty() && !LayoutGeometry::UsableZoom(l.back().zoomSize))
    problems.push_back(
        fmt::format("{}: level {}: zoomSize {} is not a usable field of view (between 1 and 120)",
                    layoutAsset.name, n, l.back().zoomSize));
  // The type is an index into the shelf templates: with 5 of them, 0 to 4 pass if their slot is
  // filled, and 5 or -1 is a problem.
  for (size_t k = 0; k < l.size(); ++k)
    if (l[k].type < 0 || l[k].type >= static_cast<int>(shelves.size()) || !shelves[l[k].type])
      problems.push_back(fmt::format("{}: level {}, shelf {}: no shelf template for type {}",
                                     layoutAsset.name, n, k, l[k].type));
  if (!problems.empty()) {
    for (const std::string& p : problems) Log::Error("{}", p);
    Log::Error("Level {} is not built", n);
    // Without this, Translate would go on answering with the goods of the refused level. A
    // challenge never stores its goods in `current`, so it must not clear what a numbered level
    // keeps there.
    if (!mode.challenge) ClearLevelData();
    return false;
  }
  if (layout) *layout = l;
  return true;
}

}  // namespace qm
