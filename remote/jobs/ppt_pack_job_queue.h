// The pack job queue as the packaging driver of the cloud layer reaches it
// (IPackJobQueue, which that lower layer defines): each call goes to the
// program's pack queue, a pack's input being the presentation and its output
// the wanted pack path. The queue fires the driver's callbacks with the job
// itself, which is what the driver's CPackJobDelegate reads.
#pragma once

#include "ppt/pack/pack_job_queue.h"

class CPPTPack;

class CPPTPackJobQueue : public IPackJobQueue {
 public:
  explicit CPPTPackJobQueue(CPPTPack& queue);

  int AddPackJob(const std::wstring& input, const std::wstring& output, const CEventDelegateBase& maximum,
                 const CEventDelegateBase& step, const CEventDelegateBase& result) override;
  int AddUnpackJob(const std::wstring& input, const CEventDelegateBase& maximum, const CEventDelegateBase& step,
                   const CEventDelegateBase& result) override;
  void CancelJob(int jobId) override;

 private:
  CPPTPack& m_queue;
};
