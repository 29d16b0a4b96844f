#include "core/thread/thread_task.h"

#include <pthread.h>

#include <system_error>

#include "platform/win/ending_threads.h"

namespace util {

namespace {
constexpr const char* kDefaultThreadName = "vur-thread";
}

void SetCurrentThreadName(const std::string& name) {
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

int ThreadTask::Start() {
  if (m_thread.joinable()) {
    return -1;
  }
  const std::string name = m_name.empty() ? kDefaultThreadName : m_name;
  try {
    m_thread = std::thread([this, name] {
      SetCurrentThreadName(name);
      Run();
    });
  } catch (const std::system_error&) {
    return -1;
  }
  return 0;
}

void ThreadTask::Join() {
  if (!m_thread.joinable()) {
    return;
  }
  if (m_thread.get_id() == std::this_thread::get_id()) {
    orva::win::JoinWhenEnded(std::move(m_thread));  // the last reference went on the task's own thread
    return;
  }
  m_thread.join();
}

}  // namespace util
