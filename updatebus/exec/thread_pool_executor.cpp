#include "updatebus/exec/thread_pool_executor.h"

#include <chrono>
#include <system_error>

#include "updatebus/log/log_site.h"

namespace tandrel {

using log::MainFileLogger;

int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

ThreadPoolExecutor::~ThreadPoolExecutor() {
  bool running;
  {
    std::lock_guard lock(m_mutex);
    running = m_keepGoing;
  }
  if (running) {
    TANDREL_FLOG(MainFileLogger(), log::kWarning, "executor destructed without stop , name = {}", m_name);
    Stop(true);
  }
}

SingleThreadRunner::~SingleThreadRunner() {
  if (IsRunning()) {
    TANDREL_FLOG(MainFileLogger(), log::kWarning, "threadrunner destructed without stop");
    Stop();
  }
}

bool ThreadPoolExecutor::Start(const std::string& name, int32_t threadCount) {
  TANDREL_FLOG(MainFileLogger(), log::kInfo, "executor starting , name = {}, thread_num = {} ", name, threadCount);
  std::lock_guard lock(m_mutex);
  if (m_keepGoing || !m_stopped) {
    TANDREL_FLOG(MainFileLogger(), log::kWarning, "executor start failed, name = {} , keepgoing = {}, stopped = {}",
                 name, m_keepGoing, m_stopped);
    return false;
  }
  m_keepGoing = true;
  m_name = name;
  m_stopped = false;
  m_threads.clear();
  for (int32_t index = 0; index < threadCount; ++index) {
    m_threads.push_back(std::make_shared<std::thread>([this, index] { WorkerLoop(index); }));
  }
  return true;
}

bool ThreadPoolExecutor::Stop(bool gracefully) {
  TANDREL_FLOG(MainFileLogger(), log::kInfo, "executor stopping , name = {}", m_name);
  std::vector<std::shared_ptr<std::thread>> threads;
  std::string name;
  {
    std::lock_guard lock(m_mutex);
    TANDREL_FLOG(MainFileLogger(), log::kInfo, "executor begin stopping, name = {} , gracefully = {}", m_name,
                 gracefully);
    if (!m_keepGoing) {
      TANDREL_FLOG(MainFileLogger(), log::kInfo, "executor stop failed,  name = {} , reason = not running", m_name);
      return false;
    }
    m_keepGoing = false;
    m_stopped = false;
    m_gracefully = gracefully;
    threads.swap(m_threads);
    name = m_name;
    m_wakeUp.notify_all();
  }
  for (auto& thread : threads) {
    try {
      thread->join();
    } catch (const std::system_error& error) {
      TANDREL_FLOG(MainFileLogger(), log::kInfo, "executor join thread exception , name = {} , exception = {}", name,
                   error.what());
    }
  }
  {
    std::lock_guard lock(m_mutex);
    m_stopped = true;
  }
  TANDREL_FLOG(MainFileLogger(), log::kInfo, "executor stopped , thread = {}", name);
  return true;
}

bool ThreadPoolExecutor::IsRunning() const {
  std::lock_guard lock(m_mutex);
  return m_keepGoing;
}

size_t ThreadPoolExecutor::QueueSize() const {
  std::lock_guard lock(m_mutex);
  return m_tasks.size();
}

bool ThreadPoolExecutor::Post(Task task) {
  std::lock_guard lock(m_mutex);
  if (!m_keepGoing) {
    TANDREL_FLOG(MainFileLogger(), log::kWarning, "put task to executor failed, name = {}, reason = not start",
                 m_name);
    return false;
  }
  m_tasks.push_back(std::move(task));
  m_wakeUp.notify_one();
  return true;
}

void ThreadPoolExecutor::SetTimer(TimerTask task) {
  std::lock_guard lock(m_mutex);
  m_timerTask = std::move(task);
  m_wakeUp.notify_all();
}

void ThreadPoolExecutor::WorkerLoop(int32_t index) {
  std::string name;
  {
    std::lock_guard lock(m_mutex);
    name = m_name;
  }
  TANDREL_FLOG(MainFileLogger(), log::kInfo, "executor thread start , name = {}, threadindex = {}", name, index);
  std::unique_lock lock(m_mutex);
  for (;;) {
    const bool timerThread = index == 0 && m_timerTask;
    m_wakeUp.wait(lock, [&] { return !m_tasks.empty() || !m_keepGoing || (index == 0 && m_timerTask); });
    Task task;
    if (m_keepGoing || (m_gracefully && !m_tasks.empty())) {
      if (!m_tasks.empty()) {
        task = std::move(m_tasks.front());
        m_tasks.pop_front();
      }
    } else {
      break;
    }
    lock.unlock();
    if (task) task();
    task = nullptr;
    lock.lock();
    if (timerThread && m_keepGoing) RunTimer(lock);
  }
  m_tasks.clear();
  if (index == 0) m_timerTask = nullptr;
  lock.unlock();
  TANDREL_FLOG(MainFileLogger(), log::kInfo, "executor thread stopped, name = {}, threadindex = {}", name, index);
}

// Called on worker 0 with the lock held; runs the periodic task without it.
void ThreadPoolExecutor::RunTimer(std::unique_lock<std::mutex>& lock) {
  TimerTask timer = m_timerTask;
  if (!timer) return;
  const int64_t now = NowMilliseconds();
  int64_t remaining;
  if (now - m_timerLastRun >= m_timerInterval) {
    m_timerLastRun = now;
    lock.unlock();
    const int64_t next = timer();
    lock.lock();
    m_timerInterval = next;
    remaining = next;
  } else {
    remaining = m_timerInterval - (now - m_timerLastRun);
  }
  if (remaining < 0) {
    m_timerTask = nullptr;
    m_timerInterval = 1000;
    m_timerLastRun = 0;
    return;
  }
  if (m_tasks.empty() && m_keepGoing) {
    m_wakeUp.wait_for(lock, std::chrono::milliseconds(remaining),
                      [&] { return !m_tasks.empty() || !m_keepGoing; });
  }
}

}  // namespace tandrel
