#include "vyn/animation/main.h"

namespace vyn {

VyAsyncAnim::VyAsyncAnim() = default;
VyAsyncAnim::~VyAsyncAnim() = default;

void VyAsyncAnim::SetDuration(float seconds) {
  if (seconds >= 0) duration_ = seconds;
}

void VyAsyncAnim::SetDelayMaxSegment(int value) {
  if (value >= 0) delayMaxSegment_ = value;
}

void VyAsyncAnim::SetSteps(int value) {
  if (value >= 1) steps_ = value;
}

void VyAsyncAnim::SetRunning(bool value) {
  if (value == Running()) return;
  if (value) {
    Start();
  } else {
    Stop();
  }
}

float VyAsyncAnim::Percent() const {
  if (!Running() || totalStep_ <= 0) return 1.0f;
  return static_cast<float>(StepValue()) / static_cast<float>(totalStep_);
}

void VyAsyncAnim::Start() {
  if (Status() != VyTaskStatus::Stopped) return;
  stepValue_ = 0;
  const VyStepPlan plan = AnimationStepPlan(steps_, duration_);
  totalStep_ = plan.TotalStep;
  sleepStep_ = plan.SleepStep;
  status_ = VyTaskStatus::Running;
  // With FreeOnFinish the object may be deleted inside Run: nothing follows.
  Run();
}

void VyAsyncAnim::Stop() { cancelled_ = true; }

bool VyAsyncAnim::DoDelay() {
  const VyDelayPlan plan = AnimationDelayPlan(delay_);
  for (int i = 0; i < plan.Count; ++i) {
    Clock().Sleep(plan.Segment);
    if (Cancelled()) return false;
  }
  return !Cancelled();
}

void VyAsyncAnim::Run() {
  if (!DoDelay()) return;
  if (OnStart) OnStart();
  stepValue_ = 0;
  std::int64_t t0 = 0;
  for (;;) {
    if (StepValue() >= totalStep_) {
      if (Cancelled()) return;
      status_ = VyTaskStatus::Stopped;
      if (OnFinish) OnFinish();
      if (freeOnFinish_) delete this;
      return;
    }
    if (Cancelled()) return;
    DoStep();
    if (latencyAdjustments_) t0 = Clock().Microseconds();
    if (OnStep) OnStep();
    if (Cancelled()) return;
    const std::int64_t elapsedMs = latencyAdjustments_ ? (Clock().Microseconds() - t0) / 1000 : 0;
    const VyStepSleep sleep = AnimationStepSleep(StepValue(), totalStep_, sleepStep_, latencyAdjustments_,
                                                 latencyCanSkipSteps_, elapsedMs);
    if (sleep.WaitMs > 0) Clock().Sleep(sleep.WaitMs);
    stepValue_ = sleep.StepValue + 1;
  }
}

void VyAsyncIntAnim::Run() {
  delta_ = static_cast<std::int64_t>(endValue_) - startValue_;
  VyAsyncAnim::Run();
}

void VyAsyncIntAnim::DoStep() {
  const std::int64_t change = static_cast<std::int64_t>(endValue_) - startValue_;
  const int base = Inverse() ? endValue_ : startValue_;
  const double delta = static_cast<double>(Inverse() ? -change : change);
  currentValue_ = AnimationIntValue(base, AnimationValue(Kind(), StepValue(), TotalStep(), delta));
  if (OnValue) OnValue(currentValue_.load());
}

}  // namespace vyn
