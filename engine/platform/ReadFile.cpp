/*
 * Reads a file through POSIX calls in 16 KB chunks and returns either its bytes or an error
 * message.
 */
#include "engine/platform/ReadFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace qm {

ReadResult ReadWholeFile(const std::string& path) {
  ReadResult r;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    r.missing = errno == ENOENT;
    r.error = "cannot open " + path + ": " + std::strerror(errno);
    return r;
  }
  std::string text;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the read before any data came; try again.
      if (errno == EINTR) continue;
      // A folder opens but does not read (EISDIR).
      r.error = "cannot read " + path + ": " + std::strerror(errno);
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  // Set only at end of file, so a failed read never passes as a short file.
  r.text = std::move(text);
  return r;
}

}  // namespace qm
