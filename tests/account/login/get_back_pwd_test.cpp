// The password-recovery pane against the loopback account service, through
// its own session: the three steps end to end with the codes the service
// sent, the reset code going to the contact step 1 confirmed, the resend
// countdown on the pane's timer, what each step refuses before sending, and a
// pane destroyed while its request is out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/login/get_back_pwd_window_ui.h"
#include "account/login/pane_texts.h"
#include "app/controls/slider_tab_layout.h"
#include "platform/dui/check_box_ui.h"
#include "tests/account/login/login_world_test.h"

namespace {

using orva::test::CAccountPaneHost;

constexpr char kPhoneAccount[] = "13800000042";
constexpr char kContactMobile[] = "13900000042";
constexpr char kContactEmail[] = "r42@example.test";
constexpr char kMailAccount[] = "mail@example.test";
constexpr char kMailContact[] = "m77@example.test";

class GetBackPwdTest : public orva::test::LoginWorldTest {
 protected:
  void SetUp() override {
    LoginWorldTest::SetUp();
    for (const char* name : {kPhoneAccount, kMailAccount}) {
      m_userCentre.AddTeacher({name, DigestPassword(WideToAnsi(L"old-pw")), 77, R"({"user_id":77})"});
    }
    m_accountService.AddContacts(kPhoneAccount, kContactMobile, kContactEmail);
    m_accountService.AddContacts(kMailAccount, "", kMailContact);
    OpenPane(pane);
    ASSERT_TRUE(ImageShown(pane));
  }
  void TearDown() override {
    if (pane.GetHWND()) DestroyWindow(pane.GetHWND());
    LoginWorldTest::TearDown();
  }
  static CGetBackPwdWindowUI& OpenPane(CAccountPaneHost& host) {
    host.Open();
    auto& ui = host.PaneNamed<CGetBackPwdWindowUI>(L"getBackPwdLayout");
    ui.BindControls(host);
    ui.ResetFields();
    for (const wchar_t* step : {L"GetBackPwdStep1Btn", L"GetBackPwdStep2Btn", L"GetBackPwdStep3Btn"}) {
      host.clicks[step] = [&ui, &host, step] { ui.OnStepButton(host.Find(step)); };
    }
    host.clicks[L"sentphonecode"] = [&ui] { ui.SendResetCode(); };
    host.clicks[L"refreshcheckcode_getbackpwd"] = [&ui] { ui.RefreshCheckCode(); };
    return ui;
  }
  static bool ImageShown(CAccountPaneHost& host) {
    return orva::test::PumpUntil([&] { return !host.Find(L"getBackCheckCode")->GetBkImage().IsEmpty(); });
  }
  CGetBackPwdWindowUI& Ui() { return pane.PaneNamed<CGetBackPwdWindowUI>(L"getBackPwdLayout"); }
  int Page() { return static_cast<CSliderTabLayoutUI*>(pane.Find(L"getbackpwdslider"))->GetCurSel(); }
  void Type(const wchar_t* edit, const std::string& text) {
    static_cast<CEditClearUI*>(pane.Find(edit))->SetText(Utf8ToWide(text).c_str());
  }
  void Click(const wchar_t* name) { pane.clicks.at(name)(); }
  bool Shown(const wchar_t* name) { return pane.Find(name)->IsVisible(); }
  std::wstring TextOf(const wchar_t* name) { return pane.Find(name)->GetText().Str(); }
  DuiLib::CCheckBoxUI& Box(const wchar_t* name) { return *static_cast<DuiLib::CCheckBoxUI*>(pane.Find(name)); }
  void Capture(const char* state) {
    auto& slider = *static_cast<CSliderTabLayoutUI*>(pane.Find(L"getbackpwdslider"));
    EXPECT_TRUE(orva::test::PumpUntil([&] { return !slider.IsSliding(); }));
    pane.GetPaintManager().Paint();
    orva::test::KeepCapture(pane.GetPaintManager(), state);
  }
  // Step 1 with the picture's code; true once step 2 shows.
  bool ConfirmAccount(const char* account) {
    Type(L"getbackpwdaccount", account);
    Type(L"getbackpwdcheckcode", m_accountService.LastCheckCode());
    Click(L"GetBackPwdStep1Btn");
    return orva::test::PumpUntil([&] { return Page() == 1; });
  }
  void Tick(UINT timer) {
    DuiLib::TEventUI event;
    event.Type = DuiLib::UIEVENT_TIMER;
    event.wParam = timer;
    Ui().DoEvent(event);
  }

  CAccountPaneHost pane{L"RightBar\\GetBackPwdWindow.xml", {362, 460}};
};

TEST_F(GetBackPwdTest, TheThreeStepsSetANewPasswordWithTheCodeSentToTheConfirmedPhone) {
  Type(L"getbackpwdaccount", kPhoneAccount);
  Type(L"getbackpwdcheckcode", m_accountService.LastCheckCode());
  Capture("recovery-step1");
  Click(L"GetBackPwdStep1Btn");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Page() == 1; }));
  EXPECT_TRUE(Shown(L"checkAccountInfoPhone"));
  EXPECT_FALSE(Shown(L"checkAccountInfoEmail"));
  EXPECT_EQ(TextOf(L"getbackpwdphone"), Utf8ToWide(kContactMobile));
  EXPECT_TRUE(static_cast<CEditClearUI*>(pane.Find(L"getbackpwdaccount"))->GetInputText().empty());

  Click(L"sentphonecode");
  EXPECT_TRUE(Shown(L"error_tip_getbackpwdstep2select"));
  EXPECT_EQ(TextOf(L"error_tip_getbackpwdstep2select"), account_login::Text(105004));
  EXPECT_EQ(Ui().Countdown(), 0);
  EXPECT_TRUE(pane.Find(L"sentphonecode")->IsEnabled());

  Box(L"phoneCheckBox").SetCheck(true);
  Click(L"sentphonecode");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return pane.Find(L"GetBackPwdStep2Btn")->IsEnabled(); }));
  EXPECT_FALSE(m_accountService.ResetCodeOf(kPhoneAccount).empty());
  const auto sent = m_plain.RequestsTo("/v0.1/users/actions/send_reset_password_sms");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].body.find(kContactMobile), std::string::npos) << "the code goes to the confirmed number";
  EXPECT_FALSE(pane.Find(L"sentphonecode")->IsEnabled());
  Type(L"getbackpwdstep2checkcode", m_accountService.ResetCodeOf(kPhoneAccount));
  Capture("recovery-step2");
  Click(L"GetBackPwdStep2Btn");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Page() == 2; }));

  Type(L"getbackpwdpassword", "new-pw1");
  Type(L"getbackpwdconfirmpassword", "new-pw1");
  Click(L"GetBackPwdStep3Btn");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Shown(L"GetBackPwdTipLayout"); }));
  EXPECT_EQ(m_userCentre.PasswordDigestOf(kPhoneAccount), DigestPassword(WideToAnsi(L"new-pw1")));
  EXPECT_GT(pane.Find(L"success_tip")->GetFixedWidth(), 0);
  Capture("recovery-step3");
  pane.currentPage = kRecoveryPage;
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !Shown(L"GetBackPwdTipLayout"); }));
  EXPECT_EQ(pane.panelHidden, 1);
}

TEST_F(GetBackPwdTest, AnAccountWithAnAddressOnlyCanChooseOnlyTheAddressAndTheCodeGoesThere) {
  ASSERT_TRUE(ConfirmAccount(kMailAccount));
  EXPECT_FALSE(Shown(L"checkAccountInfoPhone"));
  EXPECT_TRUE(Shown(L"checkAccountInfoEmail"));
  EXPECT_EQ(TextOf(L"getbackpwdemail"), Utf8ToWide(kMailContact));
  Box(L"phoneCheckBox").SetCheck(true);
  Click(L"sentphonecode");
  EXPECT_TRUE(Shown(L"error_tip_getbackpwdstep2select")) << "no phone to send to";
  EXPECT_TRUE(m_plain.RequestsTo("/v0.1/users/actions/send_reset_password_sms").empty());

  Box(L"phoneCheckBox").SetCheck(false);
  Box(L"emailCheckBox").SetCheck(true);
  Click(L"sentphonecode");
  EXPECT_FALSE(pane.Find(L"GetBackPwdStep2Btn")->IsEnabled()) << "no check before the send is answered";
  ASSERT_TRUE(orva::test::PumpUntil([&] { return pane.Find(L"GetBackPwdStep2Btn")->IsEnabled(); }));
  EXPECT_FALSE(m_accountService.ResetCodeOf(kMailAccount).empty());
  const auto sent = m_plain.RequestsTo("/v0.1/users/actions/send_reset_password_email");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].body.find(kMailContact), std::string::npos);

  Type(L"getbackpwdstep2checkcode", "000000x");
  Click(L"GetBackPwdStep2Btn");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Shown(L"error_tip_getbackpwdstep2"); }));
  EXPECT_EQ(Page(), 1);
  EXPECT_FALSE(TextOf(L"error_tip_getbackpwdstep2").empty());
  EXPECT_EQ(static_cast<CEditClearUI*>(pane.Find(L"getbackpwdstep2checkcode"))->GetInputText(), L"000000x");
  EXPECT_TRUE(pane.Find(L"GetBackPwdStep2Btn")->IsEnabled());
}

TEST_F(GetBackPwdTest, TheResendButtonCountsDownSixtySecondsOnThePanesTimer) {
  ASSERT_TRUE(ConfirmAccount(kPhoneAccount));
  Box(L"phoneCheckBox").SetCheck(true);
  Click(L"sentphonecode");
  ASSERT_EQ(Ui().Countdown(), CGetBackPwdWindowUI::kResendSeconds);
  for (int left = CGetBackPwdWindowUI::kResendSeconds - 1; left > 0; --left) {
    Tick(CGetBackPwdWindowUI::kCountdownTimer);
    ASSERT_EQ(TextOf(L"sentphonecode"), account_login::TextWithNumber(105017, left));
    ASSERT_FALSE(pane.Find(L"sentphonecode")->IsEnabled());
  }
  Tick(CGetBackPwdWindowUI::kCountdownTimer);
  EXPECT_EQ(TextOf(L"sentphonecode"), account_login::Text(105016));
  EXPECT_TRUE(pane.Find(L"sentphonecode")->IsEnabled());
}

TEST_F(GetBackPwdTest, EachStepShowsWhatItRefusesBeforeSending) {
  struct Case {
    const wchar_t* button;
    std::vector<std::pair<const wchar_t*, std::string>> typed;
    std::vector<const wchar_t*> tips;
    int text;
  };
  const std::string code = "c0de";
  const Case cases[] = {
      {L"GetBackPwdStep1Btn", {{L"getbackpwdaccount", ""}, {L"getbackpwdcheckcode", code}},
       {L"error_tip_getbackpwdaccount"}, 105000},
      {L"GetBackPwdStep1Btn", {{L"getbackpwdaccount", "12800000000"}}, {L"error_tip_getbackpwdaccount"}, 105001},
      {L"GetBackPwdStep1Btn", {{L"getbackpwdaccount", "1380000000"}}, {L"error_tip_getbackpwdaccount"}, 105001},
      {L"GetBackPwdStep1Btn", {{L"getbackpwdaccount", "a.b@c"}}, {L"error_tip_getbackpwdaccount"}, 105002},
      {L"GetBackPwdStep1Btn", {{L"getbackpwdaccount", kMailAccount}, {L"getbackpwdcheckcode", ""}},
       {L"error_tip_getbackpwdcheckcode"}, 105003},
      {L"GetBackPwdStep3Btn", {{L"getbackpwdpassword", ""}, {L"getbackpwdconfirmpassword", "pw0001"}},
       {L"error_tip_getbackpwdstep3password"}, 105006},
      {L"GetBackPwdStep3Btn", {{L"getbackpwdpassword", "pw001"}}, {L"error_tip_getbackpwdstep3password"}, 105007},
      {L"GetBackPwdStep3Btn", {{L"getbackpwdpassword", "pw0001"}, {L"getbackpwdconfirmpassword", ""}},
       {L"error_tip_getbackpwdstep3confirmpassword"}, 105008},
      {L"GetBackPwdStep3Btn", {{L"getbackpwdconfirmpassword", "pw001"}},
       {L"error_tip_getbackpwdstep3confirmpassword"}, 105009},
      {L"GetBackPwdStep3Btn", {{L"getbackpwdconfirmpassword", "pw0002"}},
       {L"error_tip_getbackpwdstep3password", L"error_tip_getbackpwdstep3confirmpassword"}, 105010},
  };
  const wchar_t* allTips[] = {L"error_tip_getbackpwdaccount", L"error_tip_getbackpwdcheckcode",
                              L"error_tip_getbackpwdstep1", L"error_tip_getbackpwdstep3password",
                              L"error_tip_getbackpwdstep3confirmpassword", L"error_tip_getbackpwdstep3"};
  auto& slider = *static_cast<CSliderTabLayoutUI*>(pane.Find(L"getbackpwdslider"));
  for (const Case& c : cases) {
    slider.SelectItemAnimated(std::wstring_view(c.button) == L"GetBackPwdStep1Btn" ? 0 : 2, false, true);
    for (const auto& [edit, text] : c.typed) Type(edit, text);
    Click(c.button);
    for (const wchar_t* tip : allTips) {
      const bool expected = std::find(c.tips.begin(), c.tips.end(), std::wstring_view(tip)) != c.tips.end();
      EXPECT_EQ(Shown(tip), expected) << c.text << " " << WideToUtf8(tip);
      if (expected) {
        EXPECT_EQ(TextOf(tip), account_login::Text(c.text));
      }
    }
    EXPECT_TRUE(pane.Find(c.button)->IsEnabled());
    for (const wchar_t* tip : allTips) pane.Find(tip)->SetVisible(false);
  }
  EXPECT_TRUE(m_plain.RequestsTo("/v0.1/users/actions/confirm_account").empty());
  EXPECT_TRUE(m_plain.RequestsTo("/v0.1/users/actions/modify_password_bytemppwd").empty());
}

TEST_F(GetBackPwdTest, APaneDestroyedWithItsRequestOutIsNeverReached) {
  {
    CAccountPaneHost other{L"RightBar\\GetBackPwdWindow.xml", {362, 460}};
    OpenPane(other);
    ASSERT_TRUE(ImageShown(other));
    static_cast<CEditClearUI*>(other.Find(L"getbackpwdaccount"))->SetText(Utf8ToWide(kPhoneAccount).c_str());
    static_cast<CEditClearUI*>(other.Find(L"getbackpwdcheckcode"))->SetText(L"c0de");
    other.clicks.at(L"GetBackPwdStep1Btn")();
    DestroyWindow(other.GetHWND());
  }
  // The gone pane's request was cancelled or its reply dropped; the next pane's replies still arrive.
  Click(L"refreshcheckcode_getbackpwd");
  const std::wstring before = pane.Find(L"getBackCheckCode")->GetBkImage().Str();
  ASSERT_TRUE(orva::test::PumpUntil([&] { return pane.Find(L"getBackCheckCode")->GetBkImage().Str() != before; }));
}

}  // namespace
