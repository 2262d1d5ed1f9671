#pragma once
// `quillmart-levels builder COMMAND`: the layout builder's commands without a window.
#include <string>

namespace qm {

class BuilderCommand {
 public:
  static int Run(const std::string& command, const std::string& dataDir, const std::string& levelsDir,
                 int level, bool challenge);
};

}  // namespace qm
