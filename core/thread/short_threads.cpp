#include "core/thread/short_threads.h"

#include "core/thread/singleton.h"

namespace orva {

CShortThreads* CShortThreads::GetInstance() { return CSingleton<CShortThreads>::GetInstance(); }

CShortThreads::~CShortThreads() {
  std::list<SRunning> running;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    running.swap(m_running);
  }
  for (SRunning& entry : running) entry.thread.join();
}

void CShortThreads::Start(std::function<void()> work) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::lock_guard<std::mutex> lock(m_lock);
  JoinFinished();
  m_running.push_back({std::thread([work = std::move(work), done] {
                         work();
                         done->store(true);
                       }),
                       done});
}

void CShortThreads::JoinFinished() {
  for (auto entry = m_running.begin(); entry != m_running.end();) {
    if (entry->done->load()) {
      entry->thread.join();
      entry = m_running.erase(entry);
    } else {
      ++entry;
    }
  }
}

}  // namespace orva
