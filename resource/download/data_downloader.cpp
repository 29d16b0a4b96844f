#include "resource/download/data_downloader.h"

#include "cloud/cloud_request.h"
#include "cloud/download/cloud_download.h"
#include "core/events/http_delegate.h"
#include "resource/download/asset_downloader.h"

bool CDataDownloader::Start() {
  const CHttpDelegate<CResourceDownloader> progress(this, &CResourceDownloader::OnHttpDone);
  const CHttpDelegate<CDataDownloader> completion(this, &CDataDownloader::OnAnswer);
  m_taskId = ZVCloudDownloadWithProgress(progress, m_address, completion, GetParameters(), true);
  if (m_taskId != 0) return true;
  CDownloadResult notQueued;
  notQueued.code = kRequestNotQueuedStatus;
  OnFinished(notQueued);
  return false;
}

// The answer is what its readers came for: its bytes go with the final record,
// valid while the listeners are told, which happens within the sender's call.
bool CDataDownloader::OnAnswer(void* argument) {
  CDownloadResult final;
  if (const auto* given = static_cast<const CDownloadResult*>(argument)) final = *given;
  return OnFinished(final);
}

// A cancelled request reports nothing more, so the downloader ends itself
// after the stopped state; one whose end is already being delivered ends there.
void CDataDownloader::Cancel() {
  const bool running = m_taskId != 0;
  const bool cancelled = running && ZVCloudCancelDownload(m_taskId, nullptr, nullptr) != 0;
  NotifyState(kTransferStopped);
  if (running && !cancelled) return;
  m_taskId = 0;
  if (!running) return;
  CDownloadResult stopped;
  stopped.code = kStoppedStatus;
  OnFinished(stopped);
}

ITransfer* CDataDownloader::Clone() {
  auto* copy = new CDataDownloader(m_address);
  copy->SetParameters(CloneKeptParameters());
  return copy;
}
