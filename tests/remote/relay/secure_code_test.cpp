#include "remote/relay/secure_code_handshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/settings/json_config.h"
#include "net/http_task_manager.h"
#include "remote/relay/relay_settings.h"
#include "tests/support/cloudsim/secure_code_module.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using namespace std::chrono_literals;

class SecureCodeTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    engine.Initialize();
    secure = &server.AddModule<cloudsim::SecureCodeModule>();
  }
  bool WaitUntil(const std::function<bool()>& test) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!test()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const auto& request : server.Requests()) paths.push_back(request.path);
    return paths;
  }

  cloudsim::CloudServer server;
  cloudsim::SecureCodeModule* secure = nullptr;
  std::atomic<int> valid{0};
  CSecureCodeHandshake handshake{&engine, L"127.0.0.1", server.Port(),
                                 {[] { return 1000u; }, [this] { ++valid; }}, 1ms};
  CHttpTaskManager engine;  // last, so no answer outlives what it reaches
};

TEST_F(SecureCodeTest, TheSecureCodeIsTheCheckCodeEncryptedWithTheKeyAndTravelsEncoded) {
  handshake.Start();
  ASSERT_TRUE(WaitUntil([&] { return valid == 1; }));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/v0.1/c/math/1000/info", "/v0.1/c/math/1000/code",
                                               "/v0.1/c/math/1000/check"}));
  EXPECT_EQ(secure->ValidChecks(), 1);
  EXPECT_EQ(handshake.RequestCount(), 0);
  const std::string target = server.Requests().back().target;
  EXPECT_EQ(target.find_first_of("+/=", target.find("check_code=") + 11), std::string::npos) << target;
  EXPECT_NE(handshake.PublicKey().find("-----BEGIN PUBLIC KEY-----\n"), std::string::npos);
}

TEST_F(SecureCodeTest, AnInvalidCodeStartsAgainAndTheFifteenthRequestIsNotMade) {
  server.Script("GET", "/v0.1/c/math/*/check", cloudsim::Reply::Json(R"({"valid":1})"), 10);
  handshake.Start();
  ASSERT_TRUE(WaitUntil([&] { return handshake.RequestCount() == kMaxHandshakeRequests; }));
  std::this_thread::sleep_for(200ms);  // a fifteenth request would have come by now
  EXPECT_EQ(server.Requests().size(), size_t(kMaxHandshakeRequests));
  EXPECT_EQ(valid, 0);
  handshake.ResetCount();
  server.Script("GET", "/v0.1/c/math/*/info", cloudsim::Reply::Json("not json"));
  handshake.Start();
  ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() == kMaxHandshakeRequests + 1; }));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(server.Requests().size(), size_t(kMaxHandshakeRequests + 1));  // a broken answer ends the attempt
}

TEST(SecureCodePem, LongBodiesAreBrokenEvery64Characters) {
  const std::string body(216, 'A');
  const std::string pem = CSecureCodeHandshake::PemFromBody(body);
  const std::string expected = "-----BEGIN PUBLIC KEY-----\n" + std::string(64, 'A') + "\n" + std::string(64, 'A') +
                               "\n" + std::string(64, 'A') + "\n" + std::string(24, 'A') + "\n" +
                               "-----END PUBLIC KEY-----\n";
  EXPECT_EQ(pem, expected);
}

TEST_F(SecureCodeTest, TheServerTypePicksTheSecureCodeHost) {
  EXPECT_EQ(SecureCodeHost(RelayServerType()), setting::kSecureCodeHost.defaultValue);
  CJsonConfig::GetInstance()->SetInt(L"wanservertype", L"type", 3);
  EXPECT_EQ(RelayServerType(), 3);
  EXPECT_EQ(SecureCodeHost(RelayServerType()), setting::kSecureCodeHostDev.defaultValue);
  EXPECT_EQ(SecureCodeHost(2), setting::kSecureCodeHostBeta.defaultValue);
  EXPECT_EQ(NewProtocolRelayHost(3), setting::kRelayHostTest1.defaultValue);
}

}  // namespace
}  // namespace orva::test
