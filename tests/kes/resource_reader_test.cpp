// The translation archive read from the program's raw-data resource.
#include <gtest/gtest.h>

#include "kes/languages/app_localizations.h"
#include "kes/languages/app_localizations_zip.h"

using namespace kes;

namespace {

TEST(ResourceReader, ReadsTheArchiveFromTheResource) {
  // Resource names are matched without regard to case.
  TLanguageManager m(ISO_fr);
  m.SetReader(std::make_unique<TLanguageManagerResourceReader>(L"localizations"));
  EXPECT_EQ(m.GetReader()->GetLanguages().size(), 8u);
  EXPECT_EQ(m.Str(L"noversioninstalled_text", L"DIALOGS"), L"Aucune version de ce logiciel n'est installée.");
}

TEST(ResourceReader, AMissingResourceNamesItself) {
  try {
    TLanguageManagerResourceReader reader(L"NO_SUCH_ARCHIVE");
    FAIL() << "no error";
  } catch (const ELanguageError& e) {
    EXPECT_EQ(e.Message(), L"Language resource could not be opened.\r\"NO_SUCH_ARCHIVE\"");
  }
}

TEST(ResourceReader, AResourceThatIsNoArchiveIsTheSameError) {
  EXPECT_THROW(TLanguageManagerResourceReader reader(L"NOT_AN_ARCHIVE"), ELanguageError);
}

}  // namespace
