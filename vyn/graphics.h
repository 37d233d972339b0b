#pragma once
// The framework's drawing helpers: pictures placed in a rectangle by a draw
// mode, and the fitting of a font to a box. Placement and the font search are
// the Kes ones (kes/graphics.h); the differences are the off-screen form of
// the placed drawing and the font search by pixel height instead of points.
//
// The font search over callbacks is portable; the canvas forms are Windows
// only.

#include <cstdint>
#include <functional>
#include <string>

#include "desktop/types.h"
#include "kes/graphics.h"
#include "kes/types.h"

namespace desktop {
class TCanvas;
class TGraphic;
}  // namespace desktop

namespace vyn {

using kes::TDrawMode;
using kes::TDrawModeSettings;

// The font height search of GetMaxFontHeight over callbacks: setHeight
// applies a font height (negative: character height in pixels), measure
// gives the text's extent at the height last applied. From -10 the font
// grows (the height falls by 1, at least once) while the extent is narrower
// and lower than the box; then it shrinks (the height rises by 1, at least
// once) until the extent fits or the height reaches 1. Returns the height
// (left applied).
int FitFontHeight(const std::function<void(int)>& setHeight, const std::function<desktop::TSize()>& measure,
                  int width, int height);

#if defined(_WIN32)
// Draws the graphic into the rectangle placed by the draw mode, after
// shrinking the rectangle by the margin. Directly, each placement gets the
// canvas's stretched drawing at the opacity; offScreen draws each placement
// into a transparent 32-bit bitmap of the rectangle's size first and blends
// that at the opacity.
void DrawGraphicPlaced(desktop::TCanvas& canvas, const desktop::TRect& rect, const desktop::TGraphic* graphic,
                       TDrawMode mode, int margin = 0, bool offScreen = false, std::uint8_t opacity = 255);
void DrawGraphicPlaced(desktop::TCanvas& canvas, const desktop::TRect& rect, const desktop::TGraphic* graphic,
                       const TDrawModeSettings& settings, bool offScreen = false, std::uint8_t opacity = 255);

// The font height (negative for ordinary boxes) at which the text fits the
// box, left on the canvas font; 0 for an empty text, 1 when nothing fits.
int GetMaxFontHeight(desktop::TCanvas& canvas, const std::wstring& text, int width, int height);
#endif

}  // namespace vyn
