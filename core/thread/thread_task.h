// A piece of work that runs on a thread of its own.
//
// A task owns its thread: Start creates it, and the task's destruction waits
// for it to end. A subclass whose Run uses its own members must call Join in
// its destructor, before those members go; the base destructor joins too, as a
// last guard.
#pragma once

#include <string>
#include <thread>

namespace util {

class Runnable {
 public:
  virtual ~Runnable() = default;
  virtual void Run() = 0;
};

class ThreadTask : public Runnable {
 public:
  ThreadTask() = default;
  explicit ThreadTask(std::string name) : m_name(std::move(name)) {}
  ThreadTask(const ThreadTask&) = delete;
  ThreadTask& operator=(const ThreadTask&) = delete;
  ~ThreadTask() override { Join(); }

  // 0 when the thread started; -1 when the task already has one or the thread
  // could not be created. The thread is named after the task ("vur-thread" when
  // the task has no name).
  int Start();
  bool HasThread() const { return m_thread.joinable(); }

 protected:
  // Waits for the thread to end; a task's own thread never waits for itself.
  void Join();

 private:
  std::thread m_thread;
  std::string m_name;
};

// The thread's name as debuggers and the process list show it (at most 15 bytes).
void SetCurrentThreadName(const std::string& name);

}  // namespace util
