#pragma once
// The sticker pictures, painted in code: five themes, each one scene made of numbered stickers.
// Every sticker has a "Full" image (its colours with a dark outline) and a "Blank" one (a pale
// cut-out with a dashed edge that shows where it goes); they are registered as the image folders
// "Stickers/<THEME> Full" and "Stickers/<THEME> Blank", image i for sticker i, named by the
// sticker. Registered once per run, each picture painted the first time it is drawn; later calls
// only register them again.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace qm {

class StickerArt {
 public:
  // The picture's size in canvas units (its centre is the origin of the sticker places).
  static constexpr float kWidth = 740.0f, kHeight = 600.0f;

  struct Placed {
    std::string name;
    glm::vec2 centre{0.0f};  // in the picture, y up
    glm::vec2 size{0.0f};
  };
  struct Theme {
    std::string folderName;  // "HALLOWEEN" ...
    glm::vec4 sky{0.0f}, ground{0.0f};
    float groundTop = 0.0f;  // y of the ground's top edge in the picture
    std::vector<Placed> stickers;
  };

  // Makes (once) and registers the five themes' folders; returns their layouts by theme index.
  static const std::vector<Theme>& Register();
};

}  // namespace qm
