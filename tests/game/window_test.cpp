// The game window's textures and drawing, on a real (hidden) window: loading
// a textures folder and its failures, and what the board area shows for
// pieces, the point under the pointer, highlights and a carried piece.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "desktop/bitmap.h"
#include "game/ui/velora_ui.h"

namespace quarn {
namespace {

namespace fs = std::filesystem;
using desktop::TBitmap;
using desktop::TPixelFormat;

const fs::path kAssets = fs::path(PROJECT_BINARY_ROOT) / "bin" / "Assets";

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / "quarn_window_test";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    form_ = new TVeloraForm(nullptr, {});
    form_->Settings.SoundsEnabled = false;
  }
  void TearDown() override {
    delete form_;
    fs::remove_all(dir_);
  }
  // A copy of the default folder, with one file replaced by garbage (or left out).
  std::wstring Folder(const std::wstring& broken = L"", bool missing = false) {
    for (const auto& e : fs::directory_iterator(kAssets)) fs::copy_file(e.path(), dir_ / e.path().filename());
    if (!broken.empty()) {
      fs::remove(dir_ / broken);
      if (!missing) std::ofstream(dir_ / broken, std::ios::binary) << "not a picture";
    }
    return dir_.wstring();
  }
  TVeloraForm& form() { return *form_; }

  fs::path dir_;
  TVeloraForm* form_ = nullptr;
};

TEST_F(WindowTest, LoadsTheTwelvePicturesAndStopsAtTheFirstBrokenOne) {
  form().LoadAssets(kAssets.wstring());
  for (int i = 0; i < TextureCount; ++i) EXPECT_FALSE(form().Texture(i)->Empty()) << i;
  EXPECT_GT(form().BackgroundGraphic()->Width(), 10);  // no longer the black placeholder
  const desktop::TGraphic* before[TextureCount];
  for (int i = 0; i < TextureCount; ++i) before[i] = form().Texture(i);

  // A broken holo_sphere.png: board and hand panel already come from the new
  // folder, the rest keep what they had.
  EXPECT_ANY_THROW(form().LoadAssets(Folder(L"holo_sphere.png")));
  EXPECT_NE(form().Texture(txBoard), before[txBoard]);
  EXPECT_NE(form().Texture(txMenu), before[txMenu]);
  EXPECT_FALSE(form().Texture(txPoint)->Empty());
  for (int i = txPoint; i < TextureCount; ++i) EXPECT_EQ(form().Texture(i), before[i]) << i;
}

TEST_F(WindowTest, AFolderWithoutTheBackgroundFailsAfterTheElevenImages) {
  form().LoadAssets(kAssets.wstring());
  const desktop::TGraphic* background = form().BackgroundGraphic();
  EXPECT_ANY_THROW(form().LoadAssets(Folder(L"background.png", true)));
  EXPECT_EQ(form().BackgroundGraphic(), background);
  // A folder without sounds loads: sounds are looked up when they play.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  Folder();
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().extension() == ".wav") fs::remove(e.path());
  EXPECT_NO_THROW(form().LoadAssets(dir_.wstring()));
}

// Colours at the centre of a point after a full paint of the board area.
class WindowPaintTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form().LoadAssets(kAssets.wstring());
    form().SetClientSize(DesignClientWidth, DesignClientHeight);
    form().ComputeSizes();
    form().ComputeLayout();
    form().Screen().Game.NewGame();
  }
  desktop::TColor Paint(TPoint at) {
    TBitmap target(form().DrawBox->Width(), form().DrawBox->Height(), TPixelFormat::pf24bit);
    form().RenderHand();
    form().RenderBoard();
    form().PaintBoardArea(*target.Canvas());
    return target.PixelAt(at.X, at.Y);
  }
  TPoint Center(int r, int p) { return form().Screen().Game.Rings[r].Points[p].Center; }
  static int Lum(desktop::TColor c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }
};

TEST_F(WindowPaintTest, PiecesHoverAndHighlightsShowOnTheirPoints) {
  TVeloraGame& g = form().Screen().Game;
  g.SetCell({1, 1}, CellWhite);
  g.SetCell({1, 2}, CellBlack);
  const TPoint white = Center(1, 1);
  const TPoint black = Center(1, 2);
  // A white piece's face is light, a black one's dark.
  EXPECT_GT(Lum(Paint({white.X + 8, white.Y + 8})), 170);
  EXPECT_LT(Lum(Paint({black.X + 8, black.Y + 8})), 90);

  // Highlighted in red: red dominates.
  g.Highlights.Add({1, 2});
  g.HighlightColor = desktop::RGBColor(255, 0, 0);
  const desktop::TColor red = Paint({black.X + 8, black.Y + 8});
  EXPECT_GT(GetRValue(red), GetGValue(red) + 60);
  // Under the pointer too: the orange overlay adds green.
  form().Screen().DrawBoxMouseMove(black.X, black.Y);
  const desktop::TColor hot = Paint({black.X + 8, black.Y + 8});
  EXPECT_GT(GetGValue(hot), GetGValue(red) + 20);
}

TEST_F(WindowPaintTest, ACarriedPieceLeavesItsPointAndTrailsThePointer) {
  TVeloraGame& g = form().Screen().Game;
  g.SetCell({2, 4}, CellWhite);
  const TPoint from = Center(2, 4);
  const int onBoard = Lum(Paint({from.X + 8, from.Y + 8}));
  TVeloraScreen& s = form().Screen();
  s.DrawBoxMouseMove(from.X, from.Y);
  s.DrawBoxMouseDown(from.X, from.Y);
  s.DrawBoxMouseMove(from.X - 200, from.Y - 100);
  ASSERT_EQ(g.InteractState, TInteractState::Dragging);
  EXPECT_LT(Lum(Paint({from.X + 8, from.Y + 8})), onBoard - 60);  // the point is empty now
  // The piece is drawn 40 right and 40 down of the pointer.
  EXPECT_GT(Lum(Paint({from.X - 200 + 40 + 8, from.Y - 100 + 40 + 8})), 170);
}

// The program file itself: its icon, version information and manifest, read
// as resources the way the shell and the loader read them.
TEST(ProgramResources, IconVersionAndManifest) {
  const std::wstring exe = (fs::path(PROJECT_BINARY_ROOT) / "bin" / "Quarn.exe").wstring();
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);

  // An icon group whose pictures load at the sizes the window and the taskbar use.
  for (int size : {16, 32, 48}) {
    HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    EXPECT_NE(icon, nullptr) << size;
    if (icon) DestroyIcon(icon);
  }

  auto resource = [&](LPCWSTR type, LPCWSTR name) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return std::string();
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return std::string(data, SizeofResource(module, found));
  };
  const std::string manifest = resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
  EXPECT_NE(manifest.find("requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(manifest.find("<dpiAware"), std::string::npos);

  const std::string version = resource(MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1));
  ASSERT_FALSE(version.empty());
  auto query = [&](const wchar_t* key) {
    void* value = nullptr;
    UINT length = 0;
    std::string copy = version;  // VerQueryValue may write into the block
    if (!VerQueryValueW(copy.data(), key, &value, &length) || length == 0) return std::wstring();
    return std::wstring(static_cast<const wchar_t*>(value));
  };
  EXPECT_EQ(query(L"\\StringFileInfo\\041804b0\\CompanyName"), L"Kestrin Software");
  EXPECT_EQ(query(L"\\StringFileInfo\\041804b0\\OriginalFilename"), L"Quarn.exe");
  EXPECT_EQ(query(L"\\StringFileInfo\\041804b0\\FileVersion"), L"1.0.0.0");
  FreeLibrary(module);
}

}  // namespace
}  // namespace quarn
