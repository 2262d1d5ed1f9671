/*
 * Holds the mixer to exact sample values, from the bare sum of voices to the limited output of
 * whole renders. The first tests call VoiceMixer::MixVoices on hand-built voices; later ones pass
 * a snapshot of voice states to Apply() and then pull blocks with Render(). Buffers are
 * interleaved stereo, so frame i has its left sample at 2 * i. Rendered output comes out
 * Limiter::kLookahead frames late, which comparisons with the source have to allow for. Voices
 * point at a clip's samples, so the clips must outlive them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/VoiceMixer.h"

using namespace qm;

namespace {
MixVoice VoiceOf(const AudioClip& c, float gain = 1.0f, bool loop = false) {
  MixVoice v;
  v.samples = c.data().data();
  v.frames = c.samples();
  v.channels = c.channels();
  // With both gains equal the block has no ramp; a test that wants one changes targetGain
  // afterwards.
  v.gain = v.targetGain = gain;
  v.loop = loop;
  v.active = true;
  return v;
}
// Takes the voices by reference, so playhead, gain and active flag carry over from one call to the
// next.
std::vector<float> Mix(std::vector<MixVoice>& voices, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  VoiceMixer::MixVoices(voices.data(), voices.size(), out.data(), frames);
  return out;
}
// The mixer's own output, rendered offline in device-sized blocks.
std::vector<float> RenderVoices(VoiceMixer& m, const std::vector<VoiceState>& snap, int frames) {
  // One snapshot serves the whole run. A second call on the same mixer carries on from the
  // playheads the first one left, as long as the voice ids stay the same.
  m.Apply(snap, 44100);
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (int done = 0; done < frames; done += 1024)
    m.Render(out.data() + 2 * done, std::min(1024, frames - done));
  return out;
}
std::shared_ptr<AudioClip> Sine(float amp, float hz, float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * 44100));
  for (size_t i = 0; i < s.size(); ++i) s[i] = amp * std::sin(2.0f * 3.14159265f * hz * i / 44100.0f);
  return AudioClip::Create("sine", std::move(s));
}
}  // namespace

TEST(VoiceMixer, SumsMonoAndStereoVoicesWithTheirGains) {
  AudioClip mono("m", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
  AudioClip stereo("s", {0.5f, -0.5f, 0.25f, -0.25f}, 2);
  std::vector<MixVoice> voices{VoiceOf(mono, 0.5f), VoiceOf(stereo, 1.0f)};
  auto out = Mix(voices, 4);
  // The mono voice goes to both sides: frame 0 is 0.1 * 0.5 = 0.05, plus 0.5 on the left and -0.5
  // on the right. From frame 2 on the stereo clip is over and mono stands alone, 0.3 * 0.5 = 0.15.
  const std::vector<float> want{0.05f + 0.5f, 0.05f - 0.5f, 0.1f + 0.25f, 0.1f - 0.25f,
                                0.15f,        0.15f,        0.2f,         0.2f};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(out[i], want[i], 1e-6) << i;
  EXPECT_TRUE(voices[0].active);   // one frame still to play
  EXPECT_FALSE(voices[1].active);  // ran out after two frames
}

TEST(VoiceMixer, LoopWrapsAndOneShotEndsInSilence) {
  AudioClip c("c", {0.1f, 0.2f, 0.3f});
  std::vector<MixVoice> voices{VoiceOf(c, 1.0f, true)};
  auto out = Mix(voices, 8);
  const float want[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f, 0.2f};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[2 * i], want[i], 1e-6) << i;
  // Eight frames of a three-frame loop leave the playhead at 8 - 2 * 3 = 2: it wraps and does not
  // keep growing.
  EXPECT_NEAR(voices[0].position, 2.0, 1e-9);
  EXPECT_TRUE(voices[0].active);

  voices[0] = VoiceOf(c);
  out = Mix(voices, 8);
  for (int i = 3; i < 8; ++i) EXPECT_EQ(out[2 * i], 0.0f) << i;
  EXPECT_FALSE(voices[0].active);
}

TEST(VoiceMixer, PausedVoiceIsSilentAndKeepsItsPlace) {
  AudioClip c("c", {0.1f, 0.2f, 0.3f, 0.4f});
  std::vector<MixVoice> voices{VoiceOf(c)};
  // Plays frame 0, so the 0.2 expected after the resume is frame 1, with nothing skipped during
  // the pause.
  Mix(voices, 1);
  voices[0].paused = true;
  auto out = Mix(voices, 2);
  EXPECT_EQ(out, std::vector<float>(4, 0.0f));
  voices[0].paused = false;
  out = Mix(voices, 1);
  EXPECT_NEAR(out[0], 0.2f, 1e-6);
}

TEST(VoiceMixer, GainRampsAcrossTheBlockAndPitchResamples) {
  AudioClip flat("f", std::vector<float>(16, 1.0f));
  std::vector<MixVoice> voices{VoiceOf(flat, 0.0f)};
  voices[0].targetGain = 1.0f;
  auto out = Mix(voices, 4);
  // The gain goes from 0 to 1 over the four frames as i / 4: 0, 0.25, 0.5, 0.75. The target itself
  // is reached only once the block is over.
  EXPECT_NEAR(out[0], 0.0f, 1e-6);
  EXPECT_NEAR(out[2], 0.25f, 1e-6);
  EXPECT_NEAR(out[6], 0.75f, 1e-6);
  EXPECT_EQ(voices[0].gain, 1.0f);

  AudioClip ramp("r", {0.0f, 1.0f, 2.0f, 3.0f, 4.0f});
  voices = {VoiceOf(ramp)};
  voices[0].step = 0.5;  // half speed: interpolated halfway points
  out = Mix(voices, 4);
  // The playhead reads 0, 0.5, 1 and 1.5, so frame 1 lies between samples 0 and 1, and frame 3
  // between 1 and 2.
  EXPECT_NEAR(out[2], 0.5f, 1e-6);
  EXPECT_NEAR(out[6], 1.5f, 1e-6);
}

TEST(VoiceMixer, TheLimiterHoldsTheCeilingAndLeavesWhatFitsUntouched) {
  struct Case {
    const char* what;
    int voices;
    float amp;
  };
  for (const Case& c : {Case{"one quiet voice", 1, 0.3f}, Case{"sixteen voices at full scale", 16, 1.0f},
                        Case{"three at -3 dBFS", 3, 0.708f}}) {
    SCOPED_TRACE(c.what);
    auto clip = Sine(c.amp, 440.0f, 0.5f);
    VoiceMixer m;
    std::vector<VoiceState> snap;
    // The voices share one clip and start together, so their crests coincide and the peak of the
    // sum is amp * voices: 0.3, 16 and 2.124 for the three cases.
    for (int i = 1; i <= c.voices; ++i) snap.push_back(VoiceState{static_cast<uint32_t>(i), clip.get()});
    auto out = RenderVoices(m, snap, 8192);
    float top = 0;
    for (float s : out) top = std::max(top, std::fabs(s));
    EXPECT_LE(top, Limiter::kCeiling);
    const float sum = c.amp * static_cast<float>(c.voices);
    if (sum <= Limiter::kCeiling) {
      // Nothing to do: the voices come out exactly as they add up, one look-ahead later.
      for (int i = 0; i + Limiter::kLookahead < 8192; ++i)
        ASSERT_FLOAT_EQ(out[2 * (i + Limiter::kLookahead)], sum * clip->data()[i] / c.amp) << i;
    } else {
      EXPECT_GT(top, 0.95f * Limiter::kCeiling);  // lowered to the ceiling, not far below it
    }
  }
  Limiter l;
  // Frame 0 is NaN and +infinity, frame 1 is -infinity and 0.5. The buffer is two frames longer
  // than the look-ahead, so both frames come out in this one call. That 0.5 arrives unchanged
  // shows the infinities did not pull the gain down.
  std::vector<float> bad{std::nanf(""), INFINITY, -INFINITY, 0.5f};
  bad.resize(2 * (Limiter::kLookahead + 2), 0.0f);
  l.Process(bad.data(), Limiter::kLookahead + 2, 44100);
  EXPECT_EQ(bad[2 * Limiter::kLookahead], 0.0f);  // one bad voice must not blow the speakers
  EXPECT_EQ(bad[2 * Limiter::kLookahead + 1], 0.0f);
  EXPECT_EQ(bad[2 * Limiter::kLookahead + 3], 0.5f);
}

TEST(VoiceMixer, TheLimiterLetsTheGainBackUpAfterABurst) {
  Limiter l;
  // Fills both channels with one level and returns the last sample after limiting. The limiter is
  // shared by the calls, so the gain left by one run is where the next one starts.
  auto run = [&](float level, float seconds) {
    std::vector<float> block(static_cast<size_t>(seconds * 44100) * 2, level);
    l.Process(block.data(), static_cast<int>(block.size() / 2), 44100);
    return block.back();
  };
  run(3.2f, 0.05f);  // a burst four times over the ceiling
  // 3.2 * 0.25 = 0.8, the level the burst is held to.
  EXPECT_NEAR(l.gain(), 0.25f, 1e-4);
  const float quiet = run(0.1f, 0.01f);
  // The last sample carries the gain reached at the end of the block. The 441 frames of this run
  // must outlast the look-ahead, or the burst would still be coming out here.
  EXPECT_FLOAT_EQ(quiet, 0.1f * l.gain());
  EXPECT_LT(l.gain(), 0.4f) << "the gain comes back gradually, not at once";
  run(0.1f, 0.3f);
  EXPECT_GT(l.gain(), 0.8f);
  EXPECT_NEAR(run(0.1f, 1.0f), 0.1f, 1e-4) << "and in the end all the way";
}

TEST(VoiceMixer, PausingAndResumingFadeInsteadOfCuttingTheWave) {
  // A loud low tone: the wave itself moves little from sample to sample, so a cut would stand out.
  auto tone = Sine(0.7f, 200.0f, 2.0f);
  VoiceState playing{1, tone.get()};
  playing.loop = true;
  VoiceMixer m;
  auto before = RenderVoices(m, {playing}, 4096);
  VoiceState paused = playing;
  paused.paused = true;
  auto during = RenderVoices(m, {paused}, 4096);
  auto after = RenderVoices(m, {playing}, 4096);
  // The three parts are joined so that the steps at the pause and at the resume, where a cut would
  // show, are measured too.
  std::vector<float> all = before;
  all.insert(all.end(), during.begin(), during.end());
  all.insert(all.end(), after.begin(), after.end());
  // The steepest step of a sine, amp * 2 * pi * hz / rate: about 0.02 here. With the fade's 0.0035
  // the limit is about 0.023.
  const float waveStep = 0.7f * 2.0f * 3.14159265f * 200.0f / 44100.0f;
  float largest = 0;
  for (size_t i = 2; i < all.size(); i += 2) largest = std::max(largest, std::fabs(all[i] - all[i - 2]));
  // A fade over 5 ms adds at most the tone's level over 220 samples to a step; a cut, up to 0.7.
  EXPECT_LE(largest, waveStep + 0.7f / 200);
  // Silent while paused (after the fade and the look-ahead), the tone back after the resume.
  for (size_t i = 2 * 1024; i < during.size(); ++i) ASSERT_EQ(during[i], 0.0f) << i;
  float top = 0;
  // The 3072 frames left hold nearly 14 periods of 220.5 frames, so the search is bound to meet a
  // crest.
  for (size_t i = 2 * 1024; i < after.size(); ++i) top = std::max(top, std::fabs(after[i]));
  EXPECT_NEAR(top, 0.7f, 0.01f);
}

TEST(VoiceMixer, ApplyKeepsPlayheadsSeeksAndDropsVoices) {
  AudioClip c("c", std::vector<float>(1000, 0.1f));
  VoiceMixer m;
  std::vector<float> out(200);
  m.Apply({VoiceState{1, &c}, VoiceState{2, &c}}, 44100);
  m.Render(out.data(), 100);
  EXPECT_EQ(m.voiceCount(), 2u);
  EXPECT_NEAR(m.voice(0).position, 100.0, 1e-9);

  VoiceState moved{2, &c};
  // Voice 2 is already playing and jumps because its seek changes; the position is in seconds,
  // hence the division by the rate. Voice 3 is new and starts at its seekPosition without a seek.
  moved.seek = 1;
  moved.seekPosition = 500.0 / 44100;
  VoiceState fresh{3, &c};
  fresh.seekPosition = 10.0 / 44100;
  m.Apply({VoiceState{1, &c}, moved, fresh}, 44100);  // voice 1 keeps its place, 2 jumps, 3 starts at 10
  ASSERT_EQ(m.voiceCount(), 3u);
  EXPECT_NEAR(m.voice(0).position, 100.0, 1e-9);
  EXPECT_NEAR(m.voice(1).position, 500.0, 1e-6);
  EXPECT_NEAR(m.voice(2).position, 10.0, 1e-6);

  // The snapshot is the full list of what plays: voices 1 and 2 are missing from it and go, and
  // voice 3 moves up to index 0.
  m.Apply({fresh}, 44100);
  ASSERT_EQ(m.voiceCount(), 1u);
  EXPECT_EQ(m.voice(0).id, 3u);

  std::vector<VoiceState> many;
  for (uint32_t i = 1; i <= 100; ++i) many.push_back(VoiceState{i, &c});
  m.Apply(many, 44100);
  // A snapshot of 100 is cut to kMaxVoices. Voice 1 comes first although voice 3 was the one
  // already playing.
  EXPECT_EQ(m.voiceCount(), VoiceMixer::kMaxVoices);
  EXPECT_EQ(m.voice(0).id, 1u);
}
