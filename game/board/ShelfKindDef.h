#pragma once
// Each kind of shelf described once: its value in the level data, its names, its rules, the
// component that plays it, its look and its first-time hint. The board, the solver, the level
// check, the hints, the level map, the art and the editor read the rows; nothing else names a kind.
// Rows are made from DefaultShelfKindDef() in ShelfKinds.cpp.
#include <glm/glm.hpp>
#include <span>

namespace qm {

class Object;
class Shelve;

// The values of "type" in shelves.json (`ShelveData::type`, `Shelve::shelveType` keep the int).
enum class ShelfKind : int { Plain = 0, Counter = 1, Sliding = 2 };

// What the art adds to a kind's palette.
enum class ShelfTrim { None, CounterSlot, Wheels };

struct ShelfPalette {
  glm::vec4 frame, back, board, lip;
};

struct ShelfKindDef {
  ShelfKind value = ShelfKind::Plain;
  const char* name = "plain";     // the editor, the level check
  const char* title = "";         // the level map's first appearances
  char solverLetter = 0;          // SolverBoard::Describe; upper case in level plans and the level table
  bool takesDrops = true;         // BoardRules::TakesDrop
  bool offersRoom = true;         // BoardRules::OffersRoom; false also refuses the full-board rescue
  bool slides = false;            // drifts sideways: no screen-width rule, its own overlap rules
  bool oneTokenPerLayer = false;  // one good per layer in the middle spot, a counter of goods left
  Shelve* (*addComponent)(Object&) = nullptr;
  ShelfPalette palette{};
  ShelfTrim trim = ShelfTrim::None;
  int hintId = 0;              // saved in "shownShelfHints" once shown; 0: no first-time hint
  const char* hint = nullptr;  // the first-time caption

  int Value() const { return static_cast<int>(value); }
};

ShelfKindDef DefaultShelfKindDef();
// The rows, by value.
std::span<const ShelfKindDef> ShelfKinds();
// An unknown value reads as plain.
const ShelfKindDef& ShelfKindOf(int value);
inline const ShelfKindDef& ShelfKindOf(ShelfKind kind) { return ShelfKindOf(static_cast<int>(kind)); }

// What a level can bring in besides plain shelves, in the order the game introduces it (the
// first-time hints, the level map, the level table): the kinds with a hint, and between them the
// lock and mystery goods, which any kind of shelf may carry.
struct BoardSpecial {
  enum What { Kind, Lock, Mystery } what = Kind;
  const ShelfKindDef* kind = nullptr;  // what == Kind
};
std::span<const BoardSpecial> BoardSpecials();

}  // namespace qm
