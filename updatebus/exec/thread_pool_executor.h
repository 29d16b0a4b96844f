// A named group of worker threads taking tasks from one FIFO queue, with an optional
// periodic task on worker 0 (its result is the delay until its next run; a negative
// result removes it). Stop(true) lets the workers drain the queue; Stop(false) drops what
// has not started. Stop must not be called from one of the executor's own workers, and
// tasks must not throw. Destroying a running executor stops it gracefully.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tandrel {

class ThreadPoolExecutor {
 public:
  using Task = std::function<void()>;
  using TimerTask = std::function<int64_t()>;

  ThreadPoolExecutor() = default;
  virtual ~ThreadPoolExecutor();
  ThreadPoolExecutor(const ThreadPoolExecutor&) = delete;
  ThreadPoolExecutor& operator=(const ThreadPoolExecutor&) = delete;

  bool Start(const std::string& name, int32_t threadCount = 1);
  bool Stop(bool gracefully = true);
  bool IsRunning() const;
  template <typename Callable>
  bool PostTask(Callable&& task) {
    return Post(Task(std::forward<Callable>(task)));
  }
  void SetTimer(TimerTask task);
  size_t QueueSize() const;

 private:
  bool Post(Task task);
  void WorkerLoop(int32_t index);
  void RunTimer(std::unique_lock<std::mutex>& lock);

  int64_t m_timerLastRun = 0;
  int64_t m_timerInterval = 1000;
  TimerTask m_timerTask;
  mutable std::mutex m_mutex;
  std::condition_variable m_wakeUp;
  std::vector<std::shared_ptr<std::thread>> m_threads;
  std::deque<Task> m_tasks;
  bool m_keepGoing = false;
  bool m_gracefully = true;
  bool m_stopped = true;
  std::string m_name;
};

// An executor that always runs exactly one thread, so its tasks run in posting order.
class SingleThreadRunner : public ThreadPoolExecutor {
 public:
  ~SingleThreadRunner() override;
  bool Start(const std::string& name) { return ThreadPoolExecutor::Start(name, 1); }
  bool Stop() { return ThreadPoolExecutor::Stop(true); }
};

int64_t NowMilliseconds();

}  // namespace tandrel
