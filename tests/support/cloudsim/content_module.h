// The content service and its CDN over one store: the chunked upload, the
// downloads by dentry id, by static path (with or without a session segment)
// and through "realUrl", which sends the client on to the download, and the
// file operations of the personal drive (delete a static file, rename an
// entry) under a session. Downloads honour byte ranges (206) and answer a
// missing file with 404 and {"code"}; a download by path that names no file
// answers "CS/DOWNLOAD_DENTRY_NOT_FOUND" (DownloadMissing, also for scripting
// the service's 200 form of it).
//
// A test shares the store with the modules that open sessions, or puts files
// into it itself to have them downloaded.
#pragma once

#include <memory>
#include <string>

#include "tests/support/cloudsim/chunked_upload.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/content_store.h"

namespace orva::test::cloudsim {

Reply DownloadMissing(const std::string& path, int status = 404);

// The asset service's fresh addresses of VR packages: each names the package a
// content store keeps at /vr/<identifier>.zip, with its session.
void RouteVRPackageAddresses(CloudServer& server);

class ContentModule : public IServiceModule {
 public:
  explicit ContentModule(std::shared_ptr<ContentStore> store = std::make_shared<ContentStore>());
  void Register(CloudServer& server) override;
  ContentStore& Store() { return *m_store; }

 private:
  Reply Download(const RecordedRequest& request) const;
  Reply StaticFile(const RecordedRequest& request) const;
  Reply RealUrl(const RecordedRequest& request) const;
  Reply DeleteStatic(const RecordedRequest& request);
  Reply Rename(const RecordedRequest& request);

  std::shared_ptr<ContentStore> m_store;
  ChunkedUpload m_upload;
  CloudServer* m_server = nullptr;
};

}  // namespace orva::test::cloudsim
