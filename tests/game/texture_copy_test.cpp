// Copying the default textures folder: what lands where, skipped files, and
// the destinations that are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/dialogs/texture_copy.h"

using namespace quarn;
namespace fs = std::filesystem;

namespace {

// Checks CopyTexturesFolder and IsSameOrInside against real files on disk. SetUp builds a fresh
// source tree of three small files, one of them in a subfolder, and each test copies from it to a
// target under the same root, so TearDown clears both. The tests judge a copy by its Copied and
// Skipped counts and by reading the files back, and a refusal by ETextureCopyError and by what was
// not created.
class TextureCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quarn-copy-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an interrupted run would change the counts the tests expect, so the tree
    // starts empty.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Assets" / "extra");
    Write(root_ / "Assets" / "background.png", "back");
    Write(root_ / "Assets" / "place.wav", "wave");
    Write(root_ / "Assets" / "extra" / "notes.txt", "notes");
  }
  void TearDown() override {
    // With an error code these calls report failure instead of throwing, so a failed cleanup does
    // not fail the test.
    std::error_code ec;
    fs::permissions(root_ / "Assets" / "place.wav", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call. An existing file is truncated first.
  static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  // A file that cannot be opened reads as an empty string, so a missing copy shows up as a failed
  // comparison.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::wstring Assets() const { return (root_ / "Assets").wstring(); }

  fs::path root_;
};

}  // namespace

TEST_F(TextureCopy, FilesAndSubfoldersLandDirectlyInTheChosenFolderWhichIsCreatedWithItsParents) {
  const fs::path target = root_ / "mine" / "new" / "textures";
  const TTextureCopyResult r = CopyTexturesFolder(Assets(), target.wstring());
  // Only files count: background.png, place.wav and extra/notes.txt make 3, and the folder extra
  // adds nothing.
  EXPECT_EQ(r.Copied, 3u);
  EXPECT_EQ(r.Skipped, 0u);
  EXPECT_EQ(Read(target / "background.png"), "back");
  EXPECT_EQ(Read(target / "place.wav"), "wave");
  EXPECT_EQ(Read(target / "extra" / "notes.txt"), "notes");
  EXPECT_FALSE(fs::exists(target / "Assets"));
  // Copying again over the earlier copies replaces them.
  Write(root_ / "Assets" / "place.wav", "changed");
  CopyTexturesFolder(Assets(), target.wstring());
  EXPECT_EQ(Read(target / "place.wav"), "changed");
}

TEST_F(TextureCopy, TheDefaultFolderItselfAndEveryFolderInsideItAreRefusedWithoutCopying) {
  const fs::path assets = root_ / "Assets";
  const std::wstring refused[] = {
      assets.wstring(),
      (assets / "").wstring(),                       // trailing separator
      (assets / "extra").wstring(),                  // an existing subfolder
      (assets / "new" / "deeper").wstring(),         // one still to be made
      (root_ / "other" / ".." / "Assets" / "x").wstring(),  // reached through ".."
  };
  for (const std::wstring& target : refused) {
    SCOPED_TRACE(fs::path(target).string());
    EXPECT_TRUE(IsSameOrInside(target, Assets()));
    EXPECT_THROW(CopyTexturesFolder(Assets(), target), ETextureCopyError);
  }
  // The refusal has to come before any target folder is made.
  EXPECT_FALSE(fs::exists(assets / "new"));
  EXPECT_FALSE(fs::exists(assets / "x"));
  // Neighbours whose names merely start the same, and the parent, are fine.
  EXPECT_FALSE(IsSameOrInside((root_ / "Assets2").wstring(), Assets()));
  EXPECT_FALSE(IsSameOrInside(root_.wstring(), Assets()));
#if defined(_WIN32)
  // Windows names ignore case.
  std::wstring upper = (root_ / "ASSETS" / "extra").wstring();
  EXPECT_TRUE(IsSameOrInside(upper, Assets()));
#endif
}

TEST_F(TextureCopy, ARelativeDefaultFolderIsJudgedFromTheCurrentFolder) {
  const fs::path before = fs::current_path();
  fs::current_path(root_);
  EXPECT_TRUE(IsSameOrInside((root_ / "Assets" / "x").wstring(), L"./Assets"));
  // The other way round: here the target is relative and the default folder absolute.
  EXPECT_TRUE(IsSameOrInside(L"Assets/x", (root_ / "Assets").wstring()));
  EXPECT_FALSE(IsSameOrInside((root_ / "copy").wstring(), L"./Assets"));
  const TTextureCopyResult r = CopyTexturesFolder(L"./Assets", L"copy");
  // The current folder belongs to the whole process, and Windows will not delete it while in use,
  // so it is restored before TearDown removes root_.
  fs::current_path(before);
  EXPECT_EQ(r.Copied, 3u);
  EXPECT_EQ(Read(root_ / "copy" / "background.png"), "back");
}

TEST_F(TextureCopy, AMissingDefaultFolderCannotStart) {
  try {
    CopyTexturesFolder((root_ / "nothing").wstring(), (root_ / "target").wstring());
    // Reached only when nothing was thrown.
    FAIL() << "copied from a missing folder";
  } catch (const ETextureCopyError& e) {
    EXPECT_NE(e.Message().find(L"nothing"), std::wstring::npos);
  }
  EXPECT_FALSE(fs::exists(root_ / "target"));
}

TEST_F(TextureCopy, AFileThatCannotBeCopiedIsSkippedAndTheRestArrives) {
  const fs::path target = root_ / "target";
  fs::create_directories(target);
  // A folder where a file would go cannot be overwritten by the file.
  fs::create_directories(target / "place.wav");
  const TTextureCopyResult r = CopyTexturesFolder(Assets(), target.wstring());
  EXPECT_EQ(r.Skipped, 1u);
  // Three source files less the blocked place.wav leave 2.
  EXPECT_EQ(r.Copied, 2u);
  EXPECT_EQ(Read(target / "background.png"), "back");
  EXPECT_EQ(Read(target / "extra" / "notes.txt"), "notes");
}
