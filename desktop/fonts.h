#pragma once
// Font families: the installed list, fonts installed from memory for this
// process only, and the fallback that keeps text visible when a family is
// missing. GDI quietly substitutes an unknown face, but GDI+ refuses it and
// draws nothing; every drawing path therefore goes through ResolveFontFace.
//
// Windows only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// The font families GDI can use, sorted case-insensitively, without the
// vertical ("@") variants; fonts installed from memory included.
const std::vector<std::wstring>& InstalledFontFamilies();
// Whether a family is installed, or mapped by the system's font substitutes to
// one that is.
bool IsFontInstalled(std::wstring_view family);
// The face text falls back to: the system's message font when installed,
// otherwise the first of a few common faces that is, otherwise the first
// installed family.
const std::wstring& DefaultFontFace();
// The family itself when installed, otherwise DefaultFontFace().
std::wstring ResolveFontFace(std::wstring_view family);
// The installed face the system's font substitutes map a family to, or empty.
// GDI applies substitutes by itself; GDI+ needs the substitute's name.
std::wstring SubstituteFontFace(std::wstring_view family);

// Installs a font (TrueType/OpenType file contents) for this process only:
// GDI and the GDI+ paths of this library see it until the process ends.
// Returns the number of faces added; EInvalidGraphic when the data holds none.
// Install before creating font objects that name the family: a face realised
// earlier keeps the fallback it got.
int AddFontFromMemory(const void* data, std::size_t size);

// Forgets the cached family list (after fonts were installed from outside).
void RefreshFontFamilies();

}  // namespace desktop
