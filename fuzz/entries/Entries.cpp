/*
 * Pairs the fuzz entry functions with the names they are listed under, in one table built on the
 * first call and shared by reference afterwards.
 */
#include "fuzz/FuzzEntries.h"

namespace qm::fuzz {

const std::vector<NamedEntry>& Entries() {
  static const std::vector<NamedEntry> entries{
      {"goods_text", GoodsText},
      {"layout", Layout},
      {"save", Save},
      {"catalogue", Catalogue},
      {"builder", BuilderFiles},
      {"bridge_line", BridgeLine},
      {"game_save", GameSave},
      {"remote_config", RemoteConfig},
  };
  return entries;
}

}  // namespace qm::fuzz
