#pragma once
// The arithmetic of CCheckBox's drawing, apart from any device: where the box
// and the caption go, the check-state cycle, and the strokes and shapes of the
// indicator at a given animation progress. Portable.

#include <vector>

#include "desktop/types.h"
#include "desktop/uitypes.h"

namespace kes {

using desktop::TAlignment;
using desktop::TCheckBoxState;
using desktop::TPoint;
using desktop::TRect;

// The interaction state: hovered, focused or released; idle; pressed.
enum class CCheckBoxState { csEnter, csLeave, csDown };
DESKTOP_ENUM(CCheckBoxState, L"csEnter", L"csLeave", L"csDown")

enum class CCheckBoxDrawMode { cdmFluent, cdmSharp, cdmMinimal, cdmShape, cdmDetalied, cdmWin32 };
DESKTOP_ENUM(CCheckBoxDrawMode, L"cdmFluent", L"cdmSharp", L"cdmMinimal", L"cdmShape", L"cdmDetalied",
             L"cdmWin32")

enum class CCheckBoxPresets { ccpNone, ccpDefault, ccpFluent, ccpMetro, ccpWin32 };
DESKTOP_ENUM(CCheckBoxPresets, L"ccpNone", L"ccpDefault", L"ccpFluent", L"ccpMetro", L"ccpWin32")

// The state after a click: unchecked -> grayed -> checked -> unchecked with
// grayed allowed, otherwise unchecked <-> checked (grayed becomes unchecked).
TCheckBoxState NextCheckState(TCheckBoxState state, bool allowGrayed);

struct TCheckBoxPlacement {
  TRect Box;      // the box (right and bottom exclusive)
  int TextX = 0;  // left of the caption
};
// The box of boxWidth x boxHeight and the caption's left edge in a control of
// width x height. borderWidth is the box's pen width (its margin on the left),
// fontPoints the caption's font size, textWidth the caption's width.
TCheckBoxPlacement PlaceCheckBox(int width, int height, int boxWidth, int boxHeight, int borderWidth,
                                 TAlignment alignment, int textWidth, int fontPoints);

// One drawing operation of the indicator.
struct TIndicatorShape {
  enum class Kind { Line, Rectangle, RoundRect, Ellipse, MoveTo };
  Kind Op = Kind::Line;
  TPoint From;       // a line's start, a move's target
  TPoint To;         // a line's end
  TRect Rect;        // rectangles and ellipses (as GDI takes them: corners, not normalised)
  int Corner = 0;    // corner ellipse size of a rounded rectangle
  bool Filled = false;       // filled with the pen colour
  bool BorderColor = false;  // drawn in the box's idle border colour instead of the indicator colour
  friend bool operator==(const TIndicatorShape&, const TIndicatorShape&) = default;
};

// The indicator's pen width for a box of the given size.
int IndicatorPenWidth(int boxWidth, int boxHeight);
// The indicator inside `indicator` (the box inset by half the border width)
// for the check state and style at progress 0..100.
std::vector<TIndicatorShape> IndicatorShapes(TCheckBoxState state, CCheckBoxDrawMode style, int progress,
                                             const TRect& indicator, int penWidth);

}  // namespace kes
