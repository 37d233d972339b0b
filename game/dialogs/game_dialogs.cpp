#include "game/dialogs/game_dialogs.h"

#include "desktop/forms.h"
#include "game/dialogs/about_form.h"
#include "game/dialogs/error_form.h"
#include "game/dialogs/settings_form.h"
#include "game/dialogs/win_form.h"
#include "game/ui/velora_ui.h"

namespace quarn {

namespace {

// The settings dialog's view of the running game.
class TGameSettingsHost : public ISettingsHost {
 public:
  explicit TGameSettingsHost(TVeloraForm& game) : game_(game) {}
  TGameSettings& GameSettings() override { return game_.Settings; }
  void LoadAssets(const std::wstring& folder) override { game_.LoadAssets(folder); }
  void RedrawAll() override { game_.RedrawAll(); }
  void MakeError(const std::wstring& title, const std::wstring& text) override { game_.MakeError(title, text); }

 private:
  TVeloraForm& game_;
};

}  // namespace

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

void ShowSettingsDialog(TVeloraForm& game) {
  TGameSettingsHost host(game);
  TSettingsForm form(&game, host);
  form.LoadSettings();
  form.ShowModal();
}

void ShowCreditsDialog(desktop::TCustomForm* owner) {
  TAboutForm form(owner);
  form.ShowModal();
}

}  // namespace quarn
