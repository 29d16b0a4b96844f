/*
 * Runs queued jobs on a worker thread that starts with the first job and ends when the queue is
 * empty. For each job the worker clears the old wake-up, keeps the minimum gap, runs the job and
 * then waits for the event of its name. The queue and the running and stopped flags are shared
 * under m_queueLock, and once stopped the object takes no more jobs.
 */
#include "classroom/lua/lua_job_thread.h"

#include "core/text/string_convert.h"
#include "platform/win/clock.h"
#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/message_wait.h"
#include "platform/win/wait.h"

namespace {

constexpr const wchar_t* kSyncCourseEvent = L"lua_StartSyncCourse";
constexpr const wchar_t* kShowStartEvent = L"lua_PlayPPT";
constexpr const wchar_t* kShowEndEvent = L"lua_OverPlayPPT";
constexpr DWORD kShowGapMs = 300;
constexpr DWORD kActionWaitMs = 5000;

}  // namespace

DWORD CSystemLuaJobPacing::TickCount() { return ::GetTickCount(); }

DWORD CSystemLuaJobPacing::Wait(DWORD count, const HANDLE* handles, DWORD milliseconds) {
  return ::WaitForMultipleObjects(count, handles, FALSE, milliseconds);
}

// Both events are manual-reset. m_stop stays set, so it also ends waits that begin later;
// m_finished starts set, so Stop returns at once when no worker ever ran.
CLuaJobThread::CLuaJobThread(RunJob run, ILuaJobPacing& pacing)
    : m_run(std::move(run)),
      m_pacing(pacing),
      m_stop(::CreateEvent(nullptr, TRUE, FALSE, nullptr)),
      m_finished(::CreateEvent(nullptr, TRUE, TRUE, nullptr)) {}

CLuaJobThread::~CLuaJobThread() {
  Stop();
  for (const auto& [name, event] : m_waitEvents) ::CloseHandle(event);
  ::CloseHandle(m_finished);
  ::CloseHandle(m_stop);
}

// Unnamed: nothing outside this program may release the worker.
void CLuaJobThread::CreateWaitEvents() {
  for (const wchar_t* name : {kSyncCourseEvent, kShowStartEvent, kShowEndEvent}) {
    if (!m_waitEvents.count(name)) m_waitEvents[name] = ::CreateEvent(nullptr, FALSE, FALSE, nullptr);
  }
  m_minimumGaps[{kShowEndEvent, kShowStartEvent}] = kShowGapMs;
  m_minimumGaps[{kShowStartEvent, kShowEndEvent}] = kShowGapMs;
}

void CLuaJobThread::Enqueue(LuaJob job) {
  std::lock_guard lock(m_queueLock);
  if (m_stopped) return;
  m_jobs.push_back(std::move(job));
  if (m_running) return;
  // The previous worker cleared the flag as its last step under this lock.
  if (m_thread.joinable()) m_thread.join();
  ::ResetEvent(m_finished);
  m_running = true;
  m_thread = std::thread(&CLuaJobThread::LuaThreadProc, this);
}

// The event is auto-reset and holds its signal, so a wake-up that arrives while the job is still
// running ends the wait that follows.
void CLuaJobThread::WakeWaiter(const std::wstring& name) {
  if (HANDLE event = WaitEventOf(name)) ::SetEvent(event);
}

void CLuaJobThread::Stop() {
  {
    std::lock_guard lock(m_queueLock);
    m_stopped = true;
    m_jobs.clear();
  }
  ::SetEvent(m_stop);
  // The worker may be sending to this thread; serve it until the worker is done.
  ::MsgWaitForMultipleObjects(1, &m_finished, FALSE, INFINITE, 0);
  if (m_thread.joinable()) m_thread.join();
}

void CLuaJobThread::LuaThreadProc() {
  LuaJob job;
  while (TakeJob(job)) {
    const std::wstring name = Utf8ToWide(job.key);
    // Clears a wake-up left from earlier. It must come before m_run, because the action may finish
    // during the run.
    if (HANDLE event = WaitEventOf(name)) ::ResetEvent(event);
    KeepGap(name);
    m_previousJob = name;
    m_run(job);
    WaitForEvent(name);
    m_lastJobEnd = m_pacing.TickCount();
  }
}

bool CLuaJobThread::TakeJob(LuaJob& job) {
  std::lock_guard lock(m_queueLock);
  if (m_jobs.empty() || m_stopped) {
    // Flag and queue change under one lock, so Enqueue finds either a worker that will still take
    // the job or one it can join and replace.
    m_running = false;
    ::SetEvent(m_finished);
    return false;
  }
  job = std::move(m_jobs.front());
  m_jobs.pop_front();
  return true;
}

void CLuaJobThread::KeepGap(const std::wstring& name) {
  const auto gap = m_minimumGaps.find({m_previousJob, name});
  if (gap == m_minimumGaps.end()) return;
  const DWORD since = m_pacing.TickCount() - m_lastJobEnd;  // wraps with the tick count
  // A show that ended at tick 1000 and is to start again at 1100 waits the remaining 200 ms.
  if (since < gap->second) m_pacing.Wait(1, &m_stop, gap->second - since);
}

void CLuaJobThread::WaitForEvent(const std::wstring& name) {
  HANDLE event = WaitEventOf(name);
  if (event == nullptr) return;
  const HANDLE handles[] = {event, m_stop};
  // Opening the course may take any time; the other actions are given up after five seconds and
  // the next job runs.
  m_pacing.Wait(2, handles, name == kSyncCourseEvent ? INFINITE : kActionWaitMs);
}

HANDLE CLuaJobThread::WaitEventOf(const std::wstring& name) const {
  const auto found = m_waitEvents.find(name);
  return found != m_waitEvents.end() ? found->second : nullptr;
}
