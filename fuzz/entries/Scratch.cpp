/*
 * Keeps one temporary folder for the whole process and reads and writes whole files in binary
 * mode, so bytes come back unchanged. Each FreshScratch call empties the folder, so files written
 * for an earlier input are gone after the next call.
 */
#include "fuzz/entries/Scratch.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace qm::fuzz {
namespace {

struct Folder {
  std::string path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-fuzz-XXXXXX").string();
    // mkdtemp fills in the X characters in place, hence the writable string; on failure it returns
    // null and path stays empty.
    if (char* made = ::mkdtemp(pattern.data())) path = made;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::string& FreshScratch() {
  static Folder folder;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder.path, ec))
    std::filesystem::remove_all(e.path(), ec);
  return folder.path;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteWhole(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace qm::fuzz
