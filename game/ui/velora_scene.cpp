/*
 * Turns the state of the screen into plain values that can be compared, and works out from an old
 * and a new value which rectangles must be painted again. PointLooks, HandLook and OverlayLook
 * only read the screen, so the caller keeps the last result to compare with a fresh one.
 * ChangedSquares answers in board-bitmap pixels with its list already merged. OverlayDamage
 * answers in board-area pixels and may leave empty or overlapping rectangles in, which MergeDamage
 * can reduce.
 */
#include "game/ui/velora_scene.h"

#include <algorithm>

namespace quarn {

// ---------------------------------------------------------------- rectangles

TRect IntersectRects(const TRect& a, const TRect& b) {
  // Rectangles that do not meet give crossed edges: spans 0..10 and 20..30 give left 20 and right
  // 10. The result is then the default TRect, not the crossed one.
  const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom)};
  return r.IsEmpty() ? TRect{} : r;
}

TRect UnionRects(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b.IsEmpty() ? TRect{} : b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

std::vector<TRect> MergeDamage(std::vector<TRect> rects, long long slack, std::size_t maxRects) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const TRect& r) { return r.IsEmpty(); }), rects.end());
  // Merge pairs while any pair is cheap to paint as one; each merge may make
  // another pair cheap, so start over after it.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
        const TRect u = UnionRects(rects[i], rects[j]);
        const long long apart = RectArea(rects[i]) + RectArea(rects[j]);
        // The limit is the summed area plus the larger of slack and a quarter of that area. With
        // slack 0, two 10 x 10 squares 5 apart have a union of 25 x 10 = 250, which just meets 200
        // + 50 and merges; 6 apart gives 260 and they stay two.
        if (RectArea(u) <= apart + std::max(slack, apart / 4)) {
          rects[i] = u;
          // j is greater than i, so erasing it leaves rects[i] in place, and merged ends both
          // inner loops before the shifted indices are used. Each merge removes one rectangle, so
          // the outer loop must end.
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
    }
  }
  if (rects.size() > maxRects) {
    TRect all;
    for (const TRect& r : rects) all = UnionRects(all, r);
    rects.assign(1, all);
  }
  return rects;
}

// ---------------------------------------------------------------- board

TPointLooks PointLooks(const TVeloraScreen& s) {
  TPointLooks looks;
  const TRect board = s.Layout.BoardRect;
  std::size_t i = 0;
  for (int r = 1; r <= 3; ++r) {
    for (int p = 1; p <= 8; ++p, ++i) {
      const TPointAddr point{r, p};
      TPointLook& look = looks[i];
      look.Square = OffsetRect(s.Layout.PointSquare(s.Game.Rings[r].Points[p].Center), -board.Left, -board.Top);
      if (look.Square.IsEmpty()) {
        look.Square = {};
        // Picture stays -1 and the flags stay false, so a point without a square compares equal
        // whatever its state.
        continue;
      }
      const bool hover = s.Game.HoverPoint == point;
      const std::uint8_t v = s.ShownCell(point);
      if (v == CellEmpty) {
        look.Picture = hover ? txPointActive : txPoint;
      } else {
        look.Picture = v == CellBlack ? txBlack : txWhite;
        look.HoverOverlay = hover;
      }
      look.Highlight = s.Game.Highlights.Contains(point);
      if (look.Highlight) look.HighlightColor = s.Game.HighlightColor;
    }
  }
  return looks;
}

std::vector<TRect> ChangedSquares(const TPointLooks& before, const TPointLooks& after) {
  std::vector<TRect> rects;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    // A square that kept its place goes in twice; the union of the two copies is half their summed
    // area, so MergeDamage folds them into one.
    rects.push_back(before[i].Square);
    rects.push_back(after[i].Square);
  }
  // Only squares that touch are merged: a square costs a few pictures to
  // compose again, so two far apart are cheaper apart.
  const std::size_t count = rects.size();
  // With a limit of count + 1 the list can never be long enough to collapse into the single
  // bounding rectangle.
  return MergeDamage(std::move(rects), 0, count + 1);
}

// ---------------------------------------------------------------- hand panel

THandLook HandLook(const TVeloraScreen& s) {
  THandLook look;
  const TBoardLayout& lay = s.Layout;
  look.Size = {std::max(lay.HandRect.Width(), 0), std::max(lay.HandRect.Height(), 0)};
  look.Player = s.Game.HandPlayer;
  look.Count = std::min(s.HandPieceCount(), HandSlotCount);
  for (int k = 1; k <= look.Count; ++k)
    if (s.SlotCarried(k)) look.CarriedSlot = k;
  look.SlotArea = lay.SlotArea;
  look.SlotSize = lay.SlotSize;
  look.SlotRowGap = lay.SlotRowGap;
  look.SlotColumnGap = lay.SlotColumnGap;
  return look;
}

// ---------------------------------------------------------------- overlays

TOverlayLook OverlayLook(const TVeloraScreen& s, int notificationWidth, int notificationHeight) {
  TOverlayLook look;
  look.Hand = OffsetRect(s.Layout.HandRect, s.Slide.Offset, 0);
  look.Board = s.Layout.BoardRect;
  if (s.CarriesPiece()) {
    look.Carried = s.CarriedPieceRect();
    if (look.Carried.IsEmpty()) look.Carried = {};
    look.CarriedPiece = s.Game.HeldPiece;
  }
  if (s.Notification.Visible() && notificationWidth > 0 && notificationHeight > 0) {
    look.Notification = RectAt(s.NotificationRect.TopLeft(), notificationWidth, notificationHeight);
    look.NotificationOpacity = s.Notification.Opacity();
  }
  return look;
}

std::vector<TRect> OverlayDamage(const TOverlayLook& before, const TOverlayLook& after) {
  std::vector<TRect> rects;
  // The version catches a bitmap that was rendered again while its place stayed the same.
  if (before.Hand != after.Hand || before.HandVersion != after.HandVersion) {
    rects.push_back(before.Hand);
    rects.push_back(after.Hand);
  }
  if (before.Board != after.Board) {
    rects.push_back(before.Board);
    rects.push_back(after.Board);
  }
  if (before.Carried != after.Carried || before.CarriedPiece != after.CarriedPiece) {
    rects.push_back(before.Carried);
    rects.push_back(after.Carried);
  }
  if (before.Notification != after.Notification || before.NotificationOpacity != after.NotificationOpacity ||
      before.NotificationVersion != after.NotificationVersion) {
    rects.push_back(before.Notification);
    rects.push_back(after.Notification);
  }
  return rects;
}

}  // namespace quarn
