#include "tests/support/cloudsim/admin_module.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "tests/support/cloudsim/selftest/curl_request.h"
#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

class AdminModuleTest : public ::testing::Test {
 protected:
  AdminModuleTest() { server.AddModule<AdminModule>(); }

  Json::Value Ask(const std::string& target, long expectedStatus = 200) const {
    auto reply = CurlRequest("GET", server.SecureUrl(target))
                     .Header("Content-Type: application/json")
                     .Header(R"(Authorization: MAC id="",nonce="1:abc",mac="x")")
                     .Send();
    EXPECT_EQ(reply.status, expectedStatus) << target << ": " << reply.body;
    Json::Value answer;
    ReadJsonObject(reply.body, answer);
    return answer;
  }

  // The values of one member of every item, in order.
  static std::vector<std::string> Column(const Json::Value& answer, const char* member) {
    std::vector<std::string> values;
    for (const auto& item : answer["items"]) {
      values.push_back(item[member].isInt64() ? std::to_string(item[member].asInt64()) : item[member].asString());
    }
    return values;
  }

  CloudServer server;
};

TEST_F(AdminModuleTest, AreasLevelByLevelAndTheSchoolsInThem) {
  struct SCase {
    const char* target;
    const char* member;
    std::vector<std::string> expected;
  };
  const SCase cases[] = {
      {"/v06/schools/areas/child_list?area_code=", "area_code", {"110000", "350000"}},
      {"/v06/schools/areas/child_list?area_code=350000", "area_code", {"350100", "350200"}},
      {"/v06/schools/areas/child_list?area_code=350100", "area_name", {"鼓楼区", "仓山区"}},
      {"/v06/schools?area_code=350102", "node_id", {"8589934593", "8589934594"}},
      {"/v06/schools?area_code=350000", "node_id", {"8589934593", "8589934594", "8589934595", "8589934596"}},
      {"/v06/schools?school_name=%E5%8C%97%E4%BA%AC", "school_full_name", {"北京大学附属中学"}},
      {"/v06/schools?school_name=%E4%B8%AD%E5%AD%A6", "short_name", {"一实中", "三中", "双十", "北大附中"}},
      {"/v06/schools?area_code=999999", "node_id", {}},
  };
  for (const SCase& each : cases) {
    EXPECT_EQ(Column(Ask(each.target), each.member), each.expected) << each.target;
  }
}

TEST_F(AdminModuleTest, RefusesUnsignedAndUnnamedQueries) {
  auto unsigned_ = CurlRequest("GET", server.SecureUrl("/v06/schools?school_name=a")).Send();
  EXPECT_EQ(unsigned_.status, 401);
  EXPECT_NE(unsigned_.body.find("UC/AUTH_UNAUTHORIZED"), std::string::npos);
  EXPECT_EQ(Ask("/v06/schools", 400)["code"].asString(), "ADMIN/INVALID_ARGUMENT");
  EXPECT_EQ(Ask("/v06/schools/areas/child_list?area_code=123", 404)["code"].asString(), "ADMIN/AREA_NOT_FOUND");
}

}  // namespace
}  // namespace orva::test::cloudsim
