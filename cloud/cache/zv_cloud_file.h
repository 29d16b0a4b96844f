// One running cache download: the callers' delegates with their listeners,
// the partial files, and the engine's four callbacks that write the file and
// tell the callers.
//
// Everything runs on the user-interface thread: the engine delivers there and
// the control operations are called there. A record is owned by the cache
// manager; once it has left the manager's maps (finished, cancelled) it is
// released, and a release asked for while one of its own callbacks runs waits
// until that callback has returned, so no callback ever uses a freed record.
// A record that was aborted while the engine was already completing it stays
// until that completion, which it swallows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cloud/cache/cache_data_file.h"
#include "core/events/http_delegate.h"
#include "net/download_result.h"

class CZVCloudFileManager;

class CZVCloudFile {
 public:
  CZVCloudFile(CZVCloudFileManager* manager, uint32_t key, std::wstring address, std::wstring localPath,
               int64_t resumeOffset, const CHttpDelegateBase& completion, void* listener, std::wstring tag,
               const CHttpDelegateBase& progress, const CHttpDelegateBase& start);
  CZVCloudFile(const CZVCloudFile&) = delete;
  CZVCloudFile& operator=(const CZVCloudFile&) = delete;

  bool OnHeaders(void* argument);
  bool OnData(void* argument);
  bool OnComplete(void* argument);
  bool OnStopped(void* argument);

  void Abort();
  // Deletes the record now, or once its running callback has returned.
  void Release();
  // For a record the engine is already completing: its completion releases it.
  void ReleaseAtCompletion() { m_releaseAtCompletion = true; }
  void AttachDelegates(const CHttpDelegateBase& completion, const CHttpDelegateBase& progress, void* listener);
  void RemoveDelegates(const CHttpDelegateBase& completion, const CHttpDelegateBase& progress);
  void AddPausedDelegate(const CHttpDelegateBase& onPaused);
  int WaiterCount() const { return static_cast<int>(m_completion.size()); }

  uint32_t Key() const { return m_key; }
  uint32_t TaskId() const { return m_taskId; }
  void SetTaskId(uint32_t id) { m_taskId = id; }
  std::wstring GetUrl() const { return m_address; }
  std::wstring GetTag() const { return m_tag; }
  std::wstring GetLocalPath() const { return m_localPath; }
  void SetLocalPath(const std::wstring& localPath) { m_localPath = localPath; }
  bool IsPaused() const { return m_paused; }
  void SetPaused(bool paused) { m_paused = paused; }
  void SetResumeRequested(bool requested) { m_resumeRequested = requested; }
  void SetResumeOffset(int64_t offset) { m_resumeOffset = offset; }
  std::wstring FullPath() const;

 private:
  struct SEntry {
    std::unique_ptr<CHttpDelegateBase> delegate;
    void* listener = nullptr;
  };
  using List = std::vector<SEntry>;
  // Counts a callback in and out; the last one out performs a pending release.
  class CBusy {
   public:
    explicit CBusy(CZVCloudFile* file) : m_file(file) { ++m_file->m_busy; }
    ~CBusy();

   private:
    CZVCloudFile* m_file;
  };

  static void Add(List& list, const CHttpDelegateBase& delegate, void* listener);
  static void Remove(List& list, const CHttpDelegateBase& delegate);
  // Fires copies, so a delegate may detach, pause or cancel meanwhile; stops once aborted.
  void Fire(const List& list, CDownloadResult& result, bool withListeners = true);
  static bool IsQueueNotice(const CDownloadResult& result) { return result.code == -1 && result.total == 1; }
  void FillProgress(CDownloadResult& result, uint32_t now) const;
  bool IsComplete(const CDownloadResult& result) const;
  void RemovePartialFiles() const;
  void ReportMissingFile();

  CZVCloudFileManager* const m_manager;
  const uint32_t m_key;
  List m_progress;
  List m_completion;
  List m_pausedDelegates;
  List m_start;
  const std::wstring m_address;
  std::wstring m_localPath;
  const std::wstring m_tag;
  uint32_t m_taskId = 0;
  uint32_t m_startTick = 0;
  int64_t m_elapsedBefore = 0;
  CCacheDataFile m_file;
  int64_t m_written = 0;
  int64_t m_resumeOffset = 0;
  int64_t m_announced = 0;
  bool m_paused = false;
  bool m_aborted = false;
  bool m_resumeRequested = false;
  bool m_failed = false;       // the answer is not the file: nothing more is written
  bool m_rangeRefused = false;  // a continuation was answered with the whole file
  bool m_overflow = false;     // more bytes came than were announced
  bool m_reported = false;
  uint32_t m_lastProgressTick = 0;
  int m_busy = 0;
  bool m_releasePending = false;
  bool m_releaseAtCompletion = false;
};
