#include "vyn/animation/utils.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <random>
#include <thread>

#include "desktop/types.h"

namespace vyn {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Truncation and rounding into the int range; NaN counts as 0.
int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int TruncToInt(double value) { return ClampToInt(std::trunc(value)); }

int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(desktop::Round64(value));
}

double Sign(double value) { return value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0); }

int RandomBelow(int bound) {
  thread_local std::mt19937 generator = [] {
    std::seed_seq seed{static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()),
                       static_cast<unsigned>(std::hash<std::thread::id>()(std::this_thread::get_id()))};
    return std::mt19937(seed);
  }();
  return std::uniform_int_distribution<int>(0, bound - 1)(generator);
}

// Dips against the direction to about -delta/5 during the first fifth of the
// steps, then rises towards delta. The rise takes the sign of delta on every
// term, so that a falling animation is the mirror image of a rising one
// instead of leaping past its end value.
double Spring(int step, int total, double delta) {
  const double s = Sign(delta);
  const double u = (total - 1) / 5.0;
  const double t = delta / 5.0;
  const double q = (t + delta) * s;
  if (step < u) return s * std::pow(std::fabs(t), 1.0 - step / u) - t;
  return s * q - t - s * std::pow(std::fabs(q), 1.0 - (step - u) / (total - u));
}

class SystemClock final : public VyAnimationClock {
 public:
  std::int64_t Microseconds() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Sleep(int milliseconds) override {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};

}  // namespace

double AnimationValue(VyAnimationKind kind, int step, int total, double delta) {
  if (total < 2) return kind == VyAnimationKind::Wobbly || kind == VyAnimationKind::Pulse ? 0.0 : delta;
  const double p = static_cast<double>(step) / (total - 1);
  const double s = Sign(delta);
  const double size = std::fabs(delta);
  switch (kind) {
    case VyAnimationKind::Linear: return p * delta;
    case VyAnimationKind::Exponential: return s * (std::pow(size + 1, p) - 1);
    case VyAnimationKind::ReverseExpo: return delta - s * (std::pow(size + 1, 1 - p) - 1);
    case VyAnimationKind::Random: return static_cast<double>(RandomBelow(total)) / total * delta;
    case VyAnimationKind::Spring: return Spring(step, total, delta);
    case VyAnimationKind::Sinus: return std::sin(p * kPi / 2) * delta;
    case VyAnimationKind::SinusArc:
      // The second half is (sin((p + 1) pi) / 2 + 1) * delta written with
      // sin((p + 1) pi) = -sin((1 - p) pi), which is exactly 0 at p = 1, so
      // the curve ends on delta instead of a hair below it.
      if (p <= 0.5) return std::sin(p * kPi) / 2 * delta;
      return delta - std::sin((1 - p) * kPi) / 2 * delta;
    case VyAnimationKind::Wobbly: return std::sin(p * 2 * kPi) * delta;
    case VyAnimationKind::Pulse: return std::sin(p * kPi) * delta;
  }
  return p * delta;
}

int AnimationIntValue(int base, double offset) {
  const double value = static_cast<double>(base) + std::trunc(offset);
  return ClampToInt(value);
}

VyStepPlan AnimationStepPlan(int steps, float duration) {
  VyStepPlan plan;
  const double seconds = static_cast<double>(duration);
  if (steps >= 1) {
    plan.TotalStep = std::max(steps, 2);
    plan.SleepStep = std::max(TruncToInt(seconds * 1000.0 / plan.TotalStep), 1);
  } else if (seconds != 0) {
    plan.TotalStep = std::max(RoundToInt(seconds * 100.0), 2);
    plan.SleepStep = 10;
  } else {
    plan.TotalStep = 2;
    plan.SleepStep = 1;
  }
  return plan;
}

VyDelayPlan AnimationDelayPlan(float delay) {
  VyDelayPlan plan;
  const int ms = RoundToInt(static_cast<double>(delay) * 1000.0);
  if (ms <= 0) return plan;
  plan.Segment = ms % 100 == 0 ? 100 : (ms % 10 == 0 ? 10 : 1);
  plan.Count = ms / plan.Segment;
  return plan;
}

VyStepSleep AnimationStepSleep(int stepValue, int totalStep, int sleepStep, bool latencyAdjustments,
                               bool canSkipSteps, std::int64_t elapsedMs) {
  VyStepSleep result;
  result.StepValue = stepValue;
  if (stepValue >= totalStep - 1 || sleepStep <= 0) return result;
  std::int64_t wait = sleepStep;
  if (latencyAdjustments) {
    const std::int64_t elapsed = std::max<std::int64_t>(elapsedMs, 0);
    wait = std::max<std::int64_t>(wait - elapsed, 0);
    if (canSkipSteps && elapsed >= 2 * static_cast<std::int64_t>(sleepStep)) {
      const std::int64_t skipped = static_cast<std::int64_t>(stepValue) + elapsed / sleepStep - 1;
      result.StepValue = static_cast<int>(std::min<std::int64_t>(skipped, totalStep - 2));
    }
  }
  result.WaitMs = static_cast<int>(wait);
  return result;
}

VyAnimationClock& SystemAnimationClock() {
  static SystemClock clock;
  return clock;
}

desktop::TPersistent* ResolvePropertyPath(desktop::TPersistent* Object, std::wstring& Path) {
  if (Object == nullptr) throw desktop::EPropertyError(L"No object to resolve " + Path + L" on");
  const std::size_t dot = Path.find(L'.');
  if (dot == std::wstring::npos) return Object;
  const std::wstring part = Path.substr(0, dot);
  const desktop::TPropInfo* info = desktop::GetPropInfo(*Object, part);
  if (info == nullptr) throw desktop::EPropertyError(L"Property " + part + L" does not exist");
  if (info->Kind != desktop::TTypeKind::Object || !info->Readable()) {
    throw desktop::EPropertyError(L"Property " + info->Name + L" is not an object");
  }
  desktop::TPersistent* next = info->Getter(*Object).AsObject();
  if (next == nullptr) throw desktop::EPropertyError(L"Property " + info->Name + L" holds no object");
  Path.erase(0, dot + 1);
  return ResolvePropertyPath(next, Path);
}

desktop::TTypeKind GetPropertyKind(desktop::TPersistent* Object, const std::wstring& Path) {
  std::wstring name = Path;
  desktop::TPersistent* holder = ResolvePropertyPath(Object, name);
  const desktop::TPropInfo* info = desktop::GetPropInfo(*holder, name);
  if (info == nullptr) throw desktop::EPropertyError(L"Property " + name + L" does not exist");
  return info->Kind;
}

desktop::TValue GetPropertyValue(desktop::TPersistent* Object, const std::wstring& Path) {
  std::wstring name = Path;
  desktop::TPersistent* holder = ResolvePropertyPath(Object, name);
  return desktop::GetPropValue(*holder, name);
}

void SetPropertyValue(desktop::TPersistent* Object, const std::wstring& Path, const desktop::TValue& Value) {
  std::wstring name = Path;
  desktop::TPersistent* holder = ResolvePropertyPath(Object, name);
  desktop::SetPropValue(*holder, name, Value);
}

}  // namespace vyn
