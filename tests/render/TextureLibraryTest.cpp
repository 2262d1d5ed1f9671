/*
 * Takes the texture library through a picture on disk, a missing one and one registered by hand.
 * Library and log are shared by the whole process, so the test clears the library before its
 * lookups and again at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/TextureLibrary.h"

namespace qm {
namespace {

TEST(TextureLibrary, LoadsSpritePicturesFromTheFolderOnceAndReportsMissingOnesOnce) {
  Log::SetEcho(false);
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "qm_sprites";
  std::filesystem::create_directories(dir);
  FrameImage image;
  image.width = 3;
  image.height = 2;
  image.rgba.assign(3 * 2 * 4, 200);
  ASSERT_TRUE(PngEncoder::Write(image, (dir / "star.png").string()));
  TextureLibrary::Clear();
  TextureLibrary::SetFolder(dir.string());

  const std::shared_ptr<const Texture> star = TextureLibrary::Find("star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->Width(), 3);
  EXPECT_EQ(star->Height(), 2);
  EXPECT_EQ(TextureLibrary::Find("star"), star) << "loaded once, then shared";

  // Emptied here so that the count below covers just the two failed lookups.
  Log::Clear();
  EXPECT_EQ(TextureLibrary::Find("moon"), nullptr);
  EXPECT_EQ(TextureLibrary::Find("moon"), nullptr);
  EXPECT_EQ(Log::Drain().size(), 1u) << "a missing picture is reported once";

  auto made = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{1, 2, 3, 4});
  TextureLibrary::Register("moon", made);
  // The failed lookups must not be remembered as final, or the picture registered afterwards would
  // stay hidden.
  EXPECT_EQ(TextureLibrary::Find("moon"), made) << "registering later fills the gap";
  TextureLibrary::Clear();
  TextureLibrary::SetFolder("");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm
