#pragma once
// The rules of "Velora" (Nine Men's Morris for two players at one mouse): the
// board, the one game state, and every operation of a turn from taking a piece
// to the end of the game.
//
// This module knows nothing about windows. It answers through IVeloraEvents,
// which the game window implements: notifications, sounds, re-rendering the
// board and the hand panel, the hand-panel slide, the carried hand slot and the
// result dialog. The window also reads and writes some fields of the state
// directly (the interaction state, the point under the pointer, highlights and
// the pixel geometry of the rings), which is why they are public.
//
// House rules that set this game apart from the tournament rules:
//  - while pieces remain in hand a player may still move a piece on the board;
//  - a player flies when his pieces in hand plus on the board number 3 or fewer;
//  - a piece on a mill is never removed; if every opposing piece lies on a
//    mill, the removal is skipped.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/types.h"

namespace quarn {

// ---------------------------------------------------------------- codes

// A point of the board: X holds the ring (1 outer .. 3 inner), Y the position
// (1 .. 8 clockwise from the top-left corner).
using TPointAddr = desktop::TPoint;

constexpr TPointAddr NoPoint{-1, -1};    // nothing under the pointer / nothing selected
constexpr TPointAddr HandOrigin{0, 0};   // origin of a piece taken from the hand

// Valid in the sense of the pointer handling: neither coordinate is -1. The
// hand origin (0, 0) is valid but does not lie on the board.
constexpr bool IsValidPoint(TPointAddr p) { return p.X != -1 && p.Y != -1; }
constexpr bool IsBoardPoint(TPointAddr p) { return p.X >= 1 && p.X <= 3 && p.Y >= 1 && p.Y <= 8; }
constexpr bool IsMidpoint(int position) { return position % 2 == 0; }

// Cell codes.
constexpr std::uint8_t CellEmpty = 0;
constexpr std::uint8_t CellBlack = 1;
constexpr std::uint8_t CellWhite = 2;

// Player codes; a player's pieces carry the cell code 3 - player.
constexpr std::uint8_t PlayerWhite = 1;
constexpr std::uint8_t PlayerBlack = 2;

// Result codes of a decided game.
constexpr std::uint8_t ResultDraw = 0;
constexpr std::uint8_t ResultWhiteWins = 1;
constexpr std::uint8_t ResultBlackWins = 2;

// Pieces each player starts with, all in hand.
constexpr int PiecesPerPlayer = 9;
// Turns without a mill after which the game is drawn (when the option is on).
constexpr int DrawTurnsWithoutMill = 50;

// Position triples of the four sides; each applies to every ring. The order
// inside a triple decides the order of Neighbours.
inline constexpr std::array<std::array<int, 3>, 4> SideLines{{{1, 2, 3}, {3, 4, 5}, {5, 6, 7}, {7, 8, 1}}};

// Colour of the overlay on the pieces that may be removed.
constexpr desktop::TColor RemovalHighlightColor = desktop::RGBColor(255, 0, 0);

// ---------------------------------------------------------------- texts

// Verdicts shown to the players as notifications.
namespace texts {
inline const std::wstring NoDestination = L"Piesa aceasta nu are unde să se mute!";
inline const std::wstring NothingToMove = L"Nu este nimic de mutat aici!";
inline const std::wstring NotYourPiece = L"Piesa accea nu îți aparține!";
inline const std::wstring PointOccupied = L"O piesa deja se afla pe acea pozitie!";
inline const std::wstring CannotMoveThere = L"Nu poți muta acolo!";
inline const std::wstring NothingRemovable = L"Nici o piesă a adversarului nu se poate șterge!";
inline const std::wstring CannotRemoveThis = L"Nu poti șterge piesa aceasta!";
inline const std::wstring NothingToRemoveHere = L"Nu este nici-o piesă de șters aici!";
// Titles of the result dialog.
inline const std::wstring ResultDrawTitle = L"Este o egalitate!";
inline const std::wstring ResultWhiteTitle = L"Alb a câștigat!";
inline const std::wstring ResultBlackTitle = L"Negru a câștigat!";
}  // namespace texts

// Sound effects, by file name in the textures folder.
namespace sounds {
inline const std::wstring Select = L"select.wav";
inline const std::wstring Place = L"place.wav";
inline const std::wstring Mill = L"mill.wav";
inline const std::wstring Delete = L"delete.wav";
inline const std::wstring Win = L"win.wav";
}  // namespace sounds

// The dialog title of a result code; empty for an unknown code.
const std::wstring& ResultTitle(std::uint8_t result);

// ---------------------------------------------------------------- events

// What the rules ask of the game window. Every call happens on the thread
// that called the rule operation, in the order the operation makes it.
class IVeloraEvents {
 public:
  virtual ~IVeloraEvents() = default;

  // Shows a notification (the window also plays "notif.wav" for it).
  virtual void Notify(const std::wstring& text) = 0;
  // Plays a sound effect by file name; never fails visibly.
  virtual void PlaySfx(const std::wstring& name) = 0;
  // Redraws the board bitmap.
  virtual void RenderBoard() = 0;
  // Redraws the hand-panel bitmap.
  virtual void RenderHand() = 0;
  // Repaints the board area from the bitmaps.
  virtual void RepaintBoardArea() = 0;
  // Records which hand slot (1-based, -1 for none) is being carried and
  // re-renders the hand panel when it changed.
  virtual void SetStealIndex(int slot) = 0;
  // Starts sliding the hand panel out and back in; halfway through, the
  // window sets HandPlayer to Turn and re-renders the hand panel.
  virtual void StartHandSlide() = 0;
  // Shows the result dialog modally with the given title. Returns true when
  // the players asked for a new game.
  virtual bool ShowResultDialog(std::uint8_t result, const std::wstring& title) = 0;
  // Asks the main window to close (which saves the settings and ends the program).
  virtual void CloseMainWindow() = 0;

  // Options, read at the moment they matter.
  virtual bool Draw50Enabled() const = 0;
  virtual bool AnimationsEnabled() const = 0;
};

// ---------------------------------------------------------------- board

// A fixed array indexed from 1, as rings and positions are numbered.
template <typename T, int N>
struct TOneBased {
  std::array<T, N> Items{};
  T& operator[](int i) { return Items[static_cast<std::size_t>(i - 1)]; }
  const T& operator[](int i) const { return Items[static_cast<std::size_t>(i - 1)]; }
  auto begin() { return Items.begin(); }
  auto end() { return Items.end(); }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }
  static constexpr int Count = N;
};

struct TRingPoint {
  desktop::TPoint Center;    // where the point is drawn and hit-tested (written by the window)
  std::uint8_t Piece = CellEmpty;
};

struct TRing {
  TOneBased<TRingPoint, 8> Points;
  desktop::TRect Bounds;     // the ring's square in pixels (written by the window)
  desktop::TPoint HalfSize;  // half the width and height of Bounds (written by the window)
};

using TPointList = std::vector<TPointAddr>;

// Orders points ring by ring, then by position.
constexpr bool PointLess(TPointAddr a, TPointAddr b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; }

// A sorted set of points (the highlighted points).
class TPointSet {
 public:
  void Add(TPointAddr p);
  bool Contains(TPointAddr p) const;
  void Clear() { Items_.clear(); }
  bool Empty() const { return Items_.empty(); }
  std::size_t Size() const { return Items_.size(); }
  auto begin() const { return Items_.begin(); }
  auto end() const { return Items_.end(); }
  const TPointList& Items() const { return Items_; }

 private:
  TPointList Items_;
};

enum class TInteractState : std::uint8_t {
  Idle = 0,      // no piece is held; a press may take one
  Pressed = 1,   // a piece has just been taken (button still down)
  Selected = 2,  // a piece is held after a click; the next release tries to drop it
  Dragging = 3,  // a piece is carried with the button down; the release tries to drop it
  Removing = 4,  // a mill was formed; the next release tries to remove a piece
};

// The 24 points, (1,1) .. (1,8), (2,1) .. (3,8).
const TPointList& AllPoints();
// The points joined to p by a line segment: for a midpoint first those on the
// other rings, then those on its own ring in the order of SideLines.
TPointList Neighbours(TPointAddr p);

// ---------------------------------------------------------------- game

// The state of the one game being played, with the operations of a turn.
// Owned by the game window; nothing of it is saved.
class TVeloraGame {
 public:
  explicit TVeloraGame(IVeloraEvents& events);

  TVeloraGame(const TVeloraGame&) = delete;
  TVeloraGame& operator=(const TVeloraGame&) = delete;

  // --- state
  std::uint8_t Turn = PlayerWhite;        // player to move
  std::uint8_t HandPlayer = PlayerWhite;  // player whose hand the panel shows; 0 shows ten slots
  int WhiteInHand = PiecesPerPlayer;
  int BlackInHand = PiecesPerPlayer;
  int MovesSinceMill = 0;                 // turns completed since the last mill
  bool GameActive = true;                 // the board accepts pointer input
  TInteractState InteractState = TInteractState::Idle;
  bool FromHand = false;                  // the held piece comes from the hand
  std::uint8_t HeldPiece = CellEmpty;     // cell code of the held piece
  TPointAddr SelectedPoint = NoPoint;     // origin of the held piece; HandOrigin for the hand
  TPointAddr HoverPoint = NoPoint;        // point under the pointer (kept by the window)
  TPointList Targets;                     // legal destinations; while Removing, removable pieces
  TPointSet Highlights;                   // points drawn with the highlight overlay
  desktop::TColor HighlightColor = RemovalHighlightColor;
  TOneBased<TRing, 3> Rings;

  // --- board access
  // Cell code at p; CellEmpty for a point off the board.
  std::uint8_t Cell(TPointAddr p) const;
  // Stores a cell code; a point off the board is ignored.
  void SetCell(TPointAddr p, std::uint8_t code);

  // --- questions
  // Whether a piece of this cell code belongs to the player to move.
  bool OwnsPiece(std::uint8_t code) const;
  // Pieces in hand plus pieces on the board; 0 for an unknown player.
  int PieceCount(std::uint8_t player) const;
  // Pieces in hand of the player to move.
  int InHand() const;
  // Whether p holds code and completes a line of that code through p.
  bool IsMill(TPointAddr p, std::uint8_t code) const;
  // Full lines of the player's colour; a piece on two full lines counts twice.
  int MillCount(std::uint8_t player) const;

  // --- operations
  // Resets the state to White's first move on an empty board and redraws.
  void NewGame();
  // Takes one piece from the hand of the player to move.
  void TakeFromHand();
  // The button went down over hand slot k (1 <= k <= InHand()) while Idle.
  void BeginPlaceFromHand(int slot);
  // The button went down over a board point while Idle.
  void BeginMove(TPointAddr point);
  // The held piece is released over a board point other than its origin.
  void DropPiece(TPointAddr target);
  // A mill was formed: offer the opponent's removable pieces.
  void EnterRemoval();
  // The button was released while Removing, over point (or NoPoint).
  void RemovePiece(TPointAddr point);
  // Esc: the held piece goes back where it came from. A removal that is due
  // stays due: the player who formed the mill still removes a piece.
  void CancelHold();
  // Completes a turn: passes it, counts it, and decides the game when it ends.
  void EndTurn();
  // Announces a decided game and starts a new one or closes the program.
  void ShowResult(std::uint8_t result);

 private:
  bool HoldsPiece() const;
  bool InTargets(TPointAddr p) const;

  IVeloraEvents& Events_;
};

}  // namespace quarn
