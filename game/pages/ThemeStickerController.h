#pragma once
// The picture of one sticker theme on the home page: an outline per sticker where it is still
// missing and the full sticker where it is placed, with the show of a new sticker and of the whole
// picture once complete.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tracked.h"
#include "game/progression/THEME.h"

namespace qm {

class HomeContent;
class Image;
class StickerUI;

class ThemeStickerController : public Component {
 public:
  std::vector<Handle<Object>> listOfHollowPic;
  std::vector<Handle<Image>> listOfFullPic;

  void Init(THEME theme, const std::vector<int>& placed);
  void ApplyNewSticker(int index, HomeContent* home);
  void RevealWholeTheme(HomeContent* home, const Template& reveal, StickerUI* ui);
  glm::vec3 GetImgPos(int i) const;
  glm::vec3 GetImgPosHead(int i) const;
  glm::vec3 GetImgPosToe(int i) const;
  void DestroySelf();

 private:
  Image* Full(int i) const;
  // A reveal effect at picture i's toe that rises to its head and goes.
  void RisingEffect(int i, const Template& reveal, HomeContent* home, float delay);
};

}  // namespace qm
