/*
 * Turns settings and an animation progress into plain rectangles, points and shape records for a
 * caller to draw. Each function works from its arguments alone, so a frame can be computed for any
 * progress without replaying the earlier ones. IndicatorShapes needs the indicator rectangle and
 * pen width settled first, and its vector is in drawing order. Offsets mix integer division, Trunc
 * and Round, so swapping one for another can move a stroke by a pixel.
 */
#include "kes/visual/checkbox_shapes.h"

#include <algorithm>

namespace kes {

using desktop::Round;

namespace {

int Trunc(double v) { return static_cast<int>(v); }

TIndicatorShape Line(TPoint from, TPoint to, bool borderColor = false) {
  TIndicatorShape s;
  s.Op = TIndicatorShape::Kind::Line;
  s.From = from;
  s.To = to;
  s.BorderColor = borderColor;
  return s;
}

TIndicatorShape Filled(TIndicatorShape::Kind kind, TRect r, int corner = 0) {
  TIndicatorShape s;
  s.Op = kind;
  s.Rect = r;
  s.Corner = corner;
  s.Filled = true;
  return s;
}

}  // namespace

TCheckBoxState NextCheckState(TCheckBoxState state, bool allowGrayed) {
  if (allowGrayed) {
    switch (state) {
      case TCheckBoxState::cbUnchecked: return TCheckBoxState::cbGrayed;
      case TCheckBoxState::cbGrayed: return TCheckBoxState::cbChecked;
      case TCheckBoxState::cbChecked: return TCheckBoxState::cbUnchecked;
    }
  }
  return state == TCheckBoxState::cbUnchecked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
}

// The caption gap is half the font size: border 3, a 16 pixel box and a 10 point font, aligned
// left, give TextX 3 + 16 + 5 = 24. Centring counts box and text but not that gap: width 100 and
// text 40 give x0 = 50 - 28 = 22. Contents wider than the control make x0 negative there.
TCheckBoxPlacement PlaceCheckBox(int width, int height, int boxWidth, int boxHeight, int borderWidth,
                                 TAlignment alignment, int textWidth, int fontPoints) {
  const int y0 = height / 2 - Round(boxHeight / 2.0);
  int x0 = 0;
  int textX = 0;
  switch (alignment) {
    case TAlignment::taLeftJustify:
      x0 = borderWidth;
      textX = x0 + boxWidth + Round(fontPoints / 2.0);
      break;
    case TAlignment::taRightJustify:
      x0 = width - boxWidth - borderWidth;
      textX = 0;
      break;
    case TAlignment::taCenter:
      x0 = width / 2 - (textWidth + boxWidth) / 2;
      textX = x0 + boxWidth + Round(fontPoints / 2.0);
      break;
  }
  return {{x0, y0, x0 + boxWidth, y0 + boxHeight}, textX};
}

// A 32 by 32 box gets a pen of 4; the lower limit of 2 applies to small boxes.
int IndicatorPenWidth(int boxWidth, int boxHeight) { return std::max((boxWidth + boxHeight) / 16, 2); }

std::vector<TIndicatorShape> IndicatorShapes(TCheckBoxState state, CCheckBoxDrawMode style, int progress,
                                             const TRect& indicator, int penWidth) {
  using Kind = TIndicatorShape::Kind;
  const int L = indicator.Left;
  const int T = indicator.Top;
  const int R = indicator.Right;
  const int B = indicator.Bottom;
  const int w = R - L;
  const int h = B - T;
  const int P = progress;
  std::vector<TIndicatorShape> shapes;

  // The dot of the shape style, shrinking from nothing to its full size over
  // the first half of the animation.
  const int dotDx = (R - w / 4) - (L + w / 3);
  // For an indicator from 0 to 12, dotDx is 5: the inset is 2 at progress 0 and 0 from progress 50
  // on, so the dot spans 5..7 at first and 3..9 at the end.
  const int dotR = Trunc(dotDx - std::min(P + 50, 100) / 100.0 * dotDx);
  const TRect dot{Round(L + w / 4.0) + dotR, Round(T + h / 4.0) + dotR, (R - w / 4) - dotR, (B - h / 4) - dotR};

  switch (state) {
    case TCheckBoxState::cbUnchecked: {
      if (style != CCheckBoxDrawMode::cdmDetalied) break;
      // A cross: the falling stroke first, then the rising one.
      const TPoint a{L + w / 6, T + h / 6};
      const int dx = Round(R - w / 6.0) - (L + w / 6);
      const int dy = (B - h / 4) - (T + h / 6);
      // Each stroke takes half of the progress. Once the second begins, the first must still be
      // pushed in full, because every call returns the whole picture.
      if (P <= 50) {
        const double m = std::min(P, 50) / 50.0;
        shapes.push_back(Line(a, {a.X + Trunc(m * dx), a.Y + Trunc(m * dy)}, true));
      } else {
        const double m = (P - 50) / 50.0;
        shapes.push_back(Line(a, {R - w / 6, B - h / 4}, true));
        shapes.push_back(Line({L + w / 6, B - h / 4}, {L + w / 6 + Trunc(m * dx), (B - h / 4) - Trunc(m * dy)}, true));
      }
      break;
    }
    case TCheckBoxState::cbChecked:
      switch (style) {
        case CCheckBoxDrawMode::cdmFluent:
        case CCheckBoxDrawMode::cdmSharp:
        case CCheckBoxDrawMode::cdmDetalied:
        case CCheckBoxDrawMode::cdmWin32: {
          // A tick: the short stroke down to the corner, then the long one up.
          const TPoint s{L + w / 8, T + h / 2};
          const TPoint c{R - Trunc(w * 2.9 / 4), B - Trunc(h / 3.0)};
          const TPoint e{R - w / 6, T + h / 6};
          // For an indicator from 0 to 12 the tick runs from (1,6) through (4,8) to (10,2).
          // Progress 25 ends the short stroke at (2,7); progress 75 ends the long one at (7,5).
          if (P <= 50) {
            const double m = P / 50.0;
            shapes.push_back(Line(s, {s.X + Trunc(m * (c.X - s.X)), s.Y + Trunc(m * (c.Y - s.Y))}));
          } else {
            const double m = (P - 50) / 50.0;
            shapes.push_back(Line(s, c));
            shapes.push_back(Line(c, {c.X + Trunc(m * (e.X - c.X)), c.Y + Trunc(m * (e.Y - c.Y))}));
          }
          break;
        }
        case CCheckBoxDrawMode::cdmShape:
          shapes.push_back(Filled(Kind::Ellipse, dot));
          break;
        case CCheckBoxDrawMode::cdmMinimal:
          break;
      }
      break;
    case TCheckBoxState::cbGrayed: {
      const int dx2 = (R - w / 8) - (L + w / 6);
      // Only the right edge moves. With w = h = 16 the bar is 2..2 wide at progress 0, 2..8 at 50
      // and 2..14 at 100, while top and bottom stay at 8 and 9.
      const TRect bar{L + w / 6, T + Round(h / 1.9), L + Round(w / 8.0) + Round(P / 100.0 * dx2), B - Round(h / 2.2)};
      switch (style) {
        case CCheckBoxDrawMode::cdmFluent:
          shapes.push_back(Filled(Kind::Rectangle, dot));
          break;
        case CCheckBoxDrawMode::cdmShape:
          shapes.push_back(Filled(Kind::Rectangle, {Round(L + w / 4.0), Round(T + h / 4.0),
                                                    L + w / 3 + Trunc(P / 100.0 * dotDx), B - h / 4}));
          break;
        case CCheckBoxDrawMode::cdmSharp:
          shapes.push_back(Filled(Kind::Rectangle, bar));
          break;
        case CCheckBoxDrawMode::cdmWin32:
          shapes.push_back(Filled(Kind::RoundRect, bar, penWidth));
          break;
        case CCheckBoxDrawMode::cdmDetalied: {
          const int right = L + Round(w / 8.0) + Round(P / 100.0 * dx2);
          const int corner = Round(penWidth / 2.0);
          // Two bars growing together. In small boxes their edges can meet or cross: with h = 16
          // and pen 2 the upper one has top and bottom 5, the lower one top 11 and bottom 10. They
          // are passed on unsorted.
          shapes.push_back(Filled(Kind::RoundRect,
                                  {L + Round(w / 6.0), T + Round(h / 2.5) - Round(penWidth / 3.0), right,
                                   B - Round(h / 1.3) + Round(penWidth / 2.0)},
                                  corner));
          shapes.push_back(Filled(Kind::RoundRect,
                                  {L + Round(w / 6.0), T + Round(h / 1.3) - Round(penWidth / 3.0), right,
                                   B - Round(h / 2.4) + Round(penWidth / 2.0)},
                                  corner));
          break;
        }
        case CCheckBoxDrawMode::cdmMinimal: {
          TIndicatorShape move;
          move.Op = Kind::MoveTo;
          move.From = {L + w / 4, T + h / 2};
          shapes.push_back(move);
          // The line does not grow: it appears at full length from progress 50, and before that
          // the result holds just the move.
          if (P > 49) shapes.push_back(Line({L + w / 4, T + h / 2}, {R - w / 3, B - h / 2}));
          break;
        }
      }
      break;
    }
  }
  return shapes;
}

}  // namespace kes
