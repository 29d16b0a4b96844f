// After a working session of every kind, no credential is left in the clear
// where another user or a support bundle could read it: not in the program
// folder (logs, settings, the saved accounts and the users-info cache), not
// in the registry, not on the standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "account/client/account_settings.h"
#include "account/store/saved_accounts.h"
#include "core/files/profile_file.h"
#include "core/hash/base64.h"
#include "core/hash/hmac_sha256.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "tests/account/client/cloud_world_test.h"
#include "tests/account/client/secret_search.h"

namespace orva::test {
namespace {

class SecretsAtRestTest : public CloudWorldTest {
 protected:
  // Remembers the session's credentials, the ones the client held and the ones the server handed out.
  void NoteSession() {
    m_secrets.insert(WideToUtf8(User().GetMacKey()));
    m_secrets.insert(WideToUtf8(User().GetAccessToken()));
    const auto [key, token] = m_userCentre.SessionOf("t01");
    m_secrets.insert(key);
    m_secrets.insert(token);
  }
  void NotePassword(const std::wstring& password) {
    m_secrets.insert(WideToUtf8(password));
    m_secrets.insert(DigestPassword(WideToAnsi(password)));
  }
  void WaitForChain(SHeard& heard) {
    ASSERT_TRUE(PumpUntil([&] { return User().IsClassInfoReady(); })) << heard.bodies.size();
    NoteSession();
  }

  std::set<std::string> m_secrets;
};

TEST_F(SecretsAtRestTest, NoCredentialIsLeftInTheClearAfterEveryRouteAndRequest) {
  InitLogs();  // as start-up does, so every reply's line reaches the log folder
  testing::internal::CaptureStderr();
  const std::wstring password = L"Sekr3t-密码";
  m_userCentre.SetPasswordDigest("t01", DigestPassword(WideToAnsi(password)));
  NotePassword(password);
  // Service accounts' digests, as an administrator writes them into Config.ini.
  const std::pair<const SSettingKey*, std::wstring> deployed[] = {{&setting::kBearerAccountDigest, L"dep1oyed-bearer-d1gest"},
                                                                  {&setting::kLCAccountDigest, L"dep1oyed-lc-d1gest"}};
  for (const auto& [key, digest] : deployed) {
    CProfileFile(FromFsPath(Home() / "Setting" / "Config.ini")).WriteString(key->section, key->key, digest);
    m_secrets.insert(WideToUtf8(digest));
  }
  {
    SHeard heard;
    ASSERT_TRUE(User().Login(L"t01", password, L"", heard.Delegate()));
    WaitForChain(heard);
    ASSERT_TRUE(WriteAccountFile(L"t01", password, true, false));
    User().SaveCurrentUser();
    User().ForgetPasswords();
  }
  {
    const Json::Value session = m_userCentre.OpenSessionFor("t01");
    const std::string nonce = "1480550400000:abcde123";
    const std::string key = session["mac_key"].asString();
    const std::string text = NormalizeRequest(nonce, "GET", "/c", "h");
    const auto mac = HmacSha256(key.data(), key.size(), text.data(), text.size());
    SHeard heard;
    User().DropAccount();
    User().TokenLogin(L"h", L"/c", L"GET", Utf8ToWide(Base64EncodeBytes(mac.data(), mac.size())), Utf8ToWide(nonce),
                      Utf8ToWide(session["access_token"].asString()), heard.Delegate());
    WaitForChain(heard);
  }
  {
    m_sso.AddSession("sso-1", "t01");
    SHeard heard;
    User().DropAccount();
    User().LoginBySessionId(L"sso-1", heard.Delegate());
    WaitForChain(heard);
  }
  {
    m_userCentre.AddOutsideIdentity("open-1", "qq", "outside-secret", "t01");
    m_secrets.insert("outside-secret");
    SHeard heard;
    User().DropAccount();
    User().ThirdPartyLogin(heard.Delegate(), L"open-1", L"", L"qq", L"outside-secret", L"");
    WaitForChain(heard);
  }
  {
    const Json::Value session = m_userCentre.OpenSessionFor("t01");
    SHeard heard;
    User().DropAccount();
    auto offered = Handover(kTeacherId, Utf8ToWide(session["mac_key"].asString()),
                            Utf8ToWide(session["access_token"].asString()));
    ASSERT_EQ(User().MobileLogin(offered.get(), heard.Delegate()), 1);
    WaitForChain(heard);
  }
  int lifecycle = -1;
  User().GetLCBearerTokens([&lifecycle](int ok) { lifecycle = ok; });
  ASSERT_TRUE(PumpUntil([&] { return lifecycle != -1; }));
  {
    const std::wstring changed = L"Neu-Passw0rt-改";
    NotePassword(changed);
    SHeard heard;
    ASSERT_NE(User().ModifyPassword(password, changed, heard.Delegate()), 0u);
    ASSERT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
    ASSERT_EQ(User().modifyPasswordOk, 1);
    UpdateSavedPassword(L"t01", changed);
  }
  {
    struct SPicture {
      bool told = false;
      bool OnReply(void*) { return told = true; }
    } picture;
    User().GetCheckCode(MakeHttpDelegate(&picture, &SPicture::OnReply));
    ASSERT_TRUE(PumpUntil([&] { return picture.told; }));
    const std::wstring registered = L"Reg1ster-秘密";
    NotePassword(registered);
    SHeard heard;
    ASSERT_TRUE(User().Register(L"new01", registered,
                                Utf8ToWide(m_accountService.CheckCodeOf(WideToUtf8(User().checkCodeSessionId))),
                                heard.Delegate()));
    ASSERT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
    ASSERT_EQ(User().registerOk, 1);
  }
  for (const SSettingKey* name : {&setting::kBearerAccountName, &setting::kLCAccountName}) {
    const std::string account = WideToUtf8(GetAppSettings()->ReadString(*name));
    ASSERT_FALSE(m_userCentre.IssuedToken(account).empty()) << account;
    m_secrets.insert(m_userCentre.IssuedToken(account));
  }
  FlushLogs();
  const std::string stderrText = testing::internal::GetCapturedStderr();

  m_secrets.erase("");
  ASSERT_GE(m_secrets.size(), 12u);
  const std::vector<SPlace> places = PlacesBelow(Root(), stderrText);
  std::string logged;
  for (const SPlace& place : places) {
    if (place.where.find("/log/") != std::string::npos) logged += place.content;
  }
  ASSERT_NE(logged.find("UserLogin"), std::string::npos) << "the replies were logged";
  ASSERT_TRUE(std::filesystem::exists(Home() / "Setting" / "OfflineUserInfo.dat"));
  ASSERT_TRUE(std::filesystem::exists(Home() / "Setting" / "Account.dat"));
  EXPECT_EQ(FindSecrets(places, m_secrets), std::vector<std::string>{});
}

}  // namespace
}  // namespace orva::test
