#include "platform/maker/peerkit/delivery_queue.h"

namespace peerkitsdk {

DeliveryQueue::DeliveryQueue() : m_thread([this] { Run(); }) {}

DeliveryQueue::~DeliveryQueue() {
  {
    std::lock_guard lock(m_mutex);
    m_quit = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void DeliveryQueue::Post(std::function<void()> delivery) {
  {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(delivery));
  }
  m_changed.notify_all();
}

void DeliveryQueue::WaitIdle() {
  if (std::this_thread::get_id() == m_thread.get_id()) return;
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void DeliveryQueue::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_quit || !m_queue.empty(); });
    if (m_queue.empty()) return;
    auto delivery = std::move(m_queue.front());
    m_queue.pop_front();
    m_busy = true;
    lock.unlock();
    delivery();
    lock.lock();
    m_busy = false;
    m_changed.notify_all();
  }
}

}  // namespace peerkitsdk
