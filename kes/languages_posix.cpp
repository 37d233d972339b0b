// The user's language on systems without the Windows locale API: the POSIX
// locale variables, in the order the C library consults them.
#include <cstdlib>
#include <string>

#include "kes/languages.h"

namespace kes {

TLanguageISO639 GetUserLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == 0) continue;
    const std::string v(value);
    if (v == "C" || v == "POSIX") return ISO_xx;
    return LanguageFromLocaleName(std::wstring(v.begin(), v.end()));
  }
  return ISO_xx;
}

}  // namespace kes
