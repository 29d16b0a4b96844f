// A counted thread task that reports back on the user-interface thread.
//
// The starter takes a reference, starts the task and, when it started, takes
// one more on behalf of the thread; then it lets its own go. The thread runs
// DoWork and queues OnComplete for the UI thread, which runs the completion
// callback and gives up the thread's reference, deleting the task. A cancelled
// task stops early in DoWork and still delivers its completion.
#pragma once

#include <atomic>

#include "core/thread/callback.h"
#include "core/thread/ref_counted.h"
#include "core/thread/thread_task.h"

namespace util {

class ThreadTaskEx : public ThreadTask, public RefCounted, public SupportsWeakPtr<ThreadTaskEx> {
 public:
  explicit ThreadTaskEx(CallbackBase* completion, std::string name = {});
  ~ThreadTaskEx() override;

  void Run() final;
  virtual void Cancel() { m_cancelled = true; }
  bool IsCancelled() const { return m_cancelled; }

  // Creates nothing: starts the task under the counting rule above and returns
  // Start's result. The task is deleted at once when it could not start.
  static int StartCounted(ThreadTaskEx* task);

 protected:
  virtual void DoWork() = 0;
  CallbackBase* Completion() const { return m_completion.get(); }
  const std::atomic<bool>& CancelFlag() const { return m_cancelled; }

 private:
  void OnComplete();

  std::atomic<bool> m_cancelled{false};
  scoped_refptr<CallbackBase> m_completion;
};

}  // namespace util
