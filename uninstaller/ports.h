#pragma once
// The uninstaller's view of the system. Everything the start-up sequence and
// the uninstall steps do to the machine goes through these small interfaces:
// the Windows build plugs in the real registry, file system, shell and console,
// the unit tests plug in fakes.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "desktop/uitypes.h"
#include "kes/windows.h"

namespace removix {

enum class TRegRoot { CurrentUser, LocalMachine };

// The registry, always in the 64-bit view.
class IRegistryPort {
 public:
  virtual ~IRegistryPort() = default;
  virtual bool KeyExists(TRegRoot root, const std::wstring& key) = 0;
  // Opens the key with full access (without creating it) and reads a string
  // value; nothing when the key cannot be opened so or the value is missing or
  // not a string.
  virtual std::optional<std::wstring> ReadStringFullAccess(TRegRoot root, const std::wstring& key,
                                                           const std::wstring& name) = 0;
  // Deletes the key with all its subkeys and values; false when the system
  // refuses. May also throw.
  virtual bool DeleteKeyTree(TRegRoot root, const std::wstring& key) = 0;
};

struct TFileEntry {
  std::wstring Name;       // without folder
  bool Directory = false;
  bool Link = false;       // a symbolic link or junction (reparse point)
};

// Plain file-system operations; failures are answers, not exceptions, except
// for CopyFileTo.
class IFileSystemPort {
 public:
  virtual ~IFileSystemPort() = default;
  virtual bool FileExists(const std::wstring& path) = 0;       // a file, not a folder
  virtual bool DirectoryExists(const std::wstring& path) = 0;  // a folder (also through a link)
  virtual bool IsLink(const std::wstring& path) = 0;           // the path itself is a reparse point
  // The path with every link on the way resolved, as the system names it; the
  // path itself when it cannot be resolved.
  virtual std::wstring ResolvePath(const std::wstring& path) = 0;
  // The entries of a folder (without "." and ".."); empty when it cannot be read.
  virtual std::vector<TFileEntry> List(const std::wstring& folder) = 0;
  // True only for a folder that could be read and holds no entry at all (not
  // even an empty subfolder); false when it cannot be read.
  virtual bool IsEmptyFolder(const std::wstring& folder) = 0;
  virtual void SetNormalAttributes(const std::wstring& path) = 0;
  virtual bool RemoveFile(const std::wstring& path) = 0;
  virtual bool RemoveFolder(const std::wstring& path) = 0;  // an empty folder or a folder link
  // Copies a file; fails when the target exists. Throws desktop::EInOutError.
  virtual void CopyFileTo(const std::wstring& source, const std::wstring& target) = 0;
};

// Paths of the user's environment.
class IEnvironmentPort {
 public:
  virtual ~IEnvironmentPort() = default;
  // Environment variables and shell-folder names expanded.
  virtual std::wstring ExpandPath(const std::wstring& path) = 0;
  virtual std::wstring GetUserShellFolder(const std::wstring& name) = 0;
  virtual std::wstring GetCommonShellFolder(const std::wstring& name) = 0;
  // Folders that must never be deleted or contained in a deleted folder: the
  // Windows folder, the program-files folders, ProgramData, the users folder,
  // the user's profile and its standard folders, the application-data roots,
  // the temporary folder, the Start-menu and desktop folders.
  virtual std::vector<std::wstring> ProtectedFolders() = 0;
  // The user's roaming application-data folder as the system knows it.
  virtual std::wstring AppDataRoot() = 0;
};

// The process and its surroundings.
class ISystemPort {
 public:
  virtual ~ISystemPort() = default;
  virtual std::wstring ExeName() = 0;  // full path of the running executable
  virtual bool IsUserAdmin() = 0;
  // Asks the shell to start a program ("runas" when elevated, else "open");
  // false when it could not be started.
  virtual bool ShellRun(const std::wstring& file, bool show, const std::wstring& params,
                        bool elevated, const std::wstring& directory) = 0;
  virtual void Sleep(unsigned milliseconds) = 0;
  // Ends the process with the exit code.
  [[noreturn]] virtual void Halt(int exitCode) = 0;
  virtual std::vector<kes::TProcess> GetProcesses() = 0;
  // Full path of the executable of the process that started this one, or empty.
  virtual std::wstring ParentProcessPath() = 0;
  // Waits until the process that started this one has ended, at most the
  // given time; true when it has ended.
  virtual bool WaitForParentExit(unsigned milliseconds) = 0;
};

// The program's command line.
class ICommandLinePort {
 public:
  virtual ~ICommandLinePort() = default;
  virtual bool HasParameter(const std::wstring& name) = 0;
  virtual std::wstring GetParameterValue(const std::wstring& name) = 0;
  // All arguments after the program, quoted where they hold a space.
  virtual std::wstring GetParameters() = 0;
};

// The console the program was started from.
class IConsolePort {
 public:
  virtual ~IConsolePort() = default;
  virtual bool ConsoleCalled() = 0;
  virtual void QuickOutput(const std::wstring& text) = 0;
  virtual void Disconnect() = 0;
};

// The standard dialog buttons, in the order of the dialog-button captions.
enum class TMsgDlgBtn : std::uint8_t {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll,
  mbHelp, mbClose
};
using TMsgDlgButtons = std::uint32_t;  // bit (1 << button)
constexpr TMsgDlgButtons Buttons(std::initializer_list<TMsgDlgBtn> list) {
  TMsgDlgButtons b = 0;
  for (TMsgDlgBtn x : list) b |= 1u << static_cast<unsigned>(x);
  return b;
}
constexpr bool HasButton(TMsgDlgButtons set, TMsgDlgBtn b) {
  return (set & (1u << static_cast<unsigned>(b))) != 0;
}

// Modal results as the dialogs return them (mrOk, mrYes ...).
using desktop::TModalResult;
using desktop::mrAbort;
using desktop::mrCancel;
using desktop::mrIgnore;
using desktop::mrNo;
using desktop::mrNone;
using desktop::mrOk;
using desktop::mrRetry;
using desktop::mrYes;

class IDialogPort {
 public:
  virtual ~IDialogPort() = default;
  virtual TModalResult ShowInstallerDialog(const std::wstring& title, const std::wstring& text,
                                           TMsgDlgButtons buttons) = 0;
};

struct TUninstallerPorts {
  IRegistryPort* Registry = nullptr;
  IFileSystemPort* Files = nullptr;
  IEnvironmentPort* Environment = nullptr;
  ISystemPort* System = nullptr;
  ICommandLinePort* CommandLine = nullptr;
  IConsolePort* Console = nullptr;
  IDialogPort* Dialogs = nullptr;
};

// The ports in use; set once at start-up (or by a test).
void SetPorts(const TUninstallerPorts& ports);
const TUninstallerPorts& Ports();

}  // namespace removix
