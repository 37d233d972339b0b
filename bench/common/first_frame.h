#pragma once
// When a started program's first frame is on the screen, seen from outside:
// the benchmarks that time a program's start poll this.
//
// Windows only.

#include <windows.h>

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

}  // namespace bench
