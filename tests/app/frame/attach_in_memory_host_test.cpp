// The frame against the in-memory presentation host's own windows, which live
// on the host's thread: the host's frame window taken into the main frame, the
// add-slide window placed from the host's slide area, a capture of the frame
// showing the host's slide, and the host's start-up dialog clicked away; and on
// the test display, the same capture and the host's X window becoming an X
// child of the frame's.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/frame/attach_float_windows.h"
#include "app/frame/dismiss_host_dialogs.h"
#include "platform/dui/language.h"
#include "platform/pptcom/application.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/win/display.h"
#include "platform/win/menu.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/recording_float_windows.h"

// Last: the X headers define short macro names.
#include "tests/support/x_window_tree.h"

namespace orva::test {
namespace {

class AttachInMemoryHostTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    StartHost();
  }
  // The host's windows go to the display chosen before it starts.
  void StartHost() {
    host = PowerPoint::CPresentationHost::Create();
    app = host->Application();
    app.PutVisible(msoTrue);
    app.GetPresentations().Add();
  }
  void TearDown() override {
    g_hPPTWnd = nullptr;
    FrameTest::TearDown();
    app = {};
    host.reset();
  }
  // A maximised frame with the host's window taken in: its capture shows the
  // host's slide (its background colour) in the client area left of the panel.
  void ExpectTheHostsSlideInTheFramesCapture() {
    PowerPoint::_Presentation deck = app.GetActivePresentation();
    PowerPoint::_Slide slide = deck.GetSlides().Add(1, PowerPoint::ppLayoutBlank);
    slide.PutFollowMasterBackground(msoFalse);
    slide.GetBackground().GetFill().GetForeColor().PutRGB(0x00996633);
    CMainFrame* frame = MakeMaximisedFrameWithTheHost();
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_SIZE, SIZE_MAXIMIZED, 0);  // the host window takes the client area left of the panel
    const HWND pane = ::FindWindowEx(deck.GetWindows().Item(1).GetHWND(), nullptr, L"paneClassDC", L"Slide");
    ASSERT_NE(pane, nullptr);
    RECT frameRect{}, paneRect{}, client{};
    ::GetWindowRect(frameWindow, &frameRect);
    ::GetWindowRect(pane, &paneRect);
    ::GetClientRect(frameWindow, &client);
    const int x = (paneRect.left + paneRect.right) / 2 - frameRect.left;
    const int y = (paneRect.top + paneRect.bottom) / 2 - frameRect.top;
    ASSERT_LT(x, client.right - 104) << "the slide lies left of the side panel";
    EXPECT_TRUE(PumpMessagesUntil([&] {
      const orva::win::SFrame shot = orva::win::CaptureWindow(frameWindow);
      if (x >= shot.size.cx || y >= shot.size.cy) return false;
      return shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.size.cx) + static_cast<size_t>(x)] ==
             0xFF336699u;
    })) << "the slide's background at the middle of the host's slide pane";
  }
  // Shown maximised, as start-up shows it, with the host's frame window taken in; null when anything failed.
  CMainFrame* MakeMaximisedFrameWithTheHost() {
    CMainFrame* frame = MakeFrame();
    if (frame == nullptr) return nullptr;
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    g_hPPTWnd = app.GetHWND();
    return frame->AttachPPTWindow(app.GetHWND()) ? frame : nullptr;
  }
  std::shared_ptr<PowerPoint::CPresentationHost> host;
  PowerPoint::_Application app;
  CRecordingFloatWindows floats;
};

TEST_F(AttachInMemoryHostTest, TheHostsFrameWindowSitsInTheMainFrameAndTheAddSlideWindowAtItsSlideArea) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const HWND hostFrame = app.GetHWND();
  ASSERT_TRUE(::IsWindow(hostFrame));
  g_hPPTWnd = hostFrame;
  ASSERT_TRUE(frame->AttachPPTWindow(hostFrame));
  EXPECT_EQ(::GetParent(hostFrame), frameWindow);
  HMENU menu = ::GetSystemMenu(hostFrame, FALSE);
  ASSERT_EQ(::GetMenuItemCount(menu), 1);
  EXPECT_TRUE(::GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_EQ(floats.exercises.owner, hostFrame);

  frame->SendMessage(kPlaceAddSlideWindowMessage);
  const HWND slides = ::FindWindowEx(hostFrame, nullptr, L"MDIClient", nullptr);
  ASSERT_NE(slides, nullptr);
  RECT slideArea{};
  ::GetWindowRect(slides, &slideArea);
  ASSERT_TRUE(floats.addSlide.Visible());
  EXPECT_EQ(floats.addSlide.Rect().left, slideArea.left + 20);
}

TEST_F(AttachInMemoryHostTest, ACaptureOfTheFrameShowsTheHostsSlideInItsClientArea) {
  ExpectTheHostsSlideInTheFramesCapture();
}

TEST_F(AttachInMemoryHostTest, TheHostsStartUpDialogIsClickedAwayByItsCaption) {
  const auto folder = Root() / "lang";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "en_US.lang") << "136002=Not now\n136003=Close\n";
  ASSERT_TRUE(DuiLib::CLanguage::Load((folder.wstring() + L"/").c_str(), L"en_US"));
  const HWND dialog = host->OpenDialog(L"Microsoft PowerPoint", {L"Other", L"Not now"}, L"Sign in?", true);
  std::atomic<int> result{-1};
  std::thread search([&] { result = DismissPowerPointDialogs(); });
  search.join();
  EXPECT_EQ(result.load(), 1);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !::IsWindow(dialog); }));
  EXPECT_EQ(host->DialogAnswers(dialog), (std::vector<std::wstring>{L"Not now"}));
}

class AttachInMemoryHostDisplayTest : public AttachInMemoryHostTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    StartHost();
  }
  void TearDown() override {
    AttachInMemoryHostTest::TearDown();
    if (m_x) XCloseDisplay(m_x);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }
  Window XParentOf(Window window) { return orva::test::XParentOf(m_x, window); }
  Display* m_x = nullptr;
};

TEST_F(AttachInMemoryHostDisplayTest, TheFramesCaptureShowsTheHostsSlideOnTheDisplayToo) {
  ExpectTheHostsSlideInTheFramesCapture();
}

TEST_F(AttachInMemoryHostDisplayTest, TheAttachedHostWindowIsAnXChildOfTheFrame) {
  CMainFrame* frame = MakeMaximisedFrameWithTheHost();
  ASSERT_NE(frame, nullptr);
  const HWND hostFrame = app.GetHWND();
  const auto frameX = static_cast<Window>(orva::win::NativeWindowOf(frameWindow));
  ASSERT_NE(frameX, 0u);
  ASSERT_TRUE(PumpMessagesUntil([&] {
    const auto hostX = static_cast<Window>(orva::win::NativeWindowOf(hostFrame));
    return hostX != 0 && XParentOf(hostX) == frameX;
  }));
}

}  // namespace
}  // namespace orva::test
