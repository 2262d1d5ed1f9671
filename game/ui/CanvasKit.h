#pragma once
// Small builders for the canvas's screens: panels, labels and buttons placed in canvas units
// (1080 x 1920 portrait, origin at the parent's centre, y up), so the screen code reads like the
// layout it makes.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Tracked.h"
#include "engine/ui/TextAnchor.h"

namespace qm {

class Image;
class Text;
class Button;
class RectTransform;

namespace ui_kit {

// Colours of the game's cards and buttons.
inline const glm::vec4 kCard{0.99f, 0.96f, 0.89f, 1.0f};
inline const glm::vec4 kCardEdge{0.55f, 0.36f, 0.22f, 1.0f};
inline const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline const glm::vec4 kGreen{0.36f, 0.74f, 0.29f, 1.0f};
inline const glm::vec4 kBlue{0.26f, 0.56f, 0.90f, 1.0f};
inline const glm::vec4 kOrange{0.96f, 0.60f, 0.18f, 1.0f};
inline const glm::vec4 kRed{0.86f, 0.30f, 0.26f, 1.0f};
inline const glm::vec4 kGrey{0.60f, 0.60f, 0.62f, 1.0f};
inline const glm::vec4 kInk{0.33f, 0.20f, 0.12f, 1.0f};
inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
// The rewards' glyphs (DejaVu) and tints, as the HUD's counters draw them.
inline const char* const kStarGlyph = "\u2605";
inline const char* const kCoinGlyph = "\u25CF";
inline const char* const kCloverGlyph = "\u2618";
inline const glm::vec4 kGold{1.0f, 0.80f, 0.20f, 1.0f};
inline const glm::vec4 kClover{0.45f, 0.85f, 0.35f, 1.0f};

// An object with a rect: centred at `pos` with `size`.
Object* Rect(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size);
// An object whose rect fills its parent.
Object* Stretch(Object* parent, const std::string& name);
// A filled rounded panel.
Image* Panel(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
             float corner = 24.0f);
Image* StretchPanel(Object* parent, const std::string& name, glm::vec4 color);
Text* Label(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, const std::string& text,
            float fontSize = 56.0f, glm::vec4 color = kInk, TextAnchor align = TextAnchor::MiddleCenter);
// A counter's figure: one line, shrunk to fit rather than wrapped.
Text* OneLine(Text* t, float minSize = 20.0f);
// A button with a caption; `onClick` runs on each click.
Button* MakeButton(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
                   const std::string& caption, std::function<void()> onClick, float fontSize = 52.0f);
// A click handler that calls `fn` on the component while it lives.
template <class T>
std::function<void()> On(T* c, void (T::*fn)()) {
  Handle<T> h(c);
  return [h, fn] {
    if (h) (h.get()->*fn)();
  };
}

// A dialog under the canvas: a dimmed backdrop that swallows touches, and a card named "board".
Object* DialogCard(Object* canvas, const std::string& name, glm::vec2 cardSize, const std::string& title,
                   Object** board);
// The same card with the dialog's component on its root.
template <class T>
T* Dialog(Object* canvas, const std::string& name, glm::vec2 size, const std::string& title, Object** board) {
  Object* root = DialogCard(canvas, name, size, title, board);
  return root->AddComponent<T>();
}
// The price or info block of an outcome dialog: a panel "Info" with its label "Text".
Text* InfoBlock(Object* board, glm::vec2 pos, const std::string& text, Handle<RectTransform>& trans);

// The full-screen advert of the local provider: "Advertisement" and a close button (closing early
// earns no reward). Starts hidden; the ads code shows it while an advert plays.
Object* AdvertOverlay(Object* canvas, std::function<void()> onClose);

}  // namespace ui_kit
}  // namespace qm
