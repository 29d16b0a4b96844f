// The account pop-up off-screen over a frame window of the test, with the
// program's session logged in against the loopback user centre.
#include "account/profile/user_relogin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "account/client/zv_cloud_user.h"
#include "account/profile/account_navigation.h"
#include "app/controls/toast.h"
#include "core/events/event_bus.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/list_ui.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window_placement.h"
#include "tests/account/client/cloud_world_test.h"
#include "tests/account/test_frame.h"

namespace {

struct SNavigation : IAccountNavigation {
  void HideExplorers() override { calls.push_back("hide"); }
  void RefreshListBar() override { calls.push_back("refresh"); }
  void OpenAccountLayout(EAccountLayout layout) override { calls.push_back("layout " + std::to_string(int(layout))); }
  std::vector<std::string> calls;
};

struct SEvents {
  bool OnEvent(SEventRecord* record) {
    ids.push_back(record->id);
    return true;
  }
  std::vector<int> ids;
};

constexpr int kX = 300, kY = 200;

class UserReLoginTest : public orva::test::CloudWorldTest {
 protected:
  void SetUp() override {
    CloudWorldTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
    m_frameWindow = std::make_unique<orva::test::CTestFrame>(m_app, std::vector<UINT>{kNickNameSavedMessage});
    m_frame = m_frameWindow->Window();
    CToast::GetInstance()->CreateToastWindow();
    SetAccountNavigation(&m_navigation);
    CCloudRequestList::GetInstance()->Attach(m_engine.get(), GetCloudUserService());
    for (int id : {kChangeUserEvent, kLogoutEvent}) {
      CEventBus::GetInstance()->Subscribe(id, MakeEventDelegate(&m_events, &SEvents::OnEvent));
    }
  }
  void TearDown() override {
    for (int id : {kChangeUserEvent, kLogoutEvent}) {
      CEventBus::GetInstance()->Unsubscribe(id, MakeEventDelegate(&m_events, &SEvents::OnEvent));
    }
    m_popup.reset();
    SetAccountNavigation(nullptr);
    if (CToast::Existing()) DestroyWindow(CToast::Existing()->GetHWND());
    m_frameWindow.reset();
    CloudWorldTest::TearDown();
  }
  CZVCloudUser& Session() { return *GetCloudUserService(); }
  void LogInProgramSession() {
    orva::test::SHeard heard;
    ASSERT_TRUE(Session().Login(L"t01", L"pw", L"", heard.Delegate()));
    ASSERT_TRUE(orva::test::PumpUntil([&] { return Session().IsClassInfoReady() || !heard.bodies.empty(); }));
    ASSERT_TRUE(orva::test::PumpUntil([&] { return Session().IsClassInfoReady(); }));
  }
  CUserReLogin& Open(int loginSource = 0) {
    m_popup = std::make_unique<CUserReLogin>();
    m_popup->Create(m_frame, L"UserReLogin", WS_POPUP | WS_VISIBLE, 0);
    m_popup->FillUserInfo(m_frame, L"", L"Teacher", loginSource, kX, kY);
    m_popup->ShowWithAutoClose();
    return *m_popup;
  }
  DuiLib::CControlUI* In(const wchar_t* name) {
    return DuiLib::CPaintManagerUI::FromWindow(*m_popup)->FindControl(name);
  }
  bool Tick() {
    DuiLib::TEventUI tick;
    tick.Type = DuiLib::UIEVENT_TIMER;
    tick.wParam = kAutoCloseTimer;
    m_popup->OnAutoCloseTimer(&tick);
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    return IsWindow(*m_popup);
  }
  std::vector<orva::test::cloudsim::RecordedRequest> PatchRequests() {
    std::vector<orva::test::cloudsim::RecordedRequest> patches;
    for (const auto& request : m_secure.Requests()) {
      if (request.method == "PATCH") patches.push_back(request);
    }
    return patches;
  }
  size_t Patches() { return PatchRequests().size(); }
  void Pump() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }

  const std::vector<MSG>& FrameMessages() const { return m_frameWindow->Messages(); }

  CWinApp m_app;
  std::unique_ptr<orva::test::CTestFrame> m_frameWindow;
  HWND m_frame = nullptr;
  SNavigation m_navigation;
  SEvents m_events;
  std::unique_ptr<CUserReLogin> m_popup;
};

TEST_F(UserReLoginTest, AnOutsideLoginHidesTheChangePasswordRowAndClearsTheOrganisation) {
  const struct {
    int source;
    bool passwordRow;
  } cases[] = {{0, true}, {5, true}, {2, false}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    Session().SetNodeName(L"School / Grade 1");
    Open(c.source);
    EXPECT_EQ(In(L"lay_ModifyPwdBtn")->IsVisible(), c.passwordRow);
    EXPECT_EQ(Session().GetOrgDisplayName().empty(), !c.passwordRow);
    EXPECT_EQ(In(L"UserName")->GetText().Str(), L"Teacher");
    EXPECT_FALSE(In(L"ChangeUserDept")->IsVisible()) << "no classes: no class button";
    EXPECT_FALSE(In(L"lay_ModifySchBtn")->IsVisible());
  }
  EXPECT_TRUE(DuiLib::CPaintManagerUI::FromWindow(*m_popup)->CaptureToPng((Root() / "relogin.png").wstring().c_str()));
}

TEST_F(UserReLoginTest, ItClosesAtATickWithThePointerOutsideOrOnTheEdgeButNotWithTheListOpen) {
  Open();
  RECT rc{};
  GetWindowRect(*m_popup, &rc);
  const int width = rc.right - rc.left, height = rc.bottom - rc.top;
  SetCursorPos(kX + width / 2, kY + height / 2);
  EXPECT_TRUE(Tick()) << "inside";
  SetCursorPos(kX + width, kY + height / 2);
  EXPECT_FALSE(Tick()) << "the right edge is outside";
  Open();
  SetCursorPos(kX, kY + 1);
  EXPECT_FALSE(Tick()) << "the left edge is outside";
}

// Opened where the pointer rests (the login's pop-up comes over the place of the login button just clicked), it
// stays through its own timer's ticks, and goes at the first tick after the pointer has left.
TEST_F(UserReLoginTest, OpenedUnderThePointerItStaysUntilTheFirstTickAfterThePointerLeft) {
  Open();
  RECT rc{};
  GetWindowRect(*m_popup, &rc);
  SetCursorPos(kX + 5, kY + (rc.bottom - rc.top) / 2);
  const auto closedWithin = [&](unsigned ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    MSG msg{};
    while (IsWindow(*m_popup) && std::chrono::steady_clock::now() < end) {
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !IsWindow(*m_popup);
  };
  EXPECT_FALSE(closedWithin(2 * kAutoCloseIntervalMs + 200)) << "it closed under the pointer";
  SetCursorPos(kX - 5, kY + (rc.bottom - rc.top) / 2);
  EXPECT_TRUE(closedWithin(3 * kAutoCloseIntervalMs)) << "it stayed after the pointer had left";
}

TEST_F(UserReLoginTest, TheClassListShowsEachClassAndFreeTeachingAndTheLastRowTurnsFreeModeOn) {
  LogInProgramSession();
  Open();
  EXPECT_TRUE(m_popup->ClassPicked()) << "filling reports the current class";
  EXPECT_EQ(In(L"ChangeUserDept")->GetText().Str(), L"G11A");
  UserDeptListDlg& list = m_popup->ClassList();
  ASSERT_EQ(list.RowCount(), 2);
  m_popup->ToggleClassList();
  EXPECT_TRUE(m_popup->IsClassListOpen());
  RECT rc{};
  GetWindowRect(list.GetHWND(), &rc);
  EXPECT_EQ(rc.bottom - rc.top, 2 * kClassRowHeight);
  EXPECT_EQ(rc.right - rc.left, kClassListWidth);
  SetCursorPos(0, 0);
  EXPECT_TRUE(Tick()) << "the open list keeps the pop-up";
  auto* rows = static_cast<DuiLib::CListUI*>(DuiLib::CPaintManagerUI::FromWindow(list)->FindControl(L"searchList"));
  EXPECT_TRUE(DuiLib::CPaintManagerUI::FromWindow(list)->CaptureToPng((Root() / "class-list.png").wstring().c_str()));
  m_popup->ClearClassPicked();
  list.OnRowClick(rows->GetItemAt(1));
  EXPECT_EQ(Session().freeMode, 1);
  EXPECT_EQ(Session().classMenuIndex, 1);
  EXPECT_EQ(In(L"ChangeUserDept")->GetText().Str(), L"Free teaching");
  EXPECT_TRUE(m_popup->ClassPicked());
  EXPECT_FALSE(m_popup->IsClassListOpen());
  list.OnRowClick(rows->GetItemAt(0));
  EXPECT_EQ(Session().freeMode, 0);
  EXPECT_EQ(Session().GetClassId(), L"11");
}

TEST_F(UserReLoginTest, ANicknameIsSavedOnceAndTheFrameIsToldWithoutAPointer) {
  LogInProgramSession();
  Open();
  auto* edit = In(L"UNedit");
  const struct {
    const wchar_t* typed;
    size_t patches;
  } cases[] = {{L"", 0}, {L"Teacher", 0}, {L"Ms Lin", 1}};
  for (const auto& c : cases) {
    edit->SetText(c.typed);
    m_popup->CommitNickName();
    EXPECT_EQ(In(L"UserName")->GetText().Str(), *c.typed ? c.typed : L"Teacher");
    ASSERT_TRUE(orva::test::PumpUntil([&] { return Patches() == c.patches; }));
  }
  EXPECT_TRUE(orva::test::PumpUntil([&] { return !FrameMessages().empty(); }));
  EXPECT_EQ(FrameMessages().front().lParam, 0);
  EXPECT_EQ(Session().GetNickName(), L"Ms Lin");
  m_popup->CommitNickName();  // the focus loss after Enter finds the saved name
  Pump();
  EXPECT_EQ(Patches(), 1u);
  EXPECT_NE(PatchRequests().front().body.find("\"nick_name\":\"Ms Lin\""), std::string::npos);
}

TEST_F(UserReLoginTest, AFailedChangeTellsSoAndAReplyForAClosedPopUpIsDropped) {
  LogInProgramSession();
  Open();
  m_secure.Script("PATCH", "/v0.93/users/42", orva::test::cloudsim::Reply::Json(R"({"code":"UC/BUSY"})", 503));
  In(L"UNedit")->SetText(L"Ms Lin");
  m_popup->CommitNickName();
  ASSERT_TRUE(orva::test::PumpUntil([&] { return CToast::Existing()->ShownText() == L"修改昵称失败"; }));
  EXPECT_EQ(In(L"UserName")->GetText().Str(), L"Ms Lin");
  EXPECT_EQ(Session().GetNickName(), L"Teacher");

  CToast::Existing()->HideToast();
  In(L"UNedit")->SetText(L"Mr Wu");
  m_popup->CommitNickName();
  m_popup.reset();  // gone before the answer
  ASSERT_TRUE(orva::test::PumpUntil([&] { return Patches() == 2; }));
  for (int i = 0; i < 20; ++i) Pump();
  EXPECT_TRUE(FrameMessages().empty());
  EXPECT_EQ(Session().GetNickName(), L"Teacher");
}

TEST_F(UserReLoginTest, LogOutEndsTheSessionAndTheButtonsMoveTheTeacherOn) {
  LogInProgramSession();
  Open();
  DuiLib::TNotifyUI click;
  click.sType = L"click";
  click.pSender = In(L"ChangeUserBtn");
  DuiLib::CPaintManagerUI::FromWindow(*m_popup)->SendNotify(click);
  Pump();
  EXPECT_FALSE(IsWindow(*m_popup));
  Open();
  click.pSender = In(L"LogOutBtn");
  DuiLib::CPaintManagerUI::FromWindow(*m_popup)->SendNotify(click);
  Pump();
  EXPECT_FALSE(IsWindow(*m_popup));
  EXPECT_EQ(Session().UserId(), 0u);
  EXPECT_EQ(Session().loginSource, -1);
  EXPECT_EQ(m_events.ids, (std::vector<int>{kChangeUserEvent, kLogoutEvent}));
  EXPECT_EQ(m_navigation.calls, (std::vector<std::string>{"layout 0", "hide", "refresh"}));
}

}  // namespace
