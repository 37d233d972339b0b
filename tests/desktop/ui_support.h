#pragma once
// Helpers of the user-interface tests: waiting (with a deadline) for a state
// while messages are handled, proof that the window has handled everything
// sent to it, a small focusable button and a recording log.
//
// A test waits for the state it checks, never for a fixed time: these
// machines are loaded and Wine is slow. To show that something does NOT
// happen, a test waits for an event that must come after it would have
// happened (Flush, PumpTicks) and then checks.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "desktop/application.h"
#include "desktop/controls.h"
#include "desktop/forms.h"

namespace uitest {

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

namespace detail {

constexpr UINT kMarkerMessage = WM_APP + 0x3A1;
constexpr UINT_PTR kProbeTimer = 0x3A1;

// A message-only window of the test thread: it counts the markers and the
// probe timer's ticks it receives.
struct MarkerWindow {
  HWND handle = nullptr;
  WPARAM posted = 0;
  WPARAM handled = 0;
  int ticks = 0;
};

inline MarkerWindow& Marker();

inline LRESULT CALLBACK MarkerProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kMarkerMessage) {
    Marker().handled = wParam;
    return 0;
  }
  if (msg == WM_TIMER && wParam == kProbeTimer) {
    ++Marker().ticks;
    return 0;
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

inline MarkerWindow& Marker() {
  static MarkerWindow marker;
  if (marker.handle == nullptr) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = MarkerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"UiTestMarker";
    RegisterClassW(&wc);
    marker.handle = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    wc.hInstance, nullptr);
  }
  return marker;
}

}  // namespace detail

// Whether mouse input (the system's own moves and clicks) waits in this
// thread's queue.
inline bool MouseInputQueued() { return (HIWORD(GetQueueStatus(QS_MOUSE)) & QS_MOUSE) != 0; }

// Handles messages until every message posted to this thread before the call
// has been handled (a marker posted behind them has come through) and no mouse
// input waits. Proof that the windows have had their chance to react to what
// was sent to them.
inline bool Flush(int milliseconds = 3000) {
  detail::MarkerWindow& marker = detail::Marker();
  const WPARAM sequence = ++marker.posted;
  PostMessageW(marker.handle, detail::kMarkerMessage, sequence, 0);
  return PumpUntil([&] { return marker.handled >= sequence && !MouseInputQueued(); }, milliseconds);
}

// Whether neither the window nor any of its visible child windows has
// anything left to paint.
inline bool NothingToPaint(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return false;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child) && !NothingToPaint(child)) return false;  // hidden windows get no paint
  }
  return true;
}

// Handles messages until the window is shown (and, when asked, the active
// window of the system), has painted everything and has handled what was
// posted to it.
inline bool Settle(desktop::TWinControl* window, bool active = false, int milliseconds = 3000) {
  const HWND handle = window->Handle();
  const bool shown = PumpUntil(
      [&] {
        return IsWindowVisible(handle) && (!active || GetForegroundWindow() == handle) && NothingToPaint(handle);
      },
      milliseconds);
  return Flush(milliseconds) && shown;
}

// Handles messages until a timer of the given interval, started now, has
// ticked `ticks` times: the message loop has run that long, and a timer of
// the same or a shorter interval that was running before had its ticks due
// first. each() runs between rounds of messages (to watch a value).
inline bool PumpTicks(int interval, int ticks, const std::function<void()>& each = {},
                      int milliseconds = 5000) {
  detail::MarkerWindow& marker = detail::Marker();
  marker.ticks = 0;
  SetTimer(marker.handle, detail::kProbeTimer, static_cast<UINT>(interval), nullptr);
  const bool done = PumpUntil(
      [&] {
        if (each) each();
        return marker.ticks >= ticks;
      },
      milliseconds);
  KillTimer(marker.handle, detail::kProbeTimer);
  return done;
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
// handled first (Flush), so that it cannot come after the posted messages.
inline void PostMouse(desktop::TWinControl* window, UINT msg, int x, int y, WPARAM keys = 0) {
  POINT screen{x, y};
  ClientToScreen(window->Handle(), &screen);
  POINT now{};
  GetCursorPos(&now);
  if (now.x != screen.x || now.y != screen.y) {
    SetCursorPos(screen.x, screen.y);
    Flush();
  }
  PostMessageW(window->Handle(), msg, keys, MAKELPARAM(x, y));
}

}  // namespace uitest
