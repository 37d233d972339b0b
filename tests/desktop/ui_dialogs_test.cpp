// The system's folder pickers and the default error box, answered by a timer
// that finds the dialog window and presses its buttons.

#include <shobjidl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "desktop/application.h"
#include "desktop/dialogs.h"
#include "desktop/extctrls.h"
#include "ui_support.h"

using namespace desktop;

namespace {

// While a system dialog runs its own loop, our timers still tick: this one
// waits for a window titled `title` and hands it to `answer` once.
class DialogAnswerer {
 public:
  DialogAnswerer(std::wstring title, std::function<void(HWND)> answer)
      : title_(std::move(title)), answer_(std::move(answer)), timer_(nullptr) {
    timer_.SetInterval(100);
    timer_.OnTimer = [this](TObject*) {
      HWND window = FindWindowW(nullptr, title_.c_str());
      if (window == nullptr || !IsWindowVisible(window)) return;
      timer_.SetEnabled(false);
      found = true;
      answer_(window);
    };
  }
  bool found = false;

 private:
  std::wstring title_;
  std::function<void(HWND)> answer_;
  TTimer timer_;
};

std::wstring TempFolder(const std::wstring& name) {
  wchar_t buffer[MAX_PATH];
  GetTempPathW(MAX_PATH, buffer);
  std::filesystem::path path = std::filesystem::path(buffer) / name;
  std::filesystem::create_directories(path);
  return path.wstring();
}

TEST(Dialogs, OptionsGoToTheSystemAsGiven) {
  EXPECT_EQ(FileDialogOptionBits({TFileDialogOption::fdoPickFolders}), static_cast<DWORD>(FOS_PICKFOLDERS));
  EXPECT_EQ(FileDialogOptionBits({}), 0u);
  EXPECT_EQ(FileDialogOptionBits({TFileDialogOption::fdoPickFolders, TFileDialogOption::fdoPathMustExist}),
            static_cast<DWORD>(FOS_PICKFOLDERS | FOS_PATHMUSTEXIST));
}

TEST(Dialogs, AFolderPickerReturnsTheChosenFolderOrNothingWhenCancelled) {
  const std::wstring folder = TempFolder(L"desktop-dialog-test");
  TFileOpenDialog open(nullptr);
  open.SetOptions({TFileDialogOption::fdoPickFolders});
  open.SetTitle(L"Pick a textures folder");
  open.SetDefaultFolder(folder);
  {
    DialogAnswerer cancel(L"Pick a textures folder", [](HWND w) { PostMessageW(w, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_FALSE(open.Execute());
    EXPECT_TRUE(cancel.found);
  }
  {
    // The folder typed into the name box, as a user may do.
    open.SetFileName(folder);
    DialogAnswerer ok(L"Pick a textures folder", [](HWND w) { PostMessageW(w, WM_COMMAND, IDOK, 0); });
    ASSERT_TRUE(open.Execute());
    EXPECT_TRUE(ok.found);
    EXPECT_TRUE(std::filesystem::equivalent(open.FileName(), folder)) << ToUtf8(open.FileName());
  }
  TFileSaveDialog save(nullptr);
  save.SetOptions({TFileDialogOption::fdoPickFolders});
  save.SetTitle(L"Copy the textures to");
  save.SetDefaultFolder(folder);
  DialogAnswerer cancel(L"Copy the textures to", [](HWND w) { PostMessageW(w, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_FALSE(save.Execute());
  EXPECT_TRUE(cancel.found);
  std::filesystem::remove_all(folder);
}

TEST(Dialogs, WithoutAHandlerAnErrorShowsTheDefaultErrorBox) {
  Application->OnException = nullptr;
  Application->SetTitle(L"Gallery errors");
  std::wstring shown;
  DialogAnswerer reader(L"Gallery errors", [&](HWND box) {
    wchar_t text[256] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 256);  // the message box's static text
    shown = text;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  try {
    throw EInvalidOperation(L"The textures could not be loaded");
  } catch (...) {
    Application->HandleException(nullptr);
  }
  EXPECT_TRUE(reader.found);
  EXPECT_EQ(shown, L"The textures could not be loaded.");
}

}  // namespace
