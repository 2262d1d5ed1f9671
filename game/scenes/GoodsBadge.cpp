/*
 * Draws a flat icon of a good out of canvas panels and text. The kind's colours and proportions
 * become two tints and a body size, then the shape name picks one of three paths: a single text
 * glyph, a two-part bottle, or a rimmed box with an accent and a shine. Siblings added later cover
 * earlier ones, so the order of the calls is the layering.
 */
#include "game/scenes/GoodsBadge.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/GoodsKind.h"
#include "game/scenes/art/GoodsArt.h"
#include "game/ui/CanvasKit.h"

namespace qm {

using namespace ui_kit;

namespace {

Image* Flat(Object* parent, const char* name, glm::vec2 pos, glm::vec2 size, glm::vec4 color, float corner) {
  Image* i = Panel(parent, name, pos, size, color, corner);
  i->raycastTarget = false;
  return i;
}

glm::vec4 Darker(glm::vec4 c, float k) { return glm::vec4(glm::vec3(c) * k, c.a); }

}  // namespace

Object* GoodsBadge(Object* parent, const std::string& name, glm::vec2 pos, float size,
                   const GoodsKind& kind) {
  Object* root = Rect(parent, name, pos, glm::vec2(size));
  // A kind without colours falls back to white, and one with a single colour gets a 70% shade of
  // it as its second, so both tints are always set.
  const glm::vec4 main = kind.colors.empty() ? kWhite : GoodsArt::ParseColor(kind.colors[0]);
  const glm::vec4 second = kind.colors.size() > 1 ? GoodsArt::ParseColor(kind.colors[1]) : Darker(main, 0.7f);
  // The longer side takes 80% of the badge and the shorter keeps its ratio, but never below 0.35
  // of that: at size 100 a 2 x 1 kind gives 80 x 40, and a 10 x 1 kind gives 80 x 28 instead of 8.
  const float w = std::clamp(kind.size[0] / std::max(kind.size[0], kind.size[1]), 0.35f, 1.0f) * size * 0.8f;
  const float h = std::clamp(kind.size[1] / std::max(kind.size[0], kind.size[1]), 0.35f, 1.0f) * size * 0.8f;
  const std::string& shape = kind.shape;
  Object* body = nullptr;
  const char* glyph = shape == "heart"                                            ? "\u2665"
                      : shape == "star"                                           ? "\u2605"
                      : shape == "cone" || shape == "pyramid" || shape == "wedge" ? "\u25B2"
                      : shape == "torus"                                          ? "\u25CE"
                                                                                  : nullptr;
  if (glyph) {
    Text* t = Label(root, "Body", glm::vec2(0.0f), glm::vec2(size), glyph, size * 0.95f, main);
    t->raycastTarget = false;
    t->outline = true;
    t->outlineColor = Darker(main, 0.6f);
    t->outlineWidth = size * 0.03f;
    body = t->gameObject();
  } else if (shape == "bottle") {
    // The neck starts at 0.27h and the body ends at 0.275h, so they overlap slightly and show no
    // gap.
    Flat(root, "Neck", glm::vec2(0.0f, h * 0.42f), glm::vec2(w * 0.4f, h * 0.3f), second, w * 0.1f);
    body =
        Flat(root, "Body", glm::vec2(0.0f, -h * 0.1f), glm::vec2(w, h * 0.75f), main, w * 0.3f)->gameObject();
  } else {
    float corner = std::min(w, h) * 0.15f;
    if (shape == "sphere") corner = std::min(w, h) * 0.5f;
    if (shape == "capsule" || shape == "cylinder") corner = std::min(w, h) * 0.35f;
    // Added before the body and larger by 5% of the badge, so a rim of 2.5% shows on each side;
    // the corner grows by the same 2.5% to keep the curves parallel.
    Image* edge = Flat(root, "Edge", glm::vec2(0.0f), glm::vec2(w, h) + size * 0.05f, Darker(main, 0.6f),
                       corner + size * 0.025f);
    (void)edge;
    body = Flat(root, "Body", glm::vec2(0.0f), glm::vec2(w, h), main, corner)->gameObject();
    // The second colour where the good carries it: a leaf or stem on top, a band across a box.
    if (kind.detail == "leaf" || kind.detail == "stem")
      Flat(root, "Top", glm::vec2(0.0f, h * 0.5f), glm::vec2(w * 0.22f, h * 0.22f), second, w * 0.1f);
    else if (kind.detail == "stripe" || kind.detail == "band" || kind.detail == "label")
      Flat(root, "Band", glm::vec2(0.0f), glm::vec2(w, h * 0.25f), second, 0.0f);
    else if (kind.detail == "bow")
      Flat(root, "Bow", glm::vec2(0.0f, h * 0.45f), glm::vec2(w * 0.45f, h * 0.18f), second, h * 0.09f);
    else if (kind.detail == "handle")
      Flat(root, "Handle", glm::vec2(w * 0.55f, 0.0f), glm::vec2(w * 0.22f, h * 0.45f), second, w * 0.1f);
    else if (kind.detail == "spout" || kind.detail == "cap" || kind.detail == "lid")
      Flat(root, "Cap", glm::vec2(0.0f, h * 0.5f), glm::vec2(w * 0.5f, h * 0.16f), second, h * 0.05f);
    else if (kind.colors.size() > 1)
      Flat(root, "Band", glm::vec2(0.0f, -h * 0.2f), glm::vec2(w * 0.9f, h * 0.18f), second, h * 0.05f);
    Flat(root, "Shine", glm::vec2(-w * 0.22f, h * 0.22f), glm::vec2(std::min(w, h) * 0.22f),
         glm::vec4(1, 1, 1, 0.5f), std::min(w, h) * 0.11f);
  }
  (void)body;
  return root;
}

}  // namespace qm
