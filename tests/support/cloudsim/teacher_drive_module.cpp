/*
 * Answers courseware queries for one teacher by filtering the documents the lifecycle service
 * holds. Register wraps the handler already on the path, so it has to run after the module that
 * serves the other lists. Query reads the teacher and chapter from the request, applies the
 * filters to each document and leaves paging to ListPage. No copy of the documents is kept between
 * queries.
 */
#include "tests/support/cloudsim/teacher_drive_module.h"

#include <cstdio>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

// One coverage entry must satisfy all three conditions; a type, target and strategy spread over
// different entries do not count.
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
  constexpr const char* kQuery = "/v0.6/coursewares/actions/query";
  // The platform's other lists share the path: a query that names no teacher goes on to the route there before.
  RouteHandler others = server.RouteTo("GET", kQuery);
  server.Route("GET", kQuery, [this, others](const RecordedRequest& request) {
    // With no earlier handler, even a query without a teacher reaches Query, which answers it with
    // a 400.
    if (others && request.Query("coverage").rfind("User/", 0) != 0) return others(request);
    return Query(request);
  });
}

Reply TeacherDriveModule::Query(const RecordedRequest& request) const {
  const std::string coverage = request.Query("coverage");
  const std::string relation = request.Query("relation");
  // The scan widths of 31 and 127 leave one byte in each buffer for the terminator.
  char user[32] = {};
  char chapter[128] = {};
  // With no chapter chosen the program sends the relation empty: every courseware of hers is listed then.
  if (std::sscanf(coverage.c_str(), "User/%31[0-9]/", user) != 1 ||
      (!relation.empty() && std::sscanf(relation.c_str(), "chapters/%127[^/]/ASSOCIATE", chapter) != 1)) {
    return Refusal(400, "LC/INVALID_ARGUMENT", "a drive query names the teacher, and a chapter if any");
  }
  // Empty words are found at position 0 of every title, so they filter nothing out.
  const std::string words = request.Query("words");
  std::vector<Json::Value> matching;
  for (const Json::Value& document : m_lifecycle.Documents("coursewares")) {
    if (Covers(document, user) && (relation.empty() || RelatedTo(document, chapter)) &&
        document["title"].asString().find(words) != std::string::npos) {
      matching.push_back(document);
    }
  }
  return ListPage(matching, request);
}

}  // namespace orva::test::cloudsim
