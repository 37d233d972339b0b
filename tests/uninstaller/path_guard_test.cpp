// The folder checks that stand between a registry value and a recursive delete.
#include <gtest/gtest.h>

#include "fakes.h"
#include "uninstaller/installer_shared.h"
#include "uninstaller/path_guard.h"

using namespace removix;
using fakes::Machine;

namespace {

TEST(NormalizeFolderPath, GivesOneSpellingOrAVerdict) {
  struct Case {
    const wchar_t* in;
    TFolderVerdict verdict;
    const wchar_t* out;
  };
  const Case cases[] = {
      {L"C:\\Games\\Quarn", TFolderVerdict::Safe, L"C:\\Games\\Quarn"},
      {L"c:\\Games\\Quarn\\", TFolderVerdict::Safe, L"C:\\Games\\Quarn"},
      {L"C:/Games//Quarn/", TFolderVerdict::Safe, L"C:\\Games\\Quarn"},
      {L"C:\\", TFolderVerdict::DriveRoot, L"C:\\"},
      {L"d:", TFolderVerdict::NotAbsolute, L""},
      {L"C:", TFolderVerdict::NotAbsolute, L""},
      {L"C:Games", TFolderVerdict::NotAbsolute, L""},
      {L"\\Games\\Quarn", TFolderVerdict::NotAbsolute, L""},
      {L"Games\\Quarn", TFolderVerdict::NotAbsolute, L""},
      {L"", TFolderVerdict::NotAbsolute, L""},
      {L"%ProgramFiles%\\Quarn", TFolderVerdict::NotAbsolute, L""},
      {L"\\\\server\\share", TFolderVerdict::NotLocal, L""},
      {L"\\\\server\\share\\Quarn", TFolderVerdict::NotLocal, L""},
      {L"\\\\?\\C:\\Games\\Quarn", TFolderVerdict::NotLocal, L""},
      {L"//server/share", TFolderVerdict::NotLocal, L""},
      {L"C:\\Games\\..\\Windows", TFolderVerdict::InvalidPath, L""},
      {L"C:\\Games\\.\\Quarn", TFolderVerdict::InvalidPath, L""},
      {L"C:\\Windows.", TFolderVerdict::InvalidPath, L""},
      {L"C:\\Windows ", TFolderVerdict::InvalidPath, L""},
      {L"C:\\Games\\Qu*rn", TFolderVerdict::InvalidPath, L""},
      {L"C:\\Games\\Quarn:stream", TFolderVerdict::InvalidPath, L""},
      {L"C:\\Games\\Quarn\"", TFolderVerdict::InvalidPath, L""},
      {L"C:\\Games\\Qu\narn", TFolderVerdict::InvalidPath, L""},
  };
  for (const Case& c : cases) {
    const TNormalizedPath n = NormalizeFolderPath(c.in);
    EXPECT_EQ(n.Verdict, c.verdict) << desktop::ToUtf8(c.in);
    EXPECT_EQ(n.Path, c.out) << desktop::ToUtf8(c.in);
  }
}

TEST(IsSameOrInside, ComparesWholePartsWithoutCase) {
  EXPECT_TRUE(IsSameOrInside(L"C:\\Games\\Quarn", L"C:\\Games"));
  EXPECT_TRUE(IsSameOrInside(L"C:\\games", L"C:\\Games"));
  EXPECT_FALSE(IsSameOrInside(L"C:\\Games2", L"C:\\Games"));
  EXPECT_FALSE(IsSameOrInside(L"C:\\Game", L"C:\\Games"));
  EXPECT_FALSE(IsSameOrInside(L"C:\\Games", L""));
}

class PathGuardTest : public ::testing::Test {
 protected:
  Machine m;
  void SetUp() override {
    m.files.File(L"C:\\Games\\Quarn\\Quarn.exe");
    m.files.File(L"C:\\Program Files\\Quarn\\Quarn.exe");
    m.files.File(L"C:\\Users\\Ana\\AppData\\Local\\Programs\\Quarn\\Quarn.exe");
    m.files.File(L"C:\\Other\\Tool\\tool.exe");
    m.files.File(L"C:\\Other\\quarn-lowercase\\quarn.exe");
    m.files.File(L"C:\\Windows\\Quarn.exe");                  // the game's name in a system folder
    m.files.File(L"C:\\Users\\Ana\\Quarn.exe");               // ... and in the profile
    m.files.File(L"C:\\Quarn.exe");                           // ... and at the drive root
    m.files.Dir(L"C:\\Program Files\\Common Files");
    m.files.File(L"C:\\Users\\Quarn.exe");
    // A junction that looks innocent but leads to the Windows folder, and one
    // that leads to a real installation.
    m.files.Link(L"C:\\Games\\Sneaky", L"C:\\Windows");
    m.files.Link(L"C:\\Games\\Shortcut", L"C:\\Games\\Quarn");
    // A link higher up: "C:\Fake\Ana" is really the profile "C:\Users\Ana".
    m.files.Link(L"C:\\Fake", L"C:\\Users");
    // What a deletion cut short right before the folder itself leaves, and
    // folders that only look like that.
    m.files.Dir(L"C:\\Games\\Emptied");
    m.files.Dir(L"C:\\Games\\Hollow\\Sub\\Deeper");
    m.files.Dir(L"C:\\Games\\Unreadable");
    m.files.nodes[fakes::Fold(L"C:\\Games\\Unreadable")].unreadable = true;
    m.files.File(L"C:\\Games\\Unreadable\\private.txt");
    m.files.Dir(L"C:\\Elsewhere\\Empty");
    m.files.Link(L"C:\\Games\\EmptyLink", L"C:\\Elsewhere\\Empty");
  }
  TFolderVerdict Install(const std::wstring& path) {
    return CheckInstallFolder(path, m.files, m.env.protectedFolders);
  }
};

TEST_F(PathGuardTest, InstallFolderTable) {
  struct Case {
    const wchar_t* path;
    TFolderVerdict verdict;
  };
  const Case cases[] = {
      // Ordinary installations.
      {L"C:\\Games\\Quarn", TFolderVerdict::Safe},
      {L"C:\\Games\\Quarn\\", TFolderVerdict::Safe},
      {L"c:/games/quarn", TFolderVerdict::Safe},
      {L"C:\\Program Files\\Quarn", TFolderVerdict::Safe},
      {L"C:\\Users\\Ana\\AppData\\Local\\Programs\\Quarn", TFolderVerdict::Safe},
      // Dangerous values.
      {L"C:\\", TFolderVerdict::DriveRoot},
      {L"C:", TFolderVerdict::NotAbsolute},
      {L"Quarn", TFolderVerdict::NotAbsolute},
      {L"\\\\server\\share", TFolderVerdict::NotLocal},
      {L"C:\\Windows", TFolderVerdict::ProtectedFolder},
      {L"c:\\windows\\", TFolderVerdict::ProtectedFolder},
      {L"C:\\Windows\\System32", TFolderVerdict::ProtectedFolder},
      {L"C:\\Program Files", TFolderVerdict::ProtectedFolder},
      {L"C:\\ProgramData", TFolderVerdict::ProtectedFolder},
      {L"C:\\Users", TFolderVerdict::ProtectedFolder},
      {L"C:\\Users\\Ana", TFolderVerdict::ProtectedFolder},
      {L"C:\\Users\\Ana\\Desktop", TFolderVerdict::ProtectedFolder},
      {L"C:\\Users\\Ana\\AppData\\Roaming", TFolderVerdict::ProtectedFolder},
      {L"C:\\Users\\Ana\\AppData\\Local\\Temp", TFolderVerdict::ProtectedFolder},
      {L"C:\\Users\\Ana\\AppData", TFolderVerdict::ContainsProtectedFolder},
      {L"C:\\Users\\Public", TFolderVerdict::ProtectedFolder},
      {L"C:\\Games\\Sneaky", TFolderVerdict::Link},
      {L"C:\\Games\\Shortcut", TFolderVerdict::Link},
      {L"C:\\Fake\\Ana", TFolderVerdict::ProtectedFolder},
      {L"C:\\Fake", TFolderVerdict::Link},
      {L"C:\\Other\\Tool", TFolderVerdict::NoGameExecutable},
      {L"C:\\Other\\quarn-lowercase", TFolderVerdict::Safe},  // file names ignore case
      // An empty folder can go without the game's executable; a folder of
      // empty folders, one that cannot be read, and an empty protected folder
      // or link cannot.
      {L"C:\\Games\\Emptied", TFolderVerdict::Safe},
      {L"C:\\Games\\Emptied\\", TFolderVerdict::Safe},
      {L"C:\\Games\\Hollow", TFolderVerdict::NoGameExecutable},
      {L"C:\\Games\\Unreadable", TFolderVerdict::NoGameExecutable},
      {L"C:\\Program Files (x86)", TFolderVerdict::ProtectedFolder},
      {L"C:\\Games\\EmptyLink", TFolderVerdict::Link},
      {L"C:\\Games\\..\\Windows", TFolderVerdict::InvalidPath},
      {L"C:\\Windows.", TFolderVerdict::InvalidPath},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Install(c.path), c.verdict) << desktop::ToUtf8(c.path) << " gave "
                                          << desktop::ToUtf8(VerdictName(Install(c.path)));
  }
}

TEST_F(PathGuardTest, DataFolderMustLieBelowApplicationData) {
  const std::wstring root = Machine::Roaming;
  m.files.Dir(Machine::DataFolder);
  m.files.Dir(L"C:\\Elsewhere\\Kestrin Software\\Quarn");
  const auto check = [&](const std::wstring& path) {
    return CheckDataFolder(path, m.files, m.env.protectedFolders, root);
  };
  EXPECT_EQ(check(Machine::DataFolder), TFolderVerdict::Safe);
  EXPECT_EQ(check(std::wstring(Machine::DataFolder) + L"\\"), TFolderVerdict::Safe);
  EXPECT_EQ(check(L"C:\\Elsewhere\\Kestrin Software\\Quarn"), TFolderVerdict::OutsideAppData);
  EXPECT_EQ(check(root), TFolderVerdict::ProtectedFolder);
  EXPECT_EQ(check(L"C:\\Users\\Ana\\AppData"), TFolderVerdict::ContainsProtectedFolder);
  EXPECT_EQ(check(L"%APPDATA%\\Kestrin Software\\Quarn\\"), TFolderVerdict::NotAbsolute);
  EXPECT_EQ(CheckDataFolder(Machine::DataFolder, m.files, m.env.protectedFolders, L""),
            TFolderVerdict::OutsideAppData);
  // A data folder that is a junction to somewhere else is refused.
  m.files.nodes.erase(fakes::Fold(Machine::DataFolder));
  m.files.Link(Machine::DataFolder, L"C:\\Users\\Ana\\Documents");
  EXPECT_EQ(check(Machine::DataFolder), TFolderVerdict::Link);
}

// ---------------------------------------------------------------- DeleteFolder

class DeleteFolderTest : public ::testing::Test {
 protected:
  Machine m;
  void SetUp() override { SetPorts(m.Ports()); }
};

TEST_F(DeleteFolderTest, RemovesEverythingClearingReadOnlyFirst) {
  m.files.File(L"C:\\Games\\Quarn\\Quarn.exe");
  m.files.File(L"C:\\Games\\Quarn\\readme.txt", /*readOnly=*/true);
  m.files.File(L"C:\\Games\\Quarn\\Assets\\board.png");
  m.files.File(L"C:\\Games\\Quarn\\Assets\\Sounds\\win.wav", true);
  m.files.Dir(L"C:\\Games\\Quarn\\Empty");
  DeleteFolder(L"C:\\Games\\Quarn\\");
  EXPECT_FALSE(m.files.Has(L"C:\\Games\\Quarn"));
  EXPECT_EQ(m.files.CountBelow(L"C:\\Games"), 0u);
  EXPECT_TRUE(m.files.Has(L"C:\\Games"));
  // Everything inside goes before its folder.
  const auto& r = m.files.removed;
  const auto pos = [&r](const std::wstring& p) { return std::find(r.begin(), r.end(), p) - r.begin(); };
  EXPECT_LT(pos(L"C:\\Games\\Quarn\\Assets\\Sounds\\win.wav"), pos(L"C:\\Games\\Quarn\\Assets\\Sounds"));
  EXPECT_LT(pos(L"C:\\Games\\Quarn\\Assets"), pos(L"C:\\Games\\Quarn"));
}

TEST_F(DeleteFolderTest, RemovesLinksWithoutTouchingTheirTargets) {
  m.files.File(L"C:\\Games\\Quarn\\Quarn.exe");
  m.files.Link(L"C:\\Games\\Quarn\\docs", L"C:\\Users\\Ana\\Documents");
  m.files.Link(L"C:\\Games\\Quarn\\shell.exe", L"C:\\Windows\\explorer.exe", /*dir=*/false);
  DeleteFolder(L"C:\\Games\\Quarn");
  EXPECT_FALSE(m.files.Has(L"C:\\Games\\Quarn"));
  EXPECT_TRUE(m.files.Has(L"C:\\Users\\Ana\\Documents\\thesis.docx"));
  EXPECT_TRUE(m.files.Has(L"C:\\Windows\\explorer.exe"));
  // Given a link itself, only the link goes.
  m.files.Link(L"C:\\Games\\Docs", L"C:\\Users\\Ana\\Documents");
  DeleteFolder(L"C:\\Games\\Docs");
  EXPECT_FALSE(m.files.Has(L"C:\\Games\\Docs"));
  EXPECT_TRUE(m.files.Has(L"C:\\Users\\Ana\\Documents\\thesis.docx"));
}

TEST_F(DeleteFolderTest, SkipsWhatIsInUseAndGoesOn) {
  m.files.File(L"C:\\Games\\Quarn\\Quarn.exe", false, /*locked=*/true);
  m.files.File(L"C:\\Games\\Quarn\\a.txt");
  m.files.File(L"C:\\Games\\Quarn\\Sub\\b.txt");
  DeleteFolder(L"C:\\Games\\Quarn");
  EXPECT_TRUE(m.files.Has(L"C:\\Games\\Quarn\\Quarn.exe"));
  EXPECT_FALSE(m.files.Has(L"C:\\Games\\Quarn\\a.txt"));
  EXPECT_FALSE(m.files.Has(L"C:\\Games\\Quarn\\Sub"));
  EXPECT_TRUE(m.files.Has(L"C:\\Games\\Quarn"));
}

// An installation of thousands of files and folders, with names that sort
// before and after the game's executable.
void BigInstallation(fakes::Files& files, const std::wstring& root) {
  files.File(root + L"\\Quarn.exe");
  files.File(root + L"\\quarn.EXE.config");  // not the game's name
  files.File(root + L"\\A.dll");
  files.File(root + L"\\zz.dat", /*readOnly=*/true);
  files.File(root + L"\\Tools\\Quarn.exe");  // only the top-level one is kept back
  files.Dir(root + L"\\Quarn.exe.d");
  for (int d = 0; d < 200; ++d) {
    const std::wstring dir = root + L"\\Data" + std::to_wstring(d) + L"\\Level";
    for (int f = 0; f < 10; ++f) files.File(dir + L"\\f" + std::to_wstring(f) + L".bin");
  }
}

TEST_F(DeleteFolderTest, TheGameExecutableGoesLastAmongThousandsOfFiles) {
  const std::wstring root = L"C:\\Games\\Quarn";
  BigInstallation(m.files, root);
  const std::size_t total = m.files.CountBelow(root) + 1;
  ASSERT_GT(total, 2400u);

  DeleteFolder(root + L"\\", {L"Quarn.exe"});

  const auto& r = m.files.removed;
  ASSERT_EQ(r.size(), total);
  EXPECT_EQ(r[total - 1], root);
  EXPECT_EQ(r[total - 2], root + L"\\Quarn.exe");
  EXPECT_FALSE(m.files.Has(root));
  EXPECT_TRUE(m.files.Has(L"C:\\Games"));
}

TEST_F(DeleteFolderTest, CutShortAnywhereTheFolderIsStillTheGamesAndCanBeFinished) {
  const std::wstring root = L"C:\\Games\\Quarn";
  BigInstallation(m.files, root);
  const std::size_t total = m.files.CountBelow(root) + 1;
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, total / 2, total - 3, total - 2, total - 1}) {
    Machine machine;
    SetPorts(machine.Ports());
    BigInstallation(machine.files, root);
    machine.files.removalsLeft = cut;
    DeleteFolder(root, {L"Quarn.exe"});
    ASSERT_TRUE(machine.files.Has(root)) << cut;
    EXPECT_EQ(machine.files.CountBelow(root), total - 1 - cut) << cut;
    EXPECT_EQ(CheckInstallFolder(root, machine.files, machine.env.protectedFolders),
              TFolderVerdict::Safe)
        << cut;
    machine.files.removalsLeft.reset();
    DeleteFolder(root, {L"Quarn.exe"});
    EXPECT_FALSE(machine.files.Has(root)) << cut;
  }
  SetPorts(m.Ports());
}

TEST_F(DeleteFolderTest, KeepsTheExecutableWhileAnythingElseIsLeft) {
  // A file in use deep inside, or a folder that cannot be removed: everything
  // else goes, the executable stays so that a later run can finish.
  const std::wstring root = L"C:\\Games\\Quarn";
  m.files.File(root + L"\\QUARN.EXE");  // file names ignore case
  m.files.File(root + L"\\a.txt");
  m.files.File(root + L"\\Assets\\Sounds\\win.wav", false, /*locked=*/true);
  m.files.File(root + L"\\Assets\\board.png");
  DeleteFolder(root, {L"Quarn.exe"});
  EXPECT_TRUE(m.files.Has(root + L"\\QUARN.EXE"));
  EXPECT_TRUE(m.files.Has(root + L"\\Assets\\Sounds\\win.wav"));
  EXPECT_FALSE(m.files.Has(root + L"\\a.txt"));
  EXPECT_FALSE(m.files.Has(root + L"\\Assets\\board.png"));

  m.files.nodes[fakes::Fold(root + L"\\Assets\\Sounds\\win.wav")].locked = false;
  m.files.nodes[fakes::Fold(root + L"\\Assets")].locked = true;  // the folder itself
  DeleteFolder(root, {L"Quarn.exe"});
  EXPECT_TRUE(m.files.Has(root + L"\\QUARN.EXE"));
  EXPECT_FALSE(m.files.Has(root + L"\\Assets\\Sounds"));

  m.files.nodes[fakes::Fold(root + L"\\Assets")].locked = false;
  DeleteFolder(root, {L"Quarn.exe"});
  EXPECT_FALSE(m.files.Has(root));
}

TEST_F(DeleteFolderTest, RefusesUnusablePaths) {
  EXPECT_THROW(DeleteFolder(L""), desktop::Exception);
  EXPECT_THROW(DeleteFolder(L"C:\\Games\\Qu?rn"), desktop::Exception);
  EXPECT_THROW(DeleteFolder(L"C:\\Games\\<x>"), desktop::Exception);
}

}  // namespace
