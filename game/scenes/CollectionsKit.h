#pragma once
// Builders shared by the collection screens (chest rewards, the weekly bars, the sticker dialog).
// Internal to game/scenes.
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace qm {

struct BoosterDef;
class Image;
class Object;
class Text;
class StickerRewardItem;
struct CanvasParts;

// The sticker picture on the home page and the sticker dialog.
void BuildStickers(CanvasParts& parts);

namespace collections_kit {

// The rewards that are not boosters; a booster's chip is drawn from its row.
enum class RewardKind { Gold, Life, Clover };

// A text on one line that shrinks to fit and takes no taps.
Text* FlatLine(Text* t, float minSize = 20.0f);
// A panel that takes no taps.
Image* Flat(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
            float corner = 0.0f);
// A round reward icon (gold, unlimited lives, clover, or a booster's glyph on its chip colour);
// returns its root.
Object* RewardIcon(Object* parent, const std::string& name, glm::vec2 pos, float size, RewardKind kind);
Object* RewardIcon(Object* parent, const std::string& name, glm::vec2 pos, float size, const BoosterDef& def);
// A chest's reward: the icon that flies to `end`, its amount label, resting at `rest`.
StickerRewardItem* ChestReward(Object* parent, const std::string& name, glm::vec2 rest, RewardKind kind,
                               const std::string& amount, Object* end);
StickerRewardItem* ChestReward(Object* parent, glm::vec2 rest, const BoosterDef& def, Object* end);
// A closed chest (box, lid, band and a star lock) drawn over a chest animation's glow; `scale` 1 is
// the star chest's own size (about 380 wide).
void ChestArt(Object* chest, float scale);
// Registers a picture made by `at` (x, y in -1..1, y up) as a sprite of `w` x `h` pixels.
void RegisterPicture(const std::string& name, int w, int h, const std::function<glm::vec4(float, float)>& at);

}  // namespace collections_kit
}  // namespace qm
