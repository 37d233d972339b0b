#include "desktop/application.h"

#include <objbase.h>

#include "desktop/controls.h"
#include "desktop/forms.h"
#include "desktop/sysutils.h"
#include "desktop/threads.h"


namespace desktop {

namespace {

const wchar_t kUtilityClass[] = L"DesktopUtility";
// Posted by a worker thread's hand-over to wake the message loop.
constexpr UINT kWakeMessage = WM_APP + 0x100;

LRESULT CALLBACK UtilityWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kWakeMessage) {
    try {
      ServiceHandOvers();
    } catch (...) {
      Application->HandleException(nullptr);
    }
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

bool ServiceHandOvers() { return CheckSynchronize(); }

TApplication& TApplication::Instance() {
  // Never destroyed: forms are destroyed when Run ends, and nothing may run
  // at static destruction time against objects already gone.
  static TApplication* application = new TApplication();
  return *application;
}

TApplication::TApplication() : TComponent(nullptr) {
  const std::wstring exe = ExeName();
  std::wstring name = exe.substr(exe.find_last_of(L"\\/") + 1);
  if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos) name.resize(dot);
  title_ = name;
}

void TApplication::Initialize() {
  static const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  (void)com;
  UtilityWindow();
}

HWND TApplication::UtilityWindow() {
  if (utility_ != nullptr) return utility_;
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = UtilityWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kUtilityClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  utility_ = CreateWindowExW(0, kUtilityClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
  if (utility_ == nullptr) throw EOSError(L"Error creating window", GetLastError());
  // A worker's hand-over wakes the message loop (and any modal or system
  // dialog loop, which dispatches the message too).
  HWND window = utility_;
  SetWakeMainThread([window] { PostMessageW(window, kWakeMessage, 0, 0); });
  return utility_;
}

void TApplication::FormCreated(TCustomForm* form) {
  if (mainForm_ == nullptr) mainForm_ = form;
  form->AfterConstruction();
}

void TApplication::ForgetForm(TCustomForm* form) {
  if (mainForm_ == form) mainForm_ = nullptr;
}

int TApplication::Run() {
  UtilityWindow();
  if (mainForm_ != nullptr && !terminated_ && showMainForm_) {
    try {
      mainForm_->Show();
    } catch (...) {
      HandleException(mainForm_);
    }
  }
  while (!terminated_ && mainForm_ != nullptr) HandleMessage();
  DestroyComponents();
  return exitCode_;
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  // Wakes a loop that waits for messages, so that it sees the flag.
  if (utility_ != nullptr) PostMessageW(utility_, WM_NULL, 0, 0);
}

bool TApplication::ProcessMessage() {
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    exitCode_ = static_cast<int>(msg.wParam) != 0 ? static_cast<int>(msg.wParam) : exitCode_;
    return true;
  }
  bool handled = false;
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) desktop::CancelHint();
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    if (TWinControl* control = FindControl(msg.hwnd)) {
      try {
        handled = control->PreProcessKey(msg);
      } catch (...) {
        handled = true;
        HandleException(nullptr);
      }
    }
  }
  if (!handled) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

void TApplication::HandleMessage() {
  if (!ProcessMessage()) Idle();
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
  try {
    ServiceHandOvers();
  } catch (...) {
    HandleException(nullptr);
  }
}

void TApplication::Idle() {
  FreeDeviceContexts();
  try {
    ServiceHandOvers();
    if (OnIdle) OnIdle(this);
  } catch (...) {
    HandleException(nullptr);
  }
  MSG msg;
  if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) || terminated_) return;
  MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void TApplication::SetShowHint(bool value) {
  if (value == showHint_) return;
  showHint_ = value;
  if (!value) desktop::CancelHint();
}

void TApplication::SetHintWindowFactory(std::function<THintWindow*(TComponent*)> factory) {
  desktop::CancelHint();
  hintFactory_ = std::move(factory);
  // The next hint is shown by a window of the new class.
  delete hintWindow_;
  hintWindow_ = nullptr;
}

THintWindow* TApplication::HintWindow() {
  if (hintWindow_ == nullptr) {
    hintWindow_ = hintFactory_ ? hintFactory_(this) : new THintWindow(this);
    hintWindow_->FreeNotification(this);
  }
  return hintWindow_;
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == hintWindow_) hintWindow_ = nullptr;
}

void TApplication::CancelHint() { desktop::CancelHint(); }

void TApplication::Minimize() {
  if (mainForm_ != nullptr && mainForm_->HandleAllocated()) ShowWindow(mainForm_->Handle(), SW_MINIMIZE);
}

void TApplication::Restore() {
  if (mainForm_ != nullptr && mainForm_->HandleAllocated()) ShowWindow(mainForm_->Handle(), SW_RESTORE);
}

bool TApplication::Active() const {
  HWND foreground = GetForegroundWindow();
  if (foreground == nullptr) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(foreground, &process);
  return process == GetCurrentProcessId();
}

std::wstring TApplication::ExeName() const {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

int TApplication::ShowMessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
  HWND owner = nullptr;
  if (TCustomForm* form = Screen->ActiveForm()) {
    owner = form->Handle();
  } else if (mainForm_ != nullptr && mainForm_->HandleAllocated()) {
    owner = mainForm_->Handle();
  }
  return MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

void TApplication::ShowException(const std::exception& error) {
  std::wstring text = ExceptionMessage(error);
  // Messages read as sentences.
  if (!text.empty() && text.back() > L'.') text += L'.';
  ShowMessageBox(text, title_, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(TObject* sender) {
  std::exception_ptr current = std::current_exception();
  if (current == nullptr) return;
  auto report = [&](const std::exception& error) {
    try {
      if (OnException && !handlingException_) {
        handlingException_ = true;
        OnException(sender, error);
        handlingException_ = false;
      } else {
        ShowException(error);
      }
    } catch (...) {
      handlingException_ = false;
      try {
        ShowException(error);
      } catch (...) {
      }
    }
  };
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    report(error);
  } catch (...) {
    report(Exception(L"An unexpected error occurred"));
  }
}

}  // namespace desktop
