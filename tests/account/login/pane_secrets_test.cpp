// After a teacher used the account panes (a login that did not keep the
// password, a password change, a registration), no typed password, digest or
// session token is left in the clear in the program folder, the registry, the
// temporary folder or on the standard error.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "account/login/change_password_window_ui.h"
#include "account/login/register_window_ui.h"
#include "core/log/log.h"
#include "platform/dui/check_box_ui.h"
#include "tests/account/client/secret_search.h"
#include "tests/account/login/login_world_test.h"

namespace {

// Runs the three panes against the loopback cloud and then searches what was written for the
// secrets that were used. Each password and its digest go into one shared set before the password
// is typed, and the session's key and token join them once the password change has succeeded. The
// search comes last, after the logs are flushed and the standard error is collected, because it
// can find only what is already written and only secrets that are in the set.
class PaneSecretsTest : public orva::test::LoginWorldTest {
 protected:
  void Note(const std::wstring& password) {
    secrets.insert(WideToUtf8(password));
    secrets.insert(DigestPassword(WideToAnsi(password)));
  }
  static void Type(orva::test::CAccountPaneHost& host, const wchar_t* edit, const std::wstring& text) {
    static_cast<CEditClearUI*>(host.Find(edit))->SetText(text.c_str());
  }
  std::set<std::string> secrets;
};

TEST_F(PaneSecretsTest, NoTypedPasswordOrTokenIsLeftInTheClear) {
  InitLogs();
  // Capturing starts before the first password is typed, so whatever the panes print from then on
  // is part of the search.
  testing::internal::CaptureStderr();
  const std::wstring password = L"Pane-Sekr3t-密";
  m_userCentre.SetPasswordDigest("t01", DigestPassword(WideToAnsi(password)));
  Note(password);

  static_cast<DuiLib::CCheckBoxUI*>(host.Find(L"SavePassword"))->SetCheck(false, false);
  TypeAndLogIn(L"t01", password);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !rights.asked.empty(); }));
  // The recording rights manager never answers by itself, so the test has to raise the answer once
  // the request has arrived and before it waits for the login to end.
  rights.answered(nullptr);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !host.Pane().IsLoggingIn(); }));

  const std::wstring changed = L"Pane-Neu-Passw0rt";
  Note(changed);
  orva::test::CAccountPaneHost change{L"RightBar\\ChangePasswordWindow.xml", {362, 420}};
  change.Open();
  auto& changePane = change.PaneNamed<CChangePasswordWindowUI>(L"changePasswordLayout");
  changePane.BindControls(change);
  Type(change, L"oldpassword", password);
  Type(change, L"newpassword", changed);
  Type(change, L"newconfirmpassword", changed);
  changePane.SubmitChangePassword();
  ASSERT_TRUE(orva::test::PumpUntil([&] { return change.Find(L"ChangePasswordTipLayout")->IsVisible(); }));
  // Read after the tip has shown the end of the change, so the set gets the pair that the user
  // centre holds for t01 at that point.
  const auto [macKey, token] = m_userCentre.SessionOf("t01");
  secrets.insert(macKey);
  secrets.insert(token);

  const std::wstring registered = L"Pane-Reg1ster";
  Note(registered);
  orva::test::CAccountPaneHost signUp{L"RightBar\\RegisterWindow.xml", {362, 520}};
  signUp.Open();
  auto& registerPane = signUp.PaneNamed<CRegisterWindowUI>(L"registerLayout");
  registerPane.BindControls(signUp);
  // The picture's arrival shows that a check code has been issued, which has to happen before
  // LastCheckCode can be typed in below.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !signUp.Find(L"checkcodeimage")->GetBkImage().IsEmpty(); }));
  Type(signUp, L"registerusername", L"pane_new@school.cn");
  Type(signUp, L"registerpassword", registered);
  Type(signUp, L"registerconfirmpassword", registered);
  Type(signUp, L"checkcode", Utf8ToWide(m_accountService.LastCheckCode()));
  registerPane.SubmitRegister();
  ASSERT_TRUE(orva::test::PumpUntil([&] { return signUp.Find(L"RegisterTipLayout")->IsVisible(); }));

  FlushLogs();
  const std::string stderrText = testing::internal::GetCapturedStderr();
  const auto places = orva::test::PlacesBelow(Root(), stderrText);
  // Guards against an empty search: with no places to look in, the next check would pass without
  // having examined anything.
  ASSERT_GT(places.size(), 3u);
  EXPECT_EQ(orva::test::FindSecrets(places, secrets), std::vector<std::string>{});
  DestroyWindow(change.GetHWND());
  DestroyWindow(signUp.GetHWND());
}

}  // namespace
