// The level files: goods text and layout JSON.
#include <fmt/format.h>

#include "fuzz/FuzzEntries.h"
#include "game/board/LevelData.h"
#include "game/board/solver/DealVariants.h"

namespace qm::fuzz {

// Takes each line of the text through translation, the layout check and the deal's rewrites, and
// stops at the first broken rule. A refused line is no failure as long as its message gives the
// place.
std::string GoodsText(std::string_view bytes) {
  const std::vector<LevelPieces> lines = LevelData::SplitMapData(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    LevelGoods goods;
    std::string err;
    const int line = static_cast<int>(i + 1);
    if (!LevelData::TranslatePieces(lines[i], goods, err, "map.txt", line)) {
      if (err.rfind(fmt::format("map.txt: line {}, piece ", line), 0) != 0)
        return "a refused line's message does not name the file, line and piece: " + err;
      continue;
    }
    // A layout of plain, counter and sliding shelves in turn, one per piece.
    ShelveLayout layout(goods.size());
    // Five pieces get the types 0, 1, 2, 0, 1.
    for (size_t k = 0; k < layout.size(); ++k) layout[k].type = static_cast<int>(k % 3);
    for (const std::string& p : LevelData::Check(goods, layout, 100, 9, "map.txt", line))
      if (p.rfind(fmt::format("map.txt: line {}", line), 0) != 0) return "a problem without its place: " + p;
    // The deal's rewrites, as a numbered level past 6 gets them.
    for (int target : LevelData::GetNumbersAppearingMoreThanTwelveTimes(goods)) {
      // Every target starts from its own copy, so one rewrite cannot use up the goods the next
      // target was picked for.
      LevelGoods g = goods;
      LevelData::ReplaceFirstSixOccurrences(g, target, 301);
      if (!LevelData::ContainsValue(g, 301)) return fmt::format("{} was not replaced", target);
    }
    // Unlike the rewrites above, these change goods itself: each model is injected into the result
    // of the one before, and Mixes below works on the sum of them.
    for (int model : DealVariants::WeeklyModels()) DealVariants::InjectWeekly(goods, model, 7);
    MixCount count;
    auto mixes = DealVariants::Mixes(goods, &count);
    if (mixes.size() > DealVariants::kMaxMixes || mixes.size() != count.taken)
      return fmt::format("{} mixes made, {} counted, at most {}", mixes.size(), count.taken,
                         DealVariants::kMaxMixes);
  }
  return "";
}

// Parses the layouts, writes them out and parses them again; the two parses must agree. A file
// refused as a whole ends the run early, with only its message checked.
std::string Layout(std::string_view bytes) {
  const LayoutFile file = LevelData::ParseLayouts(bytes, "shelves.json");
  if (!file.ok()) {
    if (file.fileError.rfind("shelves.json: ", 0) != 0)
      return "the file's message lacks its name: " + file.fileError;
    return "";
  }
  // The loop below reads errors by the index of levels, so the sizes must be known to match first.
  if (file.levels.size() != file.errors.size()) return "levels and messages do not pair up";
  for (size_t n = 0; n < file.levels.size(); ++n)
    if (!file.errors[n].empty() &&
        (!file.levels[n].empty() ||
         file.errors[n].rfind(fmt::format("shelves.json: level {}", n + 1), 0) != 0))
      return "a refused level kept shelves or lost its place: " + file.errors[n];
  // Refused levels are known to be empty by now. They are written out as empty layouts, and the
  // second parse must accept those without a message too.
  const std::string again = LevelData::LayoutsToJson(file.levels);
  const LayoutFile reread = LevelData::ParseLayouts(again, "again");
  if (!reread.ok()) return "the layout written back does not read: " + reread.fileError;
  for (const std::string& e : reread.errors)
    if (!e.empty()) return "a level written back does not read: " + e;
  if (reread.levels != file.levels) return "the layout read back differs:\n" + again;
  return "";
}

}  // namespace qm::fuzz
