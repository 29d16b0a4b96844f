// The downloader of an interactive courseware's web package. The courseware
// service packs the package on request: it answers {"code": "LC/WAIT"} while
// it is packing and {"md5", "url"} once the archive is there. The downloader
// asks again after each wait with a pause between the asks, gives up after a
// bounded time, deletes an archive in the cache whose MD5 differs from the
// answer's and then fetches the archive into the cache like any asset. Every
// failure (a refused or failed ask, an answer that is neither, an identifier
// that is no single safe name, an archive that cannot be queued, the bound
// reached) ends it with status 10.
//
// Cancel stops the ask or the pause that is pending, or the archive's
// transfer; pause stops the asking (a resume asks again) or the transfer.
// UI thread only: the answers and the pause's timer arrive there.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "app/settings/setting_keys.h"
#include "resource/download/asset_downloader.h"
#include "resource/download/downloader_timer.h"

namespace setting {
// How long the courseware service may keep answering that it is still packing.
inline constexpr SSettingKey kCoursewarePackLimitSeconds{L"EduPlatformSetting", L"CoursewarePackLimitSeconds", L"600"};
}  // namespace setting

class CZvpDownloader : public CAssetDownloader {
 public:
  static constexpr int kPackageKind = 9;
  static constexpr int kServicePort = 80;

  CZvpDownloader(std::wstring identifier, std::wstring title);
  ~CZvpDownloader() override;

  // Asks the courseware service; false (the downloader gone) when the ask could not be sent.
  bool Start() override;
  void Cancel() override;
  void Pause() override;
  void Resume() override;
  ITransfer* Clone() override;

  // The path of the service's ask for this courseware; empty when the identifier is no single safe name.
  static std::wstring PackagePath(const std::wstring& identifier);
  // Where the cache keeps the archive of that address; empty when it has no place for it.
  static std::wstring CachedArchivePath(const std::wstring& identifier, const std::wstring& address);

  bool IsAsking() const { return m_requestTask != 0 || m_pace.IsRunning(); }
  int Asks() const { return m_asks; }

 private:
  bool RequestPackage();
  bool OnPackageAnswer(void* record);
  // Another ask after the pause, unless the service has kept the package waiting too long.
  void AskAgainLater();
  // The archive the answer named (the request's address and MD5).
  void StartArchiveDownload();
  void StopAsking();
  void EndFailed();

  uint32_t m_requestTask = 0;
  CDownloaderTimer m_pace;
  int m_asks = 0;
  bool m_askingPaused = false;
  // Set by a cancel while the engine delivers the answer: the answer ends the downloader.
  bool m_cancelPending = false;
  std::chrono::steady_clock::time_point m_firstAsk;
};
