// Language codes, the page-file format and the language managers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "kes/languages.h"
#include "kes/languages/app_localizations.h"
#include "kes/languages/app_localizations/global.h"

using namespace kes;

namespace {

// ---------------------------------------------------------------- language table

TEST(LanguageTable, HasOneRowPerLanguageInEnumerationOrder) {
  // Enumerators are used as indexes into the table, so its size is asserted before the first
  // access.
  ASSERT_EQ(LanguageTable.size(), 187u);
  EXPECT_EQ(CodeToString(LanguageTable[ISO_xx].Code), L"xx");
  EXPECT_STREQ(LanguageTable[ISO_xx].Name, L"No Language");
  EXPECT_STREQ(LanguageTable[ISO_xx].NativeName, L"No Language");
  // Fixed numbers pin the order of the enumeration. A language inserted before these would shift
  // them, and names would then be read from the wrong rows. 186 is the last index of the 187 rows.
  EXPECT_EQ(static_cast<int>(ISO_en), 178);
  EXPECT_EQ(static_cast<int>(ISO_yo), 186);
  // The enumeration is kept to a single byte, and its 187 values fit into that.
  EXPECT_EQ(sizeof(TLanguageISO639), 1u);

  // Spot checks across the table: the enumerator name and the row agree.
  const std::map<TLanguageISO639, std::wstring> samples = {
      {ISO_aa, L"aa"}, {ISO_sh, L"sh"}, {ISO_mo, L"mo"}, {ISO_kj, L"kj"}, {ISO_es, L"es"},
      {ISO_zh, L"zh"}, {ISO_cn, L"cn"}, {ISO_en, L"en"}, {ISO_yo, L"yo"}, {ISO_ab, L"ab"}};
  // Comparing the row's code with the enumerator's name reveals a table that has slipped by a row,
  // which the size check cannot see.
  for (const auto& [language, code] : samples) {
    EXPECT_EQ(CodeToString(LanguageTable[language].Code), code);
  }
  EXPECT_STREQ(LanguageTable[ISO_cn].Name, L"Cantonese");
  EXPECT_STREQ(LanguageTable[ISO_zh].Name, L"Mandarin");

  std::set<std::wstring> codes;
  for (const auto& row : LanguageTable) {
    const std::wstring code = CodeToString(row.Code);
    EXPECT_EQ(code.size(), 2u);
    // The insertion reports false when the code is already in the set. Codes are looked up to find
    // a language, so two rows with the same one would make the second unreachable or the answer
    // ambiguous.
    EXPECT_TRUE(codes.insert(code).second) << "duplicate code";
    EXPECT_NE(std::wstring(row.Name), L"");
  }
}

TEST(LanguageTable, ShippedLanguagesCarryTheirNativeNames) {
  struct Row {
    TLanguageISO639 language;
    const wchar_t* code;
    const wchar_t* name;
    const wchar_t* native;
  };
  // The native names go beyond ASCII, so this also checks that the sources are compiled with the
  // right character encoding.
  const Row rows[] = {
      {ISO_de, L"de", L"German", L"Deutsch"},       {ISO_en, L"en", L"English", L"English"},
      {ISO_es, L"es", L"Spanish", L"Español"},      {ISO_fr, L"fr", L"French", L"Français"},
      {ISO_ja, L"ja", L"Japanese", L"日本語"},      {ISO_pt, L"pt", L"Portuguese", L"Português"},
      {ISO_ro, L"ro", L"Romanian", L"Română"},      {ISO_zh, L"zh", L"Mandarin", L"普通话"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CodeToString(LanguageTable[r.language].Code), r.code);
    // The table holds plain character pointers; the string comparison looks at their contents,
    // where a plain == would compare addresses.
    EXPECT_STREQ(LanguageTable[r.language].Name, r.name);
    EXPECT_STREQ(LanguageTable[r.language].NativeName, r.native);
  }
}

TEST(LanguageCodes, MapExactlyAndCaseSensitively) {
  EXPECT_EQ(CodeToLanguage(StringToCode(L"de")), ISO_de);
  // ISO_xx doubles as the answer for an unknown code, so callers test for it instead of catching
  // an error. Upper case counts as unknown.
  EXPECT_EQ(CodeToLanguage(StringToCode(L"DE")), ISO_xx);
  EXPECT_EQ(CodeToLanguage(StringToCode(L"qq")), ISO_xx);
  EXPECT_EQ(CodeToLanguage(StringToCode(L"d")), ISO_xx);
  EXPECT_EQ(CodeToLanguage(StringToCode(L"french")), ISO_fr);  // first two characters
  // Unknown codes are dropped from the list, and the others keep their order.
  EXPECT_EQ(CodesToLanguages({StringToCode(L"ro"), StringToCode(L"zz"), StringToCode(L"en")}),
            (std::vector<TLanguageISO639>{ISO_ro, ISO_en}));
}

TEST(LanguageCodes, LocaleNamesGiveTheirLanguage) {
  // Only the part before the hyphen counts; the region is ignored.
  EXPECT_EQ(LanguageFromLocaleName(L"pt-BR"), ISO_pt);
  EXPECT_EQ(LanguageFromLocaleName(L"DE-de"), ISO_de);  // lower-cased first
  EXPECT_EQ(LanguageFromLocaleName(L"ko-KR"), ISO_ko);
  // Names too short to hold a code give ISO_xx and do not fail.
  EXPECT_EQ(LanguageFromLocaleName(L""), ISO_xx);
  EXPECT_EQ(LanguageFromLocaleName(L"x"), ISO_xx);
}

// ---------------------------------------------------------------- page files

TPageStrings Page(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> items) {
  TPageStrings list;
  // Keeps the order it is given, so sorted output in the tests comes from the writer.
  for (const auto& [k, v] : items) list.push_back({k, v});
  return list;
}

TEST(PageFile, RoundTripsAndSortsByKey) {
  // The keys are given out of order, and two differ only in case. Both must survive as separate
  // entries, with the line break, the empty text and the emoji in the values unchanged.
  const auto bytes = WritePageFile(Page({{L"zeta", L"last"}, {L"Alpha", L"Ä\r\nß"},
                                         {L"alpha", L""}, {L"mid", L"日本語 😀"}}));
  const TPageStrings read = ReadPageFile(bytes);
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[0].ID, L"Alpha");  // ordinal: capitals first
  EXPECT_EQ(read[0].Value, L"Ä\r\nß");
  EXPECT_EQ(read[1].ID, L"alpha");
  EXPECT_EQ(read[1].Value, L"");
  EXPECT_EQ(read[2].Value, L"日本語 😀");
  EXPECT_EQ(read[3].ID, L"zeta");
}

TEST(PageFile, LayoutIsLengthPrefixedUtf16) {
  const auto bytes = WritePageFile(Page({{L"caption", L"%s Uninstaller"}}));
  // Two records parts follow each other: a 4 byte length and 7 units of 2 bytes for the key, then
  // a 4 byte length and 14 units for the text, 50 bytes in all.
  ASSERT_EQ(bytes.size(), 4u + 14u + 4u + 28u);
  // The length counts UTF-16 units, not bytes, and is stored with its low byte first; the next
  // three bytes are therefore zero.
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);
  EXPECT_EQ(bytes[4], 'c');
  EXPECT_EQ(bytes[5], 0);
  // The text's length starts right after the key, at 4 + 14 = 18, and its first character at 18 +
  // 4 = 22.
  EXPECT_EQ(bytes[18], 14);
  EXPECT_EQ(bytes[22], '%');
  // A character outside the basic plane takes two UTF-16 units.
  const auto wide = WritePageFile(Page({{L"k", L"😀"}}));
  // The one-letter key ends at byte 4 + 2 = 6, where the length of the text begins.
  EXPECT_EQ(wide[4 + 2], 2);
}

TEST(PageFile, ZeroLengthTextIsAnEmptyText) {
  // Written out by hand, so the reader is tested apart from the writer: length 3, the key in 6
  // bytes, then length 0 with nothing after it.
  const std::vector<std::uint8_t> bytes = {3, 0, 0, 0, 'k', 0, 'e', 0, 'y', 0, 0, 0, 0, 0};
  const TPageStrings read = ReadPageFile(bytes);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].ID, L"key");
  EXPECT_EQ(read[0].Value, L"");
}

TEST(PageFile, DataEndingInsideARecordIsAReadError) {
  const auto bytes = WritePageFile(Page({{L"first", L"one"}, {L"second", L"two"}}));
  // "first" takes 4 + 10 bytes and "one" 4 + 6, so the first record ends at byte 24.
  const std::size_t firstRecord = 4 + 10 + 4 + 6;
  // Cuts at every position inside the data, which covers ends within a length, within a key,
  // within a text and between a key and its text.
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    if (cut == firstRecord) continue;  // a whole record: a valid page
    // Copy into a buffer of exactly `cut` bytes so that the sanitizer catches
    // any read beyond it.
    const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + cut);
    EXPECT_THROW(ReadPageFile(truncated), desktop::EReadError) << "cut at " << cut;
  }
  // The format has no record count or end mark, so data ending exactly between two records reads
  // as a shorter page.
  EXPECT_EQ(ReadPageFile(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + firstRecord))
                .size(),
            1u);
}

TEST(PageFile, HugeLengthIsAReadErrorWithoutAllocating) {
  // The length reads as 0x7FFFFFFF units, about 4 GB of text, with 2 bytes behind it. It has to be
  // compared with the bytes that remain before any memory is reserved, and doubling it overflows a
  // signed 32-bit number.
  const std::vector<std::uint8_t> bytes = {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};
  EXPECT_THROW(ReadPageFile(bytes), desktop::EReadError);
}

TEST(PageFile, EntryNames) {
  // Inside an archive, a page lies in a folder named after the language code.
  EXPECT_EQ(PageEntryName(L"mainui", ISO_fr), L"fr/mainui.locbin");
  // The page name keeps its case; only the language part comes from the table.
  EXPECT_EQ(PageEntryName(L"DIALOGS", ISO_de), L"de/DIALOGS.locbin");
  // The page name "*" stands for the language as a whole and gives an entry at the top level.
  EXPECT_EQ(PageEntryName(L"*", ISO_fr), L"fr.locbin");
}

TEST(PageFile, LanguagesOfAnArchiveComeFromTopLevelEntries) {
  // Entries inside folders do not count, so "x/y.locbin" adds nothing. "readme.txt" and
  // "qq.locbin" name no known language. "fr.extra" and "ja" show that the extension does not
  // matter, and French is listed once although two entries name it.
  const std::vector<std::wstring> names = {
      L"de/DIALOGS.locbin", L"de/mainui.locbin", L"de.locbin", L"en/mainui.locbin",
      L"en.locbin",         L"readme.txt",       L"qq.locbin", L"fr.locbin",
      L"fr.extra",          L"ja",               L"x/y.locbin"};
  EXPECT_EQ(LanguagesFromEntryNames(names),
            (std::vector<TLanguageISO639>{ISO_de, ISO_en, ISO_fr, ISO_ja}));
}

// ---------------------------------------------------------------- managers

// A reader over pages held in memory that counts how often each page is asked for.
class MemoryReader : public TLanguageManagerReader {
 public:
  std::map<std::wstring, std::vector<std::uint8_t>> entries;
  // Points to a map owned by the fixture: the reader itself is handed over to a manager, and the
  // counts must stay readable from the test.
  std::map<std::wstring, int>* asked;

  explicit MemoryReader(std::map<std::wstring, int>* counter) : asked(counter) {}

  void Put(TLanguageISO639 language, const std::wstring& page, const TPageStrings& strings) {
    // Pages are stored in their encoded form, so a lookup in these tests also runs through the
    // real page parser.
    entries[PageEntryName(page, language)] = WritePageFile(strings);
  }

  std::optional<std::vector<std::uint8_t>> ReadPage(const std::wstring& PageName,
                                                   TLanguageISO639 Language) override {
    const std::wstring name = PageEntryName(PageName, Language);
    // Counted before the search, so requests for missing pages are counted as well.
    ++(*asked)[name];
    const auto it = entries.find(name);
    // No value means that the page does not exist, which is different from a page without entries.
    if (it == entries.end()) return std::nullopt;
    return it->second;
  }
  std::vector<TLanguageISO639> GetLanguages() override { return {ISO_en, ISO_de}; }
};

class ManagerTest : public ::testing::Test {
 protected:
  // Has to outlive the readers that point to it. As a fixture member it does so for managers
  // created inside a test body.
  std::map<std::wstring, int> asked;

  std::unique_ptr<MemoryReader> MakeReader() {
    auto reader = std::make_unique<MemoryReader>(&asked);
    reader->Put(ISO_en, L"mainui",
                Page({{L"caption", L"%s Uninstaller"}, {L"btn_next", L"Next"},
                      {L"btn_close", L"Close"}, {L"processes_killall", L"Terminate All"},
                      {L"only_en", L"English only"}, {L"a@b", L"at key"}, {L"blank", L""}}));
    // The German page leaves out "only_en" and other keys on purpose, so the fallback has
    // something to answer.
    reader->Put(ISO_de, L"mainui",
                Page({{L"caption", L"%s Deinstallationsprogramm"}, {L"btn_next", L"Weiter"},
                      {L"btn_close", L"Schließen"}}));
    return reader;
  }
};

TEST_F(ManagerTest, LooksTextsUpAndGivesPlaceholdersForMissingOnes) {
  TLanguageManager m(ISO_en);
  m.SetReader(MakeReader());
  EXPECT_EQ(m.Str(L"caption", L"mainui"), L"%s Uninstaller");
  // A miss gives a visible placeholder with page and key, so a gap shows up in the interface. The
  // N variants return an empty text instead.
  EXPECT_EQ(m.S(L"nothing", L"mainui"), L"[[mainui@nothing]]");
  EXPECT_EQ(m.StringN(L"nothing", L"mainui"), L"");
  EXPECT_EQ(m.SN(L"btn_next", L"mainui"), L"Next");
  EXPECT_EQ(m.Str(L"Caption", L"mainui"), L"[[mainui@Caption]]");  // keys are case-sensitive
  std::wstring value = L"old";
  // Only this call can tell an empty text from a missing one; the old value is overwritten in both
  // senses of success, even by an empty text.
  EXPECT_TRUE(m.TryStringN(L"blank", L"mainui", value));  // an empty text counts as found
  EXPECT_EQ(value, L"");
  EXPECT_FALSE(m.TryStringN(L"nothing", L"mainui", value));
  EXPECT_EQ(value, L"");
  EXPECT_EQ(m.GetLanguage(), ISO_en);
}

TEST_F(ManagerTest, AsksTheSourceOncePerPageEvenWhenThePageIsMissing) {
  TLanguageManager m(ISO_en);
  m.SetReader(MakeReader());
  // Mixes a missing page, a found key and a missing key, because each of them could trigger
  // another read if its outcome were not remembered.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m.Str(L"caption", L"absent"), L"[[absent@caption]]");
    EXPECT_EQ(m.Str(L"caption", L"mainui"), L"%s Uninstaller");
    EXPECT_EQ(m.Str(L"x", L"mainui"), L"[[mainui@x]]");
  }
  EXPECT_EQ(asked[L"en/absent.locbin"], 1);
  EXPECT_EQ(asked[L"en/mainui.locbin"], 1);
  // The missing page occupies a cache place too; that is what keeps it from being asked for again.
  EXPECT_EQ(m.CachedPageCount(), 2u);
  // Page names are case-sensitive: another spelling is another page.
  m.Str(L"caption", L"MAINUI");
  EXPECT_EQ(asked[L"en/MAINUI.locbin"], 1);
}

TEST_F(ManagerTest, WithoutAReaderTheFirstLookupFails) {
  // Creating the manager without a reader is allowed. The error comes with the first lookup, so a
  // reader may be set in between.
  TLanguageManager m(ISO_en);
  try {
    m.Str(L"caption", L"mainui");
    // Reached only when the lookup did not throw; without it the test would pass silently.
    FAIL() << "no error";
  } catch (const ELanguageError& e) {
    EXPECT_EQ(e.Message(), L"There is no language reader assigned.");
  }
}

TEST_F(ManagerTest, FallbackAnswersWhatThePrimaryLacks) {
  // The primary language comes first, the fallback second.
  TLanguageManagerWithFallback m(ISO_de, ISO_en);
  m.SetReader(MakeReader());
  EXPECT_EQ(m.GetLanguage(), ISO_de);
  EXPECT_EQ(m.GetFallbackLanguage(), ISO_en);
  EXPECT_EQ(m.Str(L"btn_close", L"mainui"), L"Schließen");
  // The primary's miss must be noticed before it turns into a placeholder; otherwise
  // "[[mainui@only_en]]" would come back and the English text would not be asked for.
  EXPECT_EQ(m.Str(L"only_en", L"mainui"), L"English only");
  EXPECT_EQ(m.StringN(L"only_en", L"mainui"), L"English only");
  EXPECT_EQ(m.Str(L"neither", L"mainui"), L"[[mainui@neither]]");
  EXPECT_EQ(m.StringN(L"neither", L"mainui"), L"");
  // Each inner manager keeps its own cache and asks with its own language.
  m.Str(L"neither", L"mainui");
  // One read per language, even though several lookups went through both.
  EXPECT_EQ(asked[L"de/mainui.locbin"], 1);
  EXPECT_EQ(asked[L"en/mainui.locbin"], 1);
}

TEST_F(ManagerTest, ParseStrInplaceReplacesOnlyWholePlaceholders) {
  TLanguageManager m(ISO_en);
  m.SetReader(MakeReader());
  struct Case {
    std::wstring in;
    bool result;
    std::wstring out;
  };
  // The result tells whether the text has the form of a placeholder, not whether its key exists: a
  // missing key gives true and the same placeholder again. A single space outside the brackets is
  // enough for false.
  const Case cases[] = {
      {L"[[mainui@processes_killall]]", true, L"Terminate All"},
      {L" [[mainui@processes_killall]]", false, L" [[mainui@processes_killall]]"},
      {L"[[mainui@processes_killall]] ", false, L"[[mainui@processes_killall]] "},
      {L"[[mainui processes_killall]]", false, L"[[mainui processes_killall]]"},
      {L"[[mainui@a@b]]", true, L"at key"},  // page before the first "@", key the rest
      {L"[[mainui@missing]]", true, L"[[mainui@missing]]"},
      {L"[[@]]", true, L"[[@]]"},
      {L"", false, L""},
      {L"[[]]", false, L"[[]]"},
      {L"plain", false, L"plain"},
  };
  for (const Case& c : cases) {
    // Works on a copy, because the in-place call changes its argument and the original is needed
    // again below.
    std::wstring s = c.in;
    // The length identifies the failing case, as wide text cannot be sent to the message directly.
    EXPECT_EQ(m.ParseStrInplace(s), c.result) << c.in.size();
    EXPECT_EQ(s, c.out);
    EXPECT_EQ(m.ParseStr(c.in), c.out);
  }
}

TEST_F(ManagerTest, ParseStrAllReplacesEveryPlaceholderInside) {
  TLanguageManager m(ISO_en);
  m.SetReader(MakeReader());
  EXPECT_EQ(m.ParseStrAll(L"Press [[mainui@btn_next]], then [[mainui@btn_close]]."),
            L"Press Next, then Close.");
  EXPECT_EQ(m.ParseStrAll(L"a [[mainui@processes_killall]] b"), L"a Terminate All b");
  // Without a closing "]]" the rest of the text stays as it is.
  EXPECT_EQ(m.ParseStrAll(L"open [[mainui@btn_next but never closed"),
            L"open [[mainui@btn_next but never closed");
  // A bracket pair without "@" is passed over, and the search goes on to the next one.
  EXPECT_EQ(m.ParseStrAll(L"[[no at]] [[mainui@btn_next]]"), L"[[no at]] Next");
  // A text that itself looks like a placeholder is not parsed again.
  auto reader = MakeReader();
  reader->Put(ISO_en, L"p", Page({{L"self", L"[[mainui@btn_next]]"}}));
  // The new reader also serves the page "p", which had not been asked for before, so no cached
  // answer gets in the way.
  m.SetReader(std::move(reader));
  EXPECT_EQ(m.ParseStrAll(L"[[p@self]]!"), L"[[mainui@btn_next]]!");
}

TEST_F(ManagerTest, AppLanguageChoosesThePlainManagerForTheFallbackLanguage) {
  // When both languages are equal, a fallback could only repeat the same failed lookup, so the
  // plain manager is enough.
  SetAppLanguage(ISO_en, ISO_en, MakeReader());
  EXPECT_NE(dynamic_cast<TLanguageManager*>(AppLanguage.get()), nullptr);
  EXPECT_EQ(Lang(L"caption", L"mainui"), L"%s Uninstaller");

  SetAppLanguage(ISO_de, ISO_en, MakeReader());
  EXPECT_NE(dynamic_cast<TLanguageManagerWithFallback*>(AppLanguage.get()), nullptr);
  EXPECT_EQ(Lang(L"only_en", L"mainui"), L"English only");
  EXPECT_EQ(Lang(L"btn_next", L"mainui"), L"Weiter");

  // ISO_xx as the fallback means that there is none. The reader is left out too, and creating the
  // manager still works.
  SetAppLanguage(ISO_de, ISO_xx);
  EXPECT_NE(dynamic_cast<TLanguageManager*>(AppLanguage.get()), nullptr);
  // The manager is global and would otherwise remain for the tests that follow.
  AppLanguage.reset();
  // With no manager at all, Lang answers with the placeholder and does not fail, so texts can be
  // requested before a language is set.
  EXPECT_EQ(Lang(L"caption", L"mainui"), L"[[mainui@caption]]");
}

// ---------------------------------------------------------------- shipped pages

std::string BuiltPagePath(const std::string& lang, const std::string& page) {
  return std::string(PROJECT_BINARY_ROOT) + "/uninstaller/translations/" + lang + "/" + page +
         ".locbin";
}

// Reads the pages the build made from the translation sources.
class BuiltPagesReader : public TLanguageManagerReader {
 public:
  std::optional<std::vector<std::uint8_t>> ReadPage(const std::wstring& PageName,
                                                   TLanguageISO639 Language) override {
    const std::wstring code = CodeToString(LanguageTable[Language].Code);
    // Copying the wide characters one by one into narrow strings works only for ASCII, which the
    // language codes and the page names used here are.
    std::ifstream f(BuiltPagePath(std::string(code.begin(), code.end()),
                                  std::string(PageName.begin(), PageName.end())),
                    std::ios::binary);
    // A page file that cannot be opened counts as a missing page, so the lookups report it as
    // missing texts.
    if (!f) return std::nullopt;
    // Binary mode matters here: in text mode Windows would turn the bytes 13, 10 into one and stop
    // at byte 26, which would break the length-prefixed records.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
  }
  std::vector<TLanguageISO639> GetLanguages() override { return {}; }
};

TEST(ShippedPages, EveryLanguageHasEveryKeyWithItsOwnText) {
  const TLanguageISO639 languages[] = {ISO_de, ISO_en, ISO_es, ISO_fr,
                                       ISO_ja, ISO_pt, ISO_ro, ISO_zh};
  const std::vector<std::wstring> dialogKeys = {
      L"areyousure",     L"error",        L"noversioninstalled_text", L"button_yes",
      L"button_no",      L"button_ok",    L"button_cancel",           L"button_abort",
      L"button_retry",   L"button_ignore", L"button_all",             L"button_no_to_all",
      L"button_yes_to_all", L"button_help", L"button_close",          L"invalidinstallconfig_text"};
  for (TLanguageISO639 language : languages) {
    // A new manager for each language, since a manager is created for one language and keeps its
    // pages.
    TLanguageManager m(language);
    m.SetReader(std::make_unique<BuiltPagesReader>());
    for (const auto& key : dialogKeys) {
      std::wstring text;
      // A plain Str would hide a gap here, because its placeholder is not empty either.
      EXPECT_TRUE(m.TryStringN(key, L"DIALOGS", text)) << static_cast<int>(language);
      EXPECT_FALSE(text.empty());
    }
    const std::wstring caption = m.Str(L"caption", L"mainui");
    // The slot has to survive translation, or there would be no place for the inserted name.
    EXPECT_NE(caption.find(L"%s"), std::wstring::npos);
    EXPECT_NE(m.Str(L"welcome_title", L"mainui").find(L"%s"), std::wstring::npos);
    const std::wstring errorTitle = m.Str(L"error_title", L"mainui");
    // Asserted before the subtraction on the next line: with fewer than 2 characters the unsigned
    // size would wrap round, and substr would throw.
    ASSERT_GE(errorTitle.size(), 2u);
    EXPECT_EQ(errorTitle.substr(errorTitle.size() - 2), L"\r\n");
    // Brackets in the answer would mean that the key is missing and the placeholder came back.
    EXPECT_EQ(m.Str(L"installing_s4", L"mainui").find(L"[["), std::wstring::npos);
  }
}

TEST(ShippedPages, TextsAreTheTranslations) {
  struct Case {
    TLanguageISO639 language;
    const wchar_t* page;
    const wchar_t* key;
    const wchar_t* text;
  };
  // Texts are compared character by character, including accents and the final line break, so any
  // rewording of a translation has to be repeated here.
  const Case cases[] = {
      {ISO_en, L"DIALOGS", L"noversioninstalled_text",
       L"There is no version of this software installed."},
      {ISO_en, L"mainui", L"error_text",
       L"Try checking if any of the files are open and close them if they are. Than retry the "
       L"uninstall process. If that still doesn't work, please restart your computer and try "
       L"again."},
      {ISO_de, L"DIALOGS", L"button_close", L"Schließen"},
      {ISO_es, L"DIALOGS", L"areyousure", L"¿Está seguro?"},
      {ISO_fr, L"DIALOGS", L"noversioninstalled_text",
       L"Aucune version de ce logiciel n'est installée."},
      {ISO_ja, L"mainui", L"caption", L"%s アンインストーラー"},
      {ISO_pt, L"mainui", L"btn_next", L"Próximo"},
      {ISO_ro, L"mainui", L"installing_waitingforexit", L"Se așteaptă închiderea programului..."},
      {ISO_ro, L"DIALOGS", L"noversioninstalled_text",
       L"Nu există nicio versiune a acestui software instalată."},
      {ISO_zh, L"mainui", L"error_title", L"卸载过程失败\r\n"},
  };
  for (const Case& c : cases) {
    TLanguageManager m(c.language);
    m.SetReader(std::make_unique<BuiltPagesReader>());
    // Reading through a manager checks the whole way from the translation sources over the built
    // page files to the text that is looked up.
    EXPECT_EQ(m.Str(c.key, c.page), c.text) << static_cast<int>(c.language);
  }
}

}  // namespace
