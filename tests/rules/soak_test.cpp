// Thousands of random games played through the rule operations the way the
// pointer handling calls them, with legal and illegal attempts mixed. After
// every operation an independent model of the board (built from the grid the
// board is drawn on, not from the rules' own tables) checks the verdict and the
// invariants: the nine pieces of each side are all accounted for, a piece on a
// mill is never removed, the turn passes exactly when a turn completes, the
// count of turns without a mill follows the rule, and a game ends exactly when
// it must, with the right result.
//
// The run is fixed by a seed. RULES_SOAK_SEED picks another seed,
// RULES_SOAK_GAMES another number of games, RULES_SOAK_GAME replays one game.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/rules/velora_rules.h"

namespace quarn::testing {
namespace {

constexpr std::uint64_t kDefaultSeed = 0x5EED'7A1E'0001ull;
constexpr int kDefaultGames = 2000;
constexpr int kOpsPerGameCap = 1500;

// ---------------------------------------------------------------- random

struct TRandom {
  std::uint64_t State;
  std::uint64_t Next() {
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  bool Chance(int percent) { return Below(1000) < percent * 10; }
  bool PerMille(int n) { return Below(1000) < n; }
};

// ---------------------------------------------------------------- model

// Sets of points as bit masks, bit i for point index i = (ring - 1) * 8 + position - 1.
using TMask = std::uint32_t;

// The board as drawn: ring r sits at distance r - 1 from the edge of a 7 x 7
// grid. Segments join neighbouring points of a row or column except across
// the empty centre; the lines are the three-point runs of a row or column.
struct TModelBoard {
  std::array<std::array<int, 2>, 24> Grid{};
  std::array<TMask, 24> Adjacent{};
  std::vector<TMask> Lines;
  std::array<std::array<TMask, 2>, 24> LinesOf{};  // every point lies on two lines

  static int Index(TPointAddr p) { return (p.X - 1) * 8 + (p.Y - 1); }
  static TPointAddr Point(int i) { return {i / 8 + 1, i % 8 + 1}; }

  TModelBoard() {
    for (int i = 0; i < 24; ++i) {
      const int d = i / 8, f = 6 - d;
      static const int corner[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
      // 0 = near edge (d), 1 = the middle (3), 2 = far edge (6 - d).
      const auto at = [&](int k) { return k == 0 ? d : k == 1 ? 3 : f; };
      Grid[i] = {at(corner[i % 8][0]), at(corner[i % 8][1])};
    }
    for (int axis = 0; axis < 2; ++axis) {
      for (int line = 0; line < 7; ++line) {
        // Points on this row (axis 0) or column (axis 1), ordered along it.
        std::vector<int> on;
        for (int i = 0; i < 24; ++i)
          if (Grid[i][1 - axis] == line) on.push_back(i);
        std::sort(on.begin(), on.end(), [&](int a, int b) { return Grid[a][axis] < Grid[b][axis]; });
        std::vector<int> run;
        for (int i : on) {
          const bool acrossCentre = !run.empty() && line == 3 && Grid[run.back()][axis] < 3 && Grid[i][axis] > 3;
          if (acrossCentre) {
            AddRun(run);
            run.clear();
          }
          if (!run.empty()) {
            Adjacent[run.back()] |= Bit(i);
            Adjacent[i] |= Bit(run.back());
          }
          run.push_back(i);
        }
        AddRun(run);
      }
    }
  }

  static TMask Bit(int i) { return TMask{1} << i; }

  void AddRun(const std::vector<int>& run) {
    if (run.size() != 3) throw std::logic_error("a run of the grid is not three points long");
    const TMask line = Bit(run[0]) | Bit(run[1]) | Bit(run[2]);
    Lines.push_back(line);
    for (int i : run) (LinesOf[i][0] ? LinesOf[i][1] : LinesOf[i][0]) = line;
  }
};

const TModelBoard& Model() {
  static const TModelBoard model;
  return model;
}

using TCells = std::array<std::uint8_t, 24>;

TMask MaskOf(const TCells& cells, std::uint8_t code) {
  TMask m = 0;
  for (int i = 0; i < 24; ++i)
    if (cells[i] == code) m |= TModelBoard::Bit(i);
  return m;
}

// Whether the piece at i lies on a full line of the pieces in `pieces`.
bool OnMill(TMask pieces, int i) {
  if (!(pieces & TModelBoard::Bit(i))) return false;
  for (TMask line : Model().LinesOf[i])
    if ((pieces & line) == line) return true;
  return false;
}

TMask Removable(TMask pieces) {
  TMask out = 0;
  for (int i = 0; i < 24; ++i)
    if (!OnMill(pieces, i) && (pieces & TModelBoard::Bit(i))) out |= TModelBoard::Bit(i);
  return out;
}

int Bits(TMask m) {
  int n = 0;
  for (; m; m &= m - 1) ++n;
  return n;
}

// The n-th point (from 0) of a non-empty mask.
int NthBit(TMask m, int n) {
  for (int i = 0; i < 24; ++i)
    if (m & TModelBoard::Bit(i)) {
      if (n-- == 0) return i;
    }
  return -1;
}

// Indices of a list of points as a mask; false when the list holds a point
// twice or, if asked for, is not in board order (ring by ring).
bool MaskOfList(const TPointList& points, TMask& mask, bool boardOrder) {
  mask = 0;
  int last = -1;
  for (const TPointAddr& p : points) {
    if (!IsBoardPoint(p)) return false;
    const int i = TModelBoard::Index(p);
    if ((mask & TModelBoard::Bit(i)) || (boardOrder && i < last)) return false;
    last = i;
    mask |= TModelBoard::Bit(i);
  }
  return true;
}

std::uint8_t CodeOf(std::uint8_t player) { return player == PlayerWhite ? CellWhite : CellBlack; }
std::uint8_t Other(std::uint8_t player) { return player == PlayerWhite ? PlayerBlack : PlayerWhite; }

// ---------------------------------------------------------------- window

// A light stand-in for the game window: keeps counts and the last texts
// instead of a log, so that millions of operations stay cheap.
class TSoakEvents : public IVeloraEvents {
 public:
  bool Draw50 = true;
  bool Animations = false;
  bool NewGameAfterResult = true;
  std::function<void(std::uint8_t)> OnResult;

  int Notes = 0, SoundCount = 0, Slides = 0, Closes = 0, ResultDialogs = 0, StealIndex = -1;
  std::wstring LastNote;
  std::array<std::wstring, 4> Sounds;  // the first three and the last
  std::wstring LastSound;

  void Reset() { Notes = SoundCount = Slides = Closes = ResultDialogs = 0; }

  void Notify(const std::wstring& text) override {
    ++Notes;
    LastNote = text;
  }
  void PlaySfx(const std::wstring& name) override {
    if (SoundCount < 3) Sounds[SoundCount] = name;
    ++SoundCount;
    LastSound = name;
  }
  void RenderBoard() override {}
  void RenderHand() override {}
  void RepaintBoardArea() override {}
  void SetStealIndex(int slot) override { StealIndex = slot; }
  void StartHandSlide() override { ++Slides; }
  bool ShowResultDialog(std::uint8_t result, const std::wstring& title) override {
    ++ResultDialogs;
    if (title != ResultTitle(result)) throw std::logic_error("result dialog with a wrong title");
    if (OnResult) OnResult(result);
    return NewGameAfterResult;
  }
  void CloseMainWindow() override { ++Closes; }
  bool Draw50Enabled() const override { return Draw50; }
  bool AnimationsEnabled() const override { return Animations; }
};

// ---------------------------------------------------------------- snapshot

struct TSnapshot {
  TCells Cells{};
  int WhiteInHand = 0, BlackInHand = 0, MovesSinceMill = 0;
  std::uint8_t Turn = 0, HeldPiece = 0;
  bool GameActive = false, FromHand = false;
  TInteractState State = TInteractState::Idle;
  TPointAddr SelectedPoint = NoPoint;

  std::array<TMask, 3> Masks{};  // by cell code

  TSnapshot() = default;
  explicit TSnapshot(const TVeloraGame& g) {
    for (int i = 0; i < 24; ++i) {
      Cells[i] = g.Rings[i / 8 + 1].Points[i % 8 + 1].Piece;
      if (Cells[i] <= CellWhite) Masks[Cells[i]] |= TModelBoard::Bit(i);
    }
    WhiteInHand = g.WhiteInHand;
    BlackInHand = g.BlackInHand;
    MovesSinceMill = g.MovesSinceMill;
    Turn = g.Turn;
    HeldPiece = g.HeldPiece;
    GameActive = g.GameActive;
    FromHand = g.FromHand;
    State = g.InteractState;
    SelectedPoint = g.SelectedPoint;
  }
  TMask Mask(std::uint8_t code) const { return Masks[code]; }
  int OnBoard(std::uint8_t code) const { return Bits(Masks[code]); }
  int Hand(std::uint8_t player) const { return player == PlayerWhite ? WhiteInHand : BlackInHand; }
  int Count(std::uint8_t player) const { return Hand(player) + OnBoard(CodeOf(player)); }
};

// ---------------------------------------------------------------- soak

struct TStopGame : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TStats {
  long Games = 0, Operations = 0;
  long Results[3] = {};
  long Closed = 0, Capped = 0, Restarts = 0;
  long Placements = 0, Moves = 0, Flights = 0, Removals = 0, SkippedRemovals = 0, Refusals = 0;
};

// One game played by a random player through the operations, the way the
// window's pointer handling calls them, checked after every operation.
class TSoakGame {
 public:
  TSoakGame(std::uint64_t seed, TStats& stats) : Rng_{seed}, Stats_(stats) {
    Ev_.Animations = Rng_.Chance(50);
    Ev_.Draw50 = Rng_.Chance(80);
    Ev_.OnResult = [this](std::uint8_t result) { OnResult(result); };
  }

  void Play() {
    G_.NewGame();
    ResetModel();
    for (Op_ = 0; Op_ < kOpsPerGameCap; ++Op_) {
      ++Stats_.Operations;
      Step();
      CheckInvariants();
      if (Ended_) return;
    }
    ++Stats_.Capped;
  }

 private:
  TRandom Rng_;
  TStats& Stats_;
  TSoakEvents Ev_;
  TVeloraGame G_{Ev_};
  int Op_ = 0;
  // The operation being checked, for the failure message.
  struct TOp {
    const char* What = "";
    TPointAddr At = NoPoint;
    int Slot = 0;
  } LastOp_;
  void Did(const char* what, TPointAddr at = NoPoint, int slot = 0) { LastOp_ = {what, at, slot}; }
  bool Ended_ = false;
  int Removed_[3] = {};  // pieces removed from the board, by player code
  int Msm_ = 0;          // the model's count of turns without a mill
  // Filled by the result dialog during an operation.
  bool ResultShown_ = false;
  std::uint8_t Result_ = 0;
  TSnapshot ResultState_;
  TSnapshot Now_;
  bool NowTaken_ = false;

  [[noreturn]] void Fail(const std::string& what) const {
    std::ostringstream s;
    s << "operation " << Op_ << " (" << LastOp_.What;
    if (LastOp_.Slot) s << " " << LastOp_.Slot;
    if (LastOp_.At != NoPoint) s << " " << Name(LastOp_.At);
    s << "): " << what;
    throw TStopGame(s.str());
  }
  void Expect(bool ok, const char* what) const {
    if (!ok) Fail(what);
  }

  void ResetModel() {
    Removed_[PlayerWhite] = Removed_[PlayerBlack] = 0;
    Msm_ = 0;
  }

  static std::string Name(TPointAddr p) { return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")"; }
  TPointAddr RandomPoint() { return TModelBoard::Point(Rng_.Below(24)); }
  TPointAddr RandomOf(TMask m) { return TModelBoard::Point(NthBit(m, Rng_.Below(Bits(m)))); }

  // ------------------------------------------------------------ the player

  // The state after the operation, taken once per operation.
  const TSnapshot& Now() {
    if (!NowTaken_) {
      Now_ = TSnapshot(G_);
      NowTaken_ = true;
    }
    return Now_;
  }

  void Step() {
    NowTaken_ = false;
    Ev_.Reset();
    ResultShown_ = false;
    const TSnapshot before(G_);
    // The options and the restart button may be used at any time.
    if (Rng_.Below(1000) < 2) {
      Ev_.Draw50 = !Ev_.Draw50;
      Did("toggle the draw option");
      return;
    }
    if (Rng_.Below(5000) == 0) {
      Did("restart");
      ++Stats_.Restarts;
      G_.NewGame();
      ResetModel();
      CheckFreshGame();
      return;
    }
    switch (G_.InteractState) {
      case TInteractState::Idle: StepIdle(before); break;
      case TInteractState::Pressed: StepPressed(before); break;
      case TInteractState::Selected:
      case TInteractState::Dragging: StepHolding(before); break;
      case TInteractState::Removing: StepRemoving(before); break;
    }
  }

  void StepIdle(const TSnapshot& before) {
    const int roll = Rng_.Below(100);
    if (roll < 4) {
      Did("Esc while idle");
      G_.CancelHold();
      CheckEsc(before);
    } else if (roll < (before.Hand(before.Turn) > 0 ? 55 : 15)) {
      // A press in the hand panel: any of the ten slots, or one with a piece.
      const int inHand = before.Hand(before.Turn);
      const int slot = Rng_.Chance(30) || inHand == 0 ? Rng_.Below(10) + 1 : Rng_.Below(inHand) + 1;
      Did("press hand slot", NoPoint, slot);
      G_.FromHand = false;
      if (G_.InHand() > 0) {
        Ev_.SetStealIndex(-1);
        G_.Targets.clear();
        if (slot <= G_.InHand()) G_.BeginPlaceFromHand(slot);
      }
      CheckTakeFromHand(before, slot);
    } else {
      // A press on the board: one of the own pieces, or any point.
      TPointAddr p = RandomPoint();
      const TMask own = before.Mask(CodeOf(before.Turn));
      if (own && Rng_.Chance(70)) p = RandomOf(own);
      Did("press point", p);
      G_.FromHand = false;
      G_.BeginMove(p);
      CheckTakeFromBoard(before, p);
    }
  }

  void StepPressed(const TSnapshot& before) {
    const int roll = Rng_.Below(100);
    if (roll < 60) {
      Did("release after a press");
      G_.InteractState = TInteractState::Selected;
    } else if (roll < 95) {
      Did("drag");
      G_.InteractState = TInteractState::Dragging;
    } else {
      Did("Esc while pressed");
      G_.CancelHold();
      CheckEsc(before);
    }
  }

  void StepHolding(const TSnapshot& before) {
    const int roll = Rng_.Below(100);
    if (roll < 5) {
      Did("Esc while holding");
      G_.CancelHold();
      CheckEsc(before);
      return;
    }
    TPointAddr hover = RandomPoint();
    if (roll < 75) {
      // Mostly where the piece may go, and mostly to close a mill when it can
      // (a player who sees one takes it).
      TMask offered = 0, closing = 0;
      const std::uint8_t own = CodeOf(before.Turn);
      for (const TPointAddr& p : G_.Targets) {
        if (!IsBoardPoint(p) || before.Cells[TModelBoard::Index(p)] != CellEmpty) continue;
        const int t = TModelBoard::Index(p);
        offered |= TModelBoard::Bit(t);
        TMask after = before.Mask(own) | TModelBoard::Bit(t);
        if (IsBoardPoint(before.SelectedPoint)) after &= ~TModelBoard::Bit(TModelBoard::Index(before.SelectedPoint));
        if (OnMill(after, t)) closing |= TModelBoard::Bit(t);
      }
      if (closing && Rng_.Chance(80)) {
        hover = RandomOf(closing);
      } else if (offered) {
        hover = RandomOf(offered);
      }
    } else if (roll < 82) {
      hover = G_.SelectedPoint;
    } else if (roll < 86) {
      hover = NoPoint;
    }
    Did("release over", hover);
    const bool canDrop = IsValidPoint(G_.SelectedPoint) && IsValidPoint(hover) && hover != G_.SelectedPoint;
    if (!canDrop) {
      // The window puts the piece back.
      G_.InteractState = TInteractState::Idle;
      Ev_.SetStealIndex(-1);
      G_.Highlights.Clear();
      CheckUnchanged(before, "a piece put back");
      return;
    }
    G_.DropPiece(hover);
    CheckDrop(before, hover);
  }

  void StepRemoving(const TSnapshot& before) {
    const int roll = Rng_.Below(100);
    if (roll < 8) {
      Did("Esc while removing");
      G_.CancelHold();
      CheckEsc(before);
      return;
    }
    TPointAddr hover = RandomPoint();
    const TMask removable = Removable(before.Mask(CodeOf(Other(before.Turn))));
    if (roll < 60 && removable) {
      hover = RandomOf(removable);
    } else if (roll < 66) {
      hover = NoPoint;
    }
    Did("remove at", hover);
    G_.RemovePiece(hover);
    CheckRemove(before, hover);
  }

  // ------------------------------------------------------------ checks

  void ExpectNote(const std::wstring& text, const char* what) {
    if (Ev_.Notes != 1 || Ev_.LastNote != text) Fail(std::string("expected exactly one notification: ") + what);
    ++Stats_.Refusals;
  }

  void ExpectNoNote() { Expect(Ev_.Notes == 0, "unexpected notification"); }

  void CheckUnchanged(const TSnapshot& before, const char* what) {
    const TSnapshot& now = Now();
    if (now.Cells != before.Cells) Fail(std::string("board changed: ") + what);
    if (now.WhiteInHand != before.WhiteInHand || now.BlackInHand != before.BlackInHand)
      Fail(std::string("hands changed: ") + what);
    if (now.Turn != before.Turn) Fail(std::string("turn changed: ") + what);
    if (now.MovesSinceMill != before.MovesSinceMill) Fail(std::string("count changed: ") + what);
    if (ResultShown_) Fail(std::string("a result was shown: ") + what);
  }

  void CheckFreshGame() {
    const TSnapshot& now = Now();
    Expect(now.GameActive, "new game not active");
    Expect(now.Turn == PlayerWhite, "new game: White does not move first");
    Expect(now.WhiteInHand == 9 && now.BlackInHand == 9, "new game: hands not full");
    Expect(now.OnBoard(CellWhite) + now.OnBoard(CellBlack) == 0, "new game: board not empty");
    Expect(now.MovesSinceMill == 0, "new game: count not zero");
    Expect(now.State == TInteractState::Idle, "new game: not idle");
  }

  void CheckEsc(const TSnapshot& before) {
    CheckUnchanged(before, "Esc");
    ExpectNoNote();
    if (before.State == TInteractState::Removing) {
      Expect(G_.InteractState == TInteractState::Removing, "Esc cancelled a due removal");
    } else {
      Expect(G_.InteractState == TInteractState::Idle, "Esc did not put the piece back");
    }
  }

  void CheckTakeFromHand(const TSnapshot& before, int slot) {
    CheckUnchanged(before, "taking from the hand");
    ExpectNoNote();
    if (slot <= before.Hand(before.Turn)) {
      Expect(G_.InteractState == TInteractState::Pressed, "a piece in hand was not taken");
      Expect(G_.FromHand && G_.SelectedPoint == HandOrigin, "a hand piece has a board origin");
      Expect(G_.HeldPiece == CodeOf(before.Turn), "the hand piece has the wrong colour");
      Expect(G_.Targets.size() == 24, "a hand piece is not offered every point");
      Expect(Ev_.StealIndex == slot, "the carried slot was not set");
      Expect(Ev_.SoundCount == 1 && Ev_.Sounds[0] == sounds::Select, "no select sound");
    } else {
      Expect(G_.InteractState == TInteractState::Idle, "an empty slot gave a piece");
    }
  }

  // Where a piece at i may go, by the model: a free neighbour, or any free
  // point when the mover has three pieces or fewer.
  TMask Destinations(const TSnapshot& s, int i) const {
    const TMask empty = s.Mask(CellEmpty);
    return s.Count(s.Turn) <= 3 ? empty : (empty & Model().Adjacent[i]);
  }

  void CheckTakeFromBoard(const TSnapshot& before, TPointAddr p) {
    CheckUnchanged(before, "taking from the board");
    const int i = TModelBoard::Index(p);
    const std::uint8_t code = before.Cells[i];
    const TMask dest = Destinations(before, i);
    if (!dest) {
      ExpectNote(texts::NoDestination, "nowhere to go");
    } else if (code == CellEmpty) {
      ExpectNote(texts::NothingToMove, "nothing to move");
    } else if (code == CodeOf(before.Turn)) {
      ExpectNoNote();
      Expect(G_.InteractState == TInteractState::Pressed, "an own piece was not taken");
      Expect(G_.SelectedPoint == p && G_.HeldPiece == code && !G_.FromHand, "wrong held piece");
      TMask offered = 0;
      Expect(MaskOfList(G_.Targets, offered, false) && offered == dest, "offered destinations differ from the model");
      return;
    } else {
      ExpectNote(texts::NotYourPiece, "opponent's piece");
    }
    Expect(G_.InteractState == TInteractState::Idle, "a refused piece was taken");
  }

  void CheckDrop(const TSnapshot& before, TPointAddr target) {
    const int t = TModelBoard::Index(target);
    const std::uint8_t own = CodeOf(before.Turn);
    Expect(before.HeldPiece == own, "the held piece is not the mover's");
    if (before.Cells[t] != CellEmpty) {
      CheckUnchanged(before, "drop on an occupied point");
      ExpectNote(texts::PointOccupied, "occupied");
      Expect(G_.InteractState == TInteractState::Idle, "refused drop did not return to idle");
      return;
    }
    bool legal = before.FromHand;
    if (!before.FromHand) {
      const int o = TModelBoard::Index(before.SelectedPoint);
      Expect(before.Cells[o] == own, "the origin does not hold the mover's piece");
      legal = (Destinations(before, o) & TModelBoard::Bit(t)) != 0;
    }
    if (!legal) {
      CheckUnchanged(before, "illegal drop");
      ExpectNote(texts::CannotMoveThere, "illegal destination");
      Expect(G_.InteractState == TInteractState::Idle, "refused drop did not return to idle");
      return;
    }

    TCells expected = before.Cells;
    expected[t] = own;
    if (before.FromHand) {
      ++Stats_.Placements;
    } else {
      expected[TModelBoard::Index(before.SelectedPoint)] = CellEmpty;
      ++(before.Count(before.Turn) <= 3 ? Stats_.Flights : Stats_.Moves);
    }
    const int handAfter = before.Hand(before.Turn) - (before.FromHand ? 1 : 0);
    const bool mill = OnMill(MaskOf(expected, own), t);
    Expect(Ev_.SoundCount >= 1 && Ev_.Sounds[0] == sounds::Place, "no place sound");
    Expect(mill == (Ev_.SoundCount >= 2 && Ev_.Sounds[1] == sounds::Mill), "mill sound does not match the mill");
    if (!mill) {
      ExpectNoNote();
      CompletedTurn(before, expected, handAfter, Msm_ + 1);
      return;
    }
    const TMask removable = Removable(MaskOf(expected, CodeOf(Other(before.Turn))));
    if (!removable) {
      ++Stats_.SkippedRemovals;
      ExpectNote(texts::NothingRemovable, "nothing removable");
      CompletedTurn(before, expected, handAfter, 1);
      return;
    }
    ExpectNoNote();
    const TSnapshot& now = Now();
    Expect(now.Cells == expected, "board after forming a mill");
    Expect(now.Hand(before.Turn) == handAfter && now.Hand(Other(before.Turn)) == before.Hand(Other(before.Turn)),
           "hands after forming a mill");
    Expect(now.State == TInteractState::Removing, "a mill did not lead to a removal");
    Expect(now.Turn == before.Turn, "the turn passed before the removal");
    Expect(now.MovesSinceMill == 0, "a mill did not reset the count");
    Msm_ = 0;
    TMask offered = 0, highlighted = 0;
    Expect(MaskOfList(G_.Targets, offered, true) && offered == removable, "offered pieces differ from the removable ones");
    Expect(MaskOfList(G_.Highlights.Items(), highlighted, true) && highlighted == removable,
           "highlights differ from the removable pieces");
    Expect(G_.HighlightColor == RemovalHighlightColor, "removal highlight not red");
    Expect(!ResultShown_, "a result before the removal");
  }

  void CheckRemove(const TSnapshot& before, TPointAddr hover) {
    const std::uint8_t enemyCode = CodeOf(Other(before.Turn));
    const TMask removable = Removable(before.Mask(enemyCode));
    const int h = IsBoardPoint(hover) ? TModelBoard::Index(hover) : -1;
    if (h >= 0 && (removable & TModelBoard::Bit(h))) {
      ++Stats_.Removals;
      TCells expected = before.Cells;
      expected[h] = CellEmpty;
      ++Removed_[Other(before.Turn)];
      ExpectNoNote();
      Expect(Ev_.SoundCount >= 1 && Ev_.Sounds[0] == sounds::Delete, "no delete sound");
      CompletedTurn(before, expected, before.Hand(before.Turn), Msm_ + 1);
      return;
    }
    // Also covers a piece on a mill: it is not removable, so nothing may change.
    CheckUnchanged(before, "refused removal");
    Expect(G_.InteractState == TInteractState::Removing, "a refused removal ended the removal");
    if (h >= 0 && before.Cells[h] != CellEmpty) {
      ExpectNote(texts::CannotRemoveThis, "may not be removed");
    } else {
      ExpectNote(texts::NothingToRemoveHere, "nothing to remove");
    }
  }

  // A completed turn, given the position it left, the mover's hand and the
  // expected count of turns without a mill: the turn passes, and the game
  // ends exactly when it must. When a result was shown, the state at the
  // result dialog stands for the state after the turn.
  void CompletedTurn(const TSnapshot& before, const TCells& expected, int handAfter, int msm) {
    Msm_ = msm;
    const std::uint8_t mover = before.Turn, next = Other(before.Turn);
    const TSnapshot& decided = ResultShown_ ? ResultState_ : Now();
    Expect(decided.Cells == expected, "board after the turn");
    Expect(decided.Hand(mover) == handAfter && decided.Hand(next) == before.Hand(next), "hands after the turn");
    Expect(decided.Turn == next, "the turn did not pass");
    if (decided.MovesSinceMill != msm)
      Fail("turns without a mill: expected " + std::to_string(msm) + ", got " +
           std::to_string(decided.MovesSinceMill));
    const bool draw = Ev_.Draw50 && msm >= DrawTurnsWithoutMill;
    const bool win = !draw && decided.Count(next) <= 2;
    if (draw || win) {
      Expect(ResultShown_, draw ? "no draw at the fiftieth turn" : "no win for a player left with two pieces");
      Expect(Result_ == (draw ? ResultDraw : mover), "wrong result");
      Expect(Ev_.ResultDialogs == 1, "more than one result dialog");
      ++Stats_.Results[Result_];
      if (Ev_.NewGameAfterResult) {
        CheckFreshGame();
        Expect(G_.HandPlayer == PlayerWhite, "hand panel does not show White's hand");
        ResetModel();
      } else {
        Expect(Ev_.Closes == 1 && !G_.GameActive, "closing did not end the game");
        ++Stats_.Closed;
      }
      Ended_ = true;
      return;
    }
    Expect(!ResultShown_, "a result where the game goes on");
    Expect(G_.GameActive, "game inactive without a result");
    Expect(G_.InteractState == TInteractState::Idle, "not idle after a completed turn");
    if (Ev_.Animations) {
      Expect(Ev_.Slides == 1, "the hand panel did not slide");
      // The window switches the panel halfway through the slide; at once here.
      G_.HandPlayer = G_.Turn;
    } else {
      Expect(G_.HandPlayer == G_.Turn, "hand panel not switched");
    }
  }

  void OnResult(std::uint8_t result) {
    Expect(!ResultShown_, "a second result dialog in one operation");
    Expect(!G_.GameActive, "the board is active while the result shows");
    Expect(Ev_.LastSound == sounds::Win, "no win sound before the result");
    ResultShown_ = true;
    Result_ = result;
    ResultState_ = TSnapshot(G_);
    // Mostly the players ask for another game.
    Ev_.NewGameAfterResult = !Rng_.Chance(10);
  }

  void CheckInvariants() {
    const TSnapshot& now = Now();
    for (std::uint8_t player : {PlayerWhite, PlayerBlack}) {
      const int hand = now.Hand(player);
      Expect(hand >= 0 && hand <= 9, "hand out of range");
      if (hand + now.OnBoard(CodeOf(player)) + Removed_[player] != 9)
        Fail(std::string(player == PlayerWhite ? "White" : "Black") + "'s nine pieces are not accounted for");
    }
    Expect(now.MovesSinceMill == Msm_, "turns without a mill drifted from the model");
    if (!Ended_) Expect(now.GameActive, "inactive game without a result");
    if (now.State == TInteractState::Removing)
      Expect(Removable(now.Mask(CodeOf(Other(now.Turn)))) != 0, "removing with nothing removable");
  }
};

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  return std::strtoull(v, nullptr, 0);
}

TEST(RulesSoak, ModelBoardHasTheSixteenLines) {
  EXPECT_EQ(Model().Lines.size(), 16u);
  int segments = 0;
  for (TMask m : Model().Adjacent) segments += Bits(m);
  EXPECT_EQ(segments, 2 * 32);
}

TEST(RulesSoak, RandomGamesKeepEveryRule) {
  const std::uint64_t seed = EnvNumber("RULES_SOAK_SEED", kDefaultSeed);
  const int games = static_cast<int>(EnvNumber("RULES_SOAK_GAMES", kDefaultGames));
  const long only = static_cast<long>(EnvNumber("RULES_SOAK_GAME", static_cast<std::uint64_t>(-1)));
  TStats stats;
  const auto start = std::chrono::steady_clock::now();
  for (int game = 0; game < games; ++game) {
    if (only >= 0 && game != only) continue;
    TSoakGame soak(seed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(game + 1)), stats);
    try {
      soak.Play();
    } catch (const std::exception& e) {
      FAIL() << "seed 0x" << std::hex << seed << std::dec << ", game " << game << ", " << e.what()
             << "\nreplay: RULES_SOAK_SEED=0x" << std::hex << seed << std::dec << " RULES_SOAK_GAME=" << game;
    }
    ++stats.Games;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "soak seed 0x%llx: %ld games, %ld operations in %.2f s; results: %ld draws, %ld White, %ld Black "
      "(%ld closed), %ld capped, %ld restarts; %ld placements, %ld moves, %ld flights, %ld removals, "
      "%ld skipped removals, %ld refusals\n",
      static_cast<unsigned long long>(seed), stats.Games, stats.Operations, seconds, stats.Results[0],
      stats.Results[1], stats.Results[2], stats.Closed, stats.Capped, stats.Restarts, stats.Placements,
      stats.Moves, stats.Flights, stats.Removals, stats.SkippedRemovals, stats.Refusals);
  if (only < 0 && games >= 500) {
    // The soak is worth its time only when it reaches every ending and every kind of turn.
    EXPECT_GT(stats.Results[ResultDraw], 0);
    EXPECT_GT(stats.Results[ResultWhiteWins], 0);
    EXPECT_GT(stats.Results[ResultBlackWins], 0);
    EXPECT_GT(stats.Closed, 0);
    EXPECT_GT(stats.Flights, 0);
    EXPECT_GT(stats.SkippedRemovals, 0);
  }
}

}  // namespace
}  // namespace quarn::testing
