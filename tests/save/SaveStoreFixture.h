#pragma once
// A save store on a scratch folder, with a fixed UTC clock and the log captured.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/save/DataPersistenceManager.h"
#include "game/save/FileDataHandler.h"
#include "tests/platform/ScratchFolder.h"

namespace qm::test {

class SaveStoreFixture : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    // UTC 2026-12-23 10:15:30 (and local the same), names the copies of damaged files.
    WallClock::SetCurrent(std::make_unique<ManualClock>(kNowMs, kNowMs));
  }
  void TearDown() override {
    WallClock::UseSystemClock();
    AtomicFile::FailWritesAfterBytesForTest(std::nullopt);
  }

  // A store as a scene start makes one: handler on the folder, then the load.
  std::unique_ptr<DataPersistenceManager> StartStore() {
    auto store = std::make_unique<DataPersistenceManager>();
    store->Open(dir.path());
    return store;
  }

  std::string SavePath() const { return dir.File(DataPersistenceManager::kDefaultFileName); }
  std::string SaveText() const { return ScratchFolder::Read(SavePath()); }

  // Texts of the error lines logged since the last call.
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const LogLine& line : Log::Drain())
      if (line.level == LogLevel::Error) out.push_back(line.text);
    return out;
  }

  // Runs `body` in a forked child, which calls its argument once it has got where the test wants
  // it; `afterUs` microseconds later the child is killed with SIGKILL (no destructor, no final
  // save). True when the child got there and died of the signal.
  static bool KillChildOnceReady(const std::function<void(const std::function<void()>& ready)>& body,
                                 unsigned afterUs) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
      ::close(pipeFds[0]);
      Log::SetEcho(false);
      body([&] {
        char go = 1;
        (void)!::write(pipeFds[1], &go, 1);
        ::close(pipeFds[1]);
      });
      for (;;) ::pause();
    }
    ::close(pipeFds[1]);
    char go = 0;
    const bool started = ::read(pipeFds[0], &go, 1) == 1;
    ::close(pipeFds[0]);
    if (started && afterUs) ::usleep(afterUs);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return started && WIFSIGNALED(status);
  }

  static inline const int64_t kNowMs = DateTime(2026, 12, 23, 10, 15, 30).ToUnixMilliseconds();
  ScratchFolder dir;
};

}  // namespace qm::test
