// The uninstaller's wizard from the outside, each figure as the program is
// started by a user:
//
//   start to first frame  Removix.exe from its start to the first painted
//                    frame of its wizard, against a minimal window program of
//                    ours that paints with GDI+ (minimal_form.exe), started
//                    the same way in the same run, and against the same
//                    window made with the bare system calls
//                    (minimal_window.exe); medians of fifteen starts each;
//   idle             the CPU the open wizard uses over ten seconds on its
//                    welcome page while nobody touches it (under Wine read
//                    from the Unix process, as Wine reports no times of
//                    other processes).
//
// Lines: "name: ratio R (ours X ms, baseline Y ms)" and "idle ...: N % of
// one core".
//
// The wizard needs an installation of the game to open at all: one is
// registered for the current user the way the setup does (the
// installed-programs entry with "InstallLocation", a folder with the game's
// executable in the temporary folder) and removed again at the end. The
// wizard is never driven, so nothing of it is uninstalled; every started
// program is ended from here.
//
// Runs from the build's bin folder, where Removix.exe, minimal_form.exe and
// minimal_window.exe are.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "bench/common/figures.h"
#include "bench/common/first_frame.h"

namespace {

using bench::Median;
using bench::Now;
using bench::PrintRatio;

const wchar_t* const kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quarn";

// ---------------------------------------------------------------- the installation

// The fixture installation; removes what it made when it goes.
class TInstallation {
 public:
  TInstallation() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"QuarnWizardBench";
  }
  ~TInstallation() { Remove(); }

  // False (and nothing changed) when the game is registered already: that
  // installation is somebody's and is left alone.
  bool Make() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS) {
      RegCloseKey(key);
      return false;
    }
    CreateDirectoryW(folder_.c_str(), nullptr);
    const std::wstring game = folder_ + L"\\Quarn.exe";
    HANDLE h = CreateFileW(game.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, nullptr, 0, KEY_WRITE | KEY_WOW64_64KEY, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
      return false;
    }
    made_ = true;
    RegSetValueExW(key, L"InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder_.c_str()),
                   static_cast<DWORD>((folder_.size() + 1) * sizeof(wchar_t)));
    RegSetValueExW(key, L"DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"Quarn"), 6 * sizeof(wchar_t));
    RegCloseKey(key);
    return true;
  }

  void Remove() {
    if (!made_) return;
    made_ = false;
    RegDeleteKeyExW(HKEY_CURRENT_USER, kUninstallKey, KEY_WOW64_64KEY, 0);
    DeleteFileW((folder_ + L"\\Quarn.exe").c_str());
    RemoveDirectoryW(folder_.c_str());
  }

 private:
  std::wstring folder_;
  bool made_ = false;
};

// ---------------------------------------------------------------- start-up

// A started program; ended (if still running) when it goes.
class TStarted {
 public:
  explicit TStarted(const std::wstring& exe) : exe_(exe) {
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    before_ = UnixProcesses(exe);
    started_ = Now();
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &pi_))
      pi_ = {};
  }
  ~TStarted() {
    if (pi_.hProcess == nullptr) return;
    TerminateProcess(pi_.hProcess, 0);
    WaitForSingleObject(pi_.hProcess, 30000);
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  TStarted(const TStarted&) = delete;
  TStarted& operator=(const TStarted&) = delete;

  // Milliseconds from the start until the program's window is visible,
  // nothing of it is left to paint and the last paint has ended (its first
  // frame is painted); negative when it did not get there within 60 s.
  double FirstFrame() {
    if (pi_.hProcess == nullptr) return -1;
    while (Now() - started_ < 60000) {
      if (bench::FirstFramePainted(pi_.dwProcessId)) return Now() - started_;
      if (WaitForSingleObject(pi_.hProcess, 1) == WAIT_OBJECT_0) return -1;
    }
    return -1;
  }

  // CPU time (kernel and user) the process has used so far, in ms. Under
  // Wine another process's times are not reported (the call gives a fixed
  // value), so there they are read from the process's Unix entry in /proc.
  double Cpu() {
    if (unixPid_ == 0) unixPid_ = FindUnixProcess();
    if (unixPid_ > 0) return UnixCpu(unixPid_);
    if (unixPid_ == 0) return -1;
    FILETIME c, e, k, u;
    if (!GetProcessTimes(pi_.hProcess, &c, &e, &k, &u)) return -1;
    const auto v = [](FILETIME f) { return (static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
    return static_cast<double>(v(k) + v(u)) / 10000.0;
  }

  bool Running() const { return pi_.hProcess != nullptr && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

 private:
  // The Unix processes (under Wine, where the Unix side shows as drive Z:)
  // whose command line ends with the program's name.
  static std::set<int> UnixProcesses(const std::wstring& exe) {
    std::set<int> found;
    WIN32_FIND_DATAW d;
    HANDLE h = FindFirstFileW(L"Z:\\proc\\*", &d);
    if (h == INVALID_HANDLE_VALUE) return found;
    do {
      const int pid = _wtoi(d.cFileName);
      if (pid <= 0) continue;
      std::string line = ReadSmall(L"Z:\\proc\\" + std::wstring(d.cFileName) + L"\\cmdline");
      line = line.c_str();  // the program path, up to its first NUL
      std::string name(exe.begin(), exe.end());
      if (line.size() >= name.size() && _stricmp(line.c_str() + line.size() - name.size(), name.c_str()) == 0)
        found.insert(pid);
    } while (FindNextFileW(h, &d));
    FindClose(h);
    return found;
  }

  // The Unix process of this program: one of its name that was not there
  // before the start; 0 while there is none yet, -1 when not under Wine.
  int FindUnixProcess() const {
    if (GetFileAttributesW(L"Z:\\proc\\self") == INVALID_FILE_ATTRIBUTES) return -1;
    for (int pid : UnixProcesses(exe_))
      if (!before_.count(pid)) return pid;
    return 0;
  }

  // User and system time of a Unix process from /proc/<pid>/stat (fields 14
  // and 15, in clock ticks of 10 ms), in ms.
  static double UnixCpu(int pid) {
    const std::string stat = ReadSmall(L"Z:\\proc\\" + std::to_wstring(pid) + L"\\stat");
    const std::size_t end = stat.rfind(')');  // the name in brackets may hold spaces
    if (end == std::string::npos) return -1;
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::stoull(field);
      if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) * 10.0;
  }

  static std::string ReadSmall(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    char buffer[4096];
    DWORD read = 0;
    if (!ReadFile(h, buffer, sizeof buffer - 1, &read, nullptr)) read = 0;
    CloseHandle(h);
    return std::string(buffer, read);
  }

  std::wstring exe_;
  std::set<int> before_;
  int unixPid_ = 0;
  PROCESS_INFORMATION pi_{};
  double started_ = 0;
};


// ---------------------------------------------------------------- idle

// The wizard open on its welcome page, nobody touching it: the CPU its
// process uses over ten seconds, after the first page has slid in.
bool MeasureIdle() {
  TStarted wizard(L"Removix.exe");
  if (wizard.FirstFrame() < 0) {
    std::printf("idle wizard: not measured (it did not paint within 60 s)\n");
    return false;
  }
  Sleep(3000);  // the page's slide and the first paints of every control
  const double before = wizard.Cpu();  // also finds the process's Unix entry
  const double t0 = Now();
  Sleep(10000);
  const double used = wizard.Cpu() - before;
  const double elapsed = Now() - t0;
  if (!wizard.Running() || before < 0) {
    std::printf("idle wizard: not measured (the program ended)\n");
    return false;
  }
  std::printf("idle wizard over %.1f s: %.1f ms of CPU = %.2f %% of one core\n", elapsed / 1000.0, used,
              used * 100.0 / elapsed);
  std::fflush(stdout);
  return true;
}

}  // namespace

// Without arguments everything is measured; "start" or "idle" picks one part.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  TInstallation installation;
  if (!installation.Make()) {
    std::printf("wizard: not measured (the game is registered already, or the entry could not be written)\n");
    return 1;
  }
  bool ok = true;
  if (only.empty() || only == "start") ok = bench::MeasureStart(L"Removix.exe", "wizard start to first frame") && ok;
  if (only.empty() || only == "idle") ok = MeasureIdle() && ok;
  return ok ? 0 : 1;
}
