#pragma once
// The application object: the program's message loop and its forms.
//
// A program's entry point reads:
//
//   int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
//     desktop::Application->Initialize();
//     desktop::Application->SetMainFormOnTaskBar(true);
//     desktop::Application->CreateForm<TMainForm>();   // the first form is the main form
//     return desktop::Application->Run();              // until the main form closes
//   }
//
// Run shows the main form and handles messages until Terminate (closing the main
// form calls it), then destroys the forms it owns and returns ExitCode, which
// may be set at any time before. The loop, every modal loop and every wait of
// the user-interface thread also run the work worker threads hand over
// (CheckSynchronize), and a hand-over wakes the loop.
//
// Exceptions that escape an event, timer or paint handler end up in
// HandleException: OnException when set, otherwise an error box with the
// message; the program goes on.
//
// Windows only.

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "desktop/component.h"

namespace desktop {

class TCustomForm;
class THintWindow;

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
 public:
  static TApplication& Instance();

  // Prepares the process for windows: COM for the system dialogs, the
  // hand-over wake-up.
  void Initialize();

  // Creates a form owned by the application (constructor arguments after the
  // owner), runs its OnCreate; the first form created becomes the main form.
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    T* form = new T(this, std::forward<Args>(args)...);
    FormCreated(form);
    return form;
  }

  TCustomForm* MainForm() const { return mainForm_; }
  // The main form's window is the program's taskbar button (the only mode).
  bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
  void SetMainFormOnTaskBar(bool value) { mainFormOnTaskBar_ = value; }
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool value) { showMainForm_ = value; }

  // Handles messages until Terminate; returns ExitCode.
  int Run();
  // Ends the message loop (and any modal loop, whose result becomes mrCancel).
  void Terminate();
  bool Terminated() const { return terminated_; }
  int ExitCode() const { return exitCode_; }
  void SetExitCode(int code) { exitCode_ = code; }

  // Handles one message, or waits for the next one when there is none.
  void HandleMessage();
  // Handles every message waiting, then returns.
  void ProcessMessages();

  void Minimize();
  void Restore();
  // Whether one of the program's windows is the foreground window.
  bool Active() const;

  const std::wstring& Title() const { return title_; }
  void SetTitle(const std::wstring& title) { title_ = title; }
  // The full path of the program file.
  std::wstring ExeName() const;

  // Call from a catch block: passes the exception being handled to
  // OnException, or shows it. Never throws.
  void HandleException(TObject* sender);
  // The default error box.
  void ShowException(const std::exception& error);
  // A message box over the active form.
  int ShowMessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);

  TExceptionEvent OnException;
  TNotifyEvent OnIdle;

  // ------------------------------------------------------------ hints
  // Whether controls' hints are shown at all (they also need ShowHint).
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  // How long the pointer rests before a hint shows, and how long it stays.
  int HintPause() const { return hintPause_; }
  void SetHintPause(int milliseconds) { hintPause_ = milliseconds; }
  int HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(int milliseconds) { hintHidePause_ = milliseconds; }
  // The class of the hint window: hints shown from now on use a window of T
  // (a THintWindow descendant constructed with its owner).
  template <class T>
  void SetHintWindowClass() {
    SetHintWindowFactory([](TComponent* owner) -> THintWindow* { return new T(owner); });
  }
  void SetHintWindowFactory(std::function<THintWindow*(TComponent* owner)> factory);
  // The hint window of the current class, made on first use.
  THintWindow* HintWindow();
  void CancelHint();

  // A hidden window of the user-interface thread that receives timer and
  // wake-up messages.
  HWND UtilityWindow();
  // Called by a form that is being destroyed.
  void ForgetForm(TCustomForm* form);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TApplication();
  void FormCreated(TCustomForm* form);
  bool ProcessMessage();
  void Idle();

  TCustomForm* mainForm_ = nullptr;
  bool mainFormOnTaskBar_ = true;
  bool showMainForm_ = true;
  bool terminated_ = false;
  int exitCode_ = 0;
  std::wstring title_;
  HWND utility_ = nullptr;
  bool handlingException_ = false;
  bool showHint_ = true;
  int hintPause_ = 500;
  int hintHidePause_ = 2500;
  std::function<THintWindow*(TComponent*)> hintFactory_;
  THintWindow* hintWindow_ = nullptr;
};

// The program's application object.
inline TApplication* const Application = &TApplication::Instance();

// Runs the work worker threads handed to the user-interface thread; returns
// whether any ran. Every wait of the user-interface thread calls it.
bool ServiceHandOvers();

}  // namespace desktop
