// A 0.25 s VyIntAnim moving a panel on a shown form, as the controls' hover
// and press transitions do: the real duration of the run, the number of steps
// that reached the panel, the time the user-interface thread spends on each
// step's write, and the worker's round trip for it (queueing the write, the
// user-interface thread waking up, the write, the answer). Several runs
// without and with latency adjustments; median and 95th percentile.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/common/figures.h"
#include "desktop/application.h"
#include "desktop/extctrls.h"
#include "desktop/forms.h"
#include "vyn/animation/component.h"

namespace {

using bench::Now;

struct Figures {
  double median = 0;
  double p95 = 0;
};

Figures Percentiles(std::vector<double> ms) {
  if (ms.empty()) return {};
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

void Report(const char* what, const std::vector<double>& ms, const char* unit = "ms") {
  const Figures f = Percentiles(ms);
  std::printf("  %-44s median %8.3f %s   p95 %8.3f %s   (%zu samples)\n", what, f.median, unit, f.p95, unit,
              ms.size());
}

// Times every move on the user-interface thread.
class TimedPanel : public desktop::TPanel {
 public:
  using TPanel::TPanel;
  std::vector<double> writes;
  void SetBounds(int left, int top, int width, int height) override {
    const double t0 = Now();
    TPanel::SetBounds(left, top, width, height);
    writes.push_back(Now() - t0);
  }
};

// Times each step's hand-over from the worker's side.
class TimedAnim : public vyn::VyIntAnim {
 public:
  using VyIntAnim::VyIntAnim;
  std::vector<double> roundTrips;  // worker thread only, read after the run

 protected:
  void DoStepValue() override {
    const double t0 = Now();
    VyIntAnim::DoStepValue();
    roundTrips.push_back(Now() - t0);
  }
};

bool RunUntil(const std::function<bool()>& done, int milliseconds) {
  const double end = Now() + milliseconds;
  while (!done()) {
    if (Now() > end) return false;
    desktop::Application->ProcessMessages();
    MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  return true;
}

void Measure(desktop::TForm& form, TimedPanel& panel, bool latency, int runs) {
  std::printf("%s\n", latency ? "with LatencyAdjustments and LatencyCanSkipSteps" : "without latency adjustments");
  std::vector<double> durations, applied, writes, trips;
  for (int run = 0; run < runs; ++run) {
    panel.SetLeft(0);
    panel.writes.clear();
    auto* anim = new TimedAnim(&form);
    anim->SetComponent(&panel);
    anim->SetPropertyName(L"Left");
    anim->SetStartValue(0);
    anim->SetEndValue(300);
    anim->SetDuration(0.25f);
    anim->SetLatencyAdjustments(latency);
    double finishedAt = 0;
    anim->OnFinish = [&](desktop::TObject*) { finishedAt = Now(); };
    const double started = Now();
    anim->Start();
    const bool ok = RunUntil([&] { return finishedAt != 0 && anim->Thread()->Finished(); }, 20000);
    if (!ok || panel.Left() != 300) {
      std::printf("  run %d: did not finish (left %d)\n", run + 1, panel.Left());
      delete anim;
      continue;
    }
    const double duration = finishedAt - started;
    std::printf("  run %d: real duration %7.1f ms, steps applied %zu of %d\n", run + 1, duration,
                panel.writes.size(), anim->TotalStep());
    durations.push_back(duration);
    applied.push_back(static_cast<double>(panel.writes.size()));
    writes.insert(writes.end(), panel.writes.begin(), panel.writes.end());
    trips.insert(trips.end(), anim->roundTrips.begin(), anim->roundTrips.end());
    delete anim;
  }
  Report("real duration of the 0.25 s animation", durations);
  Report("steps applied per run", applied, "  ");
  Report("user-interface thread per step (the write)", writes);
  Report("worker's round trip per step (hand-over)", trips);
}

}  // namespace

int main() {
  desktop::Application->Initialize();
  desktop::TForm form(nullptr);
  form.SetBorderStyle(desktop::TFormBorderStyle::bsNone);
  form.SetBounds(20, 20, 500, 160);
  auto* panel = new TimedPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 40, 120, 60);
  panel->SetCaption(L"moving");
  form.Show();
  RunUntil([] { return false; }, 300);  // let the window settle
  std::printf("VyIntAnim, 0.25 s, Left 0 -> 300 of a panel on a shown form (25 steps, 10 ms apart)\n");
  Measure(form, *panel, false, 10);
  Measure(form, *panel, true, 10);
  return 0;
}
