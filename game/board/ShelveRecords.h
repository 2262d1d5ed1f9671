#pragma once
// Standing shelves back into layout records (what a layout file holds), for the authoring files,
// the layout builder, the level editor and the level tools.
#include <vector>

#include "engine/scene/Tracked.h"
#include "game/board/ShelveData.h"

namespace qm {

class Shelve;

enum class ShelveLocks { Omit, Keep };

// One record per shelf still alive, in list order: its type and world position, and with Keep its
// lock (locked when maxLock > 0). The zoom stays at the layout default.
std::vector<ShelveData> ShelvesToRecords(const std::vector<Handle<Shelve>>& shelves, ShelveLocks locks);

}  // namespace qm
