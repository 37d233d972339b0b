#include "desktop/colors.h"

#include <gtest/gtest.h>

using namespace desktop;

TEST(ColorToRGB, KeepsPlainColoursAndResolvesSystemOnes) {
  EXPECT_EQ(ColorToRGB(RGBColor(1, 2, 3)), RGBColor(1, 2, 3));
  EXPECT_EQ(ColorToRGB(0x05123456), 0x123456u);  // stray high bytes dropped
  EXPECT_EQ(ColorToRGB(clWindow), SystemColorRGB(5));
  EXPECT_EQ(ColorToRGB(clNone), clBlack);
  EXPECT_EQ(SystemColorRGB(99), clBlack);
  EXPECT_EQ(SystemColorRGB(-1), clBlack);
}

TEST(MakeArgb, PutsAlphaOnTopAndRedBeforeGreenAndBlue) {
  EXPECT_EQ(MakeArgb(RGBColor(0x12, 0x34, 0x56), 0x80), 0x80123456u);
  EXPECT_EQ(MakeArgb(clWhite, 0), 0x00FFFFFFu);
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
  struct Case { int v, n, d, out; };
  const Case cases[] = {
      {9, 96, 72, 12},   {-16, 72, 96, -12}, {13, 72, 96, 10}, {-13, 72, 96, -10},
      {1, 1, 2, 1},      {-1, 1, 2, -1},     {3, 1, 2, 2},     {5, -1, 2, -3},
      {7, 1, 0, -1},     {2000000000, 3, 4, 1500000000},  // no 32-bit overflow on the way
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.v, c.n, c.d), c.out) << c.v << "*" << c.n << "/" << c.d;
}

TEST(Premultiply, ScalesByAlphaWithRounding) {
  EXPECT_EQ(Premultiply(255, 255), 255);
  EXPECT_EQ(Premultiply(255, 0), 0);
  EXPECT_EQ(Premultiply(200, 128), 100);  // 100.39
  EXPECT_EQ(Premultiply(1, 128), 1);      // 0.50 rounds up
  EXPECT_EQ(Premultiply(1, 127), 0);
}
