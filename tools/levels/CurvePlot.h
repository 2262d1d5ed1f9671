#pragma once
// The difficulty curve of a checked set as a PNG: numbered levels as a line, challenges as dots
// at their unlock points.
#include <string>

#include "game/board/solver/LevelChecker.h"

namespace qm {

class CurvePlot {
 public:
  // Writes the plot; false (and `error`) when the file cannot be written.
  static bool Write(const SetReport& report, const std::string& path, std::string& error);
};

}  // namespace qm
