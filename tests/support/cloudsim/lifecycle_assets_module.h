// The lifecycle service's resource side, everything but its list and tree
// queries: the upload address of a new or replaced resource (a session of the
// content service and the folder to store the file in), the metadata document
// submitted afterwards (POST creates, PUT replaces), and the archives of
// questions, courseware objects and e-books, which go from "unpack" through
// "pending" to "ready" once the client has asked for them to be built.
//
// Every request must carry the API-key line ("bsyskey") and an authorisation,
// the user's MAC or the service's bearer token. Refusals have the platform's
// shape: an HTTP error status and {"code", "message"}. A ready archive is put into the content store and its
// "access_url" is the CDN download of that entry, so the content module that
// shares the store serves it.
//
// Handlers run on the server's threads; the documents and archives are guarded,
// so a test may add and read them from its own thread at any time.
#pragma once

#include <json/json.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/content_store.h"

namespace orva::test::cloudsim {

class LifecycleAssetsModule : public IServiceModule {
 public:
  enum class ArchiveState { kUnpacked, kPending, kReady, kError };

  explicit LifecycleAssetsModule(std::shared_ptr<ContentStore> store = std::make_shared<ContentStore>());
  void Register(CloudServer& server) override;

  // A resource the platform holds already, so that its metadata may be replaced (PUT).
  void AddResource(const std::string& collection, const std::string& identifier,
                   Json::Value document = Json::Value(Json::objectValue));
  // The document last accepted for a resource; null when there is none.
  Json::Value Document(const std::string& collection, const std::string& identifier) const;
  // Every document of a collection the platform holds, in identifier order.
  std::vector<Json::Value> Documents(const std::string& collection) const;

  // An archive of a resource of "questions", "coursewareobjects" or "ebooks". A
  // pending archive answers "pending" `pendingPolls` times and is ready after that;
  // an unpacked one turns pending when the client asks for it to be built; an
  // archive in error stays so.
  void AddArchive(const std::string& collection, const std::string& identifier, std::string bytes,
                  ArchiveState state = ArchiveState::kUnpacked, int pendingPolls = 2);

 private:
  struct SArchive {
    std::string bytes;
    ArchiveState state = ArchiveState::kUnpacked;
    int pendingPolls = 0;
    std::string accessUrl;
  };

  Reply UploadUrl(const RecordedRequest& request);
  Reply Submit(const RecordedRequest& request);
  // DELETE of a held resource: {"process_code":"LC/DELETE_RESOURCE_SUCCESS"}.
  Reply Delete(const RecordedRequest& request);
  using ArchiveAction = std::function<Json::Value(const std::string& key, SArchive& archive)>;
  // Answers what `action` makes of the archive the request names, under the lock, or the refusal.
  Reply OnArchive(const RecordedRequest& request, const ArchiveAction& action);
  Reply ArchiveInfo(const RecordedRequest& request);
  // A held courseware's download address ({"access_url": its source location, "uuid"}) and its document.
  Reply DownloadUrl(const RecordedRequest& request);
  Reply Courseware(const RecordedRequest& request);
  Reply BuildArchive(const RecordedRequest& request);
  // The answer {"archive_state", ["access_url"]} for an archive, moving a pending one on.
  Json::Value DescribeArchive(const std::string& key, SArchive& archive);

  std::shared_ptr<ContentStore> m_store;
  CloudServer* m_server = nullptr;
  mutable std::mutex m_mutex;
  std::map<std::string, Json::Value> m_documents;  // by "<collection>/<identifier>"
  std::map<std::string, SArchive> m_archives;      // by "<collection>/<identifier>"
};

}  // namespace orva::test::cloudsim
