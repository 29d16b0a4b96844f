/*
 * Passes bad handles to a table of Win32 calls and checks that each call reports failure in its
 * own way and leaves the right last-error code. The table pairs a call's name with a lambda that
 * turns its particular failure value (FALSE, zero, null, -1, WAIT_FAILED or a returned error) into
 * true, so one loop can treat them all alike. A second test uses live handles of the wrong kind
 * and checks that a refused call leaves the object as it was.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/win/event.h"
#include "platform/win/file.h"
#include "platform/win/file_mapping.h"
#include "platform/win/handle_table.h"
#include "platform/win/mutex.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "platform/win/thread.h"
#include "platform/win/toolhelp.h"
#include "platform/win/wait.h"
#include "platform/win/waitable_timer.h"

namespace orva::test {
namespace {

struct Call {
  const char* name;
  std::function<bool(HANDLE)> fails;  // true when the call returned its failure value
  bool returnsTheError = false;       // registry calls return the error instead of setting it
};

// Every call that takes a handle, with its failure value.
const Call kCalls[] = {
    {"CloseHandle", [](HANDLE h) { return !CloseHandle(h); }},
    {"SetEvent", [](HANDLE h) { return !SetEvent(h); }},
    {"ResetEvent", [](HANDLE h) { return !ResetEvent(h); }},
    {"ReleaseMutex", [](HANDLE h) { return !ReleaseMutex(h); }},
    {"CancelWaitableTimer", [](HANDLE h) { return !CancelWaitableTimer(h); }},
    {"SetWaitableTimer",
     [](HANDLE h) {
       LARGE_INTEGER due{};
       return !SetWaitableTimer(h, &due, 0, nullptr, nullptr, FALSE);
     }},
    {"WaitForSingleObject", [](HANDLE h) { return WaitForSingleObject(h, 0) == WAIT_FAILED; }},
    {"WaitForMultipleObjects",
     [](HANDLE h) {
       // The first handle is an event created signaled, so a wait that stopped at the first ready
       // object would succeed. WAIT_FAILED shows that the bad second handle is noticed all the
       // same.
       HANDLE both[2] = {CreateEvent(nullptr, TRUE, TRUE, nullptr), h};
       bool failed = WaitForMultipleObjects(2, both, FALSE, 0) == WAIT_FAILED;
       // This close succeeds and must leave the last error alone, because the loop reads it after
       // the lambda returns.
       CloseHandle(both[0]);
       return failed;
     }},
    {"ResumeThread", [](HANDLE h) { return ResumeThread(h) == static_cast<DWORD>(-1); }},
    {"GetExitCodeThread",
     [](HANDLE h) {
       DWORD code = 0;
       return !GetExitCodeThread(h, &code);
     }},
    {"SetThreadPriority", [](HANDLE h) { return !SetThreadPriority(h, THREAD_PRIORITY_LOWEST); }},
    {"GetExitCodeProcess",
     [](HANDLE h) {
       DWORD code = 0;
       return !GetExitCodeProcess(h, &code);
     }},
    {"TerminateProcess", [](HANDLE h) { return !TerminateProcess(h, 1); }},
    {"GetProcessId", [](HANDLE h) { return GetProcessId(h) == 0; }},
    {"MapViewOfFile", [](HANDLE h) { return MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0) == nullptr; }},
    {"CreateFileMapping",
     [](HANDLE h) { return CreateFileMapping(h, nullptr, PAGE_READWRITE, 0, 4096, nullptr) == nullptr; }},
    {"WriteFile",
     [](HANDLE h) {
       // Starts at 1 so that the check for 0 proves the failing call itself reset the count.
       DWORD wrote = 1;
       return !WriteFile(h, "x", 1, &wrote, nullptr) && wrote == 0;
     }},
    {"SetFilePointer", [](HANDLE h) { return SetFilePointer(h, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER; }},
    {"SetEndOfFile", [](HANDLE h) { return !SetEndOfFile(h); }},
    {"Process32First",
     [](HANDLE h) {
       PROCESSENTRY32 entry;
       // Process32First requires dwSize to be set; left unset, the call could fail for the size
       // and not for the handle.
       entry.dwSize = sizeof(entry);
       return !Process32First(h, &entry);
     }},
    {"RegQueryValueEx",
     [](HANDLE h) {
       DWORD size = 0;
       return RegQueryValueEx(reinterpret_cast<HKEY>(h), L"x", nullptr, nullptr, nullptr, &size) ==
              static_cast<LONG>(ERROR_INVALID_HANDLE);
     },
     true},
    {"RegCloseKey",
     [](HANDLE h) { return RegCloseKey(reinterpret_cast<HKEY>(h)) == static_cast<LONG>(ERROR_INVALID_HANDLE); },
     true},
};

// Gives back the value of a handle that did name an object until a moment ago, unlike the "never
// issued" case.
HANDLE ClosedHandle() {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  CloseHandle(event);
  return event;
}

TEST(BadHandleTest, EveryCallFailsWithInvalidHandleAndNeverCrashes) {
  const std::pair<const char*, HANDLE> handles[] = {
      {"null", nullptr},
      {"never issued", reinterpret_cast<HANDLE>(0x7FFF0004)},
      {"closed", ClosedHandle()},
  };
  for (const auto& [kind, handle] : handles) {
    for (const auto& call : kCalls) {
      // Without this reset, ERROR_INVALID_HANDLE left by the previous row could satisfy the check
      // below. It also gives the registry rows their expected value: they return the error and
      // must leave ERROR_SUCCESS in place.
      SetLastError(ERROR_SUCCESS);
      EXPECT_TRUE(call.fails(handle)) << call.name << " on a " << kind << " handle";
      EXPECT_EQ(GetLastError(), call.returnsTheError ? ERROR_SUCCESS : ERROR_INVALID_HANDLE)
          << call.name << " on a " << kind << " handle";
    }
  }
}

TEST(BadHandleTest, AHandleOfAnotherKindIsRefused) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
  EXPECT_FALSE(ReleaseMutex(event));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(SetEvent(mutex));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(ResumeThread(event), static_cast<DWORD>(-1));
  // The event was created unsignaled, so WAIT_TIMEOUT is the answer of an untouched event.
  // WAIT_OBJECT_0 would mean that a refused call had signaled it.
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "still a good event";
  CloseHandle(event);
  CloseHandle(mutex);
}

}  // namespace
}  // namespace orva::test
