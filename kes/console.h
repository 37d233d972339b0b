#pragma once
// The console of the command prompt a windowed program was started from. The
// program writes there only when its parent is the command interpreter or
// PowerShell; it never opens a console window of its own.

#include <string>

namespace kes {

class sysconsole {
 public:
  sysconsole() = delete;

  // Full path of the executable of the parent process, or empty.
  static std::wstring GetParentProcessName();
  // True when the parent's file name is "cmd.exe" or "powershell.exe" (any case).
  static bool ConsoleCalled();
  // Attaches to the parent's console; true only when it attached in this call.
  static bool Connect(bool force);
  // Writes the text and a line break to the console, attaching first if needed.
  // Raises desktop::EOSError when the output cannot be written.
  static void QuickOutput(const std::wstring& text);
  static void Disconnect();
  static bool Connected();
};

// The decision of ConsoleCalled on a lower-cased path: its part after the last
// backslash is "cmd.exe" or "powershell.exe".
bool IsConsoleHostPath(const std::wstring& lowerCasedPath);

}  // namespace kes
