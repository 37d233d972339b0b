// The canvas forms of the framework's drawing helpers.
#include <windows.h>

#include <algorithm>

#include "desktop/bitmap.h"
#include "desktop/graphics.h"
#include "desktop/picture.h"
#include "kes/gdi.h"
#include "vyn/graphics.h"

namespace vyn {

using desktop::TBitmap;
using desktop::TCanvas;
using desktop::TGraphic;
using desktop::TRect;

namespace {

// Whether drawing the graphic leaves some pixels uncovered or translucent: a
// key colour, or alpha in the picture itself.
bool DrawsTransparent(const TGraphic& graphic) {
  if (graphic.Transparent()) return true;
  if (auto* raster = dynamic_cast<const desktop::TRasterImage*>(&graphic)) return raster->HasAlpha();
  return graphic.SupportsPartialTransparency();
}

}  // namespace

void DrawGraphicPlaced(TCanvas& canvas, const TRect& rect, const TGraphic* graphic, TDrawMode mode, int margin,
                       bool offScreen, std::uint8_t opacity) {
  TDrawModeSettings settings = kes::DrawModeToSettings(mode);
  settings.Margin = margin;
  DrawGraphicPlaced(canvas, rect, graphic, settings, offScreen, opacity);
}

void DrawGraphicPlaced(TCanvas& canvas, const TRect& rect, const TGraphic* graphic,
                       const TDrawModeSettings& settings, bool offScreen, std::uint8_t opacity) {
  if (graphic == nullptr || graphic->Empty()) return;
  const std::vector<TRect> places =
      kes::GetDrawModeRects(desktop::TSize{graphic->Width(), graphic->Height()}, rect, settings);
  if (!offScreen) {
    for (const TRect& place : places) kes::DrawGraphicClassic(canvas, place, graphic, opacity);
    return;
  }
  const bool transparent = DrawsTransparent(*graphic);
  for (const TRect& place : places) {
    // A fully transparent 32-bit surface of the target's size receives the
    // graphic opaque; its alpha then carries the picture's own transparency
    // into the blend at the opacity.
    TBitmap surface;
    kes::CreateAlphaBitmap(surface, rect.Width(), rect.Height());
    if (surface.Empty()) return;
    const TRect local{place.Left - rect.Left, place.Top - rect.Top, place.Right - rect.Left,
                      place.Bottom - rect.Top};
    kes::DrawGraphicClassic(*surface.Canvas(), local, graphic, 255);
    if (!transparent) {
      // GDI's opaque drawing leaves the fourth byte at 0: the covered area
      // becomes opaque.
      ::GdiFlush();
      const int left = std::max(std::min(local.Left, local.Right), 0);
      const int right = std::min(std::max(local.Left, local.Right), surface.Width());
      const int top = std::max(std::min(local.Top, local.Bottom), 0);
      const int bottom = std::min(std::max(local.Top, local.Bottom), surface.Height());
      for (int y = top; y < bottom; ++y) {
        std::uint8_t* row = surface.ScanLine(y);
        for (int x = left; x < right; ++x) row[x * 4 + 3] = 255;
      }
    }
    canvas.Draw(rect.Left, rect.Top, &surface, opacity);
  }
}

int GetMaxFontHeight(TCanvas& canvas, const std::wstring& text, int width, int height) {
  if (text.empty()) return 0;
  return FitFontHeight([&](int h) { canvas.Font()->SetHeight(h); }, [&] { return canvas.TextExtent(text); },
                       width, height);
}

}  // namespace vyn
