// The registration pane against the loopback account service: the rules for
// what was typed as one table, a taken name shown as the name field is left,
// a refusal that brings a new check-code picture, and a registration that
// makes an account, empties the pane and starts the host's timer 1088.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/login/pane_texts.h"
#include "account/login/register_window_ui.h"
#include "tests/account/login/login_world_test.h"

namespace {

using orva::test::CAccountPaneHost;

// Drives the registration pane through its named controls and button handlers, then reads back the
// tips, texts, picture and busy state. The fixture opens the pane with one name already registered
// and a first check-code picture loaded, so a test can fill the fields and submit at once. Replies
// are awaited by pumping messages, and the requests that reached the service are counted to prove
// what was or was not sent.
constexpr char kTakenName[] = "13700000001";

class RegisterWindowTest : public orva::test::LoginWorldTest {
 protected:
  void SetUp() override {
    LoginWorldTest::SetUp();
    // This account is what makes kTakenName a name in use, both for the check on leaving the field
    // and for the refusal.
    m_userCentre.AddTeacher({kTakenName, DigestPassword(WideToAnsi(L"pw0001")), 78, R"({"user_id":78})"});
    pane.Open();
    Ui().BindControls(pane);
    Ui().ResetFields();
    // Tests press the button by calling this handler out of the map with at(), which throws if no
    // handler was set under the name.
    pane.clicks[L"RegisterBtn"] = [this] { Ui().SubmitRegister(); };
    pane.clicks[L"refreshcheckcode"] = [this] { Ui().RefreshCheckCode(); };
    // With the first picture in place a check code exists, and a later picture can be told from
    // this one.
    ASSERT_TRUE(orva::test::PumpUntil([&] { return !Image().empty(); }));
  }
  void TearDown() override {
    // The pane's window goes first, while the session and the cloud set up by the base fixture are
    // still there.
    if (pane.GetHWND()) DestroyWindow(pane.GetHWND());
    LoginWorldTest::TearDown();
  }
  CRegisterWindowUI& Ui() { return pane.PaneNamed<CRegisterWindowUI>(L"registerLayout"); }
  std::wstring Image() { return pane.Find(L"checkcodeimage")->GetBkImage().Str(); }
  CEditClearUI& Edit(const wchar_t* name) { return *static_cast<CEditClearUI*>(pane.Find(name)); }
  void Fill(const std::string& name, const std::string& password, const std::string& again, const std::string& code) {
    Edit(L"registerusername").SetText(Utf8ToWide(name).c_str());
    Edit(L"registerpassword").SetText(Utf8ToWide(password).c_str());
    Edit(L"registerconfirmpassword").SetText(Utf8ToWide(again).c_str());
    Edit(L"checkcode").SetText(Utf8ToWide(code).c_str());
  }
  bool Shown(const wchar_t* name) { return pane.Find(name)->IsVisible(); }
  std::wstring TextOf(const wchar_t* name) { return pane.Find(name)->GetText().Str(); }
  // Paints before keeping the picture, so that it shows the pane's current state and not one from
  // before a pending repaint.
  void Capture(const char* state) {
    pane.GetPaintManager().Paint();
    orva::test::KeepCapture(pane.GetPaintManager(), state);
  }
  // Counts what reached the service, so a request sent without any visible sign in the pane is
  // noticed too.
  size_t RegistrationsSent() const { return m_plain.RequestsTo("/v0.1/c/users").size(); }

  CAccountPaneHost pane{L"RightBar\\RegisterWindow.xml", {362, 520}};
};

TEST_F(RegisterWindowTest, WhatWasTypedIsCheckedFieldByFieldBeforeAnythingIsSent) {
  struct Case {
    std::string name, password, again, code;
    std::vector<const wchar_t*> tips;
    // Id of the message expected in each of the tips the row lists.
    int text;
  };
  // The first field that fails decides the tip. An empty password gives 107006 although it also
  // differs from the repeat, and an empty repeat gives 107008, not the mismatch 107009, which
  // marks both fields. The limits show in near misses: ten digits or a number starting with 128 is
  // refused, five password characters are too few where six pass, and a dot before the @ is
  // refused while a_b-c passes.
  const Case cases[] = {
      {"", "pw0001", "pw0001", "c", {L"error_tip_registerusername"}, 107003},
      {"12800000000", "pw0001", "pw0001", "c", {L"error_tip_registerusername"}, 107004},
      {"1380000000", "pw0001", "pw0001", "c", {L"error_tip_registerusername"}, 107004},
      {"teacher", "pw0001", "pw0001", "c", {L"error_tip_registerusername"}, 107005},
      {"a.b@school.cn", "pw0001", "pw0001", "c", {L"error_tip_registerusername"}, 107005},
      {"a_b-c@mail.school.cn", "", "pw0001", "c", {L"error_tip_registerpassword"}, 107006},
      {"13800000000", "pw001", "pw001", "c", {L"error_tip_registerpassword"}, 107007},
      {"13800000000", "pw0001", "", "c", {L"error_tip_registerconfirmpassword"}, 107008},
      {"13800000000", "pw0001", "pw0002", "c",
       {L"error_tip_registerpassword", L"error_tip_registerconfirmpassword"}, 107009},
      {"13800000000", "pw0001", "pw0001", "", {L"error_tip"}, 107010},
  };
  const wchar_t* allTips[] = {L"error_tip_registerusername", L"error_tip_registerpassword",
                              L"error_tip_registerconfirmpassword", L"error_tip", L"error_tip_net"};
  for (const Case& c : cases) {
    Fill(c.name, c.password, c.again, c.code);
    pane.clicks.at(L"RegisterBtn")();
    // The pane is not reset between rows, so all the tips are looked at: one left over from the
    // row before counts as a failure.
    for (const wchar_t* tip : allTips) {
      // The view makes find compare the texts; two pointers to equal literals need not be equal.
      const bool expected = std::find(c.tips.begin(), c.tips.end(), std::wstring_view(tip)) != c.tips.end();
      EXPECT_EQ(Shown(tip), expected) << c.text << " " << WideToUtf8(tip);
      if (expected) {
        EXPECT_EQ(TextOf(tip), account_login::Text(c.text));
      }
    }
    // A refusal made in the pane itself must leave it ready for the next press.
    EXPECT_TRUE(pane.Find(L"RegisterBtn")->IsEnabled());
    EXPECT_FALSE(Ui().IsBusy());
  }
  Capture("registration-tip");
  EXPECT_EQ(RegistrationsSent(), 0u);
}

TEST_F(RegisterWindowTest, LeavingTheNameFieldTellsAtOnceWhetherTheNameIsTaken) {
  // The taken name comes first, so the second round also proves that the tip goes away again for a
  // free name.
  for (const char* name : {kTakenName, "13900000001"}) {
    const bool taken = std::string(name) == kTakenName;
    // The focus has to be in the name field first, because moving it to the password field is what
    // starts the check.
    Edit(L"registerusername").SetFocus();
    Edit(L"registerusername").SetText(Utf8ToWide(name).c_str());
    // Taken before the focus moves, so the wait is for one more request than the rounds so far
    // have sent.
    const size_t asked = m_plain.RequestsTo("/v0.1/users/actions/loginname_exists").size();
    Edit(L"registerpassword").SetFocus();
    ASSERT_TRUE(orva::test::PumpUntil(
        [&] { return m_plain.RequestsTo("/v0.1/users/actions/loginname_exists").size() == asked + 1; }));
    if (taken) {
      ASSERT_TRUE(orva::test::PumpUntil([&] { return Shown(L"error_tip_registerusername"); }));
      EXPECT_EQ(TextOf(L"error_tip_registerusername"), account_login::Text(107002));
    } else {
      // A free name brings up no tip that could be waited for, so another request's reply marks
      // the moment to look.
      orva::test::SHeard heard;
      GetCloudUserService()->GetCheckCode(heard.Delegate());  // a later reply: the check's has been handled
      ASSERT_TRUE(orva::test::PumpUntil([&] { return !heard.bodies.empty(); }));
      EXPECT_FALSE(Shown(L"error_tip_registerusername"));
      EXPECT_TRUE(Shown(L"checkcodeLayout"));
    }
  }
  EXPECT_EQ(RegistrationsSent(), 0u);
}

TEST_F(RegisterWindowTest, ARefusalShowsTheServicesReasonAndANewCheckCode) {
  const std::wstring before = Image();
  // The check code is the right one, which leaves the taken name as the reason for the refusal.
  Fill(kTakenName, "pw0001", "pw0001", m_accountService.LastCheckCode());
  pane.clicks.at(L"RegisterBtn")();
  // No messages are pumped between the press and this check, so it sees the pane with its request
  // still open.
  EXPECT_FALSE(pane.Find(L"RegisterBtn")->IsEnabled());
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Shown(L"error_tip"); }));
  EXPECT_FALSE(TextOf(L"error_tip").empty());
  EXPECT_TRUE(pane.Find(L"RegisterBtn")->IsEnabled());
  // An empty picture also differs from the old one, so both conditions are needed to know that a
  // new one has arrived.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !Image().empty() && Image() != before; }));
}

TEST_F(RegisterWindowTest, ARegistrationMakesTheAccountEmptiesThePaneAndClosesThePanelASecondLater) {
  // The counter is static and outlives a test, so a count left by an earlier window would upset
  // the wait for exactly one below.
  CAccountPaneHost::timersFired = 0;
  const std::wstring before = Image();
  Fill("new_teacher@school.cn", "pw0001", "pw0001", m_accountService.LastCheckCode());
  pane.clicks.at(L"RegisterBtn")();
  EXPECT_TRUE(Ui().IsBusy());
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Shown(L"RegisterTipLayout"); }));
  EXPECT_TRUE(m_userCentre.HasTeacher("new_teacher@school.cn"));
  for (const wchar_t* edit : {L"registerusername", L"registerpassword", L"registerconfirmpassword", L"checkcode"}) {
    EXPECT_TRUE(Edit(edit).GetInputText().empty()) << WideToUtf8(edit);
  }
  EXPECT_FALSE(Ui().IsBusy());
  // Success replaces the picture just as a refusal does.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !Image().empty() && Image() != before; }));
  Capture("registration-success");
  ASSERT_TRUE(orva::test::PumpUntil([] { return CAccountPaneHost::timersFired == 1; }));
  EXPECT_EQ(CAccountPaneHost::lastTimer, kRegisteredTimer);
  EXPECT_TRUE(StatisticsEventSent(1402));
}

}  // namespace
