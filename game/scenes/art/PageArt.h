#pragma once
// The pictures of the menu's feature pages, painted in code and registered as sprites: the nine
// challenge pictures and the card frames, the daily reward icons, the achievement chests (closed
// and open) and the background list's previews, title plates and frames.
#include <memory>
#include <string>
#include <vector>

namespace qm {

struct Sprite;

class PageArt {
 public:
  using Sprites = std::vector<std::shared_ptr<const Sprite>>;
  // Each call makes the sprites once per process and then hands out the same ones; a picture is
  // painted the first time it is drawn.
  static const Sprites& ChallengePictures();  // 9; the sprite's name is the challenge's title
  static const Sprites& CardFrames();         // 7
  static const Sprites& DailyIcons();         // gold, hammer, life, unlimited lives, freeze
  static const Sprites& ChestStates();        // closed chests 1-3, then the same open
  static const Sprites& ThemePreviews(bool owned);
  static const Sprites& ThemeTitlePlates(bool owned);
  static const Sprites& ThemeFrames();  // [0] locked, [1] owned
};

}  // namespace qm
