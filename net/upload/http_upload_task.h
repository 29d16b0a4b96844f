// One upload of the upload engine: what the caller gave to AddTask, and the
// transfer of the file as numbered multipart chunks that a worker runs.
//
// The worker copies the file to a temporary file (CFileSnapshot), so the
// upload sends what the file held when it began, and deletes the copy on every
// path; a chunk's bytes are read from the copy as libcurl sends them, so no
// chunk waits in memory, and the sending begins while the copy is still made. Each chunk is one POST on its own libcurl multi handle; the worker waits in
// curl_multi_poll, which Abort wakes, so a cancel is noticed at once rather
// than at the next time-out. A chunk that fails below HTTP or is refused by
// the server ends the upload: later chunks would only build on a hole.
//
// The engine owns its tasks and deletes them; a task that a worker holds is
// only aborted by other threads. The running mark, the current multi handle
// and the delegate lists are guarded by the task lock, which is taken alone
// or after the engine's queue lock and never held during a delivery.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/events/http_delegate.h"
#include "net/download_result.h"

// Sent to the main window with a progress or completion record: wParam the
// CHttpDelegateList to fire, lParam the CDownloadResult.
inline constexpr UINT kUploadReplyMessage = 10026;

class CFileSnapshot;

class CHttpUploadTask {
 public:
  static constexpr int64_t kChunkSize = 51200000;

  // Completion codes beyond 0 (the server answered every chunk it was sent).
  enum : int32_t {
    kNoTemporaryCopy = -1,   // no temporary file, or the file or its copy cannot be read
    kEmptyFile = -2,         // nothing to send
    kBadLocalPath = -3,      // the path names no file
    kChunkReadFailed = -4,   // the copy ended before a chunk was read whole
    kTransferFailed = -5,    // a chunk failed below HTTP (libcurl's result not 0)
    kChunkRefused = -6,      // the server answered a chunk with a status other than 2xx
  };

  CHttpUploadTask(std::wstring host, std::wstring path, std::wstring localFile, std::wstring remoteFolder,
                  const CHttpDelegateBase& completion, const CHttpDelegateBase& progress, bool usesFilePath,
                  void* listener);
  ~CHttpUploadTask();
  CHttpUploadTask(const CHttpUploadTask&) = delete;
  CHttpUploadTask& operator=(const CHttpUploadTask&) = delete;

  // Sends the file and delivers the completion record unless aborted meanwhile.
  void Perform();
  // Stops a running transfer within its current wait and empties both lists.
  void Abort();
  // The worker sets it before Perform; false once aborted.
  bool MarkRunning();

  uint32_t TaskId() const { return m_taskId; }
  void SetTaskId(uint32_t id) { m_taskId = id; }
  void SetMainWindow(HWND window) { m_mainWindow = window; }
  int Priority() const { return m_priority; }
  bool IsAborted() const { return m_aborted; }

  // "<seconds><.ext>", or "<seconds>_<n><.ext>" for the n-th later upload
  // named within the same second in this process, so none overwrites another.
  static std::wstring MakeUploadName(int64_t seconds, const std::wstring& extension);

  size_t AppendReply(const char* data, size_t size);
  void NotifyProgress(double uploadedNow);

 private:
  using DelegateList = std::vector<std::unique_ptr<CHttpDelegateBase>>;
  struct SChunk;

  int32_t SendFile(CFileSnapshot& copy);
  int32_t SendChunk(const SChunk& chunk, CFileSnapshot& copy);
  int32_t RunTransfer(void* easy);
  bool Deliver(DelegateList CHttpUploadTask::*list, CDownloadResult& record);
  void DeliverCompletion(int32_t code);
  std::string ChunkUrl() const;
  bool IsRunning() const;

  uint32_t m_taskId = 0;
  const std::wstring m_host;
  const std::wstring m_path;
  const std::wstring m_localFile;
  const std::wstring m_remoteFolder;
  const bool m_usesFilePath;
  void* const m_listener;
  const int m_priority = 10;
  HWND m_mainWindow = nullptr;

  std::wstring m_uploadName;
  int64_t m_fileSize = 0;
  int64_t m_finishedBytes = 0;
  double m_lastUploadCount = 0;
  int64_t m_lastProgressTick = 0;
  int64_t m_startTick = 0;
  std::string m_reply;

  mutable std::mutex m_lock;
  bool m_running = false;
  std::atomic<bool> m_aborted{false};
  void* m_multi = nullptr;  // the chunk's multi handle while it runs, for Abort's wake-up
  DelegateList m_completionDelegates;
  DelegateList m_progressDelegates;
};
