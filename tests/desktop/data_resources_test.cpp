// Resource streams over resources linked into this test program.
#include <gtest/gtest.h>

#include "desktop/streams.h"
#include "desktop/sysutils.h"
#include "desktop/zip.h"

using namespace desktop;

namespace {
std::string Text(TStream& stream) {
  const std::vector<std::uint8_t> bytes = stream.ReadRemaining();
  return std::string(bytes.begin(), bytes.end());
}
}  // namespace

TEST(DataResources, ArchiveResourceOpensAsZip) {
  // Resource names are matched without regard to case.
  TResourceStream stream(nullptr, L"localizations");
  EXPECT_EQ(stream.Size(), 413);
  TZipFile zip;
  zip.Open(stream);
  const std::vector<std::uint8_t> bytes = zip.Read(L"stored.txt");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Velora stored entry\n");
}

TEST(DataResources, TypedAndNumberedResources) {
  TResourceStream notes(nullptr, L"NOTES", L"TEXTDATA");
  EXPECT_EQ(Text(notes), "Velora notes");
  auto numbered = TResourceStream::CreateFromID(nullptr, 101);
  EXPECT_EQ(Text(*numbered), "id resource");
}

TEST(DataResources, MissingResourceAndWritesFail) {
  try {
    TResourceStream missing(nullptr, L"FONT_SEGOE");
    FAIL() << "a missing resource must raise";
  } catch (const EResNotFound& error) {
    EXPECT_NE(error.Message().find(L"FONT_SEGOE"), std::wstring::npos);
  }
  EXPECT_THROW(TResourceStream(nullptr, L"NOTES"), EResNotFound);  // wrong type
  TResourceStream stream(nullptr, L"LOCALIZATIONS");
  EXPECT_THROW(stream.WriteBuffer("x", 1), EStreamError);
  stream.SetPosition(stream.Size() - 2);
  char tail[4];
  EXPECT_THROW(stream.ReadBuffer(tail, 4), EReadError);
}
