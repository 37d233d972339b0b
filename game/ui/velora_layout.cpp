#include "game/ui/velora_layout.h"

#include <algorithm>
#include <cstdio>

namespace quarn {

using desktop::Round;

TScreenSizes ComputeSizes(int clientHeight) {
  TScreenSizes s;
  s.FontSize = clientHeight / 40;
  s.ButtonBoxHeight = clientHeight / 14;
  s.NotificationHeight = clientHeight / 12;
  s.NotificationWidth = Round(s.NotificationHeight * 3.75);
  return s;
}

TRect TBoardLayout::SlotRect(int slot) const {
  int left = SlotArea.Left;
  int top = SlotArea.Top;
  if (slot % 2 == 0) left += SlotSize + SlotColumnGap;
  top += ((slot - 1) / 2) * (SlotSize + SlotRowGap);
  return {left, top, left + SlotSize, top + SlotSize};
}

TRect TBoardLayout::PointSquare(TPoint center) const {
  const int s = PointSize / 2;
  return {center.X - s, center.Y - s, center.X + s, center.Y + s};
}

namespace {

// Where each position sits on its ring, in half sizes from the top-left corner.
constexpr int PositionDX[9] = {0, 0, 1, 2, 2, 2, 1, 0, 0};
constexpr int PositionDY[9] = {0, 0, 0, 0, 1, 2, 2, 2, 1};

}  // namespace

TBoardLayout ComputeLayout(int clientHeight, const TRect& drawBoxClient, const TRect& buttonBoxClient,
                           TOneBased<TRing, 3>& rings) {
  TBoardLayout lay;
  const int h = clientHeight;
  // R: the board area with its bottom raised by 100, room for the notification.
  const int areaWidth = drawBoxClient.Width();
  const int areaHeight = drawBoxClient.Height() - 100;

  // Hand panel, 13 : 30.
  const int w = Round(h * 130 / 500.0);
  lay.HandRect = {0, 0, w, Round(w * 2.3076923076923075)};
  lay.SlotArea = {lay.HandRect.Left + w / 8, lay.HandRect.Top + w / 20, lay.HandRect.Right - w / 8,
                  lay.HandRect.Bottom - w / 12};
  lay.SlotSize = w / 3;
  lay.SlotColumnGap = lay.SlotArea.Width() - 2 * lay.SlotSize;
  lay.SlotRowGap = Round((lay.SlotArea.Height() - 5 * lay.SlotSize) / 4.0);

  // Board: 4 : 3, from the height when the width allows, else from the width,
  // then centred in the space right of the hand panel.
  TRect board{w + 20, 0, areaWidth - 80, areaHeight};
  {
    const int bw = board.Width();
    const int bh = board.Height();
    const int a = static_cast<int>(bh * 1.3333333333333333);
    const int b = static_cast<int>(bw * 0.75);
    if (a + board.Left <= areaWidth) {
      board.Right = board.Left + a;
    } else {
      board.Bottom = board.Top + b;
    }
    // No room at all (a window far taller than wide): an empty board rather
    // than one turned inside out.
    board.Right = std::max(board.Right, board.Left);
    board.Bottom = std::max(board.Bottom, board.Top);
    const int shift = (areaWidth - board.Right) / 2;
    board.Left += shift;
    board.Right += shift;
  }
  lay.BoardRect = board;
  const int W = board.Width();
  const int H = board.Height();
  lay.RingSpacing = Round(H * 0.13333333333333333);
  lay.BoardMargin = Round(H * 0.06666666666666667);
  lay.PointSize = Round(H * 0.11666666666666667);

  for (int r = 1; r <= 3; ++r) {
    TRing& ring = rings[r];
    const int g = lay.BoardMargin + (r - 1) * lay.RingSpacing;
    ring.Bounds = OffsetRect({g, g, W - g, H - g}, board.Left, board.Top);
    ring.HalfSize = {ring.Bounds.Width() / 2, ring.Bounds.Height() / 2};
    for (int p = 1; p <= 8; ++p) {
      ring.Points[p].Center = {ring.Bounds.Left + PositionDX[p] * ring.HalfSize.X,
                               ring.Bounds.Top + PositionDY[p] * ring.HalfSize.Y};
    }
  }

  // Bottom bar: squares as tall as the bar less 5 above and below, from 25 in;
  // the menu button stands 30 apart from the others, which are 10 apart.
  const TRect inner{buttonBoxClient.Left + 25, buttonBoxClient.Top + 5, buttonBoxClient.Right - 25,
                    buttonBoxClient.Bottom - 5};
  const int side = inner.Height();
  int x = inner.Left;
  for (int i = 0; i < BarButtonCount; ++i) {
    lay.ButtonRects[static_cast<std::size_t>(i)] = {x, inner.Top, x + side, inner.Top + side};
    x += side + (i == 0 ? 30 : 10);
  }
  return lay;
}

TPointAddr HitTestPoint(const TOneBased<TRing, 3>& rings, const TBoardLayout& layout, TPoint p) {
  TPointAddr hit = NoPoint;
  for (int r = 1; r <= 3; ++r) {
    for (int pos = 1; pos <= 8; ++pos) {
      if (layout.PointSquare(rings[r].Points[pos].Center).Contains(p)) {
        hit = {r, pos};
        break;  // the next ring is still searched; a hit there replaces this one
      }
    }
  }
  return hit;
}

int HitTestSlot(const TBoardLayout& layout, int inHand, TPoint p) {
  const int n = std::min(inHand, HandSlotCount);
  for (int k = 1; k <= n; ++k)
    if (layout.SlotRect(k).Contains(p)) return k;
  return 0;
}

int HitTestButton(const TBoardLayout& layout, TPoint p) {
  for (int i = 0; i < BarButtonCount; ++i)
    if (layout.ButtonRects[static_cast<std::size_t>(i)].Contains(p)) return i;
  return -1;
}

std::wstring DebugLine(int areaWidth, int areaHeight, const TVeloraGame& game, wchar_t decimalSeparator) {
  std::wstring scale = L"0";
  if (areaWidth != 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", static_cast<double>(areaHeight) / areaWidth);
    scale.clear();
    for (const char* c = buffer; *c; ++c) scale += (*c == '.') ? decimalSeparator : static_cast<wchar_t>(*c);
  }
  return L"Scale " + scale + L", Turn: " + std::to_wstring(game.Turn) + L", Pieces Left: W-" +
         std::to_wstring(game.WhiteInHand) + L" B-" + std::to_wstring(game.BlackInHand) + L", Quarn BLACK: " +
         std::to_wstring(game.MillCount(PlayerBlack)) + L", Quarn WHITE: " +
         std::to_wstring(game.MillCount(PlayerWhite));
}

}  // namespace quarn
