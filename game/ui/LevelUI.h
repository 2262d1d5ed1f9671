#pragma once
// The level map ("LevelUI"): every numbered level as a node on a winding path that scrolls, the
// levels passed marked, the current one highlighted, and a flag where each special shelf is first
// met. It starts no level (levels are played in order from the home page); its button goes home.
#include <string>
#include <vector>

#include "engine/scene/Tracked.h"
#include "game/board/LevelData.h"
#include "game/ui/BaseUI.h"

namespace qm {

class Image;
class Text;
class ScrollRect;
class RectTransform;

class LevelUI : public BaseUI {
 public:
  // What the level data says a level brings first.
  struct Feature {
    int level = 0;  // 0: never
    std::string name;
  };
  enum class NodeState { Passed, Current, Ahead };
  struct Node {
    Handle<Image> disc;
    Handle<Text> number;
    Handle<Object> ring;  // the current level's highlight
    Handle<Object> star;  // a passed level's mark
    Handle<Object> hard;  // a hard level's badge
  };

  Handle<ScrollRect> scroll;
  Handle<RectTransform> content;
  std::vector<Node> nodes;  // index = level - 1
  std::vector<Feature> features;
  std::vector<int> hardLevels;  // hard_levels.json: the levels marked hard

  // The "hardLevels" of hard_levels.json's text; none when it does not read.
  static std::vector<int> HardLevels(std::string_view json);
  // The levels whose node lies wholly inside the scroll view as it stands.
  std::vector<int> LevelsInView() const;

  // The first level with a counter shelf, a locked shelf, a sliding shelf and mystery goods, from
  // the goods text and the layout JSON (0 when none has it).
  static std::vector<Feature> FirstAppearances(std::string_view goodsText, std::string_view layoutJson);
  // The same from the files already split and parsed.
  static std::vector<Feature> FirstAppearances(const std::vector<LevelPieces>& lines,
                                               const LayoutFile& layouts);

  Task<> ShowAction() override;
  void OnHome();
  // The back key goes home, as the home button does.
  void OnBack() override { OnHome(); }
  // The saved level's node drawn as current, earlier ones as passed; the map scrolled to it.
  void Refresh();
  NodeState StateOf(int level) const;
  int currentLevel() const { return _current; }

 private:
  int _current = 1;
};

}  // namespace qm
