// The login pane against the loopback user centre: a refusal shows the user
// centre's reason under the password, a user centre that does not answer
// shows the network tip, and a complete session asks the module rights of
// the account that logged in.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "account/store/saved_accounts.h"
#include "platform/dui/check_box_ui.h"
#include "tests/account/login/login_world_test.h"

namespace {

using LoginReplyTest = orva::test::LoginWorldTest;

// The tip must carry the message the user centre sent, not a fixed text of the pane. After the
// refusal the pane has to be ready for another try: the button is enabled and no login is running.
TEST_F(LoginReplyTest, ARefusedPasswordShowsTheUserCentresReasonUnderThePassword) {
  TypeAndLogIn(L"t01", L"wrong");
  ASSERT_TRUE(TipShown(L"error_tip_password"));
  EXPECT_EQ(host.Find(L"error_tip_password")->GetText().Str(), GetCloudUserService()->GetLastErrorMessage());
  // The comparison above would also hold if both texts were empty, so this check makes sure that
  // there was a reason to show.
  EXPECT_FALSE(host.Find(L"error_tip_password")->GetText().IsEmpty());
  EXPECT_TRUE(host.Find(L"LoginBtn")->IsEnabled());
  EXPECT_FALSE(host.Pane().IsLoggingIn());
  // The module rights are asked only for a session, so a refused password must leave this list
  // empty.
  EXPECT_TRUE(rights.asked.empty());
}

TEST_F(LoginReplyTest, AUserCentreThatDoesNotAnswerShowsTheNetworkTip) {
  // The address is changed before the login is sent. Nothing is expected to listen on port 1 of
  // the loopback address, so the connection fails without any outside network.
  PlatformHosts().ucHost = L"127.0.0.1:1";
  TypeAndLogIn(L"t01", L"pw");
  ASSERT_TRUE(TipShown(L"error_tip_net"));
  // Here no server supplied a reason, so the text comes from the language table, unlike the
  // password tip in the test above.
  EXPECT_EQ(host.Find(L"error_tip_net")->GetText().Str(), DuiLib::CLanguage::GetText(106004).Str());
  EXPECT_TRUE(host.Find(L"LoginBtn")->IsEnabled());
}

TEST_F(LoginReplyTest, ACompleteSessionAsksTheRightsOfTheAccountThatLoggedIn) {
  TypeAndLogIn(L"t01", L"pw");
  // The request for the rights is made while messages are pumped, so the list is awaited and not
  // read directly after the login.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !rights.asked.empty(); }));
  // Comparing with a list of one name also shows that the rights were not asked a second time up
  // to this point.
  EXPECT_EQ(rights.asked, std::vector<std::wstring>{L"t01"});
  EXPECT_TRUE(StatisticsEventSent(1401));
  EXPECT_FALSE(host.Find(L"error_tip_password")->IsVisible());
}

TEST_F(LoginReplyTest, OnceTheRightsAnswerTheSavedSelectionIsReadTheWelcomeShowsAndTheHostsTimerRuns) {
  // The path has seven fields separated by slashes. The sixth, guid-8f3a, comes back below as the
  // chapter and the seventh, Grade 7, as the grade's text.
  m_plain.Answer("GET", "/v0.1/getChapter",
                 orva::test::cloudsim::Reply::Json(R"({"chapter":"P2/G7/S3/E1/E1-2/guid-8f3a/Grade 7"})"));
  GetAppSettings()->WriteString(setting::kChapterHost, Utf8ToWide(m_plain.Address()));
  TypeAndLogIn(L"t01", L"pw");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !rights.asked.empty(); }));
  // The test plays the rights service. The login stays open until this stored callback is called,
  // which lets the test choose the moment when the chapter service is asked.
  rights.answered(nullptr);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return host.Find(L"LoginTipLayout")->IsVisible(); }));
  EXPECT_EQ(host.Find(L"LoginTip")->GetText().Str(), L"Welcome, Real!");
  EXPECT_GT(host.Find(L"LoginTip")->GetFixedWidth(), 0);
  EXPECT_TRUE(host.Find(L"LoginBtn")->IsEnabled());
  EXPECT_FALSE(host.Pane().IsLoggingIn());
  EXPECT_EQ(host.Pane().SavedSelection().chapterGuid, L"guid-8f3a");
  EXPECT_EQ(host.Pane().SavedSelection().gradeText, L"Grade 7");
  // The fields of the selection are kept as soon as they are read. Pending is a separate state,
  // and having the fields alone does not set it.
  EXPECT_FALSE(host.Pane().IsSelectionPending());
  host.GetPaintManager().Paint();
  orva::test::KeepCapture(host.GetPaintManager(), "login-welcome");
  // The counter is static and shared by the hosts, so the exact 1 relies on no earlier timer
  // having been counted. The host's procedure stops the timer as it fires, so a repeating timer
  // adds one only.
  ASSERT_TRUE(orva::test::PumpUntil([] { return orva::test::CLoginPaneHost::timersFired == 1; }));
  EXPECT_EQ(orva::test::CLoginPaneHost::lastTimer, kLoginCompletedTimer);
}

TEST_F(LoginReplyTest, TheAccountIsSavedWithItsPasswordOnlyWhenTheTeacherAskedForIt) {
  // With the chapter service out of reach no selection can be restored, and the login still has to
  // complete and save the account.
  GetAppSettings()->WriteString(setting::kChapterHost, L"127.0.0.1:1");
  for (bool remember : {false, true}) {
    static_cast<DuiLib::CCheckBoxUI*>(host.Find(L"SavePassword"))->SetCheck(remember, false);
    // Without this the second pass would find the name left by the first and call the answer of a
    // login that is already over.
    rights.asked.clear();
    // The trailing at sign names no organisation, so the name is split into t01 and an empty
    // organisation and is saved below as plain t01.
    TypeAndLogIn(L"t01@", L"pw");
    ASSERT_TRUE(orva::test::PumpUntil([&] { return !rights.asked.empty(); }));
    rights.answered(nullptr);
    ASSERT_TRUE(orva::test::PumpUntil([&] { return !host.Pane().IsLoggingIn(); }));
    std::array<wchar_t, kSavedTextBuffer> name{}, password{};
    std::vector<SavedAccount> saved;
    ASSERT_TRUE(ReadAccountFile(name.data(), password.data(), saved));
    EXPECT_EQ(saved.front().name, L"t01");
    EXPECT_EQ(saved.front().password, remember ? L"pw" : L"");
    EXPECT_EQ(saved.front().savePassword, remember);
    auto* passwordEdit = static_cast<CEditClearUI*>(host.Find(L"password"));
    // The edit follows the same choice as the file: it keeps the password when it was saved and is
    // emptied when it was not.
    EXPECT_EQ(passwordEdit->GetInputText().empty(), !remember);
    GetCloudUserService()->ClearLoginInfo();
  }
}

TEST_F(LoginReplyTest, WithoutTheUserCentreTheCachedSessionOpensForTheRightPasswordOnly) {
  TypeAndLogIn(L"t01", L"pw");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !rights.asked.empty(); }));
  // The session has to be written to the cache before it is cleared from memory, because the
  // logins below have only the cache to open it from.
  ASSERT_TRUE(GetCloudUserService()->SaveCurrentUser());
  GetCloudUserService()->ClearLoginInfo();
  PlatformHosts().ucHost = L"127.0.0.1:1";

  TypeAndLogIn(L"t01", L"wrong");
  ASSERT_TRUE(TipShown(L"error_tip_net"));
  EXPECT_EQ(host.explorersHidden, 0);
  // The first login stopped while waiting for the rights and so saved no account, and the wrong
  // password must not save one either.
  EXPECT_FALSE(std::filesystem::exists(AccountFilePath()));

  TypeAndLogIn(L"t01", L"pw");
  // No rights are answered here. The cached session completes the login by itself, which shows in
  // the explorers being hidden.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return host.explorersHidden == 1; }));
  EXPECT_EQ(host.listBarRefreshed, 1);
  // The login succeeded without the network, yet the tip stays, so the user can see that the user
  // centre was not reached.
  EXPECT_TRUE(host.Find(L"error_tip_net")->IsVisible());
  EXPECT_TRUE(host.Find(L"LoginBtn")->IsEnabled());
  EXPECT_FALSE(host.Pane().IsLoggingIn());
  EXPECT_EQ(GetCloudUserService()->GetUserName(), L"t01");
  EXPECT_EQ(GetCloudUserService()->loginSource, 0);
  std::array<wchar_t, kSavedTextBuffer> name{}, password{};
  std::vector<SavedAccount> saved;
  ASSERT_TRUE(ReadAccountFile(name.data(), password.data(), saved));
  EXPECT_EQ(saved.front().name, L"t01");
  EXPECT_TRUE(saved.front().password.empty());
}

TEST_F(LoginReplyTest, AReplyAfterThePaneIsGoneReachesNoPane) {
  TypeAndLogIn(L"t01", L"wrong");
  // The window is destroyed right after the login is sent, with the reply still to be handled.
  DestroyWindow(host.GetHWND());
  // The wait proves that the reply did arrive. Nothing of the pane can be checked any more, so the
  // test passes when handling the reply does not touch it.
  ASSERT_TRUE(orva::test::PumpUntil([] { return !GetCloudUserService()->GetLastErrorMessage().empty(); }));
}

TEST_F(LoginReplyTest, APhoneHandOverLogsInAndOneTheSessionRefusesSaysSoWithTheButtonUsable) {
  EXPECT_EQ(host.Pane().OnPhoneLogin(nullptr), 0);
  EXPECT_TRUE(host.Find(L"error_tip_net")->IsVisible());
  EXPECT_EQ(host.Find(L"error_tip_net")->GetText().Str(), DuiLib::CLanguage::GetText(106008).Str());
  EXPECT_TRUE(host.Find(L"LoginBtn")->IsEnabled());

  // The simulated user centre opens the session itself, so it knows the key and token that the
  // phone then hands over.
  const Json::Value session = m_userCentre.OpenSessionFor("t01");
  auto offered = orva::test::Handover(kTeacherId, Utf8ToWide(session["mac_key"].asString()),
                                      Utf8ToWide(session["access_token"].asString()));
  EXPECT_EQ(host.Pane().OnPhoneLogin(offered.get()), 1);
  EXPECT_FALSE(host.Find(L"error_tip_net")->IsVisible());
  EXPECT_FALSE(host.Find(L"LoginBtn")->IsEnabled());
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !rights.asked.empty(); }));

  auto again = orva::test::Handover(kTeacherId, L"k", L"t");
  // The result is 1 although the login fails: it says that a hand-over was taken, and only a null
  // one gives 0. The refusal is seen in the tip and in the button being enabled again.
  EXPECT_EQ(host.Pane().OnPhoneLogin(again.get()), 1);
  EXPECT_TRUE(host.Find(L"error_tip_net")->IsVisible());
  EXPECT_EQ(host.Find(L"error_tip_net")->GetText().Str(), DuiLib::CLanguage::GetText(106007).Str());
  EXPECT_TRUE(host.Find(L"LoginBtn")->IsEnabled());
}

}  // namespace
