#pragma once
// The look every dialog of the game shares: a borderless dark-red window
// centred over the game window, whose client area is covered, 6 pixels in
// from each edge, by the built-in backdrop picture (so the 6 pixels show as a
// dark-red frame); and the buttons' common settings.
//
// Windows only.

#include <string>

#include "desktop/forms.h"
#include "desktop/stdctrls.h"
#include "game/dialogs/dialog_assets.h"
#include "kes/visual/button.h"
#include "kes/visual/image.h"

namespace quarn {

inline constexpr desktop::TColor DialogFrameColor = desktop::RGBColor(128, 0, 0);

class TGameDialog : public desktop::TForm {
  DESKTOP_PERSISTENT(TGameDialog)

 public:
  // owner: the game window the dialog is centred over (may be null: the
  // dialog is then centred on the screen).
  TGameDialog(desktop::TComponent* owner, const std::wstring& caption, int clientWidth, int clientHeight);

  kes::CImage* Background = nullptr;

 protected:
  // A label with the dialogs' white text at the given place.
  desktop::TLabel* AddLabel(const std::wstring& text, int left, int top, int fontHeight);
  // A button with the common settings (colours, font, pen, fade, cursor,
  // anchors, height 49).
  kes::CButton* AddButton(const std::wstring& text, int left, int top, int width);
  // Gives a button an icon-font glyph; where the system has no icon font the
  // built-in picture of the same symbol is shown instead.
  static void SetButtonGlyph(kes::CButton* button, const std::wstring& glyph, TDialogPicture fallback);
  // Gives a button one of its built-in symbol icons (a symbol character of
  // the system's fonts); where the system has no icon font, its emoji and
  // symbol fonts are missing too, and the built-in picture stands in.
  static void SetButtonSymbol(kes::CButton* button, kes::CButtonIcon icon, TDialogPicture fallback);
  // A symbol of the icon font in a label of the given size and colour; where
  // the system has no icon font, the built-in picture in an image of the
  // same place. Returns the label (hidden when the picture stands in).
  desktop::TLabel* AddGlyph(const std::wstring& glyph, TDialogPicture fallback, int left, int top, int size,
                            desktop::TColor color);

 public:
  // The picture that stands in for a glyph, or null when the icon font is used.
  kes::CImage* GlyphPicture = nullptr;
};

}  // namespace quarn
