#include "platform/win/ending_threads.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace orva::win {

namespace {

// The joiner runs only while there is something to join, so a process that
// never hands a thread over starts none.
class CEndingThreads {
 public:
  ~CEndingThreads() {
    std::unique_lock lock(m_mutex);
    m_drained.wait(lock, [this] { return m_waiting.empty() && !m_joining; });
    std::thread joiner = std::move(m_joiner);
    lock.unlock();
    if (joiner.joinable()) joiner.join();
  }

  void Hand(std::thread thread) {
    std::thread finishedJoiner;
    std::lock_guard lock(m_mutex);
    m_waiting.push_back(std::move(thread));
    if (m_joining) return;
    m_joining = true;
    // The joiner before has ended, or is about to: it let go of the lock for the last time.
    finishedJoiner = std::move(m_joiner);
    if (finishedJoiner.joinable()) finishedJoiner.join();
    m_joiner = std::thread([this] { JoinAll(); });
  }

 private:
  void JoinAll() {
    std::unique_lock lock(m_mutex);
    while (!m_waiting.empty()) {
      std::thread next = std::move(m_waiting.front());
      m_waiting.pop_front();
      lock.unlock();
      next.join();
      lock.lock();
    }
    m_joining = false;
    m_drained.notify_all();
  }

  std::mutex m_mutex;
  std::condition_variable m_drained;
  std::deque<std::thread> m_waiting;
  bool m_joining = false;
  std::thread m_joiner;
};

}  // namespace

void JoinWhenEnded(std::thread thread) {
  static CEndingThreads endingThreads;
  if (thread.joinable()) endingThreads.Hand(std::move(thread));
}

}  // namespace orva::win
