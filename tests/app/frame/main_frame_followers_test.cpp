// The windows that follow the frame without being placed by it: the side
// panel's shadow strip runs along the panel below the caption, the live
// class's window, the presentation-frame strip and the editing-state window
// place themselves again at every size and move, the subject-tool window only
// while it shows; the strip goes with the host's File view; and an update
// window put away while the frame was minimised covers it again, repainted and
// pressed, at the next size; a move tells the novice guides that every caption
// anchor moved on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/controls/float_shadow_window_ui.h"
#include "app/services/auxiliary_windows.h"
#include "app/services/frame_followers.h"
#include "app/skin/guide_anchor_registry.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/window_placement.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/recording_float_windows.h"
#include "tests/support/procedure_window.h"
#include "tests/support/recording_window_message_services.h"

namespace orva::test {
namespace {

struct SFollower : TRecordingFloatWindow<IFloatWindow> {
  void Place() override { ++places; }
  int places = 0;
};

struct SLiveFloatWindow : ILiveFloatWindowUI {
  void Place(int) override { ++places; }
  int places = 0;
};

struct SMainFloatShadow : IMainFloatShadowWindowUI {
  void AttachTo(HWND frame) override { attachedTo = frame; }
  void PlaceStripUnderFrameCaption() override { ++places; }
  HWND attachedTo = nullptr;
  int places = 0;
};

class MainFrameFollowersTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    NormalEditStateWindowSlot::Install(&normalEdit);
    SubjectToolTopStateWindowSlot::Install(&subjectTool);
    LiveFloatWindowUISlot::Install(&live);
    MainFloatShadowWindowUISlot::Install(&frameStrip);
  }
  void TearDown() override {
    FrameTest::TearDown();
    NormalEditStateWindowSlot::Install(nullptr);
    SubjectToolTopStateWindowSlot::Install(nullptr);
    LiveFloatWindowUISlot::Install(nullptr);
    MainFloatShadowWindowUISlot::Install(nullptr);
  }
  static RECT StripRect() {
    RECT rect{};
    ::GetWindowRect(CFloatShadowWindowUI::GetInstance()->GetHWND(), &rect);
    return rect;
  }
  SFollower normalEdit;
  SFollower subjectTool;
  SLiveFloatWindow live;
  SMainFloatShadow frameStrip;
};

TEST_F(MainFrameFollowersTest, TheShadowStripRunsAlongThePanelAndTheFollowersPlaceThemselvesAtEachSizeAndMove) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(CFloatShadowWindowUI::GetInstance(), nullptr);
  ASSERT_NE(CFloatShadowWindowUI::GetInstance()->GetHWND(), nullptr) << "made with the frame";
  // Making the frame may already place the followers, so the counts are taken here and only their
  // growth is checked.
  const int livePlaces = live.places;
  const int stripPlaces = frameStrip.places;
  const int editPlaces = normalEdit.places;

  frame->MoveWindow(100, 50, 1300, 800);
  RECT pane{};
  frame->m_wndMainPane.GetClientRect(&pane);
  const RECT strip = StripRect();
  // The frame's right edge is 100 + 1300 = 1400. With a panel 104 wide the strip starts at 1282
  // and, being 10 wide, ends at 1292, 4 short of the panel's edge at 1296.
  EXPECT_EQ(strip.left, 100 + 1300 - pane.right - 14);
  EXPECT_EQ(strip.top, 50 + 50) << "below the caption";
  EXPECT_EQ(strip.right - strip.left, 10);
  // The strip starts 50 below the frame's top and ends 3 above its bottom: from 100 to 847 for a
  // frame that ends at 850.
  EXPECT_EQ(strip.bottom - strip.top, 800 - 50 - 3);
  EXPECT_GT(live.places, livePlaces);
  EXPECT_GT(frameStrip.places, stripPlaces);
  EXPECT_GT(normalEdit.places, editPlaces);
  EXPECT_EQ(subjectTool.places, 0) << "a subject-tool window that does not show stays where it is";

  // The size stays the same, so the strip's shift by 100 can come only from the move.
  frame->MoveWindow(200, 60, 1300, 800);
  EXPECT_EQ(StripRect().left, strip.left + 100) << "a move takes the strip along";

  ASSERT_NE(subjectTool.window, nullptr) << "made hidden beside the caption";
  ::ShowWindow(subjectTool.window, SW_SHOWNOACTIVATE);
  // Only the size changes here. The count was 0 while the window was hidden, so 1 means exactly
  // one placing since it was shown.
  frame->MoveWindow(200, 60, 1200, 760);
  EXPECT_EQ(subjectTool.places, 1) << "a size places the shown subject-tool window again";
}

TEST_F(MainFrameFollowersTest, TakingTheHostWindowInAttachesTheFrameStripAndTheFileViewPutsThePanelStripAway) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  RegisterPlainClass(L"mdiClass");
  const HWND host = ::CreateWindowEx(0, L"mdiClass", L"Deck", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300,
                                     nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(frame->AttachPPTWindow(host));
  EXPECT_EQ(frameStrip.attachedTo, frameWindow);
  const HWND strip = CFloatShadowWindowUI::GetInstance()->GetHWND();
  ASSERT_TRUE(::IsWindowVisible(strip));
  // Sent in place of the host's watcher. The handler is done when the call returns, so visibility
  // can be checked without pumping.
  frame->SendMessage(kHostWatchMessage, kFullPageViewShown);
  EXPECT_FALSE(::IsWindowVisible(strip));
  frame->SendMessage(kHostWatchMessage, kFullPageViewGone);
  EXPECT_TRUE(::IsWindowVisible(strip));
  ::DestroyWindow(host);
}

// What reached the test's update window: paints and presses with their point.
std::vector<std::pair<UINT, LPARAM>> g_updateWindowMessages;

// A plain window procedure has no test object to write to, so it records into a global list, which
// the test clears before each part it checks.
LRESULT UpdateWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT || message == WM_LBUTTONDOWN) g_updateWindowMessages.emplace_back(message, lParam);
  if (message == WM_PAINT) {
    // Beginning and ending the paint marks the window as drawn. Without it WM_PAINT would keep
    // coming and the list would hold more than one.
    PAINTSTRUCT paint;
    ::BeginPaint(window, &paint);
    ::EndPaint(window, &paint);
    return 0;
  }
  return ::DefWindowProc(window, message, wParam, lParam);
}

TEST_F(MainFrameFollowersTest, AnUpdateWindowPutAwayWhileMinimisedCoversTheFrameAgainRepaintedAndPressedAtTheNextSizeOnly) {
  CRecordingWindowMessageServices windows;
  windows.updateWindow = true;
  CProcedureWindow update(L"UpdateWindowStandIn", &UpdateWindowProcedure);
  windows.updateHandle = update.Window();
  ::ShowWindow(update.Window(), SW_SHOWNOACTIVATE);
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  // The frame is shown before the flag is set, since the size that comes with showing it would
  // already use the flag up.
  frame->ShowWindow(SW_SHOW);
  frame->m_bUpdateWndOnNextSize = true;
  frame->ShowWindow(SW_MINIMIZE);
  EXPECT_TRUE(frame->m_bUpdateWndOnNextSize) << "a minimised frame keeps it for later";
  EXPECT_FALSE(windows.updateVisible);
  // Paints left over from the update window's first showing are taken out here, so that the list
  // holds only what the restore causes.
  PumpWindowMessages();
  g_updateWindowMessages.clear();
  frame->ShowWindow(SW_RESTORE);
  EXPECT_TRUE(windows.updateVisible);
  EXPECT_FALSE(frame->m_bUpdateWndOnNextSize);
  PumpWindowMessages();
  // The order counts as well: the repaint comes first, then the press at point (0, 0).
  const std::vector<std::pair<UINT, LPARAM>> repaintedAndPressed{{WM_PAINT, 0}, {WM_LBUTTONDOWN, MAKELPARAM(0, 0)}};
  EXPECT_EQ(g_updateWindowMessages, repaintedAndPressed);
  // The recorder is set back by hand, so it would turn true again if the second size covered the
  // frame once more.
  windows.updateVisible = false;
  g_updateWindowMessages.clear();
  frame->MoveWindow(0, 0, 1200, 760);
  PumpWindowMessages();
  EXPECT_FALSE(windows.updateVisible) << "once";
  EXPECT_TRUE(g_updateWindowMessages.empty());
}

TEST_F(MainFrameFollowersTest, AMoveTellsTheGuidesThatEveryCaptionAnchorMoved) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  // The first placing is finished and pumped before the handlers are attached, so its
  // notifications are not counted.
  frame->MoveWindow(100, 50, 1300, 800);
  PumpWindowMessages();
  std::vector<int> moved;
  const int ids[] = {216, 218, 219, 220, 221, 7, 9, 10, 11, 12, 14, 18};
  for (int id : ids) {
    CControlAdpterUI* anchor = CGuideAnchorRegistry::GetInstance()->FindAnchor(id);
    ASSERT_NE(anchor, nullptr) << "caption button " << id;
    // The address of `moved` serves as the handler's key, by which it is removed again below.
    anchor->OnSize += DuiLib::CDelegate(&moved, [&moved, id](void*) {
      moved.push_back(id);
      return true;
    });
  }
  ::SetWindowPos(frameWindow, nullptr, 140, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpWindowMessages();
  for (int id : ids) {
    // The anchors belong to a shared registry and the handler refers to a local list, so it must
    // be removed before the test returns.
    CGuideAnchorRegistry::GetInstance()->FindAnchor(id)->OnSize -= &moved;
    // The window went from (100, 50) to (140, 70) without a change of size, and one move has to
    // give one notification for each anchor, neither none nor two.
    EXPECT_EQ(std::count(moved.begin(), moved.end(), id), 1) << "caption button " << id;
  }
}

}  // namespace
}  // namespace orva::test
