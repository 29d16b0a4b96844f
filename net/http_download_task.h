// One request of the transfer engine: what the caller gave to AddTask, the
// libcurl transfer that a worker runs (buffered or streamed), and the hand-over
// of every result to the caller's delegates.
//
// A task runs on one worker at a time; the engine owns it and deletes it under
// its queue lock. The marks, the priority, the header text and the delegate
// lists are guarded by the task lock, which is taken alone or after the
// engine's queue lock and never held during a delivery. A delivery through the
// main window re-checks the abort mark on the user-interface thread, so a
// cancel there stops every callback that has not started yet.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/events/http_delegate.h"
#include "net/download_result.h"
#include "net/transfer_bounds.h"
#include "net/zv_pptdb.h"

class IHttpTaskPolicy;

// The parts of the engine a running task uses.
struct SHttpTaskContext {
  const IHttpTaskPolicy* policy = nullptr;
  const std::atomic<bool>* stopping = nullptr;
  uint64_t replyLimit = kDefaultReplyLimit;  // of an answer held whole
};

class CHttpDownloadTask : public CLCZvPPTDB {
 public:
  CHttpDownloadTask(std::wstring host, std::wstring path, std::wstring headers, std::wstring method, std::string body,
                    int port, const CHttpDelegateBase& completion, const CHttpDelegateBase& data,
                    const CHttpDelegateBase& header, void* listener);
  ~CHttpDownloadTask() override;

  int Run(ZvDBHandle store, const SHttpTaskContext& context);
  void Abort();
  int Stop(const CHttpDelegateBase& stopDelegate);
  // Set: wait for a token. Clear: send the current bearer token instead of
  // whatever authorisation the header text held.
  int ResetAuthorization(bool park, const std::wstring& bearerToken);
  // The token round gave up: the next run reports the refusal without the network.
  void AbandonAuthorization();
  void Restart(int64_t resumeOffset);

  struct SDelegateEntry {
    std::unique_ptr<CHttpDelegateBase> delegate;
    void* listener = nullptr;
  };
  using DelegateList = std::vector<SDelegateEntry>;
  // Copied under the engine's lock; told "waiting" (-1, total 1) after it is released.
  DelegateList CopyDataDelegates() const;
  static void NotifyWaiting(DelegateList& delegates);

  void FireQueueTimeRecord();

  // The URL libcurl is given (scheme by port, whole-URL paths, tick query, encoding).
  static std::string BuildUrl(const std::wstring& host, const std::wstring& path, int port, bool streamMode,
                              int64_t tick);
  // The header text cut at its authorisation line, ending with the bearer line.
  static std::wstring ReplaceAuthorization(const std::wstring& headers, const std::wstring& bearerToken);
  // The token of the headers' bearer line; empty without one.
  static std::wstring BearerOf(const std::wstring& headers);

  uint32_t TaskId() const { return m_taskId; }
  void SetTaskId(uint32_t id) { m_taskId = id; }
  void SetMainWindow(HWND window) { m_mainWindow = window; }
  void SetStreamMode(bool stream, int64_t resumeOffset);
  bool IsStreamMode() const;
  int Priority() const;
  void SetPriority(int priority);
  bool IsRunnable() const;  // neither stopped nor waiting for a token
  bool IsCompleting() const;
  bool IsAborted() const;
  // Stopped during the current run: the run ends as stopped whatever follows.
  bool IsStopPending() const { return m_stopPending; }
  // After a run: the worker queues the task again instead of deleting it.
  bool TakeRequeueMark();

  const std::wstring& HeaderTextForTest() const { return m_headers; }

 private:
  static void AddDelegate(DelegateList& list, const CHttpDelegateBase& delegate, void* listener);
  void Perform(const SHttpTaskContext& context);
  void PerformStream(const SHttpTaskContext& context);
  void DeliverRefusal();
  int32_t Transfer(const SHttpTaskContext& context, bool streamMode, long* status);
  void ReportStop();
  bool NotifyDelegates(DelegateList CHttpDownloadTask::*list, CDownloadResult& record, bool dataRecord);
  bool Deliver(DelegateList& delegates, CDownloadResult& record, bool dataRecord);
  DelegateList CopyLocked(const DelegateList& list, bool withListeners) const;
  void NotifyData(const char* data, size_t size);
  void DeliverUnsent();
  void ParseHttpHeaderLine(const std::string& line);
  bool CheckTokenError(const SHttpTaskContext& context, const std::string& reply);
  bool IsStoreLookup() const;

  static size_t HttpWriteCallback(char* data, size_t size, size_t count, void* task);
  static size_t HttpHeaderCallback(char* data, size_t size, size_t count, void* task);
  static int HttpProgressCallback(void* task, int64_t, int64_t, int64_t, int64_t);

  uint32_t m_taskId = 0;
  const std::wstring m_host;
  const std::wstring m_path;
  std::wstring m_headers;
  const std::wstring m_method;
  const std::string m_body;
  const int m_port;

  mutable std::mutex m_lock;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_stopped{false};      // the queue's view: not runnable until restarted
  std::atomic<bool> m_stopPending{false};  // the run's view: set by a stop, spent by the run's stop report
  bool m_stopNotified = false;
  bool m_waitingForToken = false;
  bool m_authorizationAbandoned = false;
  bool m_requeue = false;
  std::atomic<bool> m_streamMode{false};
  std::atomic<bool> m_completing{false};
  bool m_aborted = false;
  int64_t m_resumeOffset = 0;
  HWND m_mainWindow = nullptr;
  int m_priority = 10;

  DelegateList m_headerDelegates;
  DelegateList m_completionDelegates;
  DelegateList m_dataDelegates;
  DelegateList m_stopDelegates;

  std::string m_reply;
  std::string m_unsent;  // a stream's bytes of the current read, not yet delivered
  uint64_t m_replyLimit = kDefaultReplyLimit;
  int64_t m_contentLength = 0;
  int m_httpStatus = 0;
  ZvDBHandle m_store = 0;
  const std::atomic<bool>* m_engineStopping = nullptr;
};
