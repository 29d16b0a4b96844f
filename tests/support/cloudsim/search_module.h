// The product's own search host: keywords reported by the search window
// (POST "/v0.1/c/searchkeys" signed with the user's MAC, POST
// "/v0.1/visitor/searchkeys" with the "orgname" line), the suggestions for a
// typed word (GET on the same two paths: the known keys that contain it, most
// searched first, paged by "$offset" and "$limit"; for an empty word, the hot
// words: every known key, most searched first), and the visitor sessions of
// the content service (POST "/v0.1/visitor/fsession" {"path"} -> {"session",
// "path"}), opened in the store shared with the content module.
//
// Handlers run on the server's threads; the key counts are guarded.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/content_store.h"

namespace orva::test::cloudsim {

class SearchModule : public IServiceModule {
 public:
  explicit SearchModule(std::shared_ptr<ContentStore> store = std::make_shared<ContentStore>());
  void Register(CloudServer& server) override;

  // How often a keyword has been reported; the keys the service knows from the start count 0.
  int TimesSearched(const std::string& key) const;
  // Makes a keyword known as searched `times` times, as if teachers had reported it.
  void Know(const std::string& key, int times);
  // The teacher's drive lies below this folder of the store ("/drive"), which
  // the paths of her entries begin with and her visitor sessions' paths leave
  // out: a session asked for "/lessons/a.zip" covers "/drive/lessons/a.zip".
  void SetDriveRoot(std::string root);

 private:
  Reply ReportKey(const RecordedRequest& request);
  Reply Suggest(const RecordedRequest& request) const;
  Reply VisitorSession(const RecordedRequest& request);

  std::shared_ptr<ContentStore> m_store;
  mutable std::mutex m_mutex;
  std::map<std::string, int> m_keys;  // keyword -> times reported
  std::string m_driveRoot;
};

}  // namespace orva::test::cloudsim
