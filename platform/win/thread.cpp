/*
 * Runs Win32-style threads on detached pthreads, with a shared CThread object as the meeting point
 * of creator, handle and running thread. CreateThread gives the new thread a reference, waits
 * until it has published its id and then adds the object to the handle table. The thread waits out
 * any suspension, runs the routine and records the exit code before it signals waiters. Priorities
 * sit apart, in a process-wide map keyed by thread id.
 */
#include "platform/win/thread.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>

#include "platform/win/crash_filter.h"
#include "platform/win/handle_table.h"
#include "platform/win/kernel_object.h"
#include "platform/win/thread_identity.h"

namespace orva::win {

namespace {

// Not an entry in the handle table: ThreadIdOf compares it by value before any lookup.
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));

// Held by both the handle table and the running thread, so it outlives whichever lets go first.
// m_lock guards the suspend count, id, done flag and exit code. m_changed announces the published
// id and the end of a suspension, while m_change serves waits on the handle.
class CThread : public CWaitableObject {
 public:
  CThread(LPTHREAD_START_ROUTINE start, void* parameter, bool suspended)
      : m_start(start), m_parameter(parameter), m_suspendCount(suspended ? 1 : 0) {}

  // Runs on the new thread; `self` keeps the object alive until the routine returns.
  static void* Run(void* self) {
    // The heap-allocated pointer from StartThread belongs to this thread: the reference moves to
    // the stack, then the emptied pointer is deleted.
    std::shared_ptr<CThread> thread(std::move(*static_cast<std::shared_ptr<CThread>*>(self)));
    delete static_cast<std::shared_ptr<CThread>*>(self);
    PrepareCrashHandlingForThread();
    thread->Started();
    DWORD exitCode = thread->m_start(thread->m_parameter);
    thread->Finished(exitCode);
    return nullptr;
  }

  DWORD WaitForId() {
    std::unique_lock lock(m_lock);
    // Zero means the thread has not started yet. The predicate also covers a thread that published
    // its id before this wait began.
    m_changed.wait(lock, [this] { return m_id != 0; });
    return m_id;
  }

  DWORD Resume() {
    std::lock_guard lock(m_lock);
    DWORD previous = m_suspendCount;
    // A thread created suspended has count 1: the first call returns 1 and releases it, a second
    // returns 0 and changes nothing.
    if (m_suspendCount > 0 && --m_suspendCount == 0) {
      m_changed.notify_all();
    }
    return previous;
  }

  DWORD ExitCode() {
    std::lock_guard lock(m_lock);
    return m_done ? m_exitCode : STILL_ACTIVE;
  }

  DWORD Id() {
    std::lock_guard lock(m_lock);
    return m_id;
  }

  // Taking consumes nothing, so a finished thread satisfies every wait on it, however many there
  // are.
  Taken TryTake(uint32_t) override { return IsSignaled(0) ? Taken::Yes : Taken::No; }
  bool IsSignaled(uint32_t) override {
    std::lock_guard lock(m_lock);
    return m_done;
  }
  std::atomic<uint32_t>& ChangeWord() override { return m_change; }

 private:
  // The id is published before the suspension is waited out. In the other order CreateThread would
  // block in WaitForId on a suspended thread, with no handle yet returned to resume it.
  void Started() {
    std::unique_lock lock(m_lock);
    m_id = GetCurrentThreadId();
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_suspendCount == 0; });
  }

  void Finished(DWORD exitCode) {
    {
      std::lock_guard lock(m_lock);
      m_done = true;
      m_exitCode = exitCode;
    }
    // Comes after m_done is set and the lock released, so a woken waiter finds the thread
    // finished.
    NotifyChanged(m_change);
  }

  LPTHREAD_START_ROUTINE m_start;
  void* m_parameter;
  std::mutex m_lock;
  std::condition_variable m_changed;
  DWORD m_suspendCount;
  DWORD m_id = 0;
  bool m_done = false;
  DWORD m_exitCode = STILL_ACTIVE;
  std::atomic<uint32_t> m_change{0};
};

bool StartThread(const std::shared_ptr<CThread>& thread, size_t stackSize) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  if (stackSize > 0) {
    // pthread_attr_setstacksize rejects sizes below the minimum, so small requests are raised to
    // it; 0 keeps the system default.
    pthread_attr_setstacksize(&attributes, std::max<size_t>(stackSize, PTHREAD_STACK_MIN));
  }
  // A heap copy, because the new thread may read it after this function has returned. Run frees
  // it; if no thread was created, it is freed here.
  auto* handOver = new std::shared_ptr<CThread>(thread);
  pthread_t id;
  int started = pthread_create(&id, &attributes, &CThread::Run, handOver);
  pthread_attr_destroy(&attributes);
  if (started != 0) {
    delete handOver;
    return false;
  }
  return true;
}

// Thread priorities by thread id; recorded for GetThreadPriority only.
class CPriorities {
 public:
  static CPriorities& GetInstance() {
    static CPriorities priorities;
    return priorities;
  }
  void Set(DWORD id, int priority) {
    std::lock_guard lock(m_lock);
    m_byThread[id] = priority;
  }
  int Get(DWORD id) {
    std::lock_guard lock(m_lock);
    auto found = m_byThread.find(id);
    // A thread whose priority was not set reads as normal.
    return found == m_byThread.end() ? THREAD_PRIORITY_NORMAL : found->second;
  }

 private:
  std::mutex m_lock;
  std::map<DWORD, int> m_byThread;
};

std::shared_ptr<CThread> FindThread(HANDLE handle) { return CHandleTable::GetInstance().FindAs<CThread>(handle); }

// The id of the thread a handle names, or 0 with ERROR_INVALID_HANDLE.
DWORD ThreadIdOf(HANDLE handle) {
  if (handle == kCurrentThread) {
    return GetCurrentThreadId();
  }
  auto thread = FindThread(handle);
  return thread ? thread->Id() : 0;
}

bool IsKnownPriority(int priority) {
  // Accepts -2 to 2, -15 and 15; a value such as 3 or -10 is refused.
  return (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST) ||
         priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL;
}

}  // namespace

}  // namespace orva::win

using orva::win::CHandleTable;

HANDLE CreateThread(SECURITY_ATTRIBUTES*, size_t stackSize, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD creationFlags, DWORD* threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto thread = std::make_shared<orva::win::CThread>(start, parameter, (creationFlags & CREATE_SUSPENDED) != 0);
  if (!orva::win::StartThread(thread, stackSize)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  DWORD id = thread->WaitForId();
  if (threadId) {
    *threadId = id;
  }
  return CHandleTable::GetInstance().Add(thread);
}

namespace {

// Carries the routine and its argument through the single parameter CreateThread offers.
struct CrtStart {
  unsigned (*start)(void*);
  void* argument;
};

DWORD RunCrtStart(void* parameter) {
  // Takes ownership, so the pair is freed when the routine returns.
  std::unique_ptr<CrtStart> crt(static_cast<CrtStart*>(parameter));
  return crt->start(crt->argument);
}

}  // namespace

uintptr_t _beginthreadex(void* security, unsigned stackSize, unsigned (*start)(void*), void* argument,
                         unsigned creationFlags, unsigned* threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto* crt = new CrtStart{start, argument};
  DWORD id = 0;
  HANDLE handle = CreateThread(static_cast<SECURITY_ATTRIBUTES*>(security), stackSize, RunCrtStart, crt,
                               creationFlags, &id);
  if (!handle) {
    delete crt;
    return 0;
  }
  if (threadId) {
    *threadId = id;
  }
  return reinterpret_cast<uintptr_t>(handle);
}

DWORD ResumeThread(HANDLE thread) {
  auto object = orva::win::FindThread(thread);
  return object ? object->Resume() : static_cast<DWORD>(-1);
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
  auto object = orva::win::FindThread(thread);
  if (!object || !exitCode) {
    if (object) {
      // Set only when the handle was found, so that the error from a failed lookup is not
      // overwritten.
      SetLastError(ERROR_INVALID_PARAMETER);
    }
    return FALSE;
  }
  *exitCode = object->ExitCode();
  return TRUE;
}

DWORD GetThreadId(HANDLE thread) { return orva::win::ThreadIdOf(thread); }

HANDLE GetCurrentThread() { return orva::win::kCurrentThread; }

BOOL SetThreadPriority(HANDLE thread, int priority) {
  DWORD id = orva::win::ThreadIdOf(thread);
  if (id == 0) {
    return FALSE;
  }
  if (!orva::win::IsKnownPriority(priority)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  orva::win::CPriorities::GetInstance().Set(id, priority);
  return TRUE;
}

int GetThreadPriority(HANDLE thread) {
  DWORD id = orva::win::ThreadIdOf(thread);
  return id == 0 ? THREAD_PRIORITY_ERROR_RETURN : orva::win::CPriorities::GetInstance().Get(id);
}

void SetThreadName(DWORD threadId, const char* name) {
  if (!name) {
    return;
  }
  // Linux holds 15 bytes plus the NUL, and pthread_setname_np refuses a longer name outright, so
  // it is cut first: "BackgroundLoader1" becomes "BackgroundLoade".
  std::string shortName = std::string(name).substr(0, 15);
  if (threadId == static_cast<DWORD>(-1) || threadId == GetCurrentThreadId()) {
    pthread_setname_np(pthread_self(), shortName.c_str());
    return;
  }
  // Another thread of this process: the kernel takes its name through /proc.
  std::ofstream comm("/proc/self/task/" + std::to_string(threadId) + "/comm");
  // If that thread has already ended, the file does not open and this write does nothing.
  comm << shortName;
}
