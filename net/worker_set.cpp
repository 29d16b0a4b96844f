/*
 * Keeps a fixed number of worker slots whose threads start on first use, sleep until signalled and
 * run one round per wake-up. WakeIdleFrom claims a worker by turning busy from 0 to 1, and Loop
 * gives it back after the round. Stopping sets one shared flag and then signals all workers, so
 * sleeping ones see it too.
 */
#include "net/worker_set.h"

#include <chrono>
#include <utility>

#include "platform/win/message_queue.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window.h"

CWorkerSet::CWorkerSet(int count, SRounds rounds) : m_rounds(std::move(rounds)), m_workers(count) {}

CWorkerSet::~CWorkerSet() { Join(nullptr); }

// The caller holds m_startLock, so two callers cannot both start the same thread.
bool CWorkerSet::StartLocked(int index) {
  if (m_stopping) {
    return false;
  }
  SWorker& worker = m_workers[index];
  if (!worker.thread.joinable()) {
    if (m_rounds.prepare) {
      m_rounds.prepare(index);
    }
    worker.thread = std::thread(&CWorkerSet::Loop, this, index);
  }
  return true;
}

void CWorkerSet::Start(int index) {
  std::lock_guard lock(m_startLock);
  StartLocked(index);
}

void CWorkerSet::Signal(int index) {
  {
    std::lock_guard lock(m_startLock);
    if (!StartLocked(index)) {
      return;
    }
  }
  SWorker& worker = m_workers[index];
  {
    std::lock_guard lock(worker.mutex);
    // The flag keeps a signal that comes before the thread waits; several signals before it wakes
    // merge into one round.
    worker.signalled = true;
  }
  worker.wake.notify_one();
}

bool CWorkerSet::WakeIdleFrom(int first) {
  for (int index = first; index < static_cast<int>(m_workers.size()); ++index) {
    int idle = 0;
    if (m_workers[index].busy.compare_exchange_strong(idle, 1)) {
      Signal(index);
      return true;
    }
  }
  return false;
}

void CWorkerSet::RaiseStop() {
  // Under the start lock, so no thread starts after the join has looked at it.
  std::lock_guard lock(m_startLock);
  m_stopping = true;
}

void CWorkerSet::Join(HWND window) {
  RaiseStop();
  for (SWorker& worker : m_workers) {
    {
      std::lock_guard lock(worker.mutex);
      worker.signalled = true;
    }
    worker.wake.notify_one();
  }
  // A worker may be inside a delivery sent to the main window; when that
  // window belongs to this thread, joining without serving it would wait for ever.
  const bool servesDeliveries = window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
  for (SWorker& worker : m_workers) {
    if (worker.thread.joinable()) {
      while (servesDeliveries && !worker.exited) {
        MSG msg;
        // Lets messages sent from other threads be handled here, while PM_NOREMOVE leaves posted
        // ones in the queue.
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      worker.thread.join();
    }
  }
}

void CWorkerSet::Loop(int index) {
  SWorker& worker = m_workers[index];
  for (;;) {
    {
      std::unique_lock lock(worker.mutex);
      worker.wake.wait(lock, [&] { return worker.signalled; });
      worker.signalled = false;
    }
    if (m_stopping) {
      worker.exited = true;
      return;
    }
    m_rounds.run(index);
    // Cleared before afterRound, so that hook can claim this same worker again; its signal then
    // starts the next round at once.
    worker.busy = 0;
    m_rounds.afterRound();
  }
}
