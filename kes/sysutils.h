#pragma once
// Kes.SysUtils: the command-line routines both programs use, and ShellRun.
//
// An option is one argument: "--" and its name; "/" in front of an argument
// reads as "-" (so "/-silent" is "--silent", "/debug" is "-debug"). Option
// names are compared without regard to case. TCommandLine works on any
// argument list; the free functions on the process's own.

#include <string>
#include <string_view>
#include <vector>

namespace kes {

class TCommandLine {
 public:
  // arguments[0] is the program's path.
  explicit TCommandLine(std::vector<std::wstring> arguments);
  static TCommandLine FromProcess();

  // Number of arguments after the program's path.
  int Count() const;
  // Argument index (0: the program's path; beyond the last: empty); in the
  // arguments after the path a leading "/" reads as "-".
  std::wstring GetParameter(int index) const;
  // Index of the first argument "--<name>" (longer than two characters);
  // -1 when there is none.
  int FindParameter(std::wstring_view name) const;
  bool HasParameter(std::wstring_view name) const;
  // The argument after the option; empty when the option is missing or last.
  std::wstring GetParameterValue(std::wstring_view name) const;
  // The arguments after the program's path, each through GetParameter, joined
  // with single spaces; an argument with a blank in it is put in double
  // quotation marks, so that the text splits back into the same arguments.
  std::wstring GetParameters() const;

 private:
  std::vector<std::wstring> arguments_;
};

int GetParameterCount();
std::wstring GetParameter(int index);
int FindParameter(std::wstring_view name);
bool HasParameter(std::wstring_view name);
std::wstring GetParameterValue(std::wstring_view name);
std::wstring GetParameters();

#if defined(_WIN32)
// Asks the shell to start file with params in directory (empty: none), with
// the verb "runas" (start with administrator rights; the system asks the user)
// when elevated, else "open"; shown normally when show, else hidden. True when
// the shell accepted the request.
bool ShellRun(std::wstring_view file, bool show, std::wstring_view params, bool elevated,
              std::wstring_view directory);
#endif

}  // namespace kes
