#pragma once
// The settings dialog: switches for sounds, animations and the 50-move draw
// rule, and the textures folder ("Incarca texturi" chooses one, the reset
// button goes back to the default ".\Assets", the save button copies the
// default textures into a folder as a starting point for one's own).
// Changes act on the running game at once; the settings file is written only
// when the game closes.
//
// Windows only.

#include <string>

#include "desktop/dialogs.h"
#include "game/dialogs/game_dialog.h"
#include "game/dialogs/settings_host.h"
#include "game/settings/settings.h"
#include "kes/visual/checkbox.h"

namespace quarn {

namespace texts {
inline const std::wstring TexturesErrorTitle = L"Eroare texturi";
inline const std::wstring TexturesChosenErrorText =
    L"Texturile nu au putut fi încărcate. Este valid folderul de texturi?";
inline const std::wstring TexturesDefaultErrorText = L"Texturile nu au putut fi încărcate";
inline const std::wstring CopyTexturesErrorTitle = L"Copiere texturi";
inline const std::wstring PickTexturesTitle = L"Alegeți folderul de texturi";
inline const std::wstring PickCopyTargetTitle = L"Alegeți folderul în care se copiază texturile implicite";
}  // namespace texts

class TSettingsForm : public TGameDialog {
  DESKTOP_PERSISTENT(TSettingsForm)

 public:
  TSettingsForm(desktop::TComponent* owner, ISettingsHost& host);

  // Sets the three switches from the game's options (before showing).
  void LoadSettings();

  desktop::TLabel* WinTitle = nullptr;
  desktop::TLabel* Label1 = nullptr;
  kes::CCheckBox* Option_Sound = nullptr;
  kes::CCheckBox* Option_Anim = nullptr;
  kes::CCheckBox* Option_Draw50 = nullptr;
  kes::CButton* CButton1 = nullptr;
  kes::CButton* CButton2 = nullptr;
  kes::CButton* CButton3 = nullptr;
  kes::CButton* CButton4 = nullptr;
  desktop::TFileOpenDialog* FileOpenDialog1 = nullptr;
  desktop::TFileSaveDialog* FileSaveDialog1 = nullptr;

  void Option_SoundChange(desktop::TObject* sender, desktop::TCheckBoxState state);
  void Option_AnimChange(desktop::TObject* sender, desktop::TCheckBoxState state);
  void Option_Draw50Change(desktop::TObject* sender, desktop::TCheckBoxState state);
  // "Incarca texturi": choose a textures folder.
  void CButton2Click(desktop::TObject* sender);
  // Back to the default textures.
  void CButton3Click(desktop::TObject* sender);
  // Copy the default textures into a chosen folder.
  void CButton4Click(desktop::TObject* sender);

 private:
  kes::CCheckBox* AddOption(const std::wstring& text, int top);

  ISettingsHost& host_;
};

}  // namespace quarn
