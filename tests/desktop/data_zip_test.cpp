// The ZIP reader against archives made by Info-ZIP's zip (see
// tests/fixtures/zip/make_fixtures.sh).
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "desktop/streams.h"
#include "desktop/sysutils.h"
#include "desktop/zip.h"

using namespace desktop;

namespace {

std::vector<std::uint8_t> Fixture(const char* name) {
  TMemoryStream stream;
  stream.LoadFromFile(datatest::SourcePath(std::string("tests/fixtures/zip/") + name));
  return stream.Bytes();
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string ExpectedDeflated() {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "Joac\xC4\x83 dinou! \xC3\x8E" "nchide fereastra, \xC8\x99terge\xC8\x9Bi \xC8\x9Bintele.\n";
  return text;
}

}  // namespace

TEST(DataZip, ReadsStoredAndDeflatedEntriesByExactName) {
  TZipFile zip;
  TMemoryStream stream(Fixture("mixed.zip"));
  stream.SetPosition(100);  // opening reads the whole stream whatever its position
  zip.Open(stream);

  ASSERT_EQ(zip.FileNames(), (std::vector<std::wstring>{L"stored.txt", L"ro/texte.txt", L"ro.locbin"}));
  EXPECT_EQ(zip.FileInfo(0).CompressionMethod, 0);
  EXPECT_EQ(zip.FileInfo(1).CompressionMethod, 8);
  EXPECT_LT(zip.FileInfo(1).CompressedSize, zip.FileInfo(1).UncompressedSize);

  EXPECT_EQ(Text(zip.Read(L"stored.txt")), "Velora stored entry\n");
  EXPECT_EQ(Text(zip.Read(L"ro/texte.txt")), ExpectedDeflated());
  EXPECT_TRUE(zip.Read(L"ro.locbin").empty());

  auto page = zip.ReadStream(L"ro/texte.txt");
  EXPECT_EQ(page->Position(), 0);
  EXPECT_EQ(page->Size(), static_cast<std::int64_t>(ExpectedDeflated().size()));
}

TEST(DataZip, MissingEntriesAndOtherSpellingsAreNotFound) {
  TZipFile zip;
  zip.Open(Fixture("mixed.zip"));
  for (const wchar_t* name : {L"missing.txt", L"RO/texte.txt", L"ro\\texte.txt", L"ro/", L"texte.txt", L""}) {
    EXPECT_EQ(zip.IndexOf(name), -1) << ToUtf8(name);
    EXPECT_THROW(zip.Read(std::wstring_view(name)), EZipException) << ToUtf8(name);
  }
  EXPECT_THROW(zip.Read(3), EZipException);
  EXPECT_THROW(zip.Read(-1), EZipException);
}

TEST(DataZip, TruncatedArchiveRaisesAnError) {
  TZipFile zip;
  EXPECT_THROW(zip.Open(Fixture("truncated.zip")), EZipException);
  EXPECT_FALSE(zip.IsOpen());
  EXPECT_EQ(zip.FileCount(), 0);
  EXPECT_THROW(zip.Open(std::vector<std::uint8_t>{}), EZipException);
  EXPECT_THROW(zip.Open(std::vector<std::uint8_t>(64, 0)), EZipException);
}

// Every cut of the archive and every changed byte either raises EZipException
// or yields exactly the original content: no crash, no read outside the buffer
// (the native build runs this under AddressSanitizer), no silently wrong data.
TEST(DataZip, DamagedArchivesNeverCrashOrReturnWrongData) {
  const std::vector<std::uint8_t> good = Fixture("mixed.zip");
  TZipFile reference;
  reference.Open(good);
  std::vector<std::vector<std::uint8_t>> expected;
  for (int i = 0; i < reference.FileCount(); ++i) expected.push_back(reference.Read(i));

  auto check = [&](const std::vector<std::uint8_t>& damaged, const std::string& what) {
    TZipFile zip;
    try {
      zip.Open(damaged);
    } catch (const EZipException&) {
      return;
    }
    for (int i = 0; i < zip.FileCount() && i < static_cast<int>(expected.size()); ++i) {
      try {
        const std::vector<std::uint8_t> data = zip.Read(i);
        EXPECT_EQ(data, expected[static_cast<std::size_t>(i)]) << what << ", entry " << i;
      } catch (const EZipException&) {
      }
    }
  };

  for (std::size_t length = 0; length < good.size(); ++length) {
    check(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)),
          "cut at " + std::to_string(length));
  }
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      std::vector<std::uint8_t> damaged = good;
      damaged[at] ^= mask;
      check(damaged, "byte " + std::to_string(at) + " ^ " + std::to_string(mask));
    }
  }
}

TEST(DataZip, DeclaredSizeSmallerThanTheDataIsCaught) {
  std::vector<std::uint8_t> bytes = Fixture("mixed.zip");
  TZipFile zip;
  zip.Open(bytes);
  const std::uint32_t real = zip.FileInfo(1).UncompressedSize;
  // Patch the central directory's uncompressed size of the deflated entry.
  const std::uint8_t name[] = {'r', 'o', '/', 't', 'e', 'x', 't', 'e'};
  std::size_t central = 0;
  for (std::size_t i = bytes.size() - 22; i-- > 0;) {
    if (bytes[i] == 0x50 && bytes[i + 1] == 0x4B && bytes[i + 2] == 1 && bytes[i + 3] == 2 &&
        std::equal(std::begin(name), std::end(name), bytes.begin() + static_cast<std::ptrdiff_t>(i) + 46)) {
      central = i;
      break;
    }
  }
  ASSERT_NE(central, 0u);
  for (const std::uint32_t declared : {real - 1, real / 2, 0u, real + 1}) {
    bytes[central + 24] = static_cast<std::uint8_t>(declared);
    bytes[central + 25] = static_cast<std::uint8_t>(declared >> 8);
    bytes[central + 26] = 0;
    bytes[central + 27] = 0;
    TZipFile patched;
    patched.Open(bytes);
    EXPECT_THROW(patched.Read(1), EZipException) << declared;
  }
}
