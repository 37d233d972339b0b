// Kes.Files text rules with a given environment and shell-folder tables.
#include <gtest/gtest.h>

#include <map>

#include "desktop/sysutils.h"
#include "kes/files.h"

using namespace kes;

namespace {

// Variables as Windows keeps them: names without regard to case.
TEnvironmentLookup Environment(std::map<std::wstring, std::wstring> variables) {
  return [variables](std::wstring_view name) {
    for (const auto& [key, value] : variables) {
      if (desktop::SameText(key, name)) return value;
    }
    return std::wstring();
  };
}

const TEnvironmentLookup kEnvironment = Environment({
    {L"APPDATA", L"C:\\Users\\ana\\AppData\\Roaming\\"},
    {L"LOCALAPPDATA", L"C:\\Users\\ana\\AppData\\Local"},
    {L"USERPROFILE", L"C:\\Users\\ana"},
    {L"SYSTEMDRIVE", L"C:"},
    {L"SLASHED", L"D:\\Data\\"},
    {L"EMPTY", L""},
});

}  // namespace

TEST(KesFiles, ExpandEnvVars) {
  struct Case { const wchar_t* path; bool trim; const wchar_t* expected; };
  const Case cases[] = {
      // A value ending in "\" before "\" in the path: one backslash.
      {L"%APPDATA%\\Kestrin Software\\Quarn\\", true, L"C:\\Users\\ana\\AppData\\Roaming\\Kestrin Software\\Quarn\\"},
      {L"%APPDATA%\\settings.ini", false, L"C:\\Users\\ana\\AppData\\Roaming\\\\settings.ini"},
      // At the end of the path the value keeps its delimiter.
      {L"%APPDATA%", true, L"C:\\Users\\ana\\AppData\\Roaming\\"},
      {L"%SLASHED%file", true, L"D:\\Data\\file"},
      {L"%LOCALAPPDATA%\\", true, L"C:\\Users\\ana\\AppData\\Local\\"},
      // Names without regard to case; references replaced where they stand.
      {L"%appdata%\\x", true, L"C:\\Users\\ana\\AppData\\Roaming\\x"},
      {L"%userprofile%\\AppData\\LocalLow\\", true, L"C:\\Users\\ana\\AppData\\LocalLow\\"},
      {L"%SYSTEMDRIVE%%SLASHED%", true, L"C:D:\\Data\\"},
      {L"%SLASHED%\\a\\%SLASHED%\\b", true, L"D:\\Data\\a\\D:\\Data\\b"},
      // Undefined or empty: the reference stays as written.
      {L"%UNDEFINED%\\x", true, L"%UNDEFINED%\\x"},
      {L"%EMPTY%\\x", true, L"%EMPTY%\\x"},
      {L"%APPDATA", true, L"%APPDATA"},
      {L"%%\\x", true, L"%%\\x"},
      {L"no variables", true, L"no variables"},
      {L"", true, L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandEnvVars(c.path, c.trim, kEnvironment), c.expected) << desktop::ToUtf8(c.path);
  }
}

TEST(KesFiles, ExpandShellFolders) {
  const std::vector<TShellFolderTable> tables = {
      {{L"Common Programs", L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\"},
       {L"Common Desktop", L"C:\\Users\\Public\\Desktop"}},
      {{L"Programs", L"C:\\Users\\ana\\Start Menu\\Programs\\"},
       {L"Desktop", L"C:\\Users\\ana\\Desktop"},
       {L"Common Desktop", L"(the user's copy)"}},
  };
  struct Case { const wchar_t* path; const wchar_t* expected; };
  const Case cases[] = {
      {L"shell:Programs\\Quarn.lnk", L"C:\\Users\\ana\\Start Menu\\Programs\\Quarn.lnk"},
      {L"SHELL:programs\\Quarn.lnk", L"C:\\Users\\ana\\Start Menu\\Programs\\Quarn.lnk"},
      {L"shell:Programs", L"C:\\Users\\ana\\Start Menu\\Programs\\"},
      {L"shell:Desktop\\a|shell:desktop\\b", L"C:\\Users\\ana\\Desktop\\a|C:\\Users\\ana\\Desktop\\b"},
      // The machine's table comes first.
      {L"shell:Common Desktop\\Quarn.lnk", L"C:\\Users\\Public\\Desktop\\Quarn.lnk"},
      {L"shell:Unknown\\x", L"shell:Unknown\\x"},
      {L"C:\\Programs\\x", L"C:\\Programs\\x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandShellFolders(c.path, tables), c.expected) << desktop::ToUtf8(c.path);
  }
  EXPECT_EQ(ExpandPath(L"shell:Desktop\\%UNDEFINED%\\%SLASHED%\\f", kEnvironment, tables),
            L"C:\\Users\\ana\\Desktop\\%UNDEFINED%\\D:\\Data\\f");
  EXPECT_EQ(ExpandPath(L"%APPDATA%\\Kestrin Software\\Quarn\\", kEnvironment, {}),
            L"C:\\Users\\ana\\AppData\\Roaming\\Kestrin Software\\Quarn\\");
}

TEST(KesFiles, AppDataFolderByKindAndVersion) {
  TAppDataSystem system;
  system.WindowsVersion = 10.0;
  system.ExpandPath = [](std::wstring_view path) { return ExpandPath(path, kEnvironment, {}); };
  system.SystemDrive = [] { return std::wstring(L"C:"); };
  system.CurrentUserName = [] { return std::wstring(L"ana"); };

  EXPECT_EQ(AppDataFolder(L"Quarn", L"Kestrin Software", kRoamingAppData, false, system),
            L"C:\\Users\\ana\\AppData\\Roaming\\Kestrin Software\\Quarn\\");
  EXPECT_EQ(AppDataFolder(L"Quarn", L"Kestrin Software", kLocalAppData, false, system),
            L"C:\\Users\\ana\\AppData\\Local\\Kestrin Software\\Quarn\\");
  EXPECT_EQ(AppDataFolder(L"Quarn", L"", kLocalLowAppData, false, system), L"C:\\Users\\ana\\AppData\\LocalLow\\Quarn\\");
  EXPECT_EQ(AppDataFolder(L"Quarn", L"Kestrin Software", 7, false, system), L"Kestrin Software\\Quarn\\");

  system.WindowsVersion = 5.1;  // before Vista every kind is the old roaming folder
  for (const int kind : {kLocalAppData, kRoamingAppData, kLocalLowAppData}) {
    EXPECT_EQ(AppDataFolder(L"Quarn", L"Kestrin Software", kind, false, system),
              L"C:\\Documents and Settings\\ana\\Application Data\\Kestrin Software\\Quarn\\");
  }
}

TEST(KesFiles, ChooseShellFolderPrefersTheUserShellFoldersValue) {
  const auto expand = [](std::wstring_view path) { return ExpandPath(path, kEnvironment, {}); };
  EXPECT_EQ(ChooseShellFolder(L"%USERPROFILE%\\Desktop", L"C:\\Old\\Desktop", expand), L"C:\\Users\\ana\\Desktop");
  EXPECT_EQ(ChooseShellFolder(L"", L"C:\\Old\\Desktop", expand), L"C:\\Old\\Desktop");
  EXPECT_EQ(ChooseShellFolder(L"", L"", expand), L"");
}
