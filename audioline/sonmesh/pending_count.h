// How many buffers a device holds for us; Stop waits until it has given all
// of them back.
#pragma once

#include <condition_variable>
#include <mutex>

namespace ZVLineWin {

class CPendingCount {
 public:
  void Increment();
  void Decrement();
  void WaitForNone();
  int Value();

 private:
  std::mutex m_mutex;
  std::condition_variable m_none;
  int m_pending = 0;
};

}  // namespace ZVLineWin
