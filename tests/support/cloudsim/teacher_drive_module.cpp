#include "tests/support/cloudsim/teacher_drive_module.h"

#include <cstdio>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

bool Covers(const Json::Value& document, const std::string& user) {
  for (const Json::Value& coverage : document["coverages"]) {
    if (coverage["target_type"].asString() == "User" && coverage["target"].asString() == user &&
        coverage["strategy"].asString() == "OWNER") {
      return true;
    }
  }
  return false;
}

bool RelatedTo(const Json::Value& document, const std::string& chapter) {
  for (const Json::Value& relation : document["relations"]) {
    if (relation["source"].asString() == chapter && relation["source_type"].asString() == "chapters") return true;
  }
  return false;
}

}  // namespace

void TeacherDriveModule::Register(CloudServer& server) {
  server.Route("GET", "/v0.6/coursewares/actions/query",
               [this](const RecordedRequest& request) { return Query(request); });
}

Reply TeacherDriveModule::Query(const RecordedRequest& request) const {
  const std::string coverage = request.Query("coverage");
  const std::string relation = request.Query("relation");
  char user[32] = {};
  char chapter[128] = {};
  if (std::sscanf(coverage.c_str(), "User/%31[0-9]/", user) != 1 ||
      std::sscanf(relation.c_str(), "chapters/%127[^/]/ASSOCIATE", chapter) != 1) {
    return Refusal(400, "LC/INVALID_ARGUMENT", "a drive query names the teacher and the chapter");
  }
  const std::string words = request.Query("words");
  std::vector<Json::Value> matching;
  for (const Json::Value& document : m_lifecycle.Documents("coursewares")) {
    if (Covers(document, user) && RelatedTo(document, chapter) &&
        document["title"].asString().find(words) != std::string::npos) {
      matching.push_back(document);
    }
  }
  return ListPage(matching, request);
}

}  // namespace orva::test::cloudsim
