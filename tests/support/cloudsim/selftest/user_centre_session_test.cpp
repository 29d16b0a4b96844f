#include <gtest/gtest.h>
#include <json/json.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "tests/support/cloudsim/selftest/curl_request.h"
#include "tests/support/cloudsim/user_centre_module.h"

namespace orva::test::cloudsim {
namespace {

// The client's signature, made here from its definition.
std::string Sign(const std::string& key, const std::string& nonce, const std::string& method,
                 const std::string& target, const std::string& host) {
  const std::string text = nonce + "\n" + method + "\n" + target + "\n" + host + "\n";
  unsigned char mac[32];
  unsigned int length = sizeof(mac);
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), mac, &length);
  std::string coded(64, '\0');
  coded.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(coded.data()), mac, static_cast<int>(length)));
  return coded;
}

class UserCentreSessionTest : public ::testing::Test {
 protected:
  UserCentreSessionTest() : userCentre(server.AddModule<UserCentreModule>()) {
    userCentre.AddTeacher({"t01", "digest-of-pw", 42, R"({"user_id":42,"nick_name":"T"})"});
  }
  CurlReply LogIn(const std::string& password) const {
    return CurlRequest("POST", server.SecureUrl("/v0.93/tokens"))
        .Header("Content-Type: application/json")
        .Body(R"({"login_name":"t01","org_name":"","password":")" + password + "\"}\n")
        .Send();
  }
  CurlReply Profile(const std::string& authorization, const std::string& target = "/v0.93/users/42") const {
    return CurlRequest("GET", server.SecureUrl(target)).Header("Authorization: " + authorization).Send();
  }

  CloudServer server;
  UserCentreModule& userCentre;
};

TEST_F(UserCentreSessionTest, LoginOpensASessionWhoseSignatureTheProfileChecks) {
  EXPECT_EQ(LogIn("wrong").Answer()["code"].asString(), "UC/PASSWORD_NOT_CORRECT");
  const Json::Value session = LogIn("digest-of-pw").Answer();
  ASSERT_EQ(session["user_id"].asUInt(), 42u);
  const std::string key = session["mac_key"].asString();
  const std::string token = session["access_token"].asString();
  EXPECT_EQ(userCentre.SessionOf("t01"), std::make_pair(key, token));

  const std::string nonce = "1480550400000:abcde123";
  auto mac = [&](const std::string& id, const std::string& n, const std::string& signature) {
    return "MAC id=\"" + id + "\",nonce=\"" + n + "\",mac=\"" + signature + "\"";
  };
  const std::string good = Sign(key, nonce, "GET", "/v0.93/users/42", "127.0.0.1");
  struct Case {
    const char* what;
    std::string authorization;
    std::string target;
    const char* code;
  };
  const Case cases[] = {
      {"signed", mac(token, nonce, good), "/v0.93/users/42", ""},
      {"signed with the port", mac(token, nonce, Sign(key, nonce, "GET", "/v0.93/users/42", server.Address())),
       "/v0.93/users/42", "UC/AUTH_INVALID_TOKEN"},
      {"other key", mac(token, nonce, Sign("k", nonce, "GET", "/v0.93/users/42", "127.0.0.1")), "/v0.93/users/42",
       "UC/AUTH_INVALID_TOKEN"},
      {"unknown token", mac("nobody", nonce, good), "/v0.93/users/42", "UC/AUTH_INVALID_TOKEN"},
      {"bad nonce", mac(token, "1480550400000", good), "/v0.93/users/42", "UC/AUTH_INVALID_TOKEN"},
      {"empty", "", "/v0.93/users/42", "UC/AUTH_INVALID_TOKEN"},
      {"another user", mac(token, nonce, Sign(key, nonce, "GET", "/v0.93/users/43", "127.0.0.1")), "/v0.93/users/43",
       "UC/AUTH_DENIED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json::Value answer = Profile(c.authorization, c.target).Answer();
    if (*c.code == '\0') {
      EXPECT_EQ(answer["nick_name"].asString(), "T");
    } else {
      EXPECT_EQ(answer["code"].asString(), c.code);
    }
  }
  userCentre.ExpireSession("t01");
  EXPECT_EQ(Profile(mac(token, nonce, good)).Answer()["code"].asString(), "UC/AUTH_TOKEN_EXPIRED");
}

}  // namespace
}  // namespace orva::test::cloudsim
