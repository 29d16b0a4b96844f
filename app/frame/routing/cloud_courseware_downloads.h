// CCloudCoursewareDownloads: a course sync's download through the cloud cache
// (the course by its dentry id, filed under its title), its progress and its
// end handed back on the UI thread. It follows one download at a time: a
// cancelled download is first cut loose from this object, so nothing it still
// reports reaches the next one, and the destructor does the same for the one
// running. UI thread only; owned by the Lua event router.
#pragma once

#include <cstdint>

#include "app/services/routing_services.h"

struct CDownloadResult;

class CCloudCoursewareDownloads : public ICoursewareDownloads {
 public:
  CCloudCoursewareDownloads() = default;
  ~CCloudCoursewareDownloads() override;
  CCloudCoursewareDownloads(const CCloudCoursewareDownloads&) = delete;
  CCloudCoursewareDownloads& operator=(const CCloudCoursewareDownloads&) = delete;

  uint32_t DownloadCourseware(const std::wstring& dentryId, const std::wstring& title, SCallbacks callbacks) override;
  void Cancel(uint32_t taskId) override;

 private:
  bool Follows(const CDownloadResult* result) const;
  bool OnProgress(void* record);
  bool OnDone(void* record);
  void Detach(uint32_t taskId);

  SCallbacks m_callbacks;
  uint32_t m_task = 0;
};
