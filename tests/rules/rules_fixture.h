#pragma once
// A game with a recording window and short-hands that drive it the way the
// pointer handling does.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

#include "game/rules/velora_rules.h"
#include "recording_events.h"

namespace desktop {
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
}  // namespace desktop

namespace quarn {
inline void PrintTo(TInteractState s, std::ostream* os) {
  static const char* const names[] = {"Idle", "Pressed", "Selected", "Dragging", "Removing"};
  const int i = static_cast<int>(s);
  *os << (i >= 0 && i < 5 ? names[i] : "?") << " (" << i << ")";
}
}  // namespace quarn

namespace quarn::testing {

class RulesTest : public ::testing::Test {
 protected:
  TRecordingEvents ev;
  TVeloraGame g{ev};

  void SetUp() override {
    g.NewGame();
    ev.Clear();
  }

  // Lays out a position: the listed pieces on an otherwise empty board, the
  // given pieces in hand and the player to move.
  void Position(std::initializer_list<TPointAddr> white, std::initializer_list<TPointAddr> black,
                int whiteInHand, int blackInHand, std::uint8_t turn = PlayerWhite) {
    for (const TPointAddr& p : AllPoints()) g.SetCell(p, CellEmpty);
    for (const TPointAddr& p : white) g.SetCell(p, CellWhite);
    for (const TPointAddr& p : black) g.SetCell(p, CellBlack);
    g.WhiteInHand = whiteInHand;
    g.BlackInHand = blackInHand;
    g.Turn = turn;
    g.HandPlayer = turn;
  }

  // A press on the last hand slot, a click, and a click on the target.
  void Place(TPointAddr target) {
    g.BeginPlaceFromHand(g.InHand());
    Release();
    g.DropPiece(target);
  }

  // A press on a piece, a click, and a click on the target.
  void Move(TPointAddr from, TPointAddr to) {
    g.BeginMove(from);
    Release();
    g.DropPiece(to);
  }

  // What the pointer handling does when the button comes up after a press.
  void Release() {
    if (g.InteractState == TInteractState::Pressed) g.InteractState = TInteractState::Selected;
  }

  int OnBoard(std::uint8_t code) const {
    int n = 0;
    for (const TPointAddr& p : AllPoints())
      if (g.Cell(p) == code) ++n;
    return n;
  }
};

}  // namespace quarn::testing
