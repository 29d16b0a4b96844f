#include "resource/download/asset_downloader.h"

#include <algorithm>
#include <cwctype>

#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/download/cloud_download.h"
#include "core/events/http_delegate.h"

namespace {

constexpr std::wstring_view kPlainScheme = L"http://";

std::wstring Lower(std::wstring text) {
  std::ranges::transform(text, text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

// Schemes compare without case; the cache manager's plan reads the lower-case form.
std::wstring WithLowerScheme(const std::wstring& address) {
  const size_t end = address.find(L"://");
  if (end == std::wstring::npos) return address;
  return Lower(address.substr(0, end)) + address.substr(end);
}

}  // namespace

bool CAssetDownloader::IsPlainWebAddress(const std::wstring& address) {
  return Lower(address).find(kPlainScheme) != std::wstring::npos;
}

bool CAssetDownloader::Start() {
  if (!CheckAccess()) {
    CDownloadResult refused;
    refused.code = kNotQueuedStatus;
    OnFinished(refused);
    return false;
  }
  if (IsPlainWebAddress(m_request.address)) {
    m_taskId = StartWebAddressDownload(m_request.identifier, m_request.kind);
  } else {
    SCloudResource resource;
    resource.address = m_request.address;
    resource.nameKey = m_request.identifier;
    resource.kind = m_request.kind;
    resource.pixelSize = m_request.pictureSize;
    m_taskId = ZVCloudDownloadResource(ProgressDelegate(), CompletionDelegate(), resource);
  }
  if (m_taskId != 0) return true;
  CDownloadResult notQueued;
  notQueued.code = kNotQueuedStatus;
  OnFinished(notQueued);
  return false;
}

uint32_t CAssetDownloader::StartWebAddressDownload(const std::wstring& cacheName, int folderKind) {
  SCacheRequest request;
  request.location = WithLowerScheme(m_request.address);
  request.identifier = cacheName;
  request.number = folderKind;
  return CZVCloudFileManager::GetInstance()->Download(ECacheKind::kFromUrl, CompletionDelegate(), ProgressDelegate(),
                                                      request, nullptr, m_request.md5);
}

CHttpDelegate<CResourceDownloader> CAssetDownloader::ProgressDelegate() {
  return CHttpDelegate<CResourceDownloader>(this, &CResourceDownloader::OnHttpDone);
}

CHttpDelegate<CResourceDownloader> CAssetDownloader::CompletionDelegate() {
  return CHttpDelegate<CResourceDownloader>(this, &CResourceDownloader::OnHttpFinished);
}

// The cache may serve one file to several downloaders (a thumbnail and the
// picture at one address): while others wait on it, only this one leaves.
// Nothing of a cancelled download fires afterwards, so the downloader ends
// itself with a stopped record.
void CAssetDownloader::Cancel() {
  if (m_taskId == 0) return;
  CZVCloudFileManager* cache = CZVCloudFileManager::GetInstance();
  const CHttpDelegate<CResourceDownloader> progress = ProgressDelegate();
  const CHttpDelegate<CResourceDownloader> completion = CompletionDelegate();
  if (cache->GetWaiterCount(m_taskId) > 1) {
    cache->RemoveListeners(m_taskId, &completion, &progress);
  } else if (ZVCloudCancelDownload(m_taskId, nullptr, nullptr) == 0) {
    // The engine is delivering the end already: it finishes the downloader.
    NotifyState(kTransferStopped);
    return;
  }
  EndStopped();
}

void CAssetDownloader::EndStopped() {
  m_taskId = 0;
  NotifyState(kTransferStopped);
  CDownloadResult stopped;
  stopped.code = kStoppedStatus;
  OnFinished(stopped);
}

void CAssetDownloader::Pause() {
  if (m_taskId == 0) return;
  PauseTransfer();
}

void CAssetDownloader::PauseTransfer() {
  CZVCloudFileManager::GetInstance()->PauseDownload(m_taskId, MakeHttpDelegate(this, &CAssetDownloader::OnPaused));
}

bool CAssetDownloader::OnPaused(void*) {
  NotifyState(kTransferPaused);
  return true;
}

void CAssetDownloader::Resume() {
  if (m_taskId == 0) return;
  CZVCloudFileManager::GetInstance()->ResumeDownload(m_taskId);
  NotifyState(kTransferResumed);
}

ITransfer* CAssetDownloader::Clone() {
  auto* copy = new CAssetDownloader(m_request);
  copy->SetAccessLevel(GetAccessLevel());
  copy->SetParameters(CloneKeptParameters());
  return copy;
}
