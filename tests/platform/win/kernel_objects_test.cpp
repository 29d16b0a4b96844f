#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win/clock.h"
#include "platform/win/critical_section.h"
#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/interlocked.h"
#include "platform/win/mutex.h"
#include "platform/win/thread_identity.h"
#include "platform/win/thread.h"
#include "platform/win/wait.h"
#include "platform/win/waitable_timer.h"

namespace orva::test {
namespace {

LARGE_INTEGER RelativeDue(int64_t milliseconds) {
  LARGE_INTEGER due{};
  due.QuadPart = -milliseconds * 10000;
  return due;
}

TEST(EventTest, ManualResetStaysSignalledUntilResetAndAutoResetReleasesOneWait) {
  HANDLE manual = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  HANDLE automatic = CreateEvent(nullptr, FALSE, TRUE, nullptr);

  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  ResetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 20), WAIT_TIMEOUT);
  CloseHandle(manual);
  CloseHandle(automatic);
}

TEST(EventTest, SetFromAnotherThreadWakesTheWaiter) {
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  std::thread setter([event] {
    Sleep(30);
    SetEvent(event);
  });
  EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_OBJECT_0);
  setter.join();
  CloseHandle(event);
}

TEST(EventTest, PulseReleasesAWaitThatWasUnderWay) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> result{WAIT_FAILED};
  std::thread waiter([&] { result = WaitForSingleObject(event, 5000); });
  Sleep(50);
  SetEvent(event);
  ResetEvent(event);
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  CloseHandle(event);
}

TEST(MutexTest, OwnerMayEnterAgainAndOnlyTheOwnerMayRelease) {
  HANDLE mutex = CreateMutex(nullptr, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);

  std::atomic<DWORD> otherWait{0};
  std::atomic<BOOL> otherRelease{TRUE};
  std::atomic<DWORD> otherError{0};
  std::thread other([&] {
    otherWait = WaitForSingleObject(mutex, 20);
    otherRelease = ReleaseMutex(mutex);
    otherError = GetLastError();
  });
  other.join();
  EXPECT_EQ(otherWait.load(), WAIT_TIMEOUT);
  EXPECT_FALSE(otherRelease.load());
  EXPECT_EQ(otherError.load(), ERROR_NOT_OWNER);

  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_FALSE(ReleaseMutex(mutex));
  std::thread taker([&] { otherWait = WaitForSingleObject(mutex, 1000); });
  taker.join();
  // The taker ended while owning it: the next wait learns it was abandoned.
  EXPECT_EQ(otherWait.load(), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED);
  CloseHandle(mutex);
}

TEST(WaitableTimerTest, SignalsAtItsDueTimeAndNotAfterCancel) {
  HANDLE timer = CreateWaitableTimer(nullptr, FALSE, nullptr);
  LARGE_INTEGER due = RelativeDue(40);
  ASSERT_TRUE(SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE));
  EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_TIMEOUT);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForSingleObject(timer, 5000), WAIT_OBJECT_0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
  EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_TIMEOUT) << "an auto-reset timer releases one wait";

  LARGE_INTEGER now{};
  ASSERT_TRUE(SetWaitableTimer(timer, &now, 0, nullptr, nullptr, FALSE));
  EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_OBJECT_0) << "due time 0 is due at once";

  due = RelativeDue(20);
  SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
  CancelWaitableTimer(timer);
  EXPECT_EQ(WaitForSingleObject(timer, 80), WAIT_TIMEOUT);
  CloseHandle(timer);
}

TEST(WaitableTimerTest, PeriodicTimerSignalsAgainEachPeriod) {
  HANDLE timer = CreateWaitableTimer(nullptr, FALSE, nullptr);
  LARGE_INTEGER due = RelativeDue(5);
  ASSERT_TRUE(SetWaitableTimer(timer, &due, 10, nullptr, nullptr, FALSE));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(WaitForSingleObject(timer, 5000), WAIT_OBJECT_0);
  }
  CloseHandle(timer);
}

TEST(WaitForMultipleObjectsTest, AnyReportsTheFirstSignalledAndAllNeedsEveryOne) {
  HANDLE events[3] = {CreateEvent(nullptr, TRUE, FALSE, nullptr), CreateEvent(nullptr, FALSE, FALSE, nullptr),
                      CreateEvent(nullptr, FALSE, FALSE, nullptr)};
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 10), WAIT_TIMEOUT);
  SetEvent(events[2]);
  SetEvent(events[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);

  SetEvent(events[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 10), WAIT_TIMEOUT);
  // A wait for all that could not finish took nothing.
  EXPECT_EQ(WaitForSingleObject(events[1], 0), WAIT_OBJECT_0);

  SetEvent(events[1]);
  std::thread late([&] {
    Sleep(30);
    SetEvent(events[0]);
    SetEvent(events[2]);
  });
  EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 5000), WAIT_OBJECT_0);
  late.join();
  EXPECT_EQ(WaitForSingleObject(events[1], 0), WAIT_TIMEOUT) << "the wait for all took the auto-reset events";
  EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_OBJECT_0);
  for (HANDLE event : events) {
    CloseHandle(event);
  }
}

struct ThreadProbe {
  std::atomic<int> runs{0};
  DWORD result = 0;
};

DWORD CountRun(void* parameter) {
  auto* probe = static_cast<ThreadProbe*>(parameter);
  ++probe->runs;
  return probe->result;
}

TEST(ThreadTest, SuspendedThreadRunsOnlyAfterResumeAndReportsItsExitCode) {
  ThreadProbe probe;
  probe.result = 7;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, CountRun, &probe, CREATE_SUSPENDED, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(GetThreadId(thread), id);
  EXPECT_EQ(WaitForSingleObject(thread, 30), WAIT_TIMEOUT);
  EXPECT_EQ(probe.runs.load(), 0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, STILL_ACTIVE);

  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(probe.runs.load(), 1);
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(ResumeThread(thread), 0u);
  CloseHandle(thread);
}

unsigned CrtRun(void* parameter) {
  ++static_cast<ThreadProbe*>(parameter)->runs;
  return 3;
}

TEST(ThreadTest, RuntimeStartAndPriorities) {
  ThreadProbe probe;
  unsigned id = 0;
  auto handle = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, CrtRun, &probe, 0, &id));
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(WaitForSingleObject(handle, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(handle, &code);
  EXPECT_EQ(code, 3u);
  EXPECT_TRUE(SetThreadPriority(handle, THREAD_PRIORITY_LOWEST));
  EXPECT_EQ(GetThreadPriority(handle), THREAD_PRIORITY_LOWEST);
  EXPECT_FALSE(SetThreadPriority(handle, 99));
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_IDLE);
  CloseHandle(handle);
}

std::string CommOf(DWORD threadId) {
  std::ifstream comm("/proc/self/task/" + std::to_string(threadId) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

DWORD WaitForEvent(void* event) { return WaitForSingleObject(static_cast<HANDLE>(event), 5000); }

TEST(ThreadTest, NamesTheCallingThreadOrAnotherByItsId) {
  HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, WaitForEvent, release, 0, &id);
  SetThreadName(id, "PPTMonitorThreadWithALongName");
  EXPECT_EQ(CommOf(id), "PPTMonitorThrea") << "the system keeps 15 bytes";
  SetEvent(release);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
  CloseHandle(release);

  std::thread named([] {
    SetThreadName(static_cast<DWORD>(-1), "Watcher");
    EXPECT_EQ(CommOf(GetCurrentThreadId()), "Watcher");
  });
  named.join();
}

TEST(CriticalSectionTest, IsRecursiveAndExcludesOtherThreads) {
  CRITICAL_SECTION section;
  ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&section, 4000));
  EnterCriticalSection(&section);
  EnterCriticalSection(&section);
  std::atomic<BOOL> otherGotIn{TRUE};
  std::thread other([&] { otherGotIn = TryEnterCriticalSection(&section); });
  other.join();
  EXPECT_FALSE(otherGotIn.load());
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);

  LONG counter = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        EnterCriticalSection(&section);
        ++counter;
        LeaveCriticalSection(&section);
      }
    });
  }
  for (auto& worker : workers) {
    worker.join();
  }
  EXPECT_EQ(counter, 40000);
  DeleteCriticalSection(&section);
}

TEST(InterlockedTest, ReturnsTheValuesWin32CodeRelieson) {
  volatile LONG value = 5;
  EXPECT_EQ(InterlockedIncrement(&value), 6);
  EXPECT_EQ(InterlockedDecrement(&value), 5);
  EXPECT_EQ(InterlockedExchange(&value, 9), 5);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 8), 9) << "no swap when the comparand differs";
  EXPECT_EQ(value, 9);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 9), 9);
  EXPECT_EQ(value, 1);
}

}  // namespace
}  // namespace orva::test
