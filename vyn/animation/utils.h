#pragma once
// The arithmetic of the animation engine and the property access it animates
// through.
//
// An animation is a fixed number of steps: the step plan turns a duration (or
// an explicit step count) into the number of steps and the pause between them,
// a curve gives each step's offset from the start value, and the sleep after a
// step may be shortened, and steps skipped, when the work of the step was slow.
// Both flavours of the engine (Vyn.Animation.Main, Vyn.Animation.Component) use
// these routines, so the timing rules live in one place and are tested without
// threads or real time: the engine reads the time and sleeps through a
// VyAnimationClock that tests replace.
//
// Portable.

#include <cstdint>
#include <string>

#include "desktop/persistent.h"

namespace vyn {

enum class VyAnimationKind { Linear, Exponential, ReverseExpo, Random, Spring, Sinus, SinusArc, Wobbly, Pulse };
DESKTOP_ENUM(VyAnimationKind, L"Linear", L"Exponential", L"ReverseExpo", L"Random", L"Spring", L"Sinus",
             L"SinusArc", L"Wobbly", L"Pulse")

enum class VyTaskStatus { Stopped, Running, Paused };
DESKTOP_ENUM(VyTaskStatus, L"Stopped", L"Running", L"Paused")

// ---------------------------------------------------------------- curves

// The offset from the base value at step `step` of `total` steps for a change
// of `delta`: p = step / (total - 1) runs from 0 to 1. Linear, Exponential,
// ReverseExpo, Sinus and SinusArc end exactly at delta; Wobbly and Pulse return
// to 0; Random is r / total * delta for a random 0 <= r < total; Spring first
// dips against the direction. A total below 2 counts as the end.
double AnimationValue(VyAnimationKind kind, int step, int total, double delta);

// base + the offset truncated toward zero, kept inside the integer range.
int AnimationIntValue(int base, double offset);

// ---------------------------------------------------------------- timing

struct VyStepPlan {
  int TotalStep = 2;  // steps, at least 2 (the start and the end)
  int SleepStep = 1;  // milliseconds between steps
};

// steps >= 1: max(steps, 2) steps over duration (at least 1 ms apart);
// steps == 0: one step per 10 ms of duration (at least 2), or two steps 1 ms
// apart for a zero duration.
VyStepPlan AnimationStepPlan(int steps, float duration);

struct VyDelayPlan {
  int Segment = 1;  // milliseconds of one segment
  int Count = 0;    // number of segments
};

// A delay waits in segments so that a stop is noticed within one segment: the
// largest of 100, 10 and 1 ms that divides the delay (rounded to whole ms).
VyDelayPlan AnimationDelayPlan(float delay);

struct VyStepSleep {
  int WaitMs = 0;     // how long to sleep after the step (0: not at all)
  int StepValue = 0;  // the step index after skipping; the run then adds 1
};

// The sleep after step stepValue. None after the last step. With latency
// adjustments the time the step's work took (elapsedMs) is taken off the sleep,
// and when it took two step periods or more, and skipping is allowed, the steps
// that time covered are skipped; the last step is never skipped.
VyStepSleep AnimationStepSleep(int stepValue, int totalStep, int sleepStep, bool latencyAdjustments,
                               bool canSkipSteps, std::int64_t elapsedMs);

// Where the engine reads the time and how it sleeps. The system clock is the
// steady clock and a plain sleep of the calling thread.
class VyAnimationClock {
 public:
  virtual ~VyAnimationClock() = default;
  virtual std::int64_t Microseconds() = 0;  // monotonic
  virtual void Sleep(int milliseconds) = 0;
};

VyAnimationClock& SystemAnimationClock();

// ---------------------------------------------------------------- property paths

// Follows a dotted path ("Margins.Left"): while Path has more than one part,
// its first part names an object property of Object, which is read and removed
// from Path with its dot. Returns the object holding the last property and
// leaves that property's name in Path. EPropertyError when Object is null, a
// part is unknown or not an object, or an object on the way is null.
desktop::TPersistent* ResolvePropertyPath(desktop::TPersistent* Object, std::wstring& Path);

// The type kind, value and assignment of the property a dotted path names
// (EPropertyError as above, or when the property cannot be read or written).
desktop::TTypeKind GetPropertyKind(desktop::TPersistent* Object, const std::wstring& Path);
desktop::TValue GetPropertyValue(desktop::TPersistent* Object, const std::wstring& Path);
void SetPropertyValue(desktop::TPersistent* Object, const std::wstring& Path, const desktop::TValue& Value);

}  // namespace vyn
