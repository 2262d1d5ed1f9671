// The page's clipboard: browsers allow writing to it from the player's own click (the share sheet's
// copy is one), and only on https or 127.0.0.1.
#include <emscripten.h>

#include "engine/platform/Clipboard.h"

namespace qm {
namespace {
// clang-format off
EM_JS(int, qm_clipboard_write, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) { console.warn('clipboard: ' + e); });
  return 1;
});
// clang-format on
}  // namespace

bool Clipboard::SetText(const std::string& text) { return qm_clipboard_write(text.c_str()) != 0; }

}  // namespace qm
