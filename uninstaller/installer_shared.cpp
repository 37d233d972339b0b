#include "uninstaller/installer_shared.h"

#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "desktop/sysutils.h"
#include "kes/languages/app_localizations/global.h"

namespace removix {

namespace {
TUninstallerPorts g_ports;
}

void SetPorts(const TUninstallerPorts& ports) { g_ports = ports; }
const TUninstallerPorts& Ports() { return g_ports; }

void HaltProcess(int ExitCode) {
  Ports().System->Halt(ExitCode);
  std::abort();  // Halt does not return
}

std::wstring GetUninstallKey(const std::wstring& AppName) {
  return L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + AppName;
}

TRegRoot GetInstallRoot(bool UserInstall) {
  return UserInstall ? TRegRoot::CurrentUser : TRegRoot::LocalMachine;
}

TPreviousInstall FindPreviousInstall(const std::wstring& AppName, TInstallSupport Support) {
  TPreviousInstall result;
  IRegistryPort& reg = *Ports().Registry;
  const std::wstring key = GetUninstallKey(AppName);
  if (Support != TInstallSupport::AllUser && reg.KeyExists(TRegRoot::CurrentUser, key)) {
    result.Exists = true;
    result.Kind = TInstallSupport::ThisUser;
  }
  if (!result.Exists && Support != TInstallSupport::ThisUser &&
      reg.KeyExists(TRegRoot::LocalMachine, key)) {
    result.Exists = true;
    result.Kind = TInstallSupport::AllUser;
  }
  if (result.Exists) {
    // Read with full access: without administrator rights an all-users entry
    // gives an empty path, and the run restarts elevated before using it.
    if (auto value = reg.ReadStringFullAccess(GetInstallRoot(result.UserInstall()), key,
                                              L"InstallLocation")) {
      result.InstallPath = *value;
    }
  }
  return result;
}

void RestartSelf(const std::wstring& Extra, bool Elevated) {
  const TUninstallerPorts& p = Ports();
  std::wstring params = Extra.empty() ? std::wstring() : Extra + L" ";
  params += L"--force " + p.CommandLine->GetParameters();
  p.System->ShellRun(p.System->ExeName(), true, params, Elevated, L"");
  p.System->Sleep(500);
  HaltProcess(Elevated ? 3 : 4);
}

bool FindProcess(const std::wstring& Name, kes::TProcess& Process) {
  Process.Module.clear();
  Process.FileName.clear();
  if (Name.empty()) return false;
  for (const kes::TProcess& candidate : Ports().System->GetProcesses()) {
    if (candidate.Module == Name) {
      Process = candidate;
      return true;
    }
  }
  return false;
}

TModalResult ShowInstallerDialog(const std::wstring& Title, const std::wstring& Text,
                                 TMsgDlgButtons ButtonSet) {
  return Ports().Dialogs->ShowInstallerDialog(Title, Text, ButtonSet);
}

void FatalExit(const std::wstring& Text, int ExitCode) {
  const TUninstallerPorts& p = Ports();
  bool printed = false;
  if (p.Console->ConsoleCalled()) {
    // A console that cannot be written (an unusable output handle) must not
    // swallow the message or end the program uncaught: the dialog shows it.
    try {
      p.Console->QuickOutput(Text);
      printed = true;
    } catch (const std::exception&) {
    }
  }
  if (!printed) {
    ShowInstallerDialog(kes::Lang(L"error", L"DIALOGS"), Text, Buttons({TMsgDlgBtn::mbOK}));
  }
  HaltProcess(ExitCode);
}

namespace {

bool IsLastName(const std::wstring& name, const std::vector<std::wstring>& lastNames) {
  for (const std::wstring& last : lastNames) {
    if (desktop::SameText(name, last)) return true;
  }
  return false;
}

// Removes one listed entry that is not a folder to walk into.
void RemoveEntry(IFileSystemPort& fs, const std::wstring& path, const TFileEntry& entry) {
  if (entry.Link) {
    // Removing the link itself leaves its target alone.
    if (entry.Directory) {
      // Some file systems remove a folder link only as a file.
      if (!fs.RemoveFolder(path)) fs.RemoveFile(path);
    } else {
      fs.RemoveFile(path);
    }
  } else {
    fs.SetNormalAttributes(path);
    fs.RemoveFile(path);
  }
}

}  // namespace

void DeleteFolder(const std::wstring& Path, const std::vector<std::wstring>& LastNames) {
  static constexpr std::wstring_view kInvalid = L"<>\"|?*";
  bool usable = !Path.empty();
  for (std::size_t i = 0; usable && i < Path.size(); ++i) {
    const wchar_t c = Path[i];
    if (c < 0x20 || kInvalid.find(c) != std::wstring_view::npos) usable = false;
  }
  if (!usable) throw desktop::Exception(L"Invalid folder path: \"" + Path + L"\"");

  IFileSystemPort& fs = *Ports().Files;
  std::wstring root = Path;
  while (root.size() > 3 && (root.back() == L'\\' || root.back() == L'/')) root.pop_back();
  if (fs.IsLink(root)) {
    // A link given as the folder: remove the link, never what it points to.
    if (!fs.RemoveFolder(root)) fs.RemoveFile(root);
    return;
  }

  // The files of LastNames at the top are kept back; once everything else has
  // been handled the folder is listed again, and they go only when nothing but
  // them is left. A folder that still holds anything else keeps them.
  const auto removeLastFiles = [&] {
    if (LastNames.empty()) return;
    const std::vector<TFileEntry> left = fs.List(root);
    for (const TFileEntry& entry : left) {
      if (entry.Directory || !IsLastName(entry.Name, LastNames)) return;
    }
    for (const TFileEntry& entry : left) RemoveEntry(fs, root + L"\\" + entry.Name, entry);
  };

  // Depth first without recursion (a deep tree must not exhaust the stack): a
  // folder is visited twice, first to list it, then to remove it once what it
  // held has been handled.
  struct Item {
    std::wstring path;
    bool listed;
  };
  std::vector<Item> stack;
  stack.push_back({root, false});
  while (!stack.empty()) {
    Item& top = stack.back();
    if (top.listed) {
      const std::wstring folder = std::move(top.path);
      stack.pop_back();
      if (stack.empty()) removeLastFiles();  // the folder itself comes last
      fs.SetNormalAttributes(folder);
      fs.RemoveFolder(folder);
      continue;
    }
    top.listed = true;
    const std::wstring folder = top.path;
    const bool atTop = stack.size() == 1;
    for (const TFileEntry& entry : fs.List(folder)) {
      const std::wstring path = folder + L"\\" + entry.Name;
      if (entry.Directory && !entry.Link) {
        stack.push_back({path, false});
      } else if (!(atTop && !entry.Directory && IsLastName(entry.Name, LastNames))) {
        RemoveEntry(fs, path, entry);
      }
    }
  }
}

}  // namespace removix
