#pragma once
// String helpers shared by the programs: conversions between the program's
// wide strings and UTF-16 data (UTF-8 and ASCII case handling are in
// desktop/sysutils.h).
//
// std::wstring holds UTF-16 on Windows and UTF-32 elsewhere; these helpers hide
// the difference, so portable code that reads or writes UTF-16 data works on both.

#include <string>
#include <string_view>

namespace kes {

// UTF-16 code units to a wide string (surrogate pairs are joined where wchar_t
// holds whole code points; an unpaired surrogate becomes U+FFFD there).
std::wstring Utf16ToWide(std::u16string_view s);
// A wide string to UTF-16 code units.
std::u16string WideToUtf16(std::wstring_view s);

}  // namespace kes
