#pragma once
// The main menu's scene content beyond the menu screen itself: the settings dialogs of the menu and
// the level, the rating dialog, the level map and the review card. Internal to game/scenes.
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace qm {

struct CanvasParts;
class Object;
class RectTransform;

// The settings and rating dialogs, the in-level settings strip's switches, the level map and the
// review flow's card; run with the other dialogs, after the HUDs.
void BuildHomeDialogs(CanvasParts& parts);

namespace menu_kit {

// A rect placed against an edge or corner of its parent: `anchor` is both the anchor and the pivot.
RectTransform* Anchored(Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 size);
// A round button with an icon glyph and its name under it; returns the button's object.
Object* GlyphButton(Object* parent, const std::string& name, glm::vec2 pos, float size, glm::vec4 color,
                    const char* glyph, const std::string& caption, std::function<void()> onClick);

}  // namespace menu_kit
}  // namespace qm
