// The end of a turn and of a game: passing the turn, the 50-turn draw, the
// win, the result dialog, and whole games played through the operations.

#include "rules_fixture.h"

namespace quarn::testing {
namespace {

using P = TPointAddr;
using Log = std::vector<std::wstring>;

// White and Black each shuffle one piece back and forth; no mill can form.
// Returns after the given number of completed turns or when a result shows.
class ShuffleTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    Place({1, 1});
    Place({3, 1});
  }
  // Plays one turn of the shuffle for the player to move.
  void Shuffle() {
    const P white = g.Cell({1, 1}) == CellWhite ? P{1, 1} : P{1, 2};
    const P black = g.Cell({3, 1}) == CellBlack ? P{3, 1} : P{3, 2};
    if (g.Turn == PlayerWhite) {
      Move(white, white.Y == 1 ? P{1, 2} : P{1, 1});
    } else {
      Move(black, black.Y == 1 ? P{3, 2} : P{3, 1});
    }
  }
  // Plays turns until `turns` have been completed since the game began.
  void ShuffleUntil(int turns) {
    for (int tries = 0; g.MovesSinceMill < turns && ev.Results().empty(); ++tries) {
      ASSERT_LT(tries, 2 * turns) << "the shuffle does not complete turns";
      Shuffle();
    }
  }
};

TEST_F(ShuffleTest, TheFiftiethTurnWithoutAMillIsADraw) {
  ShuffleUntil(49);
  EXPECT_TRUE(ev.Results().empty());
  EXPECT_TRUE(g.GameActive);
  bool activeInDialog = true;
  ev.OnResult = [&](std::uint8_t) { activeInDialog = g.GameActive; };
  ev.Clear();
  Shuffle();
  EXPECT_EQ(ev.Results(), (Log{L"0:Este o egalitate!"}));
  EXPECT_FALSE(activeInDialog);
  // win.wav before the dialog, then the new game, then the end of the turn.
  const Log expectedTail{L"sfx:win.wav", L"result:0:Este o egalitate!", L"hand", L"board", L"repaint",
                         L"hand", L"repaint"};
  ASSERT_GE(ev.Log.size(), expectedTail.size());
  EXPECT_EQ(Log(ev.Log.end() - expectedTail.size(), ev.Log.end()), expectedTail);
  // A new game, not judged again: White to move with nine pieces each.
  EXPECT_TRUE(g.GameActive);
  EXPECT_EQ(g.Turn, PlayerWhite);
  EXPECT_EQ(g.HandPlayer, PlayerWhite);
  EXPECT_EQ(g.PieceCount(PlayerWhite), 9);
  EXPECT_EQ(g.PieceCount(PlayerBlack), 9);
  EXPECT_EQ(g.MovesSinceMill, 0);
  EXPECT_EQ(OnBoard(CellWhite) + OnBoard(CellBlack), 0);
}

TEST_F(ShuffleTest, WithTheOptionOffNoNumberOfTurnsEndsTheGame) {
  ev.Draw50 = false;
  ShuffleUntil(300);
  EXPECT_EQ(g.MovesSinceMill, 300);
  EXPECT_TRUE(ev.Results().empty());
  EXPECT_TRUE(g.GameActive);
}

TEST_F(ShuffleTest, SwitchingTheOptionOnLateDrawsAtTheNextTurn) {
  ev.Draw50 = false;
  ShuffleUntil(60);
  ev.Draw50 = true;
  EXPECT_TRUE(ev.Results().empty());
  Shuffle();
  EXPECT_EQ(ev.Results(), (Log{L"0:Este o egalitate!"}));
}

TEST_F(ShuffleTest, AMillRestartsTheCount) {
  // White builds a mill on the outer ring from the hand at turns 3, 5 and 7.
  ShuffleUntil(2);
  Place({1, 4});
  Shuffle();
  Place({1, 5});
  Shuffle();
  ASSERT_EQ(g.MovesSinceMill, 6);
  Place({1, 3});
  ASSERT_EQ(g.InteractState, TInteractState::Removing);
  EXPECT_EQ(g.MovesSinceMill, 0);
  g.RemovePiece({3, g.Cell({3, 1}) == CellBlack ? 1 : 2});
  EXPECT_EQ(g.MovesSinceMill, 1);
  // Black places its pieces now and then shuffles against White's (1,1)/(1,2).
  int turn = 7;  // the mill's turn
  const P blackSpots[] = {{3, 3}, {3, 5}};
  for (const P& spot : blackSpots) {
    Place(spot);
    ++turn;
    Shuffle();
    ++turn;
  }
  Move({3, 5}, {3, 6});
  ++turn;
  while (turn < 7 + 48) {
    if (g.Turn == PlayerWhite) {
      Shuffle();
    } else {
      Move(g.Cell({3, 6}) == CellBlack ? P{3, 6} : P{3, 5}, g.Cell({3, 6}) == CellBlack ? P{3, 5} : P{3, 6});
    }
    ++turn;
  }
  EXPECT_EQ(g.MovesSinceMill, 49);
  EXPECT_TRUE(ev.Results().empty());
  if (g.Turn == PlayerWhite) {
    Shuffle();
  } else {
    Move(g.Cell({3, 6}) == CellBlack ? P{3, 6} : P{3, 5}, g.Cell({3, 6}) == CellBlack ? P{3, 5} : P{3, 6});
  }
  EXPECT_EQ(ev.Results(), (Log{L"0:Este o egalitate!"})) << "turn k + 49";
}

TEST_F(RulesTest, EndTurnWithAnimationsSlidesTheHand) {
  ev.Animations = true;
  Place({2, 2});
  EXPECT_EQ(g.Turn, PlayerBlack);
  EXPECT_EQ(g.HandPlayer, PlayerWhite) << "the slide switches the hand halfway";
  EXPECT_EQ(ev.Log.back(), L"repaint");
  EXPECT_TRUE(ev.Has(L"slide"));
  EXPECT_FALSE(ev.Has(L"hand"));
}

TEST_F(RulesTest, RemovingTheThirdToLastPieceWins) {
  Position({{1, 1}, {1, 2}}, {{2, 1}, {2, 5}, {3, 8}}, 4, 0);
  bool activeInDialog = true;
  ev.OnResult = [&](std::uint8_t) { activeInDialog = g.GameActive; };
  Place({1, 3});
  ev.Clear();
  g.RemovePiece({2, 5});
  EXPECT_EQ(ev.Log, (Log{L"sfx:delete.wav", L"board", L"sfx:win.wav", L"result:1:Alb a câștigat!", L"hand",
                         L"board", L"repaint", L"hand", L"repaint"}));
  EXPECT_FALSE(activeInDialog);
  EXPECT_TRUE(g.GameActive);
  EXPECT_EQ(g.PieceCount(PlayerBlack), 9);
}

TEST_F(RulesTest, BlackWinsToo) {
  Position({{1, 5}, {2, 6}, {1, 1}}, {{3, 1}, {3, 2}, {3, 4}}, 0, 1, PlayerBlack);
  Move({3, 4}, {3, 3});  // (3, 1), (3, 2), (3, 3): a mill
  ASSERT_EQ(g.InteractState, TInteractState::Removing);
  g.RemovePiece({1, 5});
  EXPECT_EQ(ev.Results(), (Log{L"2:Negru a câștigat!"}));
}

TEST_F(RulesTest, PiecesInHandKeepAPlayerInTheGame) {
  // Black has one piece in hand and three on the board: after a removal he
  // still has three and is not lost.
  Position({{1, 1}, {1, 2}}, {{2, 1}, {2, 5}, {3, 8}}, 4, 1);
  Place({1, 3});
  g.RemovePiece({2, 5});
  EXPECT_TRUE(ev.Results().empty());
  EXPECT_EQ(g.PieceCount(PlayerBlack), 3);
  EXPECT_EQ(g.Turn, PlayerBlack);
  // And he flies with them.
  g.BeginMove({2, 1});
  EXPECT_EQ(g.Targets.size(), 19u);
}

TEST_F(RulesTest, CloseEndsTheProgramInsteadOfANewGame) {
  ev.NewGameAfterResult = false;
  Position({{1, 1}, {1, 2}}, {{2, 1}, {2, 5}, {3, 8}}, 4, 0);
  Place({1, 3});
  ev.Clear();
  g.RemovePiece({2, 1});
  EXPECT_EQ(ev.Results(), (Log{L"1:Alb a câștigat!"}));
  EXPECT_TRUE(ev.Has(L"close"));
  EXPECT_FALSE(g.GameActive);
  EXPECT_EQ(g.PieceCount(PlayerBlack), 2) << "the decided position stays until the window closes";
  // The board ignores the pointer now.
  g.BeginMove({2, 5});
  EXPECT_EQ(g.InteractState, TInteractState::Idle);
}

// A whole game: placing, moving, a mill pump, Black flying at the end, and
// White winning by removing Black's seventh piece.
TEST_F(RulesTest, WholeGameToAWhiteWin) {
  const auto turnPasses = [&](auto&& act) {
    const std::uint8_t before = g.Turn;
    act();
    EXPECT_EQ(g.InteractState, TInteractState::Idle);
    EXPECT_NE(g.Turn, before);
  };
  const auto millThenRemove = [&](auto&& act, P victim) {
    act();
    ASSERT_EQ(g.InteractState, TInteractState::Removing);
    EXPECT_TRUE(std::find(g.Targets.begin(), g.Targets.end(), victim) != g.Targets.end());
    turnPasses([&] { g.RemovePiece(victim); });
  };
  const auto whiteOut = [&] { turnPasses([&] { Move({1, 3}, {1, 4}); }); };
  const auto whiteIn = [&](P victim) { millThenRemove([&] { Move({1, 4}, {1, 3}); }, victim); };

  turnPasses([&] { Place({1, 1}); });
  turnPasses([&] { Place({3, 1}); });
  turnPasses([&] { Place({1, 2}); });
  turnPasses([&] { Place({3, 3}); });
  millThenRemove([&] { Place({1, 3}); }, {3, 1});  // 1
  EXPECT_EQ(g.MovesSinceMill, 1);
  turnPasses([&] { Place({3, 1}); });
  whiteOut();
  turnPasses([&] { Place({3, 5}); });
  whiteIn({3, 5});  // 2
  turnPasses([&] { Place({3, 5}); });
  whiteOut();
  turnPasses([&] { Place({3, 7}); });
  whiteIn({3, 7});  // 3
  turnPasses([&] { Place({3, 7}); });
  whiteOut();
  // Black may not fly yet.
  g.BeginMove({3, 1});
  Release();
  g.DropPiece({2, 6});
  EXPECT_EQ(ev.Notes().back(), L"Nu poți muta acolo!");
  turnPasses([&] { Place({2, 1}); });
  whiteIn({2, 1});  // 4
  turnPasses([&] { Place({2, 1}); });
  EXPECT_EQ(g.BlackInHand, 0);
  EXPECT_EQ(g.PieceCount(PlayerBlack), 5);
  whiteOut();
  turnPasses([&] { Move({3, 1}, {3, 2}); });
  whiteIn({3, 2});  // 5
  turnPasses([&] { Move({3, 3}, {3, 4}); });
  whiteOut();
  turnPasses([&] { Move({3, 4}, {3, 3}); });
  whiteIn({3, 3});  // 6
  EXPECT_EQ(g.PieceCount(PlayerBlack), 3);
  // Black flies across the board.
  turnPasses([&] { Move({3, 5}, {1, 6}); });
  whiteOut();
  turnPasses([&] { Move({1, 6}, {2, 8}); });
  EXPECT_TRUE(ev.Results().empty());
  EXPECT_EQ(g.MillCount(PlayerWhite), 0);
  Move({1, 4}, {1, 3});
  ASSERT_EQ(g.InteractState, TInteractState::Removing);
  EXPECT_EQ(g.MillCount(PlayerWhite), 1);
  EXPECT_EQ(g.MovesSinceMill, 0);
  bool checked = false;
  ev.OnResult = [&](std::uint8_t result) {
    // The decided position, as the dialog sees it.
    EXPECT_EQ(result, ResultWhiteWins);
    EXPECT_EQ(g.PieceCount(PlayerBlack), 2);
    EXPECT_EQ(g.PieceCount(PlayerWhite), 9);
    EXPECT_EQ(g.WhiteInHand, 6);
    EXPECT_EQ(g.Turn, PlayerBlack);
    checked = true;
  };
  g.RemovePiece({2, 8});  // 7
  EXPECT_TRUE(checked);
  EXPECT_EQ(ev.Results(), (Log{L"1:Alb a câștigat!"}));
  // "Joacă dinou": White to move on an empty board.
  EXPECT_EQ(g.Turn, PlayerWhite);
  EXPECT_EQ(g.HandPlayer, PlayerWhite);
  EXPECT_EQ(g.InHand(), 9);
  EXPECT_EQ(OnBoard(CellWhite) + OnBoard(CellBlack), 0);
}

}  // namespace
}  // namespace quarn::testing
