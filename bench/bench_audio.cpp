/*
 * Times the game's sound work in three independent benchmarks: mixing sixteen looping voices, and
 * building the full set of effects and the music anew in each iteration. The mixing benchmark
 * prepares its clip, voices and mixer once before the timed loop, so an iteration pays only for
 * rendering blocks.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"
#include "game/services/SoundBank.h"

using namespace qm;

// One second of output from 16 voices, in device-sized blocks: eight at the device rate, eight
// resampled at other pitches.
static void BM_MixSixteenVoicesOneSecond(benchmark::State& state) {
  std::vector<float> tone(44100 * 2);
  // A sawtooth that repeats every 200 samples and stays between -0.05 and 0.05, quiet enough for
  // sixteen voices to be summed.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>((i % 200) / 200.0 - 0.5) * 0.1f;
  AudioClip clip("tone", tone, 1);
  std::vector<VoiceState> snap;
  for (uint32_t i = 1; i <= 16; ++i) {
    VoiceState v{i, &clip};
    // The mixer carries on from one iteration to the next, so a voice that ended would leave later
    // iterations less to mix.
    v.loop = true;
    v.gain = 0.5f;
    // Voices 9 to 16 get pitches from 1.2 to 1.55, so none of them falls back to 1.0.
    v.pitch = i <= 8 ? 1.0f : 0.75f + 0.05f * static_cast<float>(i);
    snap.push_back(v);
  }
  VoiceMixer mixer;
  mixer.Apply(snap, 44100);
  constexpr int kBlock = AudioMixer::kDeviceBufferFrames;
  std::vector<float> out(kBlock * 2);
  for (auto _ : state) {
    for (int done = 0; done < 44100; done += kBlock) mixer.Render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixSixteenVoicesOneSecond)->Unit(benchmark::kMillisecond);

static void BM_SynthesiseEffects(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SoundBank::MakeEffects());
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

static void BM_SynthesiseMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SoundBank::MakeMusic());
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);
