#pragma once
// The game's sounds, synthesised rather than shipped: the effects of SFX_NAME (GAME_BGM has no
// clip) and two looping music tracks. Made once per process on first use, in a few milliseconds,
// and identical on every run.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/services/SFX_NAME.h"

namespace qm {

class SoundBank {
 public:
  // Levels for the loudest common overlap: a match in a combo (its chime and sparkle, the last
  // match's stars landing) over the level music stays under the mixer's limit (0.8), so the
  // limiter seldom has work to do.
  static constexpr float kEffectPeak = 0.32f;  // -9.9 dBFS
  // -12 dBFS: what sounds under other effects (the stars' sparkle, and their ding, which lands over
  // the next match in a combo) and the dense buzz of a wrong move.
  static constexpr float kQuietEffectPeak = 0.25f;
  // -22.5 dBFS: the coin plays once per gold piece, a dozen overlapping in half a second over the
  // menu music; together they stay within a few dB of the music.
  static constexpr float kCoinPeak = 0.075f;
  static constexpr float kMusicPeak = 0.18f;  // -15 dBFS: music sits under the effects

  // Indexed by SFX_NAME; the GAME_BGM entry is empty.
  static const std::vector<std::shared_ptr<AudioClip>>& Effects();
  // 0: the level music, 1: the menu music.
  static const std::vector<std::shared_ptr<AudioClip>>& Music();

  // The same clips, names and lengths without their samples, made in microseconds: for runs that
  // have no sound device (headless, no sound card), where the journal of played sounds is all
  // that counts.
  static const std::vector<std::shared_ptr<AudioClip>>& SilentEffects();
  static const std::vector<std::shared_ptr<AudioClip>>& SilentMusic();

  // Fresh clips, not the shared ones (tests compare two builds).
  static std::vector<std::shared_ptr<AudioClip>> MakeEffects();
  static std::vector<std::shared_ptr<AudioClip>> MakeMusic();
  static std::shared_ptr<AudioClip> MakeEffect(SFX_NAME name);
};

}  // namespace qm
