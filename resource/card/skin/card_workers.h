// The worker threads the local cards start (VR packages, question pictures):
// each runs on copies of what it needs and marks its work finished; a card
// that goes leaves its worker to finish alone. Every worker is joined, a
// finished one when the next starts and the rest at exit. Any thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct SCardWork {
  std::atomic<bool> finished{false};
};

class CCardWorkers {
 public:
  static CCardWorkers& Get();
  ~CCardWorkers();
  // Runs `run` on a new thread; `work` is marked finished when it returns.
  void Start(std::shared_ptr<SCardWork> work, std::function<void()> run);

 private:
  struct SWorker {
    std::shared_ptr<SCardWork> work;
    std::thread thread;
  };
  std::mutex m_mutex;
  std::vector<SWorker> m_workers;
};
