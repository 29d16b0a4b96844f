#include "audioline/sonmesh/sonmesh_out_base.h"

namespace ZVLineWin {

CSonmeshOutBase::~CSonmeshOutBase() { StopQueue(); }

void CSonmeshOutBase::OnData(Sonmesh::ISonmeshIn*, const void* data, unsigned length) {
  {
    std::lock_guard lock(m_queueMutex);
    if (!m_queueThread.IsRunning() || m_stopRequested) {
      return;
    }
    if (m_queue.size() >= kMaxQueued) {
      // A full queue sheds its oldest block and refuses the new one, so a
      // stalled consumer falls behind by less, not more.
      m_queue.pop_front();
    } else {
      if (!m_converter) {
        m_converter = std::make_unique<CZVLineConverter>(kLineFormat, m_format);
      }
      m_queue.push_back(m_converter->Convert(static_cast<const uint8_t*>(data), length));
    }
  }
  m_changed.notify_all();
}

bool CSonmeshOutBase::Start() {
  {
    std::lock_guard lock(m_queueMutex);
    m_stopRequested = false;
  }
  return m_queueThread.Start(this);
}

bool CSonmeshOutBase::Stop() {
  StopQueue();
  return true;
}

void CSonmeshOutBase::StopQueue() {
  if (!m_queueThread.IsRunning()) {
    m_queueThread.Join();
    return;
  }
  RequestStop();
  m_queueThread.Join();
}

void CSonmeshOutBase::RequestStop() {
  {
    std::lock_guard lock(m_queueMutex);
    m_stopRequested = true;
  }
  m_changed.notify_all();
}

void CSonmeshOutBase::Run() {
  std::unique_lock lock(m_queueMutex);
  for (;;) {
    m_changed.wait(lock, [this] { return !m_queue.empty() || m_stopRequested; });
    if (m_queue.empty()) {
      return;  // stop requested and everything queued has been written
    }
    ZVLineBuffer block = std::move(m_queue.front());
    m_queue.pop_front();
    lock.unlock();
    Write(std::move(block));
    lock.lock();
  }
}

}  // namespace ZVLineWin
