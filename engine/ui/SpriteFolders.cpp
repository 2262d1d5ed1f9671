/*
 * Keeps a program-wide map from folder name to a list of shared sprites.
 */
#include "engine/ui/SpriteFolders.h"

#include <unordered_map>

namespace qm {

namespace {
std::unordered_map<std::string, SpriteFolders::List>& Folders() {
  static std::unordered_map<std::string, SpriteFolders::List> folders;
  return folders;
}
}  // namespace

void SpriteFolders::Register(const std::string& folder, List sprites) {
  Folders()[folder] = std::move(sprites);
}

SpriteFolders::List SpriteFolders::LoadAll(const std::string& folder) {
  auto it = Folders().find(folder);
  // Returned by value, so callers can edit their list without changing the registered one; the
  // sprites themselves are shared.
  return it == Folders().end() ? List{} : it->second;
}

void SpriteFolders::Clear() { Folders().clear(); }

}  // namespace qm
