#pragma once
// Show/hide progress of a screen or dialog, as BaseUI.OnStateChange reports it. Only DONE_SHOW and
// DONE_HIDE are ever raised; the START_ values exist for the codes' sake.
#include <cstdint>

namespace qm {

enum class ACTION_STATE : int32_t {
  START_SHOW = 0,
  DONE_SHOW = 1,
  START_HIDE = 2,
  DONE_HIDE = 3,
};

}  // namespace qm
