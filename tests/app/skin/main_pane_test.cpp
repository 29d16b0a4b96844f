// The side panel docked in a frame off-screen: its columns and widths, the
// windows they host, their keys, the repaint on restore, the update timer
// under a driven clock, and the frame's asks of the main-control column.
#include <gtest/gtest.h>

#include <memory>

#include "app/settings/app_settings.h"
#include "app/skin/main_control_dlg.h"
#include "core/system/tick_source.h"
#include "platform/win/display.h"
#include "platform/win/timer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "tests/app/skin/main_pane_support.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {

BEGIN_MESSAGE_MAP(CPaneFrame, CFrameWndEx)
ON_WM_CREATE()
ON_WM_SYSCOMMAND()
ON_MESSAGE(WM_SHOW_UPDATE_WINDOW, &CPaneFrame::OnShowUpdateWindow)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kMinute = 60000;

RECT RectOf(const CWnd& window) {
  RECT rect{};
  window.GetWindowRect(&rect);
  return rect;
}

LONG WidthOf(const CWnd& window) {
  RECT rect = RectOf(window);
  return rect.right - rect.left;
}

// Runs the thread's messages as the application's loop does: filters first.
void PumpThroughFilters() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

class MainPaneTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    InstallSidePanelServices(&services);
  }
  void TearDown() override {
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    frame.reset();
    InstallSidePanelServices(nullptr);
    ProgramFolderTest::TearDown();
  }
  CPaneFrame& Open() {
    frame = std::make_unique<CPaneFrame>();
    EXPECT_TRUE(frame->Open());
    return *frame;
  }
  CPanelInnerDlg& Inner(int order) { return *frame->pane.GetInner(order); }
  void Relayout() {
    frame->pane.RecalcLayout();
    PumpWindowMessages();  // the frame's posted WM_SIZE docks the pane again
  }
  void Tick(DWORD now) {
    clock = now;
    Inner(0).SendMessage(WM_TIMER, kUpdateTimerId, 0);
  }

  CRecordingServices services;
  std::unique_ptr<CPaneFrame> frame;
  DWORD clock = 0;
  CScopedTickSource tickSource{[this] { return clock; }};
};

TEST_F(MainPaneTest, ShownColumnsSetThePaneWidthAndStandRightToLeftByTheirPlace) {
  CPaneFrame& f = Open();
  EXPECT_EQ(CMainPane::GetMainPane(), &f.pane);
  ASSERT_EQ(f.pane.inners.size(), 3u);
  EXPECT_TRUE(Inner(0).IsShown());
  EXPECT_FALSE(Inner(1).IsShown()) << "the explorers wait for the side panel";
  EXPECT_FALSE(Inner(2).IsShown());
  RECT client{};
  f.GetClientRect(&client);

  Relayout();
  EXPECT_EQ(WidthOf(f.pane), 104);
  EXPECT_EQ(RectOf(f.pane).right, client.right) << "at the frame's right edge";
  EXPECT_EQ(RectOf(Inner(0)).right, RectOf(f.pane).right);
  EXPECT_EQ(WidthOf(Inner(0)), 104);

  Inner(1).ShowWindow(SW_SHOW);
  Relayout();
  EXPECT_EQ(WidthOf(f.pane), 254);
  EXPECT_EQ(RectOf(Inner(1)).right, RectOf(Inner(0)).left) << "the group explorer left of the main control";
  EXPECT_EQ(WidthOf(Inner(1)), 150);

  Inner(2).ShowWindow(SW_SHOW);
  Relayout();
  EXPECT_EQ(WidthOf(f.pane), 480);
  EXPECT_EQ(RectOf(Inner(2)).right, RectOf(Inner(1)).left);
  EXPECT_EQ(RectOf(Inner(2)).left, RectOf(f.pane).left);
  EXPECT_EQ(RectOf(Inner(0)).bottom - RectOf(Inner(0)).top, RectOf(f.pane).bottom - RectOf(f.pane).top);

  Inner(1).SetWidth(400);  // the group explorer's login layout asks for more room
  PumpWindowMessages();
  EXPECT_EQ(WidthOf(f.pane), 104 + 400 + 226);
  Inner(2).SetWidth(10);
  EXPECT_EQ(Inner(2).GetWidth(), 226) << "the item explorer keeps its width";
  EXPECT_EQ(f.pane.GetInner(3), nullptr);

  f.DestroyWindow();
  EXPECT_EQ(CMainPane::GetMainPane(), nullptr) << "a pane that is gone is forgotten";
}

TEST_F(MainPaneTest, EachColumnHostsItsWindowOnItsOwnWindowAndTheListBarIsTheFramesOwn) {
  CPaneFrame& f = Open();
  struct SCase {
    int order;
    CRecordingPanelWindow* hosted;
  } cases[] = {{0, &services.listBar}, {1, &services.groupExplorer}, {2, &services.itemExplorer}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.order);
    EXPECT_EQ(Inner(c.order).GetInnerWindow(), c.hosted);
    EXPECT_EQ(c.hosted->GetHWND(), Inner(c.order).m_hWnd) << "the hosted window takes over the dialog's window";
    EXPECT_EQ(c.hosted->Count(WM_CREATE, 0), 1) << "and builds its controls once";
    EXPECT_EQ(GetParent(Inner(c.order).m_hWnd), f.pane.m_hWnd);
  }
  EXPECT_EQ(services.listBarFrame, f.m_hWnd);
}

TEST_F(MainPaneTest, DialogKeysGoToTheHostedWindowAndNeitherCloseTheColumnNorMoveItsFocus) {
  CPaneFrame& f = Open();
  Inner(1).ShowWindow(SW_SHOW);
  HWND group = Inner(1).m_hWnd;
  struct SKey {
    UINT message;
    WPARAM key;
  } keys[] = {{WM_KEYDOWN, VK_ESCAPE}, {WM_KEYDOWN, VK_RETURN}, {WM_KEYDOWN, VK_TAB}, {WM_SYSKEYDOWN, VK_F4}};
  for (const SKey& key : keys) PostMessage(group, key.message, key.key, 0);
  PumpThroughFilters();
  EXPECT_TRUE(Inner(1).IsShown()) << "Escape closes nothing";
  EXPECT_EQ(f.closeAsks, 1) << "Alt+F4 is the frame's to answer, as anywhere in it";
  for (const SKey& key : keys) {
    EXPECT_EQ(services.groupExplorer.Count(key.message, key.key), 1) << key.key;
  }
}

TEST_F(MainPaneTest, RestoringRepaintsThePaneAndTheHostedWindowsOfShownColumnsOnly) {
  CPaneFrame& f = Open();
  PumpWindowMessages();
  for (int order : {0, 1, 2}) ValidateRect(Inner(order).m_hWnd, nullptr);
  ValidateRect(f.pane.m_hWnd, nullptr);
  f.pane.OnRestore();
  EXPECT_TRUE(GetUpdateRect(f.pane.m_hWnd, nullptr, FALSE));
  EXPECT_TRUE(GetUpdateRect(services.listBar.GetHWND(), nullptr, FALSE));
  EXPECT_FALSE(GetUpdateRect(services.itemExplorer.GetHWND(), nullptr, FALSE)) << "a hidden column is left alone";
}

TEST_F(MainPaneTest, WhileNoUpdateIsPreparedTheCheckRunsAtMostEveryHalfHourAcrossTheTickWrap) {
  const DWORD start = 0xFFFFFFFF - 25 * kMinute;
  clock = start;
  Open();
  GetAppSettings()->updateCheckState = 2;
  std::vector<int> checkedAtMinute;
  for (int minute = 10; minute <= 120; minute += 10) {
    int before = services.updateChecks;
    Tick(start + static_cast<DWORD>(minute) * kMinute);
    if (services.updateChecks > before) checkedAtMinute.push_back(minute);
  }
  // Tested every ten minutes, due once more than thirty have passed.
  EXPECT_EQ(checkedAtMinute, (std::vector<int>{40, 80, 120}));
  EXPECT_EQ(GetAppSettings()->updateCheckTick, start + 120 * kMinute);
  PumpWindowMessages();
  EXPECT_TRUE(frame->updateWindowAsks.empty());
  EXPECT_TRUE(KillTimer(Inner(0).m_hWnd, kUpdateTimerId)) << "the column runs the timer itself";
}

TEST_F(MainPaneTest, APreparedUpdateIsRemindedOnceADayNotAtEveryTickAfterTheFirstDay) {
  const DWORD start = 0xFFFFFFFF - 600 * kMinute;
  clock = start;
  CPaneFrame& f = Open();
  GetAppSettings()->updateCheckState = 1;
  const int day = 24 * 60;
  for (int minute = 10; minute <= 3 * day + 30; minute += 10) {
    Tick(start + static_cast<DWORD>(minute) * kMinute);
  }
  PumpWindowMessages();
  EXPECT_EQ(f.updateWindowAsks.size(), 3u) << "one reminder a day";
  for (const auto& ask : f.updateWindowAsks) {
    EXPECT_EQ(ask, std::make_pair(kUpdateReminder, LPARAM{0}));
  }
  EXPECT_EQ(GetAppSettings()->updateReminderTick, start + static_cast<DWORD>(3 * (day + 10)) * kMinute);
  EXPECT_EQ(services.updateChecks, 0) << "a prepared update is not checked for again";
}

TEST_F(MainPaneTest, TheFramesAsksReachTheGuideWindowTheIconsAndTheLoginLayout) {
  CPaneFrame& f = Open();
  Inner(2).ShowWindow(SW_SHOW);
  Relayout();
  Inner(0).SendMessage(WM_SHOW_GUIDE_WINDOW, 1, 4);
  services.guideOpen = true;
  Inner(0).SendMessage(WM_SHOW_GUIDE_WINDOW, 0, 5);
  ASSERT_EQ(services.guideAsks.size(), 1u) << "an open guide window is not made again";
  const SGuideAsk& ask = services.guideAsks.front();
  EXPECT_EQ(ask.frame, f.m_hWnd);
  EXPECT_EQ(ask.mode, 4);
  EXPECT_TRUE(ask.prepare);
  RECT frameRect = RectOf(f);
  EXPECT_EQ(ask.rect.left, frameRect.left);
  EXPECT_EQ(ask.rect.right, frameRect.right);
  EXPECT_EQ(ask.rect.bottom, frameRect.bottom);

  Inner(0).SendMessage(WM_RESTORE_FRAME_ICONS);
  EXPECT_EQ(services.iconRestores, 1);

  Inner(0).SendMessage(WM_SHOW_LOGIN_PANEL);
  PumpWindowMessages();
  EXPECT_FALSE(Inner(2).IsShown());
  EXPECT_TRUE(Inner(1).IsShown());
  EXPECT_EQ(services.loginLayouts, (std::vector<int>{0}));
  EXPECT_EQ(WidthOf(f.pane), 254) << "the pane makes room for the group explorer";
}

TEST_F(MainPaneTest, AColumnWithNothingToHostFailsThePaneAndSoTheFrame) {
  services.withoutGroupExplorer = true;
  frame = std::make_unique<CPaneFrame>();
  EXPECT_FALSE(frame->Open());
  EXPECT_EQ(CMainPane::GetMainPane(), nullptr);
  EXPECT_EQ(services.itemExplorer.GetHWND(), nullptr) << "the column made first went with the pane";
}

TEST_F(MainPaneTest, WithoutServicesTheColumnsHostPlaceholdersAndTheAsksDoNothing) {
  InstallSidePanelServices(nullptr);
  CPaneFrame& f = Open();
  ASSERT_NE(f.GetSafeHwnd(), nullptr);
  for (int order : {0, 1, 2}) {
    ASSERT_NE(Inner(order).GetInnerWindow(), nullptr);
    EXPECT_EQ(Inner(order).GetInnerWindow()->GetHWND(), Inner(order).m_hWnd);
  }
  clock += 40 * kMinute;
  Inner(0).SendMessage(WM_TIMER, kUpdateTimerId, 0);
  Inner(0).SendMessage(WM_SHOW_GUIDE_WINDOW, 1, 0);
  Inner(0).SendMessage(WM_RESTORE_FRAME_ICONS);
  PumpWindowMessages();
  EXPECT_TRUE(IsWindow(f.m_hWnd));
  f.DestroyWindow();
  EXPECT_EQ(SidePanelServices().GroupExplorer()->GetHWND(), nullptr) << "free for the next pane";
}

}  // namespace
}  // namespace orva::test
