// The SDK's delivery thread: callbacks run here one at a time, in the order posted, with
// no SDK lock held. Lives as long as the SDK object.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace peerkitsdk {

class DeliveryQueue {
 public:
  DeliveryQueue();
  ~DeliveryQueue();

  void Post(std::function<void()> delivery);
  void WaitIdle();

 private:
  void Run();

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::function<void()>> m_queue;
  bool m_busy = false;
  bool m_quit = false;
  std::thread m_thread;
};

}  // namespace peerkitsdk
