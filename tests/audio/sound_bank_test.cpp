#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "game/services/SoundBank.h"

using namespace qm;

namespace {
float Peak(const AudioClip& c) {
  float p = 0;
  for (float s : c.data()) p = std::max(p, std::fabs(s));
  return p;
}
// The share of a clip's energy above `hz`: through a fourth-order high-pass (two Butterworth
// biquads, as a speaker's or a measuring filter's slope).
double ShareAbove(const AudioClip& c, double hz) {
  const double w = 2 * 3.14159265358979 * hz / c.frequency(), alpha = std::sin(w) / (2 * 0.7071);
  const double a0 = 1 + alpha, b0 = (1 + std::cos(w)) / 2 / a0, b1 = -(1 + std::cos(w)) / a0, b2 = b0;
  const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
  std::vector<double> x(c.data().begin(), c.data().end());
  double all = 0, above = 0;
  for (double v : x) all += v * v;
  for (int pass = 0; pass < 2; ++pass) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : x) {
      const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = v, y2 = y1, y1 = y;
      v = y;
    }
  }
  for (double v : x) above += v * v;
  return above / all;
}
}  // namespace

// Set QM_SOUND_DUMP_DIR to a folder to get every clip as a WAV file there (to listen, or to measure
// with `sox FILE -n stat`).
TEST(SoundBank, EveryEffectIsShortCleanAndAtItsLevel) {
  const auto& effects = SoundBank::Effects();
  ASSERT_EQ(effects.size(), static_cast<size_t>(kSfxCount));
  const char* dump = std::getenv("QM_SOUND_DUMP_DIR");
  for (int i = 0; i < kSfxCount; ++i) {
    const auto name = static_cast<SFX_NAME>(i);
    SCOPED_TRACE(SfxNameText(name));
    if (name == SFX_NAME::GAME_BGM) {
      EXPECT_FALSE(effects[i]);
      continue;
    }
    ASSERT_TRUE(effects[i]);
    const AudioClip& c = *effects[i];
    EXPECT_EQ(c.name(), SfxNameText(name));
    EXPECT_EQ(c.frequency(), 44100);
    EXPECT_GE(c.length(), 0.05f);
    EXPECT_LE(c.length(), 2.0f);
    for (float s : c.data()) ASSERT_TRUE(std::isfinite(s));
    const bool quiet = name == SFX_NAME::PARTICLE || name == SFX_NAME::STAR_REWARD || name == SFX_NAME::WRONG;
    const float target = name == SFX_NAME::COLLECT ? SoundBank::kCoinPeak
                         : quiet                   ? SoundBank::kQuietEffectPeak
                                                   : SoundBank::kEffectPeak;
    EXPECT_NEAR(Peak(c), target, 1e-4);
    EXPECT_LT(std::fabs(c.data().front()), 0.01f);  // no click at either end
    EXPECT_LT(std::fabs(c.data().back()), 0.01f);
    if (dump) WavFile::Write(c, std::string(dump) + "/" + c.name() + ".wav");
  }
  // Every effect is its own sound.
  for (int i = 0; i < kSfxCount; ++i)
    for (int j = i + 1; j < kSfxCount; ++j)
      if (effects[i] && effects[j]) {
        EXPECT_NE(effects[i]->data(), effects[j]->data()) << i << " " << j;
      }
}

// A phone's small speaker plays little below about 400 Hz; the coin, heard a dozen times in a row,
// stays soft: nothing bright above 5 kHz.
TEST(SoundBank, TheHammerCarriesOnASmallSpeakerAndTheCoinIsSoft) {
  const auto& effects = SoundBank::Effects();
  EXPECT_GT(ShareAbove(*effects[static_cast<int>(SFX_NAME::HAMMER_SOUND)], 400), 0.5);
  EXPECT_LT(ShareAbove(*effects[static_cast<int>(SFX_NAME::COLLECT)], 5000), 0.001);
}

TEST(SoundBank, MusicLoopsSeamlesslyUnderTheEffects) {
  const auto& music = SoundBank::Music();
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[0]->name(), "LevelMusic");
  EXPECT_EQ(music[1]->name(), "MenuMusic");
  const char* dump = std::getenv("QM_SOUND_DUMP_DIR");
  for (const auto& m : music) {
    SCOPED_TRACE(m->name());
    EXPECT_GE(m->length(), 8.0f);
    EXPECT_LE(m->length(), 16.01f);
    EXPECT_NEAR(Peak(*m), SoundBank::kMusicPeak, 1e-4);
    // Across the loop point the wave moves no more than it does from one sample to the next.
    float largestStep = 0;
    const auto& d = m->data();
    for (size_t i = 1; i < d.size(); ++i) largestStep = std::max(largestStep, std::fabs(d[i] - d[i - 1]));
    EXPECT_LE(std::fabs(d.front() - d.back()), largestStep);
    if (dump) WavFile::Write(*m, std::string(dump) + "/" + m->name() + ".wav");
  }
}

TEST(SoundBank, SynthesisIsRepeatable) {
  auto a = SoundBank::MakeEffects();
  const auto& b = SoundBank::Effects();
  for (int i = 0; i < kSfxCount; ++i) {
    if (!a[i]) continue;
    EXPECT_EQ(a[i]->data(), b[i]->data()) << i;
  }
  auto m = SoundBank::MakeMusic();
  EXPECT_EQ(m[1]->data(), SoundBank::Music()[1]->data());
}

// Runs without a sound device take the silent bank: the same clips by name and length, so what
// plays, for how long and what the journal records are those of a run with sound.
TEST(SoundBank, TheSilentBankMatchesTheAudibleOneInNamesAndLengths) {
  auto same = [](const auto& audible, const auto& silent) {
    ASSERT_EQ(audible.size(), silent.size());
    for (size_t i = 0; i < audible.size(); ++i) {
      ASSERT_EQ(!audible[i], !silent[i]) << i;
      if (!audible[i]) continue;
      EXPECT_EQ(silent[i]->name(), audible[i]->name());
      EXPECT_EQ(silent[i]->samples(), audible[i]->samples()) << audible[i]->name();
      EXPECT_EQ(silent[i]->frequency(), audible[i]->frequency());
      EXPECT_TRUE(silent[i]->silent());
      EXPECT_FALSE(audible[i]->silent());
    }
  };
  same(SoundBank::Effects(), SoundBank::SilentEffects());
  same(SoundBank::Music(), SoundBank::SilentMusic());
}
