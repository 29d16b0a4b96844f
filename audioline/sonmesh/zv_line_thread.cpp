/*
 * Runs a body on a thread of its own, one after another but never two at once.
 */
#include "audioline/sonmesh/zv_line_thread.h"

namespace ZVLineThreading {

CZVLineThread::~CZVLineThread() { Join(); }

bool CZVLineThread::Start(IThreadStart* body) {
  if (IsRunning()) {
    return true;
  }
  Join();  // the previous thread has ended; release it before replacing it
  if (!body->CanStart()) {
    return false;
  }
  // Set before the thread exists; set afterwards, it could overwrite the false of a body that
  // ended quickly.
  m_running = true;
  m_thread = std::thread([this, body] {
    body->Run();
    m_running = false;
  });
  return true;
}

bool CZVLineThread::IsRunning() const { return m_running; }

void CZVLineThread::Join() {
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) {
    m_thread.join();
  }
}

}  // namespace ZVLineThreading
