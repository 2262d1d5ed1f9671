#pragma once
// One offered sticker in the sticker dialog: its name, its clover price and its picture.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/ui/Sprite.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class Image;
class StickerUI;
class Text;

class ItemSticker : public Component, public ButtonPressPattern {
 public:
  Handle<Text> itemNameTM, cloverTM;
  Handle<Image> itemImg;
  Handle<StickerUI> stickerUI;
  std::shared_ptr<const Sprite> stickerSprite;
  int stickerIndex = 0;
  int stickerCost = 0;

  void Init(StickerUI* ui, const std::string& themeName, int themeIndex);
  void OnClick();
};

}  // namespace qm
