// Worker threads and the hand-over to the main thread. The test's own loops
// around CheckSynchronize stand in for the application's message loop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "desktop/sysutils.h"
#include "desktop/threads.h"

using namespace desktop;
using namespace std::chrono_literals;

namespace {

class Worker : public TThread {
 public:
  explicit Worker(std::function<void(Worker&)> body) : body_(std::move(body)) {}
  ~Worker() override {
    if (Started() && !Finished()) {
      Terminate();
      WaitFor();
    }
  }
  using TThread::CheckPaused;
  using TThread::Delay;
  using TThread::SetReturnValue;
  using TThread::Synchronize;

 protected:
  void Execute() override { body_(*this); }

 private:
  std::function<void(Worker&)> body_;
};

// Services the queue until done() holds, like a message loop would.
template <class Done>
void PumpUntil(Done done) {
  const auto limit = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    CheckSynchronize(5);
    ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the worker never finished";
  }
}

}  // namespace

TEST(DataThreads, SynchronizedWorkRunsOnTheMainThreadInOrderAndBlocksTheWorker) {
  std::vector<int> order;
  std::vector<std::thread::id> ranOn;
  std::atomic<int> mismatches{0};
  Worker worker([&](Worker& self) {
    for (int i = 0; i < 100; ++i) {
      int seen = -1;
      self.Synchronize([&, i] {
        order.push_back(i);
        ranOn.push_back(std::this_thread::get_id());
        seen = i;
      });
      // The work has finished by the time Synchronize returns.
      if (seen != i) ++mismatches;
    }
    self.SetReturnValue(42);
  });
  worker.Start();
  PumpUntil([&] { return worker.Finished(); });
  EXPECT_EQ(worker.WaitFor(), 42);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
  for (const auto& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_FALSE(CheckSynchronize());  // nothing left over
}

TEST(DataThreads, ExceptionOfSynchronizedWorkIsRaisedInTheWorker) {
  std::wstring caught;
  bool continued = false;
  Worker worker([&](Worker& self) {
    try {
      self.Synchronize([] { throw EInvalidOperation(L"no parent window"); });
    } catch (const EInvalidOperation& error) {
      caught = error.Message();
    }
    self.Synchronize([&] { continued = true; });
    // Escaping Execute is kept as the thread's fatal exception.
    self.Synchronize([] { throw EConvertError(L"bad value"); });
  });
  worker.Start();
  PumpUntil([&] { return worker.Finished(); });
  worker.WaitFor();
  EXPECT_EQ(caught, L"no parent window");
  EXPECT_TRUE(continued);
  ASSERT_TRUE(worker.FatalException());
  EXPECT_THROW(std::rethrow_exception(worker.FatalException()), EConvertError);
}

// The application's loop sleeps until something wakes it; the hook is what
// wakes it when a worker queues work.
TEST(DataThreads, WakeHookWakesASleepingLoop) {
  std::mutex lock;
  std::condition_variable wake;
  int wakeups = 0;
  SetWakeMainThread([&] {
    std::lock_guard<std::mutex> guard(lock);
    ++wakeups;
    wake.notify_all();
  });
  int handled = 0;
  Worker worker([&](Worker& self) {
    for (int i = 0; i < 5; ++i) self.Synchronize([&] { ++handled; });
  });
  worker.Start();
  int seen = 0;
  while (handled < 5) {
    std::unique_lock<std::mutex> lk(lock);
    // No polling: without a wake-up this wait would run into its limit.
    ASSERT_TRUE(wake.wait_for(lk, 10s, [&] { return wakeups > seen; }));
    seen = wakeups;
    lk.unlock();
    CheckSynchronize();
  }
  worker.WaitFor();
  SetWakeMainThread(nullptr);
  EXPECT_EQ(handled, 5);
  EXPECT_GE(wakeups, 5);
}

// A main thread that waits for a worker keeps serving it: no deadlock when the
// worker asks for the main thread while being waited for or destroyed.
TEST(DataThreads, MainThreadWaitsServeTheQueue) {
  int value = 0;
  // Whether the hand-over comes before or during the wait, only the wait can
  // run it: no loop of ours runs meanwhile.
  Worker first([&](Worker& self) { self.Synchronize([&] { value = 1; }); });
  first.Start();
  EXPECT_TRUE(first.WaitFor(10000));
  EXPECT_EQ(value, 1);

  auto endless = std::make_unique<Worker>([&](Worker& self) {
    while (!self.Terminated()) self.Synchronize([&] { ++value; });
  });
  endless->Start();
  PumpUntil([&] { return value > 10; });
  endless.reset();  // terminate + wait while the worker sits in Synchronize

  TEvent done;
  Worker signaller([&](Worker& self) {
    self.Synchronize([&] { value = -1; });
    done.SetEvent();
  });
  signaller.Start();
  EXPECT_TRUE(done.WaitFor(10000));
  EXPECT_EQ(value, -1);
}

TEST(DataThreads, TerminateEndsDelaysAndPauseIsCooperative) {
  std::atomic<int> rounds{0};
  Worker worker([&](Worker& self) {
    while (self.CheckPaused()) {
      ++rounds;
      if (!self.Delay(2)) break;
    }
  });
  worker.Start();
  PumpUntil([&] { return rounds.load() > 3; });

  worker.SetPaused(true);
  const int atPause = rounds.load();
  {
    // A second worker makes the same rounds unpaused: twenty of them give the
    // paused one every chance to go on.
    std::atomic<int> beats{0};
    Worker pacer([&](Worker& self) {
      while (self.CheckPaused()) {
        ++beats;
        if (!self.Delay(2)) break;
      }
    });
    pacer.Start();
    PumpUntil([&] { return beats.load() >= 20; });
  }
  // At most the round in progress when the pause came ends.
  const int parked = rounds.load();
  EXPECT_LE(parked, atPause + 1) << "a paused worker went on";

  worker.SetPaused(false);
  PumpUntil([&] { return rounds.load() > parked + 3; });

  worker.SetPaused(true);
  worker.Terminate();  // a paused worker still ends when asked to
  EXPECT_TRUE(worker.WaitFor(10000));

  std::atomic<bool> delaying{false};
  Worker sleeper([&](Worker& self) {
    delaying = true;
    self.Delay(600000);
  });
  sleeper.Start();
  PumpUntil([&] { return delaying.load(); });  // in (or entering) the long delay
  sleeper.Terminate();
  EXPECT_TRUE(sleeper.WaitFor(10000)) << "Terminate did not end a long delay";
}

TEST(DataThreads, LifecycleRulesAndOnTerminate) {
  Worker idle([](Worker&) {});
  EXPECT_THROW(idle.WaitFor(), EThread);  // never started

  std::thread::id terminateRanOn;
  bool executeDone = false;
  Worker worker([&](Worker&) { executeDone = true; });
  worker.OnTerminate = [&](TThread* sender) {
    EXPECT_EQ(sender, &worker);
    EXPECT_TRUE(executeDone);
    terminateRanOn = std::this_thread::get_id();
  };
  worker.Start();
  EXPECT_THROW(worker.Start(), EThread);
  worker.WaitFor();
  EXPECT_EQ(terminateRanOn, std::this_thread::get_id());

  std::wstring fromWorker;
  Worker wrongThread([&](Worker&) {
    try {
      CheckSynchronize();
    } catch (const EThread& error) {
      fromWorker = error.Message();
    }
  });
  wrongThread.Start();
  wrongThread.WaitFor();
  EXPECT_FALSE(fromWorker.empty());

  // Terminated before it started: Execute is skipped.
  bool ran = false;
  Worker early([&](Worker&) { ran = true; });
  early.Terminate();
  early.Start();
  early.WaitFor();
  EXPECT_FALSE(ran);
}

TEST(DataThreads, FreeOnTerminateThreadDeletesItself) {
  std::atomic<bool> destroyed{false};
  class SelfFreeing : public TThread {
   public:
    SelfFreeing(std::atomic<bool>& flag, int& counter) : flag_(flag), counter_(counter) {}
    ~SelfFreeing() override { flag_ = true; }

   protected:
    void Execute() override {
      for (int i = 0; i < 3; ++i) Synchronize([this] { ++counter_; });
    }

   private:
    std::atomic<bool>& flag_;
    int& counter_;
  };
  int counter = 0;
  auto* thread = new SelfFreeing(destroyed, counter);
  thread->FreeOnTerminate = true;
  thread->SetPriority(TThreadPriority::tpLowest);
  thread->Start();
  PumpUntil([&] { return destroyed.load(); });
  EXPECT_EQ(counter, 3);
}

TEST(DataThreads, SynchronizeOnTheMainThreadRunsDirectly) {
  bool ran = false;
  TThread::Synchronize(nullptr, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(IsMainThread());

  TEvent automatic(false, true);
  EXPECT_TRUE(automatic.WaitFor(0));
  EXPECT_FALSE(automatic.WaitFor(10));  // the signal was taken
  TEvent manual(true, true);
  EXPECT_TRUE(manual.WaitFor(0));
  EXPECT_TRUE(manual.WaitFor(0));
  manual.ResetEvent();
  EXPECT_FALSE(manual.WaitFor(10));
}
