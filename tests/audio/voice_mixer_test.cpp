/*
 * Checks the mixing arithmetic on small clips whose output can be worked out by hand. The first
 * tests call the static mixing step on plain voice records, which it updates in place, so a
 * following call carries on from there. The later ones test the limiter alone and then a whole
 * VoiceMixer, where Apply takes the list of wanted voices and Render moves them forward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceMixer.h"

using namespace qm;

namespace {
// The voice points into the clip's samples without owning them, so the clip must outlive it. Equal
// gain and target mean no ramp.
MixVoice VoiceOf(const AudioClip& c, float gain = 1.0f, bool loop = false) {
  MixVoice v;
  v.samples = c.data().data();
  v.frames = c.samples();
  v.channels = c.channels();
  v.gain = v.targetGain = gain;
  v.loop = loop;
  v.active = true;
  return v;
}
// Output is interleaved stereo: frame i has its left sample at 2 * i.
std::vector<float> Mix(std::vector<MixVoice>& voices, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  VoiceMixer::MixVoices(voices.data(), voices.size(), out.data(), frames);
  return out;
}
}  // namespace

TEST(VoiceMixer, SumsMonoAndStereoVoicesWithTheirGains) {
  AudioClip mono("m", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
  AudioClip stereo("s", {0.5f, -0.5f, 0.25f, -0.25f}, 2);
  std::vector<MixVoice> voices{VoiceOf(mono, 0.5f), VoiceOf(stereo, 1.0f)};
  auto out = Mix(voices, 4);
  // Mono goes to both sides: 0.1 x 0.5 = 0.05 left and right. The stereo clip holds just two
  // frames, so the last two are the mono voice alone.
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
  // Eight frames through a clip of three end at 8 - 6 = 2.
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
  Mix(voices, 1);
  voices[0].paused = true;
  auto out = Mix(voices, 2);
  EXPECT_EQ(out, std::vector<float>(4, 0.0f));
  voices[0].paused = false;
  // Had the pause let the position run on by its two frames, this would read 0.4.
  out = Mix(voices, 1);
  EXPECT_NEAR(out[0], 0.2f, 1e-6);
}

TEST(VoiceMixer, GainRampsAcrossTheBlockAndPitchResamples) {
  AudioClip flat("f", std::vector<float>(16, 1.0f));
  std::vector<MixVoice> voices{VoiceOf(flat, 0.0f)};
  // Four frames step the gain through 0, 0.25, 0.5 and 0.75; the target itself is reached only as
  // the block ends.
  voices[0].targetGain = 1.0f;
  auto out = Mix(voices, 4);
  EXPECT_NEAR(out[0], 0.0f, 1e-6);
  EXPECT_NEAR(out[2], 0.25f, 1e-6);
  EXPECT_NEAR(out[6], 0.75f, 1e-6);
  EXPECT_EQ(voices[0].gain, 1.0f);

  AudioClip ramp("r", {0.0f, 1.0f, 2.0f, 3.0f, 4.0f});
  voices = {VoiceOf(ramp)};
  // Reads at positions 0, 0.5, 1 and 1.5. The result 1.5 also shows that this step does not limit
  // its output.
  voices[0].step = 0.5;  // half speed: interpolated halfway points
  out = Mix(voices, 4);
  EXPECT_NEAR(out[2], 0.5f, 1e-6);
  EXPECT_NEAR(out[6], 1.5f, 1e-6);
}

TEST(VoiceMixer, LimiterLeavesQuietSignalsAndNeverClips) {
  for (float x : {0.0f, 0.3f, -0.5f, 0.8f}) EXPECT_EQ(VoiceMixer::Limit(x), x);
  float prev = VoiceMixer::Limit(0.8f);
  // Above 0.8 the curve must keep rising or stay level, remain under 1 and mirror itself for
  // negative input.
  for (float x = 0.81f; x < 20.0f; x += 0.05f) {
    const float y = VoiceMixer::Limit(x);
    EXPECT_LT(y, 1.0f);
    EXPECT_GE(y, prev);
    EXPECT_EQ(VoiceMixer::Limit(-x), -y);
    prev = y;
  }
  EXPECT_EQ(VoiceMixer::Limit(std::nanf("")), 0.0f);
  // Infinity counts as a broken sample and becomes silence, not full scale.
  EXPECT_EQ(VoiceMixer::Limit(INFINITY), 0.0f);

  // Eight loud voices at once still come out under full scale.
  AudioClip loud("l", std::vector<float>(64, 0.9f));
  VoiceMixer m;
  std::vector<VoiceState> snap;
  // The raw sum is 8 x 0.9 = 7.2. The first sample must already be loud, so new voices start at
  // full gain instead of fading in.
  for (uint32_t i = 1; i <= 8; ++i) snap.push_back(VoiceState{i, &loud});
  m.Apply(snap, 44100);
  std::vector<float> out(64 * 2);
  m.Render(out.data(), 64);
  for (float s : out) EXPECT_LT(std::fabs(s), 1.0f);
  EXPECT_GT(out[0], 0.95f);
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
  moved.seek = 1;
  moved.seekPosition = 500.0 / 44100;
  // Positions are given in seconds. A new voice starts at seekPosition with seek left alone, while
  // voice 2, already held, is moved with seek set to 1.
  VoiceState fresh{3, &c};
  fresh.seekPosition = 10.0 / 44100;
  m.Apply({VoiceState{1, &c}, moved, fresh}, 44100);  // voice 1 keeps its place, 2 jumps, 3 starts at 10
  ASSERT_EQ(m.voiceCount(), 3u);
  EXPECT_NEAR(m.voice(0).position, 100.0, 1e-9);
  EXPECT_NEAR(m.voice(1).position, 500.0, 1e-6);
  EXPECT_NEAR(m.voice(2).position, 10.0, 1e-6);

  // The list is the complete set: voices 1 and 2 are dropped for being absent, and voice 3 moves
  // down to index 0.
  m.Apply({fresh}, 44100);
  ASSERT_EQ(m.voiceCount(), 1u);
  EXPECT_EQ(m.voice(0).id, 3u);

  std::vector<VoiceState> many;
  // More voices than fit. Id 1 must come out first although voice 3 was already held.
  for (uint32_t i = 1; i <= 100; ++i) many.push_back(VoiceState{i, &c});
  m.Apply(many, 44100);
  EXPECT_EQ(m.voiceCount(), VoiceMixer::kMaxVoices);
  EXPECT_EQ(m.voice(0).id, 1u);
}
