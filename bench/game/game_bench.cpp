// Costs of the game window: one full redraw of the board area (layout, hand
// panel, board, composition) at the design size and at 3840 x 2160, one
// pointer move that changes the hovered point (hit test, board render and the
// repaint that follows), and the CPU the running game uses while nobody
// touches it. Prints median and 95th percentile.
//
// Runs from the build's bin folder (the default textures are ./Assets).

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/application.h"
#include "desktop/bitmap.h"
#include "game/ui/velora_ui.h"

namespace {

double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) * 1000.0 / frequency;
}

void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  const double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  std::printf("%-48s median %8.3f ms   p95 %8.3f ms   (%zu runs)\n", what, median, p95, ms.size());
}

void MidGame(quarn::TVeloraScreen& s) {
  using namespace quarn;
  TVeloraGame& g = s.Game;
  g.NewGame();
  const TPointAddr white[] = {{1, 1}, {1, 2}, {2, 4}, {3, 6}, {3, 7}};
  const TPointAddr black[] = {{1, 5}, {2, 2}, {2, 8}, {3, 3}};
  for (auto p : white) g.SetCell(p, CellWhite);
  for (auto p : black) g.SetCell(p, CellBlack);
  g.WhiteInHand = 4;
  g.BlackInHand = 5;
  g.Highlights.Add({1, 3});
  g.Highlights.Add({1, 5});
  g.HighlightColor = desktop::RGBColor(255, 0, 0);
}

void MeasureSize(quarn::TVeloraForm& form, int width, int height) {
  form.SetClientSize(width, height);
  quarn::TVeloraScreen& s = form.Screen();
  MidGame(s);
  desktop::TBitmap target(form.DrawBox->Width(), form.DrawBox->Height(), desktop::TPixelFormat::pf24bit);
  std::printf("client %d x %d, board area %d x %d, board %d x %d\n", width, height, form.DrawBox->Width(),
              form.DrawBox->Height(), s.Layout.BoardRect.Width(), s.Layout.BoardRect.Height());

  const double t0 = Now();
  form.ComputeLayout();
  form.RenderHand();
  form.RenderBoard();
  form.PaintBoardArea(*target.Canvas());
  std::printf("  first redraw (pictures scaled to the new size)   %8.3f ms\n", Now() - t0);

  std::vector<double> redraw;
  for (int i = 0; i < 100; ++i) {
    const double a = Now();
    form.ComputeLayout();
    form.RenderHand();
    form.RenderBoard();
    form.PaintBoardArea(*target.Canvas());
    redraw.push_back(Now() - a);
  }
  Report("  ComputeLayout + RenderHand + RenderBoard + paint", redraw);
  std::vector<double> hand, board, paint;
  for (int i = 0; i < 40; ++i) {
    double a = Now();
    form.RenderHand();
    hand.push_back(Now() - a);
    a = Now();
    form.RenderBoard();
    board.push_back(Now() - a);
    a = Now();
    form.PaintBoardArea(*target.Canvas());
    paint.push_back(Now() - a);
  }
  Report("    of which RenderHand", hand);
  Report("    of which RenderBoard", board);
  Report("    of which the paint (DrawBoxPaint)", paint);

  std::vector<double> move;
  const desktop::TPoint a = s.Game.Rings[1].Points[3].Center;
  const desktop::TPoint b = s.Game.Rings[2].Points[6].Center;
  for (int i = 0; i < 100; ++i) {
    const desktop::TPoint p = (i % 2) ? a : b;
    const double t = Now();
    s.DrawBoxMouseMove(p.X, p.Y);
    form.PaintBoardArea(*target.Canvas());
    move.push_back(Now() - t);
  }
  Report("  pointer move changing the hovered point + paint", move);
}

// The game window shown at its design size with the message loop running and
// nobody touching it: the CPU this process uses over ten seconds.
void MeasureIdle(quarn::TVeloraForm& form) {
  form.SetClientSize(1104, 738);
  form.Screen().Game.NewGame();
  form.Show();
  const auto pump = [](double ms) {
    const double end = Now() + ms;
    while (Now() < end) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      desktop::Application->ProcessMessages();
    }
  };
  pump(3000);  // the first paints and the one-shot timer
  const auto cpu = [] {
    FILETIME c, e, k, u;
    GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u);
    const auto v = [](FILETIME f) { return (static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
    return static_cast<double>(v(k) + v(u)) / 10000.0;  // ms
  };
  const double before = cpu();
  const double t0 = Now();
  pump(10000);
  const double used = cpu() - before;
  const double elapsed = Now() - t0;
  std::printf("idle game over %.1f s: %.1f ms of CPU = %.2f %% of one core\n", elapsed / 1000.0, used,
              used * 100.0 / elapsed);
}

}  // namespace

int main() {
  desktop::Application->Initialize();
  auto* form = desktop::Application->CreateForm<quarn::TVeloraForm>(std::vector<std::wstring>{});
  MeasureSize(*form, 1104, 738);
  MeasureSize(*form, 3840, 2160);
  MeasureIdle(*form);
  std::fflush(stdout);
  return 0;
}
