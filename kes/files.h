#pragma once
// Kes.Files: the paths both programs build from environment variables and the
// shell's folder registry: ExpandPath, AppDataFolder and the shell folders of
// the current user and of all users.
//
// The text rules are portable and take their inputs as arguments (an
// environment look-up, tables of shell-folder values); the overloads without
// those arguments read the real process environment and registry (Windows).

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kes {

// Looks a variable up; an empty result means undefined or empty.
using TEnvironmentLookup = std::function<std::wstring(std::wstring_view name)>;

// The string values of one "Shell Folders" key: value name and value, in the
// key's order.
using TShellFolderTable = std::vector<std::pair<std::wstring, std::wstring>>;

// %NAME% references replaced by their values (case-insensitive names). A
// reference to an undefined or empty variable stays as written. With
// trimDelimiter, a value's trailing "\" is dropped where the reference is
// followed by "\" in the path, so "%APPDATA%\x" never gets a double backslash.
std::wstring ExpandEnvVars(std::wstring_view path, bool trimDelimiter, const TEnvironmentLookup& environment);

// "shell:<value name>" references replaced by the values of the tables, the
// machine's table first, then the user's (compared without regard to case).
// Only a path containing "shell:" is looked at.
std::wstring ExpandShellFolders(std::wstring_view path, const std::vector<TShellFolderTable>& tables);

// ExpandShellFolders, then ExpandEnvVars with the trailing-delimiter rule.
std::wstring ExpandPath(std::wstring_view path, const TEnvironmentLookup& environment,
                        const std::vector<TShellFolderTable>& tables);

// What AppDataFolder needs to know about the system.
struct TAppDataSystem {
  double WindowsVersion = 10.0;
  std::function<std::wstring(std::wstring_view)> ExpandPath;
  std::function<std::wstring()> SystemDrive;
  std::function<std::wstring()> CurrentUserName;
};

// Kinds of application-data folder.
inline constexpr int kLocalAppData = 0;
inline constexpr int kRoamingAppData = 1;
inline constexpr int kLocalLowAppData = 2;

// The application's data folder, ending with a backslash: the kind's base
// folder, then company (when given) and appName. With createDirs the folders
// are created with their parents; EInOutError when that fails.
std::wstring AppDataFolder(std::wstring_view appName, std::wstring_view company, int kind, bool createDirs,
                           const TAppDataSystem& system);

// The first non-empty of the "User Shell Folders" value and the "Shell
// Folders" value, expanded; empty when neither has one.
std::wstring ChooseShellFolder(std::wstring_view userShellFoldersValue, std::wstring_view shellFoldersValue,
                               const std::function<std::wstring(std::wstring_view)>& expandPath);

#if defined(_WIN32)
// The same over the real process environment and registry.
std::wstring ExpandEnvVars(std::wstring_view path, bool trimDelimiter = true);
std::wstring ExpandShellFolders(std::wstring_view path);
std::wstring ExpandPath(std::wstring_view path);
std::wstring AppDataFolder(std::wstring_view appName, std::wstring_view company, int kind, bool createDirs);

// The value tables of "Shell Folders" under HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER; a key that cannot be opened gives no table.
std::vector<TShellFolderTable> ReadShellFolderTables();

// %SYSTEMDRIVE%, e.g. "C:".
std::wstring SystemDrive();
// The logged-on user's name; EOSError when the system cannot give it.
std::wstring CurrentUserName();
// Major version plus minor version / 10 (6.1 for Windows 7, 10.0 for 10 and 11).
double WindowsVersion();

// A standard shell folder of the current user / of all users by its value
// name ("Programs", "Desktop", "Common Programs", "Common Desktop", ...).
std::wstring GetUserShellFolder(std::wstring_view name);
std::wstring GetCommonShellFolder(std::wstring_view name);
#endif

}  // namespace kes
