#include "cloud/content/zv_cloud_content_service_manager.h"

#include "core/thread/singleton.h"
#include "net/download_result.h"

CZVCloudContentServiceManager* CZVCloudContentServiceManager::GetInstance() {
  return orva::CSingleton<CZVCloudContentServiceManager>::GetInstance();
}

bool CZVCloudContentServiceManager::DeleteResource(const CHttpDelegateBase& caller, uintptr_t cookie, int32_t userId,
                                                   const std::wstring& resourceId, int32_t kind,
                                                   const std::wstring& storagePath) {
  return Register(std::make_unique<CZVCloudContentDeleteService>(cookie, userId, storagePath, resourceId, kind), caller);
}

bool CZVCloudContentServiceManager::RenameResource(const CHttpDelegateBase& caller, const std::wstring& resourceId,
                                                   const std::wstring& newTitle, const std::wstring& resourceDocument,
                                                   int32_t kind, uintptr_t cookie) {
  return Register(std::make_unique<CZVCloudContentRenameService>(cookie, resourceId, newTitle, resourceDocument, kind),
                  caller);
}

bool CZVCloudContentServiceManager::Register(std::unique_ptr<CZVCloudContentService> service,
                                             const CHttpDelegateBase& caller) {
  service->DoneDelegates().Add(MakeHttpDelegate(this, &CZVCloudContentServiceManager::OnServiceDone));
  if (caller.Function() != nullptr) {
    service->CallerDelegates().Add(caller);
  }
  CZVCloudContentService* registered = service.get();
  uint64_t id = 0;
  {
    std::lock_guard lock(m_lock);
    // Unique among live services is all an id needs to be.
    id = ++m_lastId;
    service->SetServiceId(id);
    m_services[id] = std::move(service);
  }
  if (registered->Execute()) {
    return true;
  }
  std::lock_guard lock(m_lock);
  m_services.erase(id);
  return false;
}

bool CZVCloudContentServiceManager::OnServiceDone(void* argument) {
  auto* result = static_cast<CDownloadResult*>(argument);
  auto* service = static_cast<CZVCloudContentService*>(result->listener);
  if (service == nullptr) {
    return false;
  }
  service->CallerDelegates().Fire(result);
  std::unique_ptr<CZVCloudContentService> finished;
  {
    std::lock_guard lock(m_lock);
    auto found = m_services.find(service->ServiceId());
    if (found != m_services.end()) {
      finished = std::move(found->second);
      m_services.erase(found);
    }
  }
  return true;
}

size_t CZVCloudContentServiceManager::PendingCount() {
  std::lock_guard lock(m_lock);
  return m_services.size();
}
