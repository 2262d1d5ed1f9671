#pragma once
// Reading a whole file, the counterpart of AtomicFile::Write: the content, or why it could not be
// read with the path in the message, so every caller can log one clear line.
#include <optional>
#include <string>

namespace qm {

struct ReadResult {
  std::optional<std::string> text;  // the whole content; none when the file could not be read
  std::string error;                // "cannot open PATH: reason", empty on success
  bool missing = false;             // there is no such file (callers for which that is normal)
  explicit operator bool() const { return text.has_value(); }
};

// Reads `path` as bytes, all of it. A folder or an unreadable file fails like a missing one.
ReadResult ReadWholeFile(const std::string& path);

}  // namespace qm
