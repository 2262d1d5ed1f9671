#pragma once
// The frame of a dialog: card, title, message, info block and up to three buttons, as data. A def
// is made with DefaultDialogDef() and a few fields changed; BuildDialogView makes what it says
// under the canvas with the canvas kit.
#include <array>
#include <glm/glm.hpp>

#include "engine/scene/Tracked.h"
#include "game/services/SFX_NAME.h"

namespace qm {

class Object;
class Text;
class Button;
class RectTransform;

struct DialogButtonDef {
  const char* name = "";  // "PaidGoldBtn": bridge taps and tests find it by name
  const char* caption = "";
  glm::vec4 colour{1.0f};
  glm::vec2 pos{0.0f}, size{560.0f, 140.0f};
  float fontSize = 52.0f;
};

struct DialogDef {
  const char* screen = "";  // "TimeUpUI": the Canvas child's name
  const char* title = "";
  glm::vec2 card{860.0f, 1000.0f};
  const char* message = nullptr;  // the line under the title, or none
  glm::vec2 messagePos{0.0f, 250.0f};
  glm::vec2 messageSize{760.0f, 120.0f};
  float messageFontSize = 52.0f;
  const char* info = nullptr;  // the info block's text, or none
  glm::vec2 infoPos{0.0f, 90.0f};
  std::array<DialogButtonDef, 3> buttons{};
  int buttonCount = 0;
  SFX_NAME showSound = SFX_NAME::CLICK;  // LOSE for the rescues
  bool backCloses = true;                // the paid rescues leave the choice to the player
  int internalValue = 0;                 // set by DefaultDialogDef: a def made otherwise is refused
};

// A def with every default set; the only way to make one that BuildDialogView takes.
DialogDef DefaultDialogDef();

// What BuildDialogView made, for the dialog's component to hold.
struct DialogView {
  Object* root = nullptr;   // the Canvas child named def.screen, hidden
  Object* board = nullptr;  // the card
  Text* info = nullptr;     // the info block's label, when the def has one
  Handle<RectTransform> infoTrans;
  std::array<Button*, 3> buttons{};  // in the def's order
};

// The dialog's view under `canvas`, in this sibling order under the card: edge, title, message,
// info block, buttons. A def that did not come from DefaultDialogDef builds nothing (root null)
// and logs which screen it was.
DialogView BuildDialogView(Object* canvas, const DialogDef& def);
// The same without the buttons, for a dialog whose own pieces come between; AddDialogButtons then
// puts the def's buttons after them.
DialogView BuildDialogFrame(Object* canvas, const DialogDef& def);
void AddDialogButtons(DialogView& view, const DialogDef& def);

}  // namespace qm
