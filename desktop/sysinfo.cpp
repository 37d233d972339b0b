#include "desktop/sysinfo.h"

#include <windows.h>

#include "desktop/sysutils.h"

namespace desktop {

namespace {

using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);

TRect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    auto* list = reinterpret_cast<std::vector<TMonitorInfo>*>(data);
    list->push_back({ToRect(info.rcMonitor), ToRect(info.rcWork), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

}  // namespace

TWindowsVersionInfo GetWindowsVersionInfo() {
  // GetVersionEx answers what the manifest declares; ntdll's RtlGetVersion
  // answers the truth.
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
    auto fn = reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (fn && fn(&info) == 0) return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
  }
  return {};
}

std::vector<TMonitorInfo> Monitors() {
  std::vector<TMonitorInfo> list;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&list));
  return list;
}

int MonitorCount() { return static_cast<int>(Monitors().size()); }

TMonitorInfo MonitorAt(int Index) {
  const auto list = Monitors();
  if (Index < 0 || Index >= static_cast<int>(list.size()))
    throw EListError(L"List index out of bounds (" + IntToStr(Index) + L")");
  return list[static_cast<std::size_t>(Index)];
}

TRect PrimaryMonitorRect() {
  for (const auto& m : Monitors())
    if (m.Primary) return m.BoundsRect;
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

TRect VirtualScreenRect() {
  const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::wstring VisualStyleName() {
  // uxtheme is loaded on demand: a program that never asks does not import it.
  HMODULE lib = LoadLibraryW(L"uxtheme.dll");
  if (!lib) return {};
  using Fn = HRESULT(WINAPI*)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
  auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(lib, "GetCurrentThemeName")));
  std::wstring result;
  wchar_t file[MAX_PATH] = {};
  if (fn && SUCCEEDED(fn(file, MAX_PATH, nullptr, 0, nullptr, 0))) {
    std::wstring path = file;
    const auto slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) path.erase(0, slash + 1);
    const auto dot = path.find_last_of(L'.');
    if (dot != std::wstring::npos) path.erase(dot);
    result = path;
  }
  FreeLibrary(lib);
  return result;
}

bool SetClipboardText(const std::wstring& Text) {
  if (!OpenClipboard(nullptr)) return false;
  bool ok = false;
  EmptyClipboard();
  const SIZE_T bytes = (Text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* p = GlobalLock(mem)) {
      memcpy(p, Text.c_str(), bytes);
      GlobalUnlock(mem);
      ok = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
    }
    if (!ok) GlobalFree(mem);
  }
  CloseClipboard();
  return ok;
}

std::wstring GetClipboardText() {
  if (!OpenClipboard(nullptr)) return {};
  std::wstring result;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
      result = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return result;
}

}  // namespace desktop
