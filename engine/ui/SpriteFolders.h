#pragma once
// Folders of images as the resources hold them: every image of a folder, in the folder's load
// order. Pictures made in code are registered under their folder name once; loading a folder that
// has none gives an empty list.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace qm {

class SpriteFolders {
 public:
  using List = std::vector<std::shared_ptr<const Sprite>>;
  // Replaces what the folder holds.
  static void Register(const std::string& folder, List sprites);
  static List LoadAll(const std::string& folder);
  static void Clear();
};

}  // namespace qm
