// Layout of the board area: sizes from the window height, the hand panel and
// its slots, the 4 : 3 board with its rings and points, the bottom-bar
// buttons, and the hit tests built on them.
//
// The expected rectangles come from assets/src/layout.py, an independent
// Python copy of the layout that the board picture was drawn against.

#include <gtest/gtest.h>

#include "game/ui/velora_layout.h"

namespace quarn {
namespace {

using desktop::TRect;

// Rows are filled by position, so the field order has to match the table's columns: client height
// first, then the four expected sizes.
struct TSizesCase {
  int height;
  int font, bar, notifHeight, notifWidth;
};

// The rows agree with height div 40 for the font, div 14 for the bar and div 12 for the
// notification. The notification's width comes from its already truncated height: 738 div 12 is 61
// and 61 x 3.75 rounds to 229, while the untruncated 61.5 would give 231.
TEST(ComputeSizesTest, FollowTheClientHeight) {
  const TSizesCase cases[] = {
      {738, 18, 52, 61, 229},   // design size: round(61 x 3.75) = round(228.75)
      {300, 7, 21, 25, 94},     // round(93.75)
      {2160, 54, 154, 180, 675},
      {96, 2, 6, 8, 30},
  };
  for (const auto& c : cases) {
    const TScreenSizes s = ComputeSizes(c.height);
    EXPECT_EQ(s.FontSize, c.font) << c.height;
    EXPECT_EQ(s.ButtonBoxHeight, c.bar) << c.height;
    EXPECT_EQ(s.NotificationHeight, c.notifHeight) << c.height;
    EXPECT_EQ(s.NotificationWidth, c.notifWidth) << c.height;
  }
}

// The board area and the bottom bar of a window with the given client size:
// the area loses 80 at the top and 40 at the right, and the bar (client
// height div 14) lies below it.
struct TWindowGeometry {
  int height;
  TRect drawBox;
  TRect buttonBox;
};
// Both boxes start at (0, 0), each in its own coordinates. 1104 x 738 gives a bar of 738 div 14 =
// 52, so the area is 1064 x 606 (738 - 80 - 52) and the bar box 1064 x 52.
TWindowGeometry Geometry(int clientWidth, int clientHeight) {
  const int bar = clientHeight / 14;
  return {clientHeight, {0, 0, clientWidth - 40, clientHeight - 80 - bar}, {0, 0, clientWidth - 40, bar}};
}

// In the names c13, c35 and c26 the first digit is the ring and the second the point on it. Rows
// are filled by position, so a new field needs a value at the same place in every row.
struct TLayoutCase {
  int width, height;
  TRect hand, slotArea;
  int slotSize, columnGap, rowGap;
  TRect board;
  int spacing, margin, pointSize;
  TRect ring1, ring2, ring3;
  TPoint c13, c35, c26;
  TRect button0, button3, slot10;
};

// How the first row hangs together: the board is 606 - 100 = 506 high and 506 x 4 / 3 = 674 wide.
// It is centred at 638, midway between 212 (20 right of the hand panel) and 1064, hence 301 to
// 975. The spacing is 674 div 10 = 67; ring 1 lies 34 inside the board, and rings 2 and 3 lie 67
// further in each time.
const TLayoutCase kLayoutCases[] = {
    {1104, 738, {0, 0, 192, 443}, {24, 9, 168, 427}, 64, 16, 24, {301, 0, 975, 506}, 67, 34, 59,
     {335, 34, 941, 472}, {402, 101, 874, 405}, {469, 168, 807, 338}, {941, 34}, {807, 338}, {638, 405},
     {25, 5, 67, 47}, {201, 5, 243, 47}, {104, 361, 168, 425}},
    {300, 300, {0, 0, 78, 180}, {9, 3, 69, 174}, 26, 8, 10, {113, 0, 245, 99}, 13, 7, 12,
     {120, 7, 238, 92}, {133, 20, 225, 79}, {146, 33, 212, 66}, {238, 7}, {212, 65}, {179, 78},
     {25, 5, 36, 16}, {108, 5, 119, 16}, {43, 147, 69, 173}},
    {3840, 2160, {0, 0, 562, 1297}, {70, 28, 492, 1251}, 187, 48, 72, {974, 0, 3408, 1826}, 243, 122, 213,
     {1096, 122, 3286, 1704}, {1339, 365, 3043, 1461}, {1582, 608, 2800, 1218}, {3286, 122}, {2800, 1218},
     {2191, 1461}, {25, 5, 169, 149}, {507, 5, 651, 149}, {305, 1064, 492, 1251}},
    // very wide: the board takes its width from the height
    {2400, 500, {0, 0, 130, 300}, {16, 6, 114, 290}, 43, 12, 17, {1065, 0, 1445, 285}, 38, 19, 33,
     {1084, 19, 1426, 266}, {1122, 57, 1388, 228}, {1160, 95, 1350, 190}, {1426, 19}, {1350, 189}, {1255, 227},
     {25, 5, 50, 30}, {150, 5, 175, 30}, {71, 246, 114, 289}},
    // narrow: the board takes its height from the width
    {700, 1000, {0, 0, 260, 600}, {32, 13, 228, 579}, 86, 24, 34, {320, 0, 620, 225}, 30, 15, 26,
     {335, 15, 605, 210}, {365, 45, 575, 180}, {395, 75, 545, 150}, {605, 15}, {545, 149}, {470, 179},
     {25, 5, 86, 66}, {258, 5, 319, 66}, {142, 493, 228, 579}},
};

TEST(ComputeLayoutTest, MatchesTheGeometryThePicturesWereDrawnFor) {
  for (const auto& c : kLayoutCases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const TWindowGeometry g = Geometry(c.width, c.height);
    TOneBased<TRing, 3> rings;
    // The rings are an output: bounds, half sizes and point centres are written there, while the
    // returned layout holds the rest.
    const TBoardLayout lay = ComputeLayout(g.height, g.drawBox, g.buttonBox, rings);
    EXPECT_EQ(lay.HandRect, c.hand);
    EXPECT_EQ(lay.SlotArea, c.slotArea);
    EXPECT_EQ(lay.SlotSize, c.slotSize);
    EXPECT_EQ(lay.SlotColumnGap, c.columnGap);
    EXPECT_EQ(lay.SlotRowGap, c.rowGap);
    EXPECT_EQ(lay.BoardRect, c.board);
    EXPECT_EQ(lay.RingSpacing, c.spacing);
    EXPECT_EQ(lay.BoardMargin, c.margin);
    EXPECT_EQ(lay.PointSize, c.pointSize);
    EXPECT_EQ(rings[1].Bounds, c.ring1);
    EXPECT_EQ(rings[2].Bounds, c.ring2);
    EXPECT_EQ(rings[3].Bounds, c.ring3);
    // Odd sides lose a pixel here, and the point centres inherit it. In the 300 x 300 row ring 3
    // runs from 33 to 66: half is 16, the middle is 49, and its bottom points lie at 65, not 66.
    EXPECT_EQ(rings[1].HalfSize, (TPoint{c.ring1.Width() / 2, c.ring1.Height() / 2}));
    // These three points pin the clockwise numbering: 3 is the top right corner, 5 the bottom
    // right corner and 6 the middle of the bottom side.
    EXPECT_EQ(rings[1].Points[3].Center, c.c13);
    EXPECT_EQ(rings[3].Points[5].Center, c.c35);
    EXPECT_EQ(rings[2].Points[6].Center, c.c26);
    // A button's side is the bar height less 10, so 42 for a bar of 52. Button 3 starts at 25 + 3
    // x 42 + 50 = 201; the 50 is the sum of the three gaps and is the same in every row, whatever
    // the window size.
    EXPECT_EQ(lay.ButtonRects[0], c.button0);
    EXPECT_EQ(lay.ButtonRects[3], c.button3);
    // The last slot adds up all steps: left 24 + 64 + 16 = 104, top 9 + 4 x (64 + 24) = 361.
    EXPECT_EQ(lay.SlotRect(10), c.slot10);
  }
}

// Checks rules instead of exact numbers, so sizes can be added without working out rectangles. The
// ratio has a tolerance because one side is truncated: 674 x 506 gives 2022 against 2024.
TEST(ComputeLayoutTest, BoardKeepsFourToThreeAndStaysRightOfTheHandColumn) {
  const TPoint sizes[] = {{300, 300}, {1104, 738}, {4000, 320}, {6000, 900}, {640, 900},
                          {1920, 1080}, {3840, 2160}, {1000, 1000}};
  for (const TPoint size : sizes) {
    SCOPED_TRACE(testing::Message() << size.X << " x " << size.Y);
    const TWindowGeometry g = Geometry(size.X, size.Y);
    TOneBased<TRing, 3> rings;
    const TBoardLayout lay = ComputeLayout(g.height, g.drawBox, g.buttonBox, rings);
    const TRect b = lay.BoardRect;
    // An empty board would pass the ratio check with 0 against 0, so the test stops here if there
    // is none.
    ASSERT_GT(b.Width(), 0);
    // 4 : 3 up to the truncation of one side.
    EXPECT_NEAR(b.Width() * 3.0, b.Height() * 4.0, 4.0);
    EXPECT_GE(b.Left, lay.HandRect.Right + 20);
    EXPECT_LE(b.Right, g.drawBox.Right);
    // The 100 pixels below the board stay free; when the height decides the size, the board uses
    // up the rest exactly, as with 506 of 606.
    EXPECT_LE(b.Bottom, g.drawBox.Bottom - 100);
    // Every point's square lies on the board, and no two overlap.
    for (int r = 1; r <= 3; ++r)
      for (int p = 1; p <= 8; ++p) {
        const TRect q = lay.PointSquare(rings[r].Points[p].Center);
        EXPECT_GE(q.Left, b.Left);
        EXPECT_GE(q.Top, b.Top);
        EXPECT_LE(q.Right, b.Right);
        EXPECT_LE(q.Bottom, b.Bottom);
        // The inner ring wins a hit test, so an outer centre covered by an inner square would come
        // back with the wrong address.
        EXPECT_EQ(HitTestPoint(rings, lay, rings[r].Points[p].Center), (TPointAddr{r, p}));
      }
  }
}

TEST(ComputeLayoutTest, NoRoomForABoardGivesAnEmptyOneNotAnInvertedOne) {
  // 300 wide and 1080 high: the hand panel alone is 281 wide.
  const TWindowGeometry g = Geometry(300, 1080);
  TOneBased<TRing, 3> rings;
  const TBoardLayout lay = ComputeLayout(g.height, g.drawBox, g.buttonBox, rings);
  EXPECT_EQ(lay.BoardRect.Width(), 0);
  EXPECT_EQ(lay.BoardRect.Height(), 0);
  // The area is only 260 wide, so the empty board starts beyond its right edge rather than on top
  // of the panel.
  EXPECT_GE(lay.BoardRect.Left, lay.HandRect.Right);
  // With size 0 a point's square has no pixels, so not even its own centre hits it.
  EXPECT_EQ(lay.PointSize, 0);
  EXPECT_EQ(HitTestPoint(rings, lay, rings[1].Points[1].Center), NoPoint);
}

// Slots are numbered row by row, odd ones on the left and even ones on the right, so slot k - 2 is
// the one directly above slot k.
TEST(SlotRectTest, TwoColumnsOfFiveInsideTheHandPanel) {
  const TWindowGeometry g = Geometry(1104, 738);
  TOneBased<TRing, 3> rings;
  const TBoardLayout lay = ComputeLayout(g.height, g.drawBox, g.buttonBox, rings);
  EXPECT_EQ(lay.SlotRect(1), (TRect{24, 9, 88, 73}));
  EXPECT_EQ(lay.SlotRect(2), (TRect{104, 9, 168, 73}));
  EXPECT_EQ(lay.SlotRect(9), (TRect{24, 361, 88, 425}));
  for (int k = 1; k <= HandSlotCount; ++k) {
    const TRect r = lay.SlotRect(k);
    EXPECT_GE(r.Left, lay.SlotArea.Left);
    EXPECT_LE(r.Right, lay.SlotArea.Right);
    EXPECT_GE(r.Top, lay.SlotArea.Top);
    EXPECT_LE(r.Bottom, lay.SlotArea.Bottom);
    // Top > Bottom - 1 lets neighbouring slots touch but not overlap, since Bottom is already
    // outside the slot.
    if (k > 2) { EXPECT_GT(r.Top, lay.SlotRect(k - 2).Bottom - 1); }
  }
}

TEST(HitTestTest, SlotsButtonsAndPoints) {
  const TWindowGeometry g = Geometry(1104, 738);
  TOneBased<TRing, 3> rings;
  const TBoardLayout lay = ComputeLayout(g.height, g.drawBox, g.buttonBox, rings);

  // Slots count only while they hold a piece.
  const TPoint slot9 = lay.SlotRect(9).CenterPoint();
  // The second argument is the number of pieces in hand. A miss gives 0 because slots count from
  // 1; buttons count from 0, so theirs is -1.
  EXPECT_EQ(HitTestSlot(lay, 9, slot9), 9);
  EXPECT_EQ(HitTestSlot(lay, 8, slot9), 0);
  EXPECT_EQ(HitTestSlot(lay, 9, {lay.SlotArea.Left - 1, slot9.Y}), 0);
  EXPECT_EQ(HitTestSlot(lay, 9, {lay.SlotRect(4).Left, lay.SlotRect(4).Top}), 4);

  EXPECT_EQ(HitTestButton(lay, {25, 5}), 0);
  EXPECT_EQ(HitTestButton(lay, {66, 46}), 0);
  EXPECT_EQ(HitTestButton(lay, {67, 20}), -1);  // right edge is outside
  EXPECT_EQ(HitTestButton(lay, {220, 20}), 3);
  EXPECT_EQ(HitTestButton(lay, {80, 20}), -1);  // the gap after the menu button

  // A point's square: PointSize div 2 around the centre, right edge outside.
  const TPoint c = rings[2].Points[4].Center;
  // 59 div 2 is 29, so the square is 58 wide: around x = 874 it takes in 845 to 902, and 903
  // misses.
  const int s = lay.PointSize / 2;
  EXPECT_EQ(HitTestPoint(rings, lay, {c.X - s, c.Y - s}), (TPointAddr{2, 4}));
  EXPECT_EQ(HitTestPoint(rings, lay, {c.X + s - 1, c.Y + s - 1}), (TPointAddr{2, 4}));
  EXPECT_EQ(HitTestPoint(rings, lay, {c.X + s, c.Y}), NoPoint);
  // Between the rings, on a line: nothing.
  EXPECT_EQ(HitTestPoint(rings, lay, {(rings[1].Points[2].Center.X + rings[1].Points[3].Center.X) / 2,
                                      rings[1].Points[2].Center.Y}),
            NoPoint);
}

TEST(HitTestTest, WhereSquaresOverlapTheInnerRingWins) {
  TOneBased<TRing, 3> rings;
  TBoardLayout lay;
  lay.PointSize = 40;
  // Parks all points on y = 0, at least 100 apart and far from the spots tested, so that only the
  // two points moved next can be hit.
  for (int r = 1; r <= 3; ++r)
    for (int p = 1; p <= 8; ++p) rings[r].Points[p].Center = {1000 * r + 100 * p, 0};
  rings[1].Points[2].Center = {50, 50};
  rings[3].Points[7].Center = {60, 60};
  // With a half size of 20 the squares cover 30 to 69 and 40 to 79. (55, 55) lies in both, and a
  // search starting at ring 1 would answer {1, 2}; (35, 35) lies only in the outer ring's square.
  EXPECT_EQ(HitTestPoint(rings, lay, {55, 55}), (TPointAddr{3, 7}));
  EXPECT_EQ(HitTestPoint(rings, lay, {35, 35}), (TPointAddr{1, 2}));
}

TEST(DebugLineTest, NamesScaleTurnHandsAndMills) {
  struct TNoEvents : IVeloraEvents {
    void Notify(const std::wstring&) override {}
    void PlaySfx(const std::wstring&) override {}
    void RenderBoard() override {}
    void RenderHand() override {}
    void RepaintBoardArea() override {}
    void SetStealIndex(int) override {}
    void StartHandSlide() override {}
    bool ShowResultDialog(std::uint8_t, const std::wstring&) override { return true; }
    void CloseMainWindow() override {}
    bool Draw50Enabled() const override { return true; }
    bool AnimationsEnabled() const override { return false; }
  } events;
  TVeloraGame game(events);
  game.Turn = PlayerBlack;
  game.WhiteInHand = 6;
  game.BlackInHand = 7;
  // Setting cells directly plays no turn: the hand counts stay 6 and 7, and the full side of ring
  // 1 counts as one white mill.
  game.SetCell({1, 1}, CellWhite);
  game.SetCell({1, 2}, CellWhite);
  game.SetCell({1, 3}, CellWhite);
  EXPECT_EQ(DebugLine(1064, 532, game, L','),
            L"Scale 0,5, Turn: 2, Pieces Left: W-6 B-7, Quarn BLACK: 0, Quarn WHITE: 1");
  EXPECT_EQ(DebugLine(1064, 658, game, L'.').substr(0, 23), L"Scale 0.618421052631579");
  // A zero first size must give scale 0 instead of a division by zero. The decimal separator is a
  // point here, so the comma ends the number.
  EXPECT_EQ(DebugLine(0, 658, game, L'.').substr(0, 8), L"Scale 0,");
}

}  // namespace
}  // namespace quarn
