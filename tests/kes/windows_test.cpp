// Fonts private to the process, from the program's resources.
#include <gtest/gtest.h>

#include <windows.h>

#include "kes/windows.h"

namespace {

// Checks that InstallPrivateFont makes a font resource usable in this process. GDI enumerates the
// fonts of one family and calls back on a match, which sets a flag passed through the LPARAM.
int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero stops the enumeration; one match is enough.
  return 0;
}

bool FamilyAvailable(const wchar_t* family) {
  LOGFONTW lf{};
  // DEFAULT_CHARSET matches the family in any character set.
  lf.lfCharSet = DEFAULT_CHARSET;
  wcscpy_s(lf.lfFaceName, family);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &lf, Found, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

TEST(InstallPrivateFont, MakesTheResourceFontAvailable) {
  // Without this check, an already installed family would make the last expectation meaningless.
  EXPECT_FALSE(FamilyAvailable(L"Dgfx Block Test"));
  EXPECT_TRUE(kes::InstallPrivateFont(L"TEST_FONT"));
  EXPECT_TRUE(FamilyAvailable(L"Dgfx Block Test"));
}

TEST(InstallPrivateFont, FailsWithoutAFont) {
  EXPECT_FALSE(kes::InstallPrivateFont(L"FONT_SEGOE"));  // not carried
  EXPECT_FALSE(kes::InstallPrivateFont(L"NOT_A_FONT"));
}

}  // namespace
