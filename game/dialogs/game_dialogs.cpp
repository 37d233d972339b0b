#include "game/dialogs/game_dialogs.h"

#include <windows.h>

#include "desktop/forms.h"
#include "game/ui/velora_ui.h"

namespace quarn {

// PLACEHOLDERS. Every function here shows the system's message box in place
// of the game's own dialog, which is still to be built; the real dialogs
// replace these bodies and keep the signatures and the captions the tests
// look for ("Player has won", "Settings", "Credits"; the error's caption is
// its title).

namespace {

HWND OwnerWindow(desktop::TCustomForm* owner) {
  return owner != nullptr && owner->HandleAllocated() ? owner->Handle() : nullptr;
}

}  // namespace

void ShowErrorDialog(desktop::TCustomForm* owner, const std::wstring& title, const std::wstring& text) {
  MessageBoxW(OwnerWindow(owner), text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
}

bool ShowResultDialog(desktop::TCustomForm* owner, const std::wstring& title) {
  const std::wstring text = title + L"\n\nDa: Joacă dinou\nNu: Închide";
  return MessageBoxW(OwnerWindow(owner), text.c_str(), L"Player has won", MB_YESNO | MB_ICONINFORMATION) ==
         IDYES;
}

void ShowSettingsDialog(TVeloraForm& game) {
  const TGameSettings& s = game.Settings;
  const auto onOff = [](bool v) { return std::wstring(v ? L"da" : L"nu"); };
  const std::wstring text = L"Activează sunetele: " + onOff(s.SoundsEnabled) + L"\nActivează animațile: " +
                            onOff(s.AnimationsEnabled) + L"\nEgalitate dupa 50 miscari fara velora: " +
                            onOff(s.Draw50Enabled) + L"\nTexturi: " + s.TexturesFolder;
  MessageBoxW(OwnerWindow(&game), text.c_str(), L"Settings", MB_OK | MB_ICONINFORMATION);
}

void ShowCreditsDialog(desktop::TCustomForm* owner) {
  const std::wstring text =
      L"Despre Velora\n\nDezvoltat de Kestrin Software\n\nSurse\n"
      L"Effecte sonore: sintetizate de scripturile jocului (assets/src)\n"
      L"Fundal: desenat de scripturile jocului (assets/src)";
  MessageBoxW(OwnerWindow(owner), text.c_str(), L"Credits", MB_OK | MB_ICONINFORMATION);
}

}  // namespace quarn
