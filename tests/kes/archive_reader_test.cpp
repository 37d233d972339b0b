// The translation archive the build makes, read through the ZIP reader.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "desktop/sysutils.h"
#include "kes/languages/app_localizations.h"
#include "kes/languages/app_localizations_zip.h"

using namespace kes;

namespace {

// A file that cannot be opened gives an empty vector instead of an error, since the iterator is
// then at its end from the start.
std::vector<std::uint8_t> BuiltArchive() {
  std::ifstream f(std::string(PROJECT_BINARY_ROOT) + "/uninstaller/localizations.zip", std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

TEST(ArchiveReader, ListsTheEightLanguagesInArchiveOrder) {
  const auto bytes = BuiltArchive();
  // Stops here when the build output is absent, so that a missing file is not mistaken for a
  // reader fault.
  ASSERT_FALSE(bytes.empty()) << "the build did not make the archive";
  TLanguageManagerZipReader reader(bytes);
  EXPECT_EQ(reader.GetLanguages(),
            (std::vector<TLanguageISO639>{ISO_de, ISO_en, ISO_es, ISO_fr, ISO_ja, ISO_pt, ISO_ro, ISO_zh}));
}

TEST(ArchiveReader, ReadsPagesByExactEntryName) {
  TLanguageManagerZipReader reader(BuiltArchive());
  const auto page = reader.ReadPage(L"mainui", ISO_en);
  ASSERT_TRUE(page.has_value());
  const TPageStrings strings = ReadPageFile(*page);
  EXPECT_EQ(strings.size(), 20u);
  // The first record of the file is the caption.
  ASSERT_GE(page->size(), 4u + 14u);
  // The record opens with a four-byte length, low byte first, counted in characters: 7 for
  // "caption". Its text starts at offset 4 and takes 14 bytes, two per character.
  EXPECT_EQ((*page)[0], 7);
  EXPECT_EQ((*page)[4], 'c');

  EXPECT_FALSE(reader.ReadPage(L"MAINUI", ISO_en).has_value());  // names are exact
  EXPECT_FALSE(reader.ReadPage(L"absent", ISO_en).has_value());
  EXPECT_FALSE(reader.ReadPage(L"mainui", ISO_ko).has_value());
  // An entry with no content still yields a value, an empty one; only an absent entry yields
  // nullopt.
  const auto marker = reader.ReadPage(L"*", ISO_ro);
  ASSERT_TRUE(marker.has_value());
  EXPECT_TRUE(marker->empty());
}

TEST(ArchiveReader, ManagerWithFallbackOverTheArchive) {
  TLanguageManagerWithFallback m(ISO_ro, ISO_en);
  m.SetReader(std::make_unique<TLanguageManagerZipReader>(BuiltArchive()));
  EXPECT_EQ(m.Str(L"button_close", L"DIALOGS"), L"Închide");
  EXPECT_EQ(m.Str(L"caption", L"mainui"), L"Dezinstalatorul %s");
  // An unknown key comes back as its own [[page@key]] reference, the form ParseStrAll replaces
  // within a longer text.
  EXPECT_EQ(m.Str(L"missing", L"mainui"), L"[[mainui@missing]]");
  EXPECT_EQ(m.ParseStrAll(L"[[mainui@btn_next]] / [[mainui@btn_close]]"), L"Următorul / Închide");
}

TEST(ArchiveReader, ACorruptArchiveIsAnError) {
  auto bytes = BuiltArchive();
  // A ZIP's central directory sits at the end, so the front half has lost it and the constructor
  // itself must throw.
  bytes.resize(bytes.size() / 2);
  EXPECT_THROW(TLanguageManagerZipReader reader(bytes), desktop::Exception);
}

}  // namespace
