// The content-service SDK's instance: the HTTP session every SDK transfer
// runs on (so they all belong to the thread that made the instance) and the
// four base URLs: 0 uploads, 1 downloads, 2 real-URL lookups, 3 the download
// reference (100 KiB chunks when it equals slot 1).
#pragma once

#include <array>
#include <string>

#include "net/cssdk/file/file_download.h"
#include "net/cssdk/file/file_upload.h"
#include "net/httplib/http_session.h"
#include "net/httplib/object.h"

namespace cssdk {

class Instance : public httplib::Object {
 public:
  static constexpr int kUploadBase = 0;
  static constexpr int kDownloadBase = 1;
  static constexpr int kRealUrlBase = 2;
  static constexpr int kReferenceBase = 3;

  // Raises what the session raises.
  Instance();

  httplib::ScopedObject<httplib::HttpSession> GetSession() const { return m_session; }
  std::string GetBaseUrl(int slot) const { return baseUrls.at(static_cast<size_t>(slot)); }

  // Start the transfer at once; the callback carries it from then on.
  // Raise what the transfer's construction raises.
  void Upload(const file::FileUpload::Param& param, const httplib::ScopedObject<file::FileUpload::Callback>& callback);
  void Download(const file::FileDownload::Param& param,
                const httplib::ScopedObject<file::FileDownload::Callback>& callback);

  std::array<std::string, 4> baseUrls;

 private:
  httplib::ScopedObject<httplib::HttpSession> m_session;
};

}  // namespace cssdk
