/*
 * Builds the table of shelf kinds on first use and hands out views into it. Each row starts as a
 * copy of the plain one and changes just what sets its kind apart, so a field left alone behaves
 * as on a plain shelf. Lookups index the table by the kind's int value, and the list of specials
 * points into the same static rows, so those references stay valid while the program runs.
 */
#include <array>

#include "engine/scene/Object.h"
#include "game/board/MovingShelve.h"
#include "game/board/ShelfKindDef.h"
#include "game/board/Shelve.h"
#include "game/board/SingleShelve.h"

namespace qm {

namespace {

// Wraps AddComponent for one shelf class in a plain function, so a row can store it as a pointer.
template <class T>
Shelve* Add(Object& o) {
  return o.AddComponent<T>();
}

std::array<ShelfKindDef, 3> MakeRows() {
  ShelfKindDef plain = DefaultShelfKindDef();

  ShelfKindDef counter = DefaultShelfKindDef();
  counter.value = ShelfKind::Counter;
  counter.name = "counter";
  counter.title = "Counter shelf";
  counter.solverLetter = 'c';
  counter.takesDrops = false;  // it gives goods, never takes one
  counter.offersRoom = false;
  counter.oneTokenPerLayer = true;
  counter.addComponent = &Add<SingleShelve>;
  counter.palette = {
      {0.47f, 0.63f, 0.95f, 1}, {0.86f, 0.91f, 1.0f, 1}, {0.64f, 0.77f, 0.99f, 1}, {0.34f, 0.48f, 0.88f, 1}};
  counter.trim = ShelfTrim::CounterSlot;
  counter.hintId = 1;
  counter.hint = "Counter shelf: its goods come out one at a time. Empty it!";

  ShelfKindDef sliding = DefaultShelfKindDef();
  sliding.value = ShelfKind::Sliding;
  sliding.name = "sliding";
  sliding.title = "Sliding shelf";
  sliding.solverLetter = 's';
  sliding.slides = true;
  sliding.addComponent = &Add<MovingShelve>;
  sliding.palette = {
      {0.42f, 0.80f, 0.64f, 1}, {0.87f, 0.98f, 0.91f, 1}, {0.62f, 0.89f, 0.74f, 1}, {0.27f, 0.64f, 0.50f, 1}};
  sliding.trim = ShelfTrim::Wheels;
  sliding.hintId = 2;
  sliding.hint = "Sliding shelf: it moves, grab goods as they pass";

  // The order must follow the enum's values: ShelfKindOf(2) reads rows[2], so swapping two entries
  // would give sliding shelves another kind's rules.
  return {plain, counter, sliding};
}

const std::array<ShelfKindDef, 3>& Rows() {
  static const std::array<ShelfKindDef, 3> rows = MakeRows();
  return rows;
}

}  // namespace

ShelfKindDef DefaultShelfKindDef() {
  ShelfKindDef def;
  def.addComponent = &Add<Shelve>;
  def.palette = {
      {0.95f, 0.66f, 0.42f, 1}, {1.0f, 0.91f, 0.76f, 1}, {0.99f, 0.79f, 0.55f, 1}, {0.86f, 0.53f, 0.32f, 1}};
  return def;
}

std::span<const ShelfKindDef> ShelfKinds() { return Rows(); }

const ShelfKindDef& ShelfKindOf(int value) {
  const auto& rows = Rows();
  // A negative value or one past the last row, such as 3, falls back to row 0.
  return value >= 0 && value < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(value)] : rows[0];
}

std::span<const BoardSpecial> BoardSpecials() {
  // Lock and Mystery belong to no single kind, so their pointer is null; check `what` before
  // following it.
  static const BoardSpecial specials[] = {{BoardSpecial::Kind, &ShelfKindOf(ShelfKind::Counter)},
                                          {BoardSpecial::Lock, nullptr},
                                          {BoardSpecial::Kind, &ShelfKindOf(ShelfKind::Sliding)},
                                          {BoardSpecial::Mystery, nullptr}};
  return specials;
}

}  // namespace qm
