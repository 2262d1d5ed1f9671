// The pictures made in code are registered at start with their sizes, and painted only when first
// drawn: a headless game that visits every page paints none, and a picture painted late is the
// same picture.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/SpriteFolders.h"
#include "game/scenes/art/BackdropArt.h"
#include "game/scenes/art/PageArt.h"
#include "game/scenes/art/StickerArt.h"
#include "tests/menu/PagesFixture.h"

namespace qm::test {
namespace {

std::vector<std::shared_ptr<const Texture>> EveryPicture() {
  std::vector<std::shared_ptr<const Texture>> out;
  for (const auto& m : BackdropArt::ThemeMaterials()) out.push_back(m->texture);
  const PageArt::Sprites* lists[] = {&PageArt::ChallengePictures(),    &PageArt::CardFrames(),
                                     &PageArt::DailyIcons(),           &PageArt::ChestStates(),
                                     &PageArt::ThemePreviews(true),    &PageArt::ThemePreviews(false),
                                     &PageArt::ThemeTitlePlates(true), &PageArt::ThemeTitlePlates(false),
                                     &PageArt::ThemeFrames()};
  for (const auto* list : lists)
    for (const auto& s : *list) out.push_back(TextureLibrary::Find(s->name));
  for (const auto& theme : StickerArt::Register())
    for (const char* kind : {" Full", " Blank"})
      for (const auto& s : SpriteFolders::LoadAll("Stickers/" + theme.folderName + kind))
        out.push_back(TextureLibrary::Find(s->name));
  return out;
}

class LazyPictures : public PagesFixture {};

TEST_F(LazyPictures, AHeadlessGameThatVisitsEveryPagePaintsNone) {
  for (const char* tab : {"ChallengeTab", "DailyTab", "ThemesTab", "HomeTab"}) OpenTab(tab);
  TapOk("MenuUI/Pages/HomePage/StickerHolder/StickerBtn");
  WaitMs(600);
  const auto pictures = EveryPicture();
  ASSERT_GT(pictures.size(), 60u);
  for (const auto& tex : pictures) {
    ASSERT_TRUE(tex);
    EXPECT_FALSE(tex->Painted()) << tex->Name();
    // The size is known before the pixels, for the layout.
    EXPECT_GT(tex->Width(), 0) << tex->Name();
    EXPECT_GT(tex->Height(), 0) << tex->Name();
  }
}

TEST(LazyPicture, PaintsOnceOnFirstUseWithTheSamePixelsAsAtOnce) {
  // A theme preview is cut from its backdrop, which it paints when the backdrop has not been drawn.
  auto preview = BackdropArt::Preview(2, false);
  const auto& backdrop = BackdropArt::ThemeMaterials()[2]->texture;
  EXPECT_FALSE(preview->Painted());
  const std::vector<uint8_t> late = preview->Pixels();
  EXPECT_TRUE(preview->Painted());
  EXPECT_TRUE(backdrop->Painted());
  ASSERT_EQ(late.size(), size_t(preview->Width()) * size_t(preview->Height()) * 4);
  // Painting the same backdrop again at once gives the same bytes.
  auto again = BackdropArt::PaintWindow(2, backdrop->Width(), backdrop->Height(), false,
                                        BackdropArt::kVisibleShare, true);
  EXPECT_EQ(again->Pixels(), backdrop->Pixels());

  int calls = 0;
  Texture t(2, 1, [&calls] {
    ++calls;
    return std::vector<uint8_t>(8, 7);
  });
  EXPECT_EQ(t.Pixels().size(), 8u);
  EXPECT_EQ(t.Pixels()[5], 7);
  EXPECT_EQ(calls, 1);
}

TEST(LazyPicture, APainterOfTheWrongSizeGivesATransparentPictureOfItsSize) {
  Texture t(3, 2, [] { return std::vector<uint8_t>(5, 255); });
  t.SetName("Broken");
  EXPECT_EQ(t.Pixels(), std::vector<uint8_t>(24, 0));
  EXPECT_EQ(t.Width(), 3);
}

}  // namespace
}  // namespace qm::test
