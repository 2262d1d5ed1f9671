#pragma once
// The game's two scenes by build index, and their names.
#include <cstdint>

namespace qm {

enum class SCENE_INDEXES : int32_t { LOADING = 0, MAIN = 1 };

inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kMainSceneName = "Main";

}  // namespace qm
