// The downloaders of a question (kind 6) and of an interactive question
// (kind 7): each wraps its archive service, which has the platform pack the
// question, downloads the package into the cache and unpacks it there, so
// that cards and the download manager see it as any other transfer. The
// final result names the unpacked package's folder. A download that cannot
// be queued (an identifier that is no plain name) ends at once with status
// 10. A job still running after its bound (a setting) is ended and the
// download ends with status 10; a pause stops the clock and a resume starts
// it anew. Cancel, pause and resume act on the archive job of the identifier;
// without an identifier they do nothing.
#pragma once

#include <string>

#include "app/settings/setting_keys.h"
#include "resource/download/downloader_timer.h"
#include "resource/download/resource_downloader.h"

class CZVCloudArchiveManager;

namespace setting {
// How long a question's archive job may run before the download gives it up:
// a job the platform never finishes packing is otherwise polled for ever.
inline constexpr SSettingKey kQuestionArchiveLimitSeconds{L"EduPlatformSetting", L"QuestionArchiveLimitSeconds", L"600"};
}  // namespace setting

class CQuestionDownloader : public CResourceDownloader {
 public:
  CQuestionDownloader(std::wstring identifier, std::wstring title, std::wstring md5)
      : m_identifier(std::move(identifier)), m_title(std::move(title)), m_md5(std::move(md5)) {}

  bool Start() override;
  // Ends the job and this downloader, stopped.
  void Cancel() override;
  // State 1 comes once the job's file transfer has stopped; a job still being
  // packed has nothing to stop and ends, and a resume queues it again.
  void Pause() override;
  void Resume() override;
  // Same identifier, title and access level; no version text.
  ITransfer* Clone() override;
  // Takes over, as Start would begin, the notifications of the archive job already running for the identifier (one
  // another downloader started); false, and nothing started, when none runs.
  bool AttachToJob();

  int GetKind() const override { return 6; }
  std::wstring GetTitle() const override { return m_title; }
  std::wstring GetIdentifier() const override { return m_identifier; }
  const std::wstring& GetMd5() const { return m_md5; }

 protected:
  virtual CZVCloudArchiveManager* Archives() const;
  virtual CQuestionDownloader* MakeCopy() const;

 private:
  bool OnPaused(void*);
  void StartBound();
  void OnBoundReached();

  CDownloaderTimer m_bound;
  std::wstring m_identifier;
  std::wstring m_title;
  std::wstring m_md5;
  bool m_started = false;
  bool m_paused = false;
  bool m_transferPaused = false;
};

// The same over the courseware objects' archive service.
class CInteractQuestionDownloader : public CQuestionDownloader {
 public:
  using CQuestionDownloader::CQuestionDownloader;
  int GetKind() const override { return 7; }

 protected:
  CZVCloudArchiveManager* Archives() const override;
  CQuestionDownloader* MakeCopy() const override;
};
