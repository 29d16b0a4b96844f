// The courseware service that prepares an interactive courseware's package:
// GET /v1.1/coursewares/<id>/actions/download answers {"code": "LC/WAIT"}
// while the package is being made (as many times as the test asks), then
// {"md5": <hex of the bytes>, "url": "${ref-path}/zvp/<id>_default_webp.zip"},
// the bytes served by the content service from the shared store. A test may
// replace a courseware's answers by any text, malformed ones included; an
// unknown courseware gets 404 {"code": "LC/NOT_FOUND"}. Handlers run on the
// server's threads; state is guarded.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/content_store.h"

namespace orva::test::cloudsim {

class CoursewareServiceModule : public IServiceModule {
 public:
  static constexpr const char* kPath = "/v1.1/coursewares/*/actions/download";

  explicit CoursewareServiceModule(std::shared_ptr<ContentStore> store) : m_store(std::move(store)) {}
  void Register(CloudServer& server) override;

  // The package of a courseware, ready after `waits` answers of "LC/WAIT"; its content-service path.
  std::string Publish(const std::string& id, std::string package, int waits = 0);
  // Every later answer for the courseware is this body.
  void AnswerWith(const std::string& id, std::string body);
  static std::string DetailsPath(const std::string& id) { return "/v1.1/coursewares/" + id + "/actions/download"; }

 private:
  struct Courseware {
    int waitsLeft = 0;
    std::string md5;
    std::string path;
    std::string fixedBody;
  };
  Reply Answer(const RecordedRequest& request);

  std::shared_ptr<ContentStore> m_store;
  std::mutex m_mutex;
  std::map<std::string, Courseware> m_coursewares;  // by id
};

}  // namespace orva::test::cloudsim
