#include "game/dialogs/game_dialogs.h"

#include "desktop/forms.h"
#include "game/dialogs/about_form.h"
#include "game/dialogs/error_form.h"
#include "game/dialogs/settings_form.h"
#include "game/dialogs/win_form.h"

namespace quarn {

// Each dialog is made when needed, shown modally and destroyed when it closes.

void ShowErrorDialog(desktop::TCustomForm* owner, const std::wstring& title, const std::wstring& text) {
  TErrorForm form(owner);
  form.OpenError(title, text);
}

bool ShowResultDialog(desktop::TCustomForm* owner, const std::wstring& title) {
  TWinForm form(owner);
  form.WinTitle->SetCaption(title);
  // Only "Joacă dinou" plays again; "Închide" and every other way of closing
  // the dialog end the program.
  return form.ShowModal() == desktop::mrOk;
}

void ShowSettingsDialog(desktop::TCustomForm* owner, ISettingsHost& game) {
  TSettingsForm form(owner, game);
  form.LoadSettings();
  form.ShowModal();
}

void ShowCreditsDialog(desktop::TCustomForm* owner) {
  TAboutForm form(owner);
  form.ShowModal();
}

}  // namespace quarn
