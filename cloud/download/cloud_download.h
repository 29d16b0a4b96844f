// The cloud cache's entry points by resource kind: one table chooses the cache
// manager's download for each kind number and which of the caller's values it
// takes, and the caller's delegates are wired to it; the returned id (0: not
// started) names the download from then on. ZVCloudCancelDownload detaches a
// caller or ends the download. User-interface thread, like the cache manager.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"

// The values every cache entry point takes, in the callers' order.
struct SCloudResource {
  std::wstring address;
  std::wstring nameKey;
  std::wstring secondKey;
  int32_t kind = 0;
  int32_t pixelSize = 0;
  void* listener = nullptr;
  std::wstring session;
};

// Kinds 29, 34 and 36 are not downloaded by this form.
uint32_t ZVCloudDownloadResourceToCache(const CHttpDelegateBase& completion, const SCloudResource& resource);
// Every kind of the table; kind 8 never reports progress.
uint32_t ZVCloudDownloadResource(const CHttpDelegateBase& progress, const CHttpDelegateBase& completion,
                                 const SCloudResource& resource);
uint32_t ZVCloudDownloadCourseThumbnails(const CHttpDelegateBase& completion, const std::wstring& address,
                                         const std::wstring& coursewareId, const std::wstring& secondKey,
                                         int32_t sizeCode, void* listener, const std::wstring& session);
uint32_t ZVCloudDownloadCourseThumbnailsWithProgress(const CHttpDelegateBase& completion, const std::wstring& address,
                                                     const std::wstring& coursewareId, const std::wstring& secondKey,
                                                     int32_t sizeCode, const CHttpDelegateBase& progress,
                                                     void* listener, const std::wstring& session);
uint32_t ZVCloudDownloadCourseware(const CHttpDelegateBase& completion, const std::wstring& coursewareId,
                                   const std::wstring& fileName, int32_t mode, const CHttpDelegateBase& progress,
                                   void* listener, const std::wstring& session);
// With a delegate: detaches it (and only it) and returns 1. Without: ends the
// download; 0 when the engine is already delivering its completion.
int ZVCloudCancelDownload(uint32_t taskId, const CHttpDelegateBase* progress, const CHttpDelegateBase* completion);
