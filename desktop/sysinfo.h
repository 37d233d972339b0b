#pragma once
// What the system says about itself: its version and build, the monitors and
// their bounds, the active visual style and the clipboard's text.
//
// Windows only.

#include <string>
#include <vector>

#include "desktop/types.h"

namespace desktop {

struct TWindowsVersionInfo {
  unsigned Major = 0;
  unsigned Minor = 0;
  unsigned Build = 0;
};

// The real version of the running system (not the one a manifest or a
// compatibility layer reports to the program).
TWindowsVersionInfo GetWindowsVersionInfo();

// The monitors in the order the system enumerates them, each with its bounds in
// virtual-screen coordinates and whether it is the primary one.
struct TMonitorInfo {
  TRect BoundsRect;
  TRect WorkareaRect;
  bool Primary = false;
};
std::vector<TMonitorInfo> Monitors();
int MonitorCount();
// The monitor at Index; EListError when there is none.
TMonitorInfo MonitorAt(int Index);
TRect PrimaryMonitorRect();
TRect VirtualScreenRect();

// The file name (without folder and extension) of the active visual style, or
// an empty string when none is active.
std::wstring VisualStyleName();

// The clipboard's Unicode text; false when the clipboard could not be opened or
// written.
bool SetClipboardText(const std::wstring& Text);
std::wstring GetClipboardText();

}  // namespace desktop
