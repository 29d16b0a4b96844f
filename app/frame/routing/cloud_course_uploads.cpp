#include "app/frame/routing/cloud_course_uploads.h"

#include "cloud/cloud_request_list.h"
#include "cloud/download/content_file_operations.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "net/upload/upload_task_manager.h"

namespace {

std::string BodyOf(const CDownloadResult* result) {
  if (result == nullptr || result->data == nullptr || result->length <= 0) return {};
  return std::string(result->data, static_cast<size_t>(result->length));
}

}  // namespace

CCloudCourseUploads::~CCloudCourseUploads() {
  if (m_upload != 0) CUploadTaskManager::GetInstance()->CancelTask(m_upload);
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  if (m_sessionTask != 0 && engine != nullptr) engine->CancelTask(m_sessionTask);
}

void CCloudCourseUploads::RequestUploadSession(const std::string& address,
                                               std::function<void(const std::string&)> answer) {
  m_sessionAnswer = std::move(answer);
  m_sessionTask = ZVCloudRequestVisitorSession(MakeHttpDelegate(this, &CCloudCourseUploads::OnSessionAnswer),
                                               Utf8ToWide(address), this);
  if (m_sessionTask == 0) OnSessionAnswer(nullptr);
}

bool CCloudCourseUploads::OnSessionAnswer(void* record) {
  const auto* result = static_cast<const CDownloadResult*>(record);
  m_sessionTask = 0;
  auto answer = std::move(m_sessionAnswer);
  m_sessionAnswer = nullptr;
  if (answer) answer(result != nullptr && result->code == 0 ? BodyOf(result) : std::string());
  return true;
}

void CCloudCourseUploads::Upload(const std::wstring& host, const std::wstring& address, const std::wstring& file,
                                 const std::wstring& remoteFolder, std::function<void(double)> progress,
                                 std::function<void(bool, const std::string&)> done) {
  m_progress = std::move(progress);
  m_done = std::move(done);
  // The folder goes in "Path"; the answers come back by the frame's window.
  m_upload = CUploadTaskManager::GetInstance()->AddTask(
      host, address, file, remoteFolder, MakeHttpDelegate(this, &CCloudCourseUploads::OnUploadDone),
      MakeHttpDelegate(this, &CCloudCourseUploads::OnUploadProgress), true, false, this);
  if (m_upload == 0) OnUploadDone(nullptr);
}

bool CCloudCourseUploads::OnUploadProgress(void* record) {
  const auto* result = static_cast<const CDownloadResult*>(record);
  if (result != nullptr && m_progress) m_progress(result->progress);
  return true;
}

bool CCloudCourseUploads::OnUploadDone(void* record) {
  const auto* result = static_cast<const CDownloadResult*>(record);
  m_upload = 0;
  auto done = std::move(m_done);
  m_done = nullptr;
  m_progress = nullptr;
  if (done) done(result != nullptr && result->code == 0, BodyOf(result));
  return true;
}
