#include "cloud/download/cloud_download.h"

#include "cloud/cache/zv_cloud_file_manager.h"
#include "net/http_task_manager.h"

namespace {

// Which of the caller's values the cache manager's download takes.
enum class EShape {
  kAddress,         // the address alone
  kPixel,           // name key, pixel size
  kNamed,           // name key
  kEBook,           // name key, the kind as sub-kind, pixel size as the resource size
  kOwner,           // name key as the owner, pixel size
};

struct SKindRow {
  int32_t kinds[3];
  ECacheKind cache;
  EShape shape;
  bool cacheForm;  // offered by ZVCloudDownloadResourceToCache
  bool progress;   // the caller's progress delegate is told
};

constexpr SKindRow kKinds[] = {
    {{2}, ECacheKind::kVideo, EShape::kAddress, true, true},
    {{3}, ECacheKind::kImage, EShape::kPixel, true, true},
    {{4}, ECacheKind::kFlash, EShape::kAddress, true, true},
    {{5}, ECacheKind::kVolume, EShape::kAddress, true, true},
    {{6, 7}, ECacheKind::kQuestion, EShape::kNamed, true, true},
    {{8}, ECacheKind::kImageEx, EShape::kPixel, true, false},
    {{9}, ECacheKind::kZvpCourse, EShape::kNamed, true, true},
    {{10}, ECacheKind::k3DResource, EShape::kAddress, true, true},
    {{12, 21, 27}, ECacheKind::kVRResource, EShape::kAddress, true, true},
    {{17, 19, 20}, ECacheKind::kEBook, EShape::kEBook, true, true},
    {{29}, ECacheKind::kImageBySize, EShape::kPixel, false, true},
    {{34}, ECacheKind::kHeadIcon, EShape::kOwner, false, true},
    {{36}, ECacheKind::kFont, EShape::kAddress, false, true},
};

const SKindRow* FindKind(int32_t kind) {
  for (const SKindRow& row : kKinds) {
    for (int32_t known : row.kinds) {
      if (known != 0 && known == kind) {
        return &row;
      }
    }
  }
  return nullptr;
}

SCacheRequest RequestOf(const SKindRow& row, const SCloudResource& resource) {
  SCacheRequest request;
  request.location = resource.address;
  switch (row.shape) {
    case EShape::kAddress:
      break;
    case EShape::kPixel:
      request.identifier = resource.nameKey;
      request.number = resource.pixelSize;
      break;
    case EShape::kNamed:
      request.identifier = resource.nameKey;
      break;
    case EShape::kEBook:
      request.identifier = resource.nameKey;
      request.number = resource.kind;
      request.size = resource.pixelSize;
      break;
    case EShape::kOwner:
      request.owner = resource.nameKey;
      request.number = resource.pixelSize;
      break;
  }
  return request;
}

uint32_t Start(const SKindRow* row, const CHttpDelegateBase& progress, const CHttpDelegateBase& completion,
               const SCloudResource& resource) {
  if (row == nullptr) {
    return 0;
  }
  CHttpDelegateStatic none(nullptr);
  return CZVCloudFileManager::GetInstance()->Download(row->cache, completion, row->progress ? progress : none,
                                                      RequestOf(*row, resource), resource.listener,
                                                      resource.secondKey, resource.session);
}

uint32_t StartCourse(ECacheKind kind, const CHttpDelegateBase& completion, const CHttpDelegateBase& progress,
                     SCacheRequest request, void* listener, const std::wstring& tag, const std::wstring& session) {
  return CZVCloudFileManager::GetInstance()->Download(kind, completion, progress, request, listener, tag, session);
}

bool IsGiven(const CHttpDelegateBase* delegate) { return delegate != nullptr && delegate->Function() != nullptr; }

}  // namespace

uint32_t ZVCloudDownloadResourceToCache(const CHttpDelegateBase& completion, const SCloudResource& resource) {
  const SKindRow* row = FindKind(resource.kind);
  CHttpDelegateStatic none(nullptr);
  return Start(row != nullptr && row->cacheForm ? row : nullptr, none, completion, resource);
}

uint32_t ZVCloudDownloadResource(const CHttpDelegateBase& progress, const CHttpDelegateBase& completion,
                                 const SCloudResource& resource) {
  return Start(FindKind(resource.kind), progress, completion, resource);
}

uint32_t ZVCloudDownloadCourseThumbnails(const CHttpDelegateBase& completion, const std::wstring& address,
                                         const std::wstring& coursewareId, const std::wstring& secondKey,
                                         int32_t sizeCode, void* listener, const std::wstring& session) {
  CHttpDelegateStatic none(nullptr);
  return ZVCloudDownloadCourseThumbnailsWithProgress(completion, address, coursewareId, secondKey, sizeCode, none,
                                                     listener, session);
}

uint32_t ZVCloudDownloadCourseThumbnailsWithProgress(const CHttpDelegateBase& completion, const std::wstring& address,
                                                     const std::wstring& coursewareId, const std::wstring& secondKey,
                                                     int32_t sizeCode, const CHttpDelegateBase& progress,
                                                     void* listener, const std::wstring& session) {
  return StartCourse(ECacheKind::kCourseThumbnails, completion, progress, {address, coursewareId, sizeCode, 0, L""},
                     listener, secondKey, session);
}

uint32_t ZVCloudDownloadCourseware(const CHttpDelegateBase& completion, const std::wstring& coursewareId,
                                   const std::wstring& fileName, int32_t mode, const CHttpDelegateBase& progress,
                                   void* listener, const std::wstring& session) {
  return StartCourse(ECacheKind::kCourse, completion, progress, {coursewareId, fileName, mode, 0, L""}, listener, L"",
                     session);
}

int ZVCloudCancelDownload(uint32_t taskId, const CHttpDelegateBase* progress, const CHttpDelegateBase* completion) {
  CZVCloudFileManager* cache = CZVCloudFileManager::GetInstance();
  if (IsGiven(progress) || IsGiven(completion)) {
    cache->RemoveListeners(taskId, IsGiven(completion) ? completion : nullptr, IsGiven(progress) ? progress : nullptr);
    return 1;
  }
  if (cache->Engine() != nullptr && cache->Engine()->CancelTask(taskId) == 0) {
    return 0;
  }
  cache->CancelDownload(taskId);
  return 1;
}
