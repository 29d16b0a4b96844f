// CCloudCourseUploads: a course sync's upload through the cloud: the visitor
// session the search service grants for a folder, then the file through the
// upload engine under that session, each answer handed back on the UI thread
// with the body the service sent. One session request and one upload at a
// time, as a sync makes them; the destructor cancels what still runs so no
// answer reaches a router that is gone. UI thread only; start-up installs
// one for the process.
#pragma once

#include <cstdint>

#include "app/services/routing_services.h"

class CCloudCourseUploads : public ICourseUploads {
 public:
  CCloudCourseUploads() = default;
  ~CCloudCourseUploads() override;
  CCloudCourseUploads(const CCloudCourseUploads&) = delete;
  CCloudCourseUploads& operator=(const CCloudCourseUploads&) = delete;

  void RequestUploadSession(const std::string& address, std::function<void(const std::string& body)> answer) override;
  void Upload(const std::wstring& host, const std::wstring& address, const std::wstring& file,
              const std::wstring& remoteFolder, std::function<void(double fraction)> progress,
              std::function<void(bool ok, const std::string& body)> done) override;

 private:
  bool OnSessionAnswer(void* record);
  bool OnUploadProgress(void* record);
  bool OnUploadDone(void* record);

  std::function<void(const std::string&)> m_sessionAnswer;
  std::function<void(double)> m_progress;
  std::function<void(bool, const std::string&)> m_done;
  uint32_t m_sessionTask = 0;
  uint32_t m_upload = 0;
};
