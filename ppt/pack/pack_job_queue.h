// The pack job queue as its users above the presentation layer reach it: a
// pack or unpack job is queued with three callbacks and runs on the queue's
// worker, one controller operation at a time. The queue reports through the
// main window (message 1725), which fires the job's maximum, step or result
// callback on the user-interface thread with the job itself (a
// CPackJobDelegate), valid during the call. Cancelling detaches the step and
// result callbacks and sets the job's cancel flag. The queue's adapter
// implements it; callers are given it by the frame.
#pragma once

#include <string>

#include "core/events/event_delegate.h"
#include "ppt/pack/pack_job.h"

class IPackJobQueue {
 public:
  virtual ~IPackJobQueue() = default;
  // The job id.
  virtual int AddPackJob(const std::wstring& input, const std::wstring& output, const CEventDelegateBase& maximum,
                         const CEventDelegateBase& step, const CEventDelegateBase& result) = 0;
  virtual int AddUnpackJob(const std::wstring& input, const CEventDelegateBase& maximum,
                           const CEventDelegateBase& step, const CEventDelegateBase& result) = 0;
  virtual void CancelJob(int jobId) = 0;
};
