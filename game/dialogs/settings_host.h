#pragma once
// What the settings dialog changes of the running game: its options and its
// textures. The game window implements it; the dialogs never see the window
// itself, so the dialogs' library does not depend on the window's.
//
// Portable.

#include <string>

#include "game/settings/settings.h"

namespace quarn {

class ISettingsHost {
 public:
  virtual ~ISettingsHost() = default;
  virtual TGameSettings& GameSettings() = 0;
  // Loads the pictures of a textures folder; raises when one cannot be read.
  virtual void LoadAssets(const std::wstring& folder) = 0;
  // Draws the game again with the pictures loaded.
  virtual void RedrawAll() = 0;
  // Shows the game's error dialog.
  virtual void MakeError(const std::wstring& title, const std::wstring& text) = 0;
};

}  // namespace quarn
