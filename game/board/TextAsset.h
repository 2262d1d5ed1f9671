#pragma once
// An authored text file as the board reads it: its name (for messages) and its contents.
#include <string>

namespace qm {

struct TextAsset {
  std::string name;
  std::string text;
};

}  // namespace qm
