/*
 * Pins down the text helpers at their edges: UTF-8 conversion both ways, integer parsing and
 * case-insensitive comparison. Malformed UTF-8 is replaced rather than refused, while a number
 * that doesn't parse gives false from TryStrToInt64 and an exception from StrToInt.
 */
#include "desktop/sysutils.h"

#include <gtest/gtest.h>

using namespace desktop;

TEST(SysUtils, Utf8RoundTripsAndRepairsBadInput) {
  const std::wstring text = L"Joacă dinou — ăâîșț \U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(L"ș"), "\xC8\x99");
  // The literal is split because a hex escape would otherwise take the b as another digit.
  EXPECT_EQ(FromUtf8("a\xFF" "b"), L"a\uFFFDb");
  EXPECT_EQ(FromUtf8("ab\xE2\x82"), L"ab\uFFFD\uFFFD");  // cut-off sequence
  EXPECT_EQ(FromUtf8("\xC0\xAF"), L"\uFFFD\uFFFD");      // overlong form
}

TEST(SysUtils, IntegerParsing) {
  struct Case { const wchar_t* text; bool ok; std::int64_t value; };
  const Case cases[] = {
      {L"0", true, 0},       {L"-17", true, -17},  {L" 42 ", true, 42}, {L"$ff", true, 255},
      {L"0x10", true, 16},   {L"", false, 0},      {L"-", false, 0},    {L"12a", false, 0},
      {L"9223372036854775807", true, INT64_MAX},   {L"9223372036854775808", false, 0},
      {L"-9223372036854775808", true, INT64_MIN},
  };
  for (const Case& c : cases) {
    std::int64_t v = -1;
    EXPECT_EQ(TryStrToInt64(c.text, v), c.ok) << ToUtf8(c.text);
    // On failure the content of v is left unchecked.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << ToUtf8(c.text);
    }
  }
  // Fits 64 bits but exceeds 2147483647, the largest 32-bit int.
  EXPECT_THROW(StrToInt(L"3000000000"), EConvertError);
}

TEST(SysUtils, CaseInsensitiveComparisonIsAsciiOnly) {
  // By raw character codes 'c' (99) would follow 'D' (68); folding case first puts c before d.
  EXPECT_EQ(CompareText(L"abc", L"ABD"), -1);
  EXPECT_EQ(CompareText(L"Abc", L"aBC"), 0);
  EXPECT_EQ(CompareText(L"ab", L"abc"), -1);
  EXPECT_TRUE(SameText(L"Margins", L"MARGINS"));
  EXPECT_FALSE(SameText(L"ă", L"Ă"));
  EXPECT_EQ(ExceptionMessage(EReadError(L"Stream read error")), L"Stream read error");
}
