#pragma once
// String helpers shared by the programs: conversions between the program's
// wide strings and UTF-16 data (UTF-8 and ASCII case handling are in
// desktop/sysutils.h).
//
// std::wstring holds UTF-16 on Windows and UTF-32 elsewhere; these helpers hide
// the difference, so portable code that reads or writes UTF-16 data works on both.

#include <string>
#include <string_view>
#include <vector>

namespace kes {

// UTF-16 code units to a wide string (surrogate pairs are joined where wchar_t
// holds whole code points; an unpaired surrogate becomes U+FFFD there).
std::wstring Utf16ToWide(std::u16string_view s);
// A wide string to UTF-16 code units.
std::u16string WideToUtf16(std::wstring_view s);

// Cutting by 1-based character positions, both ends included. Positions are
// clamped to the text: a start below 1 counts as 1, an end past the text as its
// last character, and an empty or inverted range (to < from) selects nothing.

// The text without its characters from..to.
std::wstring DeleteRange(std::wstring_view text, int from, int to);
// The characters from..to; with exclusive the characters from + 1..to - 1.
std::wstring CopyRange(std::wstring_view text, int from, int to, bool exclusive = false);

// The pieces of text between occurrences of delimiter: an empty text gives no
// entries; a text ending in the delimiter gives a final empty entry. An empty
// delimiter splits nothing (the whole text is the one entry).
std::vector<std::wstring> SplitString(std::wstring_view text, std::wstring_view delimiter);

}  // namespace kes
