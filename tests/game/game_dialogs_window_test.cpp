// The dialogs as the game window opens them (game_dialogs.h) on a real game
// window: the result's answer, the error's caption, and the settings dialog
// acting on the running game, driven by a timer while the dialogs run their
// modal loops.
#include <gtest/gtest.h>

#include <windows.h>

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "../desktop/ui_support.h"
#include "desktop/extctrls.h"
#include "game/dialogs/error_form.h"
#include "game/dialogs/game_dialogs.h"
#include "game/dialogs/settings_form.h"
#include "game/dialogs/win_form.h"
#include "game/ui/velora_ui.h"

using namespace quarn;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::absolute(fs::path(PROJECT_BINARY_ROOT) / "bin" / "Assets");

// The visible dialog of type T owned by the game, or null.
template <typename T>
T* OpenDialog(desktop::TComponent& game) {
  for (int i = 0; i < game.ComponentCount(); ++i)
    if (auto* form = dynamic_cast<T*>(game.Components(i)); form != nullptr && form->Visible()) return form;
  return nullptr;
}

void ClickControl(desktop::TWinControl* control) {
  const int x = control->Width() / 2, y = control->Height() / 2;
  uitest::PostMouse(control, WM_MOUSEMOVE, x, y);
  uitest::PostMouse(control, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  uitest::PostMouse(control, WM_LBUTTONUP, x, y);
}

// Steps run one after the other from a timer, each once its condition holds.
class Script {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)), timer_(nullptr) {
    timer_.SetInterval(80);
    timer_.OnTimer = [this](desktop::TObject*) {
      if (next >= steps_.size() || busy_) return;
      if (!steps_[next].ready()) return;
      busy_ = true;
      const std::size_t step = next++;
      steps_[step].act();
      busy_ = false;
    };
  }
  std::size_t next = 0;
  bool Done() const { return next == steps_.size(); }

 private:
  std::vector<Step> steps_;
  desktop::TTimer timer_;
  bool busy_ = false;
};

// Replaces the first image-data chunk's bytes with ones that do not inflate,
// with a matching checksum: the file is a whole PNG file that fails to decode.
void MakeUndecodable(const fs::path& file) {
  std::vector<unsigned char> data;
  {
    std::ifstream in(file, std::ios::binary);
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto be32 = [&](std::size_t at) {
    return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) | (std::uint32_t(data[at + 2]) << 8) |
           data[at + 3];
  };
  for (std::size_t at = 8; at + 12 <= data.size(); at += 12 + be32(at)) {
    if (std::memcmp(&data[at + 4], "IDAT", 4) != 0) continue;
    const std::uint32_t length = be32(at);
    std::memset(&data[at + 8], 0xFF, length);
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0L, &data[at + 4], length + 4));
    for (int i = 0; i < 4; ++i) data[at + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    break;
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data.data()),
                                                                static_cast<std::streamsize>(data.size()));
}

class GameWindowDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDir_ = fs::current_path();
    dir_ = fs::temp_directory_path() / "quarn-game-dialogs-test";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The game starts beside its default textures, with a settings folder
    // of its own (it reads and writes its settings file there).
    fs::create_directories(dir_ / "appdata");
    SetEnvironmentVariableW(L"APPDATA", (dir_ / "appdata").wstring().c_str());
    fs::current_path(kAssets.parent_path());
    game_ = new TVeloraForm(nullptr, {});
    game_->Settings.SoundsEnabled = false;
    game_->SetBounds(40, 30, 1104, 738);
    game_->Show();
    ASSERT_TRUE(uitest::Settle(game_));
  }
  void TearDown() override {
    delete game_;
    fs::current_path(previousDir_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A copy of the default textures named `name`, changed by `change`.
  std::wstring Folder(const char* name, const std::function<void(const fs::path&)>& change = {}) {
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    for (const auto& e : fs::directory_iterator(kAssets)) fs::copy_file(e.path(), folder / e.path().filename());
    if (change) change(folder);
    return folder.wstring();
  }

  TVeloraForm* game_ = nullptr;
  fs::path dir_, previousDir_;
};

}  // namespace

TEST_F(GameWindowDialogs, OnlyPlayAgainAnswersTheResultWithANewGame) {
  struct Case {
    const char* name;
    std::function<void(TWinForm&)> act;
    bool again;
  };
  const Case cases[] = {
      {"Joacă dinou", [](TWinForm& f) { ClickControl(f.CButton1); }, true},
      {"Închide", [](TWinForm& f) { ClickControl(f.CButton2); }, false},
      {"system close", [](TWinForm& f) { PostMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring shownTitle;
    Script script({{[&] { return OpenDialog<TWinForm>(*game_) != nullptr; },
                    [&] {
                      TWinForm* form = OpenDialog<TWinForm>(*game_);
                      shownTitle = form->WinTitle->Caption();
                      c.act(*form);
                    }}});
    EXPECT_EQ(ShowResultDialog(game_, L"Negru a câștigat!"), c.again);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(shownTitle, L"Negru a câștigat!");
    // The dialog is destroyed once it closes.
    EXPECT_EQ(OpenDialog<TWinForm>(*game_), nullptr);
  }
}

TEST_F(GameWindowDialogs, TheErrorDialogsCaptionIsItsTitle) {
  std::wstring caption, large;
  HWND found = nullptr;
  Script script({{[&] { return (found = FindWindowW(nullptr, L"Eroare texturi")) != nullptr && IsWindowVisible(found); },
                  [&] {
                    TErrorForm* form = OpenDialog<TErrorForm>(*game_);
                    ASSERT_NE(form, nullptr);
                    EXPECT_EQ(form->Handle(), found);
                    large = form->Label2->Caption();
                    ClickControl(form->CButton1);
                  }}});
  game_->MakeError(L"Eroare texturi", L"Texturile nu au putut fi încărcate");
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(large, L"Eroare texturi");
}

TEST_F(GameWindowDialogs, TheSettingsDialogSwitchesTheGameAndKeepsTheLookWhenAFolderLacksTheBackground) {
  // The game uses a folder whose board picture differs from the default one,
  // so that what is shown afterwards tells the folders apart.
  const std::wstring previous = Folder("previous", [](const fs::path& f) {
    fs::remove(f / "game_board.png");
    fs::copy_file(f / "holo_sphere.png", f / "game_board.png");
  });
  const std::wstring broken = Folder("broken", [](const fs::path& f) { fs::remove(f / "background.png"); });
  game_->Settings.TexturesFolder = previous;
  game_->LoadAssets(previous);
  const int previousBoardWidth = game_->Texture(txBoard)->Width();
  game_->Settings.Draw50Enabled = true;
  game_->Settings.AnimationsEnabled = true;

  std::unique_ptr<desktop::TTimer> pickerTimer;
  std::wstring errorCaption;
  bool draw50AfterClick = true, animAfterClick = true;
  Script script({
      {[&] { return OpenDialog<TSettingsForm>(*game_) != nullptr; },
       [&] {
         TSettingsForm* s = OpenDialog<TSettingsForm>(*game_);
         EXPECT_TRUE(s->Option_Draw50->Checked());
         EXPECT_FALSE(s->Option_Sound->Checked());
         ClickControl(s->Option_Draw50);
         ClickControl(s->Option_Anim);
       }},
      {[&] { return !game_->Settings.Draw50Enabled && !game_->Settings.AnimationsEnabled; },
       [&] {
         draw50AfterClick = game_->Settings.Draw50Enabled;
         animAfterClick = game_->Settings.AnimationsEnabled;
         TSettingsForm* s = OpenDialog<TSettingsForm>(*game_);
         // The folder picker answered with the broken folder.
         s->FileOpenDialog1->SetTitle(L"Quarn test picker");
         s->FileOpenDialog1->SetFileName(broken);
         pickerTimer = std::make_unique<desktop::TTimer>(nullptr);
         pickerTimer->SetInterval(100);
         pickerTimer->OnTimer = [&](desktop::TObject*) {
           HWND w = FindWindowW(nullptr, L"Quarn test picker");
           if (w == nullptr || !IsWindowVisible(w)) return;
           pickerTimer->SetEnabled(false);
           PostMessageW(w, WM_COMMAND, IDOK, 0);
         };
         ClickControl(s->CButton2);
       }},
      {[&] { return OpenDialog<TErrorForm>(*game_) != nullptr; },
       [&] {
         TErrorForm* e = OpenDialog<TErrorForm>(*game_);
         errorCaption = e->Caption();
         EXPECT_EQ(e->Label3->Caption(), L"Texturile nu au putut fi încărcate. Este valid folderul de texturi?");
         ClickControl(e->CButton1);
       }},
      {[&] { return OpenDialog<TErrorForm>(*game_) == nullptr && OpenDialog<TSettingsForm>(*game_) != nullptr; },
       [&] { ClickControl(OpenDialog<TSettingsForm>(*game_)->CButton1); }},
  });
  ShowSettingsDialog(game_, *game_);
  EXPECT_TRUE(script.Done()) << "stopped before step " << script.next;
  EXPECT_FALSE(draw50AfterClick);
  EXPECT_FALSE(animAfterClick);
  // The turn logic reads the rule from the game's options at every change.
  EXPECT_FALSE(game_->Settings.Draw50Enabled);
  EXPECT_EQ(errorCaption, L"Eroare texturi");
  // The previous folder and its pictures are back.
  EXPECT_EQ(game_->Settings.TexturesFolder, previous);
  EXPECT_EQ(game_->Texture(txBoard)->Width(), previousBoardWidth);
  EXPECT_EQ(OpenDialog<TSettingsForm>(*game_), nullptr);
}

TEST_F(GameWindowDialogs, APictureThatFailsToDecodeWhileTheWindowShowsFallsBackToTheDefaultTextures) {
  // The start-up's files are whole, but one does not decode: found only while
  // the window already shows, and answered as a failed start-up load.
  ASSERT_TRUE(uitest::PumpUntil([&] { return !game_->LoadingAssets(); }, 60000));
  const std::wstring undecodable =
      Folder("undecodable", [](const fs::path& f) { MakeUndecodable(f / "holo_sphere.png"); });
  std::wstring title, text;
  Script script({{[&] { return OpenDialog<TErrorForm>(*game_) != nullptr; },
                  [&] {
                    TErrorForm* e = OpenDialog<TErrorForm>(*game_);
                    title = e->Label2->Caption();
                    text = e->Label3->Caption();
                    ClickControl(e->CButton1);
                  }}});
  game_->Settings.TexturesFolder = undecodable;
  game_->BeginLoadAssets(undecodable);
  EXPECT_TRUE(uitest::PumpUntil([&] { return script.Done() && !game_->LoadingAssets(); }, 60000));
  EXPECT_EQ(title, L"Eroare texturi");
  EXPECT_EQ(text, texts::TextureFallbackText);
  // The default folder's pictures were loaded instead.
  EXPECT_EQ(game_->Settings.TexturesFolder, L".\\Assets");
  ASSERT_NE(game_->Texture(txPoint), nullptr);
  EXPECT_FALSE(game_->Texture(txPoint)->Empty());
}
