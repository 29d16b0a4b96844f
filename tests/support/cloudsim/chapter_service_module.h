// The chapter service that keeps each account's last course selection:
// GET /v0.1/getChapter?account=<user id> answers {"chapter": "phase/grade/
// subject/edition/sub-edition/chapter guid/grade text"}. An account that was
// given no selection gets the resource catalogue's junior-phase biology path
// and its second chapter, so a restore walks a real tree; one given an empty
// text gets {} (no selection kept). Tests may set any text, malformed ones
// included. POST /v0.1/setChapter takes the selection the list bar reports
// (a form body, recorded with the request) and answers {}. Handlers run on the server's threads; state is guarded.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class ChapterServiceModule : public IServiceModule {
 public:
  static constexpr const char* kPath = "/v0.1/getChapter";
  static constexpr const char* kSetPath = "/v0.1/setChapter";
  static constexpr const char* kGradeText = "Grade 7";

  void Register(CloudServer& server) override;
  // The catalogue path every account answers unless told otherwise.
  static std::string CatalogueSelection();
  void SetSelection(const std::string& account, const std::string& chapter);

 private:
  Reply Answer(const RecordedRequest& request);

  std::mutex m_mutex;
  std::map<std::string, std::string> m_selections;  // by account
};

}  // namespace orva::test::cloudsim
