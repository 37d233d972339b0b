#include "kes/languages/app_localizations_zip.h"

namespace kes {

TLanguageManagerZipReader::TLanguageManagerZipReader()
    : FZipFile(std::make_unique<desktop::TZipFile>()) {}

TLanguageManagerZipReader::TLanguageManagerZipReader(std::vector<std::uint8_t> archive)
    : TLanguageManagerZipReader() {
  FZipFile->Open(std::move(archive));
}

std::optional<std::vector<std::uint8_t>> TLanguageManagerZipReader::ReadPage(
    const std::wstring& PageName, TLanguageISO639 Language) {
  const int index = FZipFile->IndexOf(PageEntryName(PageName, Language));
  if (index < 0) return std::nullopt;
  return FZipFile->Read(index);
}

std::vector<TLanguageISO639> TLanguageManagerZipReader::GetLanguages() {
  return LanguagesFromEntryNames(FZipFile->FileNames());
}

#if defined(_WIN32)
TLanguageManagerResourceReader::TLanguageManagerResourceReader(const std::wstring& ResourceName) {
  try {
    FResStream = std::make_unique<desktop::TResourceStream>(nullptr, ResourceName);
    FZipFile->Open(*FResStream);
  } catch (const desktop::Exception&) {
    throw ELanguageError(L"Language resource could not be opened.\r\"" + ResourceName + L"\"");
  }
}

TLanguageManagerResourceReader::~TLanguageManagerResourceReader() {
  FResStream.reset();
  FZipFile.reset();
}
#endif

}  // namespace kes
