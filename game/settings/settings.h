#pragma once
// The game's settings store: five options kept between runs in "settings.ini"
// in the user's roaming application-data folder ("Kestrin Software\Quarn").
//
//   [Application] Fullscreen                 "1" / "0"
//   [Options]     Enable Animations          "1" / "0"
//                 Enable Sound Effects       "1" / "0"
//                 Draw 50 moves after mill   "1" / "0"
//                 Textures Folder            the text unchanged
//
// The file is read and written key by key through the system's profile calls.
// The rules (defaults, Boolean values, the long-string loop, the order of
// writing) are portable over TProfileStore; the overloads without a store use
// the real file (Windows).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "desktop/sysutils.h"

namespace quarn {

// The options; the initial values are the defaults.
struct TGameSettings {
  bool FullScreen = false;
  bool AnimationsEnabled = true;
  bool SoundsEnabled = true;
  bool Draw50Enabled = true;
  std::wstring TexturesFolder = L".\\Assets";
};

inline constexpr wchar_t kSettingsAppName[] = L"Quarn";
inline constexpr wchar_t kSettingsCompany[] = L"Kestrin Software";
inline constexpr wchar_t kSettingsFileName[] = L"settings.ini";
inline constexpr wchar_t kSectionApplication[] = L"Application";
inline constexpr wchar_t kSectionOptions[] = L"Options";
inline constexpr wchar_t kKeyFullscreen[] = L"Fullscreen";
inline constexpr wchar_t kKeyAnimations[] = L"Enable Animations";
inline constexpr wchar_t kKeySounds[] = L"Enable Sound Effects";
inline constexpr wchar_t kKeyDraw50[] = L"Draw 50 moves after mill";
inline constexpr wchar_t kKeyTexturesFolder[] = L"Textures Folder";

// Where the settings are read from and written to.
class TProfileStore {
 public:
  virtual ~TProfileStore() = default;
  // One read as the system's profile call does it with a buffer of capacity
  // characters: the value (or defaultValue when the key is missing), cut to at
  // most capacity - 1 characters.
  virtual std::wstring ReadBuffered(std::wstring_view section, std::wstring_view key,
                                    std::wstring_view defaultValue, std::size_t capacity) = 0;
  virtual void Write(std::wstring_view section, std::wstring_view key, std::wstring_view value) = 0;
};

// Reads a value of any length: first with a buffer of 2047 characters, then
// with twice the buffer while the value filled it.
std::wstring ReadLongString(TProfileStore& store, std::wstring_view section, std::wstring_view key,
                            std::wstring_view defaultValue);

// A Boolean stored as a whole number: non-zero is true, 0 false; anything that
// is not a whole number (a word, a fraction, nothing) gives defaultValue.
bool ParseBoolean(std::wstring_view text, bool defaultValue);

// Reads the options in the store's order. A stored full-screen value of true
// calls toggleFullScreen (the window's, which sets FullScreen); without one,
// FullScreen is set directly.
void ReadSettings(TGameSettings& settings, TProfileStore& store, const std::function<void()>& toggleFullScreen);
// Writes the five keys in the order of the table above.
void WriteSettings(const TGameSettings& settings, TProfileStore& store);

// The settings could not be saved; Message() names the file (in Romanian, as
// every text of the game) and the system's reason.
class ESettingsWriteError : public desktop::Exception {
  using desktop::Exception::Exception;
};

#if defined(_WIN32)
// The settings file's full path. With createDirs the folders are created;
// EInOutError when that fails.
std::wstring SettingsFilePath(bool createDirs);

// Reads the real settings file (creating its folders first). Errors (a folder
// that cannot be created) propagate after the options read so far were set.
void ReadSettings(TGameSettings& settings, const std::function<void()>& toggleFullScreen);

// Writes the real settings file. Any failure raises ESettingsWriteError.
// The window calls it when it is about to close and must close anyway:
//
//   void TVeloraForm::FormCloseQuery(TObject*, bool& canClose) {
//     canClose = true;
//     try { quarn::WriteSettings(Settings); }
//     catch (const quarn::ESettingsWriteError& e) { <show e.Message()> }
//   }
void WriteSettings(const TGameSettings& settings);
#endif

}  // namespace quarn
