// Mouse events in the order programs rely on, for windowed and graphic
// controls; capture; the wheel; cursors; the exception boundary; timers.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/extctrls.h"
#include "desktop/forms.h"
#include "ui_support.h"

using namespace desktop;
using uitest::Flush;
using uitest::PostMouse;
using uitest::PumpTicks;
using uitest::PumpUntil;

namespace {

// Records a control's mouse events; repeated moves count once.
class EventLog {
 public:
  void Watch(TControl* c, const std::string& name) {
    c->OnMouseEnter = [=, this](TObject*) { Add(name + ":enter"); };
    c->OnMouseLeave = [=, this](TObject*) { Add(name + ":leave"); };
    c->OnMouseMove = [=, this](TObject*, TShiftState, int, int) { Add(name + ":move"); };
    c->OnMouseDown = [=, this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      Add(name + ":down" + (b == TMouseButton::mbRight ? "R" : "") +
          (s.Contains(TShiftStateFlag::ssDouble) ? "(double)" : "") + " " + std::to_string(x) + "," +
          std::to_string(y));
    };
    c->OnMouseUp = [=, this](TObject*, TMouseButton, TShiftState, int x, int y) {
      Add(name + ":up " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnClick = [=, this](TObject*) { Add(name + ":click"); };
    c->OnDblClick = [=, this](TObject*) { Add(name + ":dblclick"); };
  }
  void Add(const std::string& e) {
    if (!events.empty() && events.back() == e && e.ends_with(":move")) return;
    events.push_back(e);
  }
  std::string Text() const {
    std::string s;
    for (const auto& e : events) s += (s.empty() ? "" : " ") + e;
    return s;
  }
  std::vector<std::string> events;
};

struct ClickForm {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TCustomControl* windowed;
  TPaintBox* graphic;
  TPaintBox* other;
  EventLog log;

  ClickForm() {
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(100, 100, 400, 200);
    windowed = new TCustomControl(form.get());
    windowed->SetParent(form.get());
    windowed->SetBounds(20, 20, 100, 60);
    graphic = new TPaintBox(form.get());
    graphic->SetParent(form.get());
    graphic->SetBounds(150, 20, 100, 60);
    other = new TPaintBox(form.get());
    other->SetParent(form.get());
    other->SetBounds(270, 20, 100, 60);
    log.Watch(windowed, "win");
    log.Watch(graphic, "gfx");
    log.Watch(other, "other");
    // The real pointer may rest where the form appears (another program's
    // test left it there); it starts outside so that no control is entered
    // before the test moves it.
    SetCursorPos(2, 2);
    Flush();
    form->Show();
    EXPECT_TRUE(uitest::Settle(form.get()));
    log.events.clear();
  }

  // Sends a click sequence to a control's window at p (that window's
  // coordinates) and waits until `expected` events are logged and every
  // message sent has been handled, so that an event too many shows too.
  void Drive(TWinControl* window, std::initializer_list<std::pair<UINT, WPARAM>> messages, TPoint p,
             std::size_t expected) {
    for (auto [msg, keys] : messages) PostMouse(window, msg, p.X, p.Y, keys);
    PumpUntil([&] { return log.events.size() >= expected; }, 2000);
    Flush();
  }
};

TEST(MouseEvents, ClickOnAWindowedControl) {
  ClickForm f;
  f.Drive(f.windowed, {{WM_MOUSEMOVE, 0}, {WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}}, {10, 12}, 5);
  EXPECT_EQ(f.log.Text(), "win:enter win:move win:down 10,12 win:click win:up 10,12");
  f.log.events.clear();
  f.Drive(f.windowed,
          {{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}, {WM_LBUTTONDBLCLK, MK_LBUTTON}, {WM_LBUTTONUP, 0}},
          {10, 12}, 6);
  EXPECT_EQ(f.log.Text(),
            "win:down 10,12 win:click win:up 10,12 win:dblclick win:down(double) 10,12 win:up 10,12");
  f.log.events.clear();
  // A right button gives no click.
  f.Drive(f.windowed, {{WM_RBUTTONDOWN, MK_RBUTTON}, {WM_RBUTTONUP, 0}}, {10, 12}, 2);
  EXPECT_EQ(f.log.Text(), "win:downR 10,12 win:up 10,12");
  f.log.events.clear();
  f.Drive(f.form.get(), {{WM_MOUSEMOVE, 0}}, {5, 150}, 1);
  EXPECT_EQ(f.log.Text(), "win:leave");
}

TEST(MouseEvents, ClickOnAGraphicControlIsRoutedByItsParent) {
  ClickForm f;
  f.Drive(f.form.get(), {{WM_MOUSEMOVE, 0}, {WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}}, {160, 30}, 5);
  EXPECT_EQ(f.log.Text(), "gfx:enter gfx:move gfx:down 10,10 gfx:click gfx:up 10,10");
  f.log.events.clear();
  f.Drive(f.form.get(),
          {{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}, {WM_LBUTTONDBLCLK, MK_LBUTTON}, {WM_LBUTTONUP, 0}},
          {160, 30}, 6);
  EXPECT_EQ(f.log.Text(),
            "gfx:down 10,10 gfx:click gfx:up 10,10 gfx:dblclick gfx:down(double) 10,10 gfx:up 10,10");
  f.log.events.clear();
  // Moving to a neighbour: the first leaves before the second enters.
  f.Drive(f.form.get(), {{WM_MOUSEMOVE, 0}}, {280, 30}, 3);
  EXPECT_EQ(f.log.Text(), "gfx:leave other:enter other:move");
}

TEST(MouseEvents, AGraphicControlKeepsTheMouseWhileTheButtonIsHeld) {
  ClickForm f;
  f.Drive(f.form.get(), {{WM_MOUSEMOVE, 0}, {WM_LBUTTONDOWN, MK_LBUTTON}}, {160, 30}, 3);
  EXPECT_TRUE(f.graphic->MouseCapture());
  f.log.events.clear();
  // Over the neighbour while held: the moves and the release still go to
  // the pressed control, which gets no click for a release outside it.
  f.Drive(f.form.get(), {{WM_MOUSEMOVE, MK_LBUTTON}, {WM_LBUTTONUP, 0}}, {280, 30}, 3);
  EXPECT_EQ(f.log.Text(), "gfx:leave gfx:move gfx:up 130,10 other:enter");
  EXPECT_FALSE(f.graphic->MouseCapture());
}

TEST(MouseEvents, TheWheelGoesToTheControlUnderThePointerThenItsParents) {
  ClickForm f;
  std::vector<std::string> seen;
  f.graphic->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
    seen.push_back("gfx " + std::to_string(delta));
  };
  f.form->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
    seen.push_back("form " + std::to_string(delta));
    handled = true;
  };
  POINT p{160, 30};
  ClientToScreen(f.form->Handle(), &p);
  SetCursorPos(p.x, p.y);
  PostMessageW(f.form->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(p.x, p.y));
  ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 2; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"gfx -120", "form -120"}));
}

TEST(MouseEvents, CursorsFollowTheControlUnderThePointer) {
  ClickForm f;
  f.graphic->SetCursor(crHandPoint);
  f.windowed->SetCursor(crDrag);
  ASSERT_NE(CursorHandle(crDrag), nullptr);
  EXPECT_NE(CursorHandle(crDrag), CursorHandle(crArrow));
  auto cursorAt = [&](TWinControl* window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window->Handle(), &p);
    SetCursorPos(p.x, p.y);
    SendMessageW(window->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window->Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  EXPECT_EQ(cursorAt(f.form.get(), 160, 30), CursorHandle(crHandPoint));
  EXPECT_EQ(cursorAt(f.windowed, 10, 10), CursorHandle(crDrag));
  EXPECT_EQ(cursorAt(f.form.get(), 5, 150), CursorHandle(crArrow));
}

TEST(MouseEvents, AnExceptionInAHandlerGoesToTheApplicationAndTheProgramGoesOn) {
  ClickForm f;
  std::vector<std::wstring> errors;
  std::vector<TObject*> senders;
  Application->OnException = [&](TObject* sender, const std::exception& e) {
    senders.push_back(sender);
    errors.push_back(ExceptionMessage(e));
  };
  int clicks = 0;
  f.graphic->OnClick = [&](TObject*) {
    ++clicks;
    throw EInvalidOperation(L"Click failed");
  };
  f.Drive(f.form.get(), {{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}}, {160, 30}, 1);
  f.Drive(f.form.get(), {{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}}, {160, 30}, 2);
  Application->OnException = nullptr;
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(errors, (std::vector<std::wstring>{L"Click failed", L"Click failed"}));
  ASSERT_EQ(senders.size(), 2u);
  EXPECT_EQ(senders[0], f.form.get());  // the window whose message failed
}

// ---------------------------------------------------------------- hints

class TestHintWindow : public THintWindow {
 public:
  using THintWindow::THintWindow;
  int paints = 0;
  // When a hint window of this class last showed a hint.
  static inline std::chrono::steady_clock::time_point shownAt{};

  void ActivateHint(const TRect& rect, const std::wstring& hint) override {
    shownAt = std::chrono::steady_clock::now();
    THintWindow::ActivateHint(rect, hint);
  }

 protected:
  void Paint() override {
    ++paints;
    THintWindow::Paint();
  }
};

TEST(Hints, ShowAfterThePauseInTheWindowClassOfTheApplicationAndGoAway) {
  ClickForm f;
  Application->SetHintPause(150);
  Application->SetHintWindowClass<TestHintWindow>();
  f.graphic->SetHint(L"Board|shown in a status bar, not in the hint");
  f.graphic->SetShowHint(true);
  f.windowed->SetHint(L"Windowed");  // follows the form, which shows no hints
  const auto moved = std::chrono::steady_clock::now();
  f.Drive(f.form.get(), {{WM_MOUSEMOVE, 0}}, {160, 30}, 2);
  ASSERT_TRUE(PumpUntil([] { return ShownHintWindow() != nullptr; }, 2000));
  auto* window = dynamic_cast<TestHintWindow*>(ShownHintWindow());
  ASSERT_NE(window, nullptr);
  // Not before the pause (a system timer may round it down by one tick of
  // its clock, 15.6 ms on Windows).
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(TestHintWindow::shownAt - moved).count(), 130);
  EXPECT_EQ(window->Caption(), L"Board");
  EXPECT_EQ(HintControl(), f.graphic);
  PumpUntil([&] { return window->paints > 0; }, 1000);
  EXPECT_GT(window->paints, 0);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_GT(window->Top(), cursor.y);  // below the pointer
  EXPECT_EQ(window->Height(), window->CalcHintRect(Screen->Width(), L"Board").Height());

  // Over a control without a hint to show: the hint goes.
  f.Drive(f.windowed, {{WM_MOUSEMOVE, 0}}, {10, 10}, 4);
  EXPECT_TRUE(PumpUntil([] { return ShownHintWindow() == nullptr; }, 3000));
  EXPECT_EQ(HintControl(), nullptr);

  // With the form showing hints, its controls' hints show too; a click
  // hides the hint.
  f.form->SetShowHint(true);
  f.Drive(f.form.get(), {{WM_MOUSEMOVE, 0}}, {5, 150}, 5);
  f.Drive(f.windowed, {{WM_MOUSEMOVE, 0}}, {12, 12}, 6);
  ASSERT_TRUE(PumpUntil([] { return ShownHintWindow() != nullptr; }, 2000));
  EXPECT_EQ(ShownHintWindow()->Caption(), L"Windowed");
  f.Drive(f.windowed, {{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}}, {12, 12}, 8);
  EXPECT_TRUE(PumpUntil([] { return ShownHintWindow() == nullptr; }, 3000));
  Application->SetHintWindowFactory(nullptr);
  Application->SetHintPause(500);
}

// ---------------------------------------------------------------- timers

using Clock = std::chrono::steady_clock;

TEST(Timers, FireAtTheirIntervalOnlyWhileEnabled) {
  TTimer timer(nullptr);
  int ticks = 0;
  timer.OnTimer = [&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    ++ticks;
  };
  const auto start = Clock::now();
  timer.SetInterval(30);
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 6; }, 3000));
  // Six intervals take at least 6 x 30 ms (less a little for a coarse clock).
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 150);
  timer.SetEnabled(false);
  const int stopped = ticks;
  // A timer of the same interval started now ticks five times: the stopped
  // one would have ticked meanwhile.
  ASSERT_TRUE(PumpTicks(30, 5));
  EXPECT_EQ(ticks, stopped);
}

TEST(Timers, EnablingAgainStartsANewInterval) {
  // Part-way through the timer's first interval - when a shorter timer
  // started before it ticks, whose tick is due first however late the loop
  // runs - the timer is disabled and enabled again.
  TTimer midway(nullptr);
  TTimer timer(nullptr);
  midway.SetInterval(150);
  timer.SetInterval(250);
  std::vector<Clock::time_point> fired;
  timer.OnTimer = [&](TObject*) { fired.push_back(Clock::now()); };
  std::optional<Clock::time_point> restarted;
  midway.OnTimer = [&](TObject*) {
    midway.SetEnabled(false);
    EXPECT_TRUE(fired.empty());
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    restarted = Clock::now();
  };
  ASSERT_TRUE(PumpUntil([&] { return !fired.empty(); }, 3000));
  ASSERT_TRUE(restarted.has_value());
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(fired[0] - *restarted).count(), 230);
}

TEST(Timers, AnExceptionInATickIsReportedAndTheTimerGoesOn) {
  std::vector<std::wstring> errors;
  Application->OnException = [&](TObject*, const std::exception& e) { errors.push_back(ExceptionMessage(e)); };
  auto timer = std::make_unique<TTimer>(nullptr);
  timer->SetInterval(20);
  int ticks = 0;
  timer->OnTimer = [&](TObject*) {
    ++ticks;
    throw EInvalidOperation(L"Tick " + std::to_wstring(ticks));
  };
  PumpUntil([&] { return ticks >= 3; }, 2000);
  timer.reset();  // a destroyed timer stops
  const int last = ticks;
  EXPECT_TRUE(PumpTicks(20, 5));
  Application->OnException = nullptr;
  EXPECT_GE(last, 3);
  EXPECT_EQ(ticks, last);
  ASSERT_GE(errors.size(), 3u);
  EXPECT_EQ(errors[0], L"Tick 1");
}

}  // namespace
