// The downloader of the VR cards. VR courses (27) and panorama pictures (21)
// come from the address of the list answer through the platform's download
// of their kind. VR resources and panorama videos (downloaded as 12) first
// ask the platform for a fresh address of the asset by its identifier; its
// answer names the address and the session it needs, and the file comes from
// there. The answer is outside input: only an http or https address is
// fetched, the identifier and the session enter the addresses percent-coded,
// and the session is never written to the log.
//
// Listeners, progress and the final record are the resource downloader's; a
// listener that joins late hears nothing until the next progress record.
// UI thread only: the answer and the transfer's records arrive there.
#pragma once

#include <cstdint>
#include <string>

#include "resource/download/asset_downloader.h"

class CVRDownloader : public CAssetDownloader {
 public:
  static constexpr int kFreshAddressKind = 12;

  explicit CVRDownloader(SAssetRequest request) : CAssetDownloader(std::move(request)) {}

  bool Start() override;
  void Cancel() override;
  void Pause() override;
  void Resume() override;
  ITransfer* Clone() override;
  bool ReplaysResult() const override { return false; }

  uint32_t FileTaskId() const { return m_fileTaskId; }
  uint32_t AddressRequestId() const { return m_addressRequestId; }

  // The platform's path that answers the asset's fresh address.
  static std::wstring DownloadUrlPath(const std::wstring& identifier);
  // The file address an answer names: empty when it is not JSON, names no
  // text "access_url", or that address is not http or https.
  static std::wstring FileAddressOf(const std::string& answer);

 private:
  bool FetchFile(const std::wstring& address);
  bool OnDownloadUrlReply(void* record);
  bool OnFilePaused(void*);
  bool Finish(int status);

  uint32_t m_fileTaskId = 0;
  uint32_t m_addressRequestId = 0;
  bool m_stopped = false;
};
