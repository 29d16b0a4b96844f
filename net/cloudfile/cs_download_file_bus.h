// A phone's request to fetch a content-service entry to this PC: one transfer
// object per request, alive while the SDK holds its download callback; its
// destructor reports the outcome, so a transfer that never reported (one
// whose start failed or whose file name was refused) ends with code -1.
//
// The file lands in the received-files folder under the last component of the
// phone's FileName; a name that is empty, ".", "..", holds ":" or a control
// character, or is longer than 255 bytes is refused. A downloaded file whose
// size is not FileSize, or whose CRC-32 is not FileCrc when that is set, is
// deleted and the transfer fails with kCheckFailed. The outcome goes to the
// phone user who asked (PavletCSFileResult), and only a whole file is then
// handed to the phone remote control.
//
// StartCSFileDownload runs on the packet thread; the SDK's callbacks and the
// completion run on the SDK session's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/cssdk/file/file_download.h"
#include "net/httplib/object.h"

class PavletCSFileDownload;

namespace cmds::csft {

inline constexpr int kCheckFailed = -4;

struct DownloadParam {
  uint32_t requester = 0;  // the phone user id
  std::shared_ptr<PavletCSFileDownload> request;
};

class CSDownloadFileBus : public std::enable_shared_from_this<CSDownloadFileBus> {
 public:
  using ResultData = cssdk::file::FileDownload::ResultData;
  using Completion = std::function<void(int code, const std::string& message, const ResultData& result)>;

  ~CSDownloadFileBus();

  // fileName: already the bare name the file is stored under.
  static void Download(const std::shared_ptr<CSDownloadFileBus>& bus, std::string dentryId, uint64_t fileSize,
                       uint32_t fileCrc, std::string fileName, Completion completion);
  void OnDownloaded(int code, const std::string& message,
                    httplib::ScopedObject<cssdk::file::FileDownload::Callback> callback);

  std::string dentryId;
  std::string fileName;
  uint64_t fileSize = 0;
  uint32_t fileCrc = 0;
  int code = -1;
  std::string message;
  ResultData result;
  Completion completion;

 private:
  // The whole file as the phone described it; otherwise it is deleted.
  bool FileMatches() const;
};

// The bare name a phone's FileName is stored under; empty when it is refused.
std::string ReceivedFileName(const std::string& phoneName);

bool StartCSFileDownload(uint32_t requester, const std::shared_ptr<PavletCSFileDownload>& request);
void OnCSFileDownloaded(const DownloadParam& param, int code, const std::string& message,
                        const CSDownloadFileBus::ResultData& result);

}  // namespace cmds::csft
