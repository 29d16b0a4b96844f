// The teacher on a real frame's head button: login states, the account pop-up
// under the button, the avatar and the logout, as the account side announces
// them on the event bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "account/client/zv_cloud_user.h"
#include "account/profile/user_relogin.h"
#include "app/settings/app_settings.h"
#include "cloud/statistics/statistics.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/paint_manager_ui.h"
#include "account/services/config_command_manager.h"
#include "tests/app/frame/routing/cloud_routing_fixture.h"
#include "tests/app/frame/routing/routing_fixture.h"
#include "tests/support/cloudsim/statistics_module.h"

namespace orva::test {
namespace {

// The signed-in user and the statistics id are shared objects that outlive a test, so anything a
// test puts there has to be taken back in TearDown or the next test starts logged in.
class AccountCaptionTest : public RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    // The empty wide literal joins the macro's literal into one wide string, which the resource
    // path needs.
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    ASSERT_NE(frame->m_pBtnHead, nullptr);
  }
  void TearDown() override {
    CZVCloudUser& user = User();
    user.userId = 0;
    user.loginSource = -1;
    user.nickName.clear();
    user.userName.clear();
    user.headPhotoPath.clear();
    user.usersInfo.clear();
    user.libraryAuthorizations.Clear();
    // The statistics object holds a user id of its own that follows login announcements, so
    // clearing the session user alone would leave 42 here.
    CStatistics::GetInstance()->SetUserId(0);
    RoutingTest::TearDown();
  }
  static CZVCloudUser& User() { return *GetCloudUserService(); }
  // Fills in the session only and announces nothing; the caption follows once a test broadcasts
  // the login state.
  void LogIn(const std::wstring& nick, const std::wstring& name) {
    User().userId = 42;
    User().nickName = nick;
    User().userName = name;
  }
  void LoginState(int state, int interactive) { BroadcastEvent(event_id::kLoginStateChanged, state, interactive); }
  std::wstring HeadText() const { return frame->m_pBtnHead->text; }
  // The rectangle is in screen coordinates, and stays all zero when no pop-up window exists.
  RECT PopupRect() const {
    RECT rect{};
    ::GetWindowRect(frame->m_hReLoginWnd, &rect);
    return rect;
  }
};

// The head text is the nickname, or the user name where the nickname is empty, followed by text
// 136031: user "li" without a nickname gives "li" plus that text. The user is stored only for a
// login whose interactive flag is 0, and a running slide show holds back the pop-up but not the
// storing.
TEST_F(AccountCaptionTest, ALoginStateShowsTheTeacherAndStoresOnlyARestoredUser) {
  const struct {
    const char* what;
    bool loggedIn;
    const wchar_t* nick;
    int interactive;
    bool showRunning;
    std::wstring head;
    bool popup;
    bool stored;
  } rows[] = {
      {"nobody logged in", false, L"", 0, false, Text(136016), false, false},
      {"a restored login", true, L"Ms Li", 0, false, L"Ms Li" + Text(136031), true, true},
      {"an interactive login", true, L"Ms Li", 1, false, L"Ms Li" + Text(136031), true, false},
      {"no nickname", true, L"", 0, false, L"li" + Text(136031), true, true},
      {"during a slide show", true, L"Ms Li", 0, true, L"Ms Li" + Text(136031), false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The rows share one session, so without this the entry stored by the restored login would
    // still be counted in the interactive row, which expects none.
    User().usersInfo.clear();
    User().userId = 0;
    if (row.loggedIn) LogIn(row.nick, L"li");
    control.showWindowValid = row.showRunning;
    // The old pop-up goes and its handle is cleared, so a visible window can come only from this
    // row's broadcast. For a row without a pop-up the handle stays null, and IsWindowVisible
    // answers FALSE for it.
    if (frame->m_hReLoginWnd) ::DestroyWindow(frame->m_hReLoginWnd);
    frame->m_hReLoginWnd = nullptr;
    LoginState(0, row.interactive);
    EXPECT_EQ(HeadText(), row.head);
    EXPECT_EQ(::IsWindowVisible(frame->m_hReLoginWnd) != FALSE, row.popup);
    EXPECT_EQ(User().usersInfo.count(L"li") == 1, row.stored);
    EXPECT_EQ(CStatistics::GetInstance()->UserId(), row.loggedIn ? 42 : 0);
    EXPECT_EQ(GetAppSettings()->ReadString(setting::kIsVIP), row.loggedIn ? L"false" : L"");
  }
}

// An authorization makes the pop-up taller by a different amount in each state: 320 to 363 in
// state 0, but 283 to 320 in state 2.
TEST_F(AccountCaptionTest, ThePopupHangsUnderTheHeadButtonAsTallAsItsRows) {
  LogIn(L"Ms Li", L"li");
  const struct {
    int state;
    bool schools;
    int height;
  } rows[] = {{0, false, 320}, {0, true, 363}, {5, false, 320}, {2, false, 283}, {2, true, 320}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "state " << row.state << ", schools " << row.schools);
    // The state 5 row follows one with a school, so the authorization has to go before its height
    // is measured.
    User().libraryAuthorizations.Clear();
    if (row.schools) User().libraryAuthorizations.Put(8, CLibraryAuthorization{0, 1, 8});
    LoginState(row.state, 1);
    ASSERT_NE(frame->m_accountCaption.Popup(), nullptr);
    RECT frameRect{};
    ::GetWindowRect(frameWindow, &frameRect);
    const RECT& head = frame->m_pBtnHead->rect;
    const RECT popup = PopupRect();
    // The button's rectangle is relative to the frame, hence the frame's origin is added. The
    // pop-up starts 63 left of the button's middle: with the frame at 0 and a button from 100 to
    // 180, that is 100 + 40 - 63 = 77.
    EXPECT_EQ(popup.left, frameRect.left + head.left + (head.right - head.left) / 2 - 63);
    // The pop-up overlaps the button's lower edge by 5, so a button ending at 50 gives a top of
    // 45.
    EXPECT_EQ(popup.top, frameRect.top + head.bottom - 5);
    EXPECT_EQ(popup.right - popup.left, 204);
    EXPECT_EQ(popup.bottom - popup.top, row.height);
  }
  // Kept before the second call, because the frame's handle then names the new window and the old
  // one could no longer be checked.
  const HWND last = frame->m_hReLoginWnd;
  frame->m_accountCaption.ShowReLoginPopup();
  EXPECT_FALSE(::IsWindow(last)) << "a new pop-up takes the place of the one shown";
  EXPECT_TRUE(::IsWindow(frame->m_hReLoginWnd));
}

// The nickname editor of the pop-up saves a new nickname and then posts 10032 without it.
TEST_F(AccountCaptionTest, ANicknameChangeShowsThePopupsNicknameOnTheHeadButton) {
  LogIn(L"Ms Li", L"li");
  EXPECT_EQ(::SendMessage(frameWindow, 10032, 0, 0), 1);
  EXPECT_EQ(HeadText(), L"Ms Li" + Text(136031)) << "without a pop-up the session's name";
  LoginState(0, 1);
  // Changed after the pop-up was made, so the two names differ; the caption keeping "Ms Li" shows
  // that the pop-up's name wins while a pop-up exists.
  User().nickName = L"changed in the session only";
  EXPECT_EQ(::SendMessage(frameWindow, 10032, 0, 0), 1);
  EXPECT_EQ(HeadText(), L"Ms Li" + Text(136031));
}

TEST_F(AccountCaptionTest, TheAvatarIsMadeRoundForTheHeadButtonAndThePopup) {
  const std::filesystem::path picture = Root() / "avatar.png";
  // The copy lies in the test's own folder, so the user's picture is a separate file from the skin
  // resource.
  std::filesystem::copy_file(L"" ORVA_RESOURCES_DIR L"Skins/UserRelogin/icon_loginX.png", picture);
  LogIn(L"Ms Li", L"li");
  User().headPhotoPath = picture.wstring();
  LoginState(0, 1);
  // The frame keeps the path of the picture it made, which must be a file other than the teacher's
  // own.
  const std::wstring round = frame->m_strAvatarPath;
  EXPECT_NE(round, picture.wstring());
  EXPECT_TRUE(std::filesystem::exists(round));
  ImageSlot icon = frame->m_pBtnHead->iconImages[0].slot;
  // The slot points to an image pointer, so both levels are checked, the outer one first because
  // the next line dereferences it.
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(*icon, nullptr);
  EXPECT_EQ(frame->m_pBtnHead->iconBox.right, 42);
  EXPECT_EQ(frame->m_pBtnHead->iconBox.bottom, 42);
  // An empty path counts as success and makes the frame forget the rounded picture.
  EXPECT_TRUE(frame->m_accountCaption.UpdateHeadAvatar(L""));
  EXPECT_TRUE(frame->m_strAvatarPath.empty());
}

TEST_F(AccountCaptionTest, ALogoutResetsTheCaptionAndForgetsTheTeachersRights) {
  LogIn(L"Ms Li", L"li");
  LoginState(0, 1);
  // One default entry is enough: the list is then not empty, so finding it empty after the logout
  // shows that it was cleared.
  const std::vector<SModuleRight> rights(1);
  GetAppSettings()->ApplyModuleRights(&rights);
  BroadcastEvent(event_id::kLoggedOut, 0, 0);
  EXPECT_EQ(HeadText(), Text(136016));
  EXPECT_TRUE(GetAppSettings()->ModuleRights().empty());
  EXPECT_EQ(CStatistics::GetInstance()->UserId(), 0);
  ImageSlot icon = frame->m_pBtnHead->iconImages[0].slot;
  // Slots are compared, not pictures, so the button must refer to the cache's own entry for the
  // logged-out head.
  EXPECT_EQ(icon, SkinImageCache::GetInstance()->GetImage(L"head_normal.png"));
}

// A module-rights manager whose teacher is a member.
struct SMemberRights : IConfigCommandManager {
  void ResetLaserPenRight() override {}
  void RequestIsAuth(const std::wstring&) override {}
  DuiLib::CEventSource& RightsAnswered() override { return answered; }
  // The one answer that matters here: it leads to the VIP setting "true" and the crown.
  bool HasVipEntries() override { return true; }
  DuiLib::CEventSource answered;
};

// The head button wore the member's crown from its making, before anyone had logged in.
TEST_F(AccountCaptionTest, OnlyALoggedInMemberWearsTheCrownAndIsWrittenAsVip) {
  // Reads the button anew at each call, so one lambda serves before the login, after it and after
  // the logout.
  const auto crowned = [&] { return frame->m_pBtnHead->badgeImages[0].slot != nullptr; };
  EXPECT_FALSE(crowned()) << "nobody logged in yet";
  LogIn(L"Ms Li", L"li");
  LoginState(0, 1);
  EXPECT_FALSE(crowned()) << "a teacher who is no member";
  SMemberRights member;
  InstallConfigCommandManager(&member);
  LoginState(0, 1);
  // The manager is a local object, so its pointer is taken out before the test ends. The crown is
  // still there afterwards, which shows that it was settled when the login state was handled.
  InstallConfigCommandManager(nullptr);
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kIsVIP), L"true");
  EXPECT_TRUE(crowned());
  EXPECT_EQ(frame->m_pBtnHead->badgeBox.left, 10);
  BroadcastEvent(event_id::kLoggedOut, 0, 0);
  EXPECT_FALSE(crowned()) << "after the logout";
}

class AccountCaptionCloudTest : public CloudRoutingTest {
 protected:
  void TearDown() override {
    CZVCloudUser& user = *GetCloudUserService();
    user.userId = 0;
    user.libraryAuthorizations.Clear();
    CStatistics::GetInstance()->SetUserId(0);
    CloudRoutingTest::TearDown();
  }
  std::vector<std::string> Sent(const std::string& path) const {
    std::vector<std::string> bodies;
    for (const auto& request : server.RequestsTo(path)) bodies.push_back(request.body);
    return bodies;
  }
  // The statistics records are form lines "data={...}" holding the event id.
  bool Reported(int32_t eventId) const {
    // The closing comma ends the number, so looking for 1404 does not also match 14040.
    const std::string wanted = "\"eventId\":" + std::to_string(eventId) + ",";
    const std::vector<std::string> bodies = Sent(cloudsim::StatisticsModule::kEventPath);
    return std::any_of(bodies.begin(), bodies.end(),
                       [&](const std::string& body) { return body.find(wanted) != std::string::npos; });
  }

  // The base's server is constructed before this member, so the module is already in place when
  // SetUp hands out the server's address.
  cloudsim::StatisticsModule& statistics = server.AddModule<cloudsim::StatisticsModule>();
};

TEST_F(AccountCaptionCloudTest, AStateSixTeacherAsksForTheSharedLibraryOnceAndLoginsAndLogoutsAreReported) {
  GetCloudUserService()->userId = 42;
  BroadcastEvent(event_id::kLoginStateChanged, 6, 1);
  // The same state is sent twice on purpose; the single request counted at the end shows that the
  // second one asks for nothing.
  BroadcastEvent(event_id::kLoginStateChanged, 6, 1);
  BroadcastEvent(event_id::kAccountWindowClosing, 0, 0);
  // Messages are pumped while waiting because the cloud engines hand their answers to the frame's
  // window, which has to be served for work to go on.
  ASSERT_TRUE(PumpMessagesUntil([&] { return Reported(1404); }, 30000)) << "the login was not reported";
  BroadcastEvent(event_id::kLoggedOut, 0, 0);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Reported(1405); }, 30000)) << "the logout was not reported";
  // The library's request travels on its own: on a loaded machine it may come after both reports.
  const std::string authorizations = "/v06/libraries/42/authorizations";
  ASSERT_TRUE(PumpMessagesUntil([&] { return !Sent(authorizations).empty(); }, 30000)) << "the library was not asked for";
  const std::vector<std::string> asked = Sent(authorizations);
  // Must stop the test on failure, since the next line reads the first element.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], R"({"library":"school","school_id":526575})") << "no role is asked for";
  EXPECT_EQ(CStatistics::GetInstance()->UserId(), 0);
}

}  // namespace
}  // namespace orva::test
