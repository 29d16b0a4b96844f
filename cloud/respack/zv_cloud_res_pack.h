// One resource pack fetch: the platform is asked for the state of a
// resource's archive, asked once to build it when it is not there or keeps
// pending, and the ready archive is downloaded into the cache and unpacked
// into "<id>.pkg" beside the download. The job's caller hears the end once:
// the unpacked folder, or code 1 with an empty path.
//
// The manager's worker asks for the state; the answers, the download records
// and the unpack run on the user-interface thread. Every mark is read and
// written under the manager's lock, which is never held while a request is
// queued or a delegate fires. A finished job is deleted only once no answer
// can still arrive for it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "core/events/http_delegate.h"
#include "net/download_result.h"

struct SResPackJob {
  std::wstring resourceId;  // one path segment
  std::wstring session;
  int32_t userId = 0;
  int32_t kind = 0;  // 6 question, 7 courseware object, 17 e-book
  void* userParameter = nullptr;
  bool kept = false;
};

class CZVCloudResPack : public std::enable_shared_from_this<CZVCloudResPack> {
 public:
  using Clock = std::chrono::steady_clock;

  CZVCloudResPack(std::recursive_mutex& lock, SResPackJob job, const CHttpDelegateBase& progress,
                  const CHttpDelegateBase& completion, Clock::time_point readyBy);

  // The worker's pass: false when the job may go. May queue the state request.
  bool RequestArchiveInfo(Clock::time_point now);
  bool OnArchiveInfoReply(void* argument);
  bool OnDownloadProgress(void* argument);
  bool OnDownloadCompleted(void* argument);

  bool IsKept() const { return m_job.kept; }
  // Nothing more can arrive for a finished job.
  bool CanBeDeleted() const;

  // The archive-state and build paths of a kind; empty for an unknown kind.
  static std::wstring ArchiveInfoPath(int32_t kind, const std::wstring& resourceId, int32_t userId);
  static std::wstring BuildArchivePath(int32_t kind, const std::wstring& resourceId, int32_t userId);

 private:
  enum class EAction { kNothing, kFail, kDownload, kBuild };
  static std::wstring PathFor(const wchar_t* action, int32_t kind, const std::wstring& resourceId, int32_t userId);
  // What the state answer asks for, with the marks it changes; under the lock.
  EAction JudgeLocked(const CDownloadResult& reply, std::wstring& address);
  // After the lock: sends the build request, starts the download or fails.
  void Act(EAction action, const std::wstring& address);
  // Marks the job finished; false when it already was.
  bool FinishLocked();
  void FireFailure();
  void FireCompletion(CDownloadResult& record);

  std::recursive_mutex& m_lock;
  const SResPackJob m_job;
  const Clock::time_point m_readyBy;
  bool m_requestPending = false;
  bool m_downloading = false;
  bool m_finished = false;
  bool m_archiveRequested = false;
  int32_t m_pendingAnswers = 0;
  int32_t m_errorAnswers = 0;
  CHttpDelegateList m_progress;
  CHttpDelegateList m_completion;
};

// The build request's handler: true when the reply is JSON; nothing else is read.
bool CheckJsonReply(void* argument);
