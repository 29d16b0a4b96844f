// The office's document window taken into a frame of ours as host mode 1 does,
// on an office of the test's own on the display: the window the controller
// reports for attachment becomes an X child of the frame's X window, placed at
// the host area left of the side panel, and a capture of the frame shows the
// office's painting there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/win/display.h"
#include "platform/win/office_windows.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/ppt/office/office_fixture.h"

// Last: the X headers define short macro names.
#include "tests/support/x_window_tree.h"
#include <X11/Xutil.h>

namespace orva::test {
namespace {

constexpr int kFrameWidth = 1200;
constexpr int kFrameHeight = 800;
constexpr int kPaneWidth = 104;
constexpr int kHostMode = 1;

class OfficeEmbedTest : public OfficeControllerTest {
 protected:
  OfficeEmbedTest() { m_ownOffice = true; }
  void SetUp() override {
    if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') GTEST_SKIP() << "the office's windows need a display";
    OfficeControllerTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    m_frameHandler = [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return std::nullopt; };
    m_frame = CreateScriptedWindow(&m_frameHandler, L"OrvaOfficeEmbedFrame", L"", WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(::MoveWindow(m_frame, 0, 0, kFrameWidth, kFrameHeight, TRUE));
    PlaceLibrary("Deckedit");
    std::wstring title;
    ASSERT_TRUE(MakeController(kHostMode).New(title));
    ASSERT_TRUE(PumpUntil([&] { return !Commands(kAttachHostWindowMessage).empty(); }));
    m_document = reinterpret_cast<HWND>(Commands(kAttachHostWindowMessage).back());
    ASSERT_TRUE(IsOfficeWindowHandle(m_document));
  }
  void TearDown() override {
    // The office's window leaves before the frame's X window takes it down with it.
    if (m_document != nullptr) ::SetParent(m_document, nullptr);
    if (m_frame != nullptr) ::DestroyWindow(m_frame);
    OfficeControllerTest::TearDown();
    if (m_x != nullptr) XCloseDisplay(m_x);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }
  // What the frame does with the window it is told to attach in this mode.
  void Attach() {
    ::SetWindowLong(m_document, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_SYSMENU));
    ::SetParent(m_document, m_frame);
    ResizeEmbeddedOfficeWindow(kFrameWidth - kPaneWidth, 0, kFrameHeight, kHostMode, m_frame);
  }
  Window XParentOf(Window window) { return orva::test::XParentOf(m_x, window); }
  // The pixels of an area of the window as the screen shows them, row by row.
  std::vector<unsigned long> Capture(Window window, int x, int y, int width, int height) {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(m_x, window, x, y, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) pixels.push_back(XGetPixel(image, column, row));
    }
    XDestroyImage(image);
    return pixels;
  }

  WindowHandler m_frameHandler;
  HWND m_frame = nullptr;
  HWND m_document = nullptr;
  Display* m_x = nullptr;
};

TEST_F(OfficeEmbedTest, TheDocumentWindowSitsInTheFrameAtTheHostAreaAndShowsThere) {
  Attach();
  const auto frameX = static_cast<Window>(orva::win::NativeWindowOf(m_frame));
  const auto documentX = static_cast<Window>(OfficeXWindowOf(m_document));
  ASSERT_NE(frameX, 0u);
  EXPECT_EQ(XParentOf(documentX), frameX);
  EXPECT_EQ(::GetParent(m_document), m_frame);
  EXPECT_TRUE(::IsWindowVisible(m_document));

  const int titleOffset = GetOfficeTitleOffset(kHostMode);
  const int hostWidth = kFrameWidth - kPaneWidth - 5;  // the suite keeps a 5-pixel edge
  XWindowAttributes placed;
  ASSERT_TRUE(XGetWindowAttributes(m_x, documentX, &placed));
  EXPECT_EQ(placed.x, 0);
  EXPECT_EQ(placed.y, -titleOffset) << "its title area above the frame's client area";
  EXPECT_EQ(placed.width, hostWidth);
  EXPECT_EQ(placed.height, kFrameHeight + titleOffset);

  // The office paints the window at its new size in its own time.
  const int visibleHeight = kFrameHeight;
  std::vector<unsigned long> inFrame;
  ASSERT_TRUE(PumpUntil([&] {
    inFrame = Capture(frameX, 0, 0, hostWidth, visibleHeight);
    const std::vector<unsigned long> own = Capture(documentX, 0, titleOffset, hostWidth, visibleHeight);
    return !inFrame.empty() && inFrame == own && std::set<unsigned long>(own.begin(), own.end()).size() > 8;
  })) << "the frame's capture shows the office's painted window at the host area";
}

}  // namespace
}  // namespace orva::test
