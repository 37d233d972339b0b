#pragma once
// Helpers of the user-interface tests: pumping messages for a while, waiting
// for a condition, a small focusable button and a recording log.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "desktop/application.h"
#include "desktop/controls.h"
#include "desktop/forms.h"

namespace uitest {

// Handles messages for the given time.
inline void Pump(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    desktop::Application->ProcessMessages();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

// Handles messages until done() or the time runs out; returns done().
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 3000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    desktop::Application->ProcessMessages();
    MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  return true;
}

// A push button as dialogs use it: a click sets the form's modal result;
// Enter clicks the Default button and Esc the Cancel button.
class TestButton : public desktop::TCustomControl {
 public:
  explicit TestButton(desktop::TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 80, 30);
  }
  desktop::TModalResult ModalResult = desktop::mrNone;
  bool Default = false;
  bool Cancel = false;

  void Click() override {
    TCustomControl::Click();
    if (desktop::TCustomForm* form = desktop::GetParentForm(this)) form->SetModalResult(ModalResult);
  }
  bool DialogKey(std::uint16_t key, desktop::TShiftState shift) override {
    const bool modifiers = shift.Contains(desktop::TShiftStateFlag::ssShift) ||
                           shift.Contains(desktop::TShiftStateFlag::ssCtrl) ||
                           shift.Contains(desktop::TShiftStateFlag::ssAlt);
    if (!modifiers && CanFocus() && ((key == VK_RETURN && Default) || (key == VK_ESCAPE && Cancel))) {
      Click();
      return true;
    }
    return false;
  }

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Focused() ? desktop::clHighlight : desktop::clBtnFace);
    Canvas()->FillRect(ClientRect());
  }
};

// Posts a mouse message to the window of control (client coordinates of that
// window) after putting the real pointer there, so that the system's view of
// the pointer agrees with the message.
// A move of the real pointer makes the system queue its own mouse move; it is
// handled first, so that it cannot come after the posted messages.
inline void PostMouse(desktop::TWinControl* window, UINT msg, int x, int y, WPARAM keys = 0) {
  POINT screen{x, y};
  ClientToScreen(window->Handle(), &screen);
  POINT now{};
  GetCursorPos(&now);
  if (now.x != screen.x || now.y != screen.y) {
    SetCursorPos(screen.x, screen.y);
    Pump(40);
  }
  PostMessageW(window->Handle(), msg, keys, MAKELPARAM(x, y));
}

}  // namespace uitest
