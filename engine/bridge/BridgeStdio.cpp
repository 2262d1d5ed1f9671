/*
 * Cuts a byte stream into lines and writes one answer for each. Pump polls once, reads at most
 * once, joins the bytes to what _pending kept from earlier calls, and passes complete lines to
 * RunLine. End of input, a read error or a failed write sets _ended, after which Pump returns
 * false.
 */
#include "engine/bridge/BridgeStdio.h"

#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "engine/bridge/Bridge.h"

namespace qm {

BridgeStdio::BridgeStdio(Bridge& bridge, int inFd, int outFd) : _bridge(bridge), _in(inFd), _out(outFd) {}

bool BridgeStdio::WriteLine(const std::string& answer) {
  std::string text = answer + "\n";
  size_t done = 0;
  // write may take only part of the text, so the rest is sent from where it stopped.
  while (done < text.size()) {
    ssize_t n = ::write(_out, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void BridgeStdio::RunLine(const std::string& line) {
  if (!WriteLine(_bridge.HandleLine(line))) _ended = true;
}

bool BridgeStdio::Pump(int timeoutMs) {
  if (_ended || _bridge.quitRequested()) return false;
  pollfd p{_in, POLLIN, 0};
  int ready = ::poll(&p, 1, timeoutMs);
  if (ready <= 0) return true;  // nothing yet, or a signal: the caller's loop decides

  char buf[65536];
  ssize_t n = ::read(_in, buf, sizeof buf);
  if (n < 0) {
    if (errno == EINTR || errno == EAGAIN) return true;
    _ended = true;
  } else if (n == 0) {
    _ended = true;
  }
  size_t got = n > 0 ? static_cast<size_t>(n) : 0;
  size_t start = 0;
  // Tested for each byte, so lines after a "quit" in the same read aren't run.
  for (size_t i = 0; i < got && !_ended && !_bridge.quitRequested(); ++i) {
    if (buf[i] != '\n') continue;
    // This newline ends a skipped line, whose error was already sent.
    if (_overlong) {
      _overlong = false;
    } else {
      _pending.append(buf + start, i - start);
      RunLine(_pending);
    }
    _pending.clear();
    start = i + 1;
  }
  if (!_ended && !_bridge.quitRequested() && start < got && !_overlong) {
    _pending.append(buf + start, got - start);
    // Limits an unfinished line, so _pending can't grow without end; a line completed within this
    // read is left to HandleLine's own size check.
    if (_pending.size() > Bridge::kMaxLineBytes) {
      if (!WriteLine(Bridge::AnswerLine(BridgeReply::Fail(
              fmt::format("line too long (more than {} bytes); skipped", Bridge::kMaxLineBytes)))))
        _ended = true;
      _pending.clear();
      _overlong = true;
    }
  }
  // The last line may lack its newline.
  if (_ended && !_pending.empty() && !_overlong && !_bridge.quitRequested()) {
    std::string last = std::move(_pending);
    _pending.clear();
    _ended = false;
    RunLine(last);
    _ended = true;
  }
  return !_ended && !_bridge.quitRequested();
}

}  // namespace qm
