/*
 * Checks two levels of PNG inspection. ReadPngInfo is run on picture files loaded by Fixture,
 * where only the header chunks have to be sound, so a picture with broken image data still passes.
 * IsWholePng is run on a 2 x 2 picture built in memory: SmallPng assembles the chunks through
 * PutChunk, which writes its lengths and checksums through PutBig32. The damaged variants are
 * copies of that good picture or builds with a chunk left out, so each case has one defect.
 */
#include "desktop/pnginfo.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace desktop;

namespace {

// A file that can't be opened gives an empty vector rather than an error, so a missing fixture
// shows up as a failed expectation in the calling test.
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
    // ASSERT ends the test here, so the fields below are compared only after a successful read.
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
  // The size has to be asserted first, because the next line indexes the vector.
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
  // Offset 25: 8 signature bytes, 8 for the chunk's length and type, then 9 into the IHDR data,
  // past width (4), height (4) and bit depth (1).
  bad[8 + 8 + 9] = 5;
  TPngInfo info;
  EXPECT_FALSE(ReadPngInfo(bad.data(), bad.size(), info));
  // corrupt.png has a sound header: the image data is what is broken.
  const auto corrupt = Fixture("corrupt.png");
  EXPECT_TRUE(ReadPngInfo(corrupt.data(), corrupt.size(), info));
}

// Most significant byte first, as PNG stores integers: 2 becomes 00 00 00 02. The shift counter
// must be signed, or the loop would never end.
void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and data but not the
  // length; hence data.size() + 4 below.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, static_cast<std::uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(data.size() + 4))));
}

// A 2 x 2 RGB picture, made with the PNG layout by hand.
std::vector<std::uint8_t> SmallPng(bool withData = true, bool withEnd = true) {
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<std::uint8_t> header;
  PutBig32(header, 2);
  PutBig32(header, 2);
  // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace methods 0. With the
  // two sizes this makes the 13 bytes of IHDR.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PutChunk(png, "IHDR", header);
  if (withData) {
    // Each row is a filter byte 0 and two RGB pixels, so 2 x (1 + 6) = 14 bytes.
    const std::uint8_t rows[] = {0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 9, 9, 9};
    std::vector<std::uint8_t> packed(compressBound(sizeof rows));
    // Goes in as the buffer's capacity and comes back as the compressed length, to which the
    // buffer is then trimmed.
    uLongf size = static_cast<uLongf>(packed.size());
    compress(packed.data(), &size, rows, sizeof rows);
    packed.resize(size);
    PutChunk(png, "IDAT", packed);
  }
  if (withEnd) PutChunk(png, "IEND", {});
  return png;
}

TEST(PngInfo, AWholePngPassesAndDamagedOnesDoNot) {
  const std::vector<std::uint8_t> good = SmallPng();
  EXPECT_TRUE(IsWholePng(good.data(), good.size()));
  std::vector<std::uint8_t> trailing = good;
  trailing.insert(trailing.end(), {'x', 'y', 'z'});
  EXPECT_TRUE(IsWholePng(trailing.data(), trailing.size()));

  std::vector<std::uint8_t> flipped = good;
  // The signature (8) and IHDR chunk (25) end at 33; 10 more skips the IDAT length and type and
  // two data bytes. The stored checksum no longer matches.
  flipped[8 + 25 + 10] ^= 0x40;  // a byte of the image data
  // IEND takes 12 bytes, so this removes its checksum and the last letter of its type.
  const std::vector<std::uint8_t> cut(good.begin(), good.end() - 5);
  const std::vector<std::uint8_t> noData = SmallPng(false);
  const std::vector<std::uint8_t> noEnd = SmallPng(true, false);
  const std::string text = "not a picture";
  struct Case {
    const char* name;
    const void* data;
    std::size_t size;
  };
  const Case bad[] = {
      {"a changed byte", flipped.data(), flipped.size()},
      {"cut short", cut.data(), cut.size()},
      {"no image data", noData.data(), noData.size()},
      {"no end chunk", noEnd.data(), noEnd.size()},
      {"text", text.data(), text.size()},
      {"nothing", nullptr, 0},
  };
  for (const Case& c : bad) EXPECT_FALSE(IsWholePng(c.data, c.size)) << c.name;
}

}  // namespace
