#pragma once
// Where everything of the board area goes: the sizes that follow the window's
// height, the hand panel with its ten slots, the 4 : 3 board with its three
// rings and 24 points, and the four bottom-bar buttons. Also the hit tests that
// turn a pointer position into a point, a hand slot or a button.
//
// All values are pixels of the board area (the `DrawBox`), except the button
// rectangles, which are pixels of the bottom bar (the `ButtonBox`).
//
// Portable: no window is needed to compute any of it.

#include <array>
#include <string>

#include "desktop/types.h"
#include "game/rules/velora_rules.h"

namespace quarn {

using desktop::TPoint;
using desktop::TRect;

// The window's size at design time (client area); the window opens with it.
constexpr int DesignClientWidth = 1104;
constexpr int DesignClientHeight = 738;
// Space the title bar leaves above the board area, and the free band at the
// right of the board area and the bottom bar.
constexpr int BoardAreaTopMargin = 80;
constexpr int BoardAreaRightMargin = 40;
// Hand slots: two columns of five.
constexpr int HandSlotCount = 10;
// Bottom-bar buttons: menu, restart, settings, credits.
constexpr int BarButtonCount = 4;

// The sizes that depend only on the window's client height.
struct TScreenSizes {
  int FontSize = 0;           // the window font's size in points (also the notifications')
  int ButtonBoxHeight = 0;    // height of the bottom bar
  int NotificationHeight = 80;
  int NotificationWidth = 300;
};

TScreenSizes ComputeSizes(int clientHeight);

struct TBoardLayout {
  TRect HandRect;             // the hand panel; its top-left corner is (0, 0)
  TRect SlotArea;             // the part of HandRect that holds the slots
  int SlotSize = 0;
  int SlotColumnGap = 0;
  int SlotRowGap = 0;
  TRect BoardRect;            // the board, 4 : 3, right of the hand panel
  int RingSpacing = 0;        // distance between rings
  int BoardMargin = 0;        // distance from the board's edge to the outer ring
  int PointSize = 0;          // side of a point's square (drawn piece and hit area)
  std::array<TRect, BarButtonCount> ButtonRects{};  // bottom-bar pixels

  // Hand slot k (1 .. 10) in hand-panel pixels: slots 1 and 2 form the first
  // row, odd slots the left column.
  TRect SlotRect(int slot) const;
  // The square drawn and hit-tested for a point whose centre is `center`.
  TRect PointSquare(TPoint center) const;
};

// Computes the layout for a window of the given client height whose board
// area and bottom bar have the given client rectangles, and writes the rings'
// Bounds and HalfSize and every point's Center.
//
// A window too narrow to leave room for a board right of the hand panel gets
// an empty board (width and height 0) instead of one with a negative size.
TBoardLayout ComputeLayout(int clientHeight, const TRect& drawBoxClient, const TRect& buttonBoxClient,
                           TOneBased<TRing, 3>& rings);

// The point whose square holds p, or NoPoint. Where squares of two rings
// overlap, the inner ring wins.
TPointAddr HitTestPoint(const TOneBased<TRing, 3>& rings, const TBoardLayout& layout, TPoint p);
// The hand slot (1 .. inHand) whose square holds p, or 0. Only the slots that
// hold a piece count.
int HitTestSlot(const TBoardLayout& layout, int inHand, TPoint p);
// The index (0 .. 3) of the first bottom-bar button whose rectangle holds p,
// or -1.
int HitTestButton(const TBoardLayout& layout, TPoint p);

// The rectangle `size` placed with its top-left corner at `origin`.
inline TRect RectAt(TPoint origin, int width, int height) {
  return {origin.X, origin.Y, origin.X + width, origin.Y + height};
}
inline TRect OffsetRect(const TRect& r, int dx, int dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}
inline TRect InflateRect(const TRect& r, int dx, int dy) {
  return {r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy};
}

// The debug overlay's line: "Scale <height / width>, Turn: <turn>, Pieces Left:
// W-<white> B-<black>, Quarn BLACK: <mills>, Quarn WHITE: <mills>". The scale
// is written with up to 15 significant digits and the given decimal separator.
std::wstring DebugLine(int areaWidth, int areaHeight, const TVeloraGame& game, wchar_t decimalSeparator);

}  // namespace quarn
