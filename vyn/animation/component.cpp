#include "vyn/animation/component.h"

#include <algorithm>
#include <climits>
#include <exception>

namespace vyn {

namespace {
thread_local TAnimationThread* tCurrentWorker = nullptr;

// Clears the current worker of this thread however the run ends.
struct CurrentWorkerScope {
  explicit CurrentWorkerScope(TAnimationThread* worker) { tCurrentWorker = worker; }
  ~CurrentWorkerScope() { tCurrentWorker = nullptr; }
};

// Counts a hand-over of a worker as running on the user-interface thread.
struct HandOverScope {
  explicit HandOverScope(int& depth) : depth_(depth) { ++depth_; }
  ~HandOverScope() { --depth_; }
  int& depth_;
};
}  // namespace

// ------------------------------------------------------------------ TAnimationThread

TAnimationThread::TAnimationThread(VyAnimationController* animation) : FAnimation(animation) {}

TAnimationThread::~TAnimationThread() {
  // Execute calls into the controller: a worker still running must end before
  // this object goes (the controller normally waits for it first).
  if (Started() && !Finished() && Current() != this) {
    Terminate();
    WaitFor();
  }
}

TAnimationThread* TAnimationThread::Current() { return tCurrentWorker; }

void TAnimationThread::Execute() {
  CurrentWorkerScope scope(this);
  try {
    FAnimation->ExecuteAnimation();
  } catch (...) {
    // The run is over even when an event or a property write failed: report
    // it stopped, so that the animation can be started again. A stopped
    // worker leaves the controller alone (it may be gone).
    if (!Terminated()) FAnimation->status_ = VyTaskStatus::Stopped;
    throw;
  }
}

bool TAnimationThread::HandOver(const std::function<void()>& work) {
  if (Terminated()) return false;
  Synchronize([this, &work] {
    // Stop, Restart and the destruction of the controller or of the animated
    // component run on this thread too: once any of them has happened, the
    // queued work must not run.
    if (Terminated()) return;
    HandOverScope scope(handOverDepth_);
    work();
  });
  return !Terminated();
}

// ------------------------------------------------------------------ VyAnimationController

const desktop::TClassInfo& VyAnimationController::StaticClassInfo() {
  using C = VyAnimationController;
  static const desktop::TClassInfo info =
      desktop::DefineClass<C, desktop::TComponent>(L"VyAnimationController", [](auto& p) {
        p.template Enum<VyAnimationKind>(L"Kind", &C::Kind, &C::SetKind, VyAnimationKind::Linear);
        p.Float(
            L"Duration", &C::Duration, [](C& c, double v) { c.SetDuration(static_cast<float>(v)); }, 2.0);
        p.Float(
            L"Delay", &C::Delay, [](C& c, double v) { c.SetDelay(static_cast<float>(v)); }, 0.0);
        p.Integer(L"DelayMaxSegment", &C::DelayMaxSegment, &C::SetDelayMaxSegment, 2);
        p.Integer(L"Steps", &C::Steps, &C::SetSteps, 0);
        p.Boolean(L"Inverse", &C::Inverse, &C::SetInverse, false);
        p.Boolean(L"LatencyAdjustments", &C::LatencyAdjustments, &C::SetLatencyAdjustments, false);
        p.Boolean(L"LatencyCanSkipSteps", &C::LatencyCanSkipSteps, &C::SetLatencyCanSkipSteps, true);
        p.Boolean(L"Loop", &C::Loop, &C::SetLoop, false);
        p.Boolean(L"LoopInverse", &C::LoopInverse, &C::SetLoopInverse, false);
        p.Boolean(L"LoopDelay", &C::LoopDelay, &C::SetLoopDelay, false);
        p.Boolean(L"StartFromCurrent", &C::StartFromCurrent, &C::SetStartFromCurrent, false);
        p.String(L"PropertyName", &C::PropertyName, &C::SetPropertyName, L"");
        p.Event(L"OnStart");
        p.Event(L"OnStep");
        p.Event(L"OnLoop");
        p.Event(L"OnFinish");
      });
  return info;
}

VyAnimationController::VyAnimationController(desktop::TComponent* owner) : TComponent(owner) {}

VyAnimationController::~VyAnimationController() {
  Destroying();
  EndWorker();
}

VyAnimationClock& VyAnimationController::Clock() const {
  VyAnimationClock* clock = clock_.load();
  return clock != nullptr ? *clock : SystemAnimationClock();
}

void VyAnimationController::SetDuration(float seconds) {
  if (seconds >= 0) duration_ = seconds;
}

void VyAnimationController::SetDelayMaxSegment(int value) {
  if (value >= 0) delayMaxSegment_ = value;
}

void VyAnimationController::SetSteps(int value) {
  if (value >= 0) steps_ = value;
}

void VyAnimationController::SetComponent(desktop::TComponent* value) {
  if (value == component_) return;
  if (component_ != nullptr) RemoveFreeNotification(component_);
  component_ = value;
  if (component_ != nullptr) component_->FreeNotification(this);
}

void VyAnimationController::Notification(desktop::TComponent* component, desktop::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == desktop::TOperation::opRemove && component != nullptr && component == component_) {
    // Nothing may be written to a component that is going away.
    component_ = nullptr;
    Stop();
  }
}

void VyAnimationController::SetRunning(bool value) {
  if (value == Running()) return;
  if (value) {
    Start();
  } else {
    Stop();
  }
}

void VyAnimationController::SetPaused(bool value) {
  VyTaskStatus current = Status();
  if (current != VyTaskStatus::Running && current != VyTaskStatus::Paused) return;
  if (value == (current == VyTaskStatus::Paused)) return;
  // The worker may finish meanwhile and report Stopped; that wins.
  if (!status_.compare_exchange_strong(current, value ? VyTaskStatus::Paused : VyTaskStatus::Running)) return;
  if (thread_ != nullptr) thread_->SetPaused(value);
}

float VyAnimationController::Percent() const {
  if (!Running()) return 1.0f;
  const int last = TotalStep() - 1;
  if (last <= 0) return 1.0f;
  return static_cast<float>(StepValue()) / static_cast<float>(last);
}

bool VyAnimationController::IsPropertyValid() {
  if (propertyName_.empty() || component_ == nullptr) return false;
  try {
    return valueKinds_.Contains(GetPropertyKind(component_, propertyName_));
  } catch (const std::exception&) {
    // A path that does not resolve (or a getter on the way that fails) is
    // simply not animatable.
    return false;
  }
}

void VyAnimationController::ReleaseWorker(TAnimationThread* worker, bool letFinish) {
  if (!worker->Started() || worker->Finished()) {
    delete worker;
    return;
  }
  // A worker that completed its run has only OnFinish left to deliver; a new
  // run lets it do so first. Anything else is stopped.
  if (!letFinish || !worker->RunCompleted() || worker->InHandOver()) worker->Terminate();
  if (worker->InHandOver()) {
    // Called from the worker's own event (or property write): the worker waits
    // for that very work to return, so it cannot be waited for here. It ends
    // as soon as the work returns, without touching the controller again.
    worker->FreeOnTerminate = true;
    return;
  }
  // The wait keeps running handed-over work, so a worker blocked in a
  // hand-over gets through it (the work is dropped) and ends.
  worker->WaitFor();
  delete worker;
}

void VyAnimationController::EndWorker() {
  status_ = VyTaskStatus::Stopped;
  TAnimationThread* worker = thread_;
  thread_ = nullptr;
  if (worker != nullptr) ReleaseWorker(worker, false);
}

void VyAnimationController::Start() {
  if (Status() != VyTaskStatus::Stopped) return;
  const bool based = component_ != nullptr;
  if (!based && startFromCurrent_) return;
  if (based && !IsPropertyValid()) return;
  // One worker at a time: the previous one ends before this run touches the
  // run state.
  if (thread_ != nullptr) {
    TAnimationThread* previous = thread_;
    thread_ = nullptr;
    ReleaseWorker(previous, true);
    // Work run while waiting may have started the animation again.
    if (Status() != VyTaskStatus::Stopped || thread_ != nullptr) return;
  }
  componentBased_ = based;
  PrepareRun();
  stepValue_ = 0;
  const VyStepPlan plan = AnimationStepPlan(steps_, duration_);
  totalStep_ = plan.TotalStep;
  sleepStep_ = plan.SleepStep;
  thread_ = new TAnimationThread(this);
  status_ = VyTaskStatus::Running;
  thread_->Start();
}

void VyAnimationController::StartInverse() {
  if (Status() != VyTaskStatus::Stopped) return;
  SetInverse(!Inverse());
  Start();
}

void VyAnimationController::Stop() {
  const VyTaskStatus current = Status();
  if (current != VyTaskStatus::Running && current != VyTaskStatus::Paused) return;
  if (thread_ != nullptr) thread_->Terminate();
  status_ = VyTaskStatus::Stopped;
}

void VyAnimationController::Restart() {
  const VyTaskStatus current = Status();
  if (current != VyTaskStatus::Running && current != VyTaskStatus::Paused) return;
  Stop();
  Start();
}

bool VyAnimationController::HandOver(const std::function<void()>& work) {
  TAnimationThread* worker = TAnimationThread::Current();
  if (worker == nullptr) {
    work();
    return true;
  }
  return worker->HandOver(work);
}

bool VyAnimationController::SleepFor(TAnimationThread* worker, int milliseconds) {
  if (VyAnimationClock* clock = clock_.load()) {
    clock->Sleep(milliseconds);
    return worker->WaitWhilePaused();
  }
  return worker->Sleep(milliseconds);
}

bool VyAnimationController::DoDelay(TAnimationThread* worker) {
  const VyDelayPlan plan = AnimationDelayPlan(Delay());
  for (int i = 0; i < plan.Count; ++i) {
    if (!SleepFor(worker, plan.Segment)) return false;
  }
  return !worker->Terminated();
}

// Every hand-over returns false once the worker was stopped; the run then ends
// at once without touching the controller, which may already be gone.
void VyAnimationController::ExecuteAnimation() {
  TAnimationThread* worker = TAnimationThread::Current();
  if (worker == nullptr) return;
  if (!DoDelay(worker)) return;
  if (OnStart && !HandOver([this] {
        if (OnStart) OnStart(this);
      })) {
    return;
  }
  for (;;) {
    stepValue_ = 0;
    std::int64_t t0 = 0;
    while (StepValue() < TotalStep()) {
      if (!worker->WaitWhilePaused()) return;
      DoStepValue();
      if (worker->Terminated()) return;
      const bool latency = LatencyAdjustments();
      if (latency) t0 = Clock().Microseconds();
      if (OnStep) {
        const int step = StepValue();
        const int total = TotalStep();
        if (!HandOver([this, step, total] {
              if (OnStep) OnStep(this, step, total);
            })) {
          return;
        }
      }
      const std::int64_t elapsedMs = latency ? (Clock().Microseconds() - t0) / 1000 : 0;
      const VyStepSleep sleep = AnimationStepSleep(StepValue(), TotalStep(), SleepStep(), latency,
                                                   LatencyCanSkipSteps(), elapsedMs);
      if (sleep.WaitMs > 0 && !SleepFor(worker, sleep.WaitMs)) return;
      stepValue_ = sleep.StepValue + 1;
    }
    if (worker->Terminated()) return;
    if (!Loop()) break;
    if (LoopDelay() && !DoDelay(worker)) return;
    if (LoopInverse()) SetInverse(!Inverse());
    if (OnLoop && !HandOver([this] {
          if (OnLoop) OnLoop(this);
        })) {
      return;
    }
  }
  worker->runCompleted_ = true;
  status_ = VyTaskStatus::Stopped;
  if (OnFinish) {
    HandOver([this] {
      if (OnFinish) OnFinish(this);
    });
  }
}

// ------------------------------------------------------------------ VyIntAnim

const desktop::TClassInfo& VyIntAnim::StaticClassInfo() {
  static const desktop::TClassInfo info =
      desktop::DefineClass<VyIntAnim, VyAnimationController>(L"VyIntAnim", [](auto& p) {
        p.Integer(L"StartValue", &VyIntAnim::StartValue, &VyIntAnim::SetStartValue, 0);
        p.Integer(L"EndValue", &VyIntAnim::EndValue, &VyIntAnim::SetEndValue, 0);
      });
  return info;
}

VyIntAnim::VyIntAnim(desktop::TComponent* owner) : VyAnimationController(owner) {
  valueKinds_ = {desktop::TTypeKind::Integer, desktop::TTypeKind::Int64};
}

VyIntAnim::~VyIntAnim() {
  // DoStepValue uses this object's members: the worker must end first.
  EndWorker();
}

void VyIntAnim::PrepareRun() {
  // The start value is read here, on the user-interface thread, before the
  // worker exists: the component is only ever touched from this thread.
  if (StartFromCurrent() && ComponentBased()) {
    const std::int64_t current = GetPropertyValue(Component(), PropertyName()).AsInt64();
    startValue_ = static_cast<int>(std::clamp<std::int64_t>(current, INT_MIN, INT_MAX));
  }
}

void VyIntAnim::ExecuteAnimation() {
  delta_ = static_cast<std::int64_t>(EndValue()) - StartValue();
  VyAnimationController::ExecuteAnimation();
}

void VyIntAnim::DoStepValue() {
  const std::int64_t change = static_cast<std::int64_t>(EndValue()) - StartValue();
  const bool inverse = Inverse();
  const int base = inverse ? EndValue() : StartValue();
  const double delta = static_cast<double>(inverse ? -change : change);
  const int value = AnimationIntValue(base, AnimationValue(Kind(), StepValue(), TotalStep(), delta));
  currentValue_ = value;
  if (ComponentBased()) {
    HandOver([this, value] { WriteValue(value); });
  }
}

void VyIntAnim::WriteValue(int value) {
  desktop::TComponent* component = Component();
  if (component == nullptr || component->IsDestroying()) return;
  // Only the property is written; the user-interface thread handles its
  // messages in its own loop, never inside a step.
  SetPropertyValue(component, PropertyName(), desktop::TValue(value));
}

}  // namespace vyn
