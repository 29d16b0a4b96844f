/*
 * Shares mutexes, events, timers and file mappings by name between this process and a peer
 * program, and checks what each side sees. A test usually creates or opens an object, lets a peer
 * act on the same name through StartPeer or RunPeer, then waits on its own handle or reads its own
 * view. StartPeer gives a process handle to a peer that is still running, while RunPeer gives the
 * exit code, so calls that must overlap with a wait here run on a second thread. Objects last as
 * long as something holds them open, so the order in which handles and views are closed is part of
 * what is tested.
 */
#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/win/clock.h"
#include "platform/win/event.h"
#include "platform/win/file_mapping.h"
#include "platform/win/handle_table.h"
#include "platform/win/mutex.h"
#include "platform/win/named_object_file.h"
#include "platform/win/process.h"
#include "platform/win/wait.h"
#include "platform/win/waitable_timer.h"
#include "tests/platform/win/kernel_peer.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

constexpr wchar_t kMutexName[] = L"_Mutex_Pavlet_New";
constexpr wchar_t kReady[] = L"peer-ready";

class NamedObjectsTest : public ProgramFolderTest {};

TEST_F(NamedObjectsTest, MutexOfAKilledHolderIsFreeAgainAndReportedAbandoned) {
  // Made before the peer starts and waited on before the mutex is touched; otherwise this thread
  // could create the mutex first and become its owner.
  CReadySignal ready(kReady);
  HANDLE holder = StartPeer({L"hold-mutex", kMutexName, kReady});
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(ready.Wait());

  HANDLE mutex = CreateMutex(nullptr, TRUE, kMutexName);
  ASSERT_NE(mutex, nullptr);
  // Creating a name that exists still gives a usable handle; only the last error tells the two
  // cases apart, so it is read before any other call can change it.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(WaitForSingleObject(mutex, 30), WAIT_TIMEOUT) << "asking to own an existing mutex does not own it";
  EXPECT_EQ(RunPeer({L"hold-mutex", kMutexName, L"unused"}), 1u) << "another process also sees it exist";

  ASSERT_TRUE(TerminateProcess(holder, 9));
  // Termination is not complete when TerminateProcess returns; the process handle is signalled
  // once the holder is gone.
  ASSERT_EQ(WaitForSingleObject(holder, 5000), WAIT_OBJECT_0);
  // The handle opened above kept the mutex alive past its holder, which is why the death shows as
  // abandoned. WAIT_ABANDONED also grants ownership, so the release below succeeds.
  EXPECT_EQ(WaitForSingleObject(mutex, 5000), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(mutex));
  CloseHandle(mutex);
  CloseHandle(holder);
}

TEST_F(NamedObjectsTest, ACrashedHoldersMutexDoesNotBlockTheNextStart) {
  CReadySignal ready(kReady);
  HANDLE holder = StartPeer({L"hold-mutex", kMutexName, kReady});
  ASSERT_TRUE(ready.Wait());
  TerminateProcess(holder, 9);
  WaitForSingleObject(holder, 5000);
  CloseHandle(holder);

  // Nobody has it open any more: the next start creates it afresh and owns it.
  HANDLE mutex = CreateMutex(nullptr, TRUE, kMutexName);
  // CreateMutex must set the last error to success for a new object, or a leftover code would read
  // as an existing one.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(RunPeer({L"hold-mutex", kMutexName, L"unused"}), 1u);
  // Only the owner can release, so this shows that the request for ownership was honoured.
  EXPECT_TRUE(ReleaseMutex(mutex));
  CloseHandle(mutex);
}

TEST_F(NamedObjectsTest, EventSetByAnotherProcessWakesTheWaiter) {
  HANDLE start = CreateEvent(nullptr, FALSE, FALSE, L"Global\\PPTDAEMONSTART");
  ASSERT_NE(start, nullptr);
  // RunPeer returns only when the peer has ended, so it runs beside the wait. A set made before
  // the wait begins is not lost: the event stays signalled until one wait takes it.
  std::thread peer([] { RunPeer({L"set-event", L"Global\\PPTDAEMONSTART"}); });
  EXPECT_EQ(WaitForSingleObject(start, 10000), WAIT_OBJECT_0);
  peer.join();
  EXPECT_EQ(WaitForSingleObject(start, 0), WAIT_TIMEOUT) << "auto-reset: one wait only";
  CloseHandle(start);
}

TEST_F(NamedObjectsTest, PulseFromAnotherProcessReleasesAManualResetWait) {
  HANDLE stop = CreateEvent(nullptr, TRUE, FALSE, L"Global\\EVENT_UPGRADE_STOP");
  // A pulse releases only those already waiting, and nothing tells the peer
  // when this thread has begun to wait: it pulses until the wait has ended.
  std::atomic<bool> released{false};
  std::thread peer([&released] {
    while (!released) {
      RunPeer({L"pulse-event", L"Global\\EVENT_UPGRADE_STOP"});
    }
  });
  EXPECT_EQ(WaitForSingleObject(stop, 10000), WAIT_OBJECT_0);
  // Must come before the join, as the peer thread loops until it sees this flag. It is set after a
  // timed-out wait as well, so a failure does not hang the test.
  released = true;
  peer.join();
  // No peer is pulsing any more after the join. A manual-reset event that had been set would still
  // be signalled here; a pulse leaves it unsignalled.
  EXPECT_EQ(WaitForSingleObject(stop, 0), WAIT_TIMEOUT);
  CloseHandle(stop);
}

TEST_F(NamedObjectsTest, TimerSetDueNowByAnotherProcessEndsTheWait) {
  HANDLE timer = CreateWaitableTimer(nullptr, FALSE, L"_Timer_Pavlet_New");
  std::thread peer([] { EXPECT_EQ(RunPeer({L"fire-timer", L"_Timer_Pavlet_New"}), 0u); });
  EXPECT_EQ(WaitForSingleObject(timer, 10000), WAIT_OBJECT_0);
  peer.join();
  CancelWaitableTimer(timer);
  CloseHandle(timer);
}

// Start-up releases a waiting copy by setting the timer due now and cancelling it at once.
TEST_F(NamedObjectsTest, TimerSetDueNowAndCancelledAtOnceStaysSignalledForOneWait) {
  HANDLE timer = CreateWaitableTimer(nullptr, FALSE, L"_Timer_Pavlet_New");
  // The second handle keeps the timer in being when the first is closed below.
  HANDLE other = OpenWaitableTimer(TIMER_ALL_ACCESS, FALSE, L"_Timer_Pavlet_New");
  ASSERT_NE(other, nullptr);
  // Zero is an absolute time long past, so the timer is due the moment it is set.
  LARGE_INTEGER now{};
  ASSERT_TRUE(SetWaitableTimer(timer, &now, 0, nullptr, nullptr, FALSE));
  // Cancelling stops a pending due time but does not take back a signal already given.
  ASSERT_TRUE(CancelWaitableTimer(timer));
  CloseHandle(timer);
  EXPECT_EQ(WaitForSingleObject(other, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(other, 0), WAIT_TIMEOUT) << "auto-reset: one wait only";
  CloseHandle(other);
}

TEST_F(NamedObjectsTest, NamesKeepTheirNamespaceAndOpenNeedsALiveObject) {
  // Cleared so that the code read below can only come from OpenEvent.
  SetLastError(0);
  EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, FALSE, L"Global\\EVENT_VRDISP_START"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  HANDLE local = CreateEvent(nullptr, TRUE, FALSE, L"Local\\VR");
  HANDLE bare = CreateEvent(nullptr, TRUE, FALSE, L"VR");
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS) << "Local\\ names the same object as the bare name";
  HANDLE global = CreateEvent(nullptr, TRUE, FALSE, L"Global\\VR");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "Global\\ is a namespace of its own";
  // Set through one handle and seen through the other, which proves that both names lead to one
  // object and not merely that creation reported a duplicate.
  SetEvent(bare);
  EXPECT_EQ(WaitForSingleObject(local, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(global, 0), WAIT_TIMEOUT);

  // Objects of different types share one set of names, so a clash of type fails outright instead
  // of opening what is there.
  EXPECT_EQ(CreateMutex(nullptr, FALSE, L"VR"), nullptr) << "a name already used by an event";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  HANDLE pathLike = CreateEvent(nullptr, TRUE, FALSE, L"../../电路实验/%2F");
  ASSERT_NE(pathLike, nullptr) << "any name is one object in the runtime folder";
  std::filesystem::path file = win::CNamedObjectFile::PathFor(L"../../电路实验/%2F").value();
  // Neither the slashes nor the leading dots of the name may act as path parts: the file lies
  // directly in the runtime folder.
  EXPECT_EQ(file.parent_path(), Root() / "runtime");
  EXPECT_TRUE(std::filesystem::exists(file));
  CloseHandle(pathLike);

  // "VR" has two handles, local and bare, and goes only when both are closed.
  for (HANDLE handle : {local, bare, global}) {
    CloseHandle(handle);
  }
  EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, FALSE, L"VR"), nullptr) << "gone with its last handle";
}

TEST_F(NamedObjectsTest, MappingIsSharedWithAnotherProcessAndStartsAfreshWhenUnused) {
  constexpr wchar_t kName[] = L"OrvashowUpdateSharedMemory";
  EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, kName), nullptr);

  // INVALID_HANDLE_VALUE asks for shared memory with no file of the caller's behind it; the size
  // is given as a high and a low half, here 0 and 4096.
  HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, kName);
  ASSERT_NE(mapping, nullptr);
  auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 4096));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(RunPeer({L"write-mapping", kName, L"core.dll"}), 0u);
  EXPECT_STREQ(view + 0, "core.dll");

  HANDLE again = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, kName);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  CloseHandle(again);
  CloseHandle(mapping);
  EXPECT_STREQ(view, "core.dll") << "the view keeps the mapping alive";
  EXPECT_TRUE(UnmapViewOfFile(view));
  // The first call ended the view, so the address no longer belongs to one.
  EXPECT_FALSE(UnmapViewOfFile(view));

  // The last view went above, and with it the old mapping: this one is new and zero-filled,
  // without the peer's text.
  HANDLE fresh = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, kName);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // A length of 0 maps everything from the offset to the end of the mapping.
  auto* zeroed = static_cast<char*>(MapViewOfFile(fresh, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(zeroed, nullptr);
  EXPECT_EQ(zeroed[0], '\0');
  UnmapViewOfFile(zeroed);
  CloseHandle(fresh);
}

}  // namespace
}  // namespace orva::test
