// A clock for the job thread that moves only when the thread reads or waits:
// each reading is `step` ms after the last one, and a wait whose objects are
// not set returns at once as timed out, the clock moved by its length. Waits
// without an end really wait. Every wait is recorded with its length.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "classroom/lua/lua_job_thread.h"
#include "platform/win/wait.h"

namespace orva::test {

class CTestLuaPacing : public ILuaJobPacing {
 public:
  explicit CTestLuaPacing(DWORD step = 0) : m_step(step) {}
  DWORD TickCount() override { return m_now += m_step; }
  DWORD Wait(DWORD count, const HANDLE* handles, DWORD milliseconds) override {
    {
      std::lock_guard lock(m_lock);
      m_waits.push_back(milliseconds);
    }
    if (milliseconds == INFINITE) return ::WaitForMultipleObjects(count, handles, FALSE, INFINITE);
    const DWORD now = ::WaitForMultipleObjects(count, handles, FALSE, 0);
    if (now != WAIT_TIMEOUT) return now;
    m_now += milliseconds;
    return WAIT_TIMEOUT;
  }
  std::vector<DWORD> Waits() {
    std::lock_guard lock(m_lock);
    return m_waits;
  }

 private:
  const DWORD m_step;
  std::atomic<DWORD> m_now{1000};
  std::mutex m_lock;
  std::vector<DWORD> m_waits;
};

}  // namespace orva::test
