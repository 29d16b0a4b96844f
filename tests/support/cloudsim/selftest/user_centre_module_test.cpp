#include "tests/support/cloudsim/user_centre_module.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include "tests/support/cloudsim/selftest/curl_request.h"
#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

class UserCentreModuleTest : public ::testing::Test {
 protected:
  UserCentreModuleTest() : userCentre(server.AddModule<UserCentreModule>()) {
    userCentre.AddAccount("lc_reader", "digest");
    server.Answer("GET", "/v0.6/assets/actions/query", Reply::Json(R"({"total":0,"items":[]})"));
  }

  CurlReply Refresh(const std::string& body) const {
    return CurlRequest("POST", server.SecureUrl("/v0.93/bearer_tokens"))
        .Header("Content-Type: application/json")
        .Body(body)
        .Send();
  }
  CurlReply Query(const std::string& token) const {
    return CurlRequest("GET", server.SecureUrl("/v0.6/assets/actions/query"))
        .Header("Authorization: Bearer \"" + token + "\"")
        .Send();
  }

  CloudServer server;
  UserCentreModule& userCentre;
};

TEST_F(UserCentreModuleTest, RefreshedTokenIsAcceptedWhereTheOldOneIsRefused) {
  server.RefuseBearer("placeholder", "UC/AUTH_TOKEN_EXPIRED");
  EXPECT_EQ(Query("placeholder").Answer()["code"].asString(), "UC/AUTH_TOKEN_EXPIRED");

  auto refreshed = Refresh(R"({"login_name":"lc_reader","password":"digest"})").Answer();
  const std::string token = refreshed["access_token"].asString();
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(token, userCentre.IssuedToken("lc_reader"));
  EXPECT_EQ(Query(token).status, 200);

  userCentre.ExpireIssuedToken("lc_reader");
  EXPECT_EQ(Query(token).Answer()["code"].asString(), "UC/AUTH_TOKEN_EXPIRED");
  const std::string next =
      Refresh(R"({"login_name":"lc_reader","password":"digest"})").Answer()["access_token"].asString();
  EXPECT_NE(next, token);
  EXPECT_EQ(Query(next).status, 200);
  EXPECT_EQ(userCentre.TokensIssued(), 2);
}

TEST_F(UserCentreModuleTest, RefusalsCarryCodeAndMessage) {
  struct SCase {
    const char* body;
    int status;
    const char* code;
  };
  const SCase cases[] = {
      {R"({"login_name":"lc_reader","password":"wrong"})", 401, "UC/PASSWORD_NOT_CORRECT"},
      {R"({"login_name":"someone","password":"digest"})", 401, "UC/PASSWORD_NOT_CORRECT"},
      {R"({"login_name":"lc_reader"})", 400, "UC/INVALID_ARGUMENT"},
      {"login_name=lc_reader", 400, "UC/INVALID_ARGUMENT"},
  };
  for (const SCase& each : cases) {
    auto reply = Refresh(each.body);
    EXPECT_EQ(reply.status, each.status) << each.body;
    EXPECT_EQ(reply.Answer()["code"].asString(), each.code) << each.body;
    EXPECT_TRUE(reply.Answer()["message"].isString()) << each.body;
  }
  EXPECT_EQ(userCentre.TokensIssued(), 0);
}

}  // namespace
}  // namespace orva::test::cloudsim
