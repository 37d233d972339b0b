// The theme manager over the real system: the registry, the installed fonts,
// the dark-mode bridge, the application's forms and error handler, a desktop
// timer as the monitor, and the system's message box as the error display
// until the framework's dialogs take over (ThemeHooks).
#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "desktop/application.h"
#include "desktop/extctrls.h"
#include "desktop/fonts.h"
#include "desktop/forms.h"
#include "desktop/sysinfo.h"
#include "desktop/sysutils.h"
#include "vyn/thememanager.h"
#include "vyn/utilities_theme.h"
#include "vyn/windows/darkmodeapi.h"

namespace vyn {

namespace {

// ---------------------------------------------------------------- message boxes

// Renames the buttons of the next message box this thread shows, when it
// first activates.
struct ButtonCaptions {
  HHOOK hook = nullptr;
  std::vector<std::pair<int, std::wstring>> captions;  // control id, text
};
thread_local ButtonCaptions* pendingCaptions = nullptr;

LRESULT CALLBACK RenameButtonsHook(int code, WPARAM wParam, LPARAM lParam) {
  ButtonCaptions* captions = pendingCaptions;
  if (captions == nullptr) return CallNextHookEx(nullptr, code, wParam, lParam);
  const HHOOK hook = captions->hook;
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    for (const auto& [id, text] : captions->captions) SetDlgItemTextW(box, id, text.c_str());
    UnhookWindowsHookEx(captions->hook);
    captions->hook = nullptr;
    pendingCaptions = nullptr;
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

HWND MessageBoxOwner() {
  if (desktop::TCustomForm* form = desktop::Screen->ActiveForm()) return form->Handle();
  desktop::TCustomForm* main = desktop::Application->MainForm();
  if (main != nullptr && main->HandleAllocated()) return main->Handle();
  return nullptr;
}

// A message box whose buttons show the given texts. The buttons of the
// framework's dialogs line up from the right in list order, so the message box
// shows them right to left too: three buttons take the places of Abort, Retry
// and Ignore, two those of OK and Cancel (Esc then answers the first one).
// Returns the index of the pressed button, -1 when none.
int ShowButtonBox(const std::wstring& title, const std::wstring& text,
                  const std::vector<VyErrorDialogButton>& buttons, UINT iconStyle, const wchar_t* icon) {
  static const int kThree[] = {IDIGNORE, IDRETRY, IDABORT};  // list index -> control id
  static const int kTwo[] = {IDCANCEL, IDOK};
  static const int kOne[] = {IDOK};
  const std::size_t count = std::min<std::size_t>(buttons.size(), 3);
  if (count == 0) return -1;
  const int* ids = count == 3 ? kThree : count == 2 ? kTwo : kOne;
  UINT style = count == 3 ? MB_ABORTRETRYIGNORE : count == 2 ? MB_OKCANCEL : MB_OK;

  // The first highlighted button is the default one; places count from the left.
  for (std::size_t i = 0; i < count; ++i) {
    if (!buttons[i].Highlight) continue;
    const std::size_t place = count - 1 - i;
    style |= place == 0 ? MB_DEFBUTTON1 : place == 1 ? MB_DEFBUTTON2 : MB_DEFBUTTON3;
    break;
  }

  ButtonCaptions captions;
  for (std::size_t i = 0; i < count; ++i) captions.captions.emplace_back(ids[i], buttons[i].Text);
  captions.hook = SetWindowsHookExW(WH_CBT, RenameButtonsHook, nullptr, GetCurrentThreadId());
  pendingCaptions = captions.hook != nullptr ? &captions : nullptr;

  MSGBOXPARAMSW params{};
  params.cbSize = sizeof params;
  params.hwndOwner = MessageBoxOwner();
  params.lpszText = text.c_str();
  params.lpszCaption = title.c_str();
  params.dwStyle = style | iconStyle | MB_SETFOREGROUND;
  params.lpszIcon = icon;
  const int answer = MessageBoxIndirectW(&params);

  if (captions.hook != nullptr) UnhookWindowsHookEx(captions.hook);
  pendingCaptions = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    if (ids[i] == answer) return static_cast<int>(i);
  }
  return -1;
}

// ---------------------------------------------------------------- the system

class WindowsThemeSystem : public IVyThemeSystem {
 public:
  bool IsSystemDarkMode() override { return vyn::IsSystemDarkMode(); }
  TColor GetSystemAccentColor(bool Lighten) override { return vyn::GetSystemAccentColor(Lighten); }

  bool IsFontInstalled(const std::wstring& Family) override {
    // The family itself: a substitute would draw the glyphs as boxes.
    const auto& families = desktop::InstalledFontFamilies();
    return std::any_of(families.begin(), families.end(),
                       [&](const std::wstring& f) { return desktop::SameText(f, Family); });
  }

  std::wstring VisualStyleName() override { return desktop::VisualStyleName(); }
  void SetAppDarkMode(bool Dark) override { vyn::SetAppDarkMode(Dark); }
  std::int64_t NowMilliseconds() override { return static_cast<std::int64_t>(GetTickCount64()); }

  std::vector<desktop::TComponent*> Forms() override {
    const std::vector<desktop::TCustomForm*> forms = desktop::Screen->Forms();
    return {forms.begin(), forms.end()};
  }
  bool FormExists(desktop::TComponent* Form) override {
    auto* form = dynamic_cast<desktop::TCustomForm*>(Form);
    return form != nullptr && desktop::Screen->HasForm(form) && !form->IsDestroying();
  }

  void StartMonitor(int Interval, std::function<void()> OnTick) override {
    timer_ = std::make_unique<desktop::TTimer>(nullptr);
    timer_->SetInterval(Interval);
    timer_->OnTimer = [tick = std::move(OnTick)](desktop::TObject*) { tick(); };
    timer_->SetEnabled(true);
  }
  void StopMonitor() override { timer_.reset(); }

  void SetExceptionHandler(std::function<void(const std::exception& E)> Handler) override {
    if (Handler) {
      desktop::Application->OnException = [handler = std::move(Handler)](desktop::TObject*,
                                                                         const std::exception& E) { handler(E); };
    } else {
      desktop::Application->OnException = nullptr;
    }
  }

  void ShowPlainException(const std::exception& E) override { desktop::Application->ShowException(E); }
  void MessageBeep(unsigned Type) override { ::MessageBeep(Type); }
  bool SetClipboardText(const std::wstring& Text) override { return desktop::SetClipboardText(Text); }

  int ShowErrorBox(const std::wstring& Title, const std::wstring& Text,
                   const std::vector<VyErrorDialogButton>& Buttons) override {
    // The system's error icon without the box's own sound: the error sound
    // has played already.
    return ShowButtonBox(Title, Text, Buttons, MB_USERICON, MAKEINTRESOURCEW(32513));  // IDI_ERROR
  }

  bool ConfirmBox(const std::wstring& Title, const std::wstring& Text) override {
    return desktop::Application->ShowMessageBox(Text, Title, MB_YESNO | MB_ICONWARNING) == IDYES;
  }

  void Halt(int ExitCode) override { TerminateProcess(GetCurrentProcess(), static_cast<UINT>(ExitCode)); }

 private:
  std::unique_ptr<desktop::TTimer> timer_;
};

}  // namespace

void CreateThemeManager() {
  InitDarkModeApi();
  CreateThemeManager(std::make_unique<WindowsThemeSystem>());
}

}  // namespace vyn
