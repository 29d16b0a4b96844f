#include "core/hash/md5_thread.h"

#include "core/hash/file_md5.h"

namespace util {

Md5Thread::Md5Thread(CallbackBase* completion, std::string path, float* progress)
    : ThreadTaskEx(completion, "md5-file"), m_path(std::move(path)), m_progress(progress) {}

void Md5Thread::DoWork() {
  const std::string hex = GetFileMd5WithProgress(m_progress, m_path, &CancelFlag());
  if (auto* callback = dynamic_cast<CallbackT*>(Completion())) {
    callback->SetResult(0, IsCancelled() ? std::string() : hex);
  }
}

}  // namespace util

bool StartFileMd5Task(const std::string& path, util::CallbackT::Function handler, void* user) {
  auto* task = new util::Md5Thread(new util::CallbackT(handler, user), path);
  return util::ThreadTaskEx::StartCounted(task) == 0;
}
