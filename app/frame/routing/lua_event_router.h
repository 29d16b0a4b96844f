// CLuaEventRouter: the named events the Lua scripts raise to the frame (start
// and end the slide show, go to a slide, synchronise a course) and the first
// half of a course synchronisation: the course is downloaded from the cloud
// and opened, after which the host's open answer wakes the waiting script.
// A second sync for another course cancels the download still running.
// UI thread only; owned by the frame.
#pragma once

#include <cstdint>
#include <string>

#include "app/frame/routing/cloud_courseware_downloads.h"

class CMainFrame;

class CLuaEventRouter {
 public:
  // While the router lives, the cloud's downloads serve the frame's slot unless another service is installed.
  explicit CLuaEventRouter(CMainFrame& frame);
  ~CLuaEventRouter();
  CLuaEventRouter(const CLuaEventRouter&) = delete;
  CLuaEventRouter& operator=(const CLuaEventRouter&) = delete;

  void OnLuaEvent(const std::string& name, const std::string& argument);

  void OnSyncProgress(double fraction);
  void OnSyncDownloadDone(bool ok, const std::wstring& path);

 private:
  ICoursewareDownloads& Downloads() { return CoursewareDownloadsSlot::Get(); }
  void StartSyncCourse(const std::string& argument);

  CMainFrame& m_frame;
  CCloudCoursewareDownloads m_cloudDownloads;
  uint32_t m_courseDownload = 0;  // the running course download's task, 0 when none
  bool m_downloadEnded = false;
};
