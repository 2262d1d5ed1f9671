#pragma once
// Replacing a file so that a reader, or the next start after a crash or power loss, sees either the
// old content or the new one, never a mix: write a temporary file in the same folder, flush and
// sync it, then rename it over the old one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct WriteResult {
  bool ok = true;
  std::string error;  // what failed and why, empty on success
  explicit operator bool() const { return ok; }
};

class AtomicFile {
 public:
  // Writes `text` as the whole content of `path`. Missing parent folders are created. On failure the
  // previous file (if any) is untouched and the temporary file is removed.
  static WriteResult Write(const std::string& path, std::string_view text);

  // Name of the temporary file used while replacing `path` (same folder, so the rename is atomic).
  static std::string TempPathFor(const std::string& path);

  // Files replaced so far by this process (each one a disk flush).
  static uint64_t ReplaceCount();

  // Test hook: the next writes fail after this many bytes of the temporary file are written, as
  // a full disk or a killed process would leave them. std::nullopt switches it off.
  static void FailWritesAfterBytesForTest(std::optional<size_t> bytes);
};

// The same as AtomicFile::Write.
WriteResult WriteFileAtomically(const std::string& path, std::string_view text);

}  // namespace qm
