#pragma once
// A plain copy of the board as it stands, for the automation layer, the tests and the tools: every
// shelf with its lock, counter and layers (front first) of goods, and the controller's level, mode,
// combo and drag. Taking one changes nothing on the board.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class GameManager;

struct BoardGoodState {
  int type = 0;
  int spot = 0;
  bool mystery = false;
  bool shown = true;  // active in the hierarchy (layers further back are hidden)
  glm::vec3 position{0.0f};
};

struct BoardShelfState {
  struct Counter {
    int currentAmount = 0, maxCap = 0;
  };
  int index = 0;
  int type = 0;  // shelveType
  glm::vec3 position{0.0f};
  bool locked = false;
  int lockCount = 0, maxLock = 0;
  bool collider = false;  // touchable
  std::vector<std::vector<BoardGoodState>> layers;
  std::optional<Counter> counter;  // counter shelves only
};

struct BoardState {
  int level = 0;       // CurrentLevel
  int builtLevel = 0;  // the layout and goods the last start or reset built
  std::string mode;    // "level", "challenge" or "none": the shown HUD
  size_t allGoods = 0;
  int comboLevel = 0;
  float comboBarProgress = 0;
  bool isCompleteLevel = false;
  std::string levelEnd;  // "none", "completed", "replayed" or "left"
  bool dragging = false;
  std::vector<BoardShelfState> shelves;

  static BoardState Of(const GameManager& gm);
};

}  // namespace qm
