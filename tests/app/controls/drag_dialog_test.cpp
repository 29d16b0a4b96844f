// The drag window: made once, showing the dragged card's picture, hidden
// (never closed) when it loses the focus.
#include <gtest/gtest.h>

#include "app/controls/drag_dialog.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"
#include "tests/app/controls/controls_fixture.h"

namespace {

// Takes one drag window through showing, receiving a picture, losing the focus and showing again,
// and checks that one window handle serves the whole path.
class DragDialogTest : public orva::test::ControlsTest {};

TEST_F(DragDialogTest, TheWindowIsMadeOnceShowsThePictureAndHidesOnLosingFocus) {
  CDragDialogUI drag;
  drag.ShowDragWindow(m_main);
  HWND window = drag.GetHWND();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  // The picture string carries its own source rectangle and must come back unchanged from the
  // control named DragImage.
  drag.SetDragImage(L"file='MessageBox\\bk_info.png' source='0,0,48,48'");
  DuiLib::CControlUI* image = drag.GetPaintManager().FindControl(L"DragImage");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetBkImage().Str(), L"file='MessageBox\\bk_info.png' source='0,0,48,48'");

  SendMessage(window, WM_KILLFOCUS, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  drag.ShowDragWindow(m_main);
  EXPECT_EQ(drag.GetHWND(), window);
  EXPECT_TRUE(IsWindowVisible(window));
  // Losing the focus only hid the window, so the test has to destroy it itself.
  DestroyWindow(window);
}

}  // namespace
