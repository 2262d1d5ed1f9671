#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebStorage.h"
#endif

namespace qm {
namespace {

std::optional<size_t> gFailAfterBytes;
std::atomic<uint64_t> gReplaces{0};

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
  size_t limit = text.size();
  bool injectFailure = false;
  if (gFailAfterBytes && *gFailAfterBytes < limit) {
    limit = *gFailAfterBytes;
    injectFailure = true;
  }
  size_t done = 0;
  while (done < limit) {
    ssize_t n = ::write(fd, text.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (injectFailure) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

}  // namespace

std::string AtomicFile::TempPathFor(const std::string& path) { return path + ".tmp"; }

void AtomicFile::FailWritesAfterBytesForTest(std::optional<size_t> bytes) { gFailAfterBytes = bytes; }

uint64_t AtomicFile::ReplaceCount() { return gReplaces.load(std::memory_order_relaxed); }

WriteResult AtomicFile::Write(const std::string& path, std::string_view text) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path dir = target.parent_path();
  if (!dir.empty()) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return {false, "cannot create folder " + dir.string() + ": " + ec.message()};
  }

  const std::string temp = TempPathFor(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {false, ErrnoText("cannot create", temp)};

  WriteResult result;
  if (!WriteAll(fd, text)) {
    result = {false, ErrnoText("cannot write", temp)};
  } else if (::fdatasync(fd) != 0) {  // the data and its size; timestamps need not hit the disk first
    result = {false, ErrnoText("cannot flush", temp)};
  }
  if (::close(fd) != 0 && result.ok) result = {false, ErrnoText("cannot close", temp)};
  if (result.ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    result = {false, ErrnoText("cannot replace " + path + " with", temp)};
  }
  if (!result.ok) {
    ::unlink(temp.c_str());
    return result;
  }
  // The folder is not synced: a power loss right after the rename can only bring back the previous
  // whole file, and a folder sync would double the cost of every save.
  gReplaces.fetch_add(1, std::memory_order_relaxed);
#ifdef __EMSCRIPTEN__
  WebStorage::NoteWrite();  // the page's copy in IndexedDB follows at the next frame
#endif
  return result;
}

WriteResult WriteFileAtomically(const std::string& path, std::string_view text) {
  return AtomicFile::Write(path, text);
}

}  // namespace qm
