#pragma once
// One scratch folder per process for the entries that need files, emptied before each input.
#include <string>
#include <string_view>

namespace qm::fuzz {

// The folder, emptied (made on first use, removed when the process ends).
const std::string& FreshScratch();
std::string ReadWhole(const std::string& path);
void WriteWhole(const std::string& path, std::string_view text);

}  // namespace qm::fuzz
