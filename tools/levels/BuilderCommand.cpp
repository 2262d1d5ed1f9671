#include "tools/levels/BuilderCommand.h"

#include <cstdio>

namespace qm {

int BuilderCommand::Run(const std::string& command, const std::string&, const std::string&, int, bool) {
  std::fprintf(stderr, "builder %s: not available yet\n", command.c_str());
  return 2;
}

}  // namespace qm
