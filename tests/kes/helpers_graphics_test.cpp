// The portable arithmetic of the Kes graphics helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kes/graphics.h"

using namespace kes;
using desktop::Rect;
using desktop::RGBColor;

namespace {

// Checks the arithmetic behind the drawing helpers with plain numbers and no drawing surface.
// Where the code needs a text extent, a font or a profile read, the tests pass in a small function
// with a simple rule, for example 10 pixels a character, so wrapping, fitting and buffer growth
// can be worked out by hand. The rest covers colour mixing, placement rectangles and the strips of
// a rounded copy. Many expected values sit on a rounding or limit case, so changing a ceil, a
// truncation or a comparison shows up here.
TEST(KesColors, BlendLightenGreyAndArgb) {
  // 255 * 25 / 255 = 25, which is 0x19 in each channel. Weight 0 gives the first colour and 255
  // the second.
  EXPECT_EQ(BlendColors(0x000000, 0xFFFFFF, 25), 0x191919u);
  EXPECT_EQ(BlendColors(RGBColor(10, 20, 30), RGBColor(200, 100, 0), 255), RGBColor(200, 100, 0));
  EXPECT_EQ(BlendColors(RGBColor(10, 20, 30), RGBColor(200, 100, 0), 0), RGBColor(10, 20, 30));
  // 281 keeps only 25 in its low byte, so the result equals the first line's.
  EXPECT_EQ(BlendColors(0x000000, 0xFFFFFF, 256 + 25), 0x191919u);  // only the low byte counts
  // Truncation toward zero when the second colour is darker: 200 + (-190 * 128) div 255 = 200 - 95.
  EXPECT_EQ(desktop::GetRValue(BlendColors(RGBColor(200, 0, 0), RGBColor(10, 0, 0), 128)), 105);

  // Channels are clamped one by one: 250 + 10 stops at 255, and 5 - 10 on the next line stops at
  // 0. Without the clamp a channel would spill into its neighbour.
  EXPECT_EQ(ChangeColorLight(RGBColor(250, 5, 100), 10), RGBColor(255, 15, 110));
  EXPECT_EQ(ChangeColorLight(RGBColor(250, 5, 100), -10), RGBColor(240, 0, 90));
  // A system colour holds an index, not channels, so it must be resolved to RGB before the shift;
  // both calls then agree.
  EXPECT_EQ(ChangeColorLight(desktop::clBtnFace, -15), ChangeColorLight(desktop::ColorToRGB(desktop::clBtnFace), -15));
  EXPECT_EQ(ChangeColorLight(0x0078D7, 0), 0x0078D7u);

  // The plain mean, 61 / 3 = 20.3, cut to 20. A brightness-weighted grey would give about 18.
  EXPECT_EQ(GrayColor(RGBColor(10, 20, 31)), RGBColor(20, 20, 20));
  // The TColor here is 0x563412 in memory order of its channels, red lowest; the result has red
  // above green above blue, with the alpha on top.
  EXPECT_EQ(MakeGPColor(RGBColor(0x12, 0x34, 0x56), 0x7F), 0x7F123456u);
}

TEST(KesColors, GradientColumnsCeilTowardTheEndColour) {
  // No column may drift by a rounding step when both ends are the same colour.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(GradientColumnColor(0x336699, 0x336699, i, 7), 0x336699u);
  // Column 1 of 3 adds 10 * 1 / 3 to the start. Rising, the step rounds up to 4; falling, on the
  // next line, -3.33 rounds up to -3 and gives 10 - 3 = 7.
  EXPECT_EQ(desktop::GetRValue(GradientColumnColor(RGBColor(0, 0, 0), RGBColor(10, 0, 0), 1, 3)), 4);   // ceil 3.33
  EXPECT_EQ(desktop::GetRValue(GradientColumnColor(RGBColor(10, 0, 0), RGBColor(0, 0, 0), 1, 3)), 7);   // ceil -3.33
  EXPECT_EQ(GradientColumnColor(RGBColor(0, 0, 0), RGBColor(255, 255, 255), 0, 10), 0u);
}

TEST(DrawModeRects, PlacesByMode) {
  struct Case {
    const char* what;
    TSize graphic;
    TDrawMode mode;
    TRect expected;
  };
  const TRect target = Rect(0, 0, 100, 100);
  // Fit takes the smaller of the two scales, Fill the larger. For 200 x 100 in 100 x 100 they are
  // 0.5 and 1, giving 100 x 50 and 200 x 100. CenterFill halves the spare width of -100 to -50,
  // Center3Fill takes a third, -33. Rectangles may reach beyond the target; they are not clipped
  // here.
  const Case cases[] = {
      {"Fit", {200, 100}, TDrawMode::Fit, Rect(0, 0, 100, 50)},
      {"CenterFit", {200, 100}, TDrawMode::CenterFit, Rect(0, 25, 100, 75)},
      {"Fill", {200, 100}, TDrawMode::Fill, Rect(0, 0, 200, 100)},
      {"CenterFill", {200, 100}, TDrawMode::CenterFill, Rect(-50, 0, 150, 100)},
      {"Center3Fill", {200, 100}, TDrawMode::Center3Fill, Rect(-33, 0, 167, 100)},
      {"Fit tall", {50, 200}, TDrawMode::Fit, Rect(0, 0, 25, 100)},
      {"Fill tall", {50, 200}, TDrawMode::Fill, Rect(0, 0, 100, 400)},
      {"Stretch", {7, 3}, TDrawMode::Stretch, Rect(0, 0, 100, 100)},
      {"Center", {40, 20}, TDrawMode::Center, Rect(30, 40, 70, 60)},
      {"Center larger", {140, 20}, TDrawMode::Center, Rect(-20, 40, 120, 60)},
      {"Normal", {40, 20}, TDrawMode::Normal, Rect(0, 0, 40, 20)},
  };
  for (const Case& c : cases) {
    const auto rects = GetDrawModeRects(c.graphic, target, c.mode);
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(rects.size(), 1u) << c.what;
    EXPECT_EQ(rects[0], c.expected) << c.what;
  }
  // A graphic without width or height has no usable scale, so there is no rectangle at all instead
  // of an empty one.
  EXPECT_TRUE(GetDrawModeRects({0, 10}, target, TDrawMode::Fit).empty());
  EXPECT_TRUE(GetDrawModeRects({10, 0}, target, TDrawMode::Fit).empty());
}

TEST(DrawModeRects, TilesMarginsInsetsAndScaling) {
  // 100 div 40 = 2 whole tiles with 20 left over, which the default rounds up to 3 in both
  // directions. The last tile therefore ends at 120, beyond the target.
  const auto tiles = GetDrawModeRects({40, 40}, Rect(0, 0, 100, 100), TDrawMode::Tile);
  ASSERT_EQ(tiles.size(), 9u);
  EXPECT_EQ(tiles[1], Rect(40, 0, 80, 40));   // row by row
  EXPECT_EQ(tiles[3], Rect(0, 40, 40, 80));
  EXPECT_EQ(tiles[8], Rect(80, 80, 120, 120));

  // Starts from the preset of the mode, so only the differences have to be set.
  TDrawModeSettings s = DrawModeToSettings(TDrawMode::Tile);
  s.TileRoundUpX = false;
  s.TileSpacing = 10;
  s.AlignHorizontal = TDrawAlign::End;
  const auto spaced = GetDrawModeRects({40, 40}, Rect(0, 0, 100, 100), s);
  // Columns (100 + 10) div 50 = 2, no round-up; rows 2 + 1 with the remainder.
  ASSERT_EQ(spaced.size(), 6u);
  // Two tiles and one gap take 40 + 10 + 40 = 90, so End alignment shifts the row by 100 - 90 =
  // 10.
  EXPECT_EQ(spaced[0], Rect(10, 0, 50, 40));  // extent 90 moved to the right edge
  EXPECT_EQ(spaced[1], Rect(60, 0, 100, 40));

  TDrawModeSettings m = DrawModeToSettings(TDrawMode::Stretch);
  m.Margin = 10;
  m.Inset = 5;
  // Margin and inset add up: 10 + 5 = 15 is taken off on all four sides, and Stretch fills the
  // rest whatever the graphic's size.
  EXPECT_EQ(GetDrawModeRects({1, 1}, Rect(0, 0, 100, 100), m)[0], Rect(15, 15, 85, 85));

  TDrawModeSettings scaled;
  scaled.Sizing = TDrawSizing::ScaledSize;
  scaled.ScaleX = 1.5f;
  scaled.ScaleY = 0.25f;
  EXPECT_EQ(GetDrawModeRects({10, 10}, Rect(5, 5, 100, 100), scaled)[0], Rect(5, 5, 20, 7));  // 15 x 2.5 -> 2
  scaled.Sizing = TDrawSizing::ScaledTarget;
  scaled.AlignVertical = TDrawAlign::End;
  // This sizing scales the target, not the graphic: 100 * 1.5 = 150 wide and 100 * 0.25 = 25 high.
  // End alignment then puts the top at 100 - 25 = 75.
  EXPECT_EQ(GetDrawModeRects({10, 10}, Rect(0, 0, 100, 100), scaled)[0], Rect(0, 75, 150, 100));
}

// Every character 10 pixels wide and 16 high; an empty text measures 0 high.
TSize Measure(const std::wstring& text) {
  // Spaces count like other characters, so a trailing space adds 10 to a line's width in the cases
  // below.
  return {static_cast<int>(text.size()) * 10, text.empty() ? 0 : 16};
}

TEST(WrapText, BreaksAtSpacesAndLineEnds) {
  using L = std::vector<std::wstring>;
  // "a " measures 20 and is too wide for 15. The break comes before the word even though the line
  // is still empty, hence the empty first line; a word wider than the limit is not split.
  EXPECT_EQ(WrapTextLines(L"a b", 15, Measure), (L{L"", L"a ", L"b"}));
  // "hello world " is 12 characters, exactly 120, so a line may fill the width completely.
  EXPECT_EQ(WrapTextLines(L"hello world foo", 120, Measure), (L{L"hello world ", L"foo"}));
  EXPECT_EQ(WrapTextLines(L"a\r\nb", 100, Measure), (L{L"a", L"", L"b"}));  // CR LF is two breaks
  EXPECT_EQ(WrapTextLines(L"a\n\rb", 100, Measure), (L{L"a", L"b"}));       // LF CR is one
  EXPECT_EQ(WrapTextLines(L"one two\nthree", 1000, Measure), (L{L"one two", L"three"}));
  // An empty text still gives one line, so callers have something to measure.
  EXPECT_EQ(WrapTextLines(L"", 100, Measure), (L{L""}));
  EXPECT_EQ(LineHeight(L"x", Measure), 16);
  EXPECT_EQ(LineHeight(L"", Measure), 16);  // measured as "|"
}

TEST(WrapText, LayoutOffsetsAndAutomaticWrapping) {
  const TRect box = Rect(0, 0, 60, 100);
  // Three lines of 16: "aaa ", "bbb ", "ccc".
  const std::wstring text = L"aaa bbb ccc";
  // "aaa bbb " would take 80 of the 60 pixels, so one word goes on a line.
  auto top = LayoutTextRect(box, text, tfWrap, 0, Measure);
  ASSERT_EQ(top.LineRects.size(), 3u);
  // The rectangle spans the width of the box, not that of the text.
  EXPECT_EQ(top.LineRects[0], Rect(0, 0, 60, 16));
  EXPECT_EQ(MeasureTextLayout(top), Rect(0, 0, 60, 48));
  auto centred = LayoutTextRect(box, text, tfWrap | tfVerticalCenter, 0, Measure);
  EXPECT_EQ(centred.LineRects[0].Top, 26);  // Round(50 - 24)
  auto bottom = LayoutTextRect(box, text, tfWrap | tfBottom, 0, Measure);
  EXPECT_EQ(bottom.LineRects[0].Top, 52);  // 100 - 48
  auto both = LayoutTextRect(box, text, tfWrap | tfVerticalCenter | tfBottom, 0, Measure);
  // With both flags the centred block is measured and then placed from the bottom: 100 - (26 + 48)
  // = 26.
  EXPECT_EQ(both.LineRects[0].Top, 100 - (26 + 48));
  auto inset = LayoutTextRect(box, text, tfWrap, 5, Measure);
  EXPECT_EQ(inset.Bounds, Rect(5, 5, 55, 95));
  EXPECT_EQ(inset.Lines.size(), 3u);  // 50 wide: one word a line
  // Automatic wrapping turns on only when the text is too wide: 5 characters take 50 of 60, while
  // the 13 on the next line take 130.
  EXPECT_EQ(LayoutTextRect(box, L"short", tfAutoWrap, 0, Measure).Wrapped, false);
  EXPECT_EQ(LayoutTextRect(box, L"much too long", tfAutoWrap, 0, Measure).Wrapped, true);
  // Without wrapping the measurement is the whole inset box, not the height of the text.
  EXPECT_EQ(MeasureTextLayout(LayoutTextRect(box, L"x", 0, 3, Measure)), Rect(3, 3, 57, 97));
}

TEST(FitFontSize, SearchesUpThenDown) {
  // The text's extent at a size: 10 pixels per point wide, 2 per point high.
  int size = 0;
  // These two stand in for a font: one sets the size, the other measures with whatever size was
  // set last, so the search has to call them in that order.
  auto set = [&](int s) { size = s; };
  auto extent = [&] { return TSize{size * 10, size * 2}; };
  EXPECT_EQ(FitFontSize(set, extent, 400, 1000), 39);  // exactly filled at 40: stepped back once
  // The stored size must match the returned one; a search that stops one step past it would leave
  // the wrong font size behind.
  EXPECT_EQ(size, 39);
  // 40 gives 400, below 405, and 41 gives 410, so no step back below 40 is needed.
  EXPECT_EQ(FitFontSize(set, extent, 405, 1000), 40);
  EXPECT_LE(FitFontSize(set, extent, 50, 1000), 10);  // too large at 11
  // Size 1 already measures 10 against a limit of 5. The search still ends at 1, so it cannot run
  // on to 0 or below.
  EXPECT_EQ(FitFontSize(set, extent, 5, 5), 1);        // nothing fits
  EXPECT_EQ(FitFontSize(set, extent, 1000, 50), 24);  // height decides: 25 * 2 = 50 stops
}

TEST(RoundRectCopy, StripsFollowTheCornersAndScale) {
  const TRect r = Rect(0, 0, 100, 60);
  // Tells whether a pixel lies in at least one strip, on the source or the destination side.
  auto covered = [](const std::vector<TCopyStrip>& strips, int x, int y, bool dest) {
    for (const TCopyStrip& s : strips) {
      if ((dest ? s.Dest : s.Source).Contains({x, y})) return true;
    }
    return false;
  };
  // Without roundness the strips have to cover the whole rectangle. Every third pixel is sampled,
  // which keeps the nested search short.
  const auto square = RoundRectCopyStrips(TRoundRect(r, 0), TRoundRect(r, 0), 0);
  for (int y = 0; y < 60; y += 3)
    for (int x = 0; x < 100; x += 3) ASSERT_TRUE(covered(square, x, y, false)) << x << "," << y;
  for (const TCopyStrip& s : square) EXPECT_EQ(s.Source, s.Dest);

  // The roundness is the diameter of the corner circle. With 20 the top left circle has radius 10
  // around (10,10): (5,5) is about 7 away and inside, (1,1) about 13 away and outside. Read as a
  // radius, 20 would leave (5,5) out.
  const auto round = RoundRectCopyStrips(TRoundRect(r, 20), TRoundRect(r, 20), 0);
  for (const TPoint corner : {TPoint{0, 0}, TPoint{99, 0}, TPoint{0, 59}, TPoint{99, 59}, TPoint{1, 1}})
    EXPECT_FALSE(covered(round, corner.X, corner.Y, false)) << corner.X << "," << corner.Y;
  for (const TPoint inside : {TPoint{50, 0}, TPoint{0, 30}, TPoint{99, 30}, TPoint{50, 59}, TPoint{50, 30},
                              TPoint{10, 1}, TPoint{5, 5}})
    EXPECT_TRUE(covered(round, inside.X, inside.Y, false)) << inside.X << "," << inside.Y;
  // A strip beyond the source would copy pixels that do not belong to it.
  for (const TCopyStrip& s : round) {
    EXPECT_GE(s.Source.Left, 0);
    EXPECT_LE(s.Source.Right, 100);
    EXPECT_GE(s.Source.Top, 0);
    EXPECT_LE(s.Source.Bottom, 60);
  }

  // Into a destination twice as large, 10 pixels in.
  const auto scaled = RoundRectCopyStrips(TRoundRect(r, 20), TRoundRect(Rect(10, 10, 210, 130), 20), 0);
  // The source's middle (50,30) doubles to (100,60) and moves by 10 to (110,70).
  EXPECT_TRUE(covered(scaled, 110, 70, true));
  EXPECT_FALSE(covered(scaled, 10, 10, true));
  for (const TCopyStrip& s : scaled) {
    EXPECT_GE(s.Dest.Left, 10);
    EXPECT_LE(s.Dest.Bottom, 130);
  }
  // An inset moves both rectangles in; a roundness over the height is cut to it.
  const auto inset = RoundRectCopyStrips(TRoundRect(r, 0), TRoundRect(r, 0), 10);
  // The inset leaves columns 10 to 89, so 5 is outside and 10 is the first one covered.
  EXPECT_FALSE(covered(inset, 5, 30, false));
  EXPECT_TRUE(covered(inset, 10, 30, false));
  EXPECT_FALSE(RoundRectCopyStrips(TRoundRect(r, 500), TRoundRect(r, 500), 0).empty());
  // A source without width has nothing to copy and yields no strips.
  EXPECT_TRUE(RoundRectCopyStrips(TRoundRect(Rect(0, 0, 0, 10), 0), TRoundRect(r, 0), 0).empty());
}

TEST(RoundRect, RoundnessIsTheRoundedMean) {
  // The constructor gives the one value to all four corners, which can then be set apart.
  TRoundRect rr(Rect(1, 2, 11, 22), 8);
  EXPECT_EQ(rr.Roundness(), 8);
  rr.RoundTL = 1;  // (1 + 8 + 8 + 8) / 4 = 6.25
  EXPECT_EQ(rr.Roundness(), 6);
  rr.RoundTR = 3;  // 20 / 4 = 5
  rr.RoundBL = 7;  // 19 / 4... (1 + 3 + 7 + 8) = 19 -> 4.75
  // 4.75 becomes 5, so the mean is rounded and not cut off.
  EXPECT_EQ(rr.Roundness(), 5);
  // Setting the roundness overwrites the separate corner values, so the mean is exact again.
  rr.SetRoundness(4);
  EXPECT_EQ(rr.RoundBR, 4);
  EXPECT_EQ(rr.Width(), 10);
  EXPECT_EQ(rr.Height(), 20);
}

TEST(ReadGrowingString, DoublesTheBufferUntilTheValueFits) {
  const std::wstring value(5000, L'x');
  std::vector<int> sizes;
  auto read = [&](wchar_t* buffer, int size) {
    // Records the requested sizes, so the test sees how the buffer grew and not just the result.
    sizes.push_back(size);
    // Like the profile-string call: copies at most size - 1 characters.
    const int n = std::min<int>(static_cast<int>(value.size()), size - 1);
    std::copy_n(value.c_str(), n, buffer);
    // The terminator needs its own place, so the callback must not be called with size 0: n would
    // be -1 and the write would land before the buffer.
    buffer[n] = 0;
    return n;
  };
  EXPECT_EQ(ReadGrowingString(1024, read), value);
  // A result of size - 1 characters means the value may have been cut. At 4096 the callback
  // returns 4095 and the buffer doubles; at 8192 it returns 5000 and the value is complete.
  EXPECT_EQ(sizes, (std::vector<int>{1024, 2048, 4096, 8192}));
  sizes.clear();
  EXPECT_EQ(ReadGrowingString(0, read), L"");
  // A start size of 0 cannot grow by doubling, so the function returns without calling the reader.
  EXPECT_TRUE(sizes.empty());
}

}  // namespace
