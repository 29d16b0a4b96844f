#include "platform/pptcom/host_thread.h"

#include <chrono>

#include "platform/win/ending_threads.h"
#include "platform/win/message_queue.h"
#include "platform/win/thread_identity.h"

namespace PowerPoint::detail {
namespace {

// A thread message carrying a job; it never leaves the process.
constexpr UINT kRunJob = WM_APP + 0x3A0;
// A message id nobody posts: peeking for it only serves messages sent to us.
constexpr UINT kNoMessage = WM_APP + 0x3A1;
constexpr auto kServeSentEvery = std::chrono::milliseconds(5);

}  // namespace

struct CHostThread::Job {
  std::function<void()> work;
  bool waited = false;
  bool done = false;
};

CHostThread::CHostThread() : m_thread([shared = m_shared] { Loop(*shared); }) {
  std::unique_lock lock(m_shared->mutex);
  m_shared->changed.wait(lock, [&] { return m_shared->ready; });
}

CHostThread::~CHostThread() {
  {
    std::lock_guard lock(m_shared->mutex);
    m_shared->stopping = true;
  }
  PostThreadMessage(m_shared->threadId, WM_QUIT, 0, 0);
  // The last reference to the host may go inside a sink's call, on this very
  // thread; it then ends on its own once that call returns, dropping the jobs
  // still queued: their host is gone, and an exiting process would take down
  // what they use while they run.
  if (IsCurrent()) {
    {
      std::lock_guard lock(m_shared->mutex);
      m_shared->abandoned = true;
    }
    orva::win::JoinWhenEnded(std::move(m_thread));
    return;
  }
  m_thread.join();
}

bool CHostThread::Hand(Job* job) {
  std::lock_guard lock(m_shared->mutex);
  if (m_shared->stopping) return false;
  return PostThreadMessage(m_shared->threadId, kRunJob, 0, reinterpret_cast<LPARAM>(job)) != FALSE;
}

void CHostThread::RunAndWait(const std::function<void()>& job) {
  if (IsCurrent()) {
    job();
    return;
  }
  Job entry{job, true};
  if (!Hand(&entry)) return;
  std::unique_lock lock(m_shared->mutex);
  while (!m_shared->changed.wait_for(lock, kServeSentEvery, [&] { return entry.done; })) {
    lock.unlock();
    MSG ignored;
    PeekMessage(&ignored, nullptr, kNoMessage, kNoMessage, PM_NOREMOVE);
    lock.lock();
  }
}

void CHostThread::Post(std::function<void()> job) {
  auto* entry = new Job{std::move(job), false};
  if (!Hand(entry)) delete entry;
}

bool CHostThread::IsStopping(Shared& shared) {
  std::lock_guard lock(shared.mutex);
  return shared.stopping;
}

bool CHostThread::IsAbandoned(Shared& shared) {
  std::lock_guard lock(shared.mutex);
  return shared.abandoned;
}

void CHostThread::Loop(Shared& shared) {
  MSG msg;
  PeekMessage(&msg, nullptr, kNoMessage, kNoMessage, PM_NOREMOVE);  // makes the queue
  {
    std::lock_guard lock(shared.mutex);
    shared.threadId = GetCurrentThreadId();
    shared.ready = true;
  }
  shared.changed.notify_all();
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd || msg.message != kRunJob) {
      // A host that ended on this thread leaves it running on its own; painting
      // its windows then could meet a display the exiting program has taken down.
      if (IsStopping(shared)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
      continue;
    }
    auto* job = reinterpret_cast<Job*>(msg.lParam);
    if (!IsAbandoned(shared)) job->work();
    if (!job->waited) {
      delete job;
      continue;
    }
    {
      std::lock_guard lock(shared.mutex);
      job->done = true;
    }
    shared.changed.notify_all();
  }
}

}  // namespace PowerPoint::detail
