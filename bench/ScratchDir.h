#pragma once
// A scratch folder for one benchmark, removed with it.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace qm::bench {

struct ScratchDir {
  std::string path = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
  bool ok = ::mkdtemp(path.data()) != nullptr;
  ~ScratchDir() {
    if (ok) std::filesystem::remove_all(path);
  }
};

}  // namespace qm::bench
