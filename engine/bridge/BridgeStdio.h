#pragma once
// The bridge over a pair of file descriptors (standard input and output): reads whatever lines have
// arrived, runs each, writes each answer as one line. Partial lines wait for their end; a line
// longer than the bridge accepts is answered with an error and skipped.
#include <string>

namespace qm {

class Bridge;

class BridgeStdio {
 public:
  BridgeStdio(Bridge& bridge, int inFd, int outFd);

  // Waits up to timeoutMs (-1: until something arrives) for input, then runs every complete line.
  // False once the input has ended, the output is gone, or a line asked to quit.
  bool Pump(int timeoutMs);
  bool ended() const { return _ended; }

 private:
  void RunLine(const std::string& line);
  bool WriteLine(const std::string& answer);

  Bridge& _bridge;
  int _in;
  int _out;
  std::string _pending;
  bool _overlong = false;  // skipping the rest of a too-long line
  bool _ended = false;
};

}  // namespace qm
