/*
 * Feeds ready-made replies straight to the session's response handlers and checks what the session
 * stores and what its listeners hear. The fixture puts one recorder on the account action list,
 * and Action clears it, feeds one reply and gives back the result heard. A reply only points into
 * its body, so the body has to outlive the handler call. The last test starts requests instead and
 * expects them to be turned down.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "account/client/account_settings.h"
#include "account/client/user_action_result.h"
#include "app/settings/app_settings.h"
#include "core/hash/base64.h"
#include "core/text/string_convert.h"
#include "tests/account/client/account_reply_test.h"

namespace orva::test {
namespace {

struct SActionHeard {
  std::vector<CUserActionResult> results;
  bool OnReply(void* record) {
    // The result is copied so that the test can read it after the handler has returned.
    results.push_back(*static_cast<const CUserActionResult*>(record));
    return true;
  }
};

class AccountActionTest : public AccountReplyTest {
 protected:
  void SetUp() override {
    AccountReplyTest::SetUp();
    GetAppSettings()->WriteInt(setting::kLanguageItem, 1);
    User().Listeners(kAccountActionListeners).Add(MakeHttpDelegate(&m_heard, &SActionHeard::OnReply));
  }
  CUserActionResult Action(const std::string& body, CZVCloudUser::EAccountAction action, int code = 0) {
    const CDownloadResult record = Reply(body, code);
    m_heard.results.clear();
    User().OnAccountActionResponse(&record, action);
    // One reply must give exactly one result; silence and a double report both fail here. The
    // fallback below keeps back() off an empty vector.
    EXPECT_EQ(m_heard.results.size(), 1u);
    return m_heard.results.empty() ? CUserActionResult() : m_heard.results.back();
  }
  SActionHeard m_heard;
};

TEST_F(AccountActionTest, RecoveryAnswersReachTheListenerAsResults) {
  using A = CZVCloudUser;
  struct Case {
    const char* what;
    std::string body;
    A::EAccountAction action;
    int status;
    const wchar_t* code;
    const wchar_t* message;
  };
  // An empty body counts as success, while one that is not JSON gives status 100 and no texts. A
  // code the session has a text for shows the fixture's en_US line in place of the reply's "m";
  // the unknown code X keeps the reply's own words. A cause object supplies both code and message.
  const Case cases[] = {
      {"empty", "", A::kSendResetCode, 0, L"", L""},
      {"not json", "<html>", A::kConfirmAccount, 100, L"", L""},
      {"not json send", "<html>", A::kSendResetCode, 100, L"", L""},
      {"refused", R"({"code":"UC/ACCOUNT_NOT_EXIST","message":"m"})", A::kConfirmAccount, 0, L"UC/ACCOUNT_NOT_EXIST",
       L"Wrong password (en_US)"},
      {"unknown code", R"({"code":"X","message":"their words"})", A::kSendResetCode, 0, L"X", L"their words"},
      {"cause", R"({"cause":{"code":"Y","message":"inner"}})", A::kResetPassword, 0, L"Y", L"inner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CUserActionResult result = Action(c.body, c.action);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.message, c.message);
  }
  const auto confirmed = Action(R"({"login_name":"t01","mobile":"138"})", A::kConfirmAccount);
  EXPECT_EQ(confirmed.loginName, L"t01");
  EXPECT_EQ(confirmed.mobile, L"138");
  // A field the reply leaves out stays empty in the result.
  EXPECT_TRUE(confirmed.email.empty());
  EXPECT_EQ(Action(R"({"temppwd":"tmp1"})", A::kResetPassword).tempPassword, L"tmp1");
}

TEST_F(AccountActionTest, RegistrationAndPasswordChangeAnswers) {
  SHeard heard;
  User().Listeners(kRegisterListeners).Add(heard.Delegate());
  User().Listeners(kModifyPasswordListeners).Add(heard.Delegate());
  struct Case {
    std::string body;
    bool ok;
    const wchar_t* errorName;
  };
  // A body without a code passes, even an empty one. With both an outer code and a cause, the
  // inner code is the one kept, and an unreadable body fails without a name.
  const Case cases[] = {{"", true, L""},
                        {R"({"user_id":5})", true, L""},
                        {R"({"code":"UC/ACCOUNT_NOT_EXIST","message":"m"})", false, L"UC/ACCOUNT_NOT_EXIST"},
                        {R"({"code":"outer","cause":{"code":"inner","message":"m"}})", false, L"inner"},
                        {"not json", false, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Without this, the "not json" case, which expects no name, could read "inner" left by the
    // case before it.
    User().lastErrorName.clear();
    const CDownloadResult record = Reply(c.body);
    EXPECT_EQ(User().OnRegisterResponse(&record), c.ok);
    EXPECT_EQ(User().registerOk, c.ok ? 1 : 0);
    EXPECT_EQ(User().GetLastErrorName(), c.errorName);
  }
  EXPECT_EQ(heard.bodies.size(), std::size(cases));  // a body that is not JSON is reported too

  // Password changes follow the same rule as registration: empty or free of a code is success,
  // while a code or unreadable text is failure.
  for (const char* body : {"", R"({"result":"ok"})"}) {
    const CDownloadResult record = Reply(body);
    EXPECT_TRUE(User().OnModifyPasswordResponse(&record)) << body;
  }
  for (const char* body : {R"({"code":"c","message":"m"})", "garbage"}) {
    const CDownloadResult record = Reply(body);
    EXPECT_FALSE(User().OnModifyPasswordResponse(&record)) << body;
    EXPECT_EQ(User().modifyPasswordOk, 0);
  }
}

TEST_F(AccountActionTest, UserUpdateAnswers) {
  struct SStatus {
    std::vector<int> codes;
    bool OnReply(void* record) {
      codes.push_back(static_cast<const CDownloadResult*>(record)->code);
      return true;
    }
  } statuses;
  User().Listeners(kUpdateUserInfoListeners).Add(MakeHttpDelegate(&statuses, &SStatus::OnReply));
  // Success needs a user id that is a nonzero JSON number: 42 gives 0, while 0, the string "42",
  // an array and an empty body give 1. Registration, by contrast, accepts an empty body.
  const std::pair<const char*, int> cases[] = {{R"({"user_id":42})", 0},
                                               {R"({"user_id":0})", 1},
                                               {R"({"user_id":"42"})", 1},
                                               {"[1]", 1},
                                               {"", 1}};
  for (const auto& [body, status] : cases) {
    const CDownloadResult record = Reply(body);
    User().OnUpdateUserInfoResponse(&record);
    EXPECT_EQ(statuses.codes.back(), status) << body;
  }
}

TEST_F(AccountActionTest, PasswordsTheKeyCannotTakeWholeAreRefused) {
  // Only the public half, already written to the settings, is needed, so the key pair is freed at
  // once. A 512-bit key works on 64 bytes; PKCS #1 v1.5 padding takes at least 11 of them and
  // leaves 53, so under it 54 letters are one byte too many.
  EVP_PKEY_free(ConfigureTestRsaKey());
  // No engine here, so even a password the key takes is not sent; the class chain test sends one.
  EXPECT_FALSE(User().Register(L"t", std::wstring(54, L'p'), L"c", CHttpDelegateStatic(nullptr)));
  EXPECT_FALSE(User().ModifyPasswordByTempPwd(L"t", std::wstring(54, L'p'), L"tmp", CHttpDelegateStatic(nullptr)));
  // An empty password is refused as well.
  EXPECT_FALSE(User().Register(L"t", L"", L"c", CHttpDelegateStatic(nullptr)));
}

}  // namespace
}  // namespace orva::test
