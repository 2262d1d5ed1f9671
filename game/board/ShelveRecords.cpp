/*
 * Turns the shelves still standing into layout records, reading their present type and position.
 */
#include "game/board/ShelveRecords.h"

#include "game/board/Shelve.h"

namespace qm {

std::vector<ShelveData> ShelvesToRecords(const std::vector<Handle<Shelve>>& shelves, ShelveLocks locks) {
  std::vector<ShelveData> records;
  for (const Handle<Shelve>& h : shelves) {
    const Shelve* s = h.get();
    if (!s) continue;  // destroyed since it was listed
    ShelveData d;
    d.type = s->shelveType;
    if (locks == ShelveLocks::Keep) {
      // Uses the full lock, not the count left, so a shelf at 1 of 3 is still written as 3.
      d.locked = s->maxLock > 0;
      d.lockCount = s->maxLock;
    }
    d.position = Vector3S(s->transform()->position());
    records.push_back(d);
  }
  return records;
}

}  // namespace qm
