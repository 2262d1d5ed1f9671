// In the browser an address opens in a new tab, cut off from this page (noopener), so the page it
// opens cannot reach back into the game.
#include <emscripten.h>

#include "engine/platform/SystemOpener.h"

namespace qm {
namespace {
// clang-format off
EM_JS(int, qm_open_address, (const char* address), {
  // With noopener browsers return null even when the tab opened; only a thrown error is a refusal.
  try {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on
}  // namespace

bool OpenWithSystem(const std::string& address, std::string& error) {
  if (qm_open_address(address.c_str())) return true;
  error = "the browser refused to open a tab";
  return false;
}

}  // namespace qm
