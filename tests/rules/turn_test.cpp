// A turn: taking a piece, dropping it, mills and removals.

#include <algorithm>

#include "rules_fixture.h"

namespace quarn::testing {
namespace {

using P = TPointAddr;
using Log = std::vector<std::wstring>;

// Taking only marks a piece as held: the point becomes HandOrigin, every point is listed as a
// target, and the hand count stays put until the drop. The slot number taken is passed on in the
// "steal" event.
TEST_F(RulesTest, TakingFromTheHandOffersEveryPoint) {
  Position({{1, 1}}, {{2, 2}}, 8, 8, PlayerBlack);
  ev.Clear();
  g.BeginPlaceFromHand(3);
  EXPECT_EQ(g.InteractState, TInteractState::Pressed);
  EXPECT_EQ(g.Targets, AllPoints());  // occupied points too; the drop refuses them
  EXPECT_EQ(g.SelectedPoint, HandOrigin);
  EXPECT_TRUE(g.FromHand);
  EXPECT_EQ(g.HeldPiece, CellBlack);
  EXPECT_EQ(ev.Log, (Log{L"steal:3", L"sfx:select.wav"}));
  EXPECT_EQ(g.BlackInHand, 8) << "the hand shrinks only when the piece is dropped";

  // A take while a piece is held is ignored, so the first hold is ended by hand before White's.
  // The held colour follows Turn.
  g.InteractState = TInteractState::Idle;
  g.Turn = PlayerWhite;
  g.BeginPlaceFromHand(8);
  EXPECT_EQ(g.HeldPiece, CellWhite);
}

TEST_F(RulesTest, TakingFromAnEmptyOrMissingSlotTakesNothing) {
  Position({}, {}, 2, 9);
  // White has 2 pieces, so slots 1 and 2 would be valid. Slot 3 is one past the end, yet within
  // Black's 9, which shows that the bound is the hand of the player to move.
  for (int slot : {0, 3, 10, -1}) {
    g.BeginPlaceFromHand(slot);
    EXPECT_EQ(g.InteractState, TInteractState::Idle) << "slot " << slot;
  }
  EXPECT_TRUE(ev.Log.empty());
}

TEST_F(RulesTest, WhitePlacesTheFirstPiece) {
  Place({1, 1});
  EXPECT_EQ(g.Cell({1, 1}), CellWhite);
  EXPECT_EQ(g.WhiteInHand, 8);
  EXPECT_EQ(g.BlackInHand, 9);
  EXPECT_EQ(g.Turn, PlayerBlack);
  EXPECT_EQ(g.HandPlayer, PlayerBlack);
  EXPECT_EQ(g.InteractState, TInteractState::Idle);
  // The counter goes up once per completed turn, whichever player made it.
  EXPECT_EQ(g.MovesSinceMill, 1);
  EXPECT_EQ(ev.Sounds(), (Log{L"select.wav", L"place.wav"}));
  EXPECT_TRUE(ev.Notes().empty());
}

TEST_F(RulesTest, MovingIsAllowedWhilePiecesRemainInHand) {
  Place({1, 1});
  Place({3, 3});
  ev.Clear();
  g.BeginMove({1, 1});
  EXPECT_EQ(g.InteractState, TInteractState::Pressed);
  // The points of a ring run from 1 to 8 and wrap around, so 8 is next to 1. A corner such as {1,
  // 1} has no link to the other rings.
  EXPECT_EQ(g.Targets, (TPointList{{1, 2}, {1, 8}}));
  EXPECT_EQ(g.SelectedPoint, (P{1, 1}));
  EXPECT_EQ(g.HeldPiece, CellWhite);
  EXPECT_FALSE(g.FromHand);
  Release();
  g.DropPiece({1, 2});
  EXPECT_EQ(g.Cell({1, 1}), CellEmpty);
  EXPECT_EQ(g.Cell({1, 2}), CellWhite);
  EXPECT_EQ(g.WhiteInHand, 8);
  EXPECT_EQ(g.Turn, PlayerBlack);
  // Two placements and one move make three turns; moves count the same as placements.
  EXPECT_EQ(g.MovesSinceMill, 3);
}

TEST_F(RulesTest, AMoveAfterPlacingDoesNotTakeFromTheHand) {
  // The pointer handling resets FromHand before a press on the board; the
  // rules do not rely on it.
  Place({1, 1});
  Place({3, 3});
  g.FromHand = true;
  Move({1, 1}, {1, 8});
  EXPECT_EQ(g.WhiteInHand, 8);
  // Eight in hand plus one on the board. Had the stale flag been honoured, the move would have
  // cost White a piece from the hand.
  EXPECT_EQ(g.PieceCount(PlayerWhite), 9);
}

// Flying depends on the mover's total, hand plus board: 2 + 1 = 3 flies, 3 + 1 = 4 does not. The
// other player's count plays no part; Black has five pieces in the first position and one in the
// second.
TEST_F(RulesTest, ThreePiecesInHandAndBoardFly) {
  Position({{1, 1}}, {{2, 2}, {3, 5}}, 2, 3);
  g.BeginMove({1, 1});
  ASSERT_EQ(g.InteractState, TInteractState::Pressed);
  // The board has 24 points and three are occupied, 24 - 3 = 21.
  EXPECT_EQ(g.Targets.size(), 21u);  // every empty point
  Release();
  g.DropPiece({3, 7});
  EXPECT_EQ(g.Cell({3, 7}), CellWhite);
  EXPECT_EQ(g.Turn, PlayerBlack);

  // Four pieces do not fly.
  Position({{1, 1}}, {{2, 2}}, 3, 0);
  g.BeginMove({1, 1});
  EXPECT_EQ(g.Targets, (TPointList{{1, 2}, {1, 8}}));
  Release();
  ev.Clear();
  // {3, 7} is empty but not a neighbour, so the drop is refused with a note. The refusal also ends
  // the hold and leaves the turn with White, who has to take a piece again.
  g.DropPiece({3, 7});
  EXPECT_EQ(ev.Notes(), (Log{L"Nu poți muta acolo!"}));
  EXPECT_EQ(g.Cell({1, 1}), CellWhite);
  EXPECT_EQ(g.Cell({3, 7}), CellEmpty);
  EXPECT_EQ(g.Turn, PlayerWhite);
  EXPECT_EQ(g.InteractState, TInteractState::Idle);
}

// The check for room comes before the checks for an empty point and for ownership. That is why a
// boxed-in empty point or opponent's piece gets the "no room" note instead of its own.
TEST_F(RulesTest, VerdictsOfTakingAPoint) {
  struct Case {
    const char* what;
    std::initializer_list<P> white, black;
    P point;
    const wchar_t* note;  // nullptr: the piece is taken
  };
  const Case cases[] = {
      {"own piece with room", {{1, 1}}, {}, {1, 1}, nullptr},
      {"own piece boxed in", {{1, 1}}, {{1, 2}, {1, 8}}, {1, 1}, L"Piesa aceasta nu are unde să se mute!"},
      {"empty point with room", {}, {}, {2, 4}, L"Nu este nimic de mutat aici!"},
      {"empty point boxed in", {{1, 2}}, {{1, 8}}, {1, 1}, L"Piesa aceasta nu are unde să se mute!"},
      {"opponent's piece with room", {}, {{2, 2}}, {2, 2}, L"Piesa accea nu îți aparține!"},
      {"opponent's piece boxed in", {{3, 2}, {3, 8}}, {{3, 1}}, {3, 1}, L"Piesa aceasta nu are unde să se mute!"},
  };
  for (const Case& c : cases) {
    // Five in hand keeps the taken colour above three pieces in total, so nothing flies and having
    // room means having an empty neighbour.
    Position(c.white, c.black, 5, 5);
    ev.Clear();
    g.BeginMove(c.point);
    if (c.note) {
      EXPECT_EQ(ev.Log, (Log{std::wstring(L"notify:") + c.note})) << c.what;
      EXPECT_EQ(g.InteractState, TInteractState::Idle) << c.what;
    } else {
      EXPECT_EQ(ev.Log, (Log{L"sfx:select.wav"})) << c.what;
      EXPECT_EQ(g.InteractState, TInteractState::Pressed) << c.what;
      EXPECT_EQ(g.SelectedPoint, c.point) << c.what;
    }
    // The accepted case leaves the state at Pressed, in which another take would be ignored.
    g.InteractState = TInteractState::Idle;
  }
}

TEST_F(RulesTest, DroppingOnAnOccupiedPointIsRefused) {
  Position({{1, 1}}, {{1, 2}}, 8, 8);
  // From the hand.
  g.BeginPlaceFromHand(8);
  Release();
  // A highlight is planted so that the check below can show that a refused drop clears it too.
  g.Highlights.Add({1, 3});
  ev.Clear();
  g.DropPiece({1, 2});
  EXPECT_EQ(ev.Log, (Log{L"repaint", L"board", L"hand", L"notify:O piesa deja se afla pe acea pozitie!"}));
  EXPECT_TRUE(g.Highlights.Empty());
  EXPECT_EQ(g.InteractState, TInteractState::Idle);
  EXPECT_EQ(g.WhiteInHand, 8);
  EXPECT_EQ(g.Cell({1, 2}), CellBlack);
  // From the board, dragged.
  g.BeginMove({1, 1});
  // A drop is accepted from a drag as well as after a release; the state is set directly because
  // no pointer events run here.
  g.InteractState = TInteractState::Dragging;
  ev.Clear();
  g.DropPiece({1, 2});
  EXPECT_EQ(ev.Notes(), (Log{L"O piesa deja se afla pe acea pozitie!"}));
  EXPECT_EQ(g.Cell({1, 1}), CellWhite);
  EXPECT_EQ(g.Turn, PlayerWhite);
}

TEST_F(RulesTest, MillOffersOnlyPiecesOffAMill) {
  // Black has a mill on the inner ring and two loose pieces.
  Position({{1, 1}, {1, 2}}, {{3, 1}, {3, 2}, {3, 3}, {2, 6}, {1, 7}}, 5, 4);
  // Any nonzero value works; it makes the reset to 0 by the mill visible.
  g.MovesSinceMill = 17;
  g.BeginPlaceFromHand(5);
  Release();
  ev.Clear();
  g.DropPiece({1, 3});
  EXPECT_EQ(g.InteractState, TInteractState::Removing);
  EXPECT_EQ(g.Turn, PlayerWhite) << "the turn waits for the removal";
  EXPECT_EQ(g.MovesSinceMill, 0);
  EXPECT_EQ(g.WhiteInHand, 4);
  // The targets come out ordered by ring and then by point, not in the order the pieces were set
  // up.
  EXPECT_EQ(g.Targets, (TPointList{{1, 7}, {2, 6}}));
  EXPECT_EQ(g.Highlights.Items(), (TPointList{{1, 7}, {2, 6}}));
  EXPECT_EQ(g.HighlightColor, desktop::RGBColor(255, 0, 0));
  EXPECT_EQ(ev.Log, (Log{L"repaint", L"sfx:place.wav", L"sfx:mill.wav", L"board"}));

  // Refused removals keep the removal due.
  struct Case { P point; const wchar_t* note; };
  const Case refused[] = {
      {{1, 1}, L"Nu poti șterge piesa aceasta!"},   // own piece
      {{3, 2}, L"Nu poti șterge piesa aceasta!"},   // opponent's piece on a mill
      {{2, 2}, L"Nu este nici-o piesă de șters aici!"},  // empty point
      {NoPoint, L"Nu este nici-o piesă de șters aici!"},  // beside the points
  };
  // Each refusal gives only a note, so the player can go on trying until a listed target is
  // picked.
  for (const Case& c : refused) {
    ev.Clear();
    g.RemovePiece(c.point);
    EXPECT_EQ(ev.Log, (Log{std::wstring(L"notify:") + c.note})) << c.point.X << "," << c.point.Y;
    EXPECT_EQ(g.InteractState, TInteractState::Removing);
    EXPECT_EQ(OnBoard(CellBlack), 5);
  }

  ev.Clear();
  g.RemovePiece({2, 6});
  EXPECT_EQ(g.Cell({2, 6}), CellEmpty);
  EXPECT_EQ(g.InteractState, TInteractState::Idle);
  EXPECT_TRUE(g.Highlights.Empty());
  EXPECT_EQ(g.Turn, PlayerBlack);
  // The mill set the counter to 0 and the end of the turn adds one, so a turn that closes a mill
  // ends at 1.
  EXPECT_EQ(g.MovesSinceMill, 1);
  // Black had 4 in hand and 5 on the board; the removal takes one of the 9 for good and does not
  // return it to the hand.
  EXPECT_EQ(g.PieceCount(PlayerBlack), 8);
  EXPECT_EQ(ev.Log, (Log{L"sfx:delete.wav", L"board", L"hand", L"repaint"}));
}

// Pieces on a mill stay protected even when there are no others. In the first case {3, 1} to {3,
// 3} is one mill and the three points numbered 4 form another across the rings, so all six are
// covered. The turn then passes at once, since waiting in Removing with no valid target would
// block the game.
TEST_F(RulesTest, MillWithNothingRemovableSkipsTheRemoval) {
  struct Case { const char* what; std::initializer_list<P> black; };
  const Case cases[] = {
      {"every black piece on a mill", {{3, 1}, {3, 2}, {3, 3}, {2, 4}, {3, 4}, {1, 4}}},
      {"no black piece on the board", {}},
  };
  for (const Case& c : cases) {
    Position({{1, 1}, {1, 2}}, c.black, 5, 3);
    g.MovesSinceMill = 9;
    Place({1, 3});
    EXPECT_EQ(ev.Notes(), (Log{L"Nici o piesă a adversarului nu se poate șterge!"})) << c.what;
    EXPECT_EQ(g.InteractState, TInteractState::Idle) << c.what;
    EXPECT_EQ(g.Turn, PlayerBlack) << c.what;
    EXPECT_EQ(g.MovesSinceMill, 1) << c.what;
    EXPECT_TRUE(g.Highlights.Empty()) << c.what;
    EXPECT_EQ(OnBoard(CellBlack), int(c.black.size())) << c.what;
    ev.Clear();
  }
}

TEST_F(RulesTest, BlackRemovesWhitePieces) {
  Position({{1, 5}, {2, 5}}, {{3, 1}, {3, 2}, {3, 4}}, 5, 5, PlayerBlack);
  Move({3, 4}, {3, 3});
  ASSERT_EQ(g.InteractState, TInteractState::Removing);
  EXPECT_EQ(g.Targets, (TPointList{{1, 5}, {2, 5}}));
  // {3, 2} is Black's own piece, so the ownership check follows the player to move rather than a
  // fixed colour.
  g.RemovePiece({3, 2});
  EXPECT_EQ(ev.Notes().back(), L"Nu poti șterge piesa aceasta!");
  g.RemovePiece({2, 5});
  EXPECT_EQ(g.Cell({2, 5}), CellEmpty);
  EXPECT_EQ(g.Turn, PlayerWhite);
}

TEST_F(RulesTest, CrossLineMillAndLeavingAndReturning) {
  Position({{1, 4}, {3, 4}, {2, 3}}, {{1, 1}}, 4, 6);
  // The middle points of the sides are linked across the rings, so {1, 4}, {2, 4} and {3, 4} form
  // a line.
  Move({2, 3}, {2, 4});
  ASSERT_EQ(g.InteractState, TInteractState::Removing);
  g.RemovePiece({1, 1});
  // Black passes by placing; White steps out of the mill and back in.
  Place({3, 1});
  Move({2, 4}, {2, 5});
  EXPECT_EQ(g.InteractState, TInteractState::Idle);
  Place({3, 7});
  // The same three pieces earn a second removal, because a mill counts each time a move closes it,
  // not once per line.
  Move({2, 5}, {2, 4});
  EXPECT_EQ(g.InteractState, TInteractState::Removing);
}

TEST_F(RulesTest, ClosingTwoLinesAtOnceRemovesOnePiece) {
  Position({{1, 1}, {1, 2}, {1, 4}, {1, 5}}, {{2, 1}, {2, 3}}, 4, 7);
  Place({1, 3});
  ASSERT_EQ(g.InteractState, TInteractState::Removing);
  EXPECT_EQ(g.MillCount(PlayerWhite), 2);
  g.RemovePiece({2, 1});
  EXPECT_EQ(g.Turn, PlayerBlack);
  EXPECT_EQ(g.InteractState, TInteractState::Idle);
  EXPECT_EQ(OnBoard(CellBlack), 1);
}

TEST_F(RulesTest, CancelPutsTheHeldPieceBack) {
  Position({{1, 1}}, {}, 8, 9);
  g.BeginMove({1, 1});
  Release();
  g.Highlights.Add({1, 2});
  ev.Clear();
  g.CancelHold();
  EXPECT_EQ(g.InteractState, TInteractState::Idle);
  EXPECT_TRUE(g.Highlights.Empty());
  EXPECT_EQ(g.Cell({1, 1}), CellWhite);
  EXPECT_EQ(ev.Log, (Log{L"board", L"hand", L"repaint"}));

  g.BeginPlaceFromHand(8);
  // The second hold is cancelled in mid-drag and comes from the hand. Nothing has to be given
  // back, as the hand shrinks only on a drop.
  g.InteractState = TInteractState::Dragging;
  g.CancelHold();
  EXPECT_EQ(g.InteractState, TInteractState::Idle);
  EXPECT_EQ(g.WhiteInHand, 8);
  EXPECT_EQ(g.Turn, PlayerWhite);
}

// CancelHold ends only a hold. While a removal is due it does nothing and sends no events, so
// cancelling cannot be used to pass the turn or lose the highlights.
TEST_F(RulesTest, CancelDoesNotSkipADueRemoval) {
  Position({{1, 1}, {1, 2}}, {{2, 2}}, 5, 6);
  Place({1, 3});
  ASSERT_EQ(g.InteractState, TInteractState::Removing);
  ev.Clear();
  g.CancelHold();
  EXPECT_EQ(g.InteractState, TInteractState::Removing);
  EXPECT_EQ(g.Highlights.Items(), (TPointList{{2, 2}}));
  EXPECT_EQ(g.Turn, PlayerWhite);
  EXPECT_TRUE(ev.Log.empty());
  g.RemovePiece({2, 2});
  EXPECT_EQ(g.Turn, PlayerBlack);
  // One on the board and 6 in hand make 7, less the removed piece.
  EXPECT_EQ(g.PieceCount(PlayerBlack), 6);
}

TEST_F(RulesTest, CallsOutOfPlaceChangeNothing) {
  Position({{1, 1}}, {{2, 2}}, 8, 8);
  // Covers hands, turn, counter, state and all 24 cells. Targets and the selected point are left
  // out, since the takes below do change them.
  const auto snapshot = [&] {
    std::vector<int> s{g.WhiteInHand, g.BlackInHand, g.Turn, g.MovesSinceMill, int(g.InteractState)};
    for (const P& p : AllPoints()) s.push_back(g.Cell(p));
    return s;
  };
  // A drop or removal with nothing held, after a completed turn with stale
  // targets and a stale held piece.
  Place({3, 3});
  const auto before = snapshot();
  ev.Clear();
  // {1, 4} is empty, and {1, 1} holds a White piece while Black is to move, so it is the Idle
  // state that has to stop both calls.
  g.DropPiece({1, 4});
  g.RemovePiece({1, 1});
  // Taking while a piece is held.
  g.BeginMove({2, 2});
  const auto held = g.SelectedPoint;
  g.BeginMove({2, 2});
  g.BeginPlaceFromHand(1);
  EXPECT_EQ(g.SelectedPoint, held);
  EXPECT_FALSE(g.FromHand);
  g.InteractState = TInteractState::Idle;
  // Off-board points.
  g.BeginMove(NoPoint);
  g.BeginMove(HandOrigin);
  g.BeginMove({2, 2});
  Release();
  g.DropPiece(NoPoint);
  g.DropPiece({0, 0});
  // The snapshot includes the state and was taken while Idle, so it is set back before comparing.
  g.InteractState = TInteractState::Idle;
  EXPECT_EQ(snapshot(), before);
  // Points off the board are ignored silently, unlike a bad drop on the board, which gives a note.
  // Only notes are checked, because the valid takes in between do send a sound.
  EXPECT_EQ(ev.Notes().size(), 0u);

  // Nothing at all after the game was decided.
  g.GameActive = false;
  ev.Clear();
  g.BeginPlaceFromHand(1);
  // {2, 2} is Black's own piece with free neighbours and Black is to move, so only GameActive
  // prevents the take.
  g.BeginMove({2, 2});
  EXPECT_EQ(g.InteractState, TInteractState::Idle);
  EXPECT_TRUE(ev.Log.empty());
}

}  // namespace
}  // namespace quarn::testing
