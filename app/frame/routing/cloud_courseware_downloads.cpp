#include "app/frame/routing/cloud_courseware_downloads.h"

#include "cloud/download/cloud_download.h"
#include "net/download_result.h"

namespace {

// The cache's course form: the course by its dentry id, filed under its title.
constexpr int32_t kCourseByDentryId = 2;

}  // namespace

CCloudCoursewareDownloads::~CCloudCoursewareDownloads() {
  if (m_task != 0) Detach(m_task);
}

uint32_t CCloudCoursewareDownloads::DownloadCourseware(const std::wstring& dentryId, const std::wstring& title,
                                                       SCallbacks callbacks) {
  m_callbacks = std::move(callbacks);
  m_task = 0;
  const uint32_t task = ZVCloudDownloadCourseware(MakeHttpDelegate(this, &CCloudCoursewareDownloads::OnDone), dentryId,
                                                  title, kCourseByDentryId,
                                                  MakeHttpDelegate(this, &CCloudCoursewareDownloads::OnProgress),
                                                  this, L"");
  if (task == 0) {
    SCallbacks refused = std::move(m_callbacks);
    if (refused.done) refused.done(false, {});
    return 0;
  }
  m_task = task;
  return task;
}

void CCloudCoursewareDownloads::Cancel(uint32_t taskId) {
  Detach(taskId);
  ZVCloudCancelDownload(taskId, nullptr, nullptr);
  if (taskId == m_task) {
    m_task = 0;
    m_callbacks = {};
  }
}

void CCloudCoursewareDownloads::Detach(uint32_t taskId) {
  auto progress = MakeHttpDelegate(this, &CCloudCoursewareDownloads::OnProgress);
  auto done = MakeHttpDelegate(this, &CCloudCoursewareDownloads::OnDone);
  ZVCloudCancelDownload(taskId, &progress, &done);
}

// A report already under way when its download was cancelled names a task that is no longer followed.
bool CCloudCoursewareDownloads::Follows(const CDownloadResult* result) const {
  return result != nullptr && m_task != 0 && result->taskId == m_task;
}

bool CCloudCoursewareDownloads::OnProgress(void* record) {
  const auto* result = static_cast<const CDownloadResult*>(record);
  if (Follows(result) && m_callbacks.progress) m_callbacks.progress(result->progress);
  return true;
}

bool CCloudCoursewareDownloads::OnDone(void* record) {
  const auto* result = static_cast<const CDownloadResult*>(record);
  if (!Follows(result)) return true;
  m_task = 0;
  SCallbacks ended = std::move(m_callbacks);
  m_callbacks = {};
  const bool ok = result->code == 0 && !result->path.empty();
  if (ended.done) ended.done(ok, ok ? result->path : std::wstring());
  return true;
}
