// Every way a session opens, through the real engine against the loopback
// cloud, up to the complete class information.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "core/hash/base64.h"
#include "core/hash/hmac_sha256.h"
#include "tests/account/client/cloud_world_test.h"

namespace orva::test {
namespace {

class LoginRoutesTest : public CloudWorldTest {
 protected:
  void SetUp() override {
    CloudWorldTest::SetUp();
    m_userCentre.AddOutsideIdentity("open-7", "zvup", "outside-token", "t01");
    m_sso.AddSession("sso-session-1", "t01");
  }
  // A course link's token of a live t01 session, signed as the link's maker signs it.
  void LinkLogin(const CHttpDelegateBase& listener) {
    const Json::Value session = m_userCentre.OpenSessionFor("t01");
    const std::string nonce = "1480550400000:abcde123";
    const std::string text = NormalizeRequest(nonce, "GET", "/course/1", "lc.example.test");
    const std::string key = session["mac_key"].asString();
    const auto mac = HmacSha256(key.data(), key.size(), text.data(), text.size());
    User().TokenLogin(L"lc.example.test", L"/course/1", L"GET", Utf8ToWide(Base64EncodeBytes(mac.data(), mac.size())),
                      Utf8ToWide(nonce), Utf8ToWide(session["access_token"].asString()), listener);
  }
  void PhoneLogin(const CHttpDelegateBase& listener) {
    const Json::Value session = m_userCentre.OpenSessionFor("t01");
    auto offered = Handover(kTeacherId, Utf8ToWide(session["mac_key"].asString()),
                            Utf8ToWide(session["access_token"].asString()));
    ASSERT_EQ(User().MobileLogin(offered.get(), listener), 1);
  }
};

TEST_F(LoginRoutesTest, EachRouteRunsTheChainToCompleteClassInformationTellingItsOwnListenerInOrder) {
  struct Route {
    const char* what;
    int list;
    std::function<void(const CHttpDelegateBase&)> start;
    // Before the school step; the four lists follow in any order. A route that
    // opens a new session heard its token reply after the old session was cleared.
    std::vector<int> leadingStages;
  };
  const Route routes[] = {
      {"password", kPasswordLoginListeners,
       [this](const CHttpDelegateBase& l) { ASSERT_TRUE(User().Login(L"t01", L"pw", L"", l)); },
       {0, 2}},
      {"course link", kTokenLoginListeners, [this](const CHttpDelegateBase& l) { LinkLogin(l); },
       {1, 2}},
      {"single sign-on", kSessionLoginListeners,
       [this](const CHttpDelegateBase& l) { User().LoginBySessionId(L"sso-session-1", l); },
       {0, 2}},
      {"outside account", kOutsideLoginListeners,
       [this](const CHttpDelegateBase& l) {
         ASSERT_NE(User().ThirdPartyLogin(l, L"open-7", L"", L"zvup", L"outside-token", L""), 0u);
       },
       {0, 2}},
      {"phone", kPhoneLoginListeners, [this](const CHttpDelegateBase& l) { PhoneLogin(l); }, {1, 2}},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.what);
    User().DropAccount();
    SStagesHeard heard{&User(), {}};
    route.start(heard.Delegate());
    ASSERT_TRUE(PumpUntil([&] { return User().IsClassInfoReady(); })) << WideToUtf8(User().lastErrorText);
    ASSERT_TRUE(PumpUntil([&] { return heard.stages.size() == route.leadingStages.size() + 5; }));
    EXPECT_EQ(User().userId, kTeacherId);
    EXPECT_EQ(User().GetAccessToken(), Utf8ToWide(m_userCentre.SessionOf("t01").second));
    EXPECT_EQ(User().GetClassId(), L"11");
    EXPECT_EQ(User().GetLibrarySchoolId(), 8589934593LL);
    const std::vector<int> leading(heard.stages.begin(), heard.stages.begin() + route.leadingStages.size());
    EXPECT_EQ(leading, route.leadingStages);
    EXPECT_EQ(heard.stages[route.leadingStages.size()], 7);
    EXPECT_EQ(std::set<int>(heard.stages.end() - 4, heard.stages.end()), (std::set<int>{4, 5, 6, 8}));
    EXPECT_TRUE(User().Listeners(route.list).Count() > 0);
  }
}

// The user centre keeps only the session it opened last: the second login's
// request must reach it after the first one's, and the first one's chain must
// not write into the session once the second has begun.
TEST_F(LoginRoutesTest, OnlyTheLatestCallerOfAKindHearsTheReplies) {
  SHeard first;
  SHeard latest;
  ASSERT_TRUE(User().Login(L"t01", L"pw", L"", first.Delegate()));
  ASSERT_TRUE(User().Login(L"t01", L"pw", L"", latest.Delegate()));
  ASSERT_TRUE(PumpUntil([&] { return User().IsClassInfoReady() && latest.bodies.size() >= 7; }));
  EXPECT_TRUE(first.bodies.empty());
}

TEST_F(LoginRoutesTest, ANonAsciiPasswordIsDigestedAsTheUserCentreExpects) {
  m_userCentre.AddTeacher({"t02", DigestPassword(WideToAnsi(L"密码pw")), 43, R"({"user_id":43})"});
  SHeard heard;
  ASSERT_TRUE(User().Login(L"t02", L"密码pw", L"", heard.Delegate()));
  ASSERT_TRUE(PumpUntil([&] { return User().userId == 43 || (!heard.bodies.empty() && User().lastRequestOk == 0); }));
  EXPECT_EQ(User().userId, 43u);
}

TEST_F(LoginRoutesTest, RefusedRoutesLeaveNobodyLoggedIn) {
  struct Case {
    const char* what;
    std::function<void(SHeard&)> start;
    const wchar_t* code;
  };
  const Case cases[] = {
      {"course link of an expired session",
       [this](SHeard& h) {
         const Json::Value session = m_userCentre.OpenSessionFor("t01");
         m_userCentre.ExpireSession("t01");
         User().TokenLogin(L"h", L"/u", L"GET", L"mac", L"1:abcde123",
                             Utf8ToWide(session["access_token"].asString()), h.Delegate());
       },
       L"UC/AUTH_TOKEN_EXPIRED"},
      {"course link with a wrong signature",
       [this](SHeard& h) {
         const Json::Value session = m_userCentre.OpenSessionFor("t01");
         User().TokenLogin(L"h", L"/u", L"GET", L"bm90IGl0", L"1:abcde123",
                             Utf8ToWide(session["access_token"].asString()), h.Delegate());
       },
       L"UC/AUTH_INVALID_TOKEN"},
      {"outside account with a wrong token",
       [this](SHeard& h) { User().ThirdPartyLogin(h.Delegate(), L"open-7", L"", L"zvup", L"x", L""); },
       L"UC/THIRD_ACCOUNT_INVALID"},
      {"unknown sign-on session",
       [this](SHeard& h) { User().LoginBySessionId(L"no-such-session", h.Delegate()); },
       L"SSO/SESSION_NOT_EXIST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    User().DropAccount();
    SHeard heard;
    c.start(heard);
    ASSERT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
    EXPECT_EQ(User().userId, 0u);
    EXPECT_EQ(User().GetLastErrorName(), c.code);
  }
}

TEST_F(LoginRoutesTest, ASignOnAnswerWithoutATokenIsAFailureNotTheChainOfThePreviousUser) {
  LogIn();
  m_plain.Script("GET", "/v0.1/get_token_info", cloudsim::Reply::Json(R"({"info":{"nick_name":"x"}})"));
  SHeard heard;
  User().LoginBySessionId(L"sso-session-1", heard.Delegate());
  ASSERT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
  EXPECT_EQ(User().lastRequestOk, 0);
  EXPECT_EQ(m_plain.RequestsTo("/v06/users/42").size(), 1u);  // only the first login's chain
}

TEST_F(LoginRoutesTest, AnExpiredServiceTokenIsFetchedOnceAndStoredProtectedBeforeTheSignOn) {
  ASSERT_TRUE(User().CheckBearerTokens(1));
  ASSERT_TRUE(PumpUntil([&] { return !StoredBearer().empty(); }));
  const std::wstring first = StoredBearer();
  m_userCentre.ExpireIssuedToken(WideToUtf8(GetAppSettings()->ReadString(setting::kBearerAccountName)));
  SHeard heard;
  User().LoginBySessionId(L"sso-session-1", heard.Delegate());
  ASSERT_TRUE(PumpUntil([&] { return User().IsClassInfoReady(); }));
  EXPECT_NE(StoredBearer(), first);
  EXPECT_EQ(m_userCentre.TokensIssued(), 2);
  EXPECT_EQ(m_plain.RequestsTo("/v0.1/get_token_info").size(), 1u);
  std::ifstream config(Home() / "Setting" / "Config.ini", std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(config)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored.find(WideToUtf8(StoredBearer())), std::string::npos);
}

}  // namespace
}  // namespace orva::test
