// The board: addressing, neighbours, lines, counts and a new game.

#include <set>
#include <utility>

#include "rules_fixture.h"

namespace quarn::testing {
namespace {

using P = TPointAddr;

// Pins down the board's geometry and the state queries that the other rules build on. The
// free-function tests compare point lists and neighbours with literal tables, while the RulesTest
// cases start from a fresh game, set cells or a whole position and then query it. A point is a
// ring from 1 to 3 and a position from 1 to 8, odd positions being corners and even ones
// midpoints. Mills are tested against a separate list of lines written out as points.
TEST(Board, AllPointsRunRingByRingThenByPosition) {
  const TPointList& all = AllPoints();
  ASSERT_EQ(all.size(), 24u);
  // Index 13 gives ring 13 / 8 + 1 = 2 and position 13 % 8 + 1 = 6, so (2, 6).
  for (int i = 0; i < 24; ++i) EXPECT_EQ(all[i], (P{i / 8 + 1, i % 8 + 1})) << "index " << i;
}

TEST(Board, NeighboursOfEveryPointInOrder) {
  // Other-ring neighbours come first for a midpoint; then the own ring in the
  // order the side triples give.
  struct Case { P p; TPointList expected; };
  const Case cases[] = {
      {{1, 1}, {{1, 2}, {1, 8}}},
      {{1, 2}, {{2, 2}, {1, 1}, {1, 3}}},
      {{1, 3}, {{1, 2}, {1, 4}}},
      {{1, 4}, {{2, 4}, {1, 3}, {1, 5}}},
      {{1, 5}, {{1, 4}, {1, 6}}},
      {{1, 6}, {{2, 6}, {1, 5}, {1, 7}}},
      {{1, 7}, {{1, 6}, {1, 8}}},
      {{1, 8}, {{2, 8}, {1, 7}, {1, 1}}},
      {{2, 1}, {{2, 2}, {2, 8}}},
      {{2, 2}, {{1, 2}, {3, 2}, {2, 1}, {2, 3}}},
      {{2, 4}, {{1, 4}, {3, 4}, {2, 3}, {2, 5}}},
      {{2, 5}, {{2, 4}, {2, 6}}},
      {{2, 6}, {{1, 6}, {3, 6}, {2, 5}, {2, 7}}},
      {{2, 8}, {{1, 8}, {3, 8}, {2, 7}, {2, 1}}},
      {{3, 1}, {{3, 2}, {3, 8}}},
      {{3, 4}, {{2, 4}, {3, 3}, {3, 5}}},
      {{3, 6}, {{2, 6}, {3, 5}, {3, 7}}},
      {{3, 7}, {{3, 6}, {3, 8}}},
      {{3, 8}, {{2, 8}, {3, 7}, {3, 1}}},
  };
  // Lists are compared element by element, so a change of order fails too. For (1, 8) the side
  // triple 7-8-1 wraps round, which puts (1, 7) before (1, 1).
  for (const Case& c : cases) EXPECT_EQ(Neighbours(c.p), c.expected) << "(" << c.p.X << ", " << c.p.Y << ")";
}

TEST(Board, NeighbourhoodIsSymmetricWith32Segments) {
  std::set<std::pair<int, int>> segments;
  for (const P& p : AllPoints()) {
    const TPointList n = Neighbours(p);
    const bool corner = p.Y % 2 == 1;
    // The middle ring has a ring on both sides, so its midpoints have 2 + 2 neighbours; midpoints
    // of the outer and inner rings have 2 + 1.
    const std::size_t expected = corner ? 2u : (p.X == 2 ? 4u : 3u);
    EXPECT_EQ(n.size(), expected) << "(" << p.X << ", " << p.Y << ")";
    for (const P& q : n) {
      EXPECT_TRUE(IsBoardPoint(q));
      if (corner) {
        EXPECT_EQ(q.X, p.X) << "a corner reaches another ring";
      }
      // Each link must also be listed from its other end.
      const TPointList back = Neighbours(q);
      EXPECT_NE(std::find(back.begin(), back.end(), p), back.end());
      // Ordering the two indices makes both directions one entry: (1, 2) to (2, 2) and back are
      // both {1, 9}.
      const int a = (p.X - 1) * 8 + p.Y - 1, b = (q.X - 1) * 8 + q.Y - 1;
      segments.insert({std::min(a, b), std::max(a, b)});
    }
  }
  // 12 corners with 2 links, 8 midpoints with 3 and 4 with 4 make 64 link ends, hence 32 segments.
  EXPECT_EQ(segments.size(), 32u);
}

// Two checks of different width: HandOrigin is a valid point but not a board point. (4, 1) and (1,
// 9) each go one past a limit.
TEST(Board, PointValidity) {
  EXPECT_FALSE(IsValidPoint(NoPoint));
  EXPECT_FALSE(IsValidPoint(P{-1, 3}));
  EXPECT_TRUE(IsValidPoint(HandOrigin));
  EXPECT_FALSE(IsBoardPoint(HandOrigin));
  EXPECT_TRUE(IsBoardPoint(P{3, 8}));
  EXPECT_FALSE(IsBoardPoint(P{4, 1}));
  EXPECT_FALSE(IsBoardPoint(P{1, 9}));
}

TEST_F(RulesTest, CellsReadWhatWasWrittenAndIgnoreOffBoardPoints) {
  g.SetCell({2, 5}, CellBlack);
  EXPECT_EQ(g.Cell({2, 5}), CellBlack);
  // Rings and Points are indexed from 1, matching the address directly.
  EXPECT_EQ(g.Rings[2].Points[5].Piece, CellBlack);
  g.SetCell(NoPoint, CellWhite);
  g.SetCell(HandOrigin, CellWhite);
  g.SetCell({4, 1}, CellWhite);
  EXPECT_EQ(g.Cell(NoPoint), CellEmpty);
  EXPECT_EQ(g.Cell(HandOrigin), CellEmpty);
  // Scans all 24 points, so an off-board write that landed on some other cell would show up.
  EXPECT_EQ(OnBoard(CellWhite), 0);
}

TEST_F(RulesTest, NewGameResetsTheGameButNotThePointerState) {
  // Dirty everything first.
  Position({{1, 1}, {2, 2}}, {{3, 3}}, 2, 5, PlayerBlack);
  // Differs from both players, so the later check proves that NewGame sets it.
  g.HandPlayer = 0;
  g.MovesSinceMill = 33;
  g.GameActive = false;
  g.InteractState = TInteractState::Removing;
  g.FromHand = true;
  g.SelectedPoint = {2, 2};
  g.HoverPoint = {1, 4};
  g.Highlights.Add({1, 4});
  g.HighlightColor = desktop::RGBColor(124, 252, 0);
  g.Rings[1].Points[3].Center = {100, 40};
  // Leaves only the calls made by NewGame in the log, whose exact order is compared at the end.
  ev.Clear();

  g.NewGame();

  EXPECT_EQ(g.Turn, PlayerWhite);
  EXPECT_EQ(g.HandPlayer, PlayerWhite);
  EXPECT_EQ(g.WhiteInHand, 9);
  EXPECT_EQ(g.BlackInHand, 9);
  EXPECT_TRUE(g.GameActive);
  EXPECT_EQ(g.MovesSinceMill, 0);
  EXPECT_EQ(g.InteractState, TInteractState::Idle);
  for (const P& p : AllPoints()) EXPECT_EQ(g.Cell(p), CellEmpty);
  EXPECT_EQ(g.PieceCount(PlayerWhite), 9);
  EXPECT_EQ(g.PieceCount(PlayerBlack), 9);
  EXPECT_EQ(g.InHand(), 9);
  // Left alone: the pointer handling and the layout own these.
  EXPECT_TRUE(g.FromHand);
  EXPECT_EQ(g.SelectedPoint, (P{2, 2}));
  EXPECT_EQ(g.HoverPoint, (P{1, 4}));
  EXPECT_TRUE(g.Highlights.Contains({1, 4}));
  EXPECT_EQ(g.HighlightColor, desktop::RGBColor(124, 252, 0));
  EXPECT_EQ(g.Rings[1].Points[3].Center, (desktop::TPoint{100, 40}));
  EXPECT_EQ(ev.Log, (std::vector<std::wstring>{L"hand", L"board", L"repaint"}));
}

TEST_F(RulesTest, OwnershipFollowsTheTurn) {
  struct Case { std::uint8_t turn, code; bool owns; };
  const Case cases[] = {
      {PlayerWhite, CellWhite, true},  {PlayerWhite, CellBlack, false}, {PlayerWhite, CellEmpty, false},
      {PlayerBlack, CellBlack, true},  {PlayerBlack, CellWhite, false}, {PlayerBlack, CellEmpty, false},
      {0, CellEmpty, true},            {0, CellWhite, true},
  };
  // With turn 0, which is neither player, both codes tried count as owned, even the empty one.
  for (const Case& c : cases) {
    g.Turn = c.turn;
    EXPECT_EQ(g.OwnsPiece(c.code), c.owns) << "turn " << int(c.turn) << " code " << int(c.code);
  }
}

TEST_F(RulesTest, PieceCountAddsHandAndBoard) {
  Position({{1, 1}, {2, 4}, {3, 8}}, {{1, 2}}, 4, 0);
  // 4 in hand plus 3 on the board; Black has 0 plus 1. Codes that are not players count nothing.
  EXPECT_EQ(g.PieceCount(PlayerWhite), 7);
  EXPECT_EQ(g.PieceCount(PlayerBlack), 1);
  EXPECT_EQ(g.PieceCount(0), 0);
  EXPECT_EQ(g.PieceCount(3), 0);
}

TEST_F(RulesTest, HandOfThePlayerToMove) {
  g.WhiteInHand = 4;
  g.BlackInHand = 6;
  struct Case { std::uint8_t turn; int inHand, whiteAfter, blackAfter; };
  // For turn 0 the hand reads as 1, yet taking from it changes neither side's count.
  const Case cases[] = {{PlayerWhite, 4, 3, 6}, {PlayerBlack, 6, 4, 5}, {0, 1, 4, 6}};
  for (const Case& c : cases) {
    // TakeFromHand changes the shared game, so each case needs full starting hands again.
    g.WhiteInHand = 4;
    g.BlackInHand = 6;
    g.Turn = c.turn;
    EXPECT_EQ(g.InHand(), c.inHand) << "turn " << int(c.turn);
    g.TakeFromHand();
    EXPECT_EQ(g.WhiteInHand, c.whiteAfter) << "turn " << int(c.turn);
    EXPECT_EQ(g.BlackInHand, c.blackAfter) << "turn " << int(c.turn);
  }
}

// The 16 lines, written out as points.
const std::vector<std::array<P, 3>> kLines = {
    {{{1, 1}, {1, 2}, {1, 3}}}, {{{1, 3}, {1, 4}, {1, 5}}}, {{{1, 5}, {1, 6}, {1, 7}}}, {{{1, 7}, {1, 8}, {1, 1}}},
    {{{2, 1}, {2, 2}, {2, 3}}}, {{{2, 3}, {2, 4}, {2, 5}}}, {{{2, 5}, {2, 6}, {2, 7}}}, {{{2, 7}, {2, 8}, {2, 1}}},
    {{{3, 1}, {3, 2}, {3, 3}}}, {{{3, 3}, {3, 4}, {3, 5}}}, {{{3, 5}, {3, 6}, {3, 7}}}, {{{3, 7}, {3, 8}, {3, 1}}},
    {{{1, 2}, {2, 2}, {3, 2}}}, {{{1, 4}, {2, 4}, {3, 4}}}, {{{1, 6}, {2, 6}, {3, 6}}}, {{{1, 8}, {2, 8}, {3, 8}}},
};

TEST_F(RulesTest, EveryLineIsAMillFromEachOfItsPoints) {
  for (std::uint8_t code : {CellWhite, CellBlack}) {
    const std::uint8_t other = code == CellWhite ? CellBlack : CellWhite;
    for (const auto& line : kLines) {
      // Clears the previous line first; leftover pieces could complete another mill.
      Position({}, {}, 0, 0);
      for (const P& p : line) g.SetCell(p, code);
      for (const P& p : line) {
        EXPECT_TRUE(g.IsMill(p, code)) << "(" << p.X << ", " << p.Y << ")";
        EXPECT_FALSE(g.IsMill(p, other));
      }
      // One piece of the other colour breaks it.
      g.SetCell(line[1], other);
      // Asked from the two ends, which still hold the original colour.
      EXPECT_FALSE(g.IsMill(line[0], code));
      EXPECT_FALSE(g.IsMill(line[2], code));
    }
  }
}

TEST_F(RulesTest, NotMills) {
  // Corners form no cross line.
  Position({{1, 1}, {2, 1}, {3, 1}}, {}, 6, 9);
  EXPECT_FALSE(g.IsMill({2, 1}, CellWhite));
  // Three in a row round a corner is not a line.
  Position({{1, 2}, {1, 3}, {1, 4}}, {}, 6, 9);
  // (1, 3) ends two side lines, and each lacks its far corner: (1, 1) and (1, 5).
  EXPECT_FALSE(g.IsMill({1, 3}, CellWhite));
  // Only lines through the point count: (2, 2) lies beside a full line.
  Position({{1, 1}, {1, 2}, {1, 3}, {2, 2}}, {}, 5, 9);
  EXPECT_FALSE(g.IsMill({2, 2}, CellWhite));
  EXPECT_TRUE(g.IsMill({1, 2}, CellWhite));
  // An empty point is never a mill of a colour; neither is an off-board point.
  EXPECT_FALSE(g.IsMill({3, 5}, CellWhite));
  EXPECT_FALSE(g.IsMill(NoPoint, CellWhite));
}

TEST_F(RulesTest, MillCountCountsFullLinesOfThePlayersColour) {
  // White: two side lines sharing (1, 3), and the cross line at 4 through (1, 4).
  Position({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 4}, {3, 4}}, {{2, 1}, {2, 2}, {2, 3}, {3, 7}}, 2, 5);
  EXPECT_EQ(g.MillCount(PlayerWhite), 3);
  // Black's line is (2, 1), (2, 2), (2, 3); the piece on (3, 7) completes nothing.
  EXPECT_EQ(g.MillCount(PlayerBlack), 1);
  Position({}, {}, 9, 9);
  EXPECT_EQ(g.MillCount(PlayerWhite), 0);
  EXPECT_EQ(g.MillCount(PlayerBlack), 0);
}

TEST(ResultTitles, OneTitlePerResult) {
  EXPECT_EQ(ResultTitle(ResultDraw), L"Este o egalitate!");
  EXPECT_EQ(ResultTitle(ResultWhiteWins), L"Alb a câștigat!");
  EXPECT_EQ(ResultTitle(ResultBlackWins), L"Negru a câștigat!");
  // 7 is none of the three result codes.
  EXPECT_EQ(ResultTitle(7), L"");
}

}  // namespace
}  // namespace quarn::testing
