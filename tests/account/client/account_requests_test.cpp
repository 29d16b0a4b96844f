// The account requests against the loopback account service and user centre,
// through the real engine: each request's success and its refusals.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text/program_paths.h"
#include "tests/account/client/cloud_world_test.h"

namespace orva::test {
namespace {

// Gives the account t01 a phone number and a mail address, and offers helpers that start a
// request, pump until its answer is heard and return the outcome.
class AccountRequestsTest : public CloudWorldTest {
 protected:
  void SetUp() override {
    CloudWorldTest::SetUp();
    m_accountService.AddContacts("t01", "13800000000", "t01@example.test");
    User().Listeners(kAccountActionListeners).Add(m_actions.Delegate());
  }
  // Fetches a check-code picture and gives the code it shows.
  std::wstring ShownCheckCode() {
    struct SPicture {
      std::wstring path;
      // Kept apart from the path because an answer that is no picture arrives with an empty path,
      // and the wait must end then too.
      bool told = false;
      bool OnReply(void* record) {
        path = static_cast<const CDownloadResult*>(record)->path;
        told = true;
        return true;
      }
    } picture;
    User().GetCheckCode(MakeHttpDelegate(&picture, &SPicture::OnReply));
    // The delegate points at the local picture, so the wait also keeps it alive until the answer
    // has come.
    EXPECT_TRUE(PumpUntil([&] { return picture.told; }));
    m_picturePath = picture.path;
    // The service is asked for the code that belongs to the session's check-code id, so the test
    // needs no reading of the image.
    return Utf8ToWide(m_accountService.CheckCodeOf(WideToUtf8(User().checkCodeSessionId)));
  }
  // Runs one account action, started with the listener, and gives what the listener heard.
  template <typename Start>
  CUserActionResult Act(Start start) {
    // Results of an earlier action are dropped first, or the wait below would end before this
    // action's answer came.
    m_actions.results.clear();
    EXPECT_TRUE(start(m_actions.Delegate()));
    EXPECT_TRUE(PumpUntil([&] { return !m_actions.results.empty(); }));
    return m_actions.results.empty() ? CUserActionResult() : m_actions.results.back();
  }
  // Logs in and gives whether the user centre took the password.
  bool LogsIn(const std::wstring& name, const std::wstring& password) {
    // The verdict rests on userId, so the account of an earlier login must be gone before this one
    // starts.
    User().DropAccount();
    SHeard heard;
    EXPECT_TRUE(User().Login(name, password, L"", heard.Delegate()));
    EXPECT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
    // The rest of the chain still tells the login's listener, which goes with this call.
    User().Listeners(kPasswordLoginListeners).Remove(heard.Delegate());
    return User().userId != 0;
  }
  bool Registered(const std::wstring& name, const std::wstring& password, const std::wstring& code) {
    SHeard heard;
    // A request refused at the start brings no answer to wait for, so it returns false at once.
    if (!User().Register(name, password, code, heard.Delegate())) {
      return false;
    }
    EXPECT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
    return User().registerOk == 1;
  }

  SActionsHeard m_actions;
  std::wstring m_picturePath;
};

TEST_F(AccountRequestsTest, EachCheckCodePictureIsAPrivateFileThatReplacesTheLastAndABodyThatIsNoPictureShowsNone) {
  std::filesystem::create_directories(Root() / "tmp");
  // Pictures are stored under TMPDIR, and pointing it into the test's own folder makes their place
  // known.
  setenv("TMPDIR", (Root() / "tmp").c_str(), 1);
  ShownCheckCode();
  const std::filesystem::path first = ToFsPath(m_picturePath);
  // Two steps up from the file is TMPDIR, so the picture sits in a folder of its own inside it.
  EXPECT_EQ(first.parent_path().parent_path(), Root() / "tmp");
  struct stat status{};
  ASSERT_EQ(stat(first.c_str(), &status), 0);
  // The mask keeps the permission bits; 0600 lets the owner read and write and gives nobody else
  // access.
  EXPECT_EQ(status.st_mode & 0777, 0600);

  ShownCheckCode();
  EXPECT_NE(ToFsPath(m_picturePath), first);
  EXPECT_FALSE(std::filesystem::exists(first));
  const std::filesystem::path second = ToFsPath(m_picturePath);

  // This body replaces the service's picture. The path comes back empty, and the picture shown
  // before is still deleted.
  m_plain.Script("GET", "/check_code", cloudsim::Reply::Bytes("<html>maintenance</html>"));
  ShownCheckCode();
  EXPECT_TRUE(m_picturePath.empty());
  EXPECT_FALSE(std::filesystem::exists(second));
  // The environment belongs to the whole process, so the setting is taken back for the tests that
  // follow.
  unsetenv("TMPDIR");
}

TEST_F(AccountRequestsTest, RegistrationWithTheShownCheckCodeMakesAnAccountThatLogsIn) {
  const std::wstring code = ShownCheckCode();
  ASSERT_EQ(code.size(), 4u);
  std::ifstream picture(ToFsPath(m_picturePath), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
  // A PNG file starts with the byte 0x89 and the letters PNG. The escape stops at P, which is no
  // hex digit, so the literal is four bytes long.
  EXPECT_EQ(bytes.substr(0, 4), "\x89PNG");
  // The password mixes Chinese and ASCII characters, so the login after it shows that both
  // requests encode such text alike.
  ASSERT_TRUE(Registered(L"new01", L"新密码pw", code));
  EXPECT_TRUE(LogsIn(L"new01", L"新密码pw"));

  ShownCheckCode();
  // Five characters can never match a code of four, so this refusal is certain whatever the
  // picture shows.
  EXPECT_FALSE(Registered(L"new02", L"pw2", L"0000x"));
  EXPECT_EQ(User().GetLastErrorName(), L"UC/CHECK_CODE_INVALID");
  // The check code is right this time, which leaves the name already in use as the reason for the
  // refusal.
  EXPECT_FALSE(Registered(L"t01", L"pw2", ShownCheckCode()));
  EXPECT_EQ(User().GetLastErrorName(), L"UC/LOGIN_NAME_EXIST");
}

TEST_F(AccountRequestsTest, LoginNameCheckSendsTheNameEncodedAndReadsTheAnswer) {
  struct Case {
    const wchar_t* name;
    int exists;
  };
  // Sent unencoded, the second name would break apart at the ampersand: login_name would end at
  // "no body" and x=1 would be a parameter of its own.
  for (const Case& c : {Case{L"t01", 1}, Case{L"no body&x=1", 0}}) {
    SCOPED_TRACE(WideToUtf8(c.name));
    // Requests of the earlier case are cleared so that exactly one can be expected below.
    m_plain.ClearRequests();
    SHeard heard;
    User().CheckLoginNameExists(c.name, heard.Delegate());
    ASSERT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
    EXPECT_EQ(User().loginNameExists, c.exists);
    const auto sent = m_plain.RequestsTo("/v0.1/users/actions/loginname_exists");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Query("login_name"), WideToUtf8(c.name));
  }
}

TEST_F(AccountRequestsTest, RecoveryConfirmsTheAccountSendsACodeAndSetsTheNewPasswordThroughTheTemporaryOne) {
  // The picture is fetched inside the start call, so its own wait is over before the account
  // request goes out.
  const CUserActionResult confirmed = Act([&](const CHttpDelegateBase& l) { return User().ConfirmAccount(L"t01", ShownCheckCode(), l); });
  EXPECT_EQ(confirmed.loginName, L"t01");
  EXPECT_EQ(confirmed.mobile, L"13800000000");
  EXPECT_EQ(confirmed.email, L"t01@example.test");

  const CUserActionResult sent = Act([&](const CHttpDelegateBase& l) { return User().SendResetPasswordSms(L"13800000000", l); });
  EXPECT_EQ(sent.status, 0);
  EXPECT_TRUE(sent.code.empty());
  // The service hands over the code directly, in place of a text message read on a phone.
  const std::wstring resetCode = Utf8ToWide(m_accountService.ResetCodeOf("t01"));
  ASSERT_FALSE(resetCode.empty());
  EXPECT_EQ(Act([&](const CHttpDelegateBase& l) { return User().ResetPasswordByMobile(L"t01", L"999999x", l); }).code, L"UC/CHECK_CODE_INVALID");
  // The code is the right one but was sent by text message, so the mail route refuses it. The next
  // step shows that neither failed try used it up.
  EXPECT_EQ(Act([&](const CHttpDelegateBase& l) { return User().ResetPasswordByEmail(L"t01", resetCode, l); }).code, L"UC/CHECK_CODE_INVALID");
  const std::wstring temporary = Act([&](const CHttpDelegateBase& l) { return User().ResetPasswordByMobile(L"t01", resetCode, l); }).tempPassword;
  ASSERT_FALSE(temporary.empty());
  // A wrong temporary password is refused without spending the real one, which still works in the
  // next step.
  EXPECT_EQ(Act([&](const CHttpDelegateBase& l) { return User().ModifyPasswordByTempPwd(L"t01", L"pw-new", L"wrong", l); }).code,
            L"UC/TEMP_PASSWORD_INVALID");
  const CUserActionResult changed = Act([&](const CHttpDelegateBase& l) { return User().ModifyPasswordByTempPwd(L"t01", L"pw-new", temporary, l); });
  EXPECT_TRUE(changed.code.empty());
  // Both logins are needed: the old password must stop working as well as the new one start.
  EXPECT_FALSE(LogsIn(L"t01", L"pw"));
  EXPECT_TRUE(LogsIn(L"t01", L"pw-new"));
}

TEST_F(AccountRequestsTest, RecoveryRefusalsReachTheListener) {
  EXPECT_EQ(Act([&](const CHttpDelegateBase& l) { return User().ConfirmAccount(L"nobody", ShownCheckCode(), l); }).code, L"UC/ACCOUNT_NOT_EXIST");
  // The account exists here, so the refusal can only come from the check code.
  EXPECT_EQ(Act([&](const CHttpDelegateBase& l) { return User().ConfirmAccount(L"t01", L"bad", l); }).code, L"UC/CHECK_CODE_INVALID");
  EXPECT_EQ(Act([&](const CHttpDelegateBase& l) { return User().SendResetPasswordEmail(L"nobody@example.test", l); }).code,
            L"UC/ACCOUNT_NOT_EXIST");
  // An empty code means success. The same call with a known address shows that the address alone
  // caused the refusal above.
  EXPECT_TRUE(Act([&](const CHttpDelegateBase& l) { return User().SendResetPasswordEmail(L"t01@example.test", l); }).code.empty());
}

TEST_F(AccountRequestsTest, PasswordChangeIsSignedAndRefusedForAWrongOldPasswordOrADeadSession) {
  LogIn();
  // Gives "ok" or the name of the error, so each case below can be checked with one comparison.
  const auto change = [&](const std::wstring& from, const std::wstring& to) {
    SHeard heard;
    EXPECT_NE(User().ModifyPassword(from, to, heard.Delegate()), 0u);
    EXPECT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
    return User().modifyPasswordOk == 1 ? std::wstring(L"ok") : User().GetLastErrorName();
  };
  EXPECT_EQ(change(L"wrong", L"pw2"), L"UC/PASSWORD_NOT_CORRECT");
  EXPECT_EQ(change(L"pw", L"pw2"), L"ok");
  // The user centre holds a digest, so the new password is digested the same way for the
  // comparison.
  EXPECT_EQ(m_userCentre.PasswordDigestOf("t01"), DigestPassword(WideToAnsi(L"pw2")));
  const std::wstring key = User().macKey;
  // By now pw2 is the correct old password, so only the signature made with this key can be
  // refused. The real key is put back below so that the expired session fails for its own reason.
  User().macKey = L"not-the-key";
  EXPECT_EQ(change(L"pw2", L"pw3"), L"UC/AUTH_INVALID_TOKEN");
  User().macKey = key;
  m_userCentre.ExpireSession("t01");
  EXPECT_EQ(change(L"pw2", L"pw3"), L"UC/AUTH_TOKEN_EXPIRED");
}

TEST_F(AccountRequestsTest, ProfileChangeAndLibraryApplicationAnswerTheSignedTeacher) {
  LogIn();
  struct SToldCode {
    std::vector<int> codes;
    std::vector<std::string> messages;
    bool OnReply(void* record) {
      const auto* told = static_cast<const CDownloadResult*>(record);
      codes.push_back(told->code);
      // The listener field is read as text only under code 5; for other codes an empty message
      // keeps the two vectors in step.
      messages.push_back(told->code == 5 ? static_cast<const char*>(told->listener) : "");
      return true;
    }
  } told;
  const auto update = [&](const std::string& body) {
    told.codes.clear();
    EXPECT_NE(User().UpdateUserInfo(MakeHttpDelegate(&told, &SToldCode::OnReply), body), 0u);
    EXPECT_TRUE(PumpUntil([&] { return !told.codes.empty(); }));
    return told.codes.empty() ? -1 : told.codes.back();
  };
  const auto apply = [&](uint64_t school) {
    told.codes.clear();
    EXPECT_EQ(User().ApplyLibraryAuthorization(MakeHttpDelegate(&told, &SToldCode::OnReply), school, 1, L"r"), 1);
    EXPECT_TRUE(PumpUntil([&] { return !told.codes.empty(); }));
    return told.codes.empty() ? -1 : told.codes.back();
  };
  EXPECT_EQ(update(R"({"nick_name":"Renamed"})"), 0);
  EXPECT_EQ(m_userCentre.NickNameOf("t01"), "Renamed");
  // This school id is 2^33 + 2. Cut to 32 bits it would become 2, so the request body below shows
  // that the whole number travels.
  EXPECT_EQ(apply(8589934594ULL), 0);
  const auto applied = m_plain.RequestsTo("/v06/libraries/42/authorizations");
  ASSERT_FALSE(applied.empty());
  EXPECT_NE(applied.back().body.find(R"("school_id":8589934594)"), std::string::npos);  // an integer, not a double
  // A school the service does not know is told as code 5, along with the service's own words.
  EXPECT_EQ(apply(12345), 5);
  EXPECT_EQ(told.messages.back(), "no such school");

  m_userCentre.ExpireSession("t01");
  // The same expired session is told differently by the two requests: the profile change gives 1
  // and the library application 5.
  EXPECT_EQ(update(R"({"nick_name":"Late"})"), 1);
  EXPECT_EQ(apply(8589934594ULL), 5);
}

TEST_F(AccountRequestsTest, BrokenEmptyAndCutAnswersReachTheListenersAsTheirFailures) {
  struct Case {
    const char* what;
    cloudsim::Reply reply;
    int registerOk;
  };
  // Only the empty answer counts as a registration. In the "cut" case the valid object comes after
  // 4000 blanks, far beyond the cut at 100, so success there would mean a partial answer had been
  // accepted.
  const Case cases[] = {
      {"broken", cloudsim::Reply::Json(R"({"user_id":)"), 0},
      {"not json", cloudsim::Reply::Json("<html>busy</html>", 502), 0},
      {"cut", cloudsim::Reply::Json(std::string(4000, ' ') + R"({"user_id":1})").CutAfter(100), 0},
      {"empty", cloudsim::Reply::Json(""), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_plain.Script("POST", "/v0.1/c/users", c.reply);
    SHeard heard;
    // The answer is scripted, so the check code need not match any picture.
    ASSERT_TRUE(User().Register(L"new09", L"pw9", L"1234", heard.Delegate()));
    ASSERT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
    EXPECT_EQ(User().registerOk, c.registerOk);
  }
  m_plain.Script("POST", "/v0.1/users/actions/send_reset_password_sms", cloudsim::Reply::Json("<html>"));
  // An unreadable answer shows in the status, whereas the service's own refusals are recognised by
  // their code.
  EXPECT_EQ(Act([&](const CHttpDelegateBase& l) { return User().SendResetPasswordSms(L"13800000000", l); }).status, kUnreadableActionStatus);
}

}  // namespace
}  // namespace orva::test
