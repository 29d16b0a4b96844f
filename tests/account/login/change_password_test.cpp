// The change-password pane against the loopback user centre: what it refuses
// before sending, a change the user centre takes (a new login with the new
// password, the saved password rewritten where one was saved, the success tip
// and the host's timer), a wrong old password, and a pane that is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "account/login/change_password_window_ui.h"
#include "account/store/saved_accounts.h"
#include "tests/account/login/login_world_test.h"

namespace {

using orva::test::CAccountPaneHost;

class ChangePasswordTest : public orva::test::LoginWorldTest {
 protected:
  void SetUp() override {
    LoginWorldTest::SetUp();
    m_userCentre.SetPasswordDigest("t01", DigestPassword(WideToAnsi(L"pw0001")));
    OpenPane(pane);
  }
  void TearDown() override {
    if (pane.GetHWND()) DestroyWindow(pane.GetHWND());
    LoginWorldTest::TearDown();
  }
  static CChangePasswordWindowUI& OpenPane(CAccountPaneHost& host) {
    host.Open();
    auto& ui = host.PaneNamed<CChangePasswordWindowUI>(L"changePasswordLayout");
    ui.BindControls(host);
    ui.ResetFields();
    host.clicks[L"ChangePasswordBtn"] = [&ui] { ui.SubmitChangePassword(); };
    // As the explorer: Tab moves on, Enter in the last edit focuses the button and submits.
    host.keys = [&ui, &host](DuiLib::CControlUI* focused, WPARAM key) {
      if (!focused) return false;
      if (key == VK_TAB) {
        ui.FocusNextEdit(focused);
      } else if (focused->GetName() == L"newconfirmpassword") {
        host.Find(L"ChangePasswordBtn")->SetFocus();
        ui.SubmitChangePassword();
      }
      return true;
    };
    return ui;
  }
  CChangePasswordWindowUI& Ui() { return pane.PaneNamed<CChangePasswordWindowUI>(L"changePasswordLayout"); }
  void LogInTeacher(const std::wstring& password) {
    orva::test::SHeard heard;
    CZVCloudUser& session = *GetCloudUserService();
    ASSERT_TRUE(session.Login(L"t01", password, L"", heard.Delegate()));
    ASSERT_TRUE(orva::test::PumpUntil([&] { return session.IsClassInfoReady() || !session.GetLastErrorMessage().empty(); }));
    session.Listeners(kPasswordLoginListeners).Remove(heard.Delegate());
    ASSERT_TRUE(session.IsClassInfoReady());
  }
  void Type(const wchar_t* edit, const std::wstring& text) {
    static_cast<CEditClearUI*>(pane.Find(edit))->SetText(text.c_str());
  }
  void Fill(const std::wstring& old, const std::wstring& fresh, const std::wstring& again) {
    Type(L"oldpassword", old);
    Type(L"newpassword", fresh);
    Type(L"newconfirmpassword", again);
  }
  void Press(WPARAM key) { SendMessage(pane.GetHWND(), WM_KEYDOWN, key, 0); }
  bool Shown(const wchar_t* tip) { return pane.Find(tip)->IsVisible(); }
  std::wstring TipText(const wchar_t* tip) { return pane.Find(tip)->GetText().Str(); }
  size_t ChangesSent() const { return m_secure.RequestsTo("/v0.93/users/42/password/actions/modify").size(); }
  static SavedAccount FirstSaved() {
    std::array<wchar_t, kSavedTextBuffer> name{}, password{};
    std::vector<SavedAccount> saved;
    EXPECT_TRUE(ReadAccountFile(name.data(), password.data(), saved));
    return saved.empty() ? SavedAccount{} : saved.front();
  }

  CAccountPaneHost pane{L"RightBar\\ChangePasswordWindow.xml", {362, 420}};
};

TEST_F(ChangePasswordTest, WhatCannotBeSentShowsItsTipUnderTheFieldItConcerns) {
  pane.clicks[L"ChangePasswordBtn"]();
  EXPECT_TRUE(Shown(L"error_tip"));
  EXPECT_EQ(TipText(L"error_tip"), DuiLib::CLanguage::GetText(104008).Str());

  LogInTeacher(L"pw0001");
  struct Case {
    std::wstring old, fresh, again;
    std::vector<const wchar_t*> tips;
    int text;
  };
  const Case cases[] = {
      {L"", L"pw0002", L"pw0002", {L"error_tip_oldpassword"}, 104000},
      {L"pw001", L"pw0002", L"pw0002", {L"error_tip_oldpassword"}, 104001},
      {L"pw0001", L"", L"pw0002", {L"error_tip_newpassword"}, 104002},
      {L"pw0001", L"pw002", L"pw0002", {L"error_tip_newpassword"}, 104003},
      {L"pw0001", L"pw0002", L"", {L"error_tip_newconfirmpassword"}, 104004},
      {L"pw0001", L"pw0002", L"pw002", {L"error_tip_newconfirmpassword"}, 104005},
      {L"pw0001", L"pw0002", L"pw0003", {L"error_tip_newpassword", L"error_tip_newconfirmpassword"}, 104006},
  };
  for (const Case& c : cases) {
    Fill(c.old, c.fresh, c.again);
    Press(VK_RETURN);
    pane.Find(L"newconfirmpassword")->SetFocus();
    Press(VK_RETURN);
    for (const wchar_t* tip : {L"error_tip_oldpassword", L"error_tip_newpassword", L"error_tip_newconfirmpassword",
                               L"error_tip"}) {
      const bool expected = std::find(c.tips.begin(), c.tips.end(), std::wstring_view(tip)) != c.tips.end();
      EXPECT_EQ(Shown(tip), expected) << c.text << " " << WideToUtf8(tip);
      if (expected) {
        EXPECT_EQ(TipText(tip), DuiLib::CLanguage::GetText(c.text).Str());
      }
    }
    EXPECT_TRUE(pane.Find(L"ChangePasswordBtn")->IsEnabled());
    EXPECT_FALSE(Ui().IsBusy());
  }
  EXPECT_EQ(ChangesSent(), 0u);
}

TEST_F(ChangePasswordTest, AnAcceptedChangeLogsInAgainRewritesTheSavedPasswordAndClosesThePanelASecondLater) {
  for (bool remembered : {true, false}) {
    const std::wstring old = remembered ? L"pw0001" : L"pw0002";
    const std::wstring fresh = remembered ? L"pw0002" : L"pw0003";
    ASSERT_TRUE(WriteAccountFile(L"t01", remembered ? old : L"", remembered, false));
    LogInTeacher(old);
    CAccountPaneHost::timersFired = 0;
    pane.Find(L"oldpassword")->SetFocus();
    Type(L"oldpassword", old);
    Press(VK_TAB);
    ASSERT_EQ(pane.GetPaintManager().GetFocus(), pane.Find(L"newpassword"));
    Type(L"newpassword", fresh);
    Press(VK_TAB);
    Type(L"newconfirmpassword", fresh);
    Press(VK_RETURN);
    EXPECT_FALSE(pane.Find(L"ChangePasswordBtn")->IsEnabled());
    EXPECT_TRUE(Ui().IsBusy());
    ASSERT_TRUE(orva::test::PumpUntil([&] { return Shown(L"ChangePasswordTipLayout"); }));
    EXPECT_EQ(m_userCentre.PasswordDigestOf("t01"), DigestPassword(WideToAnsi(fresh)));
    EXPECT_EQ(FirstSaved().password, remembered ? fresh : L"") << remembered;
    EXPECT_EQ(FirstSaved().savePassword, remembered);
    EXPECT_TRUE(static_cast<CEditClearUI*>(pane.Find(L"newpassword"))->GetInputText().empty());
    EXPECT_FALSE(pane.Find(L"ChangePasswordBtn")->IsEnabled());
    if (remembered) {
      pane.GetPaintManager().Paint();
      orva::test::KeepCapture(pane.GetPaintManager(), "password-changed");
    }
    ASSERT_TRUE(orva::test::PumpUntil([] { return CAccountPaneHost::timersFired == 1; }));
    EXPECT_EQ(CAccountPaneHost::lastTimer, kPasswordChangedTimer);
    // The login the pane started is the user centre's newest for the account.
    const auto logins = m_secure.RequestsTo("/v0.93/tokens");
    ASSERT_FALSE(logins.empty());
    EXPECT_NE(logins.back().body.find("\"login_name\":\"t01\""), std::string::npos);
    pane.Find(L"ChangePasswordTipLayout")->SetVisible(false);
    pane.Find(L"ChangePasswordBtn")->SetEnabled(true);
    GetCloudUserService()->ClearLoginInfo();
  }
}

TEST_F(ChangePasswordTest, AWrongOldPasswordShowsTheUserCentresReasonAndChangesNothing) {
  ASSERT_TRUE(WriteAccountFile(L"t01", L"pw0001", true, false));
  LogInTeacher(L"pw0001");
  Fill(L"wrong1", L"pw0002", L"pw0002");
  pane.clicks[L"ChangePasswordBtn"]();
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Shown(L"error_tip"); }));
  EXPECT_EQ(TipText(L"error_tip"), GetCloudUserService()->GetLastErrorMessage());
  EXPECT_FALSE(TipText(L"error_tip").empty());
  EXPECT_TRUE(pane.Find(L"ChangePasswordBtn")->IsEnabled());
  EXPECT_FALSE(Ui().IsBusy());
  EXPECT_EQ(m_userCentre.PasswordDigestOf("t01"), DigestPassword(WideToAnsi(L"pw0001")));
  EXPECT_EQ(FirstSaved().password, L"pw0001");
  EXPECT_EQ(ChangesSent(), 1u);
  EXPECT_TRUE(StatisticsEventSent(1403)) << "reported whatever the answer";
}

TEST_F(ChangePasswordTest, APaneThatIsGoneHearsNothingOfItsChange) {
  LogInTeacher(L"pw0001");
  {
    CAccountPaneHost other{L"RightBar\\ChangePasswordWindow.xml", {362, 420}};
    CChangePasswordWindowUI& ui = OpenPane(other);
    static_cast<CEditClearUI*>(other.Find(L"oldpassword"))->SetText(L"pw0001");
    static_cast<CEditClearUI*>(other.Find(L"newpassword"))->SetText(L"pw0002");
    static_cast<CEditClearUI*>(other.Find(L"newconfirmpassword"))->SetText(L"pw0002");
    ui.SubmitChangePassword();
    DestroyWindow(other.GetHWND());
  }
  ASSERT_TRUE(orva::test::PumpUntil([&] { return GetCloudUserService()->modifyPasswordOk == 1; }));
  EXPECT_EQ(m_secure.RequestsTo("/v0.93/tokens").size(), 1u) << "no new login from a pane that is gone";
}

}  // namespace
