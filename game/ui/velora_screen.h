#pragma once
// The behaviour of the game screen without the window: the layout it works
// from, the pointer and key handling of the board area, the bottom bar, the
// hand-panel slide, the restart fall and the notifications. It owns the game
// (TVeloraGame) and answers the game's events.
//
// The window (TVeloraForm) forwards its control events and timer ticks here,
// draws from the public state, and does the rest through IVeloraScreenPort:
// rendering the bitmaps, invalidating controls, cursors, timers, sounds,
// dialogs and the options.
//
// Portable.

#include <cstdint>
#include <functional>
#include <string>

#include "desktop/types.h"
#include "game/rules/velora_rules.h"
#include "game/ui/velora_anim.h"
#include "game/ui/velora_layout.h"

namespace quarn {

// The window's timers that drive the screen.
enum class TScreenTimer { FixUI, AnimateNotification, DrawerAnimation, MenuAnim, RunAnimation };

enum class TScreenCursor { Default, Drag, HandPoint };

// Highlight colours (red, green, blue).
constexpr desktop::TColor TargetHighlightColor = desktop::RGBColor(124, 252, 0);
constexpr desktop::TColor NeighbourHighlightColor = desktop::RGBColor(238, 130, 238);
constexpr desktop::TColor AllPointsHighlightColor = desktop::RGBColor(222, 184, 135);

// Distance the pointer must travel with the button down before a taken piece
// is dragged rather than selected.
constexpr double DragThreshold = 10.0;

// Sound effects of the screen itself (the rules play the others).
namespace sounds {
inline const std::wstring Leave = L"leave.wav";
inline const std::wstring Notif = L"notif.wav";
inline const std::wstring Interact = L"interact.wav";
inline const std::wstring CloseMenu = L"close_menu.wav";
}  // namespace sounds

class IVeloraScreenPort {
 public:
  virtual ~IVeloraScreenPort() = default;

  // Redraws the board bitmap / the hand-panel bitmap from the screen's state.
  virtual void RenderBoard() = 0;
  virtual void RenderHand() = 0;
  // Redraws the notification bitmap for the screen's text and hover state and
  // returns its size (the close mark turns red when the pointer is on it: see
  // NotificationRectFor and CloseMarkRectFor).
  virtual desktop::TSize RenderNotification() = 0;
  // Asks for a repaint of the board area (soon) / repaints it now.
  virtual void InvalidateBoardArea() = 0;
  virtual void RepaintBoardArea() = 0;
  virtual void InvalidateButtonBar() = 0;
  virtual void SetBoardCursor(TScreenCursor cursor) = 0;
  virtual void SetButtonBarCursor(TScreenCursor cursor) = 0;
  // The pointer moved over the board area: in full screen the title bar hides.
  virtual void HideTitleBarInFullScreen() = 0;

  virtual void SetTimerEnabled(TScreenTimer timer, bool enabled) = 0;
  virtual bool TimerEnabled(TScreenTimer timer) const = 0;

  virtual void PlaySfx(const std::wstring& name) = 0;
  // Shows the result dialog; true when the players asked for a new game.
  virtual bool ShowResultDialog(std::uint8_t result, const std::wstring& title) = 0;
  virtual void CloseMainWindow() = 0;
  virtual void ShowSettings() = 0;
  virtual void ShowCredits() = 0;

  virtual bool AnimationsEnabled() const = 0;
  virtual bool Draw50Enabled() const = 0;
};

class TVeloraScreen final : public IVeloraEvents {
 public:
  explicit TVeloraScreen(IVeloraScreenPort& port);

  TVeloraScreen(const TVeloraScreen&) = delete;
  TVeloraScreen& operator=(const TVeloraScreen&) = delete;

  // ------------------------------------------------------------ state
  TVeloraGame Game;
  TScreenSizes Sizes;
  TBoardLayout Layout;
  int MenuStealIndex = -1;          // hand slot (1-based) whose piece is carried, or -1
  TPoint LastPointerPos{-1, -1};    // last pointer position over the board area
  TPoint PressPos{-1, -1};          // last press over the board area

  TMenuBar Menu;
  int HoverButton = -1;             // bottom-bar button under the pointer, or -1
  bool ButtonPressed = false;       // the mouse button went down over a button
  THandSlide Slide;

  std::wstring NotificationText;
  TNotificationLife Notification;
  desktop::TSize NotificationSize{300, 80};  // of the bitmap last rendered
  TRect NotificationRect;           // where the notification is drawn (board-area pixels)
  TRect CloseMarkRect;              // the close mark's square (board-area pixels)
  bool NotificationHover = false;

  // Random whole number 0 .. n-1 for the restart fall; replaceable in tests.
  std::function<int(int)> Random;

  // ------------------------------------------------------------ layout
  // The sizes for a client height (the window applies the font size and the
  // bar height before the layout).
  const TScreenSizes& ComputeSizes(int clientHeight);
  // The layout for the window's current geometry, kept for ComputeLayout().
  void ComputeLayout(int clientHeight, const TRect& drawBoxClient, const TRect& buttonBoxClient);
  // The layout again for the geometry last given (the restart puts the
  // fallen points back with it).
  void ComputeLayout();
  int BoardAreaWidth() const { return drawBox_.Width(); }
  int BoardAreaHeight() const { return drawBox_.Height(); }

  // The notification's rectangle for a bitmap of the given size: 20 from the
  // left and from the bottom of the board area.
  TRect NotificationRectFor(desktop::TSize size) const;
  // The close mark: the top-right 20 x 20 square of a notification rectangle.
  static TRect CloseMarkRectFor(const TRect& notificationRect);
  // Whether a held piece is drawn trailing the pointer.
  bool CarriesPiece() const;
  // The square the carried piece is drawn in: 2 x (PointSize div 2) wide,
  // centred on the pointer and moved 40 right and 40 down.
  TRect CarriedPieceRect() const;

  // ------------------------------------------------------------ drawing helpers
  // RenderHand, RenderBoard, then a repaint of the board area.
  void RedrawAll();
  void HighlightPoint(TPointAddr p);
  void ClearHighlights();
  void HighlightCells(std::uint8_t code, desktop::TColor color);
  // Which cell code a point shows right now: the held piece has left its point.
  std::uint8_t ShownCell(TPointAddr p) const;
  // How many pieces the hand panel shows, and whether slot k is left empty
  // because its piece is being carried.
  int HandPieceCount() const;
  bool SlotCarried(int slot) const;

  // ------------------------------------------------------------ board area events
  void DrawBoxMouseMove(int x, int y);
  // Presses and releases act where they happen: the position is taken in as
  // a move first (after a dialog, or with no move before, the last move's
  // position would be stale).
  void DrawBoxMouseDown(int x, int y);
  void DrawBoxMouseUp(int x, int y);
  void DrawBoxClick();
  // The pointer left the board area: nothing there is under it any more.
  void DrawBoxMouseLeave();
  void FormKeyPress(wchar_t key);

  // ------------------------------------------------------------ bottom bar
  void ButtonBoxMouseMove(int x, int y);
  void ButtonBoxMouseDown(int x, int y);
  void ButtonBoxMouseUp(int x, int y);
  // The pointer left the bar: no button stays lit.
  void ButtonBoxMouseLeave();
  // The rectangle button i is drawn in now: shrunk while pressed, pushed down
  // while the bar is closing or closed.
  TRect ButtonDrawRect(int index) const;
  // Whether any part of button i is in sight (a button fully below the bar
  // does not react).
  bool ButtonInSight(int index) const;

  // ------------------------------------------------------------ animations
  void StartRestart();
  void MenuAnimTimer();
  void DrawerAnimationTimer();
  void RunAnimationTimer();
  void AnimateNotificationTimer();

  // ------------------------------------------------------------ IVeloraEvents
  void Notify(const std::wstring& text) override;
  void PlaySfx(const std::wstring& name) override { port_.PlaySfx(name); }
  void RenderBoard() override { port_.RenderBoard(); }
  void RenderHand() override { port_.RenderHand(); }
  void RepaintBoardArea() override { port_.InvalidateBoardArea(); }
  void SetStealIndex(int slot) override;
  void StartHandSlide() override;
  bool ShowResultDialog(std::uint8_t result, const std::wstring& title) override {
    return port_.ShowResultDialog(result, title);
  }
  void CloseMainWindow() override { port_.CloseMainWindow(); }
  bool Draw50Enabled() const override { return port_.Draw50Enabled(); }
  bool AnimationsEnabled() const override { return port_.AnimationsEnabled(); }

 private:
  void RenderNotificationNow();
  // Drops the held piece on the hovered point and brings the hand panel up
  // to date.
  void DropHeldPiece();

  IVeloraScreenPort& port_;
  int clientHeight_ = DesignClientHeight;
  TRect drawBox_;
  TRect buttonBox_;
};

}  // namespace quarn
