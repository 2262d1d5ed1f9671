#pragma once
// How a looping tween repeats: from the start each time, back and forth (each direction counts as
// one loop), or onwards, each cycle offset by its end minus its start.
#include <cstdint>

namespace qm {

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Which way a rotation tween turns: the shortest way to the end orientation, or through every
// degree between the start and end angles (720 turns twice).
enum class RotateMode { Fast, FastBeyond360 };

// How a shake picks its next direction: anywhere within the randomness (full), or only on the
// side that keeps it swinging back and forth (harmonic).
enum class ShakeMode { Full, Harmonic };

}  // namespace qm
