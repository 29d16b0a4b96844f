// The deletes and renames of cloud resources that are under way: each call
// makes one service, which the manager owns from registration until its
// answer has been handed to the caller's delegate (the result's listener is
// the service; the caller copies what it needs during the call). A service
// whose request could not be queued is discarded at once and the call says
// false. The table is guarded by one lock; everything else runs on the
// user-interface thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "cloud/content/zv_cloud_content_service.h"

class CZVCloudContentServiceManager {
 public:
  static CZVCloudContentServiceManager* GetInstance();

  bool DeleteResource(const CHttpDelegateBase& caller, uintptr_t cookie, int32_t userId, const std::wstring& resourceId,
                      int32_t kind, const std::wstring& storagePath);
  bool RenameResource(const CHttpDelegateBase& caller, const std::wstring& resourceId, const std::wstring& newTitle,
                      const std::wstring& resourceDocument, int32_t kind, uintptr_t cookie);
  bool OnServiceDone(void* argument);
  size_t PendingCount();

 private:
  bool Register(std::unique_ptr<CZVCloudContentService> service, const CHttpDelegateBase& caller);

  std::mutex m_lock;
  std::map<uint64_t, std::unique_ptr<CZVCloudContentService>> m_services;
  uint64_t m_lastId = 0;
};
