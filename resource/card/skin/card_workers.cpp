#include "resource/card/skin/card_workers.h"

CCardWorkers& CCardWorkers::Get() {
  static CCardWorkers workers;
  return workers;
}

CCardWorkers::~CCardWorkers() {
  for (SWorker& worker : m_workers) worker.thread.join();
}

void CCardWorkers::Start(std::shared_ptr<SCardWork> work, std::function<void()> run) {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_workers, [](SWorker& worker) {
    if (!worker.work->finished) return false;
    worker.thread.join();
    return true;
  });
  m_workers.push_back({work, std::thread([work, run = std::move(run)] {
                         run();
                         work->finished = true;
                       })});
}
