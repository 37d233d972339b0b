#include "game/ui/velora_anim.h"

#include <algorithm>
#include <cmath>

namespace quarn {

using desktop::Round;

int MenuButtonOffset(int index, int menuProgress, int rectHeight) {
  if (index < 1) return 0;
  double f = (menuProgress - 33.0 * (3 - index)) / 33.0;
  f = std::clamp(f, 0.0, 1.0);
  return Round(f * (rectHeight + 5));
}

std::uint8_t MenuLessOpacity(int menuProgress) {
  const int p = std::clamp(menuProgress, 0, 100);
  return static_cast<std::uint8_t>(255 - Round(p / 100.0 * 255));
}

void TMenuBar::Toggle(bool animate) {
  Open = !Open;
  Step = Open ? -MenuAnimStep : MenuAnimStep;
  if (!animate) Progress = (Progress == MenuOpened) ? MenuClosed : MenuOpened;
}

bool TMenuBar::Tick() {
  Progress = std::clamp(Progress + Step, MenuOpened, MenuClosed);
  return Progress == MenuOpened || Progress == MenuClosed;
}

int THandSlide::OffsetAt(int progress, int width) {
  const double w = std::max(width, 0);
  if (progress <= 50) return -Round(std::pow(w, progress / 50.0));
  return Round(std::pow(w, (progress - 50) / 50.0)) - width;
}

unsigned THandSlide::Tick(int width) {
  unsigned result = None;
  Progress = std::min(Progress + 10, 100);
  Offset = OffsetAt(Progress, width);
  if (Progress == 50) result |= SwitchHands;
  if (Progress == 100) {
    Offset = 0;
    Progress = 0;
    result |= Finished;
  }
  return result;
}

bool RestartFallStep(TOneBased<TRing, 3>& rings, const desktop::TRect& boardRect,
                     const std::function<int(int)>& random) {
  bool moved = false;
  for (TRing& ring : rings) {
    for (TRingPoint& point : ring.Points) {
      if (point.Piece == CellEmpty) continue;
      if (point.Center.Y + boardRect.Top < boardRect.Bottom + 100) {
        point.Center.Y += 20 + random(60);
        moved = true;
      }
    }
  }
  return moved;
}

TNotificationLife::TTick TNotificationLife::Tick() {
  TTick t;
  Life -= Step;
  if (Life <= 0) {
    Life = 0;
    t.Stop = true;
  }
  t.Repaint = Life < 255;
  return t;
}

bool TNotificationLife::FastFade() {
  if (Life < 256) return false;
  Life = 255;
  Step = NotificationStepFast;
  return true;
}

}  // namespace quarn
