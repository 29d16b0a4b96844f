/*
 * Runs queued jobs one at a time, in order, on one thread, and holds each caller until its own job
 * is done.
 */
#include "platform/pptcom/host_event_thread.h"

namespace PowerPoint::detail {

CHostEventThread::CHostEventThread() : m_thread([this] { Loop(); }) {}

CHostEventThread::~CHostEventThread() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  m_thread.join();
}

void CHostEventThread::RunAndWait(const std::function<void()>& job) {
  if (IsCurrent()) {
    job();
    return;
  }
  // The queue holds a pointer to this stack entry, which stays valid because the wait below ends
  // only after Loop has finished with it.
  Job entry{&job};
  std::unique_lock lock(m_mutex);
  if (m_stopping) return;
  m_jobs.push_back(&entry);
  m_wake.notify_all();
  m_finished.wait(lock, [&] { return entry.done; });
}

void CHostEventThread::Loop() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
    if (m_jobs.empty()) return;
    Job* job = m_jobs.front();
    m_jobs.pop_front();
    lock.unlock();
    (*job->work)();
    lock.lock();
    job->done = true;
    m_finished.notify_all();
  }
}

}  // namespace PowerPoint::detail
