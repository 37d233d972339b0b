#include "kes/gdi.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "desktop/gdiplus.h"
#include "desktop/picture.h"

namespace kes {

using desktop::TAlphaFormat;
using desktop::TPixelFormat;

namespace {

// A GDI+ bitmap over the pixels of a 32-bit premultiplied TBitmap, so that
// GDI+ draws into it with real alpha.
std::unique_ptr<Gdiplus::Bitmap> WrapPremultiplied(TBitmap& bitmap) {
  return std::make_unique<Gdiplus::Bitmap>(bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                                           PixelFormat32bppPARGB, bitmap.ScanLine(0));
}

// Runs draw on a graphics object either directly on the canvas or on an
// alpha bitmap of the given bounds (grown by `border` on every side), which is
// then blended onto the canvas.
template <class Draw>
void DrawShape(TCanvas& canvas, const TRect& bounds, int border, bool viaBitmap, Draw draw) {
  desktop::EnsureGdiPlus();
  canvas.Changing();
  if (!viaBitmap) {
    Gdiplus::Graphics g(canvas.Handle());
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    draw(g, 0, 0);
  } else {
    const int w = bounds.Width() + 2 * border;
    const int h = bounds.Height() + 2 * border;
    if (w > 0 && h > 0) {
      TBitmap layer;
      CreateAlphaBitmap(layer, w, h);
      {
        auto image = WrapPremultiplied(layer);
        Gdiplus::Graphics g(image.get());
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        draw(g, border - bounds.Left, border - bounds.Top);
      }
      canvas.Draw(bounds.Left - border, bounds.Top - border, &layer);
    }
  }
  canvas.Changed();
}

}  // namespace

void CreateAlphaBitmap(TBitmap& bitmap, int w, int h) {
  bitmap.Reset(std::max(w, 0), std::max(h, 0), TPixelFormat::pf32bit);
  bitmap.SetAlphaFormat(TAlphaFormat::afPremultiplied);
}

void GDIRectangle(TCanvas& canvas, const TRect& rect, TColor color, std::uint8_t alpha, bool viaBitmap) {
  const Gdiplus::Color c(MakeGPColor(color, alpha));
  DrawShape(canvas, rect, 0, viaBitmap, [&](Gdiplus::Graphics& g, int dx, int dy) {
    Gdiplus::SolidBrush brush(c);
    g.FillRectangle(&brush, rect.Left + dx, rect.Top + dy, rect.Width(), rect.Height());
  });
}

void GDIEllipse(TCanvas& canvas, const TRect& rect, const Gdiplus::Brush* brush, const Gdiplus::Pen* pen,
                bool viaBitmap) {
  const int border = pen ? static_cast<int>(pen->GetWidth()) : 0;
  DrawShape(canvas, rect, border, viaBitmap, [&](Gdiplus::Graphics& g, int dx, int dy) {
    const Gdiplus::Rect r(rect.Left + dx, rect.Top + dy, rect.Width(), rect.Height());
    if (brush) g.FillEllipse(brush, r);
    if (pen) g.DrawEllipse(pen, r);
  });
}

void DrawBitmapOpacity(TCanvas& canvas, const TRect& rect, const TBitmap& bitmap, std::uint8_t opacity,
                       bool smooth) {
  if (bitmap.Empty()) return;
  desktop::EnsureGdiPlus();
  canvas.Changing();
  {
    auto& source = const_cast<TBitmap&>(bitmap);
    std::unique_ptr<Gdiplus::Bitmap> image;
    if (bitmap.PixelFormat() == TPixelFormat::pf32bit) {
      // Straight alpha is drawn as such; ignored alpha as plain RGB.
      const Gdiplus::PixelFormat format = bitmap.AlphaFormat() == TAlphaFormat::afPremultiplied ? PixelFormat32bppPARGB
                                          : bitmap.AlphaFormat() == TAlphaFormat::afDefined ? PixelFormat32bppARGB
                                                                                             : PixelFormat32bppRGB;
      image = std::make_unique<Gdiplus::Bitmap>(bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(), format,
                                                source.ScanLine(0));
    } else {
      image = std::make_unique<Gdiplus::Bitmap>(bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                                                PixelFormat24bppRGB, source.ScanLine(0));
    }
    Gdiplus::Graphics g(canvas.Handle());
    g.SetSmoothingMode(Gdiplus::SmoothingModeDefault);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.SetInterpolationMode(smooth ? Gdiplus::InterpolationModeHighQuality
                                  : Gdiplus::InterpolationModeHighQualityBilinear);
    const Gdiplus::Rect dest(rect.Left, rect.Top, rect.Width(), rect.Height());
    if (opacity == 255) {
      g.DrawImage(image.get(), dest, 0, 0, bitmap.Width(), bitmap.Height(), Gdiplus::UnitPixel);
    } else {
      Gdiplus::ColorMatrix matrix = {{{1, 0, 0, 0, 0},
                                      {0, 1, 0, 0, 0},
                                      {0, 0, 1, 0, 0},
                                      {0, 0, 0, static_cast<Gdiplus::REAL>(opacity) / 255.0f, 0},
                                      {0, 0, 0, 0, 1}}};
      Gdiplus::ImageAttributes attributes;
      attributes.SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeBitmap);
      g.DrawImage(image.get(), dest, 0, 0, bitmap.Width(), bitmap.Height(), Gdiplus::UnitPixel, &attributes);
    }
  }
  canvas.Changed();
}

void DrawGraphicOpacity(TCanvas& canvas, const TRect& rect, const TGraphic* graphic, std::uint8_t opacity,
                        bool smooth) {
  if (!graphic || graphic->Empty()) return;
  if (auto* bitmap = dynamic_cast<const TBitmap*>(graphic)) {
    DrawBitmapOpacity(canvas, rect, *bitmap, opacity, smooth);
    return;
  }
  TBitmap converted;
  GraphicToBitmap(converted, graphic);
  DrawBitmapOpacity(canvas, rect, converted, opacity, smooth);
}

void DrawGraphicClassic(TCanvas& canvas, const TRect& rect, const TGraphic* graphic, std::uint8_t opacity) {
  if (!graphic) return;
  canvas.Changing();
  if (opacity == 255 || dynamic_cast<const TBitmap*>(graphic)) {
    canvas.StretchDraw(rect, graphic, opacity);
  } else {
    TBitmap converted;
    GraphicToBitmap(converted, graphic);
    canvas.StretchDraw(rect, &converted, opacity);
  }
  canvas.Changed();
}

void GraphicToBitmap(TBitmap& bitmap, const TGraphic* graphic, bool premultiply) {
  if (!graphic || graphic->Empty()) {
    bitmap.Reset(0, 0, bitmap.PixelFormat());
    return;
  }
  auto* png = dynamic_cast<const desktop::TPngImage*>(graphic);
  if (!png || png->TransparencyMode() != desktop::TPngTransparency::ptmPartial || png->Header().BitDepth != 8) {
    bitmap.Assign(graphic);
    return;
  }
  // Decoded pixels are straight B, G, R, A whatever the PNG's colour type:
  // RGBA pixels, palette entries with their tRNS alpha and grey-with-alpha
  // pixels all arrive here alike.
  const int w = png->Width();
  const int h = png->Height();
  bitmap.Reset(w, h, TPixelFormat::pf32bit);
  const std::uint8_t* src = png->Pixels().data();
  for (int y = 0; y < h; ++y) {
    std::uint8_t* dst = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x, src += 4, dst += 4) {
      const std::uint8_t a = src[3];
      for (int c = 0; c < 3; ++c) dst[c] = premultiply ? desktop::Premultiply(src[c], a) : src[c];
      dst[3] = a;
    }
  }
  bitmap.SetAlphaFormat(premultiply ? TAlphaFormat::afPremultiplied : TAlphaFormat::afDefined);
  bitmap.SetTransparent(false);
}

}  // namespace kes
