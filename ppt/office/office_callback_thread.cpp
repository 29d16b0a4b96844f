/*
 * Runs queued jobs one at a time on a single thread that Post starts on demand and Stop drains and
 * joins. One mutex guards the queue, the stopping flag and the thread handle; it is released while
 * a job runs, so posting does not wait for the job.
 */
#include "ppt/office/office_callback_thread.h"

COfficeCallbackThread& COfficeCallbackThread::Instance() {
  // Never destroyed: controllers stop it as they go, and the last of them may
  // go late in the process's exit.
  static auto* instance = new COfficeCallbackThread;
  return *instance;
}

bool COfficeCallbackThread::Post(std::function<void()> job) {
  std::lock_guard<std::mutex> held(m_lock);
  if (m_stopping) return false;
  m_jobs.push_back(std::move(job));
  // Not joinable before the first job, nor after Stop has moved the thread out, so a new one
  // starts in both cases.
  if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
  m_changed.notify_one();
  return true;
}

void COfficeCallbackThread::Stop() {
  std::thread ending;
  {
    std::lock_guard<std::mutex> held(m_lock);
    m_stopping = true;
    ending = std::move(m_thread);
  }
  m_changed.notify_one();
  // Joined without the lock, because Run needs it to take the remaining jobs and to end.
  if (ending.joinable()) ending.join();
  std::lock_guard<std::mutex> held(m_lock);
  m_stopping = false;
}

void COfficeCallbackThread::Run() {
  std::unique_lock<std::mutex> held(m_lock);
  for (;;) {
    m_changed.wait(held, [this] { return m_stopping || !m_jobs.empty(); });
    // The wait ends with an empty queue only when stopping, so what is queued runs first.
    if (m_jobs.empty()) return;
    std::function<void()> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    held.unlock();
    job();
    held.lock();
  }
}
