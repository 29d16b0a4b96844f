// The host's windows answer the teacher as a presentation application does, on
// the display there is (Xvfb in the test run): the show covers the primary
// monitor; the stepping keys, a click and Escape drive it with the show events;
// in the editing view a thumbnail click and Page Up or Page Down select a
// slide with the selection event. Keys without a show, or after it ended, do
// nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/pptcom/object_model.h"
#include "platform/win/display.h"
#include "platform/win/messages.h"
#include "platform/win/screen.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/platform/pptcom/host_test_support.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

constexpr WPARAM kRight = 0x27, kDown = 0x28, kSpace = 0x20, kPageDown = 0x22, kEnter = 0x0D;
constexpr WPARAM kLeft = 0x25, kUp = 0x26, kPageUp = 0x21, kBackspace = 0x08, kEscape = 0x1B;

class WindowInputTest : public PresentationHostTest {
 protected:
  void SetUp() override {
    // Before the host exists: its thread makes its windows on the display chosen now.
    orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent);
    PresentationHostTest::SetUp();
    presentation = app.GetPresentations().Add();
    for (int32_t i = 1; i <= 3; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
    sink->Clear();
  }
  void TearDown() override {
    presentation = {};
    app = {};
    host.reset();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    PresentationHostTest::TearDown();
  }

  size_t Count(DISPID dispid) const {
    const std::vector<DISPID> ids = sink->Dispids();
    return static_cast<size_t>(std::count(ids.begin(), ids.end(), dispid));
  }

  int32_t EditedSlide() { return _Slide::FromDispatch(app.GetActiveWindow().GetView().GetSlide()).GetSlideIndex(); }

  HWND Thumbnails() { return FindWindowEx(app.GetActiveWindow().GetHWND(), nullptr, kPaneClass, kThumbnailsPaneTitle); }

  _Presentation presentation;
};

TEST_F(WindowInputTest, TheShowCoversThePrimaryMonitor) {
  SlideShowWindow show = presentation.GetSlideShowSettings().Run();
  RECT placed{};
  ASSERT_TRUE(GetWindowRect(show.GetHWND(), &placed));
  MONITORINFO primary;
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary));
  EXPECT_EQ(placed.left, primary.rcMonitor.left);
  EXPECT_EQ(placed.top, primary.rcMonitor.top);
  EXPECT_EQ(placed.right, primary.rcMonitor.right);
  EXPECT_EQ(placed.bottom, primary.rcMonitor.bottom);
  EXPECT_EQ(placed.right - placed.left, GetSystemMetrics(SM_CXSCREEN)) << "not the frame's 1280x800";
  EXPECT_EQ(show.GetIsFullScreen(), msoTrue);
}

TEST_F(WindowInputTest, SteppingKeysAndAClickMoveTheShowWithItsEvents) {
  const struct {
    const char* what;
    UINT message;
    WPARAM key;
    int32_t from;
    int32_t to;
  } cases[] = {
      {"Right", WM_KEYDOWN, kRight, 1, 2},         {"Down", WM_KEYDOWN, kDown, 1, 2},
      {"Space", WM_KEYDOWN, kSpace, 1, 2},         {"Page Down", WM_KEYDOWN, kPageDown, 1, 2},
      {"Enter", WM_KEYDOWN, kEnter, 1, 2},         {"N", WM_KEYDOWN, 'N', 1, 2},
      {"left click", WM_LBUTTONUP, 0, 1, 2},       {"Left", WM_KEYDOWN, kLeft, 3, 2},
      {"Up", WM_KEYDOWN, kUp, 3, 2},               {"Page Up", WM_KEYDOWN, kPageUp, 3, 2},
      {"Backspace", WM_KEYDOWN, kBackspace, 3, 2}, {"P", WM_KEYDOWN, 'P', 3, 2},
  };
  SlideShowWindow show = presentation.GetSlideShowSettings().Run();
  SlideShowView view = show.GetView();
  const HWND pane = FindWindowEx(show.GetHWND(), nullptr, kPaneClass, nullptr);
  ASSERT_NE(pane, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view.GotoSlide(c.from);
    sink->Clear();
    // Clicks land on the pane that fills the show; keys go to the show window that has the focus.
    PostMessage(c.message == WM_LBUTTONUP ? pane : show.GetHWND(), c.message, c.key, 0);
    EXPECT_TRUE(PumpMessagesUntil([&] { return view.GetCurrentShowPosition() == c.to; }));
    EXPECT_TRUE(PumpMessagesUntil([&] { return Count(kSlideShowNextSlide) == 1; }));
    EXPECT_EQ(Count(kSlideShowOnNext), c.from < c.to ? 1u : 0u) << "a forward step is announced first";
  }
}

TEST_F(WindowInputTest, EscapeEndsTheShowOnceAndLaterKeysDoNothing) {
  SlideShowWindow show = presentation.GetSlideShowSettings().Run();
  const HWND window = show.GetHWND();
  PostMessage(window, WM_KEYDOWN, kEscape, 0);
  PostMessage(window, WM_KEYDOWN, kEscape, 0);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Count(kSlideShowEnd) == 1; }));
  EXPECT_THROW(presentation.GetSlideShowWindow(), _com_error);
  PostMessage(window, WM_KEYDOWN, kEscape, 0);
  PostMessage(window, WM_KEYDOWN, kRight, 0);
  PostMessage(app.GetHWND(), WM_KEYDOWN, kEscape, 0);
  PostMessage(app.GetHWND(), WM_KEYDOWN, kRight, 0);
  // The host's thread takes its messages in order: once F5 started a show, it had taken every key before.
  PostMessage(app.GetHWND(), WM_KEYDOWN, 0x74, 0);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Count(kSlideShowBegin) == 2; }));
  EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(window); }));
  EXPECT_EQ(Count(kSlideShowEnd), 1u) << "Escape after the end ended nothing";
  EXPECT_EQ(presentation.GetSlideShowWindow().GetView().GetCurrentShowPosition(), 1) << "Right without a show";
  EXPECT_EQ(EditedSlide(), 1);
  presentation.GetSlideShowWindow().GetView().Exit();
}

TEST_F(WindowInputTest, AThumbnailClickSelectsItsSlide) {
  const HWND thumbnails = Thumbnails();
  ASSERT_NE(thumbnails, nullptr);
  RECT pane{};
  GetClientRect(thumbnails, &pane);
  // Thumbnails stack from the top with a margin of 10 pixels, each the pane's width less the margins.
  const float height = static_cast<float>(pane.right - 20) * 540.0f / 960.0f;
  const auto middleOf = [&](int index) { return static_cast<LPARAM>(10 + index * (height + 10) + height / 2) << 16; };
  PostMessage(thumbnails, WM_LBUTTONDOWN, 0, middleOf(2) | 30);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Count(kSlideSelectionChanged) == 1; }));
  EXPECT_EQ(EditedSlide(), 3);
  EXPECT_EQ(app.GetActiveWindow().GetSelection().GetSlideRange().GetSlideIndex(), 3);

  PostMessage(thumbnails, WM_LBUTTONDOWN, 0, middleOf(5) | 30);  // below the last slide
  PostMessage(thumbnails, WM_LBUTTONDOWN, 0, middleOf(0) | 30);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Count(kSlideSelectionChanged) == 2; }));
  EXPECT_EQ(EditedSlide(), 1) << "the click below the slides selected nothing";
}

TEST_F(WindowInputTest, PageDownAndPageUpMoveTheEditedSlideWithinThePresentation) {
  const HWND slidePane = FindWindowEx(app.GetActiveWindow().GetHWND(), nullptr, kPaneClass, L"Slide");
  ASSERT_NE(slidePane, nullptr);
  const struct {
    const char* what;
    HWND window;
    WPARAM key;
    int32_t expected;
  } steps[] = {
      {"Page Down in the slide pane", slidePane, kPageDown, 2},
      {"Page Down in the thumbnails", Thumbnails(), kPageDown, 3},
      {"Page Down on the last slide", slidePane, kPageDown, 3},
      {"Page Up in the frame", app.GetHWND(), kPageUp, 2},
  };
  size_t selections = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const bool moves = step.expected != EditedSlide();
    PostMessage(step.window, WM_KEYDOWN, step.key, 0);
    if (moves) {
      ++selections;
      EXPECT_TRUE(PumpMessagesUntil([&] { return Count(kSlideSelectionChanged) == selections; }));
    } else {
      // A step that moves nothing raises nothing: the next step's event count proves it.
      EXPECT_TRUE(PumpMessagesUntil([&] { return EditedSlide() == step.expected; }));
    }
    EXPECT_EQ(EditedSlide(), step.expected);
  }
  EXPECT_EQ(Count(kSlideSelectionChanged), selections);
}

}  // namespace
}  // namespace orva::test
