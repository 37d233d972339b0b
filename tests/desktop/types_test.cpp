/*
 * Fixes the conventions of the basic value types: rounding of halves, byte order in colours and
 * the exclusive edges of rectangles.
 */
#include "desktop/types.h"

#include <gtest/gtest.h>

using namespace desktop;

TEST(Round, HalvesGoToTheEvenNeighbour) {
  struct Case { double in; std::int64_t out; };
  const Case cases[] = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},  {-0.5, 0}, {-1.5, -2},
      {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7},  {1e12 + 0.5, 1000000000000},
  };
  for (const Case& c : cases) EXPECT_EQ(Round64(c.in), c.out) << "Round(" << c.in << ")";
  EXPECT_EQ(Round(45.5), 46);
  EXPECT_EQ(Round(44.5), 44);
}

TEST(Colors, RedIsTheLowestByte) {
  // #0078D4 as the platform stores it.
  EXPECT_EQ(RGBColor(0x00, 0x78, 0xD4), 0xD47800u);
  // Three different values, so that swapped channels would show.
  const TColor c = RGBColor(12, 34, 56);
  EXPECT_EQ(GetRValue(c), 12);
  EXPECT_EQ(GetGValue(c), 34);
  EXPECT_EQ(GetBValue(c), 56);
  EXPECT_FALSE(IsSystemColor(c));
  EXPECT_TRUE(IsSystemColor(clSystemColor | 5));
}

TEST(Rects, RightAndBottomAreExclusive) {
  // Bounds takes a position and a size, Rect takes edges: 10 + 30 = 40 and 20 + 40 = 60. Column 39
  // is the last one inside.
  const TRect r = Bounds(10, 20, 30, 40);
  EXPECT_EQ(r, Rect(10, 20, 40, 60));
  EXPECT_EQ(r.Width(), 30);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_FALSE(r.Contains({40, 20}));
  EXPECT_FALSE(r.Contains({10, 60}));
  EXPECT_TRUE(Rect(5, 5, 5, 9).IsEmpty());
}
