#pragma once
// Readers of pages from a ZIP archive: one held in memory, or the raw-data
// resource of the program that holds it.

#include <memory>

#include "desktop/streams.h"
#include "desktop/zip.h"
#include "kes/languages/app_localizations.h"

namespace kes {

class TLanguageManagerZipReader : public TLanguageManagerReader {
 public:
  TLanguageManagerZipReader();
  // Opens the archive from its bytes.
  explicit TLanguageManagerZipReader(std::vector<std::uint8_t> archive);

  // The entry of the page when the archive has one of exactly that name.
  std::optional<std::vector<std::uint8_t>> ReadPage(const std::wstring& PageName,
                                                   TLanguageISO639 Language) override;
  // The languages named by the archive's top-level entries, in archive order.
  std::vector<TLanguageISO639> GetLanguages() override;

 protected:
  std::unique_ptr<desktop::TZipFile> FZipFile;
};

#if defined(_WIN32)
// The archive in the program's raw-data resource of that name. The resource
// stays open for as long as the reader lives (pages are read lazily).
class TLanguageManagerResourceReader : public TLanguageManagerZipReader {
 public:
  // Raises ELanguageError "Language resource could not be opened." when the
  // resource is missing or not an archive.
  explicit TLanguageManagerResourceReader(const std::wstring& ResourceName);
  ~TLanguageManagerResourceReader() override;

 private:
  std::unique_ptr<desktop::TResourceStream> FResStream;
};
#endif

}  // namespace kes
