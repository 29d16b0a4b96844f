// The user centre's requests over HTTPS with certificate checks on, through the
// real transfer engine, against the loopback user centre served with TLS.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/client/account_settings.h"
#include "account/client/request_signing.h"
#include "app/settings/app_settings.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/platform_host_settings.h"
#include "core/text/string_convert.h"
#include "net/http_task_manager.h"
#include "tests/account/client/account_reply_test.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/cloudsim/user_centre_module.h"

namespace orva::test {
namespace {

LRESULT Deliver(WPARAM wParam, LPARAM lParam) { return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam); }

class SecureUserCentreTest : public AccountReplyTest {
 protected:
  void SetUp() override {
    AccountReplyTest::SetUp();
    m_userCentre.AddTeacher({"t01", DigestPassword("pw"), 42,
                             R"({"user_id":42,"nick_name":"Teacher","org_exinfo":{"org_id":7,"real_name":"Real"}})"});
    m_admin.Answer("GET", "/v06/users/42", cloudsim::Reply::Json(R"({"items":[]})"));
    m_engine = std::make_unique<CHttpTaskManager>();
    m_engine->Initialize();
    m_engine->SetMainWindow(m_window.Window());
    ZVCloudInitialize(m_engine.get(), &User());
    PlatformHosts().ucHost = Utf8ToWide(m_secure.Address());
    PlatformHosts().adminHost = Utf8ToWide(m_admin.Address());
  }
  void TearDown() override {
    m_engine.reset();
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    AccountReplyTest::TearDown();
  }
  std::wstring StoredBearer() const { return GetAppSettings()->ReadString(setting::kBearerTokens); }
  // Logs t01 in and waits until the chain has left the user centre for the administration host.
  void LogIn(SHeard& heard) {
    ASSERT_TRUE(User().Login(L"t01", L"pw", L"", heard.Delegate()));
    ASSERT_TRUE(PumpUntil([&] { return !m_admin.RequestsTo("/v06/users/42").empty(); }));
  }

  // Made before the engine: it reads the test authority's file once.
  cloudsim::CloudServer m_secure{cloudsim::Transport::kTls};
  cloudsim::UserCentreModule& m_userCentre = m_secure.AddModule<cloudsim::UserCentreModule>();
  cloudsim::CloudServer m_admin;
  std::unique_ptr<CHttpTaskManager> m_engine;
  cloudsim::CReplyWindow m_window{&Deliver};
};

TEST_F(SecureUserCentreTest, PasswordLoginOpensTheSessionAndFetchesTheSignedProfileAndTheServiceToken) {
  SHeard heard;
  LogIn(heard);
  const auto [key, token] = m_userCentre.SessionOf("t01");
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(User().userId, 42u);
  EXPECT_EQ(User().GetMacKey(), Utf8ToWide(key));
  EXPECT_EQ(User().GetAccessToken(), Utf8ToWide(token));
  EXPECT_EQ(User().GetNickName(), L"Teacher");  // the profile's signature held
  EXPECT_EQ(User().orgId, 7u);
  ASSERT_EQ(m_secure.RequestsTo("/v0.93/users/42").size(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return !StoredBearer().empty(); }));
  EXPECT_EQ(StoredBearer(), Utf8ToWide(m_userCentre.IssuedToken(WideToUtf8(GetAppSettings()->ReadString(setting::kBearerAccountName)))));
}

TEST_F(SecureUserCentreTest, AWrongPasswordIsRefusedByTheUserCentre) {
  SHeard heard;
  ASSERT_TRUE(User().Login(L"t01", L"wrong", L"", heard.Delegate()));
  ASSERT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
  EXPECT_EQ(User().userId, 0u);
  EXPECT_EQ(User().GetLastErrorName(), L"UC/PASSWORD_NOT_CORRECT");
  EXPECT_TRUE(m_secure.RequestsTo("/v0.93/users/42").empty());
}

TEST_F(SecureUserCentreTest, AStoredServiceTokenIsCheckedAndAnExpiredOneReplaced) {
  const std::string account = WideToUtf8(GetAppSettings()->ReadString(setting::kBearerAccountName));
  ASSERT_TRUE(User().CheckBearerTokens(1));  // nothing stored: fetched
  ASSERT_TRUE(PumpUntil([&] { return !StoredBearer().empty(); }));
  const std::wstring first = StoredBearer();
  EXPECT_EQ(first, Utf8ToWide(m_userCentre.IssuedToken(account)));

  ASSERT_TRUE(User().CheckBearerTokens(1));  // still valid: kept
  const std::string checkPath = "/v0.9/bearer_tokens/" + WideToUtf8(first) + "/actions/valid";
  ASSERT_TRUE(PumpUntil([&] { return m_secure.RequestsTo(checkPath).size() == 1; }));
  m_userCentre.ExpireIssuedToken(account);
  ASSERT_TRUE(User().CheckBearerTokens(1));  // expired: a new one is fetched
  ASSERT_TRUE(PumpUntil([&] { return StoredBearer() != first; }));
  EXPECT_EQ(StoredBearer(), Utf8ToWide(m_userCentre.IssuedToken(account)));
  EXPECT_EQ(m_userCentre.TokensIssued(), 2);

  int lifecycle = -1;
  User().GetLCBearerTokens([&lifecycle](int ok) { lifecycle = ok; });
  ASSERT_TRUE(PumpUntil([&] { return lifecycle != -1; }));
  EXPECT_EQ(lifecycle, 1);
  EXPECT_EQ(User().GetLCBearerToken(),
            Utf8ToWide(m_userCentre.IssuedToken(WideToUtf8(GetAppSettings()->ReadString(setting::kLCAccountName)))));
}

TEST_F(SecureUserCentreTest, APhoneHandOverIsAdoptedOnlyForASessionTheUserCentreKnowsForThatUser) {
  SHeard login;
  LogIn(login);
  const auto [key, token] = m_userCentre.SessionOf("t01");
  User().ClearLoginInfo();
  struct Case {
    const char* what;
    uint32_t id;
    std::string key, token;
    bool adopted;
  };
  const Case cases[] = {
      {"unknown token", 42, key, "NOBODY", false},
      {"another key", 42, "other-key", token, false},
      {"another user", 43, key, token, false},
      {"the session", 42, key, token, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SHeard heard;
    auto offered = Handover(c.id, Utf8ToWide(c.key), Utf8ToWide(c.token));
    ASSERT_EQ(User().MobileLogin(offered.get(), heard.Delegate()), 1);
    ASSERT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
    EXPECT_EQ(User().userId, c.adopted ? 42u : 0u);
    EXPECT_EQ(User().GetMacKey(), c.adopted ? Utf8ToWide(key) : L"");
  }
}

}  // namespace
}  // namespace orva::test
