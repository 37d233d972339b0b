// The game screen's behaviour without a window: pointer and keys on the board
// area, the hand slots, notifications, the bottom bar, the hand-panel slide,
// the restart fall, and a whole game played by pointer positions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/velora_screen.h"
#include "tests/game/screen_fake_port.h"

namespace quarn {
namespace {

using fakes::TFakeScreenPort;

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() : screen(port) {
    // The design size: board area 1064 x 606, bottom bar 1064 x 52.
    screen.ComputeSizes(738);
    screen.ComputeLayout(738, {0, 0, 1064, 606}, {0, 0, 1064, 52});
    screen.Game.NewGame();
    port.Reset();
  }

  TPoint At(int ring, int position) const { return screen.Game.Rings[ring].Points[position].Center; }
  TPoint Slot(int k) const { return screen.Layout.SlotRect(k).CenterPoint(); }
  TPoint Button(int i) const { return screen.Layout.ButtonRects[static_cast<std::size_t>(i)].CenterPoint(); }
  // A place on the board area away from every point, slot and notification.
  TPoint Beside() const { return {screen.Layout.BoardRect.Right - 2, screen.Layout.BoardRect.Top + 2}; }

  void Move(TPoint p) { screen.DrawBoxMouseMove(p.X, p.Y); }
  void Press(TPoint p) { screen.DrawBoxMouseDown(p.X, p.Y); }
  void Release(TPoint p) { screen.DrawBoxMouseUp(p.X, p.Y); }
  // A click as the system delivers it: down, click, up.
  void Click(TPoint p) {
    Move(p);
    Press(p);
    screen.DrawBoxClick();
    Release(p);
  }
  // Press, travel in steps, release.
  void Drag(TPoint from, TPoint to) {
    Move(from);
    Press(from);
    for (int i = 1; i <= 4; ++i)
      Move({from.X + (to.X - from.X) * i / 4, from.Y + (to.Y - from.Y) * i / 4});
    Release(to);
  }
  // Click the piece and then its destination.
  void ClickMove(TPoint from, TPoint to) {
    Click(from);
    Click(to);
  }
  void BarClick(int i) {
    const TPoint p = Button(i);
    screen.ButtonBoxMouseMove(p.X, p.Y);
    screen.ButtonBoxMouseDown(p.X, p.Y);
    screen.ButtonBoxMouseUp(p.X, p.Y);
  }
  TVeloraGame& game() { return screen.Game; }

  TFakeScreenPort port;
  TVeloraScreen screen;
};

TEST_F(ScreenTest, PressAndNinePixelsSelectsThenAClickOnADestinationMovesIt) {
  game().SetCell({1, 1}, CellWhite);
  game().WhiteInHand = 8;
  const TPoint p = At(1, 1);
  Move(p);
  Press(p);
  Move({p.X + 9, p.Y});
  EXPECT_EQ(game().InteractState, TInteractState::Pressed);
  Release({p.X + 9, p.Y});
  EXPECT_EQ(game().InteractState, TInteractState::Selected);
  EXPECT_EQ(game().Highlights.Items(), (TPointList{{1, 2}, {1, 8}}));
  EXPECT_EQ(game().HighlightColor, TargetHighlightColor);
  EXPECT_TRUE(screen.CarriesPiece());
  EXPECT_EQ(screen.ShownCell({1, 1}), CellEmpty);  // the held piece has left its point

  // The piece follows the pointer: every move repaints.
  const int before = port.Invalidations;
  Move({p.X + 100, p.Y + 50});
  EXPECT_GT(port.Invalidations, before);
  EXPECT_EQ(screen.CarriedPieceRect(), (TRect{p.X + 100 - 29 + 40, p.Y + 50 - 29 + 40, p.X + 100 + 29 + 40,
                                              p.Y + 50 + 29 + 40}));

  Click(At(1, 2));
  EXPECT_EQ(game().Cell({1, 2}), CellWhite);
  EXPECT_EQ(game().Cell({1, 1}), CellEmpty);
  EXPECT_EQ(game().Turn, PlayerBlack);
  EXPECT_EQ(game().WhiteInHand, 8);
  EXPECT_TRUE(game().Highlights.Empty());
}

TEST_F(ScreenTest, TenPixelsDragsAndADropBesideTheBoardPutsThePieceBack) {
  game().SetCell({2, 4}, CellWhite);
  const TPoint p = At(2, 4);
  Move(p);
  Press(p);
  Move({p.X + 6, p.Y + 8});  // exactly 10 away
  EXPECT_EQ(game().InteractState, TInteractState::Dragging);
  Move(Beside());
  port.Sounds.clear();
  Release(Beside());
  EXPECT_EQ(game().InteractState, TInteractState::Idle);
  EXPECT_EQ(port.Sounds, (std::vector<std::wstring>{L"leave.wav"}));
  EXPECT_EQ(game().Cell({2, 4}), CellWhite);
  EXPECT_EQ(game().Turn, PlayerWhite);
}

TEST_F(ScreenTest, ClickOnTheSelectedPiecesOwnPointPutsItBackAndClearsTheGreen) {
  game().SetCell({3, 6}, CellWhite);
  Click(At(3, 6));
  ASSERT_EQ(game().InteractState, TInteractState::Selected);
  ASSERT_FALSE(game().Highlights.Empty());
  port.Sounds.clear();
  Click(At(3, 6));
  EXPECT_EQ(game().InteractState, TInteractState::Idle);
  EXPECT_TRUE(game().Highlights.Empty());
  EXPECT_EQ(port.Sounds, (std::vector<std::wstring>{L"leave.wav"}));
  EXPECT_EQ(game().Cell({3, 6}), CellWhite);
}

TEST_F(ScreenTest, AHandSlotIsCarriedAndDroppedOnAPoint) {
  Move(Slot(4));
  Press(Slot(4));
  EXPECT_EQ(game().InteractState, TInteractState::Pressed);
  EXPECT_TRUE(game().FromHand);
  EXPECT_EQ(screen.MenuStealIndex, 4);
  EXPECT_EQ(port.Count("RenderHand"), 1);
  EXPECT_TRUE(screen.SlotCarried(4));
  EXPECT_FALSE(screen.SlotCarried(5));
  EXPECT_EQ(screen.HandPieceCount(), 9);

  Drag(Slot(4), At(2, 2));  // the press is already down: only the rest matters
  EXPECT_EQ(game().Cell({2, 2}), CellWhite);
  EXPECT_EQ(game().WhiteInHand, 8);
  EXPECT_FALSE(screen.SlotCarried(4));
  EXPECT_TRUE(port.TimerEnabled(TScreenTimer::DrawerAnimation));  // the hand slides to Black's
}

TEST_F(ScreenTest, AMillFromTheHandRedrawsTheHandBeforeTheRemoval) {
  // White holds 1_1 and 1_2; the piece from slot 4 closes the side 1_1-1_2-1_3.
  game().SetCell({1, 1}, CellWhite);
  game().SetCell({1, 2}, CellWhite);
  game().SetCell({2, 1}, CellBlack);
  game().WhiteInHand = 7;
  Move(Slot(4));
  Press(Slot(4));
  port.Reset();
  Drag(Slot(4), At(1, 3));
  ASSERT_EQ(game().InteractState, TInteractState::Removing);
  EXPECT_EQ(game().WhiteInHand, 6);
  EXPECT_FALSE(screen.SlotCarried(4));
  // No slide follows until the removal is done, so the drop itself redraws the hand.
  EXPECT_FALSE(port.TimerEnabled(TScreenTimer::DrawerAnimation));
  EXPECT_GE(port.Count("RenderHand"), 1);
}

TEST_F(ScreenTest, ClickingASlotHighlightsEveryEmptyPoint) {
  game().SetCell({1, 1}, CellBlack);
  Click(Slot(1));
  EXPECT_EQ(game().InteractState, TInteractState::Selected);
  EXPECT_EQ(game().Highlights.Size(), 23u);
  EXPECT_FALSE(game().Highlights.Contains({1, 1}));
  EXPECT_EQ(game().HighlightColor, TargetHighlightColor);
  Click(At(1, 1));  // occupied
  EXPECT_EQ(game().Cell({1, 1}), CellBlack);
  EXPECT_EQ(game().WhiteInHand, 9);
  EXPECT_EQ(screen.NotificationText, texts::PointOccupied);
}

TEST_F(ScreenTest, APressBelowTheLastPieceInHandTakesNothing) {
  game().WhiteInHand = 8;
  Click(Slot(9));
  EXPECT_EQ(game().InteractState, TInteractState::Idle);
  EXPECT_TRUE(port.Sounds.empty());
}

TEST_F(ScreenTest, APressActsWhereItHappensWithoutAMoveBefore) {
  game().SetCell({3, 3}, CellWhite);
  game().SetCell({1, 1}, CellWhite);
  // The pointer last moved over (1, 1); then, without a move (a dialog had the
  // pointer), the press comes over (3, 3).
  Move(At(1, 1));
  Press(At(3, 3));
  EXPECT_EQ(game().InteractState, TInteractState::Pressed);
  EXPECT_EQ(game().SelectedPoint, (TPointAddr{3, 3}));
  EXPECT_EQ(screen.PressPos, At(3, 3));
  Release(At(3, 3));
  EXPECT_EQ(game().InteractState, TInteractState::Selected);

  // Likewise a slot: the first event over the board area is the press.
  TFakeScreenPort port2;
  TVeloraScreen fresh(port2);
  fresh.ComputeLayout(738, {0, 0, 1064, 606}, {0, 0, 1064, 52});
  fresh.Game.NewGame();
  const TPoint s = fresh.Layout.SlotRect(2).CenterPoint();
  fresh.DrawBoxMouseDown(s.X, s.Y);
  EXPECT_EQ(fresh.MenuStealIndex, 2);
  EXPECT_EQ(fresh.Game.InteractState, TInteractState::Pressed);
}

TEST_F(ScreenTest, ANotificationUnderThePointerSwallowsPressesAndFadesOnAClick) {
  // An empty point with free neighbours: "Nu este nimic de mutat aici!".
  Click(At(2, 2));
  EXPECT_EQ(screen.NotificationText, texts::NothingToMove);
  EXPECT_EQ(port.Sounds.front(), L"notif.wav");
  EXPECT_TRUE(port.TimerEnabled(TScreenTimer::AnimateNotification));
  EXPECT_EQ(port.Count("RepaintBoardArea"), 1);
  // 20 from the left and the bottom of the 606-high area.
  EXPECT_EQ(screen.NotificationRect, (TRect{20, 606 - 81 - 20, 249, 606 - 20}));
  EXPECT_EQ(screen.CloseMarkRect, (TRect{229, 505, 249, 525}));

  const TPoint over = screen.NotificationRect.CenterPoint();
  port.Reset();
  Move(over);
  EXPECT_TRUE(screen.NotificationHover);
  EXPECT_EQ(port.BoardCursor, TScreenCursor::HandPoint);
  EXPECT_EQ(port.Count("RenderNotification"), 1);
  const TPoint pressBefore = screen.PressPos;
  Press(over);
  EXPECT_EQ(screen.PressPos, pressBefore);
  screen.DrawBoxClick();
  EXPECT_EQ(screen.Notification.Life, 255);
  EXPECT_EQ(screen.Notification.Step, NotificationStepFast);
  Release(over);
  EXPECT_EQ(game().InteractState, TInteractState::Idle);

  // Ticks fade it out and stop the timer.
  for (int i = 0; i < 7; ++i) screen.AnimateNotificationTimer();
  EXPECT_FALSE(screen.Notification.Visible());
  EXPECT_FALSE(port.TimerEnabled(TScreenTimer::AnimateNotification));
  Move(over);
  EXPECT_FALSE(screen.NotificationHover);
  EXPECT_EQ(port.BoardCursor, TScreenCursor::Default);
  Move(At(1, 1));
  EXPECT_EQ(port.BoardCursor, TScreenCursor::Drag);
}

TEST_F(ScreenTest, HoverChangesRenderTheBoardOnlyWhenThePointChanges) {
  Move(At(1, 1));
  EXPECT_EQ(game().HoverPoint, (TPointAddr{1, 1}));
  EXPECT_EQ(port.Count("RenderBoard"), 1);
  Move({At(1, 1).X + 3, At(1, 1).Y});
  EXPECT_EQ(port.Count("RenderBoard"), 1);
  Move(Beside());
  EXPECT_EQ(game().HoverPoint, NoPoint);
  EXPECT_EQ(port.Count("RenderBoard"), 2);
  // Leaving the board area (for the bottom bar, say) leaves no point lit.
  Move(At(3, 3));
  screen.DrawBoxMouseLeave();
  EXPECT_EQ(game().HoverPoint, NoPoint);
  EXPECT_EQ(port.Count("RenderBoard"), 4);
  screen.DrawBoxMouseLeave();
  EXPECT_EQ(port.Count("RenderBoard"), 4);
}

TEST_F(ScreenTest, KeysHighlightNeighboursAllPointsAndEscPutsTheHeldPieceBack) {
  Move(At(2, 4));
  screen.FormKeyPress(L'h');
  EXPECT_EQ(game().Highlights.Items(), (TPointList{{1, 4}, {2, 3}, {2, 5}, {3, 4}}));
  EXPECT_EQ(game().HighlightColor, NeighbourHighlightColor);
  screen.FormKeyPress(L'H');  // capitals do nothing
  EXPECT_EQ(game().Highlights.Size(), 4u);
  Move(Beside());
  screen.FormKeyPress(L'h');
  EXPECT_TRUE(game().Highlights.Empty());

  screen.FormKeyPress(L'a');
  EXPECT_EQ(game().Highlights.Size(), 24u);
  EXPECT_EQ(game().HighlightColor, AllPointsHighlightColor);

  Click(Slot(3));
  ASSERT_EQ(game().InteractState, TInteractState::Selected);
  port.Reset();
  screen.FormKeyPress(27);
  EXPECT_EQ(game().InteractState, TInteractState::Idle);
  EXPECT_TRUE(game().Highlights.Empty());
  EXPECT_EQ(port.Count("RenderHand"), 1);
  EXPECT_FALSE(screen.SlotCarried(3));
  EXPECT_EQ(game().WhiteInHand, 9);
}

TEST_F(ScreenTest, ClosedBarHidesItsButtonsAndTheyDoNotReact) {
  EXPECT_EQ(screen.Menu.Progress, MenuClosed);
  EXPECT_FALSE(screen.ButtonInSight(1));
  game().SetCell({1, 1}, CellWhite);
  BarClick(1);  // where the restart button rests, out of sight
  EXPECT_EQ(screen.HoverButton, -1);
  EXPECT_EQ(port.BarCursor, TScreenCursor::Default);
  EXPECT_EQ(game().Cell({1, 1}), CellWhite);
  EXPECT_EQ(port.Sounds, (std::vector<std::wstring>{L"interact.wav"}));  // every release over the bar
  EXPECT_EQ(port.Count("Settings"), 0);

  BarClick(0);
  EXPECT_TRUE(screen.Menu.Open);
  EXPECT_TRUE(port.TimerEnabled(TScreenTimer::MenuAnim));
  EXPECT_EQ(port.BarCursor, TScreenCursor::HandPoint);
  int ticks = 0;
  while (port.TimerEnabled(TScreenTimer::MenuAnim)) {
    screen.MenuAnimTimer();
    ASSERT_LT(++ticks, 100);
  }
  EXPECT_EQ(ticks, 20);
  EXPECT_EQ(screen.Menu.Progress, MenuOpened);
  EXPECT_TRUE(screen.ButtonInSight(3));
  EXPECT_EQ(screen.ButtonDrawRect(3), screen.Layout.ButtonRects[3]);

  BarClick(2);
  EXPECT_EQ(port.Count("Settings"), 1);
  screen.ButtonBoxMouseLeave();
  EXPECT_EQ(screen.HoverButton, -1);
  BarClick(3);
  EXPECT_EQ(port.Count("Credits"), 1);

  // Pressed: the button shrinks by 3 on every side until the release.
  const TPoint b = Button(2);
  screen.ButtonBoxMouseMove(b.X, b.Y);
  screen.ButtonBoxMouseDown(b.X, b.Y);
  EXPECT_EQ(screen.ButtonDrawRect(2), InflateRect(screen.Layout.ButtonRects[2], -3, -3));
  screen.ButtonBoxMouseUp(Button(0).X + 200, b.Y);  // released beside every button
  EXPECT_FALSE(screen.ButtonPressed);
  EXPECT_EQ(port.Count("Settings"), 1);

  port.Animations = false;
  BarClick(1);  // restart without the fall
  EXPECT_EQ(game().Cell({1, 1}), CellEmpty);
  EXPECT_FALSE(port.TimerEnabled(TScreenTimer::RunAnimation));
  BarClick(0);
  EXPECT_EQ(screen.Menu.Progress, MenuClosed);
}

TEST_F(ScreenTest, TheHandSwitchesHalfwayThroughTheSlideOrAtOnceWithoutAnimations) {
  Click(Slot(1));
  Click(At(1, 1));
  ASSERT_EQ(game().Turn, PlayerBlack);
  ASSERT_TRUE(port.TimerEnabled(TScreenTimer::DrawerAnimation));
  for (int i = 1; i <= 10; ++i) {
    screen.DrawerAnimationTimer();
    EXPECT_EQ(game().HandPlayer, i < 5 ? PlayerWhite : PlayerBlack) << i;
    if (i == 5) { EXPECT_EQ(screen.Slide.Offset, -screen.Layout.HandRect.Width()); }
  }
  EXPECT_FALSE(port.TimerEnabled(TScreenTimer::DrawerAnimation));
  EXPECT_EQ(screen.Slide.Offset, 0);

  port.Animations = false;
  Click(Slot(1));
  Click(At(1, 2));
  EXPECT_EQ(game().HandPlayer, PlayerWhite);
  EXPECT_FALSE(port.TimerEnabled(TScreenTimer::DrawerAnimation));
}

TEST_F(ScreenTest, ATurnEndedAfterTheSwitchGetsASlideOfItsOwn) {
  Click(Slot(1));
  Click(At(1, 1));  // White's turn ends: the panel slides to Black's hand
  for (int i = 1; i <= 7; ++i) screen.DrawerAnimationTimer();
  ASSERT_EQ(game().HandPlayer, PlayerBlack);
  Click(Slot(1));
  Click(At(2, 1));  // Black places while the panel is still coming back
  ASSERT_EQ(game().Turn, PlayerWhite);
  for (int i = 8; i <= 10; ++i) screen.DrawerAnimationTimer();
  EXPECT_TRUE(port.TimerEnabled(TScreenTimer::DrawerAnimation));  // a second slide follows
  for (int i = 1; i <= 10; ++i) screen.DrawerAnimationTimer();
  EXPECT_EQ(game().HandPlayer, PlayerWhite);
  EXPECT_FALSE(port.TimerEnabled(TScreenTimer::DrawerAnimation));
  EXPECT_EQ(screen.Slide.Offset, 0);
}

TEST_F(ScreenTest, RestartDropsThePiecesWithTheHandParkedThenStartsANewGame) {
  game().SetCell({1, 1}, CellWhite);
  game().SetCell({3, 5}, CellBlack);
  game().WhiteInHand = 5;
  game().Turn = PlayerBlack;
  const TPoint home = At(1, 1);
  int n = 0;
  screen.Random = [&n](int) { return n++ % 60; };
  BarClick(0);
  for (int i = 0; i < 20; ++i) screen.MenuAnimTimer();
  BarClick(1);
  ASSERT_TRUE(port.TimerEnabled(TScreenTimer::RunAnimation));
  ASSERT_TRUE(port.TimerEnabled(TScreenTimer::DrawerAnimation));

  // The two timers interleave: 40 ms and 30 ms.
  int elapsed = 0;
  bool parked = false;
  while (port.TimerEnabled(TScreenTimer::RunAnimation)) {
    elapsed += 10;
    if (elapsed % 40 == 0 && port.TimerEnabled(TScreenTimer::DrawerAnimation)) screen.DrawerAnimationTimer();
    if (elapsed % 30 == 0) {
      screen.RunAnimationTimer();
      if (port.TimerEnabled(TScreenTimer::RunAnimation) && screen.Slide.Progress == 50 &&
          !port.TimerEnabled(TScreenTimer::DrawerAnimation))
        parked = true;
      if (port.TimerEnabled(TScreenTimer::RunAnimation)) { EXPECT_GT(At(1, 1).Y, home.Y); }
    }
    ASSERT_LT(elapsed, 10000);
  }
  EXPECT_TRUE(parked);
  // New game, points back in place, and the panel slides back in.
  EXPECT_EQ(game().Cell({1, 1}), CellEmpty);
  EXPECT_EQ(game().WhiteInHand, 9);
  EXPECT_EQ(game().Turn, PlayerWhite);
  EXPECT_EQ(At(1, 1), home);
  EXPECT_TRUE(port.TimerEnabled(TScreenTimer::DrawerAnimation));
  while (port.TimerEnabled(TScreenTimer::DrawerAnimation)) screen.DrawerAnimationTimer();
  EXPECT_EQ(screen.Slide.Offset, 0);
  EXPECT_EQ(game().HandPlayer, PlayerWhite);
}

TEST_F(ScreenTest, NothingOnTheBoardAcceptsThePointerOnceTheGameIsDecided) {
  game().GameActive = false;
  game().SetCell({1, 1}, CellWhite);
  Click(At(1, 1));
  EXPECT_EQ(game().InteractState, TInteractState::Idle);
  EXPECT_TRUE(port.Sounds.empty());
}

// A whole game by pointer: White places three in a row, then opens and closes
// that mill again and again while Black places, moves and finally flies;
// every mill removes a black piece until Black has two left.
TEST_F(ScreenTest, AWholeGamePlayedWithThePointerEndsInAWhiteWin) {
  port.Animations = false;
  port.PlayAgain = true;
  struct TStep {
    enum { Place, Move } kind;
    TPointAddr from, to;
    TPointAddr remove;  // NoPoint when no mill
    bool drag;
  };
  const TPointAddr none = NoPoint;
  const TStep steps[] = {
      {TStep::Place, none, {1, 1}, none, true},    {TStep::Place, none, {3, 1}, none, false},
      {TStep::Place, none, {1, 2}, none, false},   {TStep::Place, none, {3, 3}, none, true},
      {TStep::Place, none, {1, 3}, {3, 1}, true},  {TStep::Place, none, {3, 5}, none, false},
      {TStep::Move, {1, 3}, {1, 4}, none, true},   {TStep::Place, none, {3, 7}, none, true},
      {TStep::Move, {1, 4}, {1, 3}, {3, 3}, false}, {TStep::Place, none, {2, 1}, none, true},
      {TStep::Move, {1, 3}, {1, 4}, none, false},  {TStep::Place, none, {2, 3}, none, false},
      {TStep::Move, {1, 4}, {1, 3}, {2, 1}, true}, {TStep::Place, none, {2, 5}, none, true},
      {TStep::Move, {1, 3}, {1, 4}, none, true},   {TStep::Place, none, {2, 7}, none, false},
      {TStep::Move, {1, 4}, {1, 3}, {2, 3}, false}, {TStep::Place, none, {1, 7}, none, true},
      {TStep::Move, {1, 3}, {1, 4}, none, false},  {TStep::Move, {3, 5}, {3, 6}, none, true},
      {TStep::Move, {1, 4}, {1, 3}, {2, 5}, true}, {TStep::Move, {3, 6}, {3, 5}, none, false},
      {TStep::Move, {1, 3}, {1, 4}, none, true},   {TStep::Move, {3, 5}, {3, 6}, none, true},
      {TStep::Move, {1, 4}, {1, 3}, {2, 7}, false}, {TStep::Move, {1, 7}, {2, 2}, none, true},   // flies
      {TStep::Move, {1, 3}, {1, 4}, none, true},   {TStep::Move, {2, 2}, {3, 1}, none, false},  // flies
      {TStep::Move, {1, 4}, {1, 3}, {3, 1}, true},
  };
  int turn = 0;
  for (const TStep& s : steps) {
    SCOPED_TRACE(testing::Message() << "turn " << ++turn);
    const std::uint8_t mover = game().Turn;
    const TPoint from = s.kind == TStep::Place ? Slot(1) : At(s.from.X, s.from.Y);
    const TPoint to = At(s.to.X, s.to.Y);
    if (s.drag) {
      Drag(from, to);
    } else {
      ClickMove(from, to);
    }
    ASSERT_EQ(game().Cell(s.to), mover == PlayerWhite ? CellWhite : CellBlack);
    if (s.remove != none) {
      ASSERT_EQ(game().InteractState, TInteractState::Removing);
      ASSERT_TRUE(game().Highlights.Contains(s.remove));
      Click(At(s.remove.X, s.remove.Y));
      if (turn < 29) { ASSERT_EQ(game().Cell(s.remove), CellEmpty); }
    }
    ASSERT_TRUE(port.Results.empty() || turn == 29);
    if (turn < 29) {
      ASSERT_EQ(game().InteractState, TInteractState::Idle);
      ASSERT_NE(game().Turn, mover);
    }
  }
  EXPECT_EQ(port.Results, (std::vector<std::wstring>{texts::ResultWhiteTitle}));
  // "Joacă dinou": a new game with White to move on an empty board.
  EXPECT_TRUE(game().GameActive);
  EXPECT_EQ(game().Turn, PlayerWhite);
  EXPECT_EQ(game().WhiteInHand, 9);
  EXPECT_EQ(game().BlackInHand, 9);
  for (const TPointAddr& p : AllPoints()) EXPECT_EQ(game().Cell(p), CellEmpty);
}

}  // namespace
}  // namespace quarn
