#include "resource/download/question_downloader.h"

#include <algorithm>

#include "app/settings/app_settings.h"
#include "cloud/archive/zv_cloud_question_manager.h"
#include "core/log/log.h"
#include "core/events/http_delegate.h"
#include "resource/download/asset_downloader.h"

CZVCloudArchiveManager* CQuestionDownloader::Archives() const { return CZVCloudQuestionManager::GetInstance(); }

CZVCloudArchiveManager* CInteractQuestionDownloader::Archives() const {
  return CZVCloudCoursewareObjectsManager::GetInstance();
}

CQuestionDownloader* CQuestionDownloader::MakeCopy() const { return new CQuestionDownloader(m_identifier, m_title, L""); }

CQuestionDownloader* CInteractQuestionDownloader::MakeCopy() const {
  return new CInteractQuestionDownloader(GetIdentifier(), GetTitle(), L"");
}

bool CQuestionDownloader::Start() {
  const CHttpDelegate<CResourceDownloader> progress(this, &CResourceDownloader::OnHttpDone);
  const CHttpDelegate<CResourceDownloader> completion(this, &CResourceDownloader::OnHttpFinished);
  m_started = Archives()->Download(m_identifier, 0, completion, progress, GetParameters(), m_md5);
  if (m_started) {
    StartBound();
    return true;
  }
  CDownloadResult notQueued;
  notQueued.code = kNotQueuedStatus;
  OnFinished(notQueued);
  return false;
}

bool CQuestionDownloader::AttachToJob() {
  const CHttpDelegate<CResourceDownloader> progress(this, &CResourceDownloader::OnHttpDone);
  const CHttpDelegate<CResourceDownloader> completion(this, &CResourceDownloader::OnHttpFinished);
  m_started = Archives()->AddJobDelegates(m_identifier, progress, completion, GetParameters());
  if (m_started) StartBound();
  return m_started;
}

void CQuestionDownloader::StartBound() {
  const int limit = std::max(0, GetAppSettings()->ReadInt(setting::kQuestionArchiveLimitSeconds));
  m_bound.Start(static_cast<unsigned>(std::min(limit, 24 * 3600)) * 1000u, [this] { OnBoundReached(); });
}

void CQuestionDownloader::OnBoundReached() {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"The archive of question %ls is still not ready: given up",
           m_identifier.c_str());
  Archives()->CancelJob(m_identifier);
  CDownloadResult late;
  late.code = kNotQueuedStatus;
  OnFinished(late);
}

void CQuestionDownloader::Cancel() {
  if (m_identifier.empty() || !m_started) return;
  // The job is silenced: no end of it reaches this downloader any more, so it ends here.
  Archives()->CancelJob(m_identifier);
  NotifyState(kTransferStopped);
  CDownloadResult stopped;
  stopped.code = kStoppedStatus;
  OnFinished(stopped);
}

void CQuestionDownloader::Pause() {
  if (m_identifier.empty() || !m_started || m_paused) return;
  m_paused = true;
  m_transferPaused = false;
  m_bound.Stop();
  Archives()->PauseJob(m_identifier, MakeHttpDelegate(this, &CQuestionDownloader::OnPaused));
}

bool CQuestionDownloader::OnPaused(void*) {
  m_transferPaused = true;
  NotifyState(kTransferPaused);
  return true;
}

void CQuestionDownloader::Resume() {
  if (m_identifier.empty() || !m_paused) return;
  m_paused = false;
  if (m_transferPaused) {
    Archives()->ResumeJob(m_identifier);
  } else {
    // A job paused while the platform still packed it had no transfer to keep and ended silently: queued anew,
    // it finds the packed archive, or asks for it again.
    Archives()->Download(m_identifier, 0, CHttpDelegate<CResourceDownloader>(this, &CResourceDownloader::OnHttpFinished),
                         CHttpDelegate<CResourceDownloader>(this, &CResourceDownloader::OnHttpDone), GetParameters(),
                         m_md5);
  }
  StartBound();
  NotifyState(kTransferResumed);
}

ITransfer* CQuestionDownloader::Clone() {
  CQuestionDownloader* copy = MakeCopy();
  copy->SetAccessLevel(GetAccessLevel());
  copy->SetParameters(CloneKeptParameters());
  return copy;
}
