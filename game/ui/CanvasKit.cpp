/*
 * Builds UI hierarchies in code, layer by layer: Rect and Stretch create a child in the parent's
 * scene, the panel and label helpers put an image or text on it, and the button, dialog, info and
 * advert helpers assemble those. Dialogs and the advert overlay come back inactive, so their root
 * must be activated to show them.
 */
#include "game/ui/CanvasKit.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qm::ui_kit {

Object* Rect(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
  Object* o = parent->scene()->CreateObject(name, parent);
  RectTransform* rt = RectTransform::Of(o);
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return o;
}

Object* Stretch(Object* parent, const std::string& name) {
  Object* o = parent->scene()->CreateObject(name, parent);
  RectTransform* rt = RectTransform::Of(o);
  // Anchors on opposite corners with a zero sizeDelta make the rect take the parent's size and
  // follow its changes.
  rt->anchorMin = glm::vec2(0.0f);
  rt->anchorMax = glm::vec2(1.0f);
  rt->sizeDelta = glm::vec2(0.0f);
  rt->SetAnchoredPosition(glm::vec2(0.0f));
  return o;
}

Image* Panel(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
             float corner) {
  Image* img = Rect(parent, name, pos, size)->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = corner;
  return img;
}

Image* StretchPanel(Object* parent, const std::string& name, glm::vec4 color) {
  Image* img = Stretch(parent, name)->AddComponent<Image>();
  img->color = color;
  return img;
}

// Changes the given text in place and returns the same pointer, so it can wrap a Label call.
Text* OneLine(Text* t, float minSize) {
  t->wrap = false;
  t->autoSize = true;
  t->minSize = minSize;
  return t;
}

Text* Label(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, const std::string& text,
            float fontSize, glm::vec4 color, TextAnchor align) {
  Text* t = Rect(parent, name, pos, size)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  return t;
}

Button* MakeButton(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
                   const std::string& caption, std::function<void()> onClick, float fontSize) {
  // The radius follows the shorter side: a 300 by 100 button gets corners of 30.
  Image* img = Panel(parent, name, pos, size, color, std::min(size.x, size.y) * 0.3f);
  Button* b = img->gameObject()->AddComponent<Button>();
  if (!caption.empty()) Label(img->gameObject(), "Label", glm::vec2(0.0f), size, caption, fontSize, kWhite);
  // Calling an empty std::function throws, so a button without a handler gets no subscriber.
  if (onClick) b->onClick.Subscribe(std::move(onClick));
  return b;
}

// Returns the full-screen root with the backdrop; board, if not null, receives the card alone,
// which can then be scaled without the backdrop.
Object* DialogCard(Object* canvas, const std::string& name, glm::vec2 cardSize, const std::string& title,
                   Object** board) {
  Object* root = Stretch(canvas, name);
  StretchPanel(root, "Backdrop", kDim);
  Image* card = Panel(root, "board", glm::vec2(0.0f), cardSize, kCard, 48.0f);
  // Offsets run from the card's centre: on a card 1000 high the strip is centred at 440 and
  // reaches 60 further, to the top edge at 500.
  Panel(card->gameObject(), "Edge", glm::vec2(0.0f, cardSize.y / 2.0f - 60.0f), glm::vec2(cardSize.x, 120.0f),
        kCardEdge, 48.0f);
  Label(card->gameObject(), "Title", glm::vec2(0.0f, cardSize.y / 2.0f - 60.0f),
        glm::vec2(cardSize.x - 40, 110), title, 64.0f, kWhite);
  if (board) *board = card->gameObject();
  root->SetActive(false);
  return root;
}

Text* InfoBlock(Object* board, glm::vec2 pos, const std::string& text, Handle<RectTransform>& trans) {
  // Wide enough for "Not enough gold!" on one line.
  Image* info = Panel(board, "Info", pos, glm::vec2(720.0f, 150.0f), glm::vec4(1, 0.9f, 0.7f, 1), 40);
  // The caller gets the panel's transform here and the text as the result, to move one and rewrite
  // the other.
  trans = info->rectTransform();
  return Label(info->gameObject(), "Text", glm::vec2(0.0f), glm::vec2(700.0f, 140.0f), text, 60);
}

// The hint is inactive in its own right, so activating the root alone leaves it hidden.
Object* AdvertOverlay(Object* canvas, std::function<void()> onClose) {
  Object* root = Stretch(canvas, "AdsOverlay");
  StretchPanel(root, "Backdrop", glm::vec4(0.05f, 0.05f, 0.08f, 1.0f));
  Label(root, "Text", glm::vec2(0.0f, 100.0f), glm::vec2(1000.0f, 200.0f), "Advertisement", 96, kWhite);
  // Shown by the advert layer only under the kinds that pay for watching.
  Label(root, "Hint", glm::vec2(0.0f, -60.0f), glm::vec2(1000.0f, 120.0f), "Watch to the end for your reward",
        44, kGrey)
      ->gameObject()
      ->SetActive(false);
  MakeButton(root, "CloseBtn", glm::vec2(420.0f, 840.0f), glm::vec2(140.0f), kGrey, "X", std::move(onClose));
  root->SetActive(false);
  return root;
}

}  // namespace qm::ui_kit
