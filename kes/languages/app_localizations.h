#pragma once
// Translated texts: a language manager looks a text up by page and key, loads
// each page from its reader the first time it is asked for, and (with a
// fallback) answers from English what a language lacks. Form texts carry
// placeholders "[[page@key]]" that the Parse routines replace.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/sysutils.h"
#include "kes/languages.h"

namespace kes {

// An error of the translation machinery (no reader, no archive). A page file
// that ends inside a record raises desktop::EReadError.
class ELanguageError : public desktop::Exception {
 public:
  using desktop::Exception::Exception;
};

template <typename T>
struct TListID {
  std::wstring ID;
  T Value;
};

using TPageStrings = std::vector<TListID<std::wstring>>;

// ---------------------------------------------------------------- page files
//
// A page file is a sequence of records up to its end, without header or count:
//   key length (uint32 LE, UTF-16 units), key (UTF-16LE),
//   text length (uint32 LE, UTF-16 units), text (UTF-16LE).

// Reads the records of a page file and sorts them by key (ordinal, stable).
// Throws desktop::EReadError when the data ends inside a record.
TPageStrings ReadPageFile(const std::uint8_t* data, std::size_t size);
inline TPageStrings ReadPageFile(const std::vector<std::uint8_t>& bytes) {
  return ReadPageFile(bytes.data(), bytes.size());
}

// Writes the records in the given order.
std::vector<std::uint8_t> WritePageFile(const TPageStrings& strings);

// The archive entry of a page: "fr/mainui.locbin"; the page "*" is the
// language's top-level marker "fr.locbin".
std::wstring PageEntryName(const std::wstring& PageName, TLanguageISO639 Language);

// ---------------------------------------------------------------- readers

// A source of pages.
class TLanguageManagerReader {
 public:
  virtual ~TLanguageManagerReader() = default;
  // The uncompressed bytes of a page, or nothing when the source lacks it.
  virtual std::optional<std::vector<std::uint8_t>> ReadPage(const std::wstring& PageName,
                                                           TLanguageISO639 Language) = 0;
  // The languages the source holds.
  virtual std::vector<TLanguageISO639> GetLanguages() = 0;
};

// The languages of an archive from its entry names, in archive order: every
// top-level entry (no "/") names a language by the first two characters of its
// name without extension; unknown codes and repeats are left out.
std::vector<TLanguageISO639> LanguagesFromEntryNames(const std::vector<std::wstring>& names);

// ---------------------------------------------------------------- managers

class TLanguageManagerClass {
 public:
  virtual ~TLanguageManagerClass() = default;

  // The manager owns the reader it is given.
  virtual void SetReader(std::unique_ptr<TLanguageManagerReader> reader) = 0;
  virtual TLanguageManagerReader* GetReader() const = 0;
  virtual TLanguageISO639 GetLanguage() const = 0;
  // The text, or the empty string when there is none.
  virtual std::wstring StringN(const std::wstring& AString, const std::wstring& APage) = 0;
  // The text, or the placeholder "[[APage@AString]]" when there is none.
  virtual std::wstring Str(const std::wstring& AString, const std::wstring& APage) = 0;

  std::wstring S(const std::wstring& AString, const std::wstring& APage) {
    return Str(AString, APage);
  }
  std::wstring SN(const std::wstring& AString, const std::wstring& APage) {
    return StringN(AString, APage);
  }

  // Replaces a string that is one whole placeholder "[[page@key]]" by its text;
  // false when the string is not such a placeholder.
  bool ParseStrInplace(std::wstring& AString);
  std::wstring ParseStr(std::wstring AString);
  // Replaces every placeholder inside the string.
  std::wstring ParseStrAll(const std::wstring& AString);
};

// The placeholder text of a page and key: "[[page@key]]".
std::wstring Placeholder(const std::wstring& APage, const std::wstring& AString);

class TLanguageManager : public TLanguageManagerClass {
 public:
  explicit TLanguageManager(TLanguageISO639 ALanguage);

  void SetReader(std::unique_ptr<TLanguageManagerReader> reader) override;
  TLanguageManagerReader* GetReader() const override { return FReader; }
  TLanguageISO639 GetLanguage() const override { return FLanguage; }
  std::wstring StringN(const std::wstring& AString, const std::wstring& APage) override;
  std::wstring Str(const std::wstring& AString, const std::wstring& APage) override;

  bool TryStringN(const std::wstring& AString, const std::wstring& APage, std::wstring& Value);

  // A reader owned by someone else (the manager with fallback shares one
  // reader between its two inner managers); nullptr detaches it.
  void UseSharedReader(TLanguageManagerReader* reader);

  // Pages loaded so far, in load order (for diagnostics and tests).
  std::size_t CachedPageCount() const { return FFile.size(); }

 private:
  const TPageStrings& InitializePage(const std::wstring& APage);

  TLanguageISO639 FLanguage;
  TLanguageManagerReader* FReader = nullptr;
  std::unique_ptr<TLanguageManagerReader> FOwnedReader;
  std::vector<TListID<TPageStrings>> FFile;
};

class TLanguageManagerWithFallback : public TLanguageManagerClass {
 public:
  TLanguageManagerWithFallback(TLanguageISO639 ALanguage, TLanguageISO639 ALanguageFallback);
  ~TLanguageManagerWithFallback() override;

  void SetReader(std::unique_ptr<TLanguageManagerReader> reader) override;
  TLanguageManagerReader* GetReader() const override { return FReader.get(); }
  TLanguageISO639 GetLanguage() const override { return FPrimary->GetLanguage(); }
  TLanguageISO639 GetFallbackLanguage() const { return FFallback->GetLanguage(); }
  std::wstring StringN(const std::wstring& AString, const std::wstring& APage) override;
  std::wstring Str(const std::wstring& AString, const std::wstring& APage) override;

 private:
  std::unique_ptr<TLanguageManager> FPrimary;
  std::unique_ptr<TLanguageManager> FFallback;
  std::unique_ptr<TLanguageManagerReader> FReader;
};

}  // namespace kes
