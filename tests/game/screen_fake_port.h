/*
 * Records what the screen asks of its window and answers its questions from plain fields, so tests
 * can run the screen without a window or real time. Requests end up in a call log, a sound list,
 * counters or the last cursor set. Timers are mere on/off flags: nothing fires by itself, and a
 * test calls the screen's timer methods while a flag is on.
 */
#pragma once
// A recording stand-in for the game window: what the screen asked it to do,
// in order, and the timers and options it reads.

#include <map>
#include <string>
#include <vector>

#include "game/ui/velora_screen.h"

namespace quarn::fakes {

class TFakeScreenPort : public IVeloraScreenPort {
 public:
  void RenderBoard() override { Log("RenderBoard"); }
  void RenderHand() override { Log("RenderHand"); }
  desktop::TSize RenderNotification() override {
    Log("RenderNotification");
    return NotificationSize;
  }
  // Counted apart from the log, so frequent invalidations don't clutter the list of calls.
  void InvalidateBoardArea() override { ++Invalidations; }
  void RepaintBoardArea() override { Log("RepaintBoardArea"); }
  void InvalidateButtonBar() override { ++BarInvalidations; }
  void SetBoardCursor(TScreenCursor cursor) override { BoardCursor = cursor; }
  void SetButtonBarCursor(TScreenCursor cursor) override { BarCursor = cursor; }
  void HideTitleBarInFullScreen() override {}

  void SetTimerEnabled(TScreenTimer timer, bool enabled) override { Timers[timer] = enabled; }
  // A timer that was never set counts as stopped; find() keeps this const and adds no entry.
  bool TimerEnabled(TScreenTimer timer) const override {
    const auto it = Timers.find(timer);
    return it != Timers.end() && it->second;
  }

  void PlaySfx(const std::wstring& name) override { Sounds.push_back(name); }
  // Returns at once with the preset answer and keeps only the title, not the result code.
  bool ShowResultDialog(std::uint8_t result, const std::wstring& title) override {
    Results.push_back(title);
    return PlayAgain;
  }
  void CloseMainWindow() override { Log("Close"); }
  void ShowSettings() override { Log("Settings"); }
  void ShowCredits() override { Log("Credits"); }

  bool AnimationsEnabled() const override { return Animations; }
  bool Draw50Enabled() const override { return Draw50; }

  void Log(const std::string& what) { Calls.push_back(what); }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& c : Calls) n += c == what;
    return n;
  }
  // Forgets calls, sounds and counters only. Timers, results, cursors and options keep their
  // values, so a running timer still reads as on.
  void Reset() {
    Calls.clear();
    Sounds.clear();
    Invalidations = BarInvalidations = 0;
  }

  std::vector<std::string> Calls;
  std::vector<std::wstring> Sounds;
  std::vector<std::wstring> Results;
  std::map<TScreenTimer, bool> Timers;
  int Invalidations = 0;
  int BarInvalidations = 0;
  TScreenCursor BoardCursor = TScreenCursor::Default;
  TScreenCursor BarCursor = TScreenCursor::Default;
  desktop::TSize NotificationSize{229, 81};
  bool Animations = true;
  bool Draw50 = true;
  bool PlayAgain = true;
};

}  // namespace quarn::fakes
