#include "resource/download/course_downloader.h"

#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/download/cloud_download.h"
#include "core/events/http_delegate.h"

namespace {

constexpr int kCoursewareKind = 1;
constexpr int kPictureKind = 3;

CDownloadResult Unqueued(bool noticeShown) {
  CDownloadResult result;
  result.code = kNotQueuedStatus;
  result.authorizationFailure = noticeShown ? 1 : 0;
  return result;
}

}  // namespace

int CCourseDownloader::GetKind() const {
  switch (m_request.kind) {
    case kPresentationDownload:
      return kCoursewareKind;
    case kThumbnailDownload:
    case kLargePictureDownload:
      return kPictureKind;
    default:
      return m_request.kind;
  }
}

bool CCourseDownloader::Start() {
  if (!CheckAccess()) {
    OnFinished(Unqueued(true));
    return false;
  }
  if (IsPlainWebAddress(m_request.address)) {
    // The cache files a web address by resource kind, not by this downloader's download kind: the
    // presentation's download kind 2 is the video's resource kind.
    m_taskId = IsPicture() ? StartWebAddressDownload(WebPictureName(), kPictureKind)
                           : StartWebAddressDownload(m_request.identifier, GetKind());
  } else {
    m_taskId = ZVCloudDownloadCourseThumbnailsWithProgress(CompletionDelegate(), m_request.address,
                                                           m_request.identifier, m_request.md5, m_request.kind,
                                                           ProgressDelegate(), nullptr, L"");
  }
  if (m_taskId != 0) return true;
  OnFinished(Unqueued(false));
  return false;
}

bool CCourseDownloader::IsPicture() const {
  return m_request.kind == kThumbnailDownload || m_request.kind == kLargePictureDownload;
}

// Every page picture of a courseware shares its identifier, so a picture over
// the web is named after its page and size too, or each page would overwrite
// the picture of the page before in the cache.
std::wstring CCourseDownloader::WebPictureName() const {
  const SFileName page = SplitFileName(m_request.address);
  return m_request.identifier + L"_" + page.name + (m_request.kind == kThumbnailDownload ? L"_240" : L"_1200");
}

void CCourseDownloader::DetachFromTransfer() {
  const CHttpDelegate<CResourceDownloader> progress = ProgressDelegate();
  const CHttpDelegate<CResourceDownloader> completion = CompletionDelegate();
  ZVCloudCancelDownload(m_taskId, &progress, &completion);
}

void CCourseDownloader::Cancel() {
  if (!m_detached) {
    // Alone on the transfer, or one of several: the asset's cancel ends it or leaves it to the others.
    CAssetDownloader::Cancel();
    return;
  }
  // A paused download holds nothing on the transfer any more. A transfer
  // nobody else waits for is ended, so no paused orphan stays in the cache.
  if (CZVCloudFileManager::GetInstance()->GetWaiterCount(m_taskId) == 0) ZVCloudCancelDownload(m_taskId, nullptr, nullptr);
  EndStopped();
}

void CCourseDownloader::Pause() {
  if (m_taskId == 0 || m_detached) return;
  CZVCloudFileManager* cache = CZVCloudFileManager::GetInstance();
  m_detached = true;
  if (cache->GetWaiterCount(m_taskId) > 1) {
    DetachFromTransfer();
    NotifyState(kTransferPaused);
    return;
  }
  PauseTransfer();
  DetachFromTransfer();
}

void CCourseDownloader::Resume() {
  if (!m_detached) return;
  m_detached = false;
  NotifyState(kTransferResumed);
  Start();
}

ITransfer* CCourseDownloader::Clone() {
  SAssetRequest request = m_request;
  request.pictureSize = 0;
  auto* copy = new CCourseDownloader(std::move(request));
  copy->SetAccessLevel(GetAccessLevel());
  copy->SetParameters(CloneKeptParameters());
  return copy;
}
