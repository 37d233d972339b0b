#include "kes/string_utils.h"

#include <cstdint>
#include <utility>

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

namespace {

// The 0-based [begin, end) of the 1-based inclusive range from..to, clamped to
// a text of the given length.
std::pair<std::size_t, std::size_t> ClampRange(std::size_t length, long long from, long long to) {
  const long long size = static_cast<long long>(length);
  if (from < 1) from = 1;
  if (to > size) to = size;
  if (to < from) return {0, 0};
  return {static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to)};
}

}  // namespace

std::wstring DeleteRange(std::wstring_view text, int from, int to) {
  const auto [begin, end] = ClampRange(text.size(), from, to);
  std::wstring result(text.substr(0, begin));
  result.append(text.substr(end));
  return result;
}

std::wstring CopyRange(std::wstring_view text, int from, int to, bool exclusive) {
  long long first = from;
  long long last = to;
  if (exclusive) {
    ++first;
    --last;
  }
  const auto [begin, end] = ClampRange(text.size(), first, last);
  return std::wstring(text.substr(begin, end - begin));
}

std::vector<std::wstring> SplitString(std::wstring_view text, std::wstring_view delimiter) {
  std::vector<std::wstring> parts;
  if (text.empty()) return parts;
  if (delimiter.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(delimiter, start);
    if (at == std::wstring_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + delimiter.size();
  }
}

}  // namespace kes
