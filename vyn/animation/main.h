#pragma once
// Blocking animations: VyAsyncAnim runs the whole animation inside Start, in
// the calling thread, sleeping between steps and calling plain callbacks. Forms
// use it for short effects that may hold the caller (the dimming of a form
// behind a dialog); everything longer or concurrent uses VyIntAnim.
//
// An object is meant for one run. Stop (from a callback or another thread)
// cancels the run at its next check; a cancelled object stays Running and does
// not start again. With FreeOnFinish an object created with new deletes itself
// at the end of a completed run.
//
// Portable.

#include <atomic>
#include <cstdint>
#include <functional>

#include "vyn/animation/utils.h"

namespace vyn {

using TValueCall = std::function<void(int Value)>;

class VyAsyncAnim {
 public:
  VyAsyncAnim();
  VyAsyncAnim(const VyAsyncAnim&) = delete;
  VyAsyncAnim& operator=(const VyAsyncAnim&) = delete;
  virtual ~VyAsyncAnim();

  VyAnimationKind Kind() const { return kind_; }
  void SetKind(VyAnimationKind value) { kind_ = value; }
  float Duration() const { return duration_; }
  void SetDuration(float seconds);  // negative values are ignored
  float Delay() const { return delay_; }
  void SetDelay(float seconds) { delay_ = seconds; }
  int DelayMaxSegment() const { return delayMaxSegment_; }
  void SetDelayMaxSegment(int value);  // negative values are ignored
  int Steps() const { return steps_; }
  void SetSteps(int value);  // values below 1 are ignored
  bool Inverse() const { return inverse_; }
  void SetInverse(bool value) { inverse_ = value; }
  bool LatencyAdjustments() const { return latencyAdjustments_; }
  void SetLatencyAdjustments(bool value) { latencyAdjustments_ = value; }
  bool LatencyCanSkipSteps() const { return latencyCanSkipSteps_; }
  void SetLatencyCanSkipSteps(bool value) { latencyCanSkipSteps_ = value; }
  bool FreeOnFinish() const { return freeOnFinish_; }
  void SetFreeOnFinish(bool value) { freeOnFinish_ = value; }

  VyTaskStatus Status() const { return status_.load(); }
  bool Running() const { return Status() == VyTaskStatus::Running; }
  void SetRunning(bool value);
  // A run in the caller's own thread can only be paused by its own callbacks,
  // and nothing could then resume it: pausing is not offered.
  bool Paused() const { return Status() == VyTaskStatus::Paused; }
  void SetPaused(bool) {}
  // StepValue / TotalStep while running, otherwise 1.
  float Percent() const;

  int StepValue() const { return stepValue_.load(); }
  int TotalStep() const { return totalStep_; }
  int SleepStep() const { return sleepStep_; }
  bool Cancelled() const { return cancelled_.load(); }

  // Runs the animation now and returns when it has ended (nothing when it is
  // not stopped). With FreeOnFinish the object may be gone on return.
  void Start();
  // Cancels the run at its next check. Safe from any thread.
  void Stop();

  // The time source and sleep of the run; the system clock unless set (not
  // owned; null restores the system clock).
  void SetClock(VyAnimationClock* clock) { clock_ = clock; }

  std::function<void()> OnStart;
  std::function<void()> OnStep;
  std::function<void()> OnFinish;

 protected:
  virtual void Run();
  // Computes and delivers the value of the current step.
  virtual void DoStep() {}
  // Waits out Delay; false when the run was cancelled meanwhile.
  bool DoDelay();
  VyAnimationClock& Clock() const { return clock_ != nullptr ? *clock_ : SystemAnimationClock(); }

 private:
  VyAnimationKind kind_ = VyAnimationKind::Linear;
  float duration_ = 2.0f;
  float delay_ = 0.0f;
  int delayMaxSegment_ = 2;
  int steps_ = 0;
  bool inverse_ = false;
  bool latencyAdjustments_ = false;
  bool latencyCanSkipSteps_ = true;
  bool freeOnFinish_ = false;

  std::atomic<VyTaskStatus> status_{VyTaskStatus::Stopped};
  std::atomic<bool> cancelled_{false};
  std::atomic<int> stepValue_{0};
  int totalStep_ = 0;
  int sleepStep_ = 0;
  VyAnimationClock* clock_ = nullptr;
};

// An integer from StartValue to EndValue (or back with Inverse), delivered to
// OnValue at every step.
class VyAsyncIntAnim : public VyAsyncAnim {
 public:
  VyAsyncIntAnim() = default;

  int StartValue() const { return startValue_; }
  void SetStartValue(int value) { startValue_ = value; }
  int EndValue() const { return endValue_; }
  void SetEndValue(int value) { endValue_ = value; }
  int CurrentValue() const { return currentValue_.load(); }

  TValueCall OnValue;

 protected:
  void Run() override;
  void DoStep() override;

 private:
  int startValue_ = 0;
  int endValue_ = 0;
  std::atomic<int> currentValue_{0};
  std::int64_t delta_ = 0;
};

}  // namespace vyn
