/*
 * Adapts the driver's interface to CPPTPack by reordering arguments and converting ids between
 * signed and unsigned. It holds a reference, so the pack queue must outlive it.
 */
#include "remote/jobs/ppt_pack_job_queue.h"

#include "remote/jobs/ppt_pack.h"

CPPTPackJobQueue::CPPTPackJobQueue(CPPTPack& queue) : m_queue(queue) {}

int CPPTPackJobQueue::AddPackJob(const std::wstring& input, const std::wstring& output,
                                 const CEventDelegateBase& maximum, const CEventDelegateBase& step,
                                 const CEventDelegateBase& result) {
  // CPPTPack takes the target first, so output comes before input; the delegates fill start,
  // progress and done in that order.
  return static_cast<int>(m_queue.AddPackJob(output, input, {&maximum, &step, &result}));
}

int CPPTPackJobQueue::AddUnpackJob(const std::wstring& input, const CEventDelegateBase& maximum,
                                   const CEventDelegateBase& step, const CEventDelegateBase& result) {
  return static_cast<int>(m_queue.AddUnpackJob(input, {&maximum, &step, &result}));
}

// The cast restores the unsigned id that was handed out, and 0 stays the ignored "no job".
void CPPTPackJobQueue::CancelJob(int jobId) { m_queue.CancelJob(static_cast<uint32_t>(jobId)); }
