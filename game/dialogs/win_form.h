#pragma once
// The result dialog that ends a game: the result in large type beside the
// game's emblem, "Joacă dinou" (modal result OK: a new game) and "Închide"
// (modal result Close). It has no code of its own; the caller reads the
// modal result.
//
// Windows only.

#include "game/dialogs/game_dialog.h"

namespace quarn {

class TWinForm : public TGameDialog {
  DESKTOP_PERSISTENT(TWinForm)

 public:
  explicit TWinForm(desktop::TComponent* owner);

  kes::CImage* CImage2 = nullptr;
  desktop::TLabel* WinTitle = nullptr;
  kes::CImage* CImage1 = nullptr;
  kes::CButton* CButton1 = nullptr;
  kes::CButton* CButton2 = nullptr;
};

}  // namespace quarn
