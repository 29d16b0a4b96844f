// Centring windows on the fixed off-screen screen (1920x1080, work area the
// whole screen) and moving the focus through a dialog's tab stops.
#include "platform/win/window_centering.h"

#include <gtest/gtest.h>

#include "platform/win/dialog_navigation.h"
#include "platform/win/display.h"
#include "platform/win/window_placement.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class WindowCenteringTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }
  HWND Make(DWORD style, HWND parent, RECT place) {
    HWND window = CreateScriptedWindow(&m_handler, L"OrvaCentred", L"", style, parent);
    // MoveWindow takes a size, not a second corner: {5, 5, 405, 205} becomes 400 by 200 at (5, 5).
    MoveWindow(window, place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE);
    return window;
  }
  static RECT Rect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }
  WindowHandler m_handler;
};

TEST_F(WindowCenteringTest, ATopLevelWindowCentresOverItsReferenceAndStaysInsideTheWorkArea) {
  // The window is 400 by 200. The first owner's centre is (500, 400), which gives (300, 300). The
  // third's is (1810, 150), so the right edge would fall at 2010 and the left is pulled back to
  // 1920 - 400 = 1520. The fourth gives (-300, -200), raised to (0, 0).
  struct SCase {
    const char* what;
    RECT owner;  // empty: no reference
    POINT expected;
  } cases[] = {
      {"over the owner", {100, 100, 900, 700}, {300, 300}},
      {"on the screen without one", {}, {760, 440}},
      {"kept off the right edge", {1700, 0, 1920, 300}, {1520, 50}},
      {"kept off the top left", {-300, -300, 100, 100}, {0, 0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A rectangle without width stands for no owner; the screen then serves as reference: (1920 -
    // 400) / 2 = 760 and (1080 - 200) / 2 = 440.
    HWND owner = c.owner.right > c.owner.left ? Make(WS_POPUP, nullptr, c.owner) : nullptr;
    HWND window = Make(WS_POPUP, nullptr, RECT{5, 5, 405, 205});
    ASSERT_TRUE(orva::win::CenterWindowOver(window, owner));
    RECT placed = Rect(window);
    EXPECT_EQ(placed.left, c.expected.x);
    EXPECT_EQ(placed.top, c.expected.y);
    EXPECT_EQ(placed.right - placed.left, 400) << "the size is kept";
    DestroyWindow(window);
    if (owner) DestroyWindow(owner);
  }
}

TEST_F(WindowCenteringTest, AChildCentresInItsParentsClientArea) {
  HWND parent = Make(WS_POPUP, nullptr, RECT{200, 100, 800, 500});
  HWND child = Make(WS_CHILD | WS_VISIBLE, parent, RECT{0, 0, 100, 50});
  ASSERT_TRUE(orva::win::CenterWindowOver(child, nullptr));
  // The parent is 600 by 400, so the offsets are (600 - 100) / 2 = 250 and (400 - 50) / 2 = 175;
  // GetWindowRect answers in screen coordinates, so the parent's corner is added.
  EXPECT_EQ(Rect(child).left, 200 + 250);
  EXPECT_EQ(Rect(child).top, 100 + 175);
  DestroyWindow(parent);
}

TEST_F(WindowCenteringTest, TabStopsAreTheVisibleEnabledMarkedChildrenInOrderAndWrapRound) {
  HWND dialog = Make(WS_POPUP, nullptr, RECT{0, 0, 300, 200});
  const DWORD stop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  HWND first = Make(stop, dialog, RECT{0, 0, 10, 10});
  HWND unmarked = Make(WS_CHILD | WS_VISIBLE, dialog, RECT{0, 0, 10, 10});
  HWND hidden = Make(WS_CHILD | WS_TABSTOP, dialog, RECT{0, 0, 10, 10});
  HWND disabled = Make(stop, dialog, RECT{0, 0, 10, 10});
  EnableWindow(disabled, FALSE);
  HWND second = Make(stop, dialog, RECT{0, 0, 10, 10});
  // This one lies in second, not directly in dialog, and has no WS_TABSTOP, so a search from it
  // has to climb to second first.
  HWND inner = Make(WS_CHILD | WS_VISIBLE, second, RECT{0, 0, 5, 5});

  EXPECT_EQ(GetNextDlgTabItem(dialog, first, FALSE), second);
  EXPECT_EQ(GetNextDlgTabItem(dialog, inner, FALSE), first) << "a control inside a stop counts as that stop";
  EXPECT_EQ(GetNextDlgTabItem(dialog, second, FALSE), first);
  EXPECT_EQ(GetNextDlgTabItem(dialog, first, TRUE), second);
  // A start that is no stop itself leads to the first stop, not to the next one in child order,
  // which would be second.
  EXPECT_EQ(GetNextDlgTabItem(dialog, unmarked, FALSE), first);
  EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), second);
  EXPECT_EQ(GetNextDlgTabItem(second, inner, FALSE), nullptr) << "no stops";
  (void)hidden;
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace orva::test
