// The sticker picture on the home page and the sticker dialog.
#include "game/scenes/CanvasParts.h"
#include "game/scenes/CollectionsKit.h"

namespace qm {

void BuildStickers(CanvasParts&) {}

}  // namespace qm
