// TIniFile through the system's profile calls, on files in a scratch folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "data_test_support.h"
#include "desktop/inifiles.h"
#include "desktop/sysutils.h"

using namespace desktop;
namespace fs = std::filesystem;

namespace {

// The file's text whatever encoding the system chose for it.
std::wstring FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::wstring text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return text;
  }
  return FromUtf8(bytes);
}

}  // namespace

TEST(DataIniFiles, WritesKeysInOrderAndReadsThemBack) {
  datatest::ScratchFolder scratch;
  TIniFile ini(scratch / "settings.ini");
  ini.WriteBool(L"Application", L"Fullscreen", false);
  ini.WriteBool(L"Options", L"Enable Animations", true);
  ini.WriteInteger(L"Options", L"Count", -12);
  ini.WriteString(L"Options", L"Textures Folder", L".\\Assets");

  const std::wstring text = FileText(scratch.Path() / "settings.ini");
  const std::size_t application = text.find(L"[Application]");
  const std::size_t fullscreen = text.find(L"Fullscreen=0");
  const std::size_t options = text.find(L"[Options]");
  const std::size_t textures = text.find(L"Textures Folder=.\\Assets");
  ASSERT_NE(textures, std::wstring::npos) << ToUtf8(text);
  EXPECT_LT(application, fullscreen);
  EXPECT_LT(fullscreen, options);
  EXPECT_LT(text.find(L"Enable Animations=1"), text.find(L"Count=-12"));
  EXPECT_LT(text.find(L"Count=-12"), textures);

  EXPECT_FALSE(ini.ReadBool(L"Application", L"Fullscreen", true));
  EXPECT_TRUE(ini.ReadBool(L"Options", L"Enable Animations", false));
  EXPECT_EQ(ini.ReadInteger(L"Options", L"Count", 0), -12);
  EXPECT_EQ(ini.ReadString(L"Options", L"Textures Folder", L""), L".\\Assets");
  EXPECT_EQ(ini.ReadString(L"Options", L"Missing", L"default"), L"default");
  EXPECT_EQ(ini.ReadString(L"NoSection", L"Textures Folder", L"d"), L"d");
  // Section and key names are not case-sensitive.
  EXPECT_EQ(ini.ReadString(L"options", L"TEXTURES FOLDER", L""), L".\\Assets");

  EXPECT_EQ(ini.ReadSections(), (std::vector<std::wstring>{L"Application", L"Options"}));
  EXPECT_EQ(ini.ReadSection(L"Options"),
            (std::vector<std::wstring>{L"Enable Animations", L"Count", L"Textures Folder"}));
  EXPECT_TRUE(ini.SectionExists(L"OPTIONS"));
  EXPECT_TRUE(ini.ValueExists(L"Options", L"count"));
  ini.DeleteKey(L"Options", L"Count");
  EXPECT_FALSE(ini.ValueExists(L"Options", L"Count"));
  ini.EraseSection(L"Application");
  EXPECT_FALSE(ini.SectionExists(L"Application"));
  EXPECT_EQ(ini.ReadString(L"Options", L"Textures Folder", L""), L".\\Assets");
}

TEST(DataIniFiles, NumbersAndBooleansFromHandWrittenFiles) {
  datatest::ScratchFolder scratch;
  {
    std::ofstream out(scratch.Path() / "hand.ini", std::ios::binary);
    out << "[Options]\r\nWord=yes\r\nTwo=2\r\nZero=0\r\nSpaced=  7  \r\nHex=0x10\r\nDollar=$ff\r\n"
           "Huge=99999999999\r\nEmpty=\r\nFraction=1.5\r\n";
  }
  TIniFile ini(scratch / "hand.ini");
  struct Case { const wchar_t* key; int asInteger; bool asBoolWithTrue; bool asBoolWithFalse; };
  const Case cases[] = {
      {L"Word", -1, true, false},  {L"Two", 2, true, true},     {L"Zero", 0, false, false},
      {L"Spaced", 7, true, true},  {L"Hex", 16, true, true},    {L"Dollar", 255, true, true},
      {L"Huge", -1, true, false},  {L"Empty", -1, true, false}, {L"Fraction", -1, true, false},
      {L"Missing", -1, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.ReadInteger(L"Options", c.key, -1), c.asInteger) << ToUtf8(c.key);
    EXPECT_EQ(ini.ReadBool(L"Options", c.key, true), c.asBoolWithTrue) << ToUtf8(c.key);
    EXPECT_EQ(ini.ReadBool(L"Options", c.key, false), c.asBoolWithFalse) << ToUtf8(c.key);
  }
}

TEST(DataIniFiles, LongAndUnicodeValues) {
  datatest::ScratchFolder scratch;
  TIniFile ini(scratch / "long.ini");
  std::wstring longValue = L"C:\\";
  while (longValue.size() < 5000) longValue += L"Texturi de rezervă\\";
  ini.WriteString(L"Options", L"Textures Folder", longValue);
  EXPECT_EQ(ini.ReadString(L"Options", L"Textures Folder", L""), longValue);
  // One call with a small buffer gives the first capacity - 1 characters.
  EXPECT_EQ(ini.ReadStringBuffered(L"Options", L"Textures Folder", L"", 2047), longValue.substr(0, 2046));

  const std::wstring romanian = L"Joacă dinou — ăâîșț ĂÂÎȘȚ";
  ini.WriteString(L"Texte", L"Buton", romanian);
  EXPECT_EQ(ini.ReadString(L"Texte", L"Buton", L""), romanian);
}

TEST(DataIniFiles, ExistingAnsiFilesKeepTheirEncoding) {
  datatest::ScratchFolder scratch;
  {
    std::ofstream out(scratch.Path() / "ansi.ini", std::ios::binary);
    out << "[Options]\r\nA=1\r\n";
  }
  TIniFile ini(scratch / "ansi.ini");
  ini.WriteString(L"Options", L"B", L"plain");
  std::ifstream in(scratch.Path() / "ansi.ini", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.rfind("[Options]", 0), 0u) << "no byte-order mark is put in front of an existing file";
  EXPECT_EQ(ini.ReadString(L"Options", L"A", L""), L"1");
  EXPECT_EQ(ini.ReadString(L"Options", L"B", L""), L"plain");
}

TEST(DataIniFiles, UnwritableFilesRaise) {
  datatest::ScratchFolder scratch;
  const std::wstring locked = scratch / "locked.ini";
  TIniFile ini(locked);
  ini.WriteString(L"Options", L"A", L"1");
  {
    // Another program holds the file open and lets others only read it.
    HANDLE holder = CreateFileW(locked.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    try {
      ini.WriteString(L"Options", L"A", L"2");
      ADD_FAILURE() << "writing a file held by another program must fail";
    } catch (const EIniFileException& error) {
      EXPECT_EQ(error.Message(), L"Unable to write to " + locked);
    }
    CloseHandle(holder);
  }
  EXPECT_EQ(ini.ReadString(L"Options", L"A", L""), L"1");

  fs::create_directories(scratch.Path() / "folder.ini");
  TIniFile folder(scratch / "folder.ini");
  EXPECT_THROW(folder.WriteString(L"Options", L"A", L"1"), EIniFileException);
  TIniFile nowhere(scratch / "missing-folder/settings.ini");
  EXPECT_THROW(nowhere.WriteString(L"Options", L"A", L"1"), EIniFileException);
}
