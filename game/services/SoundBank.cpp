/*
 * Synthesizes the game's sounds in code instead of loading them. An effect is a sum of short tones
 * and noise bursts that Finish fades, levels and names. A music track is a Score of notes placed
 * in beats, which Render turns into samples, reusing repeated notes. The public accessors keep
 * their lists in function-local statics, so the first call pays for the synthesis and later ones
 * return the same clips. List positions matter: effects are indexed by SFX_NAME, and music is the
 * level track followed by the menu track.
 */
#include "game/services/SoundBank.h"

#include <cmath>
#include <map>
#include <tuple>

#include "game/services/SoundSynth.h"

namespace qm {
namespace {

using Tone = SoundSynth::Tone;
using Noise = SoundSynth::Noise;
using Wave = SoundSynth::Wave;
using Filter = SoundSynth::Filter;

float Hz(float midi) { return SoundSynth::Note(midi); }

// Instruments shared by the effects and the music.
Tone Bell(float start, float midi, float amp, float decay = 0.35f) {
  Tone t;
  t.start = start;
  // Five decay times, 1.75 s at the default. That can outlast a short clip such as the 0.8 s merge
  // chime, whose ends Finish then fades.
  t.length = decay * 5.0f;
  t.freq = Hz(midi);
  t.amp = amp;
  t.attack = 0.002f;
  t.decay = decay;
  t.release = decay;
  // A ratio that is not a whole number gives the inharmonic overtones of a bell. The modulation
  // decays twice as fast as the loudness, so the strike is bright and the tail purer.
  t.fmRatio = 3.5f;
  t.fmIndex = 1.8f;
  t.fmDecay = decay * 0.5f;
  return t;
}
Tone Chime(float start, float midi, float amp, float decay = 0.4f) {
  Tone t = Bell(start, midi, amp, decay);
  // The bell's envelope is kept and its modulation replaced: a whole-number ratio makes the
  // overtones harmonic, so the pitch is clearer. The modulation decay is now fixed and no longer
  // follows `decay`.
  t.fmRatio = 2.0f;
  t.fmIndex = 1.2f;
  t.fmDecay = 0.12f;
  return t;
}
Tone Marimba(float start, float midi, float amp, float decay = 0.25f) {
  Tone t;
  t.start = start;
  t.length = decay * 4.0f;
  t.freq = Hz(midi);
  t.amp = amp;
  t.attack = 0.002f;
  t.decay = decay;
  t.release = decay;
  t.fmRatio = 4.0f;
  t.fmIndex = 1.5f;
  // The overtones last about a fortieth of a second, which is heard as the mallet's knock before a
  // nearly plain tone.
  t.fmDecay = 0.025f;
  return t;
}
Tone Pluck(float start, float midi, float amp, float decay = 0.3f) {
  Tone t = Marimba(start, midi, amp, decay);
  // Same envelope as the marimba, but overtones at the note's own multiples that fade more slowly,
  // closer to a string.
  t.fmRatio = 1.0f;
  t.fmIndex = 1.1f;
  t.fmDecay = 0.15f;
  return t;
}
Tone Brass(float start, float midi, float amp, float length) {
  Tone t;
  t.start = start;
  t.length = length;
  t.freq = Hz(midi);
  t.amp = amp;
  t.attack = 0.025f;
  // A decay twice as long as the note keeps it sounding like a held one instead of a struck one.
  t.decay = length * 2.0f;
  // Scaled down for short notes so the release does not swallow them: a 0.14 s note gets 0.056 s,
  // while a 0.58 s note is capped at 0.12 s.
  t.release = std::min(0.12f, length * 0.4f);
  t.fmRatio = 1.0f;
  t.fmIndex = 2.2f;
  t.fmDecay = 0.6f;
  t.vibratoHz = 5.5f;
  t.vibratoCents = 8.0f;
  return t;
}
Tone Sweep(float start, float length, float from, float to, float amp, Wave wave = Wave::Sine,
           float decay = 0.0f) {
  Tone t;
  t.start = start;
  t.length = length;
  t.freq = from;
  t.freqEnd = to;
  t.amp = amp;
  t.attack = 0.001f;
  t.decay = decay;
  // At most 20 ms, or 30% of a short sweep: the 0.05 s click gets 0.015 s.
  t.release = std::min(0.02f, length * 0.3f);
  t.wave = wave;
  return t;
}
Noise Burst(float start, float length, float amp, Filter filter, float cutoff, float cutoffEnd = 0.0f,
            float decay = 0.0f, float resonance = 1.0f) {
  Noise n;
  n.start = start;
  n.length = length;
  n.amp = amp;
  n.filter = filter;
  n.cutoff = cutoff;
  n.cutoffEnd = cutoffEnd;
  n.decay = decay;
  n.resonance = resonance;
  // The same limit as in Sweep, so a 0.012 s burst gets 0.0036 s of release.
  n.release = std::min(0.02f, length * 0.3f);
  return n;
}

// A hammer-on-wood thud: a falling low sine, a dull noise knock and a short metallic ring.
void Thud(SoundSynth& s, float at, float weight) {
  // `weight` scales both layers alike, so a lighter hit keeps the same balance between them.
  s.Add(Sweep(at, 0.35f, 150.0f, 45.0f, 1.0f * weight, Wave::Sine, 0.11f));
  s.Add(Burst(at, 0.12f, 0.9f * weight, Filter::Low, 900.0f, 180.0f, 0.035f));
}

std::shared_ptr<AudioClip> Finish(SoundSynth& s, SFX_NAME name, float peak = SoundBank::kEffectPeak) {
  // Levelled after the fade, so the peak is measured on the final shape. The amplitudes in the
  // recipes are therefore relative to each other: the hammer's four layers add up to 2.35 and
  // still end at the requested peak.
  s.FadeEnds();
  s.Normalize(peak);
  return s.ToClip(SfxNameText(name));
}

std::shared_ptr<AudioClip> Effect(SFX_NAME name) {
  // A fixed seed for each name, from 1000 for CLICK to 1023 for COLLECT, keeps an effect's noise
  // the same from one build of the clip to the next.
  const uint32_t seed = 1000u + static_cast<uint32_t>(name);
  // There is no default case: a value outside the enum falls through to the null return at the
  // end.
  switch (name) {
    case SFX_NAME::CLICK: {  // a crisp tick
      SoundSynth s(0.06f, seed);
      s.Add(Sweep(0.0f, 0.05f, 1700.0f, 1100.0f, 0.8f, Wave::Sine, 0.012f));
      s.Add(Burst(0.0f, 0.015f, 0.5f, Filter::High, 4000.0f, 0.0f, 0.004f));
      return Finish(s, name);
    }
    case SFX_NAME::FREEZE: {  // ice crystallising: glassy shimmer over a cold hiss
      SoundSynth s(1.3f, seed);
      const float notes[] = {88, 95, 91, 98, 93, 100, 96, 103};
      // Eight bells 50 ms apart, fading from 0.35 to 0.175, so the shimmer thins out as it goes.
      for (int i = 0; i < 8; ++i) s.Add(Bell(0.05f * i, notes[i], 0.35f - 0.025f * i, 0.3f));
      s.Add(Burst(0.0f, 1.2f, 0.5f, Filter::Band, 7000.0f, 2500.0f, 0.45f, 5.0f));
      Tone glass = Sweep(0.0f, 1.0f, 2100.0f, 3200.0f, 0.12f, Wave::Sine, 0.4f);
      glass.vibratoHz = 11.0f;
      glass.vibratoCents = 40.0f;
      s.Add(glass);
      return Finish(s, name);
    }
    case SFX_NAME::GAME_BGM:
      // The null still takes a place in MakeEffects' list. Without it the clips after index 2
      // would no longer sit at their SFX_NAME value.
      return nullptr;
    case SFX_NAME::GOODS_MERGE: {  // a bright rising major chime
      SoundSynth s(0.8f, seed);
      s.Add(Bell(0.0f, 84, 0.6f, 0.3f));
      s.Add(Bell(0.06f, 88, 0.55f, 0.3f));
      s.Add(Bell(0.12f, 91, 0.55f, 0.35f));
      s.Add(Bell(0.18f, 96, 0.25f, 0.3f));
      return Finish(s, name);
    }
    case SFX_NAME::HAMMER_SOUND: {  // a heavy knock with a clank
      // A phone's speaker plays little below 400 Hz: the weight is in a wooden knock and a metal
      // clank in its range, over a short low thump that bigger speakers add.
      SoundSynth s(0.5f, seed);
      s.Add(Sweep(0.0f, 0.25f, 160.0f, 60.0f, 0.45f, Wave::Sine, 0.06f));
      s.Add(Burst(0.0f, 0.1f, 0.9f, Filter::Band, 1500.0f, 700.0f, 0.025f, 2.0f));
      s.Add(Sweep(0.0f, 0.14f, 820.0f, 560.0f, 0.7f, Wave::Sine, 0.035f));
      Tone clank = Sweep(0.0f, 0.35f, 1250.0f, 1200.0f, 0.3f, Wave::Sine, 0.08f);
      // A ratio far from a whole number makes the overtones clash, which is what turns this sweep
      // into metal.
      clank.fmRatio = 1.41f;
      clank.fmIndex = 2.0f;
      clank.fmDecay = 0.04f;
      s.Add(clank);
      return Finish(s, name);
    }
    case SFX_NAME::STAR_REWARD: {  // one clear ding
      SoundSynth s(0.7f, seed);
      s.Add(Bell(0.0f, 88, 0.8f, 0.25f));
      // An octave above the main note and much quieter, so it adds shine without being heard as a
      // second note.
      s.Add(Bell(0.0f, 100, 0.15f, 0.15f));
      return Finish(s, name, SoundBank::kQuietEffectPeak);
    }
    case SFX_NAME::TOUCH_GOOD: {  // a soft upward pop
      SoundSynth s(0.1f, seed);
      s.Add(Sweep(0.0f, 0.09f, 320.0f, 780.0f, 0.9f, Wave::Sine, 0.03f));
      s.Add(Burst(0.0f, 0.012f, 0.12f, Filter::Low, 2500.0f, 0.0f, 0.004f));
      return Finish(s, name);
    }
    case SFX_NAME::LOSE: {  // a falling, muted-brass sting
      SoundSynth s(1.5f, seed);
      // Semitone steps down from 67 to 64, one every 0.3 s. Notes of 0.28 s leave a 20 ms gap
      // between them, and the last ends at 1.48 s, inside the 1.5 s clip.
      s.Add(Brass(0.0f, 67, 0.5f, 0.28f));
      s.Add(Brass(0.3f, 66, 0.5f, 0.28f));
      s.Add(Brass(0.6f, 65, 0.5f, 0.28f));
      Tone last = Brass(0.9f, 64, 0.55f, 0.58f);
      last.vibratoCents = 30.0f;
      last.vibratoHz = 6.0f;
      s.Add(last);
      s.Add(Brass(0.9f, 52, 0.3f, 0.58f));
      return Finish(s, name);
    }
    case SFX_NAME::WRONG: {  // two low buzzes
      SoundSynth s(0.34f, seed);
      Tone buzz = Sweep(0.0f, 0.12f, 150.0f, 140.0f, 0.45f, Wave::Square);
      buzz.detuneCents = 25.0f;
      buzz.attack = 0.005f;
      s.Add(buzz);
      // The same tone is reused for the second buzz, so its wave, detune and attack carry over. It
      // ends at 0.33 s, just inside the clip.
      buzz.start = 0.17f;
      buzz.freq = 132.0f;
      buzz.freqEnd = 120.0f;
      buzz.length = 0.16f;
      s.Add(buzz);
      // A square buzz is dense: at the quieter peak it sounds as loud as the others.
      return Finish(s, name, SoundBank::kQuietEffectPeak);
    }
    case SFX_NAME::TRANSITION: {  // a whoosh across
      SoundSynth s(0.8f, seed);
      Noise air = Burst(0.0f, 0.8f, 1.0f, Filter::Band, 300.0f, 3500.0f, 0.0f, 1.5f);
      // Attack and release together fill the whole 0.8 s, so the air swells and dies with no
      // steady part. The body layer below divides its time the same way.
      air.attack = 0.35f;
      air.release = 0.45f;
      s.Add(air);
      Noise body = Burst(0.0f, 0.8f, 0.5f, Filter::Low, 400.0f, 900.0f);
      body.attack = 0.3f;
      body.release = 0.5f;
      s.Add(body);
      return Finish(s, name);
    }
    case SFX_NAME::OPEN_CHEST: {  // a wooden clunk, then a sparkle rising out of it
      SoundSynth s(1.0f, seed);
      s.Add(Sweep(0.0f, 0.15f, 190.0f, 90.0f, 0.8f, Wave::Sine, 0.05f));
      s.Add(Burst(0.0f, 0.08f, 0.7f, Filter::Low, 700.0f, 0.0f, 0.025f));
      const float up[] = {79, 83, 86, 91};
      // The first bell comes 70 ms after the clunk's sweep ends, which keeps the two events apart;
      // the fourth starts at 0.40 s.
      for (int i = 0; i < 4; ++i) s.Add(Bell(0.22f + 0.06f * i, up[i], 0.4f, 0.25f));
      return Finish(s, name);
    }
    case SFX_NAME::COMPLETE: {  // a brass fanfare landing on a chord
      SoundSynth s(1.9f, seed);
      s.Add(Brass(0.0f, 72, 0.5f, 0.14f));
      s.Add(Brass(0.15f, 76, 0.5f, 0.14f));
      s.Add(Brass(0.3f, 79, 0.5f, 0.14f));
      // The top note and the chord start together at 0.45 s and end at 1.65 s, leaving a quarter
      // of a second for the bell to ring on.
      s.Add(Brass(0.45f, 84, 0.55f, 1.2f));
      for (float n : {64.0f, 67.0f, 72.0f}) s.Add(Brass(0.45f, n, 0.25f, 1.2f));
      s.Add(Bell(0.45f, 96, 0.2f, 0.4f));
      return Finish(s, name);
    }
    case SFX_NAME::UNLOCKGOODS: {  // a magical reveal: a glissando of bells over a soft chord
      SoundSynth s(1.2f, seed);
      const float up[] = {84, 86, 88, 91, 93, 96};
      for (int i = 0; i < 6; ++i) s.Add(Bell(0.07f * i, up[i], 0.35f, 0.3f));
      for (float n : {72.0f, 76.0f, 79.0f}) {
        Tone pad = Pluck(0.0f, n, 0.18f, 0.5f);
        // Replaces the pluck's 2 ms attack, so the chord swells in under the bells instead of
        // striking with them.
        pad.attack = 0.12f;
        s.Add(pad);
      }
      s.Add(Burst(0.0f, 1.0f, 0.15f, Filter::Band, 4000.0f, 7500.0f, 0.4f, 4.0f));
      return Finish(s, name);
    }
    case SFX_NAME::ADS_REWARD: {  // "ta-da": two bright chimes, up a fourth
      SoundSynth s(0.8f, seed);
      s.Add(Chime(0.0f, 79, 0.55f, 0.2f));
      s.Add(Chime(0.13f, 84, 0.6f, 0.35f));
      s.Add(Chime(0.13f, 88, 0.25f, 0.3f));
      return Finish(s, name);
    }
    case SFX_NAME::DAILY: {  // a quick marimba jingle
      SoundSynth s(1.0f, seed);
      const float up[] = {72, 76, 79, 84, 88};
      // The last note, at 0.32 s, gets a longer decay to close the phrase, and the bell below
      // lands on it.
      for (int i = 0; i < 5; ++i) s.Add(Marimba(0.08f * i, up[i], 0.5f, i == 4 ? 0.35f : 0.2f));
      s.Add(Bell(0.32f, 96, 0.15f, 0.3f));
      return Finish(s, name);
    }
    case SFX_NAME::UNLOCK_CHALL: {  // a lock clicking open, then a rising two-tone chime
      SoundSynth s(1.0f, seed);
      s.Add(Burst(0.0f, 0.02f, 0.6f, Filter::High, 3000.0f, 0.0f, 0.005f));
      s.Add(Burst(0.07f, 0.025f, 0.7f, Filter::Band, 2200.0f, 0.0f, 0.006f, 3.0f));
      s.Add(Bell(0.16f, 79, 0.45f, 0.3f));
      s.Add(Bell(0.32f, 86, 0.5f, 0.4f));
      return Finish(s, name);
    }
    case SFX_NAME::ACHIEVEMENT_TING: {  // a pure, long "ting"
      SoundSynth s(1.0f, seed);
      Tone ting = Bell(0.0f, 93, 0.7f, 0.45f);
      ting.fmRatio = 5.2f;
      ting.fmIndex = 0.8f;
      s.Add(ting);
      s.Add(Bell(0.0f, 105, 0.12f, 0.2f));
      return Finish(s, name);
    }
    case SFX_NAME::PARTICLE: {  // a faint sparkle
      SoundSynth s(0.45f, seed);
      const float at[] = {0.0f, 0.05f, 0.11f, 0.18f, 0.26f};
      const float f[] = {3300.0f, 4400.0f, 2900.0f, 5200.0f, 3900.0f};
      // Uneven start times keep the grains from sounding like a rhythm. They fade from 0.35 to
      // 0.19, and each rises 5% in pitch.
      for (int i = 0; i < 5; ++i)
        s.Add(Sweep(at[i], 0.12f, f[i], f[i] * 1.05f, 0.35f - 0.04f * i, Wave::Sine, 0.025f));
      return Finish(s, name, SoundBank::kQuietEffectPeak);
    }
    case SFX_NAME::CHEST_FALL: {  // a falling whistle and a landing
      SoundSynth s(0.85f, seed);
      Tone whistle = Sweep(0.0f, 0.45f, 1400.0f, 500.0f, 0.3f, Wave::Sine);
      whistle.vibratoHz = 9.0f;
      whistle.vibratoCents = 25.0f;
      whistle.attack = 0.05f;
      s.Add(whistle);
      // Placed where the whistle ends. The thud's 0.35 s sweep then stops at 0.80 s, inside the
      // 0.85 s clip; moving it later needs a longer clip.
      Thud(s, 0.45f, 0.8f);
      return Finish(s, name);
    }
    case SFX_NAME::CHEST_OPEN: {  // the lid pops and a shining chord rings out
      SoundSynth s(1.3f, seed);
      s.Add(Sweep(0.0f, 0.08f, 260.0f, 420.0f, 0.6f, Wave::Sine, 0.03f));
      s.Add(Burst(0.0f, 0.05f, 0.5f, Filter::Band, 1200.0f, 0.0f, 0.015f));
      for (float n : {84.0f, 88.0f, 91.0f, 96.0f}) s.Add(Bell(0.1f, n, 0.3f, 0.4f));
      s.Add(Burst(0.1f, 1.0f, 0.12f, Filter::High, 6000.0f, 0.0f, 0.35f));
      return Finish(s, name);
    }
    case SFX_NAME::STICKER_COMPLETE: {  // a celebration: an arpeggio up into a full chord
      SoundSynth s(1.5f, seed);
      const float up[] = {72, 76, 79, 84};
      for (int i = 0; i < 4; ++i) s.Add(Marimba(0.09f * i, up[i], 0.5f, 0.2f));
      for (float n : {84.0f, 88.0f, 91.0f}) s.Add(Bell(0.4f, n, 0.3f, 0.45f));
      // The arpeggio's last note starts at 0.27 s, so the full chord at 0.4 s arrives slightly
      // later than the next step would.
      for (float n : {60.0f, 64.0f, 67.0f, 72.0f}) s.Add(Brass(0.4f, n, 0.2f, 0.8f));
      return Finish(s, name);
    }
    case SFX_NAME::STICKER_UNLOCK: {  // a sparkly upward glide and two bells
      SoundSynth s(1.0f, seed);
      Tone glide = Sweep(0.0f, 0.3f, 800.0f, 1600.0f, 0.25f, Wave::Sine);
      glide.attack = 0.05f;
      glide.fmRatio = 2.0f;
      glide.fmIndex = 0.6f;
      s.Add(glide);
      s.Add(Bell(0.2f, 88, 0.45f, 0.3f));
      s.Add(Bell(0.3f, 93, 0.45f, 0.35f));
      return Finish(s, name);
    }
    case SFX_NAME::WELL_DONE: {  // a longer fanfare, up to the fifth and home
      SoundSynth s(1.8f, seed);
      const float notes[] = {67, 72, 76, 79, 76};
      // The run's last note ends at 0.64 s, just before the long chord at 0.68 s.
      for (int i = 0; i < 5; ++i) s.Add(Brass(0.13f * i, notes[i], 0.5f, 0.12f));
      s.Add(Brass(0.68f, 79, 0.55f, 1.0f));
      for (float n : {64.0f, 67.0f, 72.0f}) s.Add(Brass(0.68f, n, 0.25f, 1.0f));
      s.Add(Bell(0.68f, 91, 0.2f, 0.4f));
      return Finish(s, name);
    }
    case SFX_NAME::COLLECT: {  // a coin: two soft pings, up a fourth
      // Sines with one overtone, nothing above 4 kHz, and short: one plays per gold piece, a
      // dozen in half a second.
      SoundSynth s(0.28f, seed);
      s.Add(Sweep(0.0f, 0.07f, Hz(83), 0.0f, 0.5f, Wave::Sine, 0.03f));
      s.Add(Sweep(0.05f, 0.23f, Hz(88), 0.0f, 0.6f, Wave::Sine, 0.06f));
      // The overtone of the second ping: three times about 1319 Hz in the usual tuning is about
      // 3956 Hz, just under the limit given above. A higher ping would break it.
      s.Add(Sweep(0.05f, 0.12f, 3.0f * Hz(88), 0.0f, 0.12f, Wave::Sine, 0.025f));
      return Finish(s, name, SoundBank::kCoinPeak);
    }
  }
  return nullptr;
}

// Music: notes on a beat grid, each note rendered once and copied wherever it recurs (so the two
// tracks cost a few milliseconds), mixed with wrap-around so the loop point is seamless.
// Half the effects' rate: the tunes have nothing above 10 kHz, and it halves their cost at start.
constexpr int kMusicRate = 22050;

enum Instrument { kPad, kPluck, kBell, kMarimba, kBass, kKick, kHat };

// Positions and lengths are in beats and become seconds in Render, so changing bpm rescales the
// whole tune. `beats` fixes the loop's length.
struct Score {
  float bpm;
  int beats;
  struct Note {
    float beat;
    float midi;
    float beats;
    Instrument instrument;
    float amp;
  };
  std::vector<Note> notes;
};

// Renders one note from time zero at full amplitude; Render applies place and loudness when
// mixing, which lets one rendering serve many notes. Only the pad and the bass use `seconds`. An
// instrument that starts to use it must also be added to `held` in Render, or the cache will hand
// out notes of the wrong length.
std::vector<float> RenderNote(Instrument inst, float midi, float seconds, uint32_t seed) {
  switch (inst) {
    case kPad: {
      // Rings 0.8 s past its chord, so it overlaps the next one: four beats at 120 a minute are 2
      // s, rendered as 2.8 s.
      SoundSynth s(seconds + 0.8f, seed, kMusicRate);
      Tone t;
      t.length = seconds + 0.8f;
      t.freq = Hz(midi);
      t.amp = 1.0f;
      t.attack = 0.35f;
      t.decay = 4.0f;
      t.release = 1.0f;
      t.detuneCents = 7.0f;  // two slightly detuned sines: a slow, soft beating
      s.Add(t);
      return std::move(s.data());
    }
    case kPluck: {
      SoundSynth s(0.5f, seed, kMusicRate);
      s.Add(Pluck(0.0f, midi, 1.0f, 0.22f));
      return std::move(s.data());
    }
    case kBell: {
      SoundSynth s(2.0f, seed, kMusicRate);
      s.Add(Bell(0.0f, midi, 1.0f, 0.5f));
      return std::move(s.data());
    }
    case kMarimba: {
      SoundSynth s(0.7f, seed, kMusicRate);
      s.Add(Marimba(0.0f, midi, 1.0f, 0.22f));
      return std::move(s.data());
    }
    case kBass: {
      // The extra tenth of a second equals the release, leaving room for it after the written
      // length.
      SoundSynth s(seconds + 0.1f, seed, kMusicRate);
      Tone t;
      t.length = seconds + 0.1f;
      t.freq = Hz(midi);
      t.amp = 1.0f;
      t.attack = 0.008f;
      t.decay = 0.45f;
      t.release = 0.1f;
      t.wave = Wave::Triangle;
      s.Add(t);
      return std::move(s.data());
    }
    case kKick: {
      SoundSynth s(0.3f, seed, kMusicRate);
      s.Add(Sweep(0.0f, 0.3f, 120.0f, 48.0f, 1.0f, Wave::Sine, 0.08f));
      return std::move(s.data());
    }
    case kHat: {
      SoundSynth s(0.06f, seed, kMusicRate);
      s.Add(Burst(0.0f, 0.06f, 1.0f, Filter::High, 7000.0f, 0.0f, 0.012f));
      return std::move(s.data());
    }
  }
  return {};
}

std::shared_ptr<AudioClip> Render(const Score& score, const char* name) {
  // At 120 beats a minute a beat is 0.5 s, and 32 of them make a 16 s track.
  const float beat = 60.0f / score.bpm;
  SoundSynth track(beat * score.beats, 1, kMusicRate);
  std::map<std::tuple<int, int, int>, std::vector<float>> cache;
  for (const auto& n : score.notes) {
    // Only the pad and the bass hold their notes; the others ring out the same whatever the length.
    const bool held = n.instrument == kPad || n.instrument == kBass;
    // Pitch is rounded to quarter semitones and held length to eighths of a beat, so 0.9 beats
    // becomes 7 and 0.4 becomes 3. Held notes closer together than that share the first one's
    // rendering. Lengths are in beats, so the cache is valid for one tempo and lives as long as
    // this call.
    const auto key =
        std::make_tuple(static_cast<int>(n.instrument), static_cast<int>(std::lround(n.midi * 4)),
                        held ? static_cast<int>(std::lround(n.beats * 8)) : 0);
    auto it = cache.find(key);
    // The seed is worked out before the insertion: the first distinct note gets 7, the next 8.
    // Reordering the notes therefore changes the noise in the hi-hat.
    if (it == cache.end())
      it = cache
               .emplace(key, RenderNote(n.instrument, n.midi, n.beats * beat,
                                        7u + static_cast<uint32_t>(cache.size())))
               .first;
    // The final argument asks for the wrap-around. In the level track the last pad starts at 14 s
    // and lasts 2.8 s, so its final 0.8 s is added to the opening of the loop.
    track.Mix(it->second, n.beat * beat, n.amp, true);
  }
  // No FadeEnds here, unlike in Finish: a fade would be heard as a dip each time the track loops.
  track.Normalize(SoundBank::kMusicPeak);
  return track.ToClip(name);
}

// Chord i starts at beat i * beatsPerChord and lasts until the next one, so eight chords of four
// beats fill the level's 32 beats exactly.
void Chords(Score& s, const std::vector<std::vector<float>>& chords, int beatsPerChord, float amp) {
  for (size_t i = 0; i < chords.size(); ++i)
    for (float m : chords[i])
      s.notes.push_back(
          {static_cast<float>(i * beatsPerChord), m, static_cast<float>(beatsPerChord), kPad, amp});
}

// Bars are four beats long: the triple {3.5, 72, 0.5} in the second bar lands on beat 7.5. An
// empty bar is a rest, and an incomplete triple at a bar's end is skipped.
void Melody(Score& s, const std::vector<std::vector<float>>& bars, Instrument inst, float amp) {
  // Each bar: beat, note, length, beat, note, length ...
  for (size_t b = 0; b < bars.size(); ++b)
    for (size_t i = 0; i + 2 < bars[b].size(); i += 3)
      s.notes.push_back({4.0f * b + bars[b][i], bars[b][i + 1], bars[b][i + 2], inst, amp});
}

// The level: C major at 120 beats a minute, eight bars (16 s); bass, drums and a marimba tune.
std::shared_ptr<AudioClip> LevelMusic() {
  Score s{120.0f, 32, {}};
  const std::vector<std::vector<float>> chords{{55, 60, 64}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62},
                                               {55, 60, 64}, {57, 60, 64}, {57, 60, 65}, {55, 59, 65}};
  Chords(s, chords, 4, 0.05f);
  const float roots[] = {36, 45, 41, 43, 36, 45, 41, 43};
  // The fifth of each root, dropped an octave where it would climb too high: 36 goes up to 43, but
  // 45 goes down to 40.
  const float fifths[] = {43, 40, 48, 38, 43, 40, 48, 38};
  for (int bar = 0; bar < 8; ++bar) {
    const float b = 4.0f * bar;
    // The bass plays the root on beats 0 and 1.5, the fifth on 2 and the root an octave up on 3.
    s.notes.push_back({b, roots[bar], 0.9f, kBass, 0.45f});
    s.notes.push_back({b + 1.5f, roots[bar], 0.4f, kBass, 0.3f});
    s.notes.push_back({b + 2, fifths[bar], 0.9f, kBass, 0.4f});
    s.notes.push_back({b + 3, roots[bar] + 12, 0.9f, kBass, 0.3f});
    // Drums pass zero for pitch and length because RenderNote ignores both; equal zeros also let
    // all the hits share one cached sound.
    s.notes.push_back({b, 0, 0, kKick, 0.5f});
    s.notes.push_back({b + 2, 0, 0, kKick, 0.4f});
    // Hats fall on the off-beats, 0.5 to 3.5, between the kicks.
    for (int h = 0; h < 4; ++h) s.notes.push_back({b + h + 0.5f, 0, 0, kHat, 0.06f});
    // An eighth-note arpeggio through the chord, an octave up.
    const auto& c = chords[bar];
    // The fifth step jumps two octaves above the root for a peak in mid-bar: 55, 60, 64 gives 67,
    // 72, 76, 72, 79, 76, 72, 76.
    const float arp[] = {c[0] + 12, c[1] + 12, c[2] + 12, c[1] + 12,
                         c[0] + 24, c[2] + 12, c[1] + 12, c[2] + 12};
    // Even steps are louder, which accents the beats over the half-beats.
    for (int e = 0; e < 8; ++e)
      s.notes.push_back({b + 0.5f * e, arp[e], 0.5f, kPluck, e % 2 ? 0.09f : 0.12f});
  }
  // One row for each of the eight bars. The marimba rings the same whatever its written length, so
  // the third number of a triple does not change the sound.
  Melody(s,
         {{0, 76, 1, 1, 79, 1, 2, 81, 0.5f, 2.5f, 79, 0.5f, 3, 76, 1},
          {0, 72, 1, 1, 76, 1, 2, 74, 1.5f, 3.5f, 72, 0.5f},
          {0, 69, 1, 1, 72, 1, 2, 77, 1, 3, 76, 1},
          {0, 74, 2, 2, 71, 1, 3, 67, 1},
          {0, 76, 1, 1, 79, 1, 2, 84, 1, 3, 83, 0.5f, 3.5f, 81, 0.5f},
          {0, 79, 1, 1, 76, 1, 2, 81, 1, 3, 79, 1},
          {0, 77, 1, 1, 81, 0.5f, 1.5f, 79, 0.5f, 2, 77, 1, 3, 74, 1},
          {0, 74, 1, 1, 71, 1, 2, 74, 2}},
         kMarimba, 0.3f);
  return Render(s, "LevelMusic");
}

// The menu: F major at 76 beats a minute, four bars (12.6 s); a soft pad, a slow arpeggio, bells.
std::shared_ptr<AudioClip> MenuMusic() {
  Score s{76.0f, 16, {}};
  const std::vector<std::vector<float>> chords{
      {53, 57, 60, 64}, {50, 53, 57, 60}, {46, 50, 53, 57}, {48, 52, 55, 60}};
  Chords(s, chords, 4, 0.09f);
  const float roots[] = {41, 38, 34, 36};
  for (int bar = 0; bar < 4; ++bar) {
    const float b = 4.0f * bar;
    s.notes.push_back({b, roots[bar], 1.8f, kBass, 0.35f});
    // Seven semitones up is the fifth. Both bass notes last 1.8 of their two beats, so they stay
    // separate.
    s.notes.push_back({b + 2, roots[bar] + 7, 1.8f, kBass, 0.25f});
    const auto& c = chords[bar];
    // These chords have four notes, so the figure climbs through all of them, dips to the second
    // and climbs again: 65, 69, 72, 76, 72, 69, 72, 76 in the first bar.
    const float arp[] = {c[0] + 12, c[1] + 12, c[2] + 12, c[3] + 12,
                         c[2] + 12, c[1] + 12, c[2] + 12, c[3] + 12};
    for (int e = 0; e < 8; ++e)
      s.notes.push_back({b + 0.5f * e, arp[e], 0.5f, kPluck, e % 2 ? 0.06f : 0.08f});
  }
  Melody(s,
         {{0, 81, 2, 2, 84, 1, 3, 81, 1},
          {0, 77, 2, 2, 81, 2},
          {0, 86, 1.5f, 1.5f, 84, 0.5f, 2, 81, 1, 3, 77, 1},
          {0, 79, 3, 3, 76, 1}},
         kBell, 0.2f);
  return Render(s, "MenuMusic");
}

}  // namespace

// Builds a new clip on every call, unlike Effects(), which keeps its list.
std::shared_ptr<AudioClip> SoundBank::MakeEffect(SFX_NAME name) { return Effect(name); }

std::vector<std::shared_ptr<AudioClip>> SoundBank::MakeEffects() {
  std::vector<std::shared_ptr<AudioClip>> out;
  // Walks the values in order so that a clip's position is its SFX_NAME value. kSfxCount has to
  // grow with the enum, or a new sound gets no entry.
  for (int i = 0; i < kSfxCount; ++i) out.push_back(Effect(static_cast<SFX_NAME>(i)));
  return out;
}

// The order is fixed by SfxManager::PlayMusic, which takes index 0 in a level and 1 in the menu.
std::vector<std::shared_ptr<AudioClip>> SoundBank::MakeMusic() { return {LevelMusic(), MenuMusic()}; }

const std::vector<std::shared_ptr<AudioClip>>& SoundBank::Effects() {
  // Built once, at the first call, which pays for the whole set. The language makes the
  // initialization of a local static safe against concurrent first calls.
  static const std::vector<std::shared_ptr<AudioClip>> effects = MakeEffects();
  return effects;
}

const std::vector<std::shared_ptr<AudioClip>>& SoundBank::Music() {
  static const std::vector<std::shared_ptr<AudioClip>> music = MakeMusic();
  return music;
}

const std::vector<std::shared_ptr<AudioClip>>& SoundBank::SilentEffects() {
  static const std::vector<std::shared_ptr<AudioClip>> effects = [] {
    // Has to stay alive while the clips are made: it is destroyed after the return value has been
    // built. These clips have a static of their own, so they do not mix with those of Effects().
    SoundSynth::LengthsOnly measure;
    return MakeEffects();
  }();
  return effects;
}

const std::vector<std::shared_ptr<AudioClip>>& SoundBank::SilentMusic() {
  // Made by the same function as Music(), so the order is the same and SfxManager::SetClips can
  // pair the old and new tracks by index.
  static const std::vector<std::shared_ptr<AudioClip>> music = [] {
    SoundSynth::LengthsOnly measure;
    return MakeMusic();
  }();
  return music;
}

}  // namespace qm
