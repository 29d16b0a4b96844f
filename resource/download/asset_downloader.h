// The downloader of one resource file of a known kind into the local cache.
// A plain web address goes through the cache manager's download of an
// address (the file named after the identifier in the kind's folder); any
// other address (content-service paths, secure addresses) through the
// platform's download of the kind, which asks for the picture size given.
// A download that cannot be queued ends at once with status 10.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"
#include "resource/download/resource_downloader.h"

// The final status of a download the cache could not queue, and of one the teacher stopped.
inline constexpr int kNotQueuedStatus = 10;
inline constexpr int kStoppedStatus = 3;

struct SAssetRequest {
  std::wstring identifier;
  std::wstring title;
  std::wstring address;
  std::wstring md5;
  int kind = -1;
  int pictureSize = 0;  // 160 card thumbnails, 1200 full pictures, 0 no size
};

class CAssetDownloader : public CResourceDownloader {
 public:
  explicit CAssetDownloader(SAssetRequest request) : m_request(std::move(request)) {}
  ~CAssetDownloader() override = default;

  // False when the download could not be queued: the downloader is gone then.
  bool Start() override;
  void Cancel() override;
  void Pause() override;
  void Resume() override;
  ITransfer* Clone() override;

  int GetKind() const override { return m_request.kind; }
  std::wstring GetTitle() const override { return m_request.title; }
  std::wstring GetIdentifier() const override { return m_request.identifier; }
  const SAssetRequest& Request() const { return m_request; }
  uint32_t TaskId() const { return m_taskId; }

  // Whether the address takes the cache manager's road: a plain web address, its scheme in any case.
  static bool IsPlainWebAddress(const std::wstring& address);

 protected:
  // The cache manager's download of a plain web address into the folder of
  // that kind, under that name with the address's extension; 0 when not queued.
  uint32_t StartWebAddressDownload(const std::wstring& cacheName, int folderKind);
  CHttpDelegate<CResourceDownloader> ProgressDelegate();
  CHttpDelegate<CResourceDownloader> CompletionDelegate();
  // Tells the stop and ends the downloader with a stopped record; it is gone afterwards.
  void EndStopped();
  // Stops the cache's transfer for every owner; the pause is told when the engine has stopped.
  void PauseTransfer();

  SAssetRequest m_request;
  uint32_t m_taskId = 0;

 private:
  bool OnPaused(void*);
};
