#pragma once
// What the uninstaller's start-up and steps share: finding the installation,
// restarting the program, the process search, messages and the fatal end, and
// the recursive folder deletion.

#include <cstdint>
#include <string>
#include <vector>

#include "kes/windows.h"
#include "uninstaller/ports.h"

namespace removix {

// Where to look for an installation, and the kind of one found.
enum class TInstallSupport : std::uint8_t { Both = 0, AllUser = 1, ThisUser = 2 };

struct TPreviousInstall {
  bool Exists = false;
  std::wstring InstallPath;  // "InstallLocation"; empty when absent or unreadable
  TInstallSupport Kind = TInstallSupport::Both;
  bool UserInstall() const { return Kind == TInstallSupport::ThisUser; }
};

// "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\" + AppName.
std::wstring GetUninstallKey(const std::wstring& AppName);
// The current user's root for a per-user installation, else the machine's.
TRegRoot GetInstallRoot(bool UserInstall);
// The installed-programs entry of AppName, per user first, then for all users.
TPreviousInstall FindPreviousInstall(const std::wstring& AppName, TInstallSupport Support);

// Starts the program again with Extra and "--force" in front of the current
// arguments (elevated or not), waits 500 ms and ends this process with exit
// code 3 (elevated) or 4.
[[noreturn]] void RestartSelf(const std::wstring& Extra, bool Elevated);

// The first running process whose executable name is exactly Name (with case).
bool FindProcess(const std::wstring& Name, kes::TProcess& Process);

// Ends the process with the exit code (through the system port).
[[noreturn]] void HaltProcess(int ExitCode);

// A modal message; the modal result of the button pressed.
TModalResult ShowInstallerDialog(const std::wstring& Title, const std::wstring& Text,
                                 TMsgDlgButtons ButtonSet);

// Reports Text on the console (started from one) or in an error dialog, and
// ends the process with ExitCode.
[[noreturn]] void FatalExit(const std::wstring& Text, int ExitCode);

// Deletes a folder with everything in it. Every entry gets normal attributes
// before it is removed; links and junctions are removed as links and never
// followed; what cannot be removed is skipped silently (the caller checks
// whether the folder is gone). An empty or malformed path raises
// desktop::Exception.
//
// Files directly in the folder named in LastNames (letter case ignored) are
// removed after everything else, and only when nothing else is left: until the
// folder is empty it keeps them, so that a deletion cut short at any moment (or
// one that had to skip a file in use) leaves a folder that is still recognised
// as the game's and can be deleted by a later run.
void DeleteFolder(const std::wstring& Path, const std::vector<std::wstring>& LastNames = {});

}  // namespace removix
