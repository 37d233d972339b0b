#pragma once
// Records the Kes drawing helpers pass around: a rectangle with rounded
// corners, and the settings of picture placement. Portable.

#include "desktop/types.h"

namespace kes {

// A rectangle with four corner sizes (the width and height of the ellipse that
// rounds each corner).
struct TRoundRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int RoundTL = 0;
  int RoundTR = 0;
  int RoundBL = 0;
  int RoundBR = 0;

  TRoundRect() = default;
  TRoundRect(const desktop::TRect& r, int radius)
      : Left(r.Left), Top(r.Top), Right(r.Right), Bottom(r.Bottom),
        RoundTL(radius), RoundTR(radius), RoundBL(radius), RoundBR(radius) {}

  // Round(mean of the four corner sizes); setting it sets all four.
  int Roundness() const { return desktop::Round((RoundTL + RoundTR + RoundBL + RoundBR) / 4.0); }
  void SetRoundness(int value) { RoundTL = RoundTR = RoundBL = RoundBR = value; }
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  desktop::TRect Rect() const { return {Left, Top, Right, Bottom}; }
  friend bool operator==(const TRoundRect&, const TRoundRect&) = default;
};

// Alignment of placed pictures on one axis.
enum class TDrawAlign { None = 0, Centered = 1, End = 2 };

// How a picture is sized before it is placed.
enum class TDrawSizing { Natural = 0, Stretch = 1, Cover = 2, Contain = 3, ScaledSize = 4, ScaledTarget = 5 };

struct TDrawModeSettings {
  TDrawAlign AlignHorizontal = TDrawAlign::None;
  TDrawAlign AlignVertical = TDrawAlign::None;
  float CenterDivisorX = 2;
  float CenterDivisorY = 2;
  float ScaleX = 1;
  float ScaleY = 1;
  TDrawSizing Sizing = TDrawSizing::Natural;
  bool Tile = false;
  bool TileRoundUpX = true;
  bool TileRoundUpY = true;
  int TileSpacing = 0;
  int Margin = 0;
  int Inset = 0;
};

}  // namespace kes
