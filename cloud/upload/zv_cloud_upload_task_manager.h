// The running resource uploads of the program, by the key each caller keeps
// to cancel its upload (zv_cloud_upload_task.h). A finished upload tells its
// caller once, code 0 with the content service's reply and a stream of the
// resource id and the dist path, or code 1; a cancelled one tells nothing.
//
// The lock guards the two collections only (the running tasks by key and the
// cancelled ones still waiting for their upload-address answer); it is never
// held while a task starts, a delegate fires or a task is deleted. Lives
// until process exit; tests may make their own.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/events/http_delegate.h"

class CZVCloudUploadTask;

class CZVCloudUploadTaskManager {
 public:
  static CZVCloudUploadTaskManager* GetInstance();

  CZVCloudUploadTaskManager();
  ~CZVCloudUploadTaskManager();
  CZVCloudUploadTaskManager(const CZVCloudUploadTaskManager&) = delete;
  CZVCloudUploadTaskManager& operator=(const CZVCloudUploadTaskManager&) = delete;

  // The key, 0 when refused (no user or no file). A target folder keeps only
  // what follows its "{ref-path}" marker.
  uint64_t AddFileTask(const CHttpDelegateBase& progress, uint32_t userId, const std::wstring& localFile,
                       const CHttpDelegateBase& completion, const std::wstring& resourceId,
                       const std::wstring& targetFolder);
  // Always 1; an unknown key changes nothing.
  int CancelTask(uint64_t key);
  bool HasTask(uint64_t key) const;

  bool ForwardProgress(void* argument);
  bool ForwardCompletion(void* argument);
  // The upload-address answer of a cancelled task has come: it is deleted.
  void ReleaseCancelled(CZVCloudUploadTask* task);

 private:
  // Takes the task out of the running ones; null when it is not there.
  std::unique_ptr<CZVCloudUploadTask> TakeRunning(CZVCloudUploadTask* task);

  mutable std::mutex m_lock;
  std::map<uint64_t, std::unique_ptr<CZVCloudUploadTask>> m_tasks;
  std::vector<std::unique_ptr<CZVCloudUploadTask>> m_cancelled;
  uint64_t m_lastKey = 0;
};
