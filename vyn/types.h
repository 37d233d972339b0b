#pragma once
// Enumerations and small types shared by the framework's modules and controls:
// the enumerations, the rounded-rectangle and line records with their helpers,
// picture placement and the mapping of keys to the keys controls treat
// specially.
// Each enumeration keeps the ordinal order that form descriptions and the
// controls rely on; the value names are what the property reflection reads and
// writes.
//
// Portable.

#include <cmath>
#include <cstdint>
#include <string>

#include "desktop/persistent.h"
#include "desktop/types.h"
#include "kes/graphics.h"

namespace vyn {

// Interaction state of a control (hover and press fades, colour tables).
enum class VyControlState { None, Hover, Press };
DESKTOP_ENUM(VyControlState, L"None", L"Hover", L"Press")

// Where the theme's dark flag comes from.
enum class VyDarkSetting { Auto, ForceLight, ForceDark };
DESKTOP_ENUM(VyDarkSetting, L"Auto", L"ForceLight", L"ForceDark")

// How framework popup menus open.
enum class VyAnimateSelection { Instant, Opacity, Linear, Square };
DESKTOP_ENUM(VyAnimateSelection, L"Instant", L"Opacity", L"Linear", L"Square")

// What an icon selection shows.
enum class VyIconType { None, Image, BitMap, ImageList, SegoeIcon };
DESKTOP_ENUM(VyIconType, L"None", L"Image", L"BitMap", L"ImageList", L"SegoeIcon")

// What a control's Redraw does.
enum class VyRedrawFlag { RedrawBuffer, Paint, Invalidate, UpdateChildren, UpdateAbove, Force };
DESKTOP_ENUM(VyRedrawFlag, L"RedrawBuffer", L"Paint", L"Invalidate", L"UpdateChildren", L"UpdateAbove",
             L"Force")
using VyRedrawFlags = desktop::TSet<VyRedrawFlag>;

// Keys a focused control keeps instead of letting the form move the focus.
enum class VyFocusFlag { CatchTab, CatchLeft, CatchUp, CatchRight, CatchDown };
DESKTOP_ENUM(VyFocusFlag, L"CatchTab", L"CatchLeft", L"CatchUp", L"CatchRight", L"CatchDown")
using VyFocusFlags = desktop::TSet<VyFocusFlag>;

enum class VyControlFlag { Fixed };
DESKTOP_ENUM(VyControlFlag, L"Fixed")
using VyControlFlags = desktop::TSet<VyControlFlag>;

enum class VySpecialUsageKey {
  Unknown, Left, Up, Right, Down, PageUp, PageDown, Tab, Ctrl, Shift, Alt, Enter, Esc, ToHome, ToEnd, Insert
};
DESKTOP_ENUM(VySpecialUsageKey, L"Unknown", L"Left", L"Up", L"Right", L"Down", L"PageUp", L"PageDown", L"Tab",
             L"Ctrl", L"Shift", L"Alt", L"Enter", L"Esc", L"ToHome", L"ToEnd", L"Insert")
using VySpecialUsageKeySet = desktop::TSet<VySpecialUsageKey>;

// A percentage, 0 to 100.
using VyPercent = float;

// What a theme change was about (forms tell their handlers).
enum class VyThemeType { Redraw, Colorization, AppTheme };
DESKTOP_ENUM(VyThemeType, L"Redraw", L"Colorization", L"AppTheme")

// The system backdrop a form asks the desktop window manager for.
enum class VyFormBackdropType { Automatic, None, Mica, Acrylic };
DESKTOP_ENUM(VyFormBackdropType, L"Automatic", L"None", L"Mica", L"Acrylic")

// Which theme colour a form or panel fills itself with: the window background
// or the lighter (raised) background of the inner area.
enum class VyBackgroundColor { Background, Content };
DESKTOP_ENUM(VyBackgroundColor, L"Background", L"Content")

// How DrawTextRect lays text out. Top, HotkeyChars, TrimDots and
// TrimCharacter are accepted and ignored by the drawing (the controls still
// compute and store them).
enum class VyTextFlag {
  WordWrap, Top, VerticalCenter, Bottom, Left, Center, Right, Auto, NoClip, HotkeyChars, ShowAccelChar,
  TrimCutoff, TrimDots, TrimCharacter, TrimWord, TrimPath
};
DESKTOP_ENUM(VyTextFlag, L"WordWrap", L"Top", L"VerticalCenter", L"Bottom", L"Left", L"Center", L"Right",
             L"Auto", L"NoClip", L"HotkeyChars", L"ShowAccelChar", L"TrimCutoff", L"TrimDots", L"TrimCharacter",
             L"TrimWord", L"TrimPath")
using VyTextFlags = desktop::TSet<VyTextFlag>;

// The looks of a push button.
enum class VyButtonKind { Normal, Accent, Toggle, FlatToggle, Dropdown, Link, Flat };
DESKTOP_ENUM(VyButtonKind, L"Normal", L"Accent", L"Toggle", L"FlatToggle", L"Dropdown", L"Link", L"Flat")

// The accent detail a button draws around or under its body.
enum class VyDetailType { None, Underline, Outline };
DESKTOP_ENUM(VyDetailType, L"None", L"Underline", L"Outline")

// Where an icon (or a check box's box) sits relative to the text.
enum class VyDrawLayout { Left, Top, Right, Bottom };
DESKTOP_ENUM(VyDrawLayout, L"Left", L"Top", L"Right", L"Bottom")

// Placement along one axis.
enum class TLayout { Beginning, Center, Ending };
DESKTOP_ENUM(TLayout, L"Beginning", L"Center", L"Ending")

enum class VyCheckBoxState { Checked, Unchecked, Grayed };
DESKTOP_ENUM(VyCheckBoxState, L"Checked", L"Unchecked", L"Grayed")

enum class VyProgressKind { Normal, Intermediate, Paused, Error };
DESKTOP_ENUM(VyProgressKind, L"Normal", L"Intermediate", L"Paused", L"Error")

enum class VyOrientation { Horizontal, Vertical };
DESKTOP_ENUM(VyOrientation, L"Horizontal", L"Vertical")

// How the items of a line share the line's free length: packed at the start,
// centred, spread with the free length between, around or evenly around
// them, packed at the end, or each item stretched.
enum class VyContentJustify { Start, Center, SpaceBetween, SpaceAround, SpaceEvenly, Ending, Stretch };
DESKTOP_ENUM(VyContentJustify, L"Start", L"Center", L"SpaceBetween", L"SpaceAround", L"SpaceEvenly", L"Ending",
             L"Stretch")

// The message icons a standard icon draws.
enum class VyStandardIconType { None, Checkmark, Error, Question, Information, Warning, Star };
DESKTOP_ENUM(VyStandardIconType, L"None", L"Checkmark", L"Error", L"Question", L"Information", L"Warning",
             L"Star")

// What a blur material shows behind itself: the wallpaper blurred or plain,
// a blurred copy of the screen, or only its background colour.
enum class VyBlurVersion { WallpaperBlurred, Wallpaper, Screenshot, None };
DESKTOP_ENUM(VyBlurVersion, L"WallpaperBlurred", L"Wallpaper", L"Screenshot", L"None")

// When a blur material brings its desktop image up to date: when its form
// moves, only when asked, or on a fast timer.
enum class VyGlassRefreshMode { Automatic, Manual, Timer };
DESKTOP_ENUM(VyGlassRefreshMode, L"Automatic", L"Manual", L"Timer")

// ---------------------------------------------------------------- records

// A rectangle with rounded corners. A corner size is the width and height of
// the square bounding the corner's quarter ellipse (a size of 8 rounds with a
// radius of 4).
struct TRoundRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int RoundTL = 0;
  int RoundTR = 0;
  int RoundBL = 0;
  int RoundBR = 0;
  // Kept with the record for its users; the drawing never reads it.
  int Reserved = 0;

  TRoundRect() = default;
  // All four corners of one size.
  TRoundRect(const desktop::TRect& r, int size)
      : Left(r.Left), Top(r.Top), Right(r.Right), Bottom(r.Bottom),
        RoundTL(size), RoundTR(size), RoundBL(size), RoundBR(size) {}
  // All four corners of the mean of an ellipse's width and height (the
  // division truncates toward zero).
  TRoundRect(const desktop::TRect& r, int w, int h) : TRoundRect(r, (w + h) / 2) {}

  void SetCorners(int size) { RoundTL = RoundTR = RoundBL = RoundBR = size; }
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  desktop::TRect Rect() const { return {Left, Top, Right, Bottom}; }
  friend bool operator==(const TRoundRect&, const TRoundRect&) = default;
};

// A straight line from (X1, Y1) to (X2, Y2).
struct TLine {
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;

  TLine() = default;
  TLine(int x1, int y1, int x2, int y2) : X1(x1), Y1(y1), X2(x2), Y2(y2) {}
  TLine(desktop::TPoint p1, desktop::TPoint p2) : X1(p1.X), Y1(p1.Y), X2(p2.X), Y2(p2.Y) {}

  desktop::TPoint Point1() const { return {X1, Y1}; }
  desktop::TPoint Point2() const { return {X2, Y2}; }
  int Width() const { return X1 > X2 ? X1 - X2 : X2 - X1; }
  int Height() const { return Y1 > Y2 ? Y1 - Y2 : Y2 - Y1; }
  void Offset(int dx, int dy) {
    X1 += dx;
    Y1 += dy;
    X2 += dx;
    Y2 += dy;
  }
  // The bounding rectangle: top-left at the smaller coordinates.
  desktop::TRect Rect() const {
    const int left = X1 < X2 ? X1 : X2;
    const int top = Y1 < Y2 ? Y1 : Y2;
    return desktop::Bounds(left, top, Width(), Height());
  }
  // Shortens (or lengthens) the line to `percent` of its length from point 1;
  // a percentage that is not a number leaves the line as it is.
  void SetPercent(VyPercent percent) {
    const double f = static_cast<double>(percent) / 100.0;
    if (!std::isfinite(f)) return;
    const int dx = desktop::Round(f * (X2 - X1));
    const int dy = desktop::Round(f * (Y2 - Y1));
    X2 = X1 + dx;
    Y2 = Y1 + dy;
  }
  friend bool operator==(const TLine&, const TLine&) = default;
};

// ---------------------------------------------------------------- helpers

// r moved by the offset between the top-left corners of `from` and `to`.
constexpr desktop::TRect TranslateRect(const desktop::TRect& r, const desktop::TRect& from,
                                       const desktop::TRect& to) {
  const int dx = to.Left - from.Left;
  const int dy = to.Top - from.Top;
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

inline double PercentToFraction(VyPercent percent) { return static_cast<double>(percent) / 100.0; }
// 0..100 to an alpha of 0..255; values outside (and NaN) are clamped.
inline std::uint8_t PercentToAlpha(VyPercent percent) {
  double f = PercentToFraction(percent);
  f = !(f > 0) ? 0.0 : (f > 1 ? 1.0 : f);
  return static_cast<std::uint8_t>(desktop::Round(f * 255));
}

// GDI+ colours: ARGB from a colour's own bytes (system colours are not
// resolved), and the channels of an ARGB value.
using kes::MakeGPColor;
constexpr int ARGBRed(std::uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
constexpr int ARGBGreen(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }
constexpr int ARGBBlue(std::uint32_t argb) { return static_cast<int>(argb & 0xFF); }

// Two upper-case hexadecimal digits.
inline std::wstring ByteToHex(std::uint8_t value) {
  constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  return {kDigits[value >> 4], kDigits[value & 0xF]};
}

// Picture placement: the draw modes, their settings and the rectangles a
// picture is drawn into are the ones the Kes helpers use.
using kes::DrawModeToSettings;
using kes::GetDrawModeRects;
using kes::TDrawAlign;
using kes::TDrawMode;
using kes::TDrawModeSettings;
using kes::TDrawSizing;

// The special key of a virtual-key code; Unknown for every key a control
// does not treat specially.
constexpr VySpecialUsageKey VirtualKeyToSpecialKey(int key) {
  switch (key) {
    case 9: return VySpecialUsageKey::Tab;
    case 13: return VySpecialUsageKey::Enter;
    case 16: return VySpecialUsageKey::Shift;
    case 17: return VySpecialUsageKey::Ctrl;
    case 18: return VySpecialUsageKey::Alt;
    case 27: return VySpecialUsageKey::Esc;
    case 33: return VySpecialUsageKey::PageUp;
    case 34: return VySpecialUsageKey::PageDown;
    case 35: return VySpecialUsageKey::ToEnd;
    case 36: return VySpecialUsageKey::ToHome;
    case 37: return VySpecialUsageKey::Left;
    case 38: return VySpecialUsageKey::Up;
    case 39: return VySpecialUsageKey::Right;
    case 40: return VySpecialUsageKey::Down;
    case 45: return VySpecialUsageKey::Insert;
    default: return VySpecialUsageKey::Unknown;
  }
}

}  // namespace vyn
