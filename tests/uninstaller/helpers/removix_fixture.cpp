// Test helper for the uninstaller's end-to-end tests (never shipped).
//
//   removix_fixture folders                  prints the shell folders, one "name=path" a line
//   removix_fixture shortcut <lnk> <target>  makes a shortcut through the shell
//   removix_fixture hold <file> <marker> <s> opens the file without sharing, creates the
//                                            marker file, keeps the file open for s seconds
//   removix_fixture spawn <command line>     runs a program with this process's standard
//                                            handles, waits and returns its exit code
//
// Copied under the name Quarn.exe it stands in for the game: it only waits (60 s).
#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

namespace {

void Print(const std::wstring& text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n, nullptr,
                      nullptr);
  DWORD written = 0;
  WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring Known(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
  CoTaskMemFree(path);
  return result;
}

int Folders() {
  Print(L"Programs=" + Known(FOLDERID_Programs) + L"\n");
  Print(L"Desktop=" + Known(FOLDERID_Desktop) + L"\n");
  Print(L"CommonPrograms=" + Known(FOLDERID_CommonPrograms) + L"\n");
  Print(L"CommonDesktop=" + Known(FOLDERID_PublicDesktop) + L"\n");
  Print(L"AppData=" + Known(FOLDERID_RoamingAppData) + L"\n");
  Print(L"Profile=" + Known(FOLDERID_Profile) + L"\n");
  Print(L"Documents=" + Known(FOLDERID_Documents) + L"\n");
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  Print(L"Temp=" + std::wstring(temp) + L"\n");
  return 0;
}

int Shortcut(const wchar_t* lnk, const wchar_t* target) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 3;
  IShellLinkW* link = nullptr;
  int rc = 4;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    link->SetPath(target);
    link->SetDescription(L"Velora");
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      rc = SUCCEEDED(file->Save(lnk, TRUE)) ? 0 : 5;
      file->Release();
    }
    link->Release();
  }
  CoUninitialize();
  return rc;
}

int Hold(const wchar_t* file, const wchar_t* marker, int seconds) {
  HANDLE h = CreateFileW(file, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 3;
  HANDLE m = CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (m != INVALID_HANDLE_VALUE) CloseHandle(m);
  Sleep(static_cast<DWORD>(seconds) * 1000);
  CloseHandle(h);
  return 0;
}

int Spawn() {
  // Everything after the word "spawn" is the command line of the child.
  std::wstring line = GetCommandLineW();
  const std::size_t at = line.find(L"spawn ");
  if (at == std::wstring::npos) return 3;
  std::wstring child = line.substr(at + 6);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, child.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    return 4;
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring name = self;
  name = name.substr(name.find_last_of(L'\\') + 1);
  if (lstrcmpiW(name.c_str(), L"Quarn.exe") == 0) {
    Sleep(60000);
    return 0;
  }
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  if (command == L"folders") return Folders();
  if (command == L"shortcut" && argc == 4) return Shortcut(argv[2], argv[3]);
  if (command == L"hold" && argc == 5) return Hold(argv[2], argv[3], _wtoi(argv[4]));
  if (command == L"spawn" && argc >= 3) return Spawn();
  return 2;
}
