/*
 * Owns a uniquely named directory under the system's temporary folder, with helpers to build paths
 * in it and to read and write files.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/ReadFile.h"

namespace qm::test {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place and returns null on failure, which leaves _path empty.
    if (char* made = ::mkdtemp(pattern.data())) _path = made;
  }
  ~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps filesystem errors from throwing out of the destructor.
    std::filesystem::remove_all(_path, ec);
  }
  // A copy's destructor would delete the folder while the other object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return _path; }
  std::string File(const std::string& name) const { return _path + "/" + name; }

  static std::string Read(const std::string& file) { return ReadWholeFile(file).text.value_or(""); }
  static void Write(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }

 private:
  std::string _path;
};

}  // namespace qm::test
