/*
 * Turns pointer, key and timer events into changes of the game and of the public state the window
 * draws from, then asks the port to show them. Showing takes two steps: a Render call redraws a
 * bitmap from the current state, and an Invalidate call brings it to the screen, so state must be
 * changed before the Render call that depends on it. Presses and releases first run the move
 * handler, which refreshes the hover fields they decide by. A held piece goes from Pressed to
 * Selected or Dragging, and from there is dropped or put back.
 */
#include "game/ui/velora_screen.h"

#include <cmath>
#include <memory>
#include <random>

namespace quarn {

namespace {

// Pressed counts as holding here but not in CarriesPiece: the piece has left its place as soon as
// it is taken, yet it trails the pointer only once it is selected or dragged.
bool Holding(TInteractState s) {
  return s == TInteractState::Pressed || s == TInteractState::Selected || s == TInteractState::Dragging;
}

}  // namespace

TVeloraScreen::TVeloraScreen(IVeloraScreenPort& port) : Game(*this), port_(port) {
  // The engine sits behind a shared pointer so that copies of Random go on with one sequence. An n
  // of 0 or less gives 0, because the distribution needs an upper bound that is not below its
  // lower one.
  Random = [engine = std::make_shared<std::mt19937>(std::random_device{}())](int n) {
    return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(*engine) : 0;
  };
}

// ---------------------------------------------------------------- layout

const TScreenSizes& TVeloraScreen::ComputeSizes(int clientHeight) {
  // The namespace must be named, or the call would look up the member function of the same name.
  Sizes = quarn::ComputeSizes(clientHeight);
  return Sizes;
}

void TVeloraScreen::ComputeLayout(int clientHeight, const TRect& drawBoxClient, const TRect& buttonBoxClient) {
  clientHeight_ = clientHeight;
  drawBox_ = drawBoxClient;
  buttonBox_ = buttonBoxClient;
  ComputeLayout();
}

void TVeloraScreen::ComputeLayout() {
  Layout = quarn::ComputeLayout(clientHeight_, drawBox_, buttonBox_, Game.Rings);
  // The place depends on the height of the board area, so it is worked out again with each layout;
  // the close mark follows from it and must come second.
  NotificationRect = NotificationRectFor(NotificationSize);
  CloseMarkRect = CloseMarkRectFor(NotificationRect);
}

TRect TVeloraScreen::NotificationRectFor(desktop::TSize size) const {
  // In an area 600 high, a 300 x 80 notification gets top 500 and the rectangle 20, 500, 320, 580.
  const int top = drawBox_.Height() - size.cy - 20;
  return {20, top, 20 + size.cx, top + size.cy};
}

TRect TVeloraScreen::CloseMarkRectFor(const TRect& r) { return {r.Right - 20, r.Top, r.Right, r.Top + 20}; }

bool TVeloraScreen::CarriesPiece() const {
  return Game.InteractState == TInteractState::Selected || Game.InteractState == TInteractState::Dragging;
}

TRect TVeloraScreen::CarriedPieceRect() const {
  // The half is a whole number, so a PointSize of 51 gives s = 25 and a square 50 wide. With the
  // pointer at 100, 100 it runs from 115 to 165 both ways.
  const int s = Layout.PointSize / 2;
  return {LastPointerPos.X - s + 40, LastPointerPos.Y - s + 40, LastPointerPos.X + s + 40,
          LastPointerPos.Y + s + 40};
}

// ---------------------------------------------------------------- drawing helpers

void TVeloraScreen::RedrawAll() {
  port_.RenderHand();
  port_.RenderBoard();
  port_.InvalidateBoardArea();
}

void TVeloraScreen::HighlightPoint(TPointAddr p) { Game.Highlights.Add(p); }

// Asks for a repaint but does not render the board bitmap, where the highlights are drawn. Callers
// must call RenderBoard afterwards, as they must after HighlightPoint and HighlightCells.
void TVeloraScreen::ClearHighlights() {
  Game.Highlights.Clear();
  port_.InvalidateBoardArea();
}

void TVeloraScreen::HighlightCells(std::uint8_t code, desktop::TColor color) {
  Game.Highlights.Clear();
  for (const TPointAddr& p : AllPoints())
    if (Game.Cell(p) == code) Game.Highlights.Add(p);
  Game.HighlightColor = color;
  port_.InvalidateBoardArea();
}

std::uint8_t TVeloraScreen::ShownCell(TPointAddr p) const {
  if (Holding(Game.InteractState) && p == Game.SelectedPoint) return CellEmpty;
  return Game.Cell(p);
}

int TVeloraScreen::HandPieceCount() const {
  switch (Game.HandPlayer) {
    case 0: return HandSlotCount;
    case PlayerWhite: return Game.WhiteInHand;
    case PlayerBlack: return Game.BlackInHand;
    default: return 0;
  }
}

bool TVeloraScreen::SlotCarried(int slot) const {
  return Game.FromHand && Holding(Game.InteractState) && MenuStealIndex == slot;
}

void TVeloraScreen::SetStealIndex(int slot) {
  // Callers may reset to -1 freely: the panel is rendered only when the slot really changes. A
  // caller that needs it redrawn for another reason has to call RenderHand itself.
  if (slot == MenuStealIndex) return;
  MenuStealIndex = slot;
  port_.RenderHand();
}

// ---------------------------------------------------------------- board area

void TVeloraScreen::DrawBoxMouseMove(int x, int y) {
  const TPoint pos{x, y};
  LastPointerPos = pos;
  port_.HideTitleBarInFullScreen();

  const TPointAddr previousHover = Game.HoverPoint;
  Game.HoverPoint = HitTestPoint(Game.Rings, Layout, pos);
  const bool hoverChanged = Game.HoverPoint != previousHover;

  const bool previousNotificationHover = NotificationHover;
  NotificationHover = Notification.Visible() && NotificationRect.Contains(pos);
  const bool notificationHoverChanged = NotificationHover != previousNotificationHover;

  // A point wins over the notification for the cursor only; NotificationHover stays set, and
  // DrawBoxMouseDown then ignores the press.
  if (IsValidPoint(Game.HoverPoint)) {
    port_.SetBoardCursor(TScreenCursor::Drag);
  } else if (NotificationHover) {
    port_.SetBoardCursor(TScreenCursor::HandPoint);
  } else {
    port_.SetBoardCursor(TScreenCursor::Default);
  }

  // The straight distance from the press counts, and 10 exactly is enough: from 100, 100 a move to
  // 106, 108 starts the drag, while 106, 107 (about 9.2) does not. Moving back nearer does not
  // undo it.
  if (Game.InteractState == TInteractState::Pressed &&
      std::hypot(double(x - PressPos.X), double(y - PressPos.Y)) >= DragThreshold) {
    Game.InteractState = TInteractState::Dragging;
  }

  if (hoverChanged) port_.RenderBoard();
  bool repaint = hoverChanged || CarriesPiece() || notificationHoverChanged;
  // Also over the place of a notification that has gone: the close mark's
  // colour follows the pointer.
  if (notificationHoverChanged || NotificationRect.Contains(pos)) {
    RenderNotificationNow();
    repaint = true;
  }
  if (repaint) port_.InvalidateBoardArea();
}

void TVeloraScreen::DrawBoxMouseDown(int x, int y) {
  DrawBoxMouseMove(x, y);
  if (NotificationHover || !Game.GameActive) return;
  PressPos = {x, y};
  // With a piece selected, the second press only records its position; the release that follows
  // drops the piece or puts it back.
  if (Game.InteractState != TInteractState::Idle) return;
  Game.FromHand = false;

  // The slots are hit-tested where the panel rests, also while it slides.
  if (x < Layout.HandRect.Right && Game.InHand() > 0) {
    SetStealIndex(-1);
    Game.Targets.clear();
    const int slot = HitTestSlot(Layout, Game.InHand(), PressPos);
    if (slot > 0) {
      Game.BeginPlaceFromHand(slot);
      return;
    }
  }
  if (IsValidPoint(Game.HoverPoint)) Game.BeginMove(Game.HoverPoint);
}

void TVeloraScreen::DrawBoxMouseUp(int x, int y) {
  // This can itself turn Pressed into Dragging, so a release far from the press counts as the end
  // of a drag even if no move was reported in between.
  DrawBoxMouseMove(x, y);
  if (!Game.GameActive) {
    port_.InvalidateBoardArea();
    return;
  }
  // Tests only that both points are valid and differ; Targets is not consulted here.
  const bool canDrop = IsValidPoint(Game.SelectedPoint) && IsValidPoint(Game.HoverPoint) &&
                       Game.HoverPoint != Game.SelectedPoint;
  switch (Game.InteractState) {
    case TInteractState::Pressed:
      Game.InteractState = TInteractState::Selected;
      if (Game.FromHand) {
        HighlightCells(CellEmpty, TargetHighlightColor);
      } else {
        for (const TPointAddr& p : Game.Targets) HighlightPoint(p);
      }
      // HighlightPoint adds an address without a colour, so the branch for a piece from the board
      // needs the colour set here, before the board is rendered.
      Game.HighlightColor = TargetHighlightColor;
      port_.RenderBoard();
      break;
    case TInteractState::Selected:
      if (canDrop) {
        DropHeldPiece();
      } else {
        // Released beside the points or over the piece's own point: it goes back.
        Game.InteractState = TInteractState::Idle;
        port_.RenderBoard();
        SetStealIndex(-1);
        ClearHighlights();
        port_.PlaySfx(sounds::Leave);
        // The bitmap has to be drawn again, since ClearHighlights emptied the list after the last
        // rendering.
        port_.RenderBoard();
      }
      break;
    case TInteractState::Dragging:
      if (canDrop) {
        DropHeldPiece();
      } else {
        // The state goes back to Idle before anything is rendered, because ShownCell and
        // SlotCarried would otherwise still leave the piece out.
        Game.InteractState = TInteractState::Idle;
        port_.RenderBoard();
        SetStealIndex(-1);
        port_.PlaySfx(sounds::Leave);
      }
      break;
    case TInteractState::Removing:
      Game.RemovePiece(Game.HoverPoint);
      break;
    case TInteractState::Idle:
      break;
  }
  port_.InvalidateBoardArea();
}

void TVeloraScreen::DropHeldPiece() {
  // Read before the drop, as DropPiece may change the game's state.
  const bool fromHand = Game.FromHand;
  Game.DropPiece(Game.HoverPoint);
  // A piece from the hand that forms a mill leaves the hand where it is (no
  // slide follows until the removal is done): the panel must show one piece
  // fewer now, without the gap of the carried slot.
  if (fromHand) port_.RenderHand();
}

void TVeloraScreen::DrawBoxMouseLeave() {
  bool repaint = false;
  // Only hover state is reset. InteractState and LastPointerPos stay, so a carried piece is still
  // held and keeps its last place.
  if (Game.HoverPoint != NoPoint) {
    Game.HoverPoint = NoPoint;
    port_.RenderBoard();
    repaint = true;
  }
  if (NotificationHover) {
    NotificationHover = false;
    RenderNotificationNow();
    repaint = true;
  }
  if (repaint) port_.InvalidateBoardArea();
}

void TVeloraScreen::DrawBoxClick() {
  if (NotificationHover) Notification.FastFade();
}

void TVeloraScreen::FormKeyPress(wchar_t key) {
  switch (key) {
    case L'h':
      ClearHighlights();
      // Without a point under the pointer the key just clears the highlights.
      if (IsBoardPoint(Game.HoverPoint))
        for (const TPointAddr& p : Neighbours(Game.HoverPoint)) HighlightPoint(p);
      Game.HighlightColor = NeighbourHighlightColor;
      port_.RenderBoard();
      port_.InvalidateBoardArea();
      break;
    case L'a':
      Game.HighlightColor = AllPointsHighlightColor;
      ClearHighlights();
      for (const TPointAddr& p : AllPoints()) HighlightPoint(p);
      port_.RenderBoard();
      port_.InvalidateBoardArea();
      break;
    case 27:
      // The held piece goes back where it came from; a removal that is due
      // stays due (the rules decide that).
      Game.CancelHold();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- bottom bar

TRect TVeloraScreen::ButtonDrawRect(int index) const {
  TRect r = Layout.ButtonRects[static_cast<std::size_t>(index)];
  if (ButtonPressed && index == HoverButton) r = InflateRect(r, -3, -3);
  if (index >= 1) r = OffsetRect(r, 0, MenuButtonOffset(index, Menu.Progress, r.Height()));
  return r;
}

bool TVeloraScreen::ButtonInSight(int index) const {
  if (index == 0) return true;
  const int h = Layout.ButtonRects[static_cast<std::size_t>(index)].Height();
  // For a button 60 high, an offset of 64 still counts as in sight and 65 does not.
  return MenuButtonOffset(index, Menu.Progress, h) < h + 5;
}

void TVeloraScreen::ButtonBoxMouseMove(int x, int y) {
  const int previous = HoverButton;
  HoverButton = HitTestButton(Layout, {x, y});
  // The hit test works on the resting rectangles and knows nothing of the menu's progress, so
  // buttons that have slid away are filtered out here.
  if (HoverButton >= 0 && !ButtonInSight(HoverButton)) HoverButton = -1;
  port_.SetButtonBarCursor(HoverButton >= 0 ? TScreenCursor::HandPoint : TScreenCursor::Default);
  // While the menu moves, MenuAnimTimer repaints the bar at each tick anyway.
  if (HoverButton != previous && !port_.TimerEnabled(TScreenTimer::MenuAnim)) port_.InvalidateButtonBar();
}

void TVeloraScreen::ButtonBoxMouseLeave() {
  if (HoverButton == -1) return;
  HoverButton = -1;
  port_.InvalidateButtonBar();
}

void TVeloraScreen::ButtonBoxMouseDown(int x, int y) {
  ButtonBoxMouseMove(x, y);
  if (HoverButton != -1 && !ButtonPressed) {
    ButtonPressed = true;
    port_.InvalidateButtonBar();
  }
}

void TVeloraScreen::ButtonBoxMouseUp(int x, int y) {
  ButtonBoxMouseMove(x, y);
  if (ButtonPressed) {
    ButtonPressed = false;
    port_.InvalidateButtonBar();
  }
  port_.PlaySfx(sounds::Interact);
  switch (HoverButton) {
    case 0: {
      // Read once, so that Toggle and the timer below cannot disagree.
      const bool animate = port_.AnimationsEnabled();
      Menu.Toggle(animate);
      port_.InvalidateButtonBar();
      if (animate) port_.SetTimerEnabled(TScreenTimer::MenuAnim, true);
      break;
    }
    case 1:
      if (port_.AnimationsEnabled()) {
        StartRestart();
      } else {
        Game.NewGame();
      }
      break;
    case 2:
      port_.ShowSettings();
      break;
    case 3:
      port_.ShowCredits();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- animations

void TVeloraScreen::StartHandSlide() { port_.SetTimerEnabled(TScreenTimer::DrawerAnimation, true); }

void TVeloraScreen::StartRestart() {
  port_.SetTimerEnabled(TScreenTimer::DrawerAnimation, true);
  port_.SetTimerEnabled(TScreenTimer::RunAnimation, true);
}

void TVeloraScreen::MenuAnimTimer() {
  if (Menu.Tick()) port_.SetTimerEnabled(TScreenTimer::MenuAnim, false);
  port_.InvalidateButtonBar();
}

void TVeloraScreen::DrawerAnimationTimer() {
  // The result is a set of bits, so one tick can both switch the hands and finish the slide; the
  // switch is handled first because the finish test reads HandPlayer.
  const unsigned result = Slide.Tick(Layout.HandRect.Width());
  if (result & THandSlide::SwitchHands) {
    Game.HandPlayer = Game.Turn;
    port_.RenderHand();
  }
  if (result & THandSlide::Finished) {
    // A turn that ended after the switch of this slide (a quick move while
    // the panel came back) still needs its own slide: the next one starts at
    // once, so the panel never rests on the player who is not to move.
    if (Game.HandPlayer == Game.Turn || !Game.GameActive)
      port_.SetTimerEnabled(TScreenTimer::DrawerAnimation, false);
  }
  port_.InvalidateBoardArea();
}

void TVeloraScreen::RunAnimationTimer() {
  // The hand panel waits out of sight while the pieces fall.
  if (Slide.Progress >= 50 && Slide.Progress <= 60) {
    port_.SetTimerEnabled(TScreenTimer::DrawerAnimation, false);
    // A slide step may pass the middle, so 50 to 60 is accepted and pulled back: 53 becomes 50.
    // With its timer off the slide stays there, and later ticks of the fall find 50 again and
    // change nothing.
    Slide.Progress = 50;
  }
  if (!RestartFallStep(Game.Rings, Layout.BoardRect, Random)) {
    port_.SetTimerEnabled(TScreenTimer::RunAnimation, false);
    // Takes the panel on from where it was held, now that the fall is over.
    port_.SetTimerEnabled(TScreenTimer::DrawerAnimation, true);
    // Lays the points out again after the fall has moved them; it must come before the RenderBoard
    // call below.
    ComputeLayout();
    Game.NewGame();
  }
  port_.RenderBoard();
  port_.InvalidateBoardArea();
}

void TVeloraScreen::AnimateNotificationTimer() {
  const TNotificationLife::TTick tick = Notification.Tick();
  if (tick.Stop) port_.SetTimerEnabled(TScreenTimer::AnimateNotification, false);
  if (tick.Repaint) port_.InvalidateBoardArea();
}

void TVeloraScreen::Notify(const std::wstring& text) {
  port_.PlaySfx(sounds::Notif);
  Notification.Show();
  NotificationText = text;
  // Must follow the new text, because the bitmap is rendered from it.
  RenderNotificationNow();
  port_.SetTimerEnabled(TScreenTimer::AnimateNotification, true);
  // Repaints at once instead of waiting for the next paint, so the message is visible before the
  // caller goes on.
  port_.RepaintBoardArea();
}

void TVeloraScreen::RenderNotificationNow() {
  // Each line feeds the next: the size of the fresh bitmap gives the rectangle, and that gives the
  // close mark.
  NotificationSize = port_.RenderNotification();
  NotificationRect = NotificationRectFor(NotificationSize);
  CloseMarkRect = CloseMarkRectFor(NotificationRect);
}

}  // namespace quarn
