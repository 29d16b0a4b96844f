// One resource upload of the cloud layer: it asks the resource platform for an
// upload address (a content-service session, the new resource's id and its
// folder), hands the file to the upload engine with that address, and reports
// progress and its end through the manager's delegates, which the manager
// forwards to the caller with the task in the listener field.
//
// Its handlers run where the engines deliver: on the user-interface thread
// once the main window exists. A cancelled task stays (with the running mark
// clear) while its upload-address request may still answer, so that answer
// always finds it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"
#include "net/download_result.h"

class CZVCloudUploadTaskManager;

class CZVCloudUploadTask {
 public:
  virtual ~CZVCloudUploadTask() = default;
  // Asks for the upload address.
  virtual void Run() = 0;

  // The upload-address path of the task's kind; empty for an unknown kind.
  std::wstring BuildUploadUrlPath() const;
  std::wstring GetResourceId() const { return m_resourceId; }
  std::wstring GetDistPath() const { return m_distPath; }
  bool Succeeded() const { return m_succeeded; }
  bool IsRunning() const { return m_running; }
  void Stop() { m_running = false; }
  uint32_t UploadId() const { return m_uploadId; }
  // The engine's id of the upload-address request while it is out, else 0.
  uint32_t PendingUrlRequest() const { return m_urlRequest; }

  CHttpDelegateList& InternalCompletion() { return m_internalCompletion; }
  CHttpDelegateList& InternalProgress() { return m_internalProgress; }
  CHttpDelegateList& CallerCompletion() { return m_callerCompletion; }
  CHttpDelegateList& CallerProgress() { return m_callerProgress; }

 protected:
  CZVCloudUploadTask(int32_t kind, uint32_t userId, std::wstring resourceId, std::wstring targetFolder);

  std::atomic<bool> m_succeeded{false};
  std::atomic<bool> m_running{false};
  std::wstring m_resourceId;
  std::wstring m_targetFolder;
  std::wstring m_distPath;
  uint32_t m_userId;
  std::atomic<uint32_t> m_uploadId{0};
  std::atomic<uint32_t> m_urlRequest{0};
  int32_t m_kind;

 private:
  CHttpDelegateList m_internalCompletion;
  CHttpDelegateList m_internalProgress;
  CHttpDelegateList m_callerCompletion;
  CHttpDelegateList m_callerProgress;
};

class CZVCloudUploadFileTask : public CZVCloudUploadTask {
 public:
  static constexpr int32_t kUploadKind = 2;
  static constexpr size_t kHostLimit = 126;
  static constexpr size_t kPathLimit = 1022;

  CZVCloudUploadFileTask(CZVCloudUploadTaskManager& manager, uint32_t userId, std::wstring localFile,
                         std::wstring resourceId, std::wstring targetFolder);

  void Run() override;
  bool OnUploadUrlReply(void* argument);
  bool OnUploadProgress(void* argument);
  bool OnUploadCompleted(void* argument);

 private:
  // Starts the upload from the address answer; false to fail the task.
  bool StartUpload(const CDownloadResult& reply);
  void Fail();

  CZVCloudUploadTaskManager& m_manager;
  std::wstring m_localFile;
  bool m_targetGiven;
};
