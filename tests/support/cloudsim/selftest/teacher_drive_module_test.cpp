#include "tests/support/cloudsim/teacher_drive_module.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/cloudsim/selftest/curl_request.h"

namespace orva::test::cloudsim {
namespace {

constexpr const char* kQuery = "/v0.6/coursewares/actions/query";

Json::Value Courseware(const std::string& id, const std::string& owner) {
  Json::Value document;
  document["identifier"] = id;
  document["title"] = "deck of " + owner;
  Json::Value coverage;
  coverage["target_type"] = "User";
  coverage["target"] = owner;
  coverage["strategy"] = "OWNER";
  document["coverages"].append(coverage);
  Json::Value relation;
  relation["source"] = "c2";
  relation["source_type"] = "chapters";
  document["relations"].append(relation);
  return document;
}

class TeacherDriveModuleTest : public ::testing::Test {
 protected:
  TeacherDriveModuleTest() {
    lifecycle.AddResource("coursewares", "k42", Courseware("k42", "42"));
    lifecycle.AddResource("coursewares", "k7", Courseware("k7", "7"));
  }
  CurlReply Get(const std::string& query) const { return CurlRequest("GET", server.Url(kQuery + query)).Send(); }

  CloudServer server;
  // Its routes stay off the server, whose path then holds the drive's and what a test puts there.
  LifecycleAssetsModule lifecycle;
};

// Beside the platform's own lists on the same path, the drive answers a teacher's queries and hands the rest on.
TEST_F(TeacherDriveModuleTest, BesideAnotherRouteItAnswersTheTeachersQueriesOnly) {
  server.Answer("GET", kQuery, Reply::Json(R"({"from":"lists"})"));
  server.AddModule<TeacherDriveModule>(lifecycle);
  const struct {
    const char* name;
    std::string query;
    long status;
    std::string from;      // "lists" when the earlier route answered
    std::string listed;    // the one courseware the drive lists, if it answered
  } cases[] = {
      {"her drive", "?coverage=User/42/&relation=chapters/c2/ASSOCIATE&limit=(0,20)", 200, "", "k42"},
      {"another teacher's", "?coverage=User/7/&relation=chapters/c2/ASSOCIATE", 200, "", "k7"},
      {"the public library", "?coverage=Org/zv/&relation=chapters/c2/ASSOCIATE", 200, "lists", ""},
      {"a school", "?coverage=Org/9/", 200, "lists", ""},
      {"no coverage", "?words=cell", 200, "lists", ""},
      {"her drive before a chapter is chosen", "?coverage=User/42/&relation", 200, "", "k42"},
      {"her drive in another chapter", "?coverage=User/42/&relation=chapters/c9/ASSOCIATE", 200, "", ""},
      {"a relation that names no chapter", "?coverage=User/42/&relation=chapters", 400, "", ""},
  };
  for (const auto& c : cases) {
    const CurlReply reply = Get(c.query);
    EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body;
    const Json::Value answer = reply.Answer();
    EXPECT_EQ(answer["from"].asString(), c.from) << c.name;
    if (c.status != 200 || !c.from.empty()) continue;
    if (c.listed.empty()) {
      EXPECT_EQ(answer["items"].size(), 0u) << c.name << ": " << reply.body;
      continue;
    }
    ASSERT_EQ(answer["items"].size(), 1u) << c.name << ": " << reply.body;
    EXPECT_EQ(answer["items"][0]["identifier"].asString(), c.listed) << c.name;
  }
}

// Alone on the path, a query that names no teacher is refused, as before.
TEST_F(TeacherDriveModuleTest, AloneItRefusesAQueryThatNamesNoTeacher) {
  server.AddModule<TeacherDriveModule>(lifecycle);
  EXPECT_EQ(Get("?coverage=Org/zv/&relation=chapters/c2/ASSOCIATE").status, 400);
  EXPECT_EQ(Get("?coverage=User/42/&relation=chapters/c2/ASSOCIATE").Answer()["total"].asInt(), 1);
}

}  // namespace
}  // namespace orva::test::cloudsim
