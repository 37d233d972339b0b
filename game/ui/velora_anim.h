#pragma once
// The timer-driven animations of the game screen, as plain arithmetic: the
// bottom bar opening and closing, the hand panel sliding out and back in, the
// pieces falling off the board on a restart, and the life and fade of a
// notification. The window's timers call the Tick functions and draw what the
// values say.
//
// Portable.

#include <cstdint>
#include <functional>

#include "desktop/types.h"
#include "game/rules/velora_rules.h"

namespace quarn {

// ---------------------------------------------------------------- bottom bar

// Progress 0 = bar open (all buttons shown), 100 = closed (menu button only).
constexpr int MenuClosed = 100;
constexpr int MenuOpened = 0;
constexpr int MenuAnimStep = 5;

// How far button `index` (1 .. 3) is pushed below its place at the given
// progress, for a button rectangle of the given height: button 3 leaves first
// (progress 0 to 33), then 2 (33 to 66), then 1 (66 to 99). The menu button
// (0) never moves.
int MenuButtonOffset(int index, int menuProgress, int rectHeight);
// Opacity of "button_less.png" over the menu button: 255 when open, 0 closed.
std::uint8_t MenuLessOpacity(int menuProgress);

struct TMenuBar {
  int Progress = MenuClosed;
  int Step = 0;         // change per tick: -5 while opening, +5 while closing
  bool Open = false;    // the user's last choice with the menu button

  // The menu button was used: flips Open and sets the direction. Without
  // animation the bar jumps to its other end at once.
  void Toggle(bool animate);
  // One tick of the animation; returns true when the bar reached an end (the
  // timer stops).
  bool Tick();
};

// ---------------------------------------------------------------- hand panel

struct THandSlide {
  int Progress = 0;     // 0 .. 100; the panel is out of sight at 50
  int Offset = 0;       // horizontal shift of the panel; 0 at rest

  enum TTickResult : unsigned { None = 0, SwitchHands = 1, Finished = 2 };
  // One tick (every 40 ms) for a panel `width` pixels wide: 10 ticks per
  // slide, accelerating out to the left and decelerating back in. Returns
  // SwitchHands at the midpoint and Finished at the end (the timer stops).
  unsigned Tick(int width);
  // The offset formula: -width^(p/50) up to 50, width^((p-50)/50) - width after.
  static int OffsetAt(int progress, int width);
};

// ---------------------------------------------------------------- restart

// One tick (every 30 ms) of the pieces falling off the board on a restart:
// every point holding a piece whose centre is still above the board's bottom
// plus 100 drops by 20 .. 79 pixels (random(60) gives 0 .. 59). Returns
// whether any piece moved; the fall is over at the first tick without one.
bool RestartFallStep(TOneBased<TRing, 3>& rings, const desktop::TRect& boardRect,
                     const std::function<int(int)>& random);

// ---------------------------------------------------------------- notification

constexpr int NotificationFullLife = 1000;
constexpr int NotificationStepNormal = 10;
constexpr int NotificationStepFast = 40;

struct TNotificationLife {
  int Life = 0;   // 1000 when shown, counts down; shows while above 0
  int Step = 0;   // decrease per tick

  void Show() {
    Life = NotificationFullLife;
    Step = NotificationStepNormal;
  }
  bool Visible() const { return Life > 0; }
  // Fully opaque while the life is 255 or more, then fading.
  std::uint8_t Opacity() const { return static_cast<std::uint8_t>(Life >= 255 ? 255 : (Life > 0 ? Life : 0)); }

  struct TTick {
    bool Repaint = false;  // the notification is fading (or just vanished)
    bool Stop = false;     // the life ran out: the timer stops
  };
  TTick Tick();
  // A click on the notification: it starts fading at once, four times as fast.
  // Returns false (and changes nothing) when it is already fading.
  bool FastFade();
};

}  // namespace quarn
