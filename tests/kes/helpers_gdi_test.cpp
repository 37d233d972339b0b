// The Kes drawing helpers on real GDI and GDI+ surfaces: colours at chosen
// pixels of solid areas (edges are anti-aliased differently by Wine).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/picture.h"
#include "kes/gdi.h"
#include "kes/graphics.h"

using namespace kes;
using desktop::Rect;
using desktop::RGBColor;
using desktop::TAlphaFormat;
using desktop::TPixelFormat;

namespace {

// Draws through the helpers onto small in-memory bitmaps and then reads single pixels back, so a
// test states the colour a spot must have after the call. Surfaces start as one solid colour,
// which makes the blended results computable by hand: a source at alpha a over white leaves 255 -
// a in a channel the source lacks. Results of blending are compared with a small tolerance, while
// opaque or untouched pixels must match exactly. Later sections cover picture conversion,
// gradients, text fitting and layout, rounded copies and profile strings, with fixture pictures
// read from the source tree.
constexpr TColor kWhite = 0xFFFFFF;

// The path starts at the PROJECT_SOURCE_ROOT macro, so the fixtures are found whatever directory
// the test program is run from.
std::wstring Picture(const char* name) {
  return (std::filesystem::path(PROJECT_SOURCE_ROOT) / "tests/fixtures/pictures" / name).wstring();
}

::testing::AssertionResult Near(TColor actual, TColor expected, int tolerance = 2) {
  // The distance is the largest difference of a single channel, not a sum. (255,127,127) against
  // (255,129,126) gives 2 and passes at the default tolerance, which leaves room for blending code
  // that rounds differently.
  const int d = std::max({std::abs(GetRValue(actual) - GetRValue(expected)),
                          std::abs(GetGValue(actual) - GetGValue(expected)),
                          std::abs(GetBValue(actual) - GetBValue(expected))});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  char text[96];
  std::snprintf(text, sizeof(text), "(%d,%d,%d) differs from (%d,%d,%d) by %d", GetRValue(actual),
                GetGValue(actual), GetBValue(actual), GetRValue(expected),
                GetGValue(expected), GetBValue(expected), d);
  return ::testing::AssertionFailure() << text;
}

// Right and Bottom are exclusive, so an empty rectangle counts 0. A test that expects 0 therefore
// has to make sure its rectangle has an area.
int CountNot(const TBitmap& b, const TRect& r, TColor color) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += b.PixelAt(x, y) != color;
  return n;
}

// A white 24-bit drawing surface.
std::unique_ptr<TBitmap> Surface(int w, int h, TColor color = kWhite) {
  // The format has no alpha channel and the whole area is painted at once, so later blending has a
  // known background in every pixel.
  auto bitmap = std::make_unique<TBitmap>(w, h, TPixelFormat::pf24bit);
  bitmap->Canvas()->Brush()->SetColor(color);
  bitmap->Canvas()->FillRect(Rect(0, 0, w, h));
  return bitmap;
}

TEST(KesGdi, AlphaBitmapIsTransparentAndPremultiplied) {
  // The bitmap starts with another size and format, so the call has to replace both and not merely
  // clear the pixels.
  TBitmap b(3, 3, TPixelFormat::pf24bit);
  CreateAlphaBitmap(b, 7, 5);
  EXPECT_EQ(b.Width(), 7);
  EXPECT_EQ(b.Height(), 5);
  EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf32bit);
  EXPECT_EQ(b.AlphaFormat(), TAlphaFormat::afPremultiplied);
  // A row is 7 pixels of 4 bytes, hence 28. Zero in all four bytes is full transparency, and in
  // premultiplied form the colour bytes must then be zero too.
  for (int y = 0; y < 5; ++y)
    for (int i = 0; i < 28; ++i) ASSERT_EQ(b.ScanLine(y)[i], 0);
  // A negative size gives an empty bitmap; the 7 x 5 pixels of the previous call must not survive.
  CreateAlphaBitmap(b, -4, 2);
  EXPECT_TRUE(b.Empty());
}

TEST(KesGdi, TranslucentRectanglesBothWays) {
  // The two drawing routes have to agree, so the same expectations run for both, and the flag is
  // printed to tell which one failed.
  for (const bool viaBitmap : {true, false}) {
    auto s = Surface(60, 40);
    int changes = 0;
    // Only a lower bound is checked further down, since the number of notifications may differ
    // between the routes.
    s->Canvas()->OnChange = [&](desktop::TObject*) { ++changes; };
    GDIRectangle(*s->Canvas(), Rect(10, 10, 30, 30), desktop::clRed, 128, viaBitmap);
    // Red at alpha 128 over white: red stays 255, green and blue become 255 * (255 - 128) / 255 =
    // 127.
    EXPECT_TRUE(Near(s->PixelAt(20, 20), RGBColor(255, 127, 127))) << viaBitmap;
    EXPECT_EQ(s->PixelAt(5, 20), kWhite) << viaBitmap;
    EXPECT_EQ(s->PixelAt(35, 20), kWhite) << viaBitmap;
    EXPECT_GE(changes, 1);
  }
}

TEST(KesGdi, EllipsesFillThenOutline) {
  auto s = Surface(100, 60);
  // GDI+ takes alpha, red, green, blue from the high byte down, while TColor keeps red in the low
  // byte. MakeGPColor reorders the channels; a TColor passed straight in would swap red and blue.
  Gdiplus::SolidBrush orange(Gdiplus::Color(MakeGPColor(RGBColor(255, 165, 0), 255)));
  Gdiplus::Pen blue(Gdiplus::Color(MakeGPColor(desktop::clBlue, 255)), 4);
  // The 4 pixel pen reaches 2 pixels to either side of the outline. Pixel (30,10) lies in its
  // inner half, so it would turn orange if the fill were painted after the outline.
  GDIEllipse(*s->Canvas(), Rect(10, 10, 50, 50), &orange, &blue);
  EXPECT_EQ(s->PixelAt(30, 30), RGBColor(255, 165, 0));
  EXPECT_EQ(s->PixelAt(30, 10), desktop::clBlue);  // the pen is centred on the outline
  EXPECT_EQ(s->PixelAt(11, 11), kWhite);           // the box's corner stays outside
  // A translucent fill only, drawn directly.
  Gdiplus::SolidBrush green(Gdiplus::Color(MakeGPColor(desktop::clLime, 125)));
  // Lime at alpha 125 over white leaves 255 - 125 = 130 in red and blue, and green stays 255.
  GDIEllipse(*s->Canvas(), Rect(60, 10, 90, 40), &green, nullptr, false);
  EXPECT_TRUE(Near(s->PixelAt(75, 25), RGBColor(130, 255, 130)));
  GDIEllipse(*s->Canvas(), Rect(60, 45, 90, 59), nullptr, nullptr);  // nothing to draw
  EXPECT_EQ(s->PixelAt(75, 52), kWhite);
}

TEST(KesGdi, DrawBitmapOpacityOverAKnownBackground) {
  auto blue = Surface(10, 10, desktop::clBlue);
  auto s = Surface(60, 30);
  // The 10 x 10 source is stretched to 20 x 20. Having one colour, it shows the opacity without
  // any influence from interpolation.
  DrawBitmapOpacity(*s->Canvas(), Rect(0, 0, 20, 20), *blue, 128);
  EXPECT_TRUE(Near(s->PixelAt(10, 10), RGBColor(127, 127, 255)));
  DrawBitmapOpacity(*s->Canvas(), Rect(20, 0, 40, 20), *blue, 255, true);
  EXPECT_EQ(s->PixelAt(30, 10), desktop::clBlue);
  EXPECT_EQ(s->PixelAt(45, 10), kWhite);

  // 32 bits premultiplied: blue at alpha 128 blends; at opacity 128 half again.
  TBitmap alpha;
  // The new bitmap is all zero, so only the blue and alpha bytes need writing below.
  CreateAlphaBitmap(alpha, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Four bytes a pixel in the order blue, green, red, alpha.
      std::uint8_t* p = alpha.ScanLine(y) + x * 4;
      // Premultiplied, full blue at alpha 128 is stored as 255 * 128 / 255 = 128. A stored 255
      // would exceed its alpha and break the rule of the format.
      p[0] = 128;
      p[3] = 128;
    }
  auto t = Surface(40, 10);
  // Blue comes out as 128 + 127 = 255, while red and green keep 127 of the white.
  DrawBitmapOpacity(*t->Canvas(), Rect(0, 0, 10, 10), alpha, 255);
  EXPECT_TRUE(Near(t->PixelAt(5, 5), RGBColor(127, 127, 255)));
  // The opacity multiplies the pixel's own alpha: 128 * 128 / 255 is about 64, which leaves 255 -
  // 64 = 191 in red and green.
  DrawBitmapOpacity(*t->Canvas(), Rect(10, 0, 20, 10), alpha, 128);
  EXPECT_TRUE(Near(t->PixelAt(15, 5), RGBColor(191, 191, 255)));
  // The same pixels with the alpha ignored are drawn opaque.
  alpha.SetAlphaFormat(TAlphaFormat::afIgnored);
  DrawBitmapOpacity(*t->Canvas(), Rect(20, 0, 30, 10), alpha, 255);
  // The stored bytes appear as they are, so the premultiplied 128 shows as dark blue and no white
  // shines through.
  EXPECT_EQ(t->PixelAt(25, 5), RGBColor(0, 0, 128));
  // An empty bitmap draws nothing.
  TBitmap empty;
  // The target lies on a part of the surface that no earlier call touched, so white proves that
  // nothing was drawn.
  DrawBitmapOpacity(*t->Canvas(), Rect(30, 0, 40, 10), empty, 255);
  EXPECT_EQ(t->PixelAt(35, 5), kWhite);
}

TEST(KesGdi, DrawBitmapOpacityMirrorsWithANegativeWidth) {
  // Left half red, right half blue; interpolation only touches the middle.
  TBitmap two(10, 2, TPixelFormat::pf24bit);
  two.Canvas()->Brush()->SetColor(desktop::clRed);
  two.Canvas()->FillRect(Rect(0, 0, 5, 2));
  two.Canvas()->Brush()->SetColor(desktop::clBlue);
  two.Canvas()->FillRect(Rect(5, 0, 10, 2));
  auto s = Surface(40, 10);
  DrawBitmapOpacity(*s->Canvas(), Rect(0, 0, 20, 10), two, 255);
  EXPECT_EQ(s->PixelAt(3, 5), desktop::clRed);
  // Left is 40 and Right is 20, a width of -20, so the source's left edge lands at x = 40. Pixel
  // 37 is 3 from that edge, source column 1, red; pixel 23 is 17 from it, source column 8, blue.
  DrawBitmapOpacity(*s->Canvas(), Rect(40, 0, 20, 10), two, 255);  // right to left
  EXPECT_EQ(s->PixelAt(23, 5), desktop::clBlue);
  EXPECT_EQ(s->PixelAt(37, 5), desktop::clRed);
}

TEST(KesGdi, GraphicToBitmapPremultipliesPngAlpha) {
  // Picture and bitmap are shared by all the cases, so every conversion also has to replace what
  // the previous one left behind.
  desktop::TPicture picture;
  TBitmap b;
  struct Case {
    const char* file;
    int x, y;
    TColor color;
    std::uint8_t alpha;
  };
  // The expected colours are the stored, premultiplied ones. For grey 100 at alpha 128 that is 100
  // * 128 / 255 = 50.2, stored as 50; a fully transparent entry becomes black whatever its palette
  // colour was.
  const Case cases[] = {
      {"rgba.png", 7, 0, RGBColor(0, 0, 128), 128},          // blue * 128 / 255
      {"rgba.png", 0, 0, desktop::clRed, 255},
      {"palette_alpha.png", 7, 0, RGBColor(64, 0, 0), 64},   // red entry with tRNS 64
      {"palette_alpha.png", 0, 7, RGBColor(0, 0, 0), 0},     // fully transparent entry
      {"palette_alpha.png", 0, 0, desktop::clLime, 255},
      {"gray_alpha.png", 7, 0, RGBColor(50, 50, 50), 128},  // grey 100 * 128 / 255
      {"gray_alpha.png", 0, 0, RGBColor(200, 200, 200), 255},
  };
  for (const Case& c : cases) {
    picture.LoadFromFile(Picture(c.file));
    GraphicToBitmap(b, picture.Graphic());
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf32bit) << c.file;
    EXPECT_EQ(b.AlphaFormat(), TAlphaFormat::afPremultiplied) << c.file;
    EXPECT_EQ(b.PixelAt(c.x, c.y), c.color) << c.file << " " << c.x << "," << c.y;
    EXPECT_EQ(b.AlphaAt(c.x, c.y), c.alpha) << c.file << " " << c.x << "," << c.y;
  }
  // Straight alpha for the framework's use: the colour bytes as they are.
  picture.LoadFromFile(Picture("rgba.png"));
  // With false the colour is not multiplied: the pixel that gave (0,0,128) above now reads as full
  // blue, and the alpha format tells users of the bitmap to expect that.
  GraphicToBitmap(b, picture.Graphic(), false);
  EXPECT_EQ(b.AlphaFormat(), TAlphaFormat::afDefined);
  EXPECT_EQ(b.PixelAt(7, 0), desktop::clBlue);
  // Other pictures are assigned: a plain PNG and a JPEG give 24 bits.
  for (const char* file : {"rgb.png", "photo.jpg", "palette_bit.png"}) {
    // On the first pass the bitmap still holds the 32-bit result from above, so 24 bits can only
    // come from the new picture.
    picture.LoadFromFile(Picture(file));
    GraphicToBitmap(b, picture.Graphic());
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf24bit) << file;
  }
  // A null graphic empties the bitmap, so the last photo does not linger in it.
  GraphicToBitmap(b, nullptr);
  EXPECT_EQ(b.Width(), 0);
}

TEST(KesGdi, DrawGraphicOpacityAndClassic) {
  desktop::TPicture picture;
  picture.LoadFromFile(Picture("rgba.png"));
  // Four cells of 16 pixels, one for each draw, keep the results from overlapping.
  auto s = Surface(64, 16);
  DrawGraphicOpacity(*s->Canvas(), Rect(0, 0, 16, 16), picture.Graphic(), 255, true);
  EXPECT_EQ(s->PixelAt(3, 8), desktop::clRed);
  EXPECT_TRUE(Near(s->PixelAt(12, 8), RGBColor(127, 127, 255)));
  DrawGraphicClassic(*s->Canvas(), Rect(16, 0, 32, 16), picture.Graphic(), 255);
  EXPECT_EQ(s->PixelAt(19, 8), desktop::clRed);
  // The opaque red half at opacity 128 gives 255 - 128 = 127 in green and blue.
  DrawGraphicClassic(*s->Canvas(), Rect(32, 0, 48, 16), picture.Graphic(), 128);
  EXPECT_TRUE(Near(s->PixelAt(35, 8), RGBColor(255, 127, 127)));
  // A null graphic is accepted and leaves its cell white.
  DrawGraphicClassic(*s->Canvas(), Rect(48, 0, 64, 16), nullptr, 255);
  EXPECT_EQ(s->PixelAt(56, 8), kWhite);
}

TEST(KesGraphics, GradientFillsColumns) {
  auto s = Surface(256, 10);
  GradientFillHorizontal(*s->Canvas(), Rect(0, 0, 256, 10), desktop::clBlack, kWhite);
  EXPECT_EQ(s->PixelAt(0, 5), desktop::clBlack);
  EXPECT_EQ(s->PixelAt(255, 0), RGBColor(255, 255, 255));  // ceil(255 * 255 / 256)
  // 255 * 128 / 256 = 127.5, taken up to 128.
  EXPECT_EQ(s->PixelAt(128, 9), RGBColor(128, 128, 128));
  // Neighbouring columns may be equal but must not step back; the loop starts at 1 because it
  // looks at the column to the left.
  for (int x = 1; x < 256; ++x) ASSERT_GE(GetRValue(s->PixelAt(x, 5)), GetRValue(s->PixelAt(x - 1, 5)));
  // With equal end colours no rounding may creep in, so every pixel has to match exactly.
  GradientFillHorizontal(*s->Canvas(), Rect(10, 0, 60, 10), RGBColor(9, 99, 199), RGBColor(9, 99, 199));
  EXPECT_EQ(CountNot(*s, Rect(10, 0, 60, 10), RGBColor(9, 99, 199)), 0);
}

TEST(KesGraphics, FontFittingAndTextLayoutOnACanvas) {
  auto s = Surface(300, 120);
  desktop::TCanvas& c = *s->Canvas();
  c.Font()->SetName(L"Tahoma");
  EXPECT_EQ(GetMaxFontSize(c, L"", 100, 100), 0);
  const int size = GetMaxFontSize(c, L"Velora", 200, 60);
  // The search works by changing the canvas font and leaves the found size set, so the text can be
  // measured directly afterwards.
  EXPECT_EQ(c.Font()->Size(), size);
  TSize fit = c.TextExtent(L"Velora");
  EXPECT_LE(fit.cx, 200);
  EXPECT_LE(fit.cy, 60);
  // One size more has to overflow in at least one direction, which shows that the result is the
  // largest fitting size and not just a fitting one.
  c.Font()->SetSize(size + 1);
  fit = c.TextExtent(L"Velora");
  EXPECT_TRUE(fit.cx > 200 || fit.cy > 60);

  c.Font()->SetSize(10);
  c.Font()->SetColor(desktop::clBlack);
  // A clear brush keeps the text background unpainted, so the counts below see glyph pixels only.
  c.Brush()->SetStyle(desktop::TBrushStyle::bsClear);
  const std::wstring text = L"Piesa nu poate fi mutata acolo, incearca din nou";
  const unsigned flags = tfWrap | tfCenter | tfVerticalCenter;
  const TRect box = Rect(0, 0, 150, 120);
  const TRect measured = MeasureTextRect(c, box, text, flags);
  // Both strips outside the text must have some height, or the two counts of 0 further down would
  // prove nothing.
  EXPECT_GT(measured.Top, 0);
  EXPECT_LT(measured.Bottom, 120);
  EXPECT_LE(std::abs((measured.Top - box.Top) - (box.Bottom - measured.Bottom)), 1);  // centred
  DrawTextRect(c, box, text, flags);
  EXPECT_EQ(CountNot(*s, Rect(0, 0, 150, measured.Top), kWhite), 0);           // nothing above
  EXPECT_EQ(CountNot(*s, Rect(0, measured.Bottom, 150, 120), kWhite), 0);      // nothing below
  // Guards against a pass in which no text was drawn at all.
  EXPECT_GT(CountNot(*s, measured, kWhite), 50);
  const auto lines = WrapTextLines(c, text, box);
  EXPECT_GE(lines.size(), 2u);
  // A wrapped line keeps the space it was broken after, so it may be wider than the box by that
  // one space.
  for (const auto& line : lines) EXPECT_LE(c.TextWidth(line), 150 + c.TextWidth(L" "));
  EXPECT_EQ(LineHeight(c, L""), c.TextHeight(L"|"));
}

TEST(KesGraphics, CopyRoundRectKeepsTheCorners) {
  auto source = Surface(100, 60, desktop::clRed);
  auto dest = Surface(100, 60);
  // Both canvases share size and roundness, so nothing is scaled: the middles of the edges are
  // copied, while pixels outside the corner arcs, such as (2,57), keep the white of the
  // destination.
  CopyRoundRect(*source->Canvas(), TRoundRect(Rect(0, 0, 100, 60), 30), *dest->Canvas(),
                TRoundRect(Rect(0, 0, 100, 60), 30));
  EXPECT_EQ(dest->PixelAt(50, 30), desktop::clRed);
  EXPECT_EQ(dest->PixelAt(50, 0), desktop::clRed);
  EXPECT_EQ(dest->PixelAt(0, 30), desktop::clRed);
  EXPECT_EQ(dest->PixelAt(0, 0), kWhite);
  EXPECT_EQ(dest->PixelAt(99, 59), kWhite);
  EXPECT_EQ(dest->PixelAt(2, 57), kWhite);
}

TEST(KesGraphics, ReadStringUnlimitedReadsLongValues) {
  wchar_t folder[MAX_PATH];
  ::GetTempPathW(MAX_PATH, folder);
  // GetTempPathW ends its result with a backslash, so the name can follow directly. The full path
  // matters: the profile functions look for a bare name in the Windows directory.
  const std::wstring file = std::wstring(folder) + L"kes_helpers_test.ini";
  const std::wstring value(5000, L'q');
  ASSERT_TRUE(::WritePrivateProfileStringW(L"Main", L"Long", value.c_str(), file.c_str()));
  // A first buffer of 16 characters would cut the 5000 character value, so the complete value
  // shows that the read was repeated with more room.
  EXPECT_EQ(ReadStringUnlimited(file, L"Main", L"Long", L"none", 16), value);
  EXPECT_EQ(ReadStringUnlimited(file, L"Main", L"Missing", L"fallback"), L"fallback");
  // A start size of 0 gives an empty text, not the default and not the stored value.
  EXPECT_EQ(ReadStringUnlimited(file, L"Main", L"Long", L"none", 0), L"");
  ::DeleteFileW(file.c_str());
}

}  // namespace
