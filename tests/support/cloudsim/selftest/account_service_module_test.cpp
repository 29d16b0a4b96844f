#include <gtest/gtest.h>
#include <json/json.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

#include "tests/support/cloudsim/account_service_module.h"
#include "tests/support/cloudsim/selftest/curl_request.h"
#include "tests/support/cloudsim/sso_module.h"
#include "tests/support/cloudsim/user_centre_module.h"

namespace orva::test::cloudsim {
namespace {

// The password as the client seals it: RSA PKCS#1 v1.5 with the service's public key, in base64.
std::string Seal(const std::string& pem, const std::string& password) {
  std::unique_ptr<BIO, decltype(&BIO_free)> in(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(in.get(), nullptr, nullptr, nullptr),
                                                          EVP_PKEY_free);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                     EVP_PKEY_CTX_free);
  size_t length = 0;
  EVP_PKEY_encrypt_init(context.get());
  EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING);
  const auto* plain = reinterpret_cast<const unsigned char*>(password.data());
  EVP_PKEY_encrypt(context.get(), nullptr, &length, plain, password.size());
  std::string sealed(length, '\0');
  EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(sealed.data()), &length, plain, password.size());
  std::string coded(4 * ((length + 2) / 3) + 1, '\0');
  coded.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(coded.data()),
                               reinterpret_cast<const unsigned char*>(sealed.data()), static_cast<int>(length)));
  return coded;
}

std::string Md5Hex(const std::string& text) {
  unsigned char digest[16];
  EVP_Digest(text.data(), text.size(), digest, nullptr, EVP_md5(), nullptr);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : digest) hex += {kHex[byte >> 4], kHex[byte & 15]};
  return hex;
}

class AccountServiceModuleTest : public ::testing::Test {
 protected:
  CurlReply Register(const std::string& account, const std::string& sealed, const std::string& code,
                     const std::string& session) const {
    Json::Value body;
    body["account"] = account;
    body["password"] = sealed;
    body["check_code"] = code;
    body["role_type"] = "1";
    body["cookie"] = "JSESSIONID=" + session;
    return CurlRequest("POST", server.SecureUrl("/v0.1/c/users")).Body(Json::FastWriter().write(body)).Send();
  }
  std::string ShownCode(const std::string& session) const {
    CurlRequest("GET", server.SecureUrl("/check_code")).Header("Cookie: JSESSIONID=" + session).Send();
    return accounts.CheckCodeOf(session);
  }

  CloudServer server;
  UserCentreModule& userCentre = server.AddModule<UserCentreModule>();
  AccountServiceModule& accounts = server.AddModule<AccountServiceModule>(userCentre, "-salt");
  SsoModule& sso = server.AddModule<SsoModule>(userCentre);
};

TEST_F(AccountServiceModuleTest, RegistrationNeedsTheSessionsCodeOnceAndAPasswordSealedWithTheServiceKey) {
  const std::string sealed = Seal(accounts.PublicKeyPem(), "pw1");
  EXPECT_EQ(Register("n1", sealed, "1234", "s1").Answer()["code"].asString(), "UC/CHECK_CODE_INVALID");
  const std::string code = ShownCode("s1");
  EXPECT_EQ(Register("n1", "bm90IHNlYWxlZA==", code, "s1").Answer()["code"].asString(), "UC/PASSWORD_INVALID");
  EXPECT_EQ(Register("n1", sealed, code, "other").Answer()["code"].asString(), "UC/CHECK_CODE_INVALID");
  EXPECT_TRUE(Register("n1", sealed, code, "s1").Answer()["user_id"].isUInt());
  EXPECT_EQ(Register("n2", sealed, code, "s1").Answer()["code"].asString(), "UC/CHECK_CODE_INVALID") << "used once";
  EXPECT_EQ(userCentre.PasswordDigestOf("n1"), Md5Hex("pw1-salt"));
}

TEST_F(AccountServiceModuleTest, SignOnAnswersAKnownServiceTokenOncePerSession) {
  userCentre.AddTeacher({"t01", "d", 42, R"({"user_id":42,"nick_name":"T"})"});
  sso.AddSession("sid", "t01");
  const auto ask = [&](const std::string& token) {
    return CurlRequest("GET", server.SecureUrl("/v0.1/get_token_info?session_id=sid"))
        .Header("Authorization: Bearer \"" + token + "\"")
        .Send()
        .Answer();
  };
  EXPECT_EQ(ask("unknown")["code"].asString(), "UC/AUTH_INVALID_TOKEN");
  const Json::Value issued = CurlRequest("POST", server.SecureUrl("/v0.93/bearer_tokens"))
                                 .Body(R"({"login_name":"svc","password":"x"})")
                                 .Send()
                                 .Answer();
  const Json::Value answer = ask(issued["access_token"].asString());
  EXPECT_EQ(answer["token"]["user_id"].asString(), "42");
  EXPECT_EQ(answer["info"]["nick_name"].asString(), "T");
  EXPECT_EQ(userCentre.SessionOf("t01").second, answer["token"]["access_token"].asString());
  EXPECT_EQ(ask(issued["access_token"].asString())["code"].asString(), "SSO/SESSION_NOT_EXIST");
  userCentre.ExpireIssuedToken("svc");
  EXPECT_EQ(ask(issued["access_token"].asString())["code"].asString(), "UC/AUTH_TOKEN_EXPIRED");
}

}  // namespace
}  // namespace orva::test::cloudsim
