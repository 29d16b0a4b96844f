// A named mutex shared by the user's processes: a lock file in the user's private
// runtime folder (platform/win/runtime_folder.h; never a folder of another user, never
// through a link). A holder that dies releases it. Lock waits at most the timeout and
// then lets the caller go on unlocked, which is what the logger wants.
#pragma once

#include <cstdint>
#include <string>

namespace tandrel {

class ProcessMutex {
 public:
  ProcessMutex(const char* name, bool logErrors, int32_t timeoutMs);
  ~ProcessMutex();
  ProcessMutex(const ProcessMutex&) = delete;
  ProcessMutex& operator=(const ProcessMutex&) = delete;

  bool Lock();  // true when it was taken within the timeout
  void Unlock();

 private:
  std::string m_name;
  int m_fd = -1;
  bool m_logErrors;
  int32_t m_timeoutMs;
  bool m_held = false;
};

}  // namespace tandrel
