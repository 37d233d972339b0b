#include "desktop/pnginfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace desktop;

namespace {

std::vector<char> Fixture(const char* name) {
  std::ifstream in(std::filesystem::path(PROJECT_SOURCE_ROOT) / "tests/fixtures/pictures" / name, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PngInfo, ReadsColourTypeAndTransparencyMode) {
  struct Case {
    const char* name;
    TPngColorType type;
    TPngTransparency transparency;
  };
  const Case cases[] = {
      {"rgba.png", TPngColorType::RGBAlpha, TPngTransparency::ptmPartial},
      {"rgb.png", TPngColorType::RGB, TPngTransparency::ptmNone},
      {"gray_alpha.png", TPngColorType::GrayAlpha, TPngTransparency::ptmPartial},
      {"palette_alpha.png", TPngColorType::Palette, TPngTransparency::ptmPartial},
      {"palette_bit.png", TPngColorType::Palette, TPngTransparency::ptmBit},
  };
  for (const Case& c : cases) {
    const auto data = Fixture(c.name);
    TPngInfo info;
    ASSERT_TRUE(ReadPngInfo(data.data(), data.size(), info)) << c.name;
    EXPECT_EQ(info.Width, 8u) << c.name;
    EXPECT_EQ(info.Height, 8u) << c.name;
    EXPECT_EQ(info.BitDepth, 8) << c.name;
    EXPECT_EQ(info.ColorType, c.type) << c.name;
    EXPECT_EQ(info.Transparency, c.transparency) << c.name;
  }
  const auto data = Fixture("palette_alpha.png");
  TPngInfo info;
  ASSERT_TRUE(ReadPngInfo(data.data(), data.size(), info));
  ASSERT_EQ(info.PaletteAlpha.size(), 3u);
  EXPECT_EQ(info.PaletteAlpha[1], 64);
}

TEST(PngInfo, RejectsWhatIsNotAPngHeader) {
  for (const char* name : {"truncated.png", "not_a_picture.png", "photo.jpg"}) {
    const auto data = Fixture(name);
    TPngInfo info;
    EXPECT_FALSE(ReadPngInfo(data.data(), data.size(), info)) << name;
  }
  // Every prefix of a good file shorter than its header chunks fails cleanly.
  const auto data = Fixture("palette_alpha.png");
  for (std::size_t n = 0; n < 60; ++n) {
    TPngInfo info;
    EXPECT_FALSE(ReadPngInfo(data.data(), n, info)) << n;
  }
  // A header saying colour type 5 (there is none).
  auto bad = Fixture("rgba.png");
  bad[8 + 8 + 9] = 5;
  TPngInfo info;
  EXPECT_FALSE(ReadPngInfo(bad.data(), bad.size(), info));
  // corrupt.png has a sound header: the image data is what is broken.
  const auto corrupt = Fixture("corrupt.png");
  EXPECT_TRUE(ReadPngInfo(corrupt.data(), corrupt.size(), info));
}

}  // namespace
