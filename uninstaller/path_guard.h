#pragma once
// The checks a folder must pass before the uninstaller deletes it. The
// installation folder comes from a registry value anyone with access to the
// entry can change; a wrong value must never make the uninstaller delete a
// drive, a system folder or a user's files.

#include <optional>
#include <string>
#include <vector>

#include "uninstaller/ports.h"

namespace removix {

enum class TFolderVerdict {
  Safe,
  NotAbsolute,               // relative, drive-relative or empty
  NotLocal,                  // a share (\\server\share\...) or a device path
  InvalidPath,               // characters or parts a folder name cannot have, "." or ".."
  DriveRoot,                 // C:\ itself
  ProtectedFolder,           // a system or user folder itself
  ContainsProtectedFolder,   // a system or user folder lies inside it
  Link,                      // the folder itself is a link or junction
  NoGameExecutable,          // the installation folder does not hold the game
  OutsideAppData,            // the data folder is not below the application-data folder
};

const wchar_t* VerdictName(TFolderVerdict verdict);

// "C:\Games\Quarn" from "c:/Games//Quarn\": the drive letter upper-cased,
// separators unified, empty parts and trailing separators dropped. Fails with
// the verdict when the path is not an absolute local folder path.
struct TNormalizedPath {
  std::wstring Path;
  TFolderVerdict Verdict = TFolderVerdict::Safe;
};
TNormalizedPath NormalizeFolderPath(const std::wstring& path);

// True when `inner` is `outer` or lies inside it (both normalized; letter case
// of ASCII letters ignored).
bool IsSameOrInside(const std::wstring& inner, const std::wstring& outer);

// May the installation folder be deleted? It must be an absolute local folder,
// not a drive root, not a link, neither be nor contain a protected folder (also
// after resolving links), and hold one of the game's executables or nothing at
// all.
TFolderVerdict CheckInstallFolder(const std::wstring& path, IFileSystemPort& files,
                                  const std::vector<std::wstring>& protectedFolders);

// May the data folder be deleted? The same tests as above, except the game's
// executable, and it must lie below the application-data folder.
TFolderVerdict CheckDataFolder(const std::wstring& path, IFileSystemPort& files,
                               const std::vector<std::wstring>& protectedFolders,
                               const std::wstring& appDataRoot);

}  // namespace removix
