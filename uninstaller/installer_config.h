#pragma once
// The fixed facts about the one product this uninstaller serves.

#include <array>

namespace removix {

// Name of the installed-programs entry, of the shortcuts (name + ".lnk") and the
// "%s" of the window caption.
inline constexpr const wchar_t* InstallAppName = L"Quarn";

// Executables that must not run during the uninstall; the installation folder
// must hold one of them before it is deleted.
inline constexpr std::array<const wchar_t*, 1> InstallProcessNames = {L"Quarn.exe"};

// The game's data folder before expansion.
inline constexpr const wchar_t* InstallDataFolder = L"%APPDATA%\\Kestrin Software\\Quarn\\";

// The data folder below the application-data folder (what InstallDataFolder
// adds to %APPDATA%).
inline constexpr const wchar_t* InstallDataSubFolder = L"Kestrin Software\\Quarn";

}  // namespace removix
