// The game window's textures and drawing, on a real (hidden) window: loading
// a textures folder and its failures (also in the background, as at start-up),
// what the board area shows for pieces, the point under the pointer,
// highlights and a carried piece, and the layered repaint: after every change
// the window repaints only what it marked, and the picture must be the one a
// full redraw gives.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/application.h"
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
    fs::create_directories(dir_ / "appdata");
    // The window's start-up reads the player's settings and the default
    // textures folder ".\Assets" beside the program: a settings folder of the
    // test's own (what other programs left in the profile, a textures folder
    // that is gone, say, cannot stop it with a message), and the program's
    // folder as the current one, wherever the test runner started us.
    GetEnvironmentVariableW(L"APPDATA", appData_, MAX_PATH);
    SetEnvironmentVariableW(L"APPDATA", (dir_ / "appdata").wstring().c_str());
    cwd_ = fs::current_path();
    fs::current_path(kAssets.parent_path());
    form_ = new TVeloraForm(nullptr, {});
    form_->Settings.SoundsEnabled = false;
  }
  void TearDown() override {
    delete form_;
    SetEnvironmentVariableW(L"APPDATA", appData_);
    fs::current_path(cwd_);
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
  wchar_t appData_[MAX_PATH] = L"";
  fs::path cwd_;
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

// ---------------------------------------------------------------- background loading

// Pumps messages (the loading's timer) until the background loading is over.
bool WaitLoaded(TVeloraForm& form) {
  const DWORD deadline = GetTickCount() + 60000;
  while (form.LoadingAssets() && GetTickCount() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    desktop::Application->ProcessMessages();
  }
  return !form.LoadingAssets();
}

TEST_F(WindowTest, TheStartUpsBackgroundLoadingGivesTheSamePictures) {
  form().BeginLoadAssets(kAssets.wstring());
  ASSERT_TRUE(WaitLoaded(form()));
  TVeloraForm other(nullptr, {});
  other.LoadAssets(kAssets.wstring());
  for (int i = 0; i < TextureCount; ++i) {
    const auto* a = dynamic_cast<const desktop::TRasterImage*>(form().Texture(i));
    const auto* b = dynamic_cast<const desktop::TRasterImage*>(other.Texture(i));
    ASSERT_TRUE(a && b) << i;
    EXPECT_EQ(a->Pixels(), b->Pixels()) << i;
  }
  const auto* bg = dynamic_cast<const desktop::TRasterImage*>(form().BackgroundGraphic());
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->Pixels(), dynamic_cast<const desktop::TRasterImage*>(other.BackgroundGraphic())->Pixels());
}

TEST_F(WindowTest, MissingOrDamagedFilesAreFoundBeforeAnythingIsDecoded) {
  // Missing, not a picture, or a picture whose bytes were changed: found
  // while the files are read, before the window would show.
  EXPECT_ANY_THROW(form().BeginLoadAssets(Folder(L"game_board.png", true)));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  EXPECT_ANY_THROW(form().BeginLoadAssets(Folder(L"button_less.png")));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  const std::wstring changed = Folder();
  {
    std::fstream f(dir_ / "holo_sphere.png", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(200);
    f.put('\x5A');
  }
  EXPECT_ANY_THROW(form().BeginLoadAssets(changed));
  EXPECT_FALSE(form().LoadingAssets());
}

// ---------------------------------------------------------------- layered repaint

class LayeredRepaint : public WindowTest {
 protected:
  void Start(const std::wstring& folder) {
    form().LoadAssets(folder);
    form().Settings.AnimationsEnabled = true;
    form().SetClientSize(DesignClientWidth, DesignClientHeight);
    form().ComputeSizes();
    form().ComputeLayout();
    form().OnBoardAreaDamage = [this](const desktop::TRect& r) { damage_.push_back(r); };
    s().Game.NewGame();
    form().RedrawAll();
    damage_.clear();
    shown_ = PaintAll();
  }
  TVeloraScreen& s() { return form().Screen(); }
  TPoint At(int r, int p) { return s().Game.Rings[r].Points[p].Center; }
  TPoint Slot(int k) { return s().Layout.SlotRect(k).CenterPoint(); }
  void Move(TPoint p) { s().DrawBoxMouseMove(p.X, p.Y); }
  void Press(TPoint p) { s().DrawBoxMouseDown(p.X, p.Y); }
  void Release(TPoint p) { s().DrawBoxMouseUp(p.X, p.Y); }
  void Click(TPoint p) {
    Move(p);
    Press(p);
    s().DrawBoxClick();
    Release(p);
  }

  // The whole window as it paints itself, into a bitmap of its client size.
  std::unique_ptr<TBitmap> PaintAll() {
    auto b = std::make_unique<TBitmap>(form().ClientWidth(), form().ClientHeight(), TPixelFormat::pf24bit);
    form().PaintTo(b->Canvas()->Handle(), 0, 0);
    return b;
  }
  // What the window marked for repaint, repainted on the picture shown.
  void Repaint() {
    HDC dc = shown_->Canvas()->Handle();
    for (const desktop::TRect& r : damage_) {
      const int saved = SaveDC(dc);
      const int dx = form().DrawBox->Left(), dy = form().DrawBox->Top();
      IntersectClipRect(dc, r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
      form().PaintTo(dc, 0, 0);
      RestoreDC(dc, saved);
    }
    damage_.clear();
  }
  // Pixels that differ, and where the first one is.
  static int Differences(TBitmap& a, TBitmap& b, TPoint& first) {
    GdiFlush();
    int n = 0;
    for (int y = 0; y < a.Height(); ++y) {
      const std::uint8_t* p = a.ScanLine(y);
      const std::uint8_t* q = b.ScanLine(y);
      if (std::memcmp(p, q, static_cast<std::size_t>(a.Width()) * 3) == 0) continue;
      for (int x = 0; x < a.Width(); ++x) {
        if (std::memcmp(p + x * 3, q + x * 3, 3) == 0) continue;
        if (n++ == 0) first = {x, y};
      }
    }
    return n;
  }
  // After a change: the repainted picture is the window's own full paint
  // (nothing left stale), and that is what every layer drawn anew gives.
  void Check(const std::string& step) {
    SCOPED_TRACE(step);
    Repaint();
    TPoint first;
    auto current = PaintAll();
    int n = Differences(*shown_, *current, first);
    EXPECT_EQ(n, 0) << "left stale, first at " << first.X << ", " << first.Y;
    form().ForgetLayers();
    form().RedrawAll();
    damage_.clear();
    auto full = PaintAll();
    n = Differences(*shown_, *full, first);
    EXPECT_EQ(n, 0) << "differs from a full redraw, first at " << first.X << ", " << first.Y;
    shown_ = std::move(full);
  }

  // Hover, carrying from the hand, a drop, the slide, a mill and a removal,
  // a notification, a piece put back, the keys and the restart's fall.
  void Play() {
    TVeloraGame& g = s().Game;
    g.SetCell({1, 1}, CellWhite);
    g.SetCell({1, 2}, CellWhite);
    g.SetCell({2, 2}, CellBlack);
    g.SetCell({3, 5}, CellBlack);
    form().RenderBoard();
    Check("pieces set");
    Move(At(1, 3));
    Check("hover on an empty point");
    Move(At(2, 6));
    Check("hover moved far");
    Move(At(1, 1));
    Check("hover on a piece");
    const TRect board = s().Layout.BoardRect;
    Move({board.Right - 2, board.Top + 2});
    Check("hover off the board");

    // A white piece from the hand, carried over the backdrop and the board.
    Move(Slot(1));
    Press(Slot(1));
    Check("taken from the hand");
    const TPoint from = Slot(1);
    const TPoint to = At(1, 3);
    for (int i = 1; i <= 5; ++i) {
      Move({from.X + (to.X - from.X) * i / 5, from.Y + (to.Y - from.Y) * i / 5});
      Check("carried, step " + std::to_string(i));
    }
    Move({to.X + 10, to.Y});
    Check("carried by 10 pixels");
    Release({to.X + 10, to.Y});
    ASSERT_EQ(g.InteractState, TInteractState::Removing);
    Check("dropped: a mill, removable pieces in red");
    Click(At(3, 5));
    EXPECT_EQ(g.Cell({3, 5}), CellEmpty);
    Check("removed");
    for (int tick = 1; tick <= 10; ++tick) {
      s().DrawerAnimationTimer();
      Check("slide, tick " + std::to_string(tick));
    }

    // Black: a piece of the other player is refused with a notification.
    Click(At(1, 1));
    ASSERT_TRUE(s().Notification.Visible());
    Check("notification");
    Move(s().NotificationRect.CenterPoint());
    Check("pointer on the notification");
    s().Notification.Life = 180;
    s().AnimateNotificationTimer();
    Check("notification fading");
    s().Notification.Life = 1;
    s().AnimateNotificationTimer();
    Check("notification gone");

    // Black takes a piece from the board and puts it back beside the board.
    Move(At(2, 2));
    Press(At(2, 2));
    Move({At(2, 2).X + 30, At(2, 2).Y + 20});
    Check("dragging a board piece");
    Release({board.Right - 2, board.Top + 2});
    Check("put back");
    Move(At(2, 2));
    s().FormKeyPress(L'h');
    Check("neighbours");
    s().FormKeyPress(L'a');
    Check("all points");
    s().FormKeyPress(27);
    Check("escape");

    // The restart: pieces fall over other points and off the board.
    s().Random = [](int n) { return n - 1; };
    for (int tick = 1; tick <= 6; ++tick) {
      s().RunAnimationTimer();
      Check("restart fall, tick " + std::to_string(tick));
    }
  }

  std::vector<desktop::TRect> damage_;
  std::unique_ptr<TBitmap> shown_;
};

TEST_F(LayeredRepaint, HoverDragDropRemovalAndSlideMatchAFullRedraw) {
  Start(kAssets.wstring());
  Play();
}

TEST_F(LayeredRepaint, WithTheDebugOverlayToo) {
  // A window started with "-debug" (its start-up reads the switch), with a
  // settings folder of its own.
  wchar_t appData[MAX_PATH] = L"";
  GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH);
  SetEnvironmentVariableW(L"APPDATA", dir_.wstring().c_str());
  delete form_;
  form_ = new TVeloraForm(nullptr, {L"-debug"});
  form_->Settings.SoundsEnabled = false;
  form_->OnCreate(form_);
  SetEnvironmentVariableW(L"APPDATA", appData);
  ASSERT_TRUE(form_->DebugMode());
  Start(kAssets.wstring());
  form_->Settings.SoundsEnabled = false;
  Play();
}

TEST_F(LayeredRepaint, PicturesThatLetTheBackdropThroughToo) {
  // A board and a hand panel with transparent parts: drawn through their key
  // colours over the backdrop.
  const std::wstring folder = Folder(L"", false);
  fs::remove(dir_ / "game_board.png");
  fs::copy_file(dir_ / "holo_sphere.png", dir_ / "game_board.png");
  fs::remove(dir_ / "game_menu.png");
  fs::copy_file(dir_ / "block_white.png", dir_ / "game_menu.png");
  Start(folder);
  Play();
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
