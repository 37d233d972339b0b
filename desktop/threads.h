#pragma once
// Worker threads and the synchronous hand-over of work to the user-interface
// (main) thread.
//
// A worker never touches windows itself: it calls Synchronize(work), which puts
// the work into one process-wide queue, wakes the main thread through the hook
// set with SetWakeMainThread and blocks until the main thread has run it. The
// main thread runs queued work in CheckSynchronize(), which its message loop
// calls whenever it wakes, and which every wait of the main thread on a worker
// (TThread::WaitFor, TEvent::WaitFor, the destructor) keeps calling, so a worker
// blocked in Synchronize can never deadlock a main thread waiting for it. An
// exception thrown by the work is caught on the main thread and thrown again in
// the worker, from its Synchronize call.
//
// Pausing is cooperative: SetPaused(true) makes the worker block at its next
// CheckPaused() (or Delay) until it is resumed or asked to terminate; threads
// are never suspended from outside.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace desktop {

enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// The thread that counts as the user-interface thread: the one that started the
// program (the thread running static initialisation), unless changed.
std::thread::id MainThreadID();
void SetMainThreadID(std::thread::id id);
bool IsMainThread();

// Called (from the worker) whenever work has been queued for the main thread.
// The application object sets it so that its message loop wakes up; an empty
// function removes it. Safe to call from any thread.
void SetWakeMainThread(std::function<void()> hook);

// Runs the work queued for the main thread, in order; returns whether any ran.
// With a timeout, waits up to that many milliseconds for work to arrive when
// none is queued. Raises EThread when called from another thread.
bool CheckSynchronize(int timeoutMs = 0);

class TThread {
 public:
  // Threads are always created suspended: Start() runs Execute on a new thread.
  TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  // Asks a running thread to terminate and waits for it. A derived class whose
  // Execute uses its own members must stop the thread in its own destructor
  // (Terminate(); WaitFor();), because those members are gone by the time this
  // destructor runs.
  virtual ~TThread();

  void Start();                 // EThread when already started
  void Terminate();             // sets Terminated and wakes a paused or delaying worker
  // Waits for Execute to end and returns ReturnValue. On the main thread the
  // wait keeps running synchronized work. EThread for a thread that was never
  // started, or when a thread waits for itself.
  int WaitFor();
  // The same with a limit; false when the thread still runs after timeoutMs.
  bool WaitFor(int timeoutMs);

  bool Terminated() const { return terminated_.load(); }
  bool Started() const { return started_.load(); }
  bool Finished() const { return finished_.load(); }
  int ReturnValue() const { return returnValue_.load(); }

  // Cooperative pause; takes effect at the worker's next CheckPaused or Delay.
  void SetPaused(bool paused);
  bool Paused() const { return paused_.load(); }

  TThreadPriority Priority() const { return priority_.load(); }
  void SetPriority(TThreadPriority priority);  // applied when the thread starts and while it runs

  // The thread deletes itself after Execute (and OnTerminate) when set before
  // it ends. Such a thread must not be waited for or deleted by others.
  bool FreeOnTerminate = false;

  // Called on the main thread after Execute has ended (through Synchronize).
  std::function<void(TThread*)> OnTerminate;

  // The exception that escaped Execute, if any.
  std::exception_ptr FatalException() const { return fatalException_; }

  // Runs work on the main thread and waits for it (directly when already on
  // the main thread); rethrows what work throws. thread may be null.
  static void Synchronize(TThread* thread, std::function<void()> work);

  // Plain sleep of the calling thread.
  static void Sleep(int milliseconds);

 protected:
  virtual void Execute() = 0;
  // Called by Terminate() in the terminating thread, after the flag is set.
  virtual void TerminatedSet() {}

  void Synchronize(std::function<void()> work) { Synchronize(this, std::move(work)); }
  void SetReturnValue(int value) { returnValue_.store(value); }

  // Blocks while paused (and not terminated). Returns !Terminated().
  bool CheckPaused();
  // Sleeps up to milliseconds, ending early when asked to terminate; also waits
  // out a pause. Returns !Terminated().
  bool Delay(int milliseconds);

 private:
  void Run();

  std::thread thread_;
  std::atomic<bool> started_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> terminated_{false};
  std::atomic<bool> paused_{false};
  std::atomic<int> returnValue_{0};
  std::atomic<TThreadPriority> priority_{TThreadPriority::tpNormal};
  std::atomic<std::uint32_t> systemId_{0};
  std::exception_ptr fatalException_;

  std::mutex stateLock_;
  std::condition_variable stateChanged_;  // pause, terminate, finish
};

// A manual- or auto-reset event, as worker threads signal the main thread.
// WaitFor on the main thread keeps running synchronized work.
class TEvent {
 public:
  explicit TEvent(bool manualReset = true, bool initialState = false);
  void SetEvent();
  void ResetEvent();
  // True when signalled within timeoutMs (negative: no limit).
  bool WaitFor(int timeoutMs = -1);

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool manualReset_;
  bool signalled_;
};

}  // namespace desktop
