#pragma once
// The saved numbers that name a level, a challenge, a tier or an index, brought into their range
// when a save loads: a hand-edited or damaged file must not leave the game unplayable ("Level 0"
// with no shelves). Each correction is logged with its key and value.
#include "game/save/GameData.h"

namespace qm {

// Clamps each ranged member of `data` to its nearest sound value; returns how many it changed.
int ClampSavedRanges(GameData& data);

}  // namespace qm
