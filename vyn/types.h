#pragma once
// Enumerations and small types shared by the framework's modules and controls.
// Each enumeration keeps the ordinal order that form descriptions and the
// controls rely on; the value names are what the property reflection reads and
// writes.
//
// Portable.

#include "desktop/persistent.h"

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

}  // namespace vyn
