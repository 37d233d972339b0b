#pragma once
// How the game window opens its dialogs: the error message, the result of a
// game, the settings and the credits. The window calls only these functions,
// so the dialogs themselves can change without touching it.
//
// Each opens the game's own dialog (TErrorForm, TWinForm, TSettingsForm,
// TAboutForm: dark-red frames over the built-in backdrop), owned by the given
// window, modally; the dialog is destroyed when it closes.
//
// Windows only.

#include <string>

namespace desktop {
class TCustomForm;
}

namespace quarn {

class ISettingsHost;

// An error message with a title (also the window's caption) and a text.
// Returns when the user closed it.
void ShowErrorDialog(desktop::TCustomForm* owner, const std::wstring& title, const std::wstring& text);

// The result of a game ("Alb a câștigat!", ...). Returns true for "Joacă
// dinou" (a new game) and false for "Închide" or any other way of closing it.
bool ShowResultDialog(desktop::TCustomForm* owner, const std::wstring& title);

// The settings dialog: sounds, animations, the 50-move rule and the textures
// folder of the running game. What it may use of the game (settings_host.h):
//   game.GameSettings()        the options; sounds, animations and the 50-move
//                              rule are read at each use, so a change applies
//                              at once; written to the file when the window closes
//   game.LoadAssets(folder)    loads a textures folder, raises on the first
//                              picture that cannot be read (earlier ones stay)
//   game.RedrawAll()           draws the hand, the board and the board area anew
//   game.MakeError(title, text) the game's error message (through ShowErrorDialog)
// The window plays "close_menu.wav" itself after this returns.
void ShowSettingsDialog(desktop::TCustomForm* owner, ISettingsHost& game);

// The credits.
void ShowCreditsDialog(desktop::TCustomForm* owner);

}  // namespace quarn
