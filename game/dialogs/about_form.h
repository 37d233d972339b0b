#pragma once
// The credits: the game's emblem and name, who made it and where its sounds
// and pictures come from.
//
// Windows only.

#include "game/dialogs/game_dialog.h"

namespace quarn {

namespace texts {
inline const std::wstring CreditsDeveloper = L"Kestrin Software";
// The sounds and the backdrop are the project's own, made by the scripts in
// the repository's assets/src.
inline const std::wstring CreditsSoundSource = L"Kestrin Software (create pentru joc)";
inline const std::wstring CreditsBackgroundSource = L"Kestrin Software (creat pentru joc)";
}  // namespace texts

class TAboutForm : public TGameDialog {
  DESKTOP_PERSISTENT(TAboutForm)

 public:
  explicit TAboutForm(desktop::TComponent* owner);

  desktop::TLabel* WinTitle = nullptr;
  kes::CImage* CImage1 = nullptr;
  desktop::TLabel* Label4 = nullptr;
  desktop::TLabel* Label5 = nullptr;
  desktop::TLabel* Label2 = nullptr;
  desktop::TLabel* Label1 = nullptr;
  kes::CButton* CButton1 = nullptr;
};

}  // namespace quarn
