// One archive download of a question or courseware object, by guid: the
// platform is asked for the archive's state about once per poll interval,
// asked once to pack it ("unpack", or the third "pending"), and the ready
// archive is downloaded into the cache and unpacked into "<guid>.pkg" beside
// it. Every caller that joined the job hears its end once, with its own
// context in the record's listener field: the package folder, or status 1
// with an empty path.
//
// The manager's worker asks for the state; answers and the download's
// callbacks arrive on the user-interface thread. Every mark is read and
// written under the manager's lock, which is never held while a request is
// queued, cancelled or a caller's delegate fires. A finished job is deleted
// only once no reply for it can still arrive.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cloud/archive/archive_kind.h"
#include "core/events/http_delegate.h"
#include "net/download_result.h"

class CZVCloudArchiveJob : public std::enable_shared_from_this<CZVCloudArchiveJob> {
 public:
  CZVCloudArchiveJob(std::recursive_mutex& lock, const SArchiveKind& kind, std::wstring guid, int32_t userNumber,
                     std::wstring tag);

  void AddCaller(const CHttpDelegateBase& completion, const CHttpDelegateBase& progress, void* context);
  void RemoveCaller(const CHttpDelegateBase& completion, const CHttpDelegateBase* progress);

  // The worker's poll step: false once the job is over. May queue the state request.
  bool RequestArchiveInfo();
  bool OnArchiveInfo(void* argument);
  bool OnArchiveRequested(void* argument);
  bool OnDownloadProgress(void* argument);
  bool OnDownloadDone(void* argument);

  // Silences the job and ends it; outstanding requests are cancelled.
  void Cancel();
  // A running download is paused and the job kept; otherwise the job ends silently.
  void Pause(const CHttpDelegateBase& onPaused);
  void Resume();

  bool IsPaused() const;
  bool IsOver() const;
  // Over, and nothing more can arrive for it.
  bool CanBeDeleted() const;

 private:
  struct SCaller {
    CHttpDelegateList completion;
    CHttpDelegateList progress;
    void* context = nullptr;
  };
  enum class EAction { kNothing, kFail, kDownload, kRequestArchive };

  EAction JudgeLocked(const CDownloadResult& reply, std::wstring& address);
  void Act(EAction action, const std::wstring& address);
  void RequestArchive();
  void StartDownload(const std::wstring& address);
  // Marks the job over; false when it already was.
  bool FinishLocked();
  // Cancels the outstanding state or packing request, if any.
  void CancelRequest();
  void FireFailure();
  void FireCompletion(CDownloadResult record);
  std::vector<std::shared_ptr<SCaller>> CallersSnapshot() const;

  std::recursive_mutex& m_lock;
  const SArchiveKind& m_kind;
  const std::wstring m_guid;
  const int32_t m_userNumber;
  const std::wstring m_tag;
  bool m_infoPending = false;
  bool m_requestOut = false;  // the state or packing request has not answered yet
  bool m_downloading = false;
  bool m_finished = false;
  bool m_archiveRequested = false;
  bool m_paused = false;
  int32_t m_pendingCount = 0;
  uint32_t m_requestTaskId = 0;
  uint32_t m_downloadTaskId = 0;
  std::vector<std::shared_ptr<SCaller>> m_callers;
};
