/*
 * Requests for packs and unpacks both become a PackJob in Add, differing in the queue chosen and
 * in the target path, which is empty for an unpack. A worker takes the job through Run, which asks
 * the controller for the work, writes state and result into the job and sends it to the frame
 * window. DeliverPackMessage then picks the delegate list from that state alone, so the state must
 * be set before a message goes out.
 */
#include "remote/jobs/ppt_pack.h"

#include <filesystem>

#include "core/text/program_paths.h"
#include "core/thread/singleton.h"
#include "platform/win/message_queue.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/pack/pack_results.h"
#include "remote/jobs/job_id.h"

namespace {

// The error_code form makes a failed lookup count as a missing path instead of throwing on the
// worker thread.
bool PathExists(const std::wstring& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(ToFsPath(path), error);
}

void AddDelegate(CEventDelegateList& list, const CEventDelegateBase* delegate) {
  if (delegate != nullptr) list.Add(*delegate);
}

}  // namespace

// Both runners use this object. The queues are declared after m_mainWindow, so they are destroyed
// first and join their workers while the window handle still exists.
CPPTPack::CPPTPack()
    : m_packs([this](PackJob& job) { Run(job, kPackStatePackFinished); }),
      m_unpacks([this](PackJob& job) { Run(job, kPackStateUnpackFinished); }) {}

CPPTPack* CPPTPack::GetInstance() { return orva::CSingleton<CPPTPack>::GetInstance(); }

uint32_t CPPTPack::AddPackJob(const std::wstring& packPath, const std::wstring& sourcePath,
                              const SPackDelegates& delegates) {
  return Add(m_packs, packPath, sourcePath, delegates);
}

uint32_t CPPTPack::AddUnpackJob(const std::wstring& packFile, const SPackDelegates& delegates) {
  return Add(m_unpacks, std::wstring(), packFile, delegates);
}

uint32_t CPPTPack::Add(CJobQueue<PackJob>& queue, const std::wstring& packPath, const std::wstring& sourcePath,
                       const SPackDelegates& delegates) {
  // The job must be complete before it is queued, because an idle queue starts a worker at once.
  // The id is kept in a local, as the job belongs to the queue afterwards and may be gone before
  // this returns.
  auto job = std::make_unique<PackJob>();
  const uint32_t id = NextJobId();
  job->m_nId = static_cast<int>(id);
  job->m_strPath = sourcePath;
  job->m_strTargetPath = packPath;
  AddDelegate(job->m_start, delegates.start);
  AddDelegate(job->m_progress, delegates.progress);
  AddDelegate(job->m_done, delegates.done);
  queue.Add(id, std::move(job));
  return id;
}

void CPPTPack::CancelJob(uint32_t id) {
  if (id == 0) return;
  // Clearing the lists silences later messages even though the job runs on. Ids are shared by both
  // queues, so at most one of the two lookups finds the job.
  auto cancel = [](PackJob& job) {
    job.m_progress.Clear();
    job.m_done.Clear();
    job.m_bCancel = true;
  };
  m_packs.WithJob(id, cancel);
  m_unpacks.WithJob(id, cancel);
}

void CPPTPack::Run(PackJob& job, int endState) {
  // A job the host could not take failed: -1 is the host's word for a pack written or an unpack saved.
  int result = endState == kPackStatePackFinished ? static_cast<int>(kPackHostError) : kUnpackHostError;
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  // When a condition fails, the result stays at the host error and the end is still reported, so
  // the requester is not left waiting.
  if (PathExists(job.m_strPath) && manager != nullptr && g_bPPTEmbedded.load()) {
    CPPTController* controller = manager->GetPPTController();
    const HWND window = m_mainWindow.load();
    if (controller != nullptr) {
      result = endState == kPackStatePackFinished
                   ? controller->PackAllResource(window, &job, job.m_strPath.c_str())
                   : controller->UnPackAllResource(window, &job, job.m_strPath.c_str());
    }
  }
  job.m_nState = endState;
  job.m_nResult = result;
  // The call must block: the job is freed on the worker's next turn, and the receiver reads it
  // through this pointer.
  SendMessage(m_mainWindow.load(), kPackProgressMessage, reinterpret_cast<WPARAM>(&job), 0);
}

void DeliverPackMessage(WPARAM message) {
  auto* job = reinterpret_cast<PackJob*>(message);
  if (job == nullptr) return;
  const int state = job->m_nState;
  // The order of the states matters here: anything below 4 other than the counted state is
  // progress, while 4 and 5 reach the done delegates.
  CEventDelegateList& delegates = state == kPackStateCounted ? job->m_start
                                  : state < kPackStatePackFinished ? job->m_progress
                                                                   : job->m_done;
  delegates.Fire(job);
}
