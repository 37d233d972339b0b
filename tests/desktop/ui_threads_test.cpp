// Work handed over by worker threads runs on the user-interface thread while
// it waits for messages: in the application's loop and in a modal loop.

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "desktop/application.h"
#include "desktop/extctrls.h"
#include "desktop/forms.h"
#include "desktop/threads.h"

using namespace desktop;

namespace {

// Set by the application's idle step: the loop has run what was queued, found
// no message and is about to sleep until one comes.
struct IdleSignal {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  IdleSignal() {
    Application->OnIdle = [this](TObject*) { SetEvent(event); };
  }
  ~IdleSignal() {
    Application->OnIdle = nullptr;
    CloseHandle(event);
  }
  // Waits (on a worker) until the loop is idle.
  bool Wait() const { return WaitForSingleObject(event, 5000) == WAIT_OBJECT_0; }
};

TEST(HandOver, AWorkersHandOverWakesTheWaitingMessageLoop) {
  Application->Initialize();
  const std::thread::id ui = std::this_thread::get_id();
  std::atomic<bool> ran{false};
  bool onUiThread = false;
  // Fails the test instead of hanging when nothing wakes the loop.
  bool timedOut = false;
  TTimer watchdog(nullptr);
  watchdog.SetInterval(5000);
  watchdog.OnTimer = [&](TObject*) { timedOut = true; };

  IdleSignal idle;
  std::atomic<bool> sawIdle{false};
  std::thread worker([&] {
    sawIdle = idle.Wait();  // the loop is asleep (or about to be) from here on
    TThread::Synchronize(nullptr, [&] {
      onUiThread = std::this_thread::get_id() == ui;
      ran = true;
    });
  });
  // HandleMessage sleeps until a message arrives: only the hand-over's
  // wake-up (or the watchdog) can end this loop.
  while (!ran && !timedOut) Application->HandleMessage();
  if (!ran) CheckSynchronize(2000);  // lets a stuck worker finish, so the test fails instead of hanging
  worker.join();
  EXPECT_TRUE(sawIdle);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(onUiThread);
}

TEST(HandOver, AModalLoopRunsHandedOverWork) {
  TForm dialog(nullptr);
  dialog.SetBorderStyle(TFormBorderStyle::bsNone);
  dialog.SetBounds(100, 100, 200, 100);
  std::thread worker;
  IdleSignal idle;
  std::atomic<bool> sawIdle{false};
  dialog.OnShow = [&](TObject*) {
    worker = std::thread([&] {
      sawIdle = idle.Wait();  // the modal loop waits for messages
      TThread::Synchronize(nullptr, [&] { dialog.SetModalResult(mrOk); });
    });
  };
  TTimer watchdog(nullptr);
  watchdog.SetInterval(5000);
  watchdog.OnTimer = [&](TObject*) { dialog.SetModalResult(mrAbort); };
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  worker.join();
  EXPECT_TRUE(sawIdle);
}

}  // namespace
