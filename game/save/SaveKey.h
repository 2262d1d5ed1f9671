#pragma once
// A save key is a member of the saved-game record, so a misspelt key or a value of the wrong type
// does not compile: store->Get(&GameData::gold), store->Set(&GameData::isSoundOn, true).
#include "game/save/GameData.h"

namespace qm {

template <class T>
using SaveKey = T GameData::*;

// The member's name in the save file (GameData::Fields()), for logs and the bridge; "" for a
// member that Fields() does not list.
template <class T>
const char* KeyName(SaveKey<T> key) {
  for (const GameData::Field& f : GameData::Fields())
    if (const auto* m = std::get_if<SaveKey<T>>(&f.member); m && *m == key) return f.name;
  return "";
}

}  // namespace qm
