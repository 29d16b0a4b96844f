// The host's windows paint what they show: the slide pane the edited slide on
// the workspace grey, the thumbnails pane every slide with the edited one
// framed, the slide show the shown slide and black at its end; a change to the
// slide shows at once.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>

#include "platform/pptcom/host_thread.h"
#include "platform/pptcom/native_host_windows.h"
#include "platform/pptcom/object_model.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/platform/pptcom/host_test_support.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

constexpr uint32_t kBackground = 0xFF336699;  // the slide's 0x00996633
constexpr uint32_t kBox = 0xFFFF0000;
constexpr uint32_t kWorkspace = 0xFFD4D4D4;
constexpr uint32_t kEditedFrame = 0xFFD24726;
constexpr uint32_t kBlack = 0xFF000000;

// A pixel at a fraction of the window's width and height.
uint32_t PixelAt(HWND window, double x, double y) {
  const win::SFrame shot = win::CaptureWindow(window);
  if (shot.size.cx <= 0 || shot.size.cy <= 0) return 0;
  const auto column = static_cast<size_t>(x * (shot.size.cx - 1));
  const auto row = static_cast<size_t>(y * (shot.size.cy - 1));
  return shot.pixels[row * static_cast<size_t>(shot.size.cx) + column];
}

bool Shows(HWND window, double x, double y, uint32_t colour) {
  return PumpMessagesUntil([&] { return PixelAt(window, x, y) == colour; });
}

class WindowPaintingTest : public PresentationHostTest {
 protected:
  void SetUp() override {
    PresentationHostTest::SetUp();
    app.PutVisible(msoTrue);
    presentation = app.GetPresentations().Add();
    slide = presentation.GetSlides().Add(1, ppLayoutBlank);
    slide.PutFollowMasterBackground(msoFalse);
    slide.GetBackground().GetFill().GetForeColor().PutRGB(0x00996633);
    // The slide's top-left quarter is a red box.
    slide.GetShapes().AddShape(msoShapeRectangle, 0, 0, 480, 270).GetFill().GetForeColor().PutRGB(0x0000FF);
    const HWND document = presentation.GetWindows().Item(1).GetHWND();
    slidePane = ::FindWindowEx(document, nullptr, kPaneClass, L"Slide");
    thumbnails = ::FindWindowEx(document, nullptr, kPaneClass, kThumbnailsPaneTitle);
  }
  _Presentation presentation;
  _Slide slide;
  HWND slidePane = nullptr;
  HWND thumbnails = nullptr;
};

TEST_F(WindowPaintingTest, TheSlidePaneShowsTheEditedSlideCentredOnTheWorkspaceAndFollowsItsChanges) {
  ASSERT_NE(slidePane, nullptr);
  EXPECT_TRUE(Shows(slidePane, 0.35, 0.35, kBox)) << "the slide's top-left quarter";
  EXPECT_TRUE(Shows(slidePane, 0.65, 0.65, kBackground)) << "the rest of the slide";
  EXPECT_EQ(PixelAt(slidePane, 0.005, 0.005), kWorkspace) << "around the slide";

  slide.GetBackground().GetFill().GetForeColor().PutRGB(0x0000FF00);
  EXPECT_TRUE(Shows(slidePane, 0.65, 0.65, 0xFF00FF00)) << "a changed background shows without being asked";
}

TEST_F(WindowPaintingTest, TheThumbnailsPaneShowsEverySlideWithTheEditedOneFramed) {
  ASSERT_NE(thumbnails, nullptr);
  RECT pane{};
  ::GetClientRect(thumbnails, &pane);
  ASSERT_GT(pane.right, 100) << "the document window gives its thumbnails a strip of their own";
  EXPECT_TRUE(Shows(thumbnails, 0.75, 0.1, kBackground)) << "the first slide at the top";
  presentation.GetSlides().Add(2, ppLayoutBlank);
  presentation.GetWindows().Item(1).GetView().GotoSlide(2);
  // The second thumbnail sits under the first: the frame of the edited one moves down to it.
  EXPECT_TRUE(PumpMessagesUntil([&] {
    const win::SFrame shot = win::CaptureWindow(thumbnails);
    const size_t left = 10;  // on the edited frame's left edge
    const size_t firstMiddle = static_cast<size_t>(shot.size.cy) / 20;
    bool framedBelow = false;
    for (size_t row = firstMiddle * 3; row < static_cast<size_t>(shot.size.cy); ++row) {
      framedBelow = framedBelow || shot.pixels[row * static_cast<size_t>(shot.size.cx) + left] == kEditedFrame;
    }
    return framedBelow && shot.pixels[firstMiddle * static_cast<size_t>(shot.size.cx) + left] != kEditedFrame;
  }));
}

TEST_F(WindowPaintingTest, TheSlideShowShowsTheShownSlideAndBlackAtItsEnd) {
  SlideShowWindow show = presentation.GetSlideShowSettings().Run();
  const HWND window = show.GetHWND();
  ASSERT_TRUE(::IsWindow(window));
  EXPECT_TRUE(Shows(window, 0.3, 0.3, kBox));
  EXPECT_TRUE(Shows(window, 0.7, 0.7, kBackground));
  show.GetView().Next();
  EXPECT_TRUE(Shows(window, 0.7, 0.7, kBlack)) << "the end screen";
  show.GetView().Exit();
}

// What the painter below sees: its captured state must stay alive while it
// runs, even after it ended the windows' owner.
std::weak_ptr<int> g_paintersProbe;
std::unique_ptr<detail::CNativeHostWindows> g_ownerToEnd;
std::atomic<int> g_probeAliveAfterTheOwnerWent{-1};

TEST(HostWindowsTest, APainterThatEndsItsOwnerFinishesOnStateOfItsOwn) {
  detail::CHostThread thread;
  g_ownerToEnd = std::make_unique<detail::CNativeHostWindows>(thread);
  auto probe = std::make_shared<int>(1);
  g_paintersProbe = probe;
  // A show window is visible from its start: the test touches the owner no more once it is made.
  const HWND window = g_ownerToEnd->CreateHostWindow(
      kSlideShowClass, L"painted", nullptr, {}, [probe = std::move(probe)](HDC, int, int) {
        if (g_probeAliveAfterTheOwnerWent >= 0) return;
        // As the last reference to the host, dropped by a painter, ends it on its own thread.
        g_ownerToEnd.reset();
        g_probeAliveAfterTheOwnerWent = g_paintersProbe.expired() ? 0 : 1;
      });
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(PumpMessagesUntil([] { return g_probeAliveAfterTheOwnerWent >= 0; })) << "the window was never painted";
  EXPECT_EQ(g_probeAliveAfterTheOwnerWent, 1) << "the painter ran on state its owner had freed";
  EXPECT_TRUE(PumpMessagesUntil([] { return g_paintersProbe.expired(); })) << "the painter's state stayed after it returned";
}

std::unique_ptr<detail::CHostThread> g_threadToEnd;

TEST(HostThreadTest, AHostThatEndsOnItsOwnThreadDropsTheJobsQueuedBehindThatCall) {
  g_threadToEnd = std::make_unique<detail::CHostThread>();
  std::promise<void> behindQueued;
  std::atomic<bool> behindRan{false};
  auto probe = std::make_shared<int>(1);
  std::weak_ptr<int> behindsState = probe;
  g_threadToEnd->Post([queued = behindQueued.get_future().share()] {
    queued.wait();
    g_threadToEnd.reset();  // as a sink dropping the last reference to the host
  });
  g_threadToEnd->Post([&behindRan, probe = std::move(probe)] { behindRan = true; });
  behindQueued.set_value();
  ASSERT_TRUE(PumpMessagesUntil([&] { return behindsState.expired(); })) << "the job behind was never let go";
  EXPECT_FALSE(behindRan) << "a job ran for a host that had gone";
}

}  // namespace
}  // namespace orva::test
