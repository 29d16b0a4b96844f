#include "resource/download/package_unpack.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "app/tools/zip_helper.h"
#include "core/thread/main_thread_queue.h"
#include "core/thread/singleton.h"
#include "core/thread/thread_task.h"
#include "platform/win/ui_thread.h"

namespace {

struct SUnpackJob {
  std::wstring archivePath;
  std::wstring targetFolder;
  SListenerRef owner;
  bool ownerless = false;
  UnpackCompletion completion;
};

// The unpack worker: one thread, started with the first unpack and stopped and
// joined at exit; jobs still waiting then are dropped, as the program ends.
class CPackageUnpacker {
 public:
  ~CPackageUnpacker() {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_stopping = true;
      m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
  }

  void Queue(SUnpackJob job) {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_jobs.push_back(std::move(job));
      if (!m_worker.joinable()) m_worker = std::thread([this] { Work(); });
    }
    m_wake.notify_one();
  }

 private:
  void Work() {
    util::SetCurrentThreadName("package-unpack");
    for (;;) {
      SUnpackJob job;
      {
        std::unique_lock<std::mutex> lock(m_lock);
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping) return;
        job = std::move(m_jobs.front());
        m_jobs.pop_front();
      }
      const int exitCode = UnzipByHelper(job.archivePath, job.targetFolder);
      util::detail::MainThreadFuncQueue::Instance().PostTask([job = std::move(job), exitCode] {
        if (job.ownerless || job.owner.IsLive()) job.completion(exitCode);
      });
    }
  }

  std::mutex m_lock;
  std::condition_variable m_wake;
  std::deque<SUnpackJob> m_jobs;
  bool m_stopping = false;
  std::thread m_worker;
};

}  // namespace

void UnpackDownloadedPackage(const std::wstring& archivePath, const std::wstring& targetFolder, IListener* owner,
                             UnpackCompletion completion) {
  orva::win::AssertOnUiThread();
  // The queue is made here, on the UI thread, before the worker first posts to it.
  util::detail::MainThreadFuncQueue::Instance();
  orva::CSingleton<CPackageUnpacker>::GetInstance()->Queue(
      {archivePath, targetFolder, SListenerRef::Of(owner), owner == nullptr, std::move(completion)});
}
