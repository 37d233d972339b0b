// How long the Kes controls keep the user-interface thread busy: one paint of
// a button and of a check box, a press and release with each press engine
// (their sleeps included), and a whole fade. Prints its figures; run it with
//   ./dev bench kescontrols
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "desktop/application.h"
#include "desktop/forms.h"
#include "kes/visual/button.h"
#include "kes/visual/checkbox.h"

using namespace kes;
using Clock = std::chrono::steady_clock;

namespace {

// The median and the largest of `rounds` runs of `work`, in milliseconds.
void Measure(const char* name, int rounds, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-48s median %7.2f ms   max %7.2f ms   (%d runs)\n", name, ms[ms.size() / 2], ms.back(), rounds);
}

void Pump(int milliseconds) {
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (Clock::now() < end) {
    desktop::Application->ProcessMessages();
    Sleep(1);
  }
}

void Press(CButton* b) {
  b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  b->Perform(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
}

}  // namespace

int wmain() {
  desktop::Application->Initialize();
  desktop::TForm form(nullptr);
  form.SetBounds(100, 100, 400, 200);
  auto* button = new CButton(&form);
  button->SetParent(&form);
  button->SetBounds(20, 20, 110, 40);
  auto* box = new CCheckBox(&form);
  box->SetParent(&form);
  box->SetBounds(150, 20, 200, 40);
  form.Show();
  Pump(200);

  std::printf("Kes controls on the user-interface thread (Windows build)\n");
  Measure("CButton paint, 110 x 40", 200, [&] { button->Redraw(); });
  Measure("CCheckBox paint, 200 x 40", 200, [&] { box->SelfRedraw(); });

  Measure("the engines' waits alone: 6 x wait 2 ms", 30, [] {
    for (int i = 0; i < 6; ++i) Sleep(2);
  });
  button->Animations()->SetPressAnimation(true);
  button->Animations()->SetFadeAnimation(false);
  Measure("press + release, draw-time engine (6 x 2 ms)", 30, [&] { Press(button); });
  button->Animations()->SetPADelay(0);
  Measure("press + release, draw-time engine, no waits", 30, [&] { Press(button); });
  button->Animations()->SetPADelay(2);
  button->Animations()->SetPAAnimateEngine(CButtonAnimateEngine::cbneComponent);
  Measure("press + release, component engine (6 x 2 ms)", 30, [&] { Press(button); });
  button->Animations()->SetPressAnimation(false);
  Measure("press + release, no press animation", 30, [&] { Press(button); });

  // The fade runs on a 1 ms timer: how long until it settles.
  button->Animations()->SetFadeAnimation(true);
  Measure("fade of 10 ticks, until settled", 10, [&] {
    button->SetState(button->State() == CButtonState::mbsEnter ? CButtonState::mbsLeave : CButtonState::mbsEnter);
    while (button->FadeRunning()) {
      desktop::Application->ProcessMessages();
      MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
  });
  return 0;
}
