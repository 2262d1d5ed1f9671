/*
 * Writes the amount left over the maximum, such as 3/9, and shakes the label's scale; without a
 * text both do nothing.
 */
#include "game/board/SingleShelveFrame.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"

namespace qm {

void SingleShelveFrame::WriteFrameLabel(int remain) {
  if (Text* t = amountTM.get()) t->text = fmt::format("{}/{}", remain, max);
}

void SingleShelveFrame::LabelAnim() {
  if (Text* t = amountTM.get())
    ShakeScale(t->transform(), 0.8f, 1.0f, 10, 90.0f, true, ShakeMode::Full).SetEase(Ease::InQuad);
}

}  // namespace qm
