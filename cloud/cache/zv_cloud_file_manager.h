// The owner of the local cloud cache: the ZVCloud tree under the cache root,
// the running downloads (by engine task id and by download key), the finished
// records (key -> local path and tag, identifier -> key) saved in history.dat
// at shut-down, and one worker thread that hands answers of files already in
// the cache to the user-interface thread.
//
// Downloads are started, controlled and answered on the user-interface thread
// (the engine delivers there by message 10025). The records lock guards the
// running and finished maps and the waiting cache answers; the identifier lock
// guards the identifier map; the two are never held together, and no lock is
// held while a caller's delegate runs or the engine is asked to stop, restart
// or cancel. A cache answer is never given inside the call that asked for it:
// the worker sends it to the notify window later, and its id is one no engine
// task has, so cancelling it only drops it. Destruction stops and joins the
// worker (serving messages it may be sending to this thread meanwhile).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "cloud/cache/cache_download_plan.h"
#include "cloud/cache/download_history.h"
#include "core/events/http_delegate.h"
#include "net/download_result.h"
#include "platform/win/win_types.h"

class CHttpTaskManager;
class CZVCloudFile;

class CZVCloudFileManager {
 public:
  static CZVCloudFileManager* GetInstance();

  CZVCloudFileManager();
  ~CZVCloudFileManager();
  CZVCloudFileManager(const CZVCloudFileManager&) = delete;
  CZVCloudFileManager& operator=(const CZVCloudFileManager&) = delete;

  int Initialize(CHttpTaskManager* engine);
  void SetNotifyWindow(HWND window);
  // Cancels every running download (nothing of theirs fires afterwards) and saves the history.
  int CancelAllDownloads();

  // One download of a resource kind (DownloadVideo, DownloadImage, ... DownloadFromUrl);
  // 0 when the request does not fit its kind. A session given here is the
  // content-service session of a kind whose location names none.
  uint32_t Download(ECacheKind kind, const CHttpDelegateBase& completion, const CHttpDelegateBase& progress,
                    const SCacheRequest& request, void* listener, const std::wstring& tag,
                    const std::wstring& session = L"");

  uint32_t StartDownload(const CHttpDelegateBase& progress, const CHttpDelegateBase& start,
                         const std::wstring& address, const std::wstring& localPath, int64_t resumeOffset,
                         const CHttpDelegateBase& completion, void* listener, const std::wstring& tag,
                         const std::wstring& session);
  uint32_t StartDownloadFromHost(const CHttpDelegateBase& progress, void* listener, const std::wstring& host,
                                 const std::wstring& path, const std::wstring& localPath, int64_t resumeOffset,
                                 const CHttpDelegateBase& completion, const std::wstring& tag,
                                 const std::wstring& session);
  int CancelDownload(uint32_t taskId);
  int RemoveListeners(uint32_t taskId, const CHttpDelegateBase* completion, const CHttpDelegateBase* progress);
  int PauseDownload(uint32_t taskId, const CHttpDelegateBase& onPaused);
  int ResumeDownload(uint32_t taskId);
  int GetWaiterCount(uint32_t taskId);

  bool GetLocalPathForResource(const std::wstring& path, const std::wstring& tag, std::wstring* outFullPath,
                               const std::wstring& suffix);
  bool IsResourceCached(const std::wstring& identifier, const std::wstring& tag);
  std::wstring GetDownloadRecordByPath(const std::wstring& path);
  bool SetDownloadRecordByPath(const std::wstring& path, const std::wstring& localPath);
  bool AddDownloadRecordByPath(const std::wstring& path, const std::wstring& localPath, const std::wstring& tag);
  uint32_t GetKeyByIdentifier(const std::wstring& identifier);
  void SetKeyForIdentifier(const std::wstring& identifier, uint32_t key);
  std::wstring GetFinishedPath(uint32_t key);
  std::wstring GetFinishedTag(uint32_t key);
  int LoadHistory();
  bool SaveHistory();

  // The record's end: it leaves the running maps and becomes a finished record.
  void Finish(CZVCloudFile* file);
  // Tells the statistics service that a download named no file (the address without its session).
  void ReportMissingFile(const std::wstring& address);
  CHttpTaskManager* Engine() const { return m_engine; }

 private:
  struct SCacheAnswer {
    std::unique_ptr<CHttpDelegateBase> completion;
    CDownloadResult result;
    bool sent = false;
  };

  uint32_t Start(const std::wstring& host, const CHttpDelegateBase& progress, const CHttpDelegateBase& start,
                 const std::wstring& address, const std::wstring& localPath, int64_t resumeOffset,
                 const CHttpDelegateBase& completion, void* listener, const std::wstring& tag,
                 const std::wstring& session);
  // The answer from the cache when the key's file is there and not stale; 0 otherwise.
  uint32_t AnswerFromCache(uint32_t key, const CHttpDelegateBase& completion, void* listener, const std::wstring& tag);
  CZVCloudFile* FindLocked(uint32_t taskId) const;
  uint32_t NewAnswerIdLocked();
  void WorkerLoop();
  bool DeliverCacheAnswer(void* argument);
  void StopWorker();
  // Takes the record out of both running maps; false when it was not in them.
  bool RemoveRunningLocked(CZVCloudFile* file);

  std::map<std::wstring, uint32_t> m_identifiers;
  std::map<uint32_t, std::wstring> m_finishedPaths;
  std::map<uint32_t, std::wstring> m_finishedTags;
  std::map<uint32_t, CZVCloudFile*> m_runningById;
  std::map<uint32_t, CZVCloudFile*> m_runningByKey;
  CHttpTaskManager* m_engine = nullptr;
  mutable std::recursive_mutex m_recordsLock;
  std::mutex m_identifierLock;
  std::atomic<HWND> m_notifyWindow{nullptr};
  std::map<uint32_t, SCacheAnswer> m_answers;
  std::mt19937 m_idSource{std::random_device{}()};
  std::mutex m_workerLock;
  std::condition_variable m_workerWake;
  bool m_workerSignalled = false;
  bool m_workerStopping = false;
  bool m_workerExited = false;
  std::thread m_worker;
};
