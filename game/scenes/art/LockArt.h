#pragma once
// The lock cover of a shelf: a glass pane over the front, two crossed chains and a padlock with
// the matches-to-go counter on it. Built under `shelf` as Lock / Cover / Glass (the glass, three
// levels below the shelf, has its own touch target), Cover / Chain1, Chain2, Padlock and
// Lock / LockCountHolder / LockCount, and wired into the shelf's lock fields. Chains and glass
// break with "animation", the padlock with "broken"; LockBreakAnimator draws the breaks.
#include <glm/glm.hpp>

namespace qm {

class Object;
class Shelve;

class LockArt {
 public:
  static constexpr float kChainSeconds = 0.6f;
  static constexpr float kPadlockSeconds = 0.5f;
  static constexpr float kShatterSeconds = 0.45f;  // the glass

  // `size` is the shelf's front opening (width, height) and `centreY` the opening's middle.
  static Object* BuildLockCover(Object& shelf, Shelve& sh, const glm::vec2& size, float centreY);
};

}  // namespace qm
