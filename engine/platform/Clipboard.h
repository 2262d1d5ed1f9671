#pragma once
// The system clipboard (SDL's). Without a video system (headless runs) nothing is copied.
#include <string>

namespace qm {

class Clipboard {
 public:
  // Puts `text` on the clipboard; false when there is no clipboard in this run or it refused.
  static bool SetText(const std::string& text);
};

}  // namespace qm
