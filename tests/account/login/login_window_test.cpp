// The login pane before anything is sent: what it takes from the saved
// accounts and the setting, the tips for missing fields, the coupling of
// its two check boxes, and Tab between its edits.
#include <gtest/gtest.h>

#include <string>

#include "account/store/saved_accounts.h"
#include "app/controls/edit_clear_ui.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/language.h"
#include "tests/account/login/login_fixture.h"
#include "tests/account/login/login_pane_host.h"

namespace {

class LoginWindowTest : public orva::test::LoginPaneTest {
 protected:
  void TearDown() override {
    if (host.GetHWND()) DestroyWindow(host.GetHWND());
    LoginPaneTest::TearDown();
  }
  CLoginWindowUI& Open() {
    host.Open();
    host.GetPaintManager().Paint();
    return host.Pane();
  }
  CEditClearUI& Edit(const wchar_t* name) { return *static_cast<CEditClearUI*>(host.Find(name)); }
  DuiLib::CCheckBoxUI& Box(const wchar_t* name) { return *static_cast<DuiLib::CCheckBoxUI*>(host.Find(name)); }
  void Type(const wchar_t* edit, const std::wstring& text) { Edit(edit).SetText(text.c_str()); }
  void Click(const wchar_t* name) {
    host.GetPaintManager().Paint();
    ClickAt(host.GetHWND(), host.Find(name)->GetPos());
  }
  static std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).Str(); }

  orva::test::CLoginPaneHost host;
};

TEST_F(LoginWindowTest, TheFirstSavedAccountFillsTheFieldsOnlyWhenItsPasswordWasSaved) {
  ASSERT_TRUE(WriteAccountFile(L"zhao", L"", false, false));
  ASSERT_TRUE(WriteAccountFile(L"t01@school7", L"pw", true, false));
  GetAppSettings()->WriteString(setting::kAutoLogin, L"TRUE");
  Open();
  EXPECT_EQ(Edit(L"username").GetInputText(), L"t01@school7");
  EXPECT_EQ(Edit(L"password").GetInputText(), L"pw");
  EXPECT_TRUE(Box(L"SavePassword").GetCheck());
  EXPECT_TRUE(Box(L"AutomaticLogin").GetCheck());
  EXPECT_TRUE(host.Find(L"DirectionIconDownBtn")->IsVisible());
  EXPECT_EQ(host.Find(L"LoginBtn")->GetText().Str(), Text(106005));
  orva::test::KeepCapture(host.GetPaintManager(), "login-idle");
  DestroyWindow(host.GetHWND());

  ASSERT_TRUE(WriteAccountFile(L"zhao", L"", false, false));
  GetAppSettings()->WriteString(setting::kAutoLogin, L"false");
  orva::test::CLoginPaneHost second;
  second.Open();
  auto& name = *static_cast<CEditClearUI*>(second.Find(L"username"));
  EXPECT_TRUE(name.GetInputText().empty());
  EXPECT_EQ(name.GetText().Str(), name.GetTipText());
  EXPECT_FALSE(static_cast<DuiLib::CCheckBoxUI*>(second.Find(L"SavePassword"))->GetCheck());
  EXPECT_FALSE(static_cast<DuiLib::CCheckBoxUI*>(second.Find(L"AutomaticLogin"))->GetCheck());
  EXPECT_TRUE(second.Find(L"DirectionIconDownBtn")->IsVisible());
  DestroyWindow(second.GetHWND());
}

TEST_F(LoginWindowTest, WithoutSavedAccountsTheArrowStaysHidden) {
  Open();
  EXPECT_FALSE(host.Find(L"DirectionIconDownBtn")->IsVisible());
  EXPECT_FALSE(Box(L"SavePassword").GetCheck());
}

TEST_F(LoginWindowTest, AMissingNameOrPasswordShowsItsTipAndSendsNothing) {
  CLoginWindowUI& pane = Open();
  const std::wstring nameTip = Edit(L"username").GetTipText();
  const std::wstring passwordTip = Edit(L"password").GetTipText();
  struct Case {
    std::wstring name, password;
    const wchar_t* tip;
    int text;
  };
  const Case cases[] = {
      {L"", L"pw", L"error_tip_username", 106000},
      {nameTip, L"pw", L"error_tip_username", 106000},
      {L"t01", L"", L"error_tip_password", 106001},
      {L"t01", passwordTip, L"error_tip_password", 106001},
  };
  for (const Case& c : cases) {
    Type(L"username", c.name);
    Type(L"password", c.password);
    EXPECT_FALSE(pane.Login());
    for (const wchar_t* tip : {L"error_tip_username", L"error_tip_password", L"error_tip_net"}) {
      EXPECT_EQ(host.Find(tip)->IsVisible(), std::wstring(tip) == c.tip) << c.text;
    }
    EXPECT_EQ(host.Find(c.tip)->GetText().Str(), Text(c.text));
    EXPECT_EQ(host.Find(c.tip)->GetToolTip().Str(), Text(c.text));
    EXPECT_FALSE(pane.IsLoggingIn());
    EXPECT_TRUE(host.Find(L"LoginBtn")->IsEnabled());
  }
  host.GetPaintManager().Paint();
  orva::test::KeepCapture(host.GetPaintManager(), "login-error");
  pane.Refresh();
  EXPECT_FALSE(host.Find(L"error_tip_password")->IsVisible());
}

TEST_F(LoginWindowTest, AutomaticLoginNeedsTheSavedPasswordAndIsKeptInTheSetting) {
  Open();
  Click(L"AutomaticLogin");
  EXPECT_TRUE(Box(L"AutomaticLogin").GetCheck());
  EXPECT_TRUE(Box(L"SavePassword").GetCheck());
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kAutoLogin), L"true");

  Click(L"SavePassword");
  EXPECT_FALSE(Box(L"SavePassword").GetCheck());
  EXPECT_FALSE(Box(L"AutomaticLogin").GetCheck());
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kAutoLogin), L"false");
}

TEST_F(LoginWindowTest, TabMovesBetweenTheTwoEditsOnly) {
  CLoginWindowUI& pane = Open();
  pane.SwitchEditFocus(&Edit(L"username"));
  EXPECT_EQ(host.GetPaintManager().GetFocus(), &Edit(L"password"));
  pane.SwitchEditFocus(&Edit(L"password"));
  EXPECT_EQ(host.GetPaintManager().GetFocus(), &Edit(L"username"));
  pane.SwitchEditFocus(host.Find(L"LoginBtn"));
  EXPECT_EQ(host.GetPaintManager().GetFocus(), &Edit(L"username"));
}

}  // namespace
