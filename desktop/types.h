#pragma once
// Basic value types of the desktop layer: colours, points, sizes, rectangles and
// the one rounding rule used everywhere (to nearest, halves to the even neighbour).

#include <cstdint>

namespace desktop {

// A colour as Win32's COLORREF: red in the lowest byte, then green, then blue.
// Values with the top byte 0xFF mark a system colour (the low byte is the index).
using TColor = std::uint32_t;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clSystemColor = 0xFF000000;

constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// The names in parentheses so that windows.h's macros of the same names (which
// compute the same bytes) do not break the declarations when included first.
constexpr int(GetRValue)(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int(GetGValue)(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int(GetBValue)(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr bool IsSystemColor(TColor c) { return (c & 0xFF000000u) == clSystemColor; }

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// Right and bottom are exclusive, as in Win32.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(TPoint p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint CenterPoint() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
constexpr TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// Rounds to the nearest integer; exact halves go to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Use this instead of std::round.
std::int64_t Round64(double value);
inline int Round(double value) { return static_cast<int>(Round64(value)); }

}  // namespace desktop
