#pragma once
// `quillmart-levels builder COMMAND`: the layout builder's commands without a window. The shelves
// they work on come from level N's layout (--level N [--challenge]) or from the data folder's
// builder.json; output goes to the data folder (--data DIR).
#include <string>
#include <vector>

namespace qm {

class BuilderCommand {
 public:
  static int Run(const std::string& command, const std::string& dataDir, const std::string& levelsDir,
                 int level, bool challenge, const std::vector<std::string>& values);
};

}  // namespace qm
