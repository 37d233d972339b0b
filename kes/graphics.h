#pragma once
// The Kes drawing helpers: colour arithmetic, picture placement by draw mode,
// text wrapping and layout, font fitting, gradients and rounded-area copies.
//
// The arithmetic is portable and takes a measuring callback where text sizes
// are needed; the canvas forms at the end (Windows only) measure and draw
// with a desktop::TCanvas.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "desktop/colors.h"
#include "desktop/persistent.h"
#include "desktop/types.h"
#include "kes/types.h"

namespace desktop {
class TCanvas;
}  // namespace desktop

namespace kes {

using desktop::TColor;
using desktop::TPoint;
using desktop::TRect;
using desktop::TSize;

// ---------------------------------------------------------------- colours

// Each of R, G, B plus amount, clamped to 0..255; system colours resolved.
TColor ChangeColorLight(TColor color, int amount);
// Per channel a + (b - a) * t div 255, with t taken as an 8-bit value.
TColor BlendColors(TColor a, TColor b, int t);
// The grey of the channel mean (R + G + B) div 3; system colours resolved.
TColor GrayColor(TColor color);
// A GDI+ ARGB value from the colour's own bytes and an alpha.
std::uint32_t MakeGPColor(TColor color, std::uint8_t alpha);
// The colour of column i of a horizontal gradient over `width` columns:
// start + Ceil(i * (end - start) / width) per channel (both resolved).
TColor GradientColumnColor(TColor start, TColor end, int i, int width);

// ---------------------------------------------------------------- placement

enum class TDrawMode { Fill, Fit, Stretch, Center, CenterFill, Center3Fill, CenterFit, Normal, Tile };
DESKTOP_ENUM(TDrawMode, L"Fill", L"Fit", L"Stretch", L"Center", L"CenterFill", L"Center3Fill", L"CenterFit",
             L"Normal", L"Tile")

TDrawModeSettings DrawModeToSettings(TDrawMode mode);
// The rectangles a graphic of the given size is drawn into inside target
// (several when tiled); empty for a graphic without pixels.
std::vector<TRect> GetDrawModeRects(TSize graphic, const TRect& target, const TDrawModeSettings& settings);
inline std::vector<TRect> GetDrawModeRects(TSize graphic, const TRect& target, TDrawMode mode) {
  return GetDrawModeRects(graphic, target, DrawModeToSettings(mode));
}

// ---------------------------------------------------------------- text

// Measures a text in the current font (width, height).
using TTextMeasure = std::function<TSize(const std::wstring& text)>;

// Bits of the text flags of DrawTextRect and MeasureTextRect.
enum TTextFlag : unsigned {
  tfWrap = 1u << 0,
  tfVerticalCenter = 1u << 2,
  tfBottom = 1u << 3,
  tfLeft = 1u << 4,
  tfCenter = 1u << 5,
  tfRight = 1u << 6,
  tfNoClip = 1u << 7,
  tfPrefix = 1u << 8,       // process "&" prefixes (off unless set)
  tfEndEllipsis = 1u << 9,
  tfAutoWrap = 1u << 10,    // wrap when the text is wider than the rectangle
};

// Splits a text into lines no wider than `width` where spaces allow: "\n\r"
// and LF count as CR; a CR starts a new line; a word that would overflow the
// current line starts a new one (an over-long first word leaves an empty first
// line). Every word but the last keeps its trailing space.
std::vector<std::wstring> WrapTextLines(const std::wstring& text, int width, const TTextMeasure& measure);
// The two halves of the wrapping, for wrappers that split words their own
// way: line ends made single CRs ("\n\r" is one break, any other LF one), and
// entries (words with their trailing space, and "\r" breaks) packed into lines
// no wider than `width`.
std::wstring NormalizeLineBreaks(const std::wstring& source);
std::vector<std::wstring> PackWrapEntries(const std::vector<std::wstring>& entries, int width,
                                          const TTextMeasure& measure);
// The height of a line, or of "|" when the line measures 0 high.
int LineHeight(const std::wstring& line, const TTextMeasure& measure);

// The placement of text in a rectangle as DrawTextRect does it.
struct TTextLayout {
  bool Wrapped = false;
  TRect Bounds;                    // the rectangle after the inset
  std::vector<std::wstring> Lines; // wrapped layout
  std::vector<TRect> LineRects;    // one per line
};
TTextLayout LayoutTextRect(const TRect& rect, const std::wstring& text, unsigned flags, int inset,
                           const TTextMeasure& measure);
// The rectangle the laid-out text occupies: from the first line's top to the
// last line's bottom (the inset rectangle for a single line).
TRect MeasureTextLayout(const TTextLayout& layout);

// The font size search of GetMaxFontSize over callbacks: setSize applies a
// size, measure gives the text's extent at the size last applied. Starts at
// 10, grows while the extent is narrower and lower than the box, then shrinks
// until it fits or reaches 1. Returns the size (left applied).
int FitFontSize(const std::function<void(int)>& setSize, const std::function<TSize()>& measure, int maxWidth,
                int maxHeight);

// ---------------------------------------------------------------- rounded copies

struct TCopyStrip {
  TRect Source;
  TRect Dest;
  friend bool operator==(const TCopyStrip&, const TCopyStrip&) = default;
};
// The strips CopyRoundRect copies: the rounded top and bottom bands as
// horizontal strips traced along the corner curve, then the middle block.
std::vector<TCopyStrip> RoundRectCopyStrips(TRoundRect source, TRoundRect dest, int inset);

// ---------------------------------------------------------------- INI helper

// The growing-buffer read of ReadStringUnlimited: read(buffer, size) fills the
// buffer and returns the copied length; while that length reaches size - 1
// the buffer doubles and the read repeats. Empty for a size below 1.
std::wstring ReadGrowingString(int size, const std::function<int(wchar_t* buffer, int size)>& read);

#if defined(_WIN32)
// ---------------------------------------------------------------- canvas forms

std::vector<std::wstring> WrapTextLines(desktop::TCanvas& canvas, const std::wstring& text, const TRect& rect);
int LineHeight(desktop::TCanvas& canvas, const std::wstring& line);
// Draws text in the rectangle by the flags (see TTextFlag) after an inset.
void DrawTextRect(desktop::TCanvas& canvas, const TRect& rect, const std::wstring& text, unsigned flags,
                  int inset = 0);
TRect MeasureTextRect(desktop::TCanvas& canvas, const TRect& rect, const std::wstring& text, unsigned flags,
                      int inset = 0);
// The largest font size at which the text fits the box (left on the canvas
// font); 0 for an empty text.
int GetMaxFontSize(desktop::TCanvas& canvas, const std::wstring& text, int maxWidth, int maxHeight);
// One vertical line per column from startColor to endColor.
void GradientFillHorizontal(desktop::TCanvas& canvas, const TRect& rect, TColor startColor, TColor endColor);
// Copies the area inside the source's rounded rectangle to the destination,
// leaving the destination's pixels outside the rounded corners as they are.
void CopyRoundRect(desktop::TCanvas& source, const TRoundRect& sourceRect, desktop::TCanvas& dest,
                   const TRoundRect& destRect, int inset = 0);
// Reads an INI value of any length (the system's profile-string call with a
// buffer that doubles from `size` until the value fits).
std::wstring ReadStringUnlimited(const std::wstring& fileName, const std::wstring& section, const std::wstring& key,
                                 const std::wstring& defaultValue, int size = 2048);
#endif

}  // namespace kes
