// The animations as arithmetic: the bottom bar's button offsets and fade, the
// hand-panel slide curve, the restart fall and the notification's life.

#include <gtest/gtest.h>

#include <vector>

#include "game/ui/velora_anim.h"

namespace quarn {
namespace {

using desktop::Round;

TEST(MenuButtonOffsetTest, ButtonsLeaveOneAfterTheOther) {
  // rect height 42 (design size): fully down is 47 pixels.
  struct TCase {
    int progress;
    int offsets[4];
  };
  const TCase cases[] = {
      {0, {0, 0, 0, 0}},        // open: everything in place
      {33, {0, 0, 0, 47}},      // button 3 gone first
      {50, {0, 0, Round(17 / 33.0 * 47), 47}},
      {66, {0, 0, 47, 47}},
      {99, {0, 47, 47, 47}},
      {100, {0, 47, 47, 47}},   // closed: only the menu button
      {16, {0, 0, 0, Round(16 / 33.0 * 47)}},
  };
  for (const auto& c : cases)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(MenuButtonOffset(i, c.progress, 42), c.offsets[i]) << c.progress << " " << i;
}

TEST(MenuButtonOffsetTest, LessPictureFadesInAsTheBarOpens) {
  EXPECT_EQ(MenuLessOpacity(100), 0);
  EXPECT_EQ(MenuLessOpacity(0), 255);
  EXPECT_EQ(MenuLessOpacity(50), 127);  // 255 - round(127.5), halves to even
  EXPECT_EQ(MenuLessOpacity(20), 204);
}

TEST(MenuBarTest, OpensAndClosesInTwentyTicksOrAtOnce) {
  TMenuBar bar;
  EXPECT_EQ(bar.Progress, MenuClosed);
  bar.Toggle(true);
  EXPECT_TRUE(bar.Open);
  int ticks = 0;
  while (!bar.Tick()) ++ticks;
  EXPECT_EQ(ticks + 1, 20);
  EXPECT_EQ(bar.Progress, MenuOpened);

  bar.Toggle(false);
  EXPECT_FALSE(bar.Open);
  EXPECT_EQ(bar.Progress, MenuClosed);
  bar.Toggle(false);
  EXPECT_EQ(bar.Progress, MenuOpened);
}

TEST(HandSlideTest, OutToTheLeftThenBackInTenTicks) {
  const int width = 192;
  THandSlide slide;
  std::vector<int> offsets;
  std::vector<unsigned> results;
  for (int i = 0; i < 10; ++i) {
    results.push_back(slide.Tick(width));
    offsets.push_back(slide.Offset);
  }
  // -192^(p/50) on the way out, 192^((p-50)/50) - 192 on the way back.
  const std::vector<int> expected{-3, -8, -23, -67, -192, -189, -184, -169, -125, 0};
  EXPECT_EQ(offsets, expected);
  for (int i = 0; i < 10; ++i) {
    const unsigned want = i == 4 ? THandSlide::SwitchHands : (i == 9 ? THandSlide::Finished : THandSlide::None);
    EXPECT_EQ(results[static_cast<std::size_t>(i)], want) << i;
  }
  EXPECT_EQ(slide.Progress, 0);
  // Fully out of sight at the midpoint, whatever the width.
  EXPECT_EQ(THandSlide::OffsetAt(50, 562), -562);
  EXPECT_EQ(THandSlide::OffsetAt(100, 562), 0);
}

TEST(RestartFallTest, PiecesDropUntilBelowTheBoardEmptyPointsStay) {
  TOneBased<TRing, 3> rings;
  const desktop::TRect board{300, 0, 974, 506};
  for (int r = 1; r <= 3; ++r)
    for (int p = 1; p <= 8; ++p) rings[r].Points[p].Center = {300 + 80 * p, 50 * r};
  rings[1].Points[1].Piece = CellWhite;
  rings[3].Points[8].Piece = CellBlack;

  std::vector<int> asked;
  int draw = 0;
  const auto random = [&](int n) {
    asked.push_back(n);
    return (draw++ % 2) ? 59 : 0;  // alternately the smallest and the largest drop
  };
  int ticks = 0;
  while (RestartFallStep(rings, board, random)) {
    ++ticks;
    ASSERT_LT(ticks, 100);
  }
  for (int n : asked) EXPECT_EQ(n, 60);
  // Each piece stops at its first centre at or below bottom + 100 = 606.
  EXPECT_GE(rings[1].Points[1].Center.Y, 606);
  EXPECT_LT(rings[1].Points[1].Center.Y, 606 + 80);
  EXPECT_GE(rings[3].Points[8].Center.Y, 606);
  EXPECT_EQ(rings[2].Points[5].Center.Y, 100);  // empty: never moves
  EXPECT_EQ(rings[1].Points[2].Center.Y, 50);
  // A board with no pieces is done at the first tick.
  TOneBased<TRing, 3> empty;
  EXPECT_FALSE(RestartFallStep(empty, board, random));
}

TEST(NotificationLifeTest, OpaqueFor74TicksThenFadesOutBy100) {
  TNotificationLife n;
  EXPECT_FALSE(n.Visible());
  n.Show();
  int tick = 0;
  int firstRepaint = -1;
  for (;;) {
    ++tick;
    const auto t = n.Tick();
    if (t.Repaint && firstRepaint < 0) firstRepaint = tick;
    if (tick <= 74) {
      EXPECT_EQ(n.Opacity(), 255) << tick;
      EXPECT_FALSE(t.Repaint) << tick;
    }
    if (t.Stop) break;
    ASSERT_LT(tick, 200);
  }
  EXPECT_EQ(firstRepaint, 75);
  EXPECT_EQ(tick, 100);
  EXPECT_FALSE(n.Visible());
  EXPECT_EQ(n.Opacity(), 0);
}

TEST(NotificationLifeTest, ClickFadesFastOnlyWhileOpaque) {
  TNotificationLife n;
  n.Show();
  EXPECT_TRUE(n.FastFade());
  EXPECT_EQ(n.Life, 255);
  int ticks = 0;
  while (!n.Tick().Stop) ++ticks;
  EXPECT_EQ(ticks + 1, 7);

  n.Show();
  for (int i = 0; i < 75; ++i) n.Tick();  // already fading: life 250
  EXPECT_FALSE(n.FastFade());
  EXPECT_EQ(n.Life, 250);
  EXPECT_EQ(n.Step, NotificationStepNormal);
  // A new notification during the fade starts opaque again.
  n.Show();
  EXPECT_EQ(n.Opacity(), 255);
  EXPECT_EQ(n.Life, NotificationFullLife);
}

}  // namespace
}  // namespace quarn
