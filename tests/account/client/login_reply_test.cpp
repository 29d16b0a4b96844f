#include <gtest/gtest.h>

#include "app/settings/app_settings.h"
#include "core/text/string_convert.h"
#include "tests/account/client/account_reply_test.h"

namespace orva::test {
namespace {

const char kGoodLogin[] =
    R"({"user_id":42,"mac_key":"KEY42","access_token":"TOKEN42","server_time":"2016-12-01T08:00:00.000+0800"})";

class LoginReplyTest : public AccountReplyTest {
 protected:
  void LogIn(const std::wstring& name, SHeard& heard) {
    User().Login(name, L"pw", L"org", heard.Delegate());  // no engine: only the attempt is kept
    User().Listeners(kPasswordLoginListeners).Clear();
    User().Listeners(kPasswordLoginListeners).Add(heard.Delegate());
  }
};

TEST_F(LoginReplyTest, TokenReplyOpensTheSessionAndTakesTheServerClock) {
  SHeard heard;
  LogIn(L"t01", heard);
  EXPECT_FALSE(User().Login(L"t01", L"pw", L"org", heard.Delegate()));  // no engine: nothing sent
  User().Listeners(kPasswordLoginListeners).Add(heard.Delegate());
  ASSERT_TRUE(Feed(&CZVCloudUser::OnLoginResponse, kPasswordLogin, kGoodLogin));
  EXPECT_EQ(User().userId, 42u);
  EXPECT_EQ(User().GetMacKey(), L"KEY42");
  EXPECT_EQ(User().GetAccessToken(), L"TOKEN42");
  EXPECT_EQ(User().GetUserName(), L"t01");
  EXPECT_EQ(User().GetAccountPassword(), L"pw");
  EXPECT_EQ(User().serverTime, 1480550400);
  EXPECT_NE(User().serverTimeTick, 0u);
  EXPECT_EQ(User().GetLoginReplyText(), Utf8ToWide(kGoodLogin));
  EXPECT_EQ(heard.bodies.size(), 1u);
  const std::string header = User().MakeAuthorizationHeader("uc.example.test:8443", "/v0.93/users/42", "GET");
  EXPECT_EQ(header.rfind("Authorization: MAC id=\"TOKEN42\",nonce=\"14805504", 0), 0u) << header;

  ASSERT_TRUE(Feed(&CZVCloudUser::OnLoginResponse, kPasswordLogin,
                   R"({"user_id":43,"mac_key":"K","access_token":"T","server_time":"late"})"));
  EXPECT_EQ(User().serverTimeTick, 0u);
}

TEST_F(LoginReplyTest, RefusedOrUnreadableRepliesKeepThePreviousUser) {
  GetAppSettings()->WriteInt(setting::kLanguageItem, 1);
  SHeard heard;
  LogIn(L"t01", heard);
  ASSERT_TRUE(Feed(&CZVCloudUser::OnLoginResponse, kPasswordLogin, kGoodLogin));
  struct Case {
    const char* what;
    std::string body;
    int code;
    const wchar_t* errorName;
    const wchar_t* errorText;
  };
  const Case cases[] = {
      {"refusal", R"({"code":"UC/ACCOUNT_NOT_EXIST","message":"no such account"})", 0, L"UC/ACCOUNT_NOT_EXIST",
       L"Wrong password (en_US)"},
      {"unknown refusal", R"({"code":"UC/ELSE","message":"server words"})", 0, L"UC/ELSE", L"server words"},
      {"mistyped refusal", R"({"code":{"x":1},"message":[2]})", 0, L"", L""},
      {"not json", "<html>busy</html>", 0, nullptr, kUnreadableText},
      {"empty", "", 0, nullptr, kUnreadableText},
      {"cut", std::string(kGoodLogin).substr(0, 30), 0, nullptr, kUnreadableText},
      {"array", "[1]", 0, nullptr, kUnreadableText},
      {"mistyped id", R"({"user_id":"x1","mac_key":"K","access_token":"T"})", 0, nullptr, kUnreadableText},
      {"negative id", R"({"user_id":-5,"mac_key":"K","access_token":"T"})", 0, nullptr, kUnreadableText},
      {"no key", R"({"user_id":77,"access_token":"T"})", 0, nullptr, kUnreadableText},
      {"transfer failed", kGoodLogin, 28, nullptr, kUnreadableText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard.bodies.clear();
    User().lastErrorName.clear();
    EXPECT_FALSE(Feed(&CZVCloudUser::OnLoginResponse, kPasswordLogin, c.body, c.code));
    EXPECT_EQ(User().userId, 42u);
    EXPECT_EQ(User().GetMacKey(), L"KEY42");
    EXPECT_EQ(User().lastRequestOk, 0);
    EXPECT_EQ(User().GetLastErrorMessage(), c.errorText);
    if (c.errorName != nullptr) {
      EXPECT_EQ(User().GetLastErrorName(), c.errorName);
    }
    EXPECT_EQ(heard.bodies.size(), 1u);
  }
}

TEST_F(LoginReplyTest, ChineseInterfaceShowsTheServersMessage) {
  GetAppSettings()->WriteInt(setting::kLanguageItem, 0);
  std::wstring text;
  EXPECT_FALSE(GetUCErrorText(GetAppSettings(), L"UC/ACCOUNT_NOT_EXIST", text));
  GetAppSettings()->WriteInt(setting::kLanguageItem, 1);
  EXPECT_TRUE(GetUCErrorText(GetAppSettings(), L"UC/ACCOUNT_NOT_EXIST", text));
  EXPECT_EQ(text, L"Wrong password (en_US)");
  EXPECT_FALSE(GetUCErrorText(GetAppSettings(), L"uc/account_not_exist", text));
}

TEST_F(LoginReplyTest, SessionAnswerWithoutTokenIsAFailure) {
  SHeard heard;
  User().LoginBySessionId(L"sid", heard.Delegate());
  ASSERT_TRUE(Feed(&CZVCloudUser::OnLoginResponse, kPasswordLogin, kGoodLogin));
  EXPECT_FALSE(Feed(&CZVCloudUser::OnLoginResponse, kSessionLogin, R"({"info":{"nick_name":"Other"}})"));
  EXPECT_EQ(User().userId, 42u);
  EXPECT_NE(User().GetNickName(), L"Other");
  EXPECT_FALSE(Feed(&CZVCloudUser::OnLoginResponse, kSessionLogin,
                    R"({"token":{"code":"UC/AUTH_TOKEN_EXPIRED","message":"gone"}})"));
  EXPECT_EQ(User().GetLastErrorName(), L"UC/AUTH_TOKEN_EXPIRED");
  EXPECT_FALSE(Feed(&CZVCloudUser::OnLoginResponse, kSessionLogin, R"({"code":"SSO/GONE","message":"m"})"));
  EXPECT_EQ(User().GetLastErrorName(), L"SSO/GONE");  // the service's refusal, told as such
  EXPECT_FALSE(Feed(&CZVCloudUser::OnLoginResponse, kSessionLogin, R"({"code":[1],"message":{}})"));
  EXPECT_EQ(User().userId, 42u);
  ASSERT_TRUE(Feed(&CZVCloudUser::OnLoginResponse, kSessionLogin,
                   R"({"token":{"user_id":"77","mac_key":"K7","access_token":"T7","server_time":"x"},)"
                   R"("info":{"nick_name":"Seven"}})"));
  EXPECT_EQ(User().userId, 77u);
  EXPECT_EQ(User().GetNickName(), L"Seven");
  EXPECT_EQ(heard.bodies.size(), 5u);
}

TEST_F(LoginReplyTest, OnlyTheLatestCallerOfAKindIsTold) {
  SHeard first, second, token;
  User().Login(L"a", L"p", L"", first.Delegate());
  User().Login(L"b", L"p", L"", second.Delegate());
  User().TokenLogin(L"h", L"/u", L"GET", L"m", L"n", L"t", token.Delegate());
  Feed(&CZVCloudUser::OnLoginResponse, kPasswordLogin, kGoodLogin);
  EXPECT_TRUE(first.bodies.empty());
  EXPECT_EQ(second.bodies.size(), 1u);
  EXPECT_TRUE(token.bodies.empty());
}

TEST_F(LoginReplyTest, LogoutForgetsTheSessionAndDropForgetsTheAccount) {
  SHeard heard;
  LogIn(L"t01", heard);
  Feed(&CZVCloudUser::OnLoginResponse, kPasswordLogin, kGoodLogin);
  User().SetStudentInfo(L"{\"items\":[]}");
  User().classId = L"5";
  User().ClearLoginInfo();
  EXPECT_EQ(User().userId, 0u);
  EXPECT_EQ(User().freeMode, 1);
  EXPECT_TRUE(User().GetMacKey().empty());
  EXPECT_TRUE(User().GetAccessToken().empty());
  EXPECT_TRUE(User().GetStudentInfo().empty());
  EXPECT_TRUE(User().GetClassId().empty());
  EXPECT_EQ(User().GetUserName(), L"t01");
  User().DropAccount();
  EXPECT_TRUE(User().GetUserName().empty());
  EXPECT_TRUE(User().GetAccountPassword().empty());
}

}  // namespace
}  // namespace orva::test
