#pragma once
// The pictures built into the dialogs (made by assets/src/make_dialog_pictures.py
// and linked into the program, so that the dialogs look right even when the
// textures folder is broken): the 1620 x 1080 backdrop, the game's 512 x 512
// emblem, and the symbols drawn in place of the icon font's glyphs on systems
// that have no icon font.
//
// Windows only.

#include <string>

#include "desktop/picture.h"

namespace quarn {

enum class TDialogPicture {
  Backdrop,        // JPEG
  Emblem,          // PNG
  GlyphSettings,   // U+E713
  GlyphWarning,    // U+E814 (yellow)
  GlyphFolder,     // U+E197
  GlyphReset,      // U+E149
  GlyphSave,       // U+E78C
  GlyphClose,      // the buttons' close cross
  GlyphRetry,      // the buttons' play-again arrows
};

// Loads one of the built-in pictures into picture.
void LoadDialogPicture(desktop::TPicture& picture, TDialogPicture which);

// The icon font the dialogs' glyphs are drawn with ("Segoe Fluent Icons" or
// "Segoe MDL2 Assets"), or empty when the system has neither (a face the
// system only substitutes by another does not count: it lacks the glyphs).
const std::wstring& DialogIconFace();

}  // namespace quarn
