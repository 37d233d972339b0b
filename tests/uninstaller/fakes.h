#pragma once
// An in-memory machine for the uninstaller's logic: registry, file system with
// read-only and locked files and links, environment, shell, console, dialogs.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/sysutils.h"
#include "uninstaller/ports.h"

namespace fakes {

using namespace removix;

// Thrown by the fake Halt; deliberately not a std::exception, so that no
// catch-all of the code under test that handles std::exception can swallow it.
struct ProcessEnded {
  int code;
};

inline std::wstring Fold(const std::wstring& s) { return desktop::UpperCaseAscii(s); }

inline std::wstring Parent(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

class Registry : public IRegistryPort {
 public:
  struct Key {
    std::map<std::wstring, std::wstring> values;
  };
  std::map<std::pair<TRegRoot, std::wstring>, Key> keys;  // folded key paths
  std::set<TRegRoot> noFullAccess;  // opening with full access fails (no admin rights)
  bool refuseDelete = false;
  bool throwOnDelete = false;

  void Put(TRegRoot root, const std::wstring& key, const std::wstring& name, const std::wstring& value) {
    keys[{root, Fold(key)}].values[name] = value;
  }
  void PutKey(TRegRoot root, const std::wstring& key) { keys[{root, Fold(key)}]; }

  bool KeyExists(TRegRoot root, const std::wstring& key) override {
    const std::wstring k = Fold(key);
    for (const auto& [id, _] : keys) {
      if (id.first == root && (id.second == k || id.second.rfind(k + L"\\", 0) == 0)) return true;
    }
    return false;
  }
  std::optional<std::wstring> ReadStringFullAccess(TRegRoot root, const std::wstring& key,
                                                   const std::wstring& name) override {
    if (noFullAccess.count(root)) return std::nullopt;
    const auto it = keys.find({root, Fold(key)});
    if (it == keys.end()) return std::nullopt;
    const auto v = it->second.values.find(name);
    if (v == it->second.values.end()) return std::nullopt;
    return v->second;
  }
  bool DeleteKeyTree(TRegRoot root, const std::wstring& key) override {
    if (throwOnDelete) throw desktop::Exception(L"access denied");
    if (refuseDelete || noFullAccess.count(root)) return false;
    const std::wstring k = Fold(key);
    for (auto it = keys.begin(); it != keys.end();) {
      if (it->first.first == root && (it->first.second == k || it->first.second.rfind(k + L"\\", 0) == 0)) {
        it = keys.erase(it);
      } else {
        ++it;
      }
    }
    return true;
  }
};

// Paths are stored folded; every node remembers its spelling.
class Files : public IFileSystemPort {
 public:
  struct Node {
    std::wstring path;  // as created
    bool dir = false;
    bool readOnly = false;
    bool locked = false;     // in use: cannot be removed
    bool unreadable = false; // a folder whose entries cannot be listed
    std::wstring linkTarget; // non-empty: a link to this path
  };
  std::map<std::wstring, Node> nodes;
  std::set<std::wstring> links;  // keys of the nodes made by Link
  bool failCopy = false;
  std::vector<std::wstring> removed;  // every successful removal, in order
  // A power cut: after this many more removals nothing on the disk changes any
  // more, as when the process is ended in the middle of its work.
  std::optional<std::size_t> removalsLeft;
  bool PowerCut() const { return removalsLeft && *removalsLeft == 0; }

  void Dir(const std::wstring& path) {
    if (path.size() > 3) {
      const std::wstring parent = Parent(path);
      if (!parent.empty() && !nodes.count(Fold(parent))) Dir(parent.size() == 2 ? parent + L"\\" : parent);
    }
    auto& n = nodes[Fold(Trim(path))];
    n.path = Trim(path);
    n.dir = true;
  }
  void File(const std::wstring& path, bool readOnly = false, bool locked = false) {
    Dir(Parent(path));
    auto& n = nodes[Fold(path)];
    n.path = path;
    n.dir = false;
    n.readOnly = readOnly;
    n.locked = locked;
  }
  void Link(const std::wstring& path, const std::wstring& target, bool dir = true) {
    Dir(Parent(path));
    auto& n = nodes[Fold(path)];
    n.path = path;
    n.dir = dir;
    n.linkTarget = target;
    links.insert(Fold(path));
  }
  bool Has(const std::wstring& path) const { return nodes.count(Fold(Trim(path))) != 0; }
  std::size_t CountBelow(const std::wstring& folder) const {
    const std::wstring f = Fold(Trim(folder)) + L"\\";
    std::size_t n = 0;
    for (auto it = nodes.lower_bound(f); it != nodes.end() && it->first.rfind(f, 0) == 0; ++it) ++n;
    return n;
  }

  static std::wstring Trim(std::wstring p) {
    while (p.size() > 3 && p.back() == L'\\') p.pop_back();
    return p;
  }

  // Follows links along the path, as the system does when opening it.
  std::wstring Real(const std::wstring& path) const {
    std::wstring p = Trim(path);
    for (int guard = 0; guard < 10; ++guard) {
      bool changed = false;
      for (const std::wstring& k : links) {
        const auto it = nodes.find(k);
        if (it == nodes.end() || it->second.linkTarget.empty()) continue;
        const Node& n = it->second;
        const std::wstring f = Fold(p);
        if (f == k || f.rfind(k + L"\\", 0) == 0) {
          p = n.linkTarget + p.substr(k.size());
          changed = true;
          break;
        }
      }
      if (!changed) break;
    }
    return p;
  }
  const Node* Find(const std::wstring& path) const {
    const auto it = nodes.find(Fold(Real(path)));
    return it == nodes.end() ? nullptr : &it->second;
  }

  bool FileExists(const std::wstring& path) override {
    const Node* n = Find(path);
    return n != nullptr && !n->dir;
  }
  bool DirectoryExists(const std::wstring& path) override {
    const Node* n = Find(path);
    return n != nullptr && n->dir;
  }
  bool IsLink(const std::wstring& path) override {
    const auto it = nodes.find(Fold(Trim(path)));
    return it != nodes.end() && !it->second.linkTarget.empty();
  }
  std::wstring ResolvePath(const std::wstring& path) override {
    const Node* n = Find(path);
    return n != nullptr ? n->path : Trim(path);
  }
  std::vector<TFileEntry> List(const std::wstring& folder) override {
    std::vector<TFileEntry> out;
    const std::wstring f = Fold(Real(folder));
    if (const auto it = nodes.find(f); it != nodes.end() && it->second.unreadable) return out;
    const std::wstring below = f + L"\\";
    for (auto it = nodes.lower_bound(below); it != nodes.end() && it->first.rfind(below, 0) == 0; ++it) {
      const auto& [k, n] = *it;
      if (k.find(L'\\', below.size()) == std::wstring::npos) {
        out.push_back({n.path.substr(n.path.rfind(L'\\') + 1), n.dir, !n.linkTarget.empty()});
      }
    }
    return out;
  }
  bool IsEmptyFolder(const std::wstring& folder) override {
    const auto it = nodes.find(Fold(Real(folder)));
    return it != nodes.end() && it->second.dir && !it->second.unreadable && List(folder).empty();
  }
  void SetNormalAttributes(const std::wstring& path) override {
    if (PowerCut()) return;
    const auto it = nodes.find(Fold(Real(path)));
    if (it != nodes.end()) it->second.readOnly = false;
  }
  bool RemoveFile(const std::wstring& path) override {
    // Removes the named entry itself (a file link, not its target).
    const auto it = nodes.find(Fold(Trim(path)));
    if (it == nodes.end() || (it->second.dir && it->second.linkTarget.empty())) return false;
    if (it->second.readOnly || it->second.locked || PowerCut()) return false;
    Removed(it);
    return true;
  }
  bool RemoveFolder(const std::wstring& path) override {
    const auto it = nodes.find(Fold(Trim(path)));
    if (it == nodes.end() || !it->second.dir || it->second.locked) return false;
    if (it->second.linkTarget.empty() && CountBelow(path) > 0) return false;
    if (PowerCut()) return false;
    Removed(it);
    return true;
  }
  void Removed(std::map<std::wstring, Node>::iterator it) {
    removed.push_back(it->second.path);
    nodes.erase(it);
    if (removalsLeft) --*removalsLeft;
  }
  void CopyFileTo(const std::wstring& source, const std::wstring& target) override {
    if (failCopy || !FileExists(source) || Has(target)) {
      throw desktop::EInOutError(L"The file cannot be copied.");
    }
    File(target);
  }
};

class Environment : public IEnvironmentPort {
 public:
  std::map<std::wstring, std::wstring> vars;  // upper-case names
  std::map<std::wstring, std::wstring> userFolders;
  std::map<std::wstring, std::wstring> commonFolders;
  std::vector<std::wstring> protectedFolders;
  std::wstring appDataRoot;

  std::wstring ExpandPath(const std::wstring& path) override {
    std::wstring out = path;
    for (const auto& [name, value] : vars) {
      const std::wstring ref = L"%" + name + L"%";
      const std::size_t at = Fold(out).find(ref);
      if (at == std::wstring::npos) continue;
      std::wstring v = value;
      if (at + ref.size() < out.size() && out[at + ref.size()] == L'\\' && !v.empty() && v.back() == L'\\') {
        v.pop_back();
      }
      out.replace(at, ref.size(), v);
    }
    return out;
  }
  std::wstring GetUserShellFolder(const std::wstring& name) override { return userFolders[name]; }
  std::wstring GetCommonShellFolder(const std::wstring& name) override { return commonFolders[name]; }
  std::vector<std::wstring> ProtectedFolders() override { return protectedFolders; }
  std::wstring AppDataRoot() override { return appDataRoot; }
};

struct ShellCall {
  std::wstring file;
  bool show;
  std::wstring params;
  bool elevated;
  std::wstring directory;
};

class System : public ISystemPort {
 public:
  std::wstring exe = L"C:\\Users\\Ana\\Downloads\\Removix.exe";
  bool admin = false;
  bool shellRunWorks = true;
  std::vector<ShellCall> shellCalls;
  std::vector<unsigned> sleeps;
  std::vector<kes::TProcess> processes;

  std::wstring ExeName() override { return exe; }
  bool IsUserAdmin() override { return admin; }
  bool ShellRun(const std::wstring& file, bool show, const std::wstring& params, bool elevated,
                const std::wstring& directory) override {
    shellCalls.push_back({file, show, params, elevated, directory});
    return shellRunWorks;
  }
  void Sleep(unsigned ms) override { sleeps.push_back(ms); }
  [[noreturn]] void Halt(int code) override { throw ProcessEnded{code}; }
  std::vector<kes::TProcess> GetProcesses() override { return processes; }
  std::wstring parentPath;
  std::vector<unsigned> parentWaits;
  std::wstring ParentProcessPath() override { return parentPath; }
  bool WaitForParentExit(unsigned ms) override {
    parentWaits.push_back(ms);
    return true;
  }
};

// The option rules of the program's command line: "--name" or "/-name", the
// name compared without case, arguments of two characters or fewer ignored.
class CommandLine : public ICommandLinePort {
 public:
  std::vector<std::wstring> args;  // without the program path

  std::wstring Arg(std::size_t i) const {
    if (i >= args.size()) return L"";
    std::wstring a = args[i];
    if (!a.empty() && a[0] == L'/') a[0] = L'-';
    return a;
  }
  long Find(const std::wstring& name) const {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::wstring a = Arg(i);
      if (a.size() > 2 && a.compare(0, 2, L"--") == 0 && desktop::LowerCaseAscii(a.substr(2)) == name) {
        return static_cast<long>(i);
      }
    }
    return -1;
  }
  bool HasParameter(const std::wstring& name) override { return Find(name) != -1; }
  std::wstring GetParameterValue(const std::wstring& name) override {
    const long i = Find(name);
    return i < 0 ? Arg(0) : Arg(static_cast<std::size_t>(i) + 1);
  }
  std::wstring GetParameters() override {
    std::wstring out;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i) out += L" ";
      const std::wstring a = Arg(i);
      out += a.find(L' ') != std::wstring::npos ? L"\"" + a + L"\"" : a;
    }
    return out;
  }
};

class Console : public IConsolePort {
 public:
  bool called = false;
  bool disconnected = false;
  bool failWrites = false;  // the output handle is unusable
  std::vector<std::wstring> lines;
  bool ConsoleCalled() override { return called; }
  void QuickOutput(const std::wstring& text) override {
    if (failWrites) throw desktop::EOSError(L"The console output cannot be written.", 6);
    lines.push_back(text);
  }
  void Disconnect() override { disconnected = true; }
};

struct DialogCall {
  std::wstring title, text;
  TMsgDlgButtons buttons;
};

class Dialogs : public IDialogPort {
 public:
  std::vector<DialogCall> calls;
  TModalResult ShowInstallerDialog(const std::wstring& title, const std::wstring& text,
                                   TMsgDlgButtons buttons) override {
    calls.push_back({title, text, buttons});
    return mrOk;
  }
};

// A complete machine with the folders of a Windows user "Ana".
struct Machine {
  Registry registry;
  Files files;
  Environment env;
  System system;
  CommandLine cmd;
  Console console;
  Dialogs dialogs;

  static constexpr const wchar_t* Profile = L"C:\\Users\\Ana";
  static constexpr const wchar_t* Roaming = L"C:\\Users\\Ana\\AppData\\Roaming";
  static constexpr const wchar_t* UserPrograms =
      L"C:\\Users\\Ana\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs";
  static constexpr const wchar_t* UserDesktop = L"C:\\Users\\Ana\\Desktop";
  static constexpr const wchar_t* CommonPrograms =
      L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
  static constexpr const wchar_t* CommonDesktop = L"C:\\Users\\Public\\Desktop";
  static constexpr const wchar_t* Temp = L"C:\\Users\\Ana\\AppData\\Local\\Temp";
  static constexpr const wchar_t* DataFolder = L"C:\\Users\\Ana\\AppData\\Roaming\\Kestrin Software\\Quarn";

  Machine() {
    env.vars = {{L"APPDATA", Roaming}, {L"TEMP", Temp}, {L"SYSTEMROOT", L"C:\\Windows"},
                {L"USERPROFILE", Profile}};
    env.userFolders = {{L"Programs", UserPrograms}, {L"Desktop", UserDesktop}};
    env.commonFolders = {{L"Common Programs", CommonPrograms}, {L"Common Desktop", CommonDesktop}};
    env.protectedFolders = {L"C:\\Windows", L"C:\\Windows\\System32", L"C:\\Program Files",
                            L"C:\\Program Files (x86)", L"C:\\ProgramData", L"C:\\Users",
                            Profile, UserDesktop, L"C:\\Users\\Ana\\Documents", Roaming,
                            L"C:\\Users\\Ana\\AppData\\Local", Temp, UserPrograms,
                            CommonPrograms, CommonDesktop, L"C:\\Users\\Public"};
    env.appDataRoot = Roaming;
    for (const auto& f : env.protectedFolders) files.Dir(f);
    files.Dir(L"C:\\Windows\\System32\\drivers");
    files.File(L"C:\\Windows\\explorer.exe");
    files.File(L"C:\\Users\\Ana\\Documents\\thesis.docx");
  }

  TUninstallerPorts Ports() {
    return {&registry, &files, &env, &system, &cmd, &console, &dialogs};
  }
};

}  // namespace fakes
