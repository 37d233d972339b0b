#pragma once
// When a started program's first frame is on the screen, seen from outside,
// and the start of a program timed against the minimal window programs of
// bench/game (minimal_form.exe on our desktop library, minimal_window.exe on
// the bare system calls), which must lie beside the benchmark.
//
// Windows only.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/figures.h"

namespace bench {

namespace first_frame_detail {

struct TWindowFind {
  DWORD pid;
  HWND found;
};

inline BOOL CALLBACK FindVisibleWindow(HWND w, LPARAM param) {
  auto* f = reinterpret_cast<TWindowFind*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid == f->pid && IsWindowVisible(w)) {
    f->found = w;
    return FALSE;
  }
  return TRUE;
}

inline BOOL CALLBACK ChildNeedsPaint(HWND w, LPARAM param) {
  if (IsWindowVisible(w) && GetUpdateRect(w, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(param) = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace first_frame_detail

// Whether the process has a visible window of which nothing (children
// included) is left to paint and whose last paint has ended, i.e. its first
// frame is painted.
inline bool FirstFramePainted(DWORD pid) {
  using namespace first_frame_detail;
  TWindowFind f{pid, nullptr};
  EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&f));
  if (f.found == nullptr || GetUpdateRect(f.found, nullptr, FALSE)) return false;
  bool pending = false;
  EnumChildWindows(f.found, ChildNeedsPaint, reinterpret_cast<LPARAM>(&pending));
  if (pending) return false;
  // The update region empties when a paint begins, so the last paint may
  // still be running: a message sent to the window is answered once its
  // thread takes messages again.
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(f.found, WM_NULL, 0, 0, SMTO_BLOCK, 30000, &answer);
  return true;
}

// Starts a program of the current folder and returns the milliseconds until
// its first frame is painted; negative when it did not get there within 60 s.
inline double StartToFirstFrame(const std::wstring& exe) {
  wchar_t folder[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, folder);
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const double t0 = Now();
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &pi))
    return -1;
  double result = -1;
  while (Now() - t0 < 60000) {
    if (FirstFramePainted(pi.dwProcessId)) {
      result = Now() - t0;
      break;
    }
    if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 30000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return result;
}

// Fifteen starts of each program, taking turns, after one start of each that
// is not counted (the first start of a program also reads its file from disk);
// prints "<name>: ratio ..." against minimal_form and against minimal_window.
// A start under Wine varies by a third from one to the next on a loaded
// machine: with five starts the ratio of the medians moved by several tenths
// between runs, with fifteen by less than a tenth. False when a program did
// not paint.
inline bool MeasureStart(const wchar_t* exe, const std::string& name) {
  for (const wchar_t* e : {L"minimal_form.exe", exe, L"minimal_window.exe"}) StartToFirstFrame(e);
  std::vector<double> ours, form, bare;
  for (int i = 0; i < 15; ++i) {
    const double f = StartToFirstFrame(L"minimal_form.exe");
    const double o = StartToFirstFrame(exe);
    const double b = StartToFirstFrame(L"minimal_window.exe");
    if (f < 0 || o < 0 || b < 0) {
      std::printf("%s: not measured (a program did not paint within 60 s)\n", name.c_str());
      return false;
    }
    form.push_back(f);
    ours.push_back(o);
    bare.push_back(b);
  }
  PrintRatio(name, ours, form);
  PrintRatio(name + " against a bare Win32 window", ours, bare);
  return true;
}

}  // namespace bench
