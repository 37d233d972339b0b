#include "kes/languages/app_localizations/global.h"

namespace kes {

std::unique_ptr<TLanguageManagerClass> AppLanguage;

void SetAppLanguage(TLanguageISO639 Language, TLanguageISO639 Fallback) {
  AppLanguage.reset();
  if (Fallback != Language && Fallback != ISO_xx) {
    AppLanguage = std::make_unique<TLanguageManagerWithFallback>(Language, Fallback);
  } else {
    AppLanguage = std::make_unique<TLanguageManager>(Language);
  }
}

void SetAppLanguage(TLanguageISO639 Language, TLanguageISO639 Fallback,
                    std::unique_ptr<TLanguageManagerReader> Reader) {
  SetAppLanguage(Language, Fallback);
  AppLanguage->SetReader(std::move(Reader));
}

std::wstring Lang(const std::wstring& Key, const std::wstring& Page) {
  if (!AppLanguage) return Placeholder(Page, Key);
  return AppLanguage->S(Key, Page);
}

}  // namespace kes
