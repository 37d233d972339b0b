// Which parents count as a command prompt.
#include <gtest/gtest.h>

#include "kes/console.h"

namespace {

TEST(ConsoleHost, OnlyTheCommandInterpreterAndPowerShellCount) {
  struct Case {
    const wchar_t* lowerCasedPath;
    bool console;
  };
  // The whole last path component decides. A bare "cmd.exe" counts, while "mycmd.exe" merely ends
  // alike, and a folder named cmd.exe or a further .bak extension does not match. An empty path
  // gives false.
  const Case cases[] = {
      {L"c:\\windows\\system32\\cmd.exe", true},
      {L"c:\\windows\\system32\\windowspowershell\\v1.0\\powershell.exe", true},
      {L"cmd.exe", true},
      {L"c:\\windows\\explorer.exe", false},
      {L"c:\\program files\\powershell\\7\\pwsh.exe", false},
      {L"c:\\tools\\mycmd.exe", false},
      {L"c:\\cmd.exe\\other.exe", false},
      {L"c:\\tools\\cmd.exe.bak", false},
      {L"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kes::IsConsoleHostPath(c.lowerCasedPath), c.console);
  }
}

}  // namespace
