#include "kes/languages/app_localizations.h"

#include <algorithm>

#include "kes/string_utils.h"

namespace kes {

// ---------------------------------------------------------------- page files

namespace {

class TPageCursor {
 public:
  TPageCursor(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

  bool AtEnd() const { return FPos >= FSize; }

  std::uint32_t ReadLength() {
    Need(4);
    const std::uint32_t v = static_cast<std::uint32_t>(FData[FPos]) |
                            (static_cast<std::uint32_t>(FData[FPos + 1]) << 8) |
                            (static_cast<std::uint32_t>(FData[FPos + 2]) << 16) |
                            (static_cast<std::uint32_t>(FData[FPos + 3]) << 24);
    FPos += 4;
    return v;
  }

  std::wstring ReadText(std::uint32_t units) {
    // Checked against what is left before anything is allocated, so that a
    // corrupt length cannot ask for gigabytes.
    if (units > (FSize - FPos) / 2) Fail();
    std::u16string s(units, u'\0');
    for (std::uint32_t i = 0; i < units; ++i) {
      s[i] = static_cast<char16_t>(FData[FPos] | (FData[FPos + 1] << 8));
      FPos += 2;
    }
    return Utf16ToWide(s);
  }

 private:
  void Need(std::size_t n) const {
    if (FSize - FPos < n) Fail();
  }
  [[noreturn]] static void Fail() { throw desktop::EReadError(L"Stream read error"); }

  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

void PutLength(std::vector<std::uint8_t>& out, std::size_t n) {
  const auto v = static_cast<std::uint32_t>(n);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, const std::wstring& text) {
  const std::u16string s = WideToUtf16(text);
  PutLength(out, s.size());
  for (char16_t c : s) {
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
}

}  // namespace

TPageStrings ReadPageFile(const std::uint8_t* data, std::size_t size) {
  TPageStrings list;
  TPageCursor cursor(data, size);
  while (!cursor.AtEnd()) {
    TListID<std::wstring> item;
    item.ID = cursor.ReadText(cursor.ReadLength());
    item.Value = cursor.ReadText(cursor.ReadLength());
    list.push_back(std::move(item));
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.ID < b.ID; });
  return list;
}

std::vector<std::uint8_t> WritePageFile(const TPageStrings& strings) {
  std::vector<std::uint8_t> out;
  for (const auto& item : strings) {
    PutText(out, item.ID);
    PutText(out, item.Value);
  }
  return out;
}

std::wstring PageEntryName(const std::wstring& PageName, TLanguageISO639 Language) {
  const std::wstring code = CodeToString(LanguageTable[Language].Code);
  if (PageName == L"*") return code + L".locbin";
  return code + L"/" + PageName + L".locbin";
}

std::vector<TLanguageISO639> LanguagesFromEntryNames(const std::vector<std::wstring>& names) {
  std::vector<ISO639_LanguageCode> codes;
  for (const std::wstring& name : names) {
    if (name.find(L'/') != std::wstring::npos) continue;
    std::wstring stem = name;
    const std::size_t dot = stem.rfind(L'.');
    if (dot != std::wstring::npos) stem.erase(dot);
    const ISO639_LanguageCode code = StringToCode(stem);
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return CodesToLanguages(codes);
}

// ---------------------------------------------------------------- placeholders

std::wstring Placeholder(const std::wstring& APage, const std::wstring& AString) {
  return L"[[" + APage + L"@" + AString + L"]]";
}

bool TLanguageManagerClass::ParseStrInplace(std::wstring& AString) {
  if (AString.size() < 4 || AString.compare(0, 2, L"[[") != 0 ||
      AString.compare(AString.size() - 2, 2, L"]]") != 0) {
    return false;
  }
  const std::wstring inner = AString.substr(2, AString.size() - 4);
  const std::size_t at = inner.find(L'@');
  if (at == std::wstring::npos) return false;
  AString = S(inner.substr(at + 1), inner.substr(0, at));
  return true;
}

std::wstring TLanguageManagerClass::ParseStr(std::wstring AString) {
  ParseStrInplace(AString);
  return AString;
}

std::wstring TLanguageManagerClass::ParseStrAll(const std::wstring& AString) {
  std::wstring result = AString;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = result.find(L"[[", pos);
    if (open == std::wstring::npos) break;
    const std::size_t close = result.find(L"]]", open);
    if (close == std::wstring::npos) break;
    std::wstring piece = result.substr(open, close + 2 - open);
    ParseStrInplace(piece);
    result.replace(open, close + 2 - open, piece);
    pos = open + piece.size();
  }
  return result;
}

// ---------------------------------------------------------------- TLanguageManager

TLanguageManager::TLanguageManager(TLanguageISO639 ALanguage) : FLanguage(ALanguage) {}

void TLanguageManager::SetReader(std::unique_ptr<TLanguageManagerReader> reader) {
  FOwnedReader = std::move(reader);
  FReader = FOwnedReader.get();
}

void TLanguageManager::UseSharedReader(TLanguageManagerReader* reader) {
  FOwnedReader.reset();
  FReader = reader;
}

const TPageStrings& TLanguageManager::InitializePage(const std::wstring& APage) {
  if (FReader == nullptr) throw ELanguageError(L"There is no language reader assigned.");
  TPageStrings list;
  if (auto bytes = FReader->ReadPage(APage, FLanguage)) {
    if (!bytes->empty()) list = ReadPageFile(*bytes);
  }
  // Also a page the source lacks is remembered (empty), so the source is asked
  // for each page once.
  FFile.push_back({APage, std::move(list)});
  return FFile.back().Value;
}

bool TLanguageManager::TryStringN(const std::wstring& AString, const std::wstring& APage,
                                  std::wstring& Value) {
  Value.clear();
  const TPageStrings* page = nullptr;
  for (const auto& entry : FFile) {
    if (entry.ID == APage) {
      page = &entry.Value;
      break;
    }
  }
  if (page == nullptr) page = &InitializePage(APage);
  for (const auto& item : *page) {
    if (item.ID == AString) {
      Value = item.Value;
      return true;
    }
  }
  return false;
}

std::wstring TLanguageManager::StringN(const std::wstring& AString, const std::wstring& APage) {
  std::wstring value;
  TryStringN(AString, APage, value);
  return value;
}

std::wstring TLanguageManager::Str(const std::wstring& AString, const std::wstring& APage) {
  std::wstring value;
  if (TryStringN(AString, APage, value)) return value;
  return Placeholder(APage, AString);
}

// ---------------------------------------------------------------- with fallback

TLanguageManagerWithFallback::TLanguageManagerWithFallback(TLanguageISO639 ALanguage,
                                                           TLanguageISO639 ALanguageFallback)
    : FPrimary(std::make_unique<TLanguageManager>(ALanguage)),
      FFallback(std::make_unique<TLanguageManager>(ALanguageFallback)) {}

TLanguageManagerWithFallback::~TLanguageManagerWithFallback() {
  // The reader is shared: detach it from the inner managers before it goes.
  FPrimary->UseSharedReader(nullptr);
  FFallback->UseSharedReader(nullptr);
  FReader.reset();
}

void TLanguageManagerWithFallback::SetReader(std::unique_ptr<TLanguageManagerReader> reader) {
  FReader = std::move(reader);
  FPrimary->UseSharedReader(FReader.get());
  FFallback->UseSharedReader(FReader.get());
}

std::wstring TLanguageManagerWithFallback::StringN(const std::wstring& AString,
                                                   const std::wstring& APage) {
  std::wstring value;
  if (FPrimary->TryStringN(AString, APage, value)) return value;
  if (FFallback->TryStringN(AString, APage, value)) return value;
  return std::wstring();
}

std::wstring TLanguageManagerWithFallback::Str(const std::wstring& AString,
                                               const std::wstring& APage) {
  std::wstring value;
  if (FPrimary->TryStringN(AString, APage, value)) return value;
  return FFallback->Str(AString, APage);
}

}  // namespace kes
