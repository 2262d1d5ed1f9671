/*
 * Checks sound without a sound card: the tests step the engine to move game time and pull blocks
 * from the mixer to read the level that would be heard. Clips hold one constant value, so a single
 * sample shows the gain, and a sum shows which voices are in it. What was started is read from the
 * mixer's list of played sounds and from the journal. Two tests open a device through SDL, once
 * with a driver that does not exist and once with the dummy driver, and the last one writes a WAV
 * file and reads it back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/bridge/Journal.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

using namespace qm;

namespace {
// A fresh engine for each test, with one source already in the scene. The references point into
// the engine, which is declared first and so outlives them.
struct AudioSourceTest : ::testing::Test {
  Engine engine;
  Scene& scene = engine.CreateScene("Test");
  AudioMixer& mixer = engine.Service<AudioMixer>();
  AudioSource* source = nullptr;
  // One second of a constant level, so a rendered sample tells the gain.
  std::shared_ptr<AudioClip> second = AudioClip::Create("second", std::vector<float>(44100, 0.5f));
  // A tenth of a second each. Their levels differ from each other and from the long clip's, so a
  // mixed sum can be told apart.
  std::shared_ptr<AudioClip> blip = AudioClip::Create("blip", std::vector<float>(4410, 0.25f));
  std::shared_ptr<AudioClip> tick = AudioClip::Create("tick", std::vector<float>(4410, 0.1f));

  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    source = scene.CreateObject("Speaker")->AddComponent<AudioSource>();
    // This frame counts towards game time: a test's clock starts at 1/60 s, not at 0.
    engine.Step(1);
  }
  // The level the mix settles at: the last sample of a block longer than the limiter's look-ahead
  // and a pause's fade.
  float Rendered() {
    // Two floats a frame, left and right interleaved, so 2 * 1023 is the left sample of the last
    // of 1024 frames.
    std::vector<float> out(2 * 1024);
    mixer.Pull(out.data(), 1024);
    return out[2 * 1023];
  }
};
}  // namespace

TEST_F(AudioSourceTest, PlayRunsOnGameTimeUntilTheClipEndsOrLoops) {
  source->clip = second;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine.StepFor(500);
  EXPECT_NEAR(source->time(), 0.5f, 1.0f / 60);
  // 1020 ms in all, past the end of the one-second clip. A source that runs out goes back to the
  // start.
  engine.StepFor(520);
  EXPECT_FALSE(source->isPlaying());  // ran out
  EXPECT_EQ(source->time(), 0.0f);

  source->loop = true;
  source->Play();
  // 1.25 s into a looping one-second clip wraps to 0.25 s.
  engine.StepFor(1250);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25f, 1.0f / 30);

  source->pitch = 2.0f;
  const float before = source->time();
  // At double pitch 100 ms of game time covers 0.2 s of the clip. From about 0.25 s that does not
  // reach the loop point, so plain subtraction works.
  engine.StepFor(100);
  EXPECT_NEAR(source->time() - before, 0.2f, 1.0f / 30);
}

TEST_F(AudioSourceTest, PauseResumesWhereItWasAndNeverStartsAStoppedSource) {
  source->clip = second;
  source->UnPause();
  // Pausing a source that is not playing must not leave a pause behind for the next UnPause to
  // resume.
  source->Pause();
  source->UnPause();
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  engine.StepFor(200);
  source->Pause();
  const float at = source->time();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  engine.StepFor(500);
  // Exactly equal, not merely near: no frame may move a paused source.
  EXPECT_EQ(source->time(), at);
  EXPECT_EQ(Rendered(), 0.0f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(Rendered(), 0.5f, 1e-6);

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  // Stop drops the pause and the position, so there is nothing left to resume.
  source->UnPause();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEveryStartIsRecorded) {
  // Moves the clock on so the recorded start can be told from zero: 0.1 s here plus the frame in
  // SetUp gives the time checked below.
  engine.StepFor(100);
  source->clip = second;
  // The source's volume multiplies the one asked for with a one-shot: tick at 2.0 plays at 0.5 x
  // 2.0 = 1.0, and blip at 0.5.
  source->volume = 0.5f;
  source->Play();
  source->PlayOneShot(blip);
  source->PlayOneShot(tick, 2.0f);
  source->PlayOneShot(nullptr);  // nothing to play
  EXPECT_EQ(source->oneShotCount(), 2u);
  // 0.5 x 0.5 (music) + 0.5 x 0.25 + 1.0 x 0.1 (the one-shots), all at once.
  EXPECT_NEAR(Rendered(), 0.25f + 0.125f + 0.1f, 1e-6);

  // In order of starting: the clip, blip, tick. The null one-shot leaves no entry.
  ASSERT_EQ(mixer.played().size(), 3u);
  const PlayedSound& music = mixer.played()[0];
  EXPECT_EQ(music.clip, "second");
  EXPECT_EQ(music.source, "Speaker");
  EXPECT_FALSE(music.oneShot);
  EXPECT_NEAR(music.time, 0.1 + 1.0 / 60, 1e-6);
  EXPECT_TRUE(mixer.played()[1].oneShot);
  EXPECT_FLOAT_EQ(mixer.played()[2].volume, 1.0f);
  // The bridge's "sounds" channel gets the same.
  auto sounds = engine.Service<Journal>().Drain("sounds");
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(sounds[0]["clip"], "second");
  EXPECT_EQ(sounds[0]["kind"], "music");
  EXPECT_EQ(sounds[0]["source"], "Speaker");
  EXPECT_EQ(sounds[1]["kind"], "oneshot");
  EXPECT_TRUE(sounds[1].contains("time"));

  engine.StepFor(150);  // the blips (0.1 s) are over, the music goes on
  EXPECT_EQ(source->oneShotCount(), 0u);
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot(blip);
  source->Stop();  // reaches one-shots too
  EXPECT_EQ(source->oneShotCount(), 0u);
  // The three starts above and the blip just stopped: stopping a sound does not take back its
  // record. Draining empties the list.
  EXPECT_EQ(mixer.DrainPlayed().size(), 4u);
  EXPECT_TRUE(mixer.played().empty());
}

// Copies of one clip started in one frame are one voice at the loudest level asked for; a frame
// later a copy is a voice of its own again.
TEST_F(AudioSourceTest, CopiesOfAClipStartedTogetherAreOneVoice) {
  // The loudest request is the middle one, so keeping just the first or the last would not pass.
  // The voice plays at 2.0 x 0.25 = 0.5.
  for (int i = 0; i < 3; ++i) source->PlayOneShot(blip, i == 1 ? 2.0f : 1.0f);
  EXPECT_EQ(source->oneShotCount(), 1u);
  EXPECT_NEAR(Rendered(), 0.5f, 1e-6);
  std::vector<float> volumes;
  for (const PlayedSound& p : mixer.played()) volumes.push_back(p.volume);
  // Every start is still recorded, but only the first carries a volume; the copies folded into it
  // are listed at 0.
  EXPECT_EQ(volumes, (std::vector<float>{1.0f, 0.0f, 0.0f}));
  engine.Step(1);
  source->PlayOneShot(blip);
  // The first blip lasts 0.1 s and is still sounding one frame later, so there are two voices now.
  EXPECT_EQ(source->oneShotCount(), 2u);
}

TEST_F(AudioSourceTest, VolumeMuteAndClipChangesReachTheMix) {
  source->clip = second;
  source->Play();
  EXPECT_NEAR(Rendered(), 0.5f, 1e-6);
  source->volume = 0.2f;
  Rendered();  // the gain ramps over one block
  EXPECT_NEAR(Rendered(), 0.1f, 1e-6);
  source->mute = true;
  Rendered();
  EXPECT_EQ(Rendered(), 0.0f);
  // Muting silences the source but does not stop it.
  EXPECT_TRUE(source->isPlaying());
  source->mute = false;

  source->clip = blip;  // a new clip stops the old one
  EXPECT_FALSE(source->isPlaying());
  engine.Step(1);
  EXPECT_EQ(Rendered(), 0.0f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, InactiveSourcesDoNotPlayAndDestroyedOnesLeaveTheMix) {
  source->clip = second;
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Play on an inactive object is refused with a log line, not remembered for when the object
  // becomes active again.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Log::Recent().back().text, "Can not play a disabled audio source");
  source->gameObject()->SetActive(true);
  source->Play();
  EXPECT_EQ(mixer.voiceCount(), 0u);  // snapshots go out at the end of a frame
  engine.Step(1);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  Destroy(source->gameObject());
  // The voice leaves the mix with the frame that follows Destroy.
  engine.Step(1);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_EQ(Rendered(), 0.0f);
}

TEST(AudioDevice, NoDeviceMeansOneLogLineAndASilentGame) {
  Log::SetEcho(false);
  Log::Clear();
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer getenv returned.
  std::string keep = saved ? saved : "";
  // Set before OpenDevice, since SDL reads the driver's name when its audio starts.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    Engine engine;
    Scene& scene = engine.CreateScene();
    auto& mixer = engine.Service<AudioMixer>();
    EXPECT_FALSE(mixer.OpenDevice());
    auto lines = Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(lines[0].text.rfind("Audio device unavailable: ", 0), 0u) << lines[0].text;
    EXPECT_NE(lines[0].text.find("; running without sound"), std::string::npos);
    auto* s = scene.CreateObject()->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("x", std::vector<float>(100, 0.1f));
    s->Play();
    engine.Step(3);
    // The start is recorded even though no device is open, so a silent game still reports its
    // sounds.
    EXPECT_EQ(mixer.played().size(), 1u);
  }
  if (saved)
    setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, DummyDeviceTakesUpTheSnapshots) {
  Log::SetEcho(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  Scene& scene = engine.CreateScene();
  auto& mixer = engine.Service<AudioMixer>();
  ASSERT_TRUE(mixer.OpenDevice());
  auto* s = scene.CreateObject()->AddComponent<AudioSource>();
  s->clip = AudioClip::Create("tone", std::vector<float>(44100, 0.1f));
  s->loop = true;
  engine.Step(1);
  s->Play();
  const uint64_t before = mixer.adoptedSnapshot();
  // Waits until the audio thread has taken up at least two more snapshots: from 4 it goes on until
  // 6. Stepping moves only game time, so the delay gives that thread real time to run; 200 rounds
  // of 5 ms bound the wait to about a second.
  for (int i = 0; i < 200 && mixer.adoptedSnapshot() <= before + 1; ++i) {
    engine.Step(1);
    SDL_Delay(5);
  }
  EXPECT_GT(mixer.adoptedSnapshot(), before + 1);
  // Clips the audio thread holds stay alive after the game drops them.
  s->clip.reset();
  // Frames without the clip are handed over while the device still runs, with a pause for the
  // audio thread to take them up before it is closed.
  engine.Step(2);
  SDL_Delay(30);
  engine.Step(2);
  mixer.CloseDevice();
  EXPECT_FALSE(mixer.deviceOpen());
}

TEST(WavFile, WritesSixteenBitPcmThatReadsBack) {
  Log::SetEcho(false);
  // With two channels these six samples make three frames; they include both ends of the range,
  // where a wrong scale or an overflow would show.
  std::vector<float> data{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
  AudioClip c("c", data, 2, 22050);
  const std::string path = ::testing::TempDir() + "qm_wav_test.wav";
  ASSERT_TRUE(WavFile::Write(c, path));
  auto back = WavFile::Read(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name(), "qm_wav_test");
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->frequency(), 22050);
  ASSERT_EQ(back->data().size(), data.size());
  // One step of 16 bits is 1/32768, so the tolerance is just over a single step of rounding.
  for (size_t i = 0; i < data.size(); ++i) EXPECT_NEAR(back->data()[i], data[i], 1.0 / 32000) << i;

  Log::Clear();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // The right tags at the start but no usable chunk after them: Read must return null and name the
  // file in the log.
  std::fputs("RIFF....WAVEjunk", f);
  std::fclose(f);
  EXPECT_FALSE(WavFile::Read(path));
  EXPECT_NE(Log::Recent().back().text.find(path), std::string::npos);
}
