#include "kes/string_utils.h"

#include <cstdint>

namespace kes {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::wstring Utf16ToWide(std::u16string_view s) {
  std::wstring out;
  out.reserve(s.size());
  if constexpr (sizeof(wchar_t) == 2) {
    for (char16_t c : s) out.push_back(static_cast<wchar_t>(c));
  } else {
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char32_t c = s[i];
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
          s[i + 1] <= 0xDFFF) {
        out.push_back(static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00)));
        ++i;
      } else if (c >= 0xD800 && c <= 0xDFFF) {
        out.push_back(static_cast<wchar_t>(kReplacement));
      } else {
        out.push_back(static_cast<wchar_t>(c));
      }
    }
  }
  return out;
}

std::u16string WideToUtf16(std::wstring_view s) {
  std::u16string out;
  out.reserve(s.size());
  if constexpr (sizeof(wchar_t) == 2) {
    for (wchar_t c : s) out.push_back(static_cast<char16_t>(c));
  } else {
    for (wchar_t w : s) {
      char32_t c = static_cast<char32_t>(w);
      if (c > 0x10FFFF) c = kReplacement;
      if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
      } else {
        out.push_back(static_cast<char16_t>(c));
      }
    }
  }
  return out;
}

}  // namespace kes
