#pragma once
// The error dialog every error message of the game goes through: a yellow
// warning symbol, the title in large type (also the window's caption), the
// message word-wrapped below it and "OK".
//
// Windows only.

#include <string>

#include "game/dialogs/game_dialog.h"

namespace quarn {

class TErrorForm : public TGameDialog {
  DESKTOP_PERSISTENT(TErrorForm)

 public:
  explicit TErrorForm(desktop::TComponent* owner);

  // Puts title into the caption and the large label, text into the message
  // label, then shows the dialog modally.
  desktop::TModalResult OpenError(const std::wstring& title, const std::wstring& text);
  // The same without showing (for a look at the dialog before it opens).
  void SetMessage(const std::wstring& title, const std::wstring& text);

  desktop::TLabel* Label1 = nullptr;
  desktop::TLabel* Label2 = nullptr;
  desktop::TLabel* Label3 = nullptr;
  kes::CButton* CButton1 = nullptr;
};

}  // namespace quarn
