// The bridge over file descriptors: lines split across reads, a last line without its newline, an
// overlong line, and nothing read after quit.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/bridge/BridgeStdio.h"
#include "engine/time/Time.h"
#include "tests/bridge/BridgeFixture.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

class BridgeStdioTest : public BridgeFixture {
 protected:
  // The test writes to in[1] and the bridge reads in[0]; answers go the other way, from out[1] to
  // out[0].
  void SetUp() override {
    BridgeFixture::SetUp();
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    // Without this, Answers would block for good once the pipe was empty, since the test itself
    // holds the write end open.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
  }
  void TearDown() override {
    // A descriptor of -1 was never opened or is already closed by EndInput.
    for (int fd : {in[0], in[1], out[0], out[1]})
      if (fd >= 0) close(fd);
    BridgeFixture::TearDown();
  }
  void Send(const std::string& text) {
    size_t done = 0;
    // write may take only part of the text, so it goes on from where the last call stopped.
    while (done < text.size()) {
      ssize_t n = write(in[1], text.data() + done, text.size() - done);
      ASSERT_GT(n, 0);
      done += size_t(n);
    }
  }
  void EndInput() {
    // Closing the only write end is what the reader sees as the end of input; the -1 keeps
    // TearDown from closing the number again.
    close(in[1]);
    in[1] = -1;
  }
  // Takes everything written so far and splits it at newlines; an answer without its final newline
  // fails the test.
  std::vector<json> Answers() {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    std::vector<json> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
      lines.push_back(json::parse(text.substr(start, nl - start)));
    EXPECT_EQ(start, text.size());
    return lines;
  }

  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
};

TEST_F(BridgeStdioTest, LinesAreRunWhenCompleteAndTheLastMayLackItsNewline) {
  BridgeStdio io(bridge, in[0], out[1]);
  Send("{\"cmd\":\"step\",");
  EXPECT_TRUE(io.Pump(0));
  EXPECT_TRUE(Answers().empty()) << "half a line waits for the rest";
  // Completes the first line, adds one with a carriage return, and leaves a third without its
  // newline, so only two answers are due.
  Send("\"frames\":2}\n{\"cmd\":\"log\"}\r\n{\"cmd\":\"step\",\"frames\":1}");
  EXPECT_TRUE(io.Pump(0));
  auto a = Answers();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0]["value"]["frame"], 2);
  EXPECT_EQ(a[1]["ok"], true);
  EndInput();
  EXPECT_FALSE(io.Pump(0)) << "the end of input ends the run";
  a = Answers();
  ASSERT_EQ(a.size(), 1u);
  // The held-back line ran when the input ended: frame 2 plus one step is 3.
  EXPECT_EQ(a[0]["value"]["frame"], 3);
  EXPECT_TRUE(io.ended());
}

TEST_F(BridgeStdioTest, AnOverlongLineIsAnsweredOnceAndSkipped) {
  BridgeStdio io(bridge, in[0], out[1]);
  // Chunks the size of one read, so the pipe never fills while the line streams past the limit.
  const std::string chunk(32 * 1024, 'x');
  std::vector<json> answers;
  // The bound goes one chunk past the limit, so the line is too long well before its newline
  // arrives.
  for (size_t sent = 0; sent <= Bridge::kMaxLineBytes + chunk.size(); sent += chunk.size()) {
    Send(chunk);
    ASSERT_TRUE(io.Pump(0));
    for (json& a : Answers()) answers.push_back(std::move(a));
  }
  // "yyy" is the tail of the long line and must be dropped with it, not answered as a line of its
  // own.
  Send("yyy\n{\"cmd\":\"step\",\"frames\":1}\n");
  ASSERT_TRUE(io.Pump(0));
  for (json& a : Answers()) answers.push_back(std::move(a));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["ok"], false);
  EXPECT_THAT(answers[0]["error"].get<std::string>(), testing::HasSubstr("line too long"));
  EXPECT_EQ(answers[1]["value"]["frame"], 1) << "the next line runs as usual";
}

TEST_F(BridgeStdioTest, NothingIsReadAfterQuit) {
  BridgeStdio io(bridge, in[0], out[1]);
  // Both lines are sent together, so the step is already waiting when quit runs.
  Send("{\"cmd\":\"quit\"}\n{\"cmd\":\"step\",\"frames\":5}\n");
  EXPECT_FALSE(io.Pump(0));
  auto a = Answers();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0], json({{"ok", true}}));
  EXPECT_EQ(Time::frameCount(), 0) << "the step after quit never ran";
  EXPECT_FALSE(io.Pump(0));
}

}  // namespace
}  // namespace qm::test
