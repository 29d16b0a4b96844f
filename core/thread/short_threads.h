// Brief work started beside the user-interface thread that nobody waits for.
// Each thread is joined at process exit, before the program's static objects
// it may still touch go, so none outlives main; finished ones are let go as
// new ones start.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace orva {

class CShortThreads {
 public:
  ~CShortThreads();
  static CShortThreads* GetInstance();
  void Start(std::function<void()> work);

 private:
  struct SRunning {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void JoinFinished();  // under m_lock

  std::mutex m_lock;
  std::list<SRunning> m_running;
};

}  // namespace orva
