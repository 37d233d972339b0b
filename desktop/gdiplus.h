#pragma once
// GDI+ for the drawing code: started once per process on first use, fonts
// created with the same family fallback as GDI's, and the private font
// collection that holds fonts installed from memory.
//
// Windows only.

#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <string_view>

namespace desktop {

class TFont;

// Starts GDI+ for the process if it is not running yet; cheap afterwards.
// Every function of this library that uses GDI+ calls it.
void EnsureGdiPlus();

// The GDI+ family of a name: a font installed from memory, an installed family,
// or, when neither exists, the default face (GDI+ itself would refuse the name
// and draw nothing).
std::unique_ptr<Gdiplus::FontFamily> CreateGdiPlusFontFamily(std::wstring_view name);

// A GDI+ font matching a TFont (face with fallback, pixel size, style).
std::unique_ptr<Gdiplus::Font> CreateGdiPlusFont(const TFont& font);

// The collection fonts installed from memory are added to.
Gdiplus::PrivateFontCollection& PrivateGdiPlusFonts();

// A GDI+ colour from a colour (system colours resolved) and an alpha.
Gdiplus::Color GdiPlusColor(unsigned color, unsigned char alpha = 255);

}  // namespace desktop
