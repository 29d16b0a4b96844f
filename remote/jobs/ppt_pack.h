// The queues around packing a presentation with the resources it links, and
// unpacking such a pack back into a presentation.
//
// The presentation packager adds a job with three delegates on the UI thread.
// Packs and unpacks have a queue and a worker each, so one pack and one unpack
// may run side by side, each kind in the order added. The worker's own
// presentation controller does the work and reports start and progress to the
// frame window with message 1725 (wParam the job); the worker then reports the
// end (state 4 for a pack, 5 for an unpack, with the controller's result or -1
// when the source is missing or the host is not ready) with a blocking 1725,
// so every delegate runs on the UI thread while the job lives. A cancelled
// job still runs to its end, which nobody hears of any more; only its start
// delegates stay.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "app/services/frame_services.h"
#include "ppt/pack/pack_job.h"
#include "remote/jobs/job_queue.h"

// The delegates one requester hands over; null ones are left out.
struct SPackDelegates {
  const CEventDelegateBase* start = nullptr;
  const CEventDelegateBase* progress = nullptr;
  const CEventDelegateBase* done = nullptr;
};

class CPPTPack : public IFrameWindowListener {
 public:
  CPPTPack();
  virtual ~CPPTPack() = default;
  static CPPTPack* GetInstance();

  void SetMainWindow(HWND frame) override { m_mainWindow = frame; }

  uint32_t AddPackJob(const std::wstring& packPath, const std::wstring& sourcePath, const SPackDelegates& delegates);
  uint32_t AddUnpackJob(const std::wstring& packFile, const SPackDelegates& delegates);
  // Nothing for 0 or for a job already ended.
  void CancelJob(uint32_t id);

 private:
  uint32_t Add(CJobQueue<PackJob>& queue, const std::wstring& packPath, const std::wstring& sourcePath,
               const SPackDelegates& delegates);
  void Run(PackJob& job, int endState);

  std::atomic<HWND> m_mainWindow{nullptr};
  CJobQueue<PackJob> m_packs;
  CJobQueue<PackJob> m_unpacks;
};

// What the frame does with message 1725: runs the delegates of the job's state with the job.
void DeliverPackMessage(WPARAM job);
