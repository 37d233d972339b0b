// How long the silent uninstall of an installation of 20,000 files in 2,000
// folders takes, against `cmd /c rd /s /q` of the same tree, both started as
// processes and timed from start to exit. Each is run three times on a tree
// made anew; the medians are compared.
//
// The installation is registered for the current user the way the setup does
// (the installed-programs entry with "InstallLocation"); Removix.exe beside
// this program uninstalls it.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kFolders = 2000;
constexpr int kFilesPerFolder = 10;
constexpr int kRuns = 3;
const wchar_t* const kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quarn";

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring s = path;
  return s.substr(0, s.find_last_of(L'\\') + 1);
}

void WriteFile(const std::wstring& path, const char* text) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "cannot create %ls\n", path.c_str());
    std::exit(1);
  }
  DWORD written = 0;
  ::WriteFile(h, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
  CloseHandle(h);
}

// The installation: the game's executable at the top and the rest spread over
// nested folders, as textures and data would be.
void MakeTree(const std::wstring& root) {
  CreateDirectoryW(root.c_str(), nullptr);
  WriteFile(root + L"\\Quarn.exe", "MZ not really the game");
  for (int d = 0; d < kFolders; ++d) {
    std::wstring folder = root + L"\\data" + std::to_wstring(d / 100);
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\set" + std::to_wstring(d);
    CreateDirectoryW(folder.c_str(), nullptr);
    for (int f = 0; f < kFilesPerFolder; ++f) WriteFile(folder + L"\\file" + std::to_wstring(f) + L".dat", "0123456789");
  }
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void Register(const std::wstring& root) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, nullptr, 0, KEY_WRITE | KEY_WOW64_64KEY, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    std::fprintf(stderr, "cannot write the installed-programs entry\n");
    std::exit(1);
  }
  RegSetValueExW(key, L"InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(root.c_str()),
                 static_cast<DWORD>((root.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

// Runs a command line and returns its wall time in milliseconds; exits the
// benchmark when the program fails.
double Run(std::wstring commandLine, const char* what) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const auto start = std::chrono::steady_clock::now();
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                      &pi)) {
    std::fprintf(stderr, "%s could not be started\n", what);
    std::exit(1);
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (code != 0) {
    std::fprintf(stderr, "%s ended with exit code %lu\n", what, code);
    std::exit(1);
  }
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // A folder of its own, not a system or user folder (the uninstaller refuses those).
  const std::wstring root = std::wstring(temp) + L"QuarnBench";
  const std::wstring removix = L"\"" + ProgramFolder() + L"Removix.exe\" --silent";
  std::vector<double> ours, baseline;
  for (int run = 0; run < kRuns; ++run) {
    MakeTree(root);
    Register(root);
    ours.push_back(Run(removix, "Removix.exe --silent"));
    if (Exists(root)) {
      std::fprintf(stderr, "the installation folder is still there after the uninstall\n");
      return 1;
    }
    MakeTree(root);
    baseline.push_back(Run(L"cmd.exe /c rd /s /q \"" + root + L"\"", "rd /s /q"));
    if (Exists(root)) {
      std::fprintf(stderr, "the folder is still there after rd /s /q\n");
      return 1;
    }
  }
  const double o = Median(ours), b = Median(baseline);
  std::printf("uninstall %d files in %d folders: ratio %.2f (ours %.0f ms, baseline %.0f ms)\n",
              kFolders * kFilesPerFolder, kFolders, o / b, o, b);
  return 0;
}
