#include <gtest/gtest.h>

#include "app/settings/app_settings.h"
#include "core/files/atomic_file.h"
#include "tests/account/client/account_reply_test.h"

namespace orva::test {
namespace {

class ServiceTokenTest : public AccountReplyTest {
 protected:
  bool FeedLc(const std::string& body, int code = 0) {
    const CDownloadResult record = Reply(body, code);
    return User().OnGetLCBearerTokensResponse(&record);
  }
  bool FeedBearer(const std::string& body, int refresh) {
    const CDownloadResult record = Reply(body);
    return User().OnGetBearerTokensResponse(&record, refresh);
  }
  static std::string ConfigText() {
    std::string text;
    ReadWholeFile(GetAppSettings()->GetConfigIniPath(), text);
    return text;
  }
};

TEST_F(ServiceTokenTest, LifecycleTokenIsStoredProtectedAndTheRoundIsToldEitherWay) {
  std::vector<int> results;
  User().GetLCBearerTokens([&results](int ok) { results.push_back(ok); });  // no engine: fails at once
  ASSERT_EQ(results, std::vector<int>{0});
  // Listeners of the list learn only whether a token came: a null record is a failure.
  struct SOutcome {
    std::vector<int>* results;
    bool OnReply(void* record) {
      results->push_back(record != nullptr ? 1 : 0);
      return true;
    }
  } outcome{&results};
  User().Listeners(kLcTokenListeners).Add(MakeHttpDelegate(&outcome, &SOutcome::OnReply));

  struct Case {
    const char* what;
    std::string body;
    int code;
    int expected;
  };
  const Case cases[] = {
      {"refused", R"({"code":"UC/PASSWORD_NOT_CORRECT","message":"no"})", 0, 0},
      {"not json", "oops", 0, 0},
      {"empty", "", 0, 0},
      {"no token", R"({"expires_at":"x"})", 0, 0},
      {"transfer failed", R"({"access_token":"LC-NEW"})", 7, 0},
      {"issued", R"({"access_token":"LC-NEW"})", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    results.clear();
    FeedLc(c.body, c.code);
    EXPECT_EQ(results, std::vector<int>{c.expected});
    EXPECT_EQ(User().GetLCBearerToken(), c.expected ? L"LC-NEW" : L"");
  }
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kLCBearerTokens), L"LC-NEW");
  EXPECT_EQ(ConfigText().find("LC-NEW"), std::string::npos);
  CZVCloudUser restarted;
  EXPECT_EQ(restarted.GetLCBearerToken(), L"LC-NEW");
}

TEST_F(ServiceTokenTest, BearerFetchReportsFailuresOnTheSessionList) {
  SHeard heard;
  User().Listeners(kSessionLoginListeners).Add(heard.Delegate());
  EXPECT_FALSE(FeedBearer(R"({"code":"UC/PASSWORD_NOT_CORRECT","message":"no"})", 1));
  EXPECT_EQ(User().lastRequestOk, 0);
  EXPECT_TRUE(User().GetLastErrorName().empty());  // only the SSO login reports the error itself
  EXPECT_FALSE(FeedBearer(R"({"code":"UC/PASSWORD_NOT_CORRECT","message":"no"})", 0));
  EXPECT_EQ(User().GetLastErrorName(), L"UC/PASSWORD_NOT_CORRECT");
  EXPECT_FALSE(FeedBearer("", 1));
  EXPECT_FALSE(FeedBearer(R"({"code":7,"message":[]})", 0));  // mistyped: no text, no crash
  EXPECT_TRUE(User().GetLastErrorName().empty());
  EXPECT_EQ(heard.bodies.size(), 3u);

  ASSERT_TRUE(FeedBearer(R"({"access_token":"BEARER-1"})", 1));
  EXPECT_EQ(User().lastRequestOk, 1);
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kBearerTokens), L"BEARER-1");
  EXPECT_EQ(ConfigText().find("BEARER-1"), std::string::npos);
}

TEST_F(ServiceTokenTest, BearerCheckAnswers) {
  SHeard heard;
  User().Listeners(kSessionLoginListeners).Add(heard.Delegate());
  struct Case {
    const char* body;
    int refresh;
    bool valid;
    size_t told;
  };
  const Case cases[] = {
      {"", 0, false, 0},
      {R"({"code":"UC/AUTH_TOKEN_EXPIRED","message":"old"})", 1, false, 0},
      {R"({"code":"UC/AUTH_TOKEN_EXPIRED","message":"old"})", 0, false, 1},
      {"garbage", 0, false, 1},
      {R"({"code":["mistyped"],"message":{"x":1}})", 0, false, 1},
      {R"({"user_id":1})", 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    heard.bodies.clear();
    const CDownloadResult record = Reply(c.body);
    EXPECT_EQ(User().OnCheckBearerTokensResponse(&record, c.refresh), c.valid);
    EXPECT_EQ(heard.bodies.size(), c.told);
  }
}

}  // namespace
}  // namespace orva::test
