// The application object's run of a program: main form and taskbar button,
// the message loop until the main form closes, minimise, the exit code, the
// forms destroyed at the end. Its own executable: Run ends the application
// object's life.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/application.h"
#include "desktop/extctrls.h"
#include "desktop/forms.h"

using namespace desktop;

namespace {

std::vector<std::string> g_events;

class MainWindow : public TForm {
 public:
  explicit MainWindow(TComponent* owner) : TForm(owner) {
    SetBounds(50, 50, 320, 200);
    SetCaption(L"Application test");
    OnCreate = [](TObject*) { g_events.push_back("create"); };
    OnShow = [this](TObject*) {
      g_events.push_back("show");
      // Once the loop runs: look at the windows, minimise, restore, close.
      PostMessageW(Handle(), WM_APP + 1, 0, 0);
    };
    OnCloseQuery = [](TObject*, bool& canClose) {
      g_events.push_back("closequery");
      Application->SetExitCode(7);  // set before the loop ends
      canClose = true;
    };
  }
  ~MainWindow() override { g_events.push_back("destroyed"); }

  void WndProc(TMessage& message) override {
    if (message.Msg == WM_APP + 1) {
      Check();
      return;
    }
    TForm::WndProc(message);
  }

  TForm* second = nullptr;

 private:
  void Check() {
    g_events.push_back("loop");
    EXPECT_EQ(GetWindow(Handle(), GW_OWNER), nullptr);
    EXPECT_NE(GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);  // the taskbar button
    second->Show();
    EXPECT_EQ(GetWindow(second->Handle(), GW_OWNER), Handle());  // no button of its own
    second->Hide();
    Application->Minimize();
    EXPECT_TRUE(IsIconic(Handle()));
    Application->Restore();
    EXPECT_FALSE(IsIconic(Handle()));
    Close();
  }
};

TEST(Application, RunsTheMainFormUntilItClosesAndReturnsTheExitCode) {
  Application->Initialize();
  auto* main = Application->CreateForm<MainWindow>();
  auto* second = Application->CreateForm<TForm>();
  main->second = second;
  EXPECT_EQ(Application->MainForm(), main);  // the first form created
  EXPECT_EQ(second->Owner(), Application);
  EXPECT_FALSE(main->Visible());  // shown by Run

  const int code = Application->Run();

  EXPECT_EQ(code, 7);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0);  // the forms are gone
  EXPECT_EQ(g_events, (std::vector<std::string>{"create", "show", "loop", "closequery", "destroyed"}));
}

}  // namespace
