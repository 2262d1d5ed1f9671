/*
 * Turns a dialog description into objects under the canvas in two steps, the frame and then the
 * buttons, so a caller can put its own pieces between them. The view from the first step carries
 * the board the second one builds on; a refused def leaves that board null, and the second step
 * then does nothing.
 */
#include "game/ui/DialogDef.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/CanvasKit.h"

namespace qm {

namespace {
constexpr int kDialogDefCookie = 0x51D1A10C;
}

DialogDef DefaultDialogDef() {
  DialogDef def;
  def.internalValue = kDialogDefCookie;
  return def;
}

DialogView BuildDialogView(Object* canvas, const DialogDef& def) {
  DialogView view = BuildDialogFrame(canvas, def);
  AddDialogButtons(view, def);
  return view;
}

DialogView BuildDialogFrame(Object* canvas, const DialogDef& def) {
  using namespace ui_kit;
  DialogView view;
  if (def.internalValue != kDialogDefCookie) {
    Log::Error("Dialog \"{}\": its def must start from DefaultDialogDef(); nothing is built", def.screen);
    return view;
  }
  view.root = DialogCard(canvas, def.screen, def.card, def.title, &view.board);
  if (def.message)
    Label(view.board, "Message", def.messagePos, def.messageSize, def.message, def.messageFontSize);
  if (def.info) view.info = InfoBlock(view.board, def.infoPos, def.info, view.infoTrans);
  return view;
}

void AddDialogButtons(DialogView& view, const DialogDef& def) {
  using namespace ui_kit;
  if (!view.board) return;
  // A buttonCount above the array's size is cut to it: a count of 5 still builds only indices 0 to
  // 2.
  for (int i = 0; i < def.buttonCount && i < static_cast<int>(def.buttons.size()); ++i) {
    const DialogButtonDef& b = def.buttons[static_cast<size_t>(i)];
    // No click handler is passed, so what the button does is left to whoever holds the view.
    view.buttons[static_cast<size_t>(i)] =
        MakeButton(view.board, b.name, b.pos, b.size, b.colour, b.caption, nullptr, b.fontSize);
  }
}

}  // namespace qm
