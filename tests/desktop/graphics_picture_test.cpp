// Bitmaps and pictures: loading each format, the errors of bad files, and
// drawing with key colours, alpha and opacity into off-screen surfaces.
#include "desktop/picture.h"
#include "desktop/streams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics_surface.h"

using namespace desktop;

namespace {

std::wstring Fixture(const char* name) {
  return (std::filesystem::path(PROJECT_SOURCE_ROOT) / "tests/fixtures/pictures" / name).wstring();
}

// Binary mode keeps the bytes exact; text mode on Windows would translate CR LF pairs inside image
// data. A file that cannot be opened gives an empty vector rather than an error here.
std::vector<char> ReadFile(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Colours compared channel by channel within a tolerance (blending and JPEG).
::testing::AssertionResult Near(TColor actual, TColor expected, int tolerance = 2) {
  // The BYTE channels are promoted to int before the subtraction, so a difference can go negative
  // and std::abs sees its real size.
  const int dr = std::abs(GetRValue(actual) - GetRValue(expected));
  const int dg = std::abs(GetGValue(actual) - GetGValue(expected));
  const int db = std::abs(GetBValue(actual) - GetBValue(expected));
  if (dr <= tolerance && dg <= tolerance && db <= tolerance) return ::testing::AssertionSuccess();
  char text[96];
  std::snprintf(text, sizeof(text), "(%d,%d,%d) is not within %d of (%d,%d,%d)", GetRValue(actual),
                GetGValue(actual), GetBValue(actual), tolerance, GetRValue(expected), GetGValue(expected),
                GetBValue(expected));
  // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both colours and the
  // tolerance when a check fails.
  return ::testing::AssertionFailure() << text;
}

template <class T>
T* LoadAs(TPicture& picture, const char* name) {
  // The result points at the graphic the picture holds now, so callers finish with it before they
  // load something else into the same picture.
  picture.LoadFromFile(Fixture(name));
  auto* graphic = dynamic_cast<T*>(picture.Graphic());
  // ASSERT_NE needs a function returning void, so a wrong type is recorded with EXPECT_NE and null
  // is passed on. The caller has to ASSERT the pointer before using it.
  EXPECT_NE(graphic, nullptr) << name << " loaded as " << ToUtf8(picture.Graphic()->ClassName());
  return graphic;
}

TEST(Picture, PngWithAlphaChannel) {
  TPicture picture;
  auto* png = LoadAs<TPngImage>(picture, "rgba.png");
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(picture.Width(), 8);
  EXPECT_EQ(picture.Height(), 8);
  EXPECT_EQ(png->Header().ColorType, TPngColorType::RGBAlpha);
  // Partial means that some pixels have an alpha between 0 and 255, such as the 128 at (7, 0).
  EXPECT_EQ(png->TransparencyMode(), TPngTransparency::ptmPartial);
  EXPECT_EQ(png->PixelAt(0, 0), clRed);
  EXPECT_EQ(png->AlphaAt(0, 0), 255);
  // The PNG reports the full blue although its alpha is 128: colour and alpha are kept apart. A
  // TBitmap made from the same file holds the multiplied value instead, see
  // FromPngKeepsTheKindOfTransparency.
  EXPECT_EQ(png->PixelAt(7, 0), clBlue);
  EXPECT_EQ(png->AlphaAt(7, 0), 128);
}

TEST(Picture, PngPalettesGreyAndPlain) {
  TPicture picture;
  // One picture serves four files in turn. Each pointer is checked completely before the next
  // LoadAs replaces the graphic behind it.
  auto* palette = LoadAs<TPngImage>(picture, "palette_alpha.png");
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->Header().ColorType, TPngColorType::Palette);
  // A palette image can be partial too, because alpha comes with the palette entry: the samples
  // here are 255, 64 and 0.
  EXPECT_EQ(palette->TransparencyMode(), TPngTransparency::ptmPartial);
  EXPECT_EQ(palette->PixelAt(0, 0), clLime);
  EXPECT_EQ(palette->AlphaAt(0, 0), 255);
  EXPECT_EQ(palette->PixelAt(7, 0), clRed);
  EXPECT_EQ(palette->AlphaAt(7, 0), 64);
  EXPECT_EQ(palette->AlphaAt(0, 7), 0);

  auto* bit = LoadAs<TPngImage>(picture, "palette_bit.png");
  ASSERT_NE(bit, nullptr);
  // The mode separates a fully transparent colour from graded alpha.
  // FromPngKeepsTheKindOfTransparency relies on this same file becoming a key-coloured bitmap
  // rather than an alpha one.
  EXPECT_EQ(bit->TransparencyMode(), TPngTransparency::ptmBit);
  EXPECT_EQ(bit->AlphaAt(7, 0), 0);

  auto* grey = LoadAs<TPngImage>(picture, "gray_alpha.png");
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->Header().ColorType, TPngColorType::GrayAlpha);
  // A grey sample is returned with its value in all three channels.
  EXPECT_EQ(grey->PixelAt(0, 0), RGBColor(200, 200, 200));
  EXPECT_EQ(grey->PixelAt(7, 0), RGBColor(100, 100, 100));
  EXPECT_EQ(grey->AlphaAt(7, 0), 128);

  auto* plain = LoadAs<TPngImage>(picture, "rgb.png");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->TransparencyMode(), TPngTransparency::ptmNone);
  EXPECT_FALSE(plain->HasAlpha());
  EXPECT_EQ(plain->PixelAt(7, 7), RGBColor(250, 240, 5));
}

TEST(Picture, JpegGifAndBmp) {
  TPicture picture;
  auto* jpeg = LoadAs<TJPEGImage>(picture, "photo.jpg");
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->Width(), 16);
  // JPEG is lossy, so the tolerance is raised from 2 to 4: red may be anywhere from 196 to 204.
  EXPECT_TRUE(Near(jpeg->PixelAt(8, 8), RGBColor(200, 100, 50), 4));

  auto* gif = LoadAs<TGIFImage>(picture, "transparent.gif");
  ASSERT_NE(gif, nullptr);
  EXPECT_TRUE(gif->Transparent());
  EXPECT_EQ(gif->PixelAt(0, 0), clYellow);
  // The GIF's transparent colour is reported as alpha 0, so callers can read alpha the same way as
  // for a PNG.
  EXPECT_EQ(gif->AlphaAt(7, 0), 0);
  EXPECT_EQ(gif->FrameCount(), 1);

  auto* bmp = LoadAs<TBitmap>(picture, "image.bmp");
  ASSERT_NE(bmp, nullptr);
  EXPECT_EQ(bmp->PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(bmp->Width(), 6);
  EXPECT_EQ(bmp->Height(), 4);
  EXPECT_EQ(bmp->PixelAt(0, 0), clRed);  // rows come out top-down
  EXPECT_EQ(bmp->PixelAt(5, 3), clBlue);
}

TEST(Picture, AnimatedGifKeepsItsFrames) {
  TPicture picture;
  auto* gif = LoadAs<TGIFImage>(picture, "animated.gif");
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(gif->FrameCount(), 2);
  EXPECT_EQ(gif->FrameDelay(0), 50);
  gif->SetAnimationSpeed(200);
  // The speed acts as a percentage that divides the delay: 50 * 100 / 200 = 25.
  EXPECT_EQ(gif->FrameDelay(0), 25);
  EXPECT_EQ(gif->PixelAt(0, 0), clRed);
  int changes = 0;
  // The handler is on the picture while the frames are advanced on the graphic, so this also
  // checks that the graphic's changes reach its picture.
  picture.OnChange = [&](TObject*) { ++changes; };
  EXPECT_TRUE(gif->NextFrame());
  EXPECT_EQ(gif->PixelAt(0, 0), clBlue);
  EXPECT_TRUE(gif->NextFrame());  // loops back
  EXPECT_EQ(gif->FrameIndex(), 0);
  gif->SetAnimateLoop(false);
  // With looping off this step still moves from frame 0 to frame 1. The next call finds no later
  // frame and returns false.
  gif->NextFrame();
  EXPECT_FALSE(gif->NextFrame());
  // Three steps changed the frame: 0 to 1, 1 to 0 and 0 to 1. The lower bound leaves room for
  // further notifications, for instance from a setter.
  EXPECT_GE(changes, 3);
}

TEST(Picture, LoadsFromMemoryBySignature) {
  TPicture picture;
  for (const char* name : {"rgba.png", "photo.jpg", "transparent.gif", "image.bmp"}) {
    const auto data = ReadFile(Fixture(name));
    // No file name is passed, so the format has to be recognised from the leading bytes alone.
    picture.LoadFromMemory(data.data(), data.size());
    EXPECT_GT(picture.Width(), 0) << name;
  }
  // The class is that of the last file in the list, image.bmp, which shows that the earlier
  // graphics were replaced by one of another type.
  EXPECT_EQ(picture.Graphic()->ClassName(), L"TBitmap");
  const char text[] = "plain text";
  EXPECT_THROW(picture.LoadFromMemory(text, sizeof(text)), EInvalidGraphic);
}

TEST(Picture, LoadsFromStreamsFromTheirPosition) {
  TPicture picture;
  TFileStream file(Fixture("transparent.gif"), fmOpenRead);
  picture.LoadFromStream(file);
  EXPECT_NE(dynamic_cast<TGIFImage*>(picture.Graphic()), nullptr);

  // Two pictures one after the other in one stream: each read starts at the
  // position and takes the rest, so the second is read from where it starts.
  const auto bmp = ReadFile(Fixture("image.bmp"));
  TMemoryStream memory;
  memory.WriteBuffer("junk", 4);
  memory.WriteBuffer(bmp.data(), static_cast<std::int64_t>(bmp.size()));
  // Skips the four junk bytes. A loader that went back to the start of the stream would find
  // "junk" where the bitmap signature should be.
  memory.SetPosition(4);
  picture.LoadFromStream(memory);
  EXPECT_EQ(picture.Width(), 6);
  EXPECT_EQ(memory.Position(), memory.Size());

  TBitmap saved(3, 2, TPixelFormat::pf24bit);
  saved.Canvas()->Brush()->SetColor(clPurple);
  saved.Canvas()->FillRect(Rect(0, 0, 3, 2));
  TMemoryStream out;
  saved.SaveToStream(out);
  // Writing leaves the position behind the data, and loading starts at the position, so without
  // this step there would be nothing left to read.
  out.SetPosition(0);
  TBitmap loaded;
  loaded.LoadFromStream(out);
  // Three 24-bit pixels take 9 bytes, which BMP pads to 12 per row. The last pixel of the second
  // row comes out right only if saving and loading agree on that padding.
  EXPECT_EQ(loaded.PixelAt(2, 1), clPurple);

  TMemoryStream bad;
  // These are the first 4 of the 8 bytes in a PNG signature, so the data ends before the format is
  // complete.
  bad.WriteBuffer("\x89PNG", 4);
  bad.SetPosition(0);
  EXPECT_THROW(picture.LoadFromStream(bad), EInvalidGraphic);
  EXPECT_EQ(picture.Width(), 6);  // the old picture stays
}

TEST(Picture, BadFilesRaiseErrorsNamingTheFileAndKeepTheOldPicture) {
  TPicture picture;
  // This picture has to survive the failed loads below. Its pixel (10, 200, 30) at the top left
  // identifies it.
  picture.LoadFromFile(Fixture("rgb.png"));
  struct Case {
    const char* name;
    const wchar_t* reason;
  };
  const Case cases[] = {
      {"corrupt.png", L"not a valid PNG image"},
      {"truncated.png", L"not a valid PNG image"},
      {"not_a_picture.png", L"not a valid PNG image"},
  };
  for (const Case& c : cases) {
    try {
      picture.LoadFromFile(Fixture(c.name));
      // Reached only when the load did not throw. ADD_FAILURE records the problem and lets the
      // remaining cases run.
      ADD_FAILURE() << c.name << " loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find(Fixture(c.name)), std::wstring::npos) << ToUtf8(e.Message());
      EXPECT_NE(e.Message().find(c.reason), std::wstring::npos) << ToUtf8(e.Message());
    }
    // Checked after each failure, since a loader that dropped the old graphic before decoding
    // would leave nothing here. It also makes the static_cast below valid.
    ASSERT_NE(dynamic_cast<TPngImage*>(picture.Graphic()), nullptr);
    EXPECT_EQ(static_cast<TPngImage*>(picture.Graphic())->PixelAt(0, 0), RGBColor(10, 200, 30));
  }
  try {
    picture.LoadFromFile(Fixture("missing.png"));
    ADD_FAILURE() << "a missing file loaded";
  } catch (const EFOpenError& e) {
    // A file that cannot be opened raises EFOpenError, a different type from the EInvalidGraphic
    // used for unusable content or an unknown extension.
    EXPECT_NE(e.Message().find(L"missing.png"), std::wstring::npos);
  }
  try {
    picture.LoadFromFile(Fixture("make_pictures.py"));
    ADD_FAILURE() << "an unknown extension loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find(L"make_pictures.py"), std::wstring::npos);
    EXPECT_NE(e.Message().find(L".py"), std::wstring::npos);
  }
}

TEST(Picture, AssignCopiesAndBitmapReplacesOtherGraphics) {
  TPicture a, b;
  a.LoadFromFile(Fixture("rgba.png"));
  b.Assign(&a);
  // Assign has to make a second graphic. With a shared one, replacing b's graphic below would
  // affect a as well.
  ASSERT_NE(b.Graphic(), a.Graphic());
  EXPECT_EQ(static_cast<TPngImage*>(b.Graphic())->AlphaAt(7, 0), 128);
  // Bitmap() is not a plain getter: when the picture holds something else, here a PNG, it discards
  // that and installs an empty bitmap.
  TBitmap* bitmap = b.Bitmap();
  EXPECT_TRUE(bitmap->Empty());
  EXPECT_EQ(b.Graphic(), bitmap);
  b.SetGraphic(nullptr);
  EXPECT_EQ(b.Graphic(), nullptr);
  EXPECT_EQ(b.Width(), 0);
}

TEST(Picture, DrawsPngAlphaOverTheBackground) {
  TPicture picture;
  picture.LoadFromFile(Fixture("rgba.png"));
  TestSurface s(40, 20);
  TCanvas c(s.DC());
  c.StretchDraw(Rect(0, 0, 16, 16), picture.Graphic());
  EXPECT_EQ(s.At(2, 2), clRed);
  // The 8 pixel wide image is doubled, so x = 13 falls in source column 6, in the blue half. Red
  // and green keep 255 * (1 - 128 / 255) = 127 of the white.
  EXPECT_TRUE(Near(s.At(13, 2), RGBColor(127, 127, 255)));  // blue at 128 over white
  EXPECT_EQ(s.At(20, 2), clWhite);
  c.StretchDraw(Rect(20, 0, 28, 8), picture.Graphic(), 128);
  EXPECT_TRUE(Near(s.At(21, 1), RGBColor(255, 127, 127)));   // opaque red at half opacity
  // The opacity multiplies the pixel's own alpha: 128 * 128 / 255 is about 64, so 255 - 64 = 191
  // of the white remains in red and green.
  EXPECT_TRUE(Near(s.At(27, 1), RGBColor(191, 191, 255)));   // blue at 128 * 128 / 255
}

TEST(Bitmap, CanvasScanlinesAndResizing) {
  TBitmap bitmap(10, 6);
  EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf32bit);
  EXPECT_EQ(bitmap.BytesPerLine(), 40);
  bitmap.Canvas()->Brush()->SetColor(RGBColor(1, 2, 3));
  bitmap.Canvas()->FillRect(Rect(0, 0, 10, 6));
  const std::uint8_t* row = bitmap.ScanLine(5);
  EXPECT_EQ(row[0], 3);  // B, G, R order
  EXPECT_EQ(row[1], 2);
  EXPECT_EQ(row[2], 1);
  // ScanLine gives direct access to the pixels, so a byte written here is seen by PixelAt without
  // a separate update step.
  bitmap.ScanLine(0)[0] = 0xFF;
  EXPECT_EQ(bitmap.PixelAt(0, 0), RGBColor(1, 2, 0xFF));
  // Rows run from 0 to 5, so 6 is the first index out of range.
  EXPECT_THROW(bitmap.ScanLine(6), EInvalidOperation);

  bitmap.SetSize(20, 3);  // keeps the overlapping pixels; new ones are zero
  EXPECT_EQ(bitmap.PixelAt(9, 2), RGBColor(1, 2, 3));
  EXPECT_EQ(bitmap.PixelAt(15, 1), clBlack);
  // The brush colour set before SetSize still applies, so this fill uses (1, 2, 3) again on the
  // resized bitmap.
  bitmap.Canvas()->FillRect(Rect(15, 0, 20, 3));  // the canvas follows the new pixels
  EXPECT_EQ(bitmap.PixelAt(19, 2), RGBColor(1, 2, 3));

  bitmap.SetPixelFormat(TPixelFormat::pf24bit);
  // 20 pixels of 3 bytes make 60, already a multiple of 4, so the row has no padding.
  EXPECT_EQ(bitmap.BytesPerLine(), 60);
  EXPECT_EQ(bitmap.PixelAt(19, 2), RGBColor(1, 2, 3));
  // A 24-bit pixel has no alpha byte and reads as opaque.
  EXPECT_EQ(bitmap.AlphaAt(19, 2), 255);

  TBitmap copy;
  copy.Assign(&bitmap);
  EXPECT_EQ(copy.Width(), 20);
  EXPECT_EQ(copy.PixelAt(19, 2), RGBColor(1, 2, 3));
  const auto bmp = copy.SaveToMemory();
  TBitmap back;
  back.LoadFromMemory(bmp.data(), bmp.size());
  EXPECT_EQ(back.PixelAt(19, 2), RGBColor(1, 2, 3));
  // This blue byte was written through ScanLine and has since passed through the resize, the
  // format change, Assign and a save and load.
  EXPECT_EQ(back.PixelAt(0, 0), RGBColor(1, 2, 0xFF));
}

TEST(Bitmap, KeyColourTransparencyAlsoAtAnOpacity) {
  const TColor key = RGBColor(128, 0, 0);
  TBitmap bitmap(10, 10, TPixelFormat::pf24bit);
  bitmap.Canvas()->Brush()->SetColor(key);
  bitmap.Canvas()->FillRect(Rect(0, 0, 10, 10));
  bitmap.Canvas()->Brush()->SetColor(clBlue);
  bitmap.Canvas()->FillRect(Rect(3, 3, 7, 7));
  bitmap.SetTransparentColor(key);
  bitmap.SetTransparent(true);

  TestSurface s(40, 20, 0xFF00FF00);  // green
  TCanvas c(s.DC());
  c.Draw(0, 0, &bitmap);
  EXPECT_EQ(s.At(1, 1), clLime);
  EXPECT_EQ(s.At(5, 5), clBlue);
  c.StretchDraw(Rect(10, 0, 30, 20), &bitmap, 128);
  // The 10 pixel bitmap is doubled from x = 10, so (11, 1) comes from source pixel (0, 0), the key
  // colour, and the green stays untouched even though an opacity is given.
  EXPECT_EQ(s.At(11, 1), clLime);
  // (20, 10) comes from source (5, 5) inside the blue square: blue contributes 128 and the green
  // keeps 255 - 128 = 127.
  EXPECT_TRUE(Near(s.At(20, 10), RGBColor(0, 127, 128)));  // blue half over green

  bitmap.SetTransparent(false);
  c.Draw(30, 0, &bitmap);
  // The key colour is still set but no longer applied, so the same pixels are now painted as
  // ordinary colour.
  EXPECT_EQ(s.At(31, 1), key);
  // The automatic key is the bottom-left pixel.
  bitmap.SetTransparentMode(TTransparentMode::tmAuto);
  EXPECT_EQ(bitmap.TransparentColor(), key);
}

TEST(Bitmap, PremultipliedAlphaAndMirroring) {
  TBitmap bitmap(4, 2);
  for (int y = 0; y < 2; ++y) {
    std::uint8_t* p = bitmap.ScanLine(y);
    // Left half opaque red, right half blue at alpha 128 (premultiplied).
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* q = p + x * 4;
      // The bytes are blue, green, red, alpha. With premultiplied alpha a colour byte may not
      // exceed the alpha, so full blue at 128 is stored as 128.
      if (x < 2) { q[0] = 0; q[1] = 0; q[2] = 255; q[3] = 255; }
      else { q[0] = 128; q[1] = 0; q[2] = 0; q[3] = 128; }
    }
  }
  bitmap.SetAlphaFormat(TAlphaFormat::afPremultiplied);
  TestSurface s(20, 4);
  TCanvas c(s.DC());
  c.StretchDraw(Rect(0, 0, 8, 4), &bitmap);
  EXPECT_EQ(s.At(1, 1), clRed);
  // Premultiplied source is added as it stands: blue is 128 + 127 = 255, and red and green are the
  // 127 left of the white. Multiplying by alpha a second time would make the blue too dark.
  EXPECT_TRUE(Near(s.At(6, 1), RGBColor(127, 127, 255)));
  c.StretchDraw(Rect(18, 0, 10, 4), &bitmap);  // right to left: mirrored
  EXPECT_TRUE(Near(s.At(11, 1), RGBColor(127, 127, 255)));
  EXPECT_EQ(s.At(17, 1), clRed);

  // With the alpha ignored the same pixels are drawn opaque.
  bitmap.SetAlphaFormat(TAlphaFormat::afIgnored);
  TestSurface t(4, 2);
  TCanvas ct(t.DC());
  ct.Draw(0, 0, &bitmap);
  // The stored bytes are shown unchanged, so the premultiplied blue appears as the dark 128.
  EXPECT_EQ(t.At(3, 0), RGBColor(0, 0, 128));
}

TEST(Bitmap, FromPngKeepsTheKindOfTransparency) {
  TPicture picture;
  TBitmap bitmap;
  picture.LoadFromFile(Fixture("rgba.png"));
  bitmap.Assign(picture.Graphic());
  EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf32bit);
  EXPECT_EQ(bitmap.AlphaFormat(), TAlphaFormat::afPremultiplied);
  // Premultiplying turns the PNG's blue into 255 * 128 / 255 = 128.
  EXPECT_EQ(bitmap.PixelAt(7, 0), RGBColor(0, 0, 128));
  EXPECT_EQ(bitmap.AlphaAt(7, 0), 128);

  picture.LoadFromFile(Fixture("palette_bit.png"));
  bitmap.Assign(picture.Graphic());
  EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_TRUE(bitmap.Transparent());
  EXPECT_EQ(bitmap.PixelAt(0, 0), clLime);
  // A 24-bit bitmap cannot store alpha, so the transparent pixels are filled with the key colour
  // and recognised by it.
  EXPECT_EQ(bitmap.PixelAt(7, 0), bitmap.TransparentColor());

  picture.LoadFromFile(Fixture("photo.jpg"));
  bitmap.Assign(picture.Graphic());
  EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf24bit);
  // The bitmap is reused and was transparent a moment ago, so this also checks that Assign clears
  // the earlier transparency.
  EXPECT_FALSE(bitmap.Transparent());
}

TEST(Picture, LoadsFromAResource) {
  TPicture picture;
  // A null module name means the running executable, so the resource has to be linked into the
  // test program itself.
  picture.LoadFromResourceName(::GetModuleHandleW(nullptr), L"TEST_RGBA_PNG");
  ASSERT_NE(dynamic_cast<TPngImage*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 8);
  EXPECT_THROW(picture.LoadFromResourceName(::GetModuleHandleW(nullptr), L"NO_SUCH_RESOURCE"), EInvalidGraphic);
}

}  // namespace
