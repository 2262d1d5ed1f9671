/*
 * Draws the player's progress on the level map and works out from the level data where each
 * special shelf or mystery goods first turns up. Refresh copies the saved level into _current and
 * StateOf compares against that copy, so colours and marks are as fresh as the last Refresh, which
 * ShowAction runs. Node i stands for level i + 1 throughout. The scans of the level data are
 * static and touch no map state.
 */
#include "game/ui/LevelUI.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/board/LevelData.h"
#include "game/board/ShelfKindDef.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {
const glm::vec4 kPassed{0.36f, 0.74f, 0.29f, 1.0f};
const glm::vec4 kCurrent{0.96f, 0.60f, 0.18f, 1.0f};
const glm::vec4 kAhead{0.72f, 0.70f, 0.68f, 1.0f};
}  // namespace

std::vector<LevelUI::Feature> LevelUI::FirstAppearances(std::string_view goodsText,
                                                        std::string_view layoutJson) {
  return FirstAppearances(LevelData::SplitMapData(goodsText),
                          LevelData::ParseLayouts(layoutJson, "shelves.json"));
}

std::vector<LevelUI::Feature> LevelUI::FirstAppearances(const std::vector<LevelPieces>& lines,
                                                        const LayoutFile& layouts) {
  const std::span<const BoardSpecial> specials = BoardSpecials();
  // The result has one entry for each board special, in the table's order, so an index into
  // specials is also an index into out.
  std::vector<Feature> out;
  size_t mystery = 0;
  for (const BoardSpecial& s : specials) {
    if (s.what == BoardSpecial::Mystery) mystery = out.size();
    out.push_back({0, s.what == BoardSpecial::Kind   ? s.kind->title
                      : s.what == BoardSpecial::Lock ? "Locked shelf"
                                                     : "Mystery goods"});
  }
  // Both scans go from level 1 upwards, so the first mark is the lowest level and later ones are
  // ignored; 0 doubles as "not met yet".
  auto mark = [&](size_t which, int level) {
    if (out[which].level == 0) out[which].level = level;
  };
  for (size_t i = 0; i < layouts.levels.size(); ++i)
    for (const ShelveData& d : layouts.levels[i]) {
      const int level = static_cast<int>(i) + 1;
      for (size_t k = 0; k < specials.size(); ++k)
        if ((specials[k].what == BoardSpecial::Kind && &ShelfKindOf(d.type) == specials[k].kind) ||
            (specials[k].what == BoardSpecial::Lock && d.locked))
          mark(k, level);
    }
  // The outer loop stops after the level that sets the mystery entry; the rest of that level's
  // pieces are still read, but mark ignores them.
  for (size_t i = 0; i < lines.size() && out[mystery].level == 0; ++i)
    for (const std::string& piece : lines[i]) {
      size_t start = 0;
      // Splits a piece at "+" and ",": "12+7,30" gives 12, 7 and 30, then start becomes 8, past
      // the size of 7, and the loop ends. Empty parts, as in "12++7", are skipped by the end >
      // start test.
      while (start <= piece.size()) {
        size_t end = piece.find_first_of("+,", start);
        if (end == std::string::npos) end = piece.size();
        int value = 0;
        if (end > start && LevelData::ParseToken(std::string_view(piece).substr(start, end - start), value) &&
            LevelData::IsMystery(value))
          mark(mystery, static_cast<int>(i) + 1);
        start = end + 1;
      }
    }
  return out;
}

std::vector<int> LevelUI::HardLevels(std::string_view json) {
  std::vector<int> out;
  // Text that does not parse, or has no "hardLevels", throws and yields an empty list; an entry
  // that is not an integer is only skipped, so [3, "x", 7] gives 3 and 7.
  try {
    const nlohmann::json doc = nlohmann::json::parse(json);
    for (const auto& n : doc.at("hardLevels"))
      if (n.is_number_integer()) out.push_back(n.get<int>());
  } catch (const std::exception&) {
    out.clear();
  }
  return out;
}

std::vector<int> LevelUI::LevelsInView() const {
  std::vector<int> out;
  const ScrollRect* s = scroll.get();
  const RectTransform* view = s ? s->viewport.get() : nullptr;
  if (!view) return out;
  const auto v = view->GetCanvasCorners();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Image* disc = nodes[i].disc.get();
    const RectTransform* r = disc ? disc->rectTransform() : nullptr;
    if (!r) continue;
    const auto c = r->GetCanvasCorners();
    // Corner 0 serves as the minimum and corner 2 as the maximum; a disc that just touches the
    // view's edge still counts as inside.
    if (c[0].x >= v[0].x && c[0].y >= v[0].y && c[2].x <= v[2].x && c[2].y <= v[2].y)
      out.push_back(static_cast<int>(i) + 1);
  }
  return out;
}

LevelUI::NodeState LevelUI::StateOf(int level) const {
  if (level < _current) return NodeState::Passed;
  return level == _current ? NodeState::Current : NodeState::Ahead;
}

Task<> LevelUI::ShowAction() {
  Refresh();
  co_return;
}

void LevelUI::Refresh() {
  auto* store = DataPersistenceManager::Instance();
  // Set before the loop, because StateOf reads it. Without a store, or with a saved level below 1,
  // level 1 is current.
  _current = store ? std::max(1, store->Get(&GameData::unlockedLevel)) : 1;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const NodeState state = StateOf(static_cast<int>(i) + 1);
    Node& n = nodes[i];
    if (n.disc)
      n.disc->color = state == NodeState::Passed ? kPassed : state == NodeState::Current ? kCurrent : kAhead;
    if (n.ring) n.ring->SetActive(state == NodeState::Current);
    if (n.star) n.star->SetActive(state == NodeState::Passed);
  }
  // Past the last mapped level the map rests at its top.
  const int shown = std::min<int>(_current, static_cast<int>(nodes.size()));
  ScrollRect* s = scroll.get();
  if (!s || nodes.empty() || shown < 1) return;
  // Spreads the nodes evenly over 0 to 1: with 11 nodes, level 6 gives 5 / 10 = 0.5. A single node
  // would divide by zero, so it gets 0.
  const float t =
      nodes.size() > 1 ? static_cast<float>(shown - 1) / static_cast<float>(nodes.size() - 1) : 0.0f;
  s->SetNormalizedPosition(glm::vec2(0.0f, t));
}

void LevelUI::OnHome() {
  PlaySfx(SFX_NAME::CLICK);
  LightHaptic();
  if (UIManager* ui = UIManager::Instance()) ui->Show("MenuUI");
}

}  // namespace qm
