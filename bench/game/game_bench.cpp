// Costs of the game window, each as a ratio to a baseline measured in the
// same run (absolute times on these machines vary from run to run):
//
//   full redraw      layout, the hand panel and the board's points drawn anew
//                    (the board's stretched picture is kept per size) and
//                    the whole board area painted;
//   hover            a pointer move that changes the hovered point, and the
//                    repaint of what the window is told to repaint;
//   drag step        the carried piece moved by 10 pixels, and its repaint;
//   hand slide frame one tick of the hand panel's slide, and its repaint;
//
// each against one BitBlt of the window's whole client area at the same size
// (a 32-bit DIB into a 24-bit one, the kind of bitmap the repaints here go
// into), at the design size 1104 x 738 and at 3840 x 2160; and
//
//   start to first frame  Quarn.exe from its start to its first painted frame,
//                    against a minimal window program of ours that paints
//                    with GDI+ (minimal_form.exe: the application object, a
//                    form and a paint box of our desktop library), started
//                    the same way; also against the same window made with the
//                    bare system calls (minimal_window.exe).
//
// Each prints one line "name: ratio R (ours X ms, baseline Y ms)" with the
// medians. A repaint is done as the window paints: for each rectangle the
// window was asked to repaint, a buffer of its size, the form's painting
// (backdrop, board area, bottom bar) into it and the buffer copied into a
// bitmap of the client's size. Last, the CPU the running game uses while
// nobody touches it.
//
// Runs from the build's bin folder (the default textures are ./Assets). The
// start is measured first, while this process has no window of its own.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/application.h"
#include "desktop/bitmap.h"
#include "game/ui/velora_ui.h"
#include "bench/common/figures.h"
#include "bench/common/first_frame.h"

namespace {

using bench::Median;
using bench::Now;
using bench::PrintRatio;

using desktop::TRect;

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

// One measurement size: the baseline copy and what the window repaints.
class TSizeBench {
 public:
  TSizeBench(quarn::TVeloraForm& form, int width, int height)
      : form_(form),
        width_(width),
        height_(height),
        source_(width, height, desktop::TPixelFormat::pf32bit),
        client_(width, height, desktop::TPixelFormat::pf24bit) {
    form_.SetClientSize(width, height);
    form_.ComputeSizes();
    form_.ComputeLayout();
    MidGame(form_.Screen());
    form_.RedrawAll();
    boardArea_.reset(new desktop::TBitmap(form_.DrawBox->Width(), form_.DrawBox->Height(),
                                          desktop::TPixelFormat::pf24bit));
    form_.OnBoardAreaDamage = [this](const TRect& r) { damage_.push_back(r); };
    // The title bar is a window of its own, which a repaint of the board
    // area does not touch.
    form_.MenuBar->SetVisible(false);
  }
  ~TSizeBench() {
    ReleaseDC(nullptr, screen_);
    form_.OnBoardAreaDamage = nullptr;
    form_.MenuBar->SetVisible(true);
  }

  std::string Name(const char* what) const {
    return std::string(what) + " " + std::to_string(width_) + "x" + std::to_string(height_);
  }

  // One copy of the whole client area.
  double Baseline() {
    HDC dst = client_.Canvas()->Handle();
    HDC src = source_.Canvas()->Handle();
    const double t = Now();
    BitBlt(dst, 0, 0, width_, height_, src, 0, 0, SRCCOPY);
    GdiFlush();
    return Now() - t;
  }

  // The window's paint of the area r (client pixels), as the window does it:
  // a buffer of the area's size, the form's drawing (backdrop, board area,
  // bottom bar) into it, the buffer copied out.
  void PaintClient(const TRect& r) {
    HDC buffer = CreateCompatibleDC(screen_);
    HBITMAP bitmap = CreateCompatibleBitmap(screen_, r.Width(), r.Height());
    HGDIOBJ old = SelectObject(buffer, bitmap);
    SetViewportOrgEx(buffer, -r.Left, -r.Top, nullptr);
    form_.PaintTo(buffer, 0, 0);
    SetViewportOrgEx(buffer, 0, 0, nullptr);
    BitBlt(client_.Canvas()->Handle(), r.Left, r.Top, r.Width(), r.Height(), buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, old);
    DeleteObject(bitmap);
    DeleteDC(buffer);
  }

  // What the window was told to repaint since the last call, painted.
  void PaintDamage() {
    const int dx = form_.DrawBox->Left();
    const int dy = form_.DrawBox->Top();
    for (const TRect& r : damage_) PaintClient({r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy});
    damage_.clear();
    GdiFlush();
  }

  // Runs op `runs` times with a baseline copy before each, and prints the ratio.
  void Measure(const char* what, int runs, const std::function<void(int)>& op) {
    std::vector<double> ours, baseline;
    for (int i = 0; i < runs; ++i) {
      baseline.push_back(Baseline());
      const double t = Now();
      op(i);
      ours.push_back(Now() - t);
    }
    PrintRatio(Name(what), ours, baseline);
  }

  void Run() {
    quarn::TVeloraScreen& s = form_.Screen();
    using quarn::TInteractState;

    // Full redraw: the layout, the layers drawn anew, the whole board area.
    Measure("full redraw", 40, [&](int) {
      form_.ComputeLayout();
      form_.RedrawAll();
      form_.PaintBoardArea(*boardArea_->Canvas());
      GdiFlush();
      damage_.clear();
    });

    // Hover: back and forth between two points far apart.
    const desktop::TPoint a = s.Game.Rings[1].Points[3].Center;
    const desktop::TPoint b = s.Game.Rings[2].Points[6].Center;
    s.DrawBoxMouseMove(a.X, a.Y);
    PaintDamage();
    Measure("hover", 60, [&](int i) {
      const desktop::TPoint p = (i % 2) ? a : b;
      s.DrawBoxMouseMove(p.X, p.Y);
      PaintDamage();
    });
    // Drag step: a white piece taken from its point and carried over the
    // board's empty middle (no point under the pointer), 10 pixels at a time.
    const desktop::TPoint from = s.Game.Rings[2].Points[4].Center;
    s.Game.Turn = quarn::PlayerWhite;
    s.Game.Highlights.Clear();
    s.DrawBoxMouseMove(from.X, from.Y);
    s.DrawBoxMouseDown(from.X, from.Y);
    const TRect board = s.Layout.BoardRect;
    const int x0 = board.Left + board.Width() / 2 - 40;
    const int y0 = board.Top + board.Height() / 2;
    s.DrawBoxMouseMove(x0, y0);
    PaintDamage();
    if (s.Game.InteractState == TInteractState::Dragging) {
      Measure("drag step", 60, [&](int i) {
        s.DrawBoxMouseMove(x0 + (i % 2 ? 0 : 10), y0);
        PaintDamage();
      });
    } else {
      std::printf("%s: not measured (the piece was not dragged)\n", Name("drag step").c_str());
    }
    s.FormKeyPress(27);
    PaintDamage();

    // Hand slide: every tick of whole slides (five out, the switch, five in).
    std::vector<double> ours, baseline;
    for (int slide = 0; slide < 6; ++slide) {
      s.Game.Turn = s.Game.Turn == quarn::PlayerWhite ? quarn::PlayerBlack : quarn::PlayerWhite;
      s.Slide = quarn::THandSlide{};
      for (int tick = 0; tick < 10; ++tick) {
        baseline.push_back(Baseline());
        const double t = Now();
        s.DrawerAnimationTimer();
        PaintDamage();
        ours.push_back(Now() - t);
      }
    }
    form_.DrawerAnimation->SetEnabled(false);
    PrintRatio(Name("hand slide frame"), ours, baseline);
  }

 private:
  quarn::TVeloraForm& form_;
  int width_;
  int height_;
  desktop::TBitmap source_;
  desktop::TBitmap client_;
  std::unique_ptr<desktop::TBitmap> boardArea_;
  std::vector<TRect> damage_;  // board-area pixels
  HDC screen_ = GetDC(nullptr);  // what the window's paint buffers are made compatible with
};

// ---------------------------------------------------------------- idle

// The game window shown at its design size with the message loop running and
// nobody touching it: the CPU this process uses over twenty seconds.
void MeasureIdle(quarn::TVeloraForm& form) {
  form.SetClientSize(1104, 738);
  form.Screen().Game.NewGame();
  form.Show();
  const auto pump = [](double ms) {
    const double end = Now() + ms;
    // Sleeps until a message comes or the time is up, so that the loop
    // itself adds no wake-ups to what the game costs.
    for (double left = ms; left > 0; left = end - Now()) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left) + 1, QS_ALLINPUT);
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
  pump(20000);
  const double used = cpu() - before;
  const double elapsed = Now() - t0;
  std::printf("idle game over %.1f s: %.1f ms of CPU = %.2f %% of one core\n", elapsed / 1000.0, used,
              used * 100.0 / elapsed);
  form.Hide();
}

}  // namespace

// Without arguments everything is measured; "draw", "start" or "idle" pick
// one part.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  desktop::Application->Initialize();
  if (only.empty() || only == "start") bench::MeasureStart(L"Quarn.exe", "start to first frame");
  if (only == "start") return 0;
  auto* form = desktop::Application->CreateForm<quarn::TVeloraForm>(std::vector<std::wstring>{});
  form->Settings.SoundsEnabled = false;
  form->Settings.AnimationsEnabled = true;
  // The pictures are decoded in the background after the start.
  const double deadline = Now() + 60000;
  while (form->LoadingAssets() && Now() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    desktop::Application->ProcessMessages();
  }
  if (only.empty() || only == "draw") {
    for (const auto& size : {std::pair{1104, 738}, std::pair{3840, 2160}}) {
      TSizeBench bench(*form, size.first, size.second);
      bench.Run();
    }
  }
  if (only.empty() || only == "idle") MeasureIdle(*form);
  std::fflush(stdout);
  return 0;
}
