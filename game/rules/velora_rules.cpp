#include "game/rules/velora_rules.h"

#include <algorithm>

namespace quarn {

namespace {

TPointList MakeAllPoints() {
  TPointList points;
  points.reserve(24);
  for (int ring = 1; ring <= 3; ++ring)
    for (int position = 1; position <= 8; ++position) points.push_back({ring, position});
  return points;
}

// Cell code of a player's pieces; 0 for an unknown player.
std::uint8_t PieceCodeOf(std::uint8_t player) {
  if (player == PlayerWhite) return CellWhite;
  if (player == PlayerBlack) return CellBlack;
  return CellEmpty;
}

}  // namespace

const std::wstring& ResultTitle(std::uint8_t result) {
  static const std::wstring none;
  switch (result) {
    case ResultDraw: return texts::ResultDrawTitle;
    case ResultWhiteWins: return texts::ResultWhiteTitle;
    case ResultBlackWins: return texts::ResultBlackTitle;
    default: return none;
  }
}

const TPointList& AllPoints() {
  static const TPointList points = MakeAllPoints();
  return points;
}

namespace {

void AppendNeighbours(TPointAddr p, TPointList& result) {
  const int ring = p.X;
  const int position = p.Y;
  if (IsMidpoint(position)) {
    if (ring == 2) {
      result.push_back({1, position});
      result.push_back({3, position});
    } else {
      result.push_back({2, position});
    }
  }
  for (const auto& line : SideLines) {
    if (line[0] == position) {
      result.push_back({ring, line[1]});
    } else if (line[1] == position) {
      result.push_back({ring, line[0]});
      result.push_back({ring, line[2]});
    } else if (line[2] == position) {
      result.push_back({ring, line[1]});
    }
  }
}

}  // namespace

TPointList Neighbours(TPointAddr p) {
  TPointList result;
  result.reserve(4);
  AppendNeighbours(p, result);
  return result;
}

void TPointSet::Add(TPointAddr p) {
  const auto at = std::lower_bound(Items_.begin(), Items_.end(), p, PointLess);
  if (at == Items_.end() || *at != p) Items_.insert(at, p);
}

bool TPointSet::Contains(TPointAddr p) const {
  return std::binary_search(Items_.begin(), Items_.end(), p, PointLess);
}

// ---------------------------------------------------------------- state

TVeloraGame::TVeloraGame(IVeloraEvents& events) : Events_(events) {
  Targets.reserve(24);
}

std::uint8_t TVeloraGame::Cell(TPointAddr p) const {
  if (!IsBoardPoint(p)) return CellEmpty;
  return Rings[p.X].Points[p.Y].Piece;
}

void TVeloraGame::SetCell(TPointAddr p, std::uint8_t code) {
  if (!IsBoardPoint(p)) return;
  Rings[p.X].Points[p.Y].Piece = code;
}

bool TVeloraGame::OwnsPiece(std::uint8_t code) const {
  if (Turn == PlayerWhite) return code == CellWhite;
  if (Turn == PlayerBlack) return code == CellBlack;
  return true;
}

int TVeloraGame::PieceCount(std::uint8_t player) const {
  int count;
  if (player == PlayerWhite) {
    count = WhiteInHand;
  } else if (player == PlayerBlack) {
    count = BlackInHand;
  } else {
    return 0;
  }
  const std::uint8_t code = PieceCodeOf(player);
  for (const TRing& ring : Rings)
    for (const TRingPoint& point : ring.Points)
      if (point.Piece == code) ++count;
  return count;
}

int TVeloraGame::InHand() const {
  if (Turn == PlayerWhite) return WhiteInHand;
  if (Turn == PlayerBlack) return BlackInHand;
  return 1;
}

void TVeloraGame::TakeFromHand() {
  if (Turn == PlayerWhite) {
    --WhiteInHand;
  } else if (Turn == PlayerBlack) {
    --BlackInHand;
  }
}

bool TVeloraGame::IsMill(TPointAddr p, std::uint8_t code) const {
  if (!IsBoardPoint(p) || Cell(p) != code) return false;
  const int ring = p.X;
  const int position = p.Y;
  if (IsMidpoint(position)) {
    const std::uint8_t a = Cell({1, position});
    if (a == Cell({2, position}) && a == Cell({3, position})) return true;
  }
  for (const auto& line : SideLines) {
    if (line[0] != position && line[1] != position && line[2] != position) continue;
    const std::uint8_t a = Cell({ring, line[0]});
    if (a == Cell({ring, line[1]}) && a == Cell({ring, line[2]})) return true;
  }
  return false;
}

int TVeloraGame::MillCount(std::uint8_t player) const {
  const std::uint8_t code = player == PlayerWhite ? CellWhite : player == PlayerBlack ? CellBlack : CellEmpty;
  int count = 0;
  for (int position = 2; position <= 8; position += 2)
    if (Cell({1, position}) == code && Cell({2, position}) == code && Cell({3, position}) == code) ++count;
  for (int ring = 1; ring <= 3; ++ring)
    for (const auto& line : SideLines)
      if (Cell({ring, line[0]}) == code && Cell({ring, line[1]}) == code && Cell({ring, line[2]}) == code)
        ++count;
  return count;
}

bool TVeloraGame::HoldsPiece() const {
  return InteractState == TInteractState::Pressed || InteractState == TInteractState::Selected ||
         InteractState == TInteractState::Dragging;
}

bool TVeloraGame::InTargets(TPointAddr p) const {
  return std::find(Targets.begin(), Targets.end(), p) != Targets.end();
}

// ---------------------------------------------------------------- operations

void TVeloraGame::NewGame() {
  Turn = PlayerWhite;
  HandPlayer = Turn;
  WhiteInHand = PiecesPerPlayer;
  BlackInHand = PiecesPerPlayer;
  GameActive = true;
  MovesSinceMill = 0;
  InteractState = TInteractState::Idle;
  for (TRing& ring : Rings)
    for (TRingPoint& point : ring.Points) point.Piece = CellEmpty;
  Events_.RenderHand();
  Events_.RenderBoard();
  Events_.RepaintBoardArea();
}

void TVeloraGame::BeginPlaceFromHand(int slot) {
  // Only a press in Idle takes a piece, and only from a slot that holds one;
  // anything else would let the hand count go below zero.
  if (!GameActive || InteractState != TInteractState::Idle || slot < 1 || slot > InHand()) return;
  InteractState = TInteractState::Pressed;
  // Every point is offered; an occupied one is refused when the piece is dropped.
  Targets = AllPoints();
  SelectedPoint = HandOrigin;
  FromHand = true;
  Events_.SetStealIndex(slot);
  HeldPiece = PieceCodeOf(Turn);
  Events_.PlaySfx(sounds::Select);
}

void TVeloraGame::BeginMove(TPointAddr point) {
  if (!GameActive || InteractState != TInteractState::Idle || !IsBoardPoint(point)) return;
  // A piece taken from the board never takes from the hand when it is dropped.
  FromHand = false;
  const std::uint8_t code = Cell(point);
  Targets.clear();
  if (PieceCount(Turn) > 3) {
    AppendNeighbours(point, Targets);
  } else {
    Targets = AllPoints();  // flying
  }
  // Occupied points are no destination; the others keep their order.
  Targets.erase(std::remove_if(Targets.begin(), Targets.end(), [this](TPointAddr p) { return Cell(p) != CellEmpty; }),
                Targets.end());

  // "Nowhere to go" is tested first, so it also answers for an empty point or
  // an opponent's piece whose surroundings are full.
  if (Targets.empty()) {
    Events_.Notify(texts::NoDestination);
  } else if (code == CellEmpty) {
    Events_.Notify(texts::NothingToMove);
  } else if (OwnsPiece(code)) {
    Events_.PlaySfx(sounds::Select);
    InteractState = TInteractState::Pressed;
    SelectedPoint = point;
    HeldPiece = code;
  } else {
    Events_.Notify(texts::NotYourPiece);
  }
}

void TVeloraGame::DropPiece(TPointAddr target) {
  if (!GameActive || !HoldsPiece() || !IsBoardPoint(target)) return;
  Highlights.Clear();
  Events_.RepaintBoardArea();

  if (Cell(target) != CellEmpty) {
    InteractState = TInteractState::Idle;
    Events_.RenderBoard();
    Events_.RenderHand();
    Events_.Notify(texts::PointOccupied);
    return;
  }
  if (!InTargets(target)) {
    InteractState = TInteractState::Idle;
    Events_.RenderBoard();
    Events_.Notify(texts::CannotMoveThere);
    return;
  }

  SetCell(target, HeldPiece);
  if (SelectedPoint.X > 0 && SelectedPoint.Y > 0) SetCell(SelectedPoint, CellEmpty);
  if (FromHand) TakeFromHand();
  Events_.PlaySfx(sounds::Place);
  if (IsMill(target, HeldPiece)) {
    // The mill sound cuts the placing sound short.
    Events_.PlaySfx(sounds::Mill);
    MovesSinceMill = 0;
    EnterRemoval();
  } else {
    InteractState = TInteractState::Idle;
    Events_.RenderBoard();
    EndTurn();
  }
}

void TVeloraGame::EnterRemoval() {
  InteractState = TInteractState::Removing;
  // White removes black pieces and Black white ones: the enemy's cell code
  // equals the player code of the one who formed the mill.
  const std::uint8_t enemy = Turn == PlayerWhite ? CellBlack : Turn == PlayerBlack ? CellWhite : CellEmpty;
  Targets.clear();
  for (const TPointAddr& p : AllPoints())
    if (Cell(p) == enemy && !IsMill(p, enemy)) Targets.push_back(p);

  if (Targets.empty()) {
    InteractState = TInteractState::Idle;
    Events_.Notify(texts::NothingRemovable);
    EndTurn();
  }
  HighlightColor = RemovalHighlightColor;
  Highlights.Clear();
  for (const TPointAddr& p : Targets) Highlights.Add(p);
  Events_.RenderBoard();
}

void TVeloraGame::RemovePiece(TPointAddr point) {
  if (!GameActive || InteractState != TInteractState::Removing) return;
  if (IsBoardPoint(point) && InTargets(point)) {
    Events_.PlaySfx(sounds::Delete);
    SetCell(point, CellEmpty);
    Highlights.Clear();
    InteractState = TInteractState::Idle;
    Events_.RenderBoard();
    EndTurn();
  } else if (IsBoardPoint(point) && Cell(point) != CellEmpty) {
    Events_.Notify(texts::CannotRemoveThis);
  } else {
    Events_.Notify(texts::NothingToRemoveHere);
  }
}

void TVeloraGame::CancelHold() {
  // A mill always leads to a removal: Esc does not let the player skip it.
  if (InteractState == TInteractState::Removing) return;
  Highlights.Clear();
  InteractState = TInteractState::Idle;
  Events_.RenderBoard();
  // A piece carried from the hand shows in its slot again.
  Events_.RenderHand();
  Events_.RepaintBoardArea();
}

void TVeloraGame::EndTurn() {
  const std::uint8_t previous = Turn;
  if (Turn == PlayerWhite) {
    Turn = PlayerBlack;
  } else if (Turn == PlayerBlack) {
    Turn = PlayerWhite;
  }
  ++MovesSinceMill;
  if (Events_.Draw50Enabled() && MovesSinceMill >= DrawTurnsWithoutMill) ShowResult(ResultDraw);
  // Reads the state the draw left behind: after a new game from the draw
  // dialog both players hold nine pieces, so nobody is judged lost.
  if (PieceCount(Turn) <= 2) ShowResult(previous);
  if (Events_.AnimationsEnabled()) {
    Events_.StartHandSlide();
  } else {
    HandPlayer = Turn;
    Events_.RenderHand();
  }
  Events_.RepaintBoardArea();
}

void TVeloraGame::ShowResult(std::uint8_t result) {
  Events_.PlaySfx(sounds::Win);
  GameActive = false;
  if (Events_.ShowResultDialog(result, ResultTitle(result))) {
    NewGame();
  } else {
    Events_.CloseMainWindow();
  }
}

}  // namespace quarn
