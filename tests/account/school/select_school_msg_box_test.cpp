// The school message box run modally off-screen over a frame window of the
// test: its five modes, its refusals to close or to open twice, the way on to
// the application form, and an application sent to the loopback services.
#include "account/school/select_school_msg_box_ui.h"

#include <gtest/gtest.h>

#include "account/client/zv_cloud_user.h"
#include "app/controls/toast.h"
#include "platform/dui/language.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "tests/account/client/cloud_world_test.h"
#include "tests/account/test_frame.h"
#include "tests/app/controls/box_loop.h"

namespace {

using orva::test::ClickControl;
using orva::test::InBox;
using orva::test::InsideTheLoop;

class SelectSchoolMsgBoxTest : public orva::test::CloudWorldTest {
 protected:
  void SetUp() override {
    CloudWorldTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
    m_frameWindow = std::make_unique<orva::test::CTestFrame>(m_app, std::vector<UINT>{kSelectSchoolBoxMessage});
    m_frame = m_frameWindow->Window();
    CToast::GetInstance()->CreateToastWindow();
  }
  void TearDown() override {
    if (CToast::Existing()) DestroyWindow(CToast::Existing()->GetHWND());
    m_frameWindow.reset();
    CloudWorldTest::TearDown();
  }
  static HWND Box() { return FindWindow(L"SelectSchoolMsgBox", nullptr); }
  static void Pump() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }

  // The wParam of each request the box posted to the frame.
  std::vector<WPARAM> BoxRequests() const {
    std::vector<WPARAM> requests;
    for (const MSG& msg : m_frameWindow->Messages()) requests.push_back(msg.wParam);
    return requests;
  }

  CWinApp m_app;
  std::unique_ptr<orva::test::CTestFrame> m_frameWindow;
  HWND m_frame = nullptr;
};

TEST_F(SelectSchoolMsgBoxTest, EachModeShowsItsPartsAndTheBoxNeitherOpensTwiceNorClosesOnAltF4) {
  const struct {
    int mode;
    std::vector<const wchar_t*> shown;
    std::vector<const wchar_t*> hidden;
    const wchar_t* title;
    const wchar_t* tip;
  } cases[] = {
      {0, {L"SchoolNameLayout", L"TipLayout", L"SmallTipLayout", L"Okbtn"}, {L"TextLayout", L"Applybtn"},
       L"School library", L"You can use the resources of this school."},
      {1, {L"TipLayout", L"SmallTipLayout", L"Applybtn"}, {L"TextLayout", L"Okbtn"}, L"School library",
       L"You are not yet allowed to use the resources of this school. Apply to its administrator?"},
      {2, {L"TipLayout", L"SmallTipLayout", L"Applybtn"}, {L"TextLayout"}, L"School library",
       L"You are a guest of this school library. Apply for full use?"},
      {3, {L"TipLayout", L"Applybtn"}, {L"TextLayout", L"SmallTipLayout"}, L"School library",
       L"Your application is waiting for the school administrator."},
      {4, {L"TextLayout", L"SendBtn", L"SendInfoLayout"}, {L"TipLayout"}, L"Apply to the school library", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    int second = 0;
    bool survivedAltF4 = false;
    InsideTheLoop([&] {
      HWND box = Box();
      ASSERT_NE(box, nullptr);
      for (const wchar_t* name : c.shown) EXPECT_TRUE(InBox(box, name)->IsVisible()) << name;
      for (const wchar_t* name : c.hidden) EXPECT_FALSE(InBox(box, name)->IsVisible()) << name;
      EXPECT_EQ(InBox(box, L"title")->GetText().Str(), c.title);
      if (c.tip) {
        EXPECT_EQ(InBox(box, L"TipLabel")->GetText().Str(), c.tip);
      }
      EXPECT_TRUE(DuiLib::CPaintManagerUI::FromWindow(box)->CaptureToPng(
          (Root() / ("school-box-" + std::to_string(c.mode) + ".png")).wstring().c_str()));
      second = ShowSelectSchoolMsgBox(m_frame, L"again", 0);
      PostMessage(box, WM_SYSKEYDOWN, VK_F4, 0);
      InsideTheLoop([&, box] {
        survivedAltF4 = IsWindow(box);
        ClickControl(box, L"closeBtn");
      });
    });
    ShowSelectSchoolMsgBox(m_frame, std::wstring(kCurrentSchoolPrefix) + L"S", c.mode);
    EXPECT_EQ(second, kSelectSchoolBoxBusy);
    EXPECT_TRUE(survivedAltF4);
    EXPECT_EQ(Box(), nullptr);
  }
}

TEST_F(SelectSchoolMsgBoxTest, ApplyingFromAStateModeAsksTheFrameForTheFormAndMode0OnlyCloses) {
  const struct {
    int mode;
    std::vector<WPARAM> requests;
  } cases[] = {{0, {}}, {1, {4}}, {2, {4, 4}}, {3, {4, 4, 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    InsideTheLoop([&] {
      HWND box = Box();
      ASSERT_NE(box, nullptr);
      DuiLib::CPaintManagerUI::FromWindow(box)->SendNotify(InBox(box, L"Applybtn"), L"click");
    });
    ShowSelectSchoolMsgBox(m_frame, L"", c.mode);
    Pump();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(BoxRequests(), c.requests);
  }
}

TEST_F(SelectSchoolMsgBoxTest, TheSchoolLineHidesWithoutASchoolName) {
  const struct {
    std::wstring text;
    bool shown;
  } cases[] = {{L"", false}, {kCurrentSchoolPrefix, false}, {std::wstring(kCurrentSchoolPrefix) + L"No. 1 School", true}};
  for (const auto& c : cases) {
    bool shown = !c.shown;
    InsideTheLoop([&] {
      shown = InBox(Box(), L"SchoolNameLable")->IsVisible();
      ClickControl(Box(), L"Okbtn");
    });
    ShowSelectSchoolMsgBox(m_frame, c.text, 0);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(SelectSchoolMsgBoxTest, SendAppliesWithTheRemarkTellsTheAnswerAndCloses) {
  CZVCloudUser& session = *GetCloudUserService();
  CCloudRequestList::GetInstance()->Attach(m_engine.get(), &session);
  orva::test::SHeard heard;
  ASSERT_TRUE(session.Login(L"t01", L"pw", L"", heard.Delegate()));
  ASSERT_TRUE(orva::test::PumpUntil([&] { return session.IsClassInfoReady(); }));
  InsideTheLoop([&] {
    HWND box = Box();
    ASSERT_NE(box, nullptr);
    InBox(box, L"InfoSend")->SetText(L"I teach grade 1");
    ClickControl(box, L"SendBtn");
  });
  ShowSelectSchoolMsgBox(m_frame, std::wstring(kCurrentSchoolPrefix) + L"S", 4);
  EXPECT_EQ(Box(), nullptr);
  const auto applications = m_plain.RequestsTo("/v06/libraries/42/authorizations");
  ASSERT_FALSE(applications.empty());
  const std::string& body = applications.back().body;
  EXPECT_NE(body.find("8589934593"), std::string::npos) << body;
  EXPECT_NE(body.find("I teach grade 1"), std::string::npos) << body;
  EXPECT_EQ(CToast::Existing()->ShownText(), L"Your application was sent");
  CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
}

}  // namespace
