#pragma once
// Animations on a worker thread: VyAnimationController times the steps on a
// TAnimationThread and hands every event and every property write to the
// user-interface thread, waiting for each (TThread::Synchronize); VyIntAnim
// animates an integer, usually a property of a component named by a dotted
// path ("Left", "Margins.Left"). Controls use it for hover and press fades.
//
// The controller is used from the user-interface thread only (Start, Stop,
// Restart, Paused, the setters, destruction); its events run there too. The
// worker looks at which events are assigned, so assign them while the
// animation is stopped. An event may stop, restart or even free its own
// animation, and may free the animated component.
//
// Runs never overlap: Start and Restart end the previous worker before they
// create the next one, and work a stopped worker had already queued is dropped
// when the user-interface thread reaches it. Pausing is cooperative: the worker
// waits before its next step (or inside a delay) until it is resumed or
// stopped. The animated component is watched: when it is freed the animation
// stops and nothing more is written to it.
//
// Portable.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "desktop/component.h"
#include "desktop/threads.h"
#include "vyn/animation/utils.h"

namespace vyn {

class VyAnimationController;

using TAniStepEvent = std::function<void(desktop::TObject* Sender, int Step, int TotalSteps)>;
using VyTypeKinds = desktop::TSet<desktop::TTypeKind>;

// The worker of one run: Execute calls the controller's ExecuteAnimation.
// Created suspended; the controller starts and frees it.
class TAnimationThread : public desktop::TThread {
 public:
  explicit TAnimationThread(VyAnimationController* animation);
  ~TAnimationThread() override;

  VyAnimationController* Animation() const { return FAnimation; }

  // The worker thread running now, on a worker thread (null elsewhere).
  static TAnimationThread* Current();

  // Runs work on the user-interface thread and waits for it. The work is
  // dropped when the worker was stopped before the user-interface thread got
  // to it. Returns false when the worker has been stopped (before or during
  // the work): the caller must then end the run without touching the
  // controller, which may be gone.
  bool HandOver(const std::function<void()>& work);
  // Waits while paused; false when stopped.
  bool WaitWhilePaused() { return CheckPaused(); }
  // Sleeps, ending early when stopped and waiting out a pause; false when stopped.
  bool Sleep(int milliseconds) { return Delay(milliseconds); }

  // Whether a hand-over of this worker is running on the user-interface
  // thread now (that thread only): the worker is then blocked in it and cannot
  // be waited for.
  bool InHandOver() const { return handOverDepth_ > 0; }
  // Whether the run went through to its end (only OnFinish may be left).
  bool RunCompleted() const { return runCompleted_.load(); }

 protected:
  void Execute() override;

 private:
  friend class VyAnimationController;

  VyAnimationController* FAnimation;
  std::atomic<bool> runCompleted_{false};
  int handOverDepth_ = 0;  // user-interface thread only
};

class VyAnimationController : public desktop::TComponent {
  DESKTOP_PERSISTENT(VyAnimationController)

 public:
  explicit VyAnimationController(desktop::TComponent* owner);
  ~VyAnimationController() override;

  VyAnimationKind Kind() const { return kind_.load(); }
  void SetKind(VyAnimationKind value) { kind_ = value; }
  float Duration() const { return duration_; }
  void SetDuration(float seconds);  // negative values are ignored
  float Delay() const { return delay_.load(); }
  void SetDelay(float seconds) { delay_ = seconds; }
  int DelayMaxSegment() const { return delayMaxSegment_; }
  void SetDelayMaxSegment(int value);  // negative values are ignored
  int Steps() const { return steps_; }
  void SetSteps(int value);  // negative values are ignored; 0 derives the steps from Duration
  bool Inverse() const { return inverse_.load(); }
  void SetInverse(bool value) { inverse_ = value; }
  bool LatencyAdjustments() const { return latencyAdjustments_.load(); }
  void SetLatencyAdjustments(bool value) { latencyAdjustments_ = value; }
  bool LatencyCanSkipSteps() const { return latencyCanSkipSteps_.load(); }
  void SetLatencyCanSkipSteps(bool value) { latencyCanSkipSteps_ = value; }
  bool Loop() const { return loop_.load(); }
  void SetLoop(bool value) { loop_ = value; }
  bool LoopInverse() const { return loopInverse_.load(); }
  void SetLoopInverse(bool value) { loopInverse_ = value; }
  bool LoopDelay() const { return loopDelay_.load(); }
  void SetLoopDelay(bool value) { loopDelay_ = value; }
  bool StartFromCurrent() const { return startFromCurrent_; }
  void SetStartFromCurrent(bool value) { startFromCurrent_ = value; }
  const std::wstring& PropertyName() const { return propertyName_; }
  void SetPropertyName(const std::wstring& value) { propertyName_ = value; }
  desktop::TComponent* Component() const { return component_; }
  void SetComponent(desktop::TComponent* value);

  // The property type kinds this class can animate.
  VyTypeKinds ValueKinds() const { return valueKinds_; }

  VyTaskStatus Status() const { return status_.load(); }
  bool Running() const { return Status() == VyTaskStatus::Running; }
  void SetRunning(bool value);
  bool Paused() const { return Status() == VyTaskStatus::Paused; }
  void SetPaused(bool value);
  // StepValue / (TotalStep - 1) while running, otherwise 1.
  float Percent() const;

  int StepValue() const { return stepValue_.load(); }
  int TotalStep() const { return totalStep_.load(); }
  int SleepStep() const { return sleepStep_.load(); }

  // Starts a run on a new worker; nothing when not stopped, when the component
  // property is not animatable, or when StartFromCurrent has no component.
  void Start();
  // Flips Inverse and starts (only when stopped).
  void StartInverse();
  // Asks the worker to end and reports Stopped at once.
  void Stop();
  void Restart();

  // Whether Component has an animatable property at PropertyName.
  bool IsPropertyValid();

  // The worker of the current or last run (null before the first).
  TAnimationThread* Thread() const { return thread_; }

  // The time source of the worker; with a clock set the worker also sleeps
  // through it (tests use a fake one). Not owned; null restores real time.
  void SetClock(VyAnimationClock* clock) { clock_ = clock; }

  desktop::TNotifyEvent OnStart;
  desktop::TNotifyEvent OnFinish;
  desktop::TNotifyEvent OnLoop;
  TAniStepEvent OnStep;

 protected:
  friend class TAnimationThread;

  // The run, on the worker thread.
  virtual void ExecuteAnimation();
  // Computes and applies the current step (on the worker thread).
  virtual void DoStepValue() {}
  // Called on the user-interface thread by Start, before the worker is made.
  virtual void PrepareRun() {}

  void Notification(desktop::TComponent* component, desktop::TOperation operation) override;

  // Whether the current run writes to Component.
  bool ComponentBased() const { return componentBased_.load(); }
  // Hands work to the user-interface thread from the worker (see
  // TAnimationThread::HandOver); runs it directly elsewhere.
  static bool HandOver(const std::function<void()>& work);
  // Ends the worker (and waits for it unless it is blocked in a hand-over
  // running now, in which case it frees itself). Destructors of descendants
  // whose DoStepValue uses their own members call it first.
  void EndWorker();

  VyTypeKinds valueKinds_;

 private:
  bool DoDelay(TAnimationThread* worker);
  bool SleepFor(TAnimationThread* worker, int milliseconds);
  VyAnimationClock& Clock() const;
  static void ReleaseWorker(TAnimationThread* worker, bool letFinish);

  std::atomic<VyAnimationKind> kind_{VyAnimationKind::Linear};
  float duration_ = 2.0f;
  std::atomic<float> delay_{0.0f};
  int delayMaxSegment_ = 2;
  int steps_ = 0;
  std::atomic<bool> inverse_{false};
  std::atomic<bool> latencyAdjustments_{false};
  std::atomic<bool> latencyCanSkipSteps_{true};
  std::atomic<bool> loop_{false};
  std::atomic<bool> loopInverse_{false};
  std::atomic<bool> loopDelay_{false};
  bool startFromCurrent_ = false;
  std::wstring propertyName_;
  desktop::TComponent* component_ = nullptr;

  std::atomic<VyTaskStatus> status_{VyTaskStatus::Stopped};
  std::atomic<bool> componentBased_{false};
  std::atomic<int> stepValue_{0};
  std::atomic<int> totalStep_{0};
  std::atomic<int> sleepStep_{0};
  TAnimationThread* thread_ = nullptr;
  std::atomic<VyAnimationClock*> clock_{nullptr};
};

// An integer from StartValue to EndValue (or back with Inverse); in a
// component-based run every value is written to Component.PropertyName on the
// user-interface thread.
class VyIntAnim : public VyAnimationController {
  DESKTOP_PERSISTENT(VyIntAnim)

 public:
  explicit VyIntAnim(desktop::TComponent* owner);
  ~VyIntAnim() override;

  int StartValue() const { return startValue_.load(); }
  void SetStartValue(int value) { startValue_ = value; }
  int EndValue() const { return endValue_.load(); }
  void SetEndValue(int value) { endValue_ = value; }
  int CurrentValue() const { return currentValue_.load(); }

 protected:
  void ExecuteAnimation() override;
  void DoStepValue() override;
  void PrepareRun() override;

 private:
  void WriteValue(int value);

  std::atomic<int> startValue_{0};
  std::atomic<int> endValue_{0};
  std::atomic<int> currentValue_{0};
  std::atomic<std::int64_t> delta_{0};
};

}  // namespace vyn
