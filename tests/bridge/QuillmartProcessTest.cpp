// The real executable, started as a player's tester would: bridge lines on its standard input,
// answers read from its standard output.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/platform/ScratchFolder.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using testing::HasSubstr;

struct ProcessRun {
  // Stays -1 when the pipes cannot be made, and is -1 again when a signal ended the child, as
  // after a timeout. A program that could not be started gives 127.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs quillmart with `args`, feeding `input` on standard input; gives up after `timeoutMs` without
// output (generous: a sanitizer build on a loaded machine starts slowly).
ProcessRun RunQuillmart(const std::vector<std::string>& args, const std::string& input, int timeoutMs = 90000,
                        const std::vector<std::pair<std::string, std::string>>& env = {}) {
  // Everything the child needs is made before the fork: only exec-safe calls happen after it.
  std::vector<std::string> envText;
  // Copies the parent's environment without the variables that env sets, so the child does not see
  // two entries for one name.
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    // The "=" belongs to the comparison: without it, overriding PATH would also drop a variable
    // such as PATHEXT.
    for (const auto& [name, value] : env) replaced = replaced || entry.rfind(name + "=", 0) == 0;
    if (!replaced) envText.push_back(entry);
  }
  for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
  std::vector<char*> envp;
  // Takes pointers into envText, so that vector must be complete by now. A later push_back could
  // move its strings and leave these pointers dangling.
  for (auto& e : envText) envp.push_back(e.data());
  // execve finds the end of both lists by a null pointer.
  envp.push_back(nullptr);
  std::vector<char*> argv{const_cast<char*>(QM_QUILLMART_BIN)};
  // These point into the caller's strings, which outlive the call. The cast is there for execve's
  // signature, which takes non-const pointers but does not write through them.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err)) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // The child must drop the original pipe ends once they are copied to 0, 1 and 2. If it kept
    // in[1], it would hold its own standard input open and wait for an end of input that could not
    // come.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    execve(argv[0], argv.data(), envp.data());
    // Reached when execve fails. _exit skips the exit handlers and stdio buffers copied from the
    // test process, which exit would run and flush a second time.
    _exit(127);
  }
  // The parent gives up the child's ends. While it held out[1] or err[1] itself, reading those
  // pipes would not reach their end after the child had gone.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // Write everything, then close: the end of input also ends a bridge run.
  size_t done = 0;
  // One write may take just part of the data, so the loop moves on by the number of bytes
  // accepted.
  while (done < input.size()) {
    ssize_t n = write(in[1], input.data() + done, input.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(in[1]);
  ProcessRun r;
  // Both outputs are watched together. Reading one to its end first could stall: the child would
  // block once the other pipe was full.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    // Zero is a timeout and a negative result an error. The child is killed in both cases, so that
    // the waitpid below cannot hang. What was read so far is still returned.
    if (poll(fds, 2, timeoutMs) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // POLLHUP counts too, since a pipe whose writer has closed may report it without POLLIN.
      // Skipping it would leave the loop spinning on a stream that has ended.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        // poll passes over negative descriptors, so a finished stream can keep its slot while the
        // other one is read.
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? r.out : r.err).append(buf, static_cast<size_t>(n));
      }
    }
  }
  // Descriptors are still open here after a timeout or a poll error; streams read to their end
  // were closed in the loop.
  for (auto& f : fds)
    if (f.fd >= 0) close(f.fd);
  int status = 0;
  // Collects the child, which would otherwise stay behind as a zombie, and supplies the status for
  // the exit code.
  waitpid(pid, &status, 0);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Splits the output into lines and parses them one by one. A line that is not JSON becomes a
// discarded value instead of an exception, so the count still matches the lines printed.
std::vector<json> Answers(const std::string& out) {
  std::vector<json> lines;
  size_t start = 0;
  for (size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(json::parse(out.substr(start, nl - start), nullptr, false));
  // After the loop, start is one past the last newline. For "{}\n{}\n" it goes 0, 3, 6 and equals
  // the size; a cut-off last line would leave it short.
  EXPECT_EQ(start, out.size()) << "output ends without a newline: " << out;
  return lines;
}

TEST(QuillmartProcess, BridgeSetsASavedKeyAndQuitSavesIt) {
  ScratchFolder dir;
  ProcessRun r = RunQuillmart({"--headless", "--bridge", "--data-dir", dir.path()},
                              "{\"cmd\":\"step\",\"frames\":2}\n"
                              "not json\n"
                              "{\"cmd\":\"set\",\"key\":\"gold\",\"value\":120}\n"
                              "{\"cmd\":\"set\",\"key\":\"gold\",\"value\":true}\n"
                              "{\"cmd\":\"get\",\"key\":\"gold\"}\n"
                              "{\"cmd\":\"quit\"}\n"
                              "{\"cmd\":\"step\",\"frames\":1}\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  auto a = Answers(r.out);
  // Seven lines went in and six answers come out, the bad line's among them, so an answer's index
  // is its line's index.
  ASSERT_EQ(a.size(), 6u) << r.out;  // nothing is run after quit
  EXPECT_EQ(a[0]["value"]["frame"], 2);
  EXPECT_EQ(a[1]["ok"], false);
  EXPECT_EQ(a[2], json({{"ok", true}, {"value", 120}}));
  EXPECT_EQ(a[3]["error"], "Error occured when set value to save game data, data name: gold, true");
  // The refused value true has not replaced the number set before it.
  EXPECT_EQ(a[4]["value"], 120);
  EXPECT_EQ(a[5], json({{"ok", true}}));

  json save = json::parse(ScratchFolder::Read(dir.File("savegame.json")), nullptr, false);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["gold"], 120);

  // A second run reads what the first one saved.
  ProcessRun again = RunQuillmart({"--headless", "--bridge", "--data-dir", dir.path()},
                                  "{\"cmd\":\"get\",\"key\":\"gold\"}");
  auto b = Answers(again.out);
  // This input has neither a final newline nor a quit: the unfinished last line is still run, and
  // the end of input ends the program normally.
  ASSERT_EQ(b.size(), 1u) << again.out << again.err;
  EXPECT_EQ(b[0]["value"], 120);
  EXPECT_EQ(again.exitCode, 0);
}

TEST(QuillmartProcess, BadOptionsAreRefusedWithAClearMessage) {
  ScratchFolder partLevels;
  // With map.txt present, the refusal should list just the other three level files.
  ScratchFolder::Write(partLevels.File("map.txt"), "1,1,1\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--seed", "abc"}, "--seed needs a whole number"},
      {{"--frames", "-3"}, "--frames needs a whole number from 0 to 2147483647, got \"-3\""},
      {{"--headless", "=x"}, "unexpected argument \"=x\""},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--bridge", "--frames", "3"}, "--frames cannot be used with --bridge"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the renderer"},
      {{"--headless", "--levels", "/no/such/folder"}, "--levels: \"/no/such/folder\" is not a folder"},
      {{"--headless", "--levels", partLevels.path()},
       "lacks chall_map.txt, shelves.json, chall_shelves.json"},
      {{"--headless", "--data-dir", QM_QUILLMART_BIN}, "is a file, not a folder"},
  };
  for (const Case& c : cases) {
    ProcessRun r = RunQuillmart(c.args, "");
    // Bad options exit with 2, which keeps them apart from the 1 that the windowed tests below see
    // when no window can be opened.
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_THAT(r.err, HasSubstr(c.message));
    EXPECT_THAT(r.err, HasSubstr("--help"));
    // Nothing may reach standard output, where a script expects to read answers.
    EXPECT_EQ(r.out, "");
  }
  // Help that was asked for is a success and goes to standard output, whereas the refusals above
  // go to standard error.
  ProcessRun help = RunQuillmart({"--help"}, "");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--bridge", "--data-dir", "--levels", "--seed", "--screenshot",
                             "--frames", "--version"})
    EXPECT_THAT(help.out, HasSubstr(option));
}

// Runs a git command in the source tree; its first line of output, empty without git or a checkout.
std::string GitInSource(const std::string& args) {
  // The tree is taken to be the parent of the assets folder. The quotes let its path contain
  // spaces, and git's complaints are thrown away because an empty result already tells of failure.
  const std::string command = std::string("git -C '") + QM_ASSETS_DIR + "/..' " + args + " 2>/dev/null";
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return {};
  char line[256] = {};
  // fgets gives null when the command printed nothing, as when git is not installed or the folder
  // is no checkout.
  const bool read = std::fgets(line, sizeof line, p) != nullptr;
  pclose(p);
  std::string out = read ? line : "";
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(QuillmartProcess, VersionNamesTheReleaseAndTheCommitBuiltFrom) {
  ProcessRun r = RunQuillmart({"--version"}, "");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string prefix = std::string("quillmart ") + QM_PROJECT_VERSION + " (commit ";
  ASSERT_EQ(r.out.rfind(prefix, 0), 0u) << r.out;
  // Room for the closing ")\n". Without this check, a shorter output would make the length
  // computed below wrap round to a huge number.
  ASSERT_GE(r.out.size(), prefix.size() + 2);
  ASSERT_EQ(r.out.substr(r.out.size() - 2), ")\n") << r.out;
  std::string commit = r.out.substr(prefix.size(), r.out.size() - prefix.size() - 2);
  // With no commit to ask for, the build must say so in words instead of leaving the brackets
  // empty.
  if (GitInSource("rev-parse HEAD").empty()) {
    EXPECT_EQ(commit, "unknown");
    return;
  }
  // git describe: <hash>, or <tag>-<count>-g<hash>, either with -dirty for uncommitted changes. The
  // build may be older than the tree's newest commit, so the hash must be one of its commits.
  if (commit.size() > 6 && commit.compare(commit.size() - 6, 6, "-dirty") == 0)
    commit.resize(commit.size() - 6);
  // Takes "v1.2-14-gabc1234" to "abc1234" and leaves a bare hash alone, since g is no hex digit.
  // The search runs from the end because a tag may itself contain "-g". The -dirty ending has to
  // be gone by now, or it would stay attached to the hash.
  if (const size_t g = commit.rfind("-g"); g != std::string::npos) commit = commit.substr(g + 2);
  // Seven digits is the least git shortens a hash to by default.
  ASSERT_GE(commit.size(), 7u) << r.out;
  // Must come before the next call, which puts the text unquoted into a shell command.
  ASSERT_EQ(commit.find_first_not_of("0123456789abcdef"), std::string::npos) << r.out;
  // rev-parse prints the full hash if the object exists and nothing if not; ^{commit} also turns
  // down hashes of files and trees.
  EXPECT_FALSE(GitInSource("rev-parse --verify --quiet " + commit + "^{commit}").empty())
      << commit << " is not a commit of the source tree";
}

TEST(QuillmartProcess, AHeadlessRunOfSomeFramesEndsAndSaves) {
  ScratchFolder dir;
  ProcessRun r = RunQuillmart({"--headless", "--frames", "10", "--data-dir", dir.path(), "--seed", "7"}, "");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Without the bridge there are no answers to give, so standard output stays empty.
  EXPECT_EQ(r.out, "");
  // The stores save when their scenes close.
  EXPECT_TRUE(json::parse(ScratchFolder::Read(dir.File("savegame.json")), nullptr, false).is_object());
}

// A damaged save is an error a player should be able to read about after the run: on standard error
// (even once the loading screen has switched printing off) and in the log file beside the save.
TEST(QuillmartProcess, ANormalRunKeepsItsLogInTheDataFolderAndPrintsErrors) {
  ScratchFolder dir;
  // JSON cut off after a comma, as an interrupted write might leave it.
  ScratchFolder::Write(dir.File("savegame.json"), "{\"gold\": 950,");
  ProcessRun r = RunQuillmart({"--headless", "--frames", "120", "--data-dir", dir.path(), "--seed", "7"}, "");
  // A save that cannot be read is reported, but the run still counts as a success.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("Error occured when trying to load data to file"));
  const std::string log = ScratchFolder::Read(dir.File("quillmart.log"));
  EXPECT_THAT(
      log, HasSubstr("[error] Error occured when trying to load data to file " + dir.File("savegame.json")));
}

// The window's renderer under the offscreen video driver, which needs no display.
const std::vector<std::pair<std::string, std::string>> kOffscreen = {{"SDL_VIDEODRIVER", "offscreen"},
                                                                     {"SDL_AUDIODRIVER", "dummy"}};

TEST(QuillmartProcess, ScreenshotWritesTheFrameAsAPngAtTheGamesSize) {
  ScratchFolder dir;
  const std::string shot = dir.File("shot.png");
  ProcessRun r = RunQuillmart({"--data-dir", dir.File("data"), "--screenshot", shot, "--frames", "2"}, "",
                              60000, kOffscreen);
  // Skips on this one message alone; an exit code of 1 for another reason still fails below.
  if (r.exitCode == 1 && r.err.find("cannot open the game's window") != std::string::npos)
    GTEST_SKIP() << "no GL here: " << r.err;
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string png = ScratchFolder::Read(shot);
  // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
  // then 4 each for width and height. That puts the two sizes at offsets 16 and 20.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // PNG stores numbers with the high byte first. The cast to uint8_t matters where char is signed:
  // 720 is 0x02D0, and 0xD0 would otherwise widen to a negative number and spoil the upper bits.
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 720u);  // IHDR width, height
  EXPECT_EQ(be32(20), 1280u);

  // Under the bridge the same renderer answers "screenshot".
  ProcessRun b = RunQuillmart({"--bridge", "--data-dir", dir.File("data")},
                              "{\"cmd\":\"step\",\"frames\":1}\n{\"cmd\":\"screenshot\",\"file\":\"" +
                                  dir.File("b.png") + "\"}\n{\"cmd\":\"screenshot\",\"file\":\"" +
                                  dir.path() + "/no/such/folder/c.png\"}\n",
                              60000, kOffscreen);
  auto a = Answers(b.out);
  ASSERT_EQ(a.size(), 3u) << b.out << b.err;
  EXPECT_EQ(a[1]["value"], json({{"file", dir.File("b.png")}, {"width", 720}, {"height", 1280}}));
  EXPECT_EQ(ScratchFolder::Read(dir.File("b.png")).substr(0, 4), "\x89PNG");
  // The missing folder is not created for the caller; the request gets an error answer like other
  // failed commands.
  EXPECT_EQ(a[2]["ok"], false);
  EXPECT_THAT(a[2]["error"].get<std::string>(), HasSubstr("could not write"));
}

TEST(QuillmartProcess, AWindowedGameWithoutASoundCardPlaysSilently) {
  ScratchFolder dir;
  // kOffscreen will not do here, because its dummy driver would open without trouble. A driver
  // name SDL does not know makes opening the sound fail.
  ProcessRun r = RunQuillmart({"--data-dir", dir.path(), "--frames", "5"}, "", 60000,
                              {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "no-such-sound-card"}});
  if (r.exitCode == 1 && r.err.find("cannot open the game's window") != std::string::npos)
    GTEST_SKIP() << "no GL here: " << r.err;
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("running without sound"));
}

// The editor's window: wider, with its ImGui tool panels started on the window's GL context and
// drawn after every command's frame.
TEST(QuillmartProcess, TheEditorOpensItsToolPanelsBesideTheBoard) {
  ScratchFolder dir;
  ProcessRun r =
      RunQuillmart({"--editor", "--bridge", "--data-dir", dir.path()},
                   "{\"cmd\":\"step\",\"frames\":3}\n{\"cmd\":\"step\",\"frames\":3}\n", 60000, kOffscreen);
  if (r.exitCode == 1 && r.err.find("cannot open the game's window") != std::string::npos)
    GTEST_SKIP() << "no GL here: " << r.err;
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Answers(r.out).size(), 2u) << r.out;
  // The height is the game's own 1280, while the width is 760 more than its 720.
  EXPECT_THAT(r.err, HasSubstr("Window: 1480x1280"));
  EXPECT_THAT(r.err, testing::Not(HasSubstr("no tool panels")));
}

}  // namespace
}  // namespace qm::test
