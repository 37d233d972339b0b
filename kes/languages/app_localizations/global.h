#pragma once
// The program-wide language manager and the text lookup every part of the
// program uses.

#include <memory>
#include <string>

#include "kes/languages/app_localizations.h"

namespace kes {

// The one manager of the program, or none. Freed at program end.
extern std::unique_ptr<TLanguageManagerClass> AppLanguage;

// Replaces AppLanguage: a manager with fallback when Fallback differs from
// Language and is not ISO_xx, else a plain manager of Language.
void SetAppLanguage(TLanguageISO639 Language, TLanguageISO639 Fallback);
void SetAppLanguage(TLanguageISO639 Language, TLanguageISO639 Fallback,
                    std::unique_ptr<TLanguageManagerReader> Reader);

// The text of Key in Page; the placeholder "[[Page@Key]]" when there is none
// (also while no manager exists).
std::wstring Lang(const std::wstring& Key, const std::wstring& Page);

}  // namespace kes
