#pragma once
// The icon font of the title bar and the notifications' close mark. Windows
// 11 has "Segoe Fluent Icons" and Windows 10 "Segoe MDL2 Assets"; where
// neither is installed (older systems, Wine) the game installs its own small
// "Quarn Icons", built into the program, for this process only.
//
// Windows only.

#include <string>

namespace quarn {

// Installs "Quarn Icons" when the system has neither icon font. Call before
// any font naming the icon face is realised; later calls do nothing.
void EnsureIconFont();
// The face to draw the icon glyphs with.
const std::wstring& IconFontFace();

}  // namespace quarn
