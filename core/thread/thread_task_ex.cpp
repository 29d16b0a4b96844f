#include "core/thread/thread_task_ex.h"

#include "core/thread/main_thread_queue.h"

namespace util {

ThreadTaskEx::ThreadTaskEx(CallbackBase* completion, std::string name)
    : ThreadTask(std::move(name)), m_completion(completion) {}

ThreadTaskEx::~ThreadTaskEx() {
  m_cancelled = true;
  Join();
  InvalidateWeakPtrs();
}

void ThreadTaskEx::Run() {
  DoWork();
  detail::MainThreadFuncQueue::Instance().PostTask([this] { OnComplete(); });
}

void ThreadTaskEx::OnComplete() {
  if (m_completion) {
    m_completion->Run();
  }
  Release();
}

int ThreadTaskEx::StartCounted(ThreadTaskEx* task) {
  task->AddRef();
  const int started = task->Start();
  if (started == 0) {
    task->AddRef();
  }
  task->Release();
  return started;
}

}  // namespace util
