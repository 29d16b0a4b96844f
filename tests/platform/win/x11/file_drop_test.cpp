// Files dragged onto our window by another program through the X server, as
// a file manager drags them: the window is a drop target only while it
// accepts files, and the drop arrives as WM_DROPFILES holding the local files
// the program named, other URIs left out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/display.h"
#include "platform/win/drop_files.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/utf8.h"
#include "platform/win/window.h"
#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_manager_probe.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

// Runs real drags against a window of the test's own: the fixture picks the x11 display, creates
// the window and waits until the server shows it. Each test then starts a separate peer process
// that drags items to a screen point, and checks both what the peer printed and what reached the
// window. The window procedure is a plain function, so it hands the paths and the receiving window
// back through two globals. g_dropped points at the fixture's vector only between SetUp and
// TearDown.
std::vector<std::wstring>* g_dropped = nullptr;
HWND g_droppedOn = nullptr;

// With g_dropped null, WM_DROPFILES falls through to DefWindowProc like other messages.
LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DROPFILES && g_dropped) {
    g_droppedOn = window;
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    for (UINT i = 0; i < DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
      // A null buffer asks for the length without the terminator. The size() + 1 passed next
      // counts the terminator too, which lands on the string's own closing null.
      std::wstring path(DragQueryFileW(drop, i, nullptr, 0), L'\0');
      DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
      g_dropped->push_back(path);
    }
    DragFinish(drop);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class XFileDropTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // The window below is created under this choice, so it has to come before CreateWindowEx.
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    const bool managed = orva::test::WindowManagerAnswers(x);
    XCloseDisplay(x);
    ASSERT_TRUE(managed) << "the window manager never served a request";
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = L"OrvaXDropTarget";
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, L"OrvaXDropTarget", L"", WS_POPUP | WS_VISIBLE, 200, 200, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
    g_dropped = &m_dropped;
    ASSERT_TRUE(AwaitViewable()) << "the window never showed";
  }

  // The peer finds only windows the server shows.
  bool AwaitViewable() {
    // A second connection asks the server itself whether the window is mapped, while the pump lets
    // the window's own messages run.
    Display* x = XOpenDisplay(nullptr);
    if (!x) return false;
    const auto window = static_cast<Window>(orva::win::NativeWindowOf(m_window));
    const bool shown = orva::test::PumpMessagesUntil([&] {
      XWindowAttributes attributes{};
      return XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable;
    }, 30000);
    XCloseDisplay(x);
    return shown;
  }
  void TearDown() override {
    // Cleared before the window goes, since the vector it points at dies with the fixture.
    // TearDown also runs after a skipped SetUp, hence the check on m_window.
    g_dropped = nullptr;
    if (m_window) DestroyWindow(m_window);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    ProgramFolderTest::TearDown();
  }

  // What the peer printed once its drag is over; our messages run meanwhile.
  std::string DragFromPeer(const std::vector<std::string>& items, POINT at = {300, 300}) {
    std::vector<std::string> args{"drag", std::to_string(at.x), std::to_string(at.y)};
    args.insert(args.end(), items.begin(), items.end());
    orva::test::CChildProcess peer(orva::test::ToolsFolder() / "window_peer", args);
    // The drag needs answers from our window, so a wait that blocked this thread would leave the
    // peer without them.
    EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return peer.Finished(); }, 30000));
    // Messages still queued when the peer exits are handled before the caller looks at m_dropped.
    orva::test::PumpWindowMessages();
    return peer.Result().output;
  }

  HWND m_window = nullptr;
  std::vector<std::wstring> m_dropped;
};

TEST_F(XFileDropTest, AWindowTakesDropsOnlyWhileItAcceptsFiles) {
  EXPECT_NE(DragFromPeer({"/tmp/x"}).find("found=0"), std::string::npos);
  DragAcceptFiles(m_window, TRUE);
  EXPECT_NE(DragFromPeer({"https://example.org/a"}).find("found=1 accepted=1 finished=0"), std::string::npos)
      << "a drop of no local file is refused";
  EXPECT_TRUE(m_dropped.empty());
  DragAcceptFiles(m_window, FALSE);
  EXPECT_NE(DragFromPeer({"/tmp/x"}).find("found=0"), std::string::npos);
}

TEST_F(XFileDropTest, DroppedFilesArriveWholeAndDecodedAsWmDropFiles) {
  DragAcceptFiles(m_window, TRUE);
  // The Chinese characters, the space and the percent sign all need escaping in a URI. The deep
  // path has two parts of 150 characters and more, so it exceeds the 260 of MAX_PATH.
  const fs::path named = Root() / "\xE8\xAF\xBE\xE4\xBB\xB6 50%.pptx";
  const fs::path deep = Root() / std::string(150, 'a') / (std::string(150, 'b') + ".mp4");
  const std::string output = DragFromPeer({named.string(), "http://example.org/x.ppt", deep.string()});
  EXPECT_NE(output.find("found=1 accepted=1 finished=1"), std::string::npos) << output;
  EXPECT_EQ(m_dropped, (std::vector<std::wstring>{orva::win::FromUtf8(named.string()),
                                                  orva::win::FromUtf8(deep.string())}));
}

TEST_F(XFileDropTest, ADropOverAChildThatAcceptsFilesGoesToTheChildAndNowhereElse) {
  // At 50,50 in a parent placed at 200,200, the child covers 250 to 349 across and 250 to 299
  // down. The point 300,275 hits it, while 220,220 hits only the parent.
  HWND child = CreateWindowEx(WS_EX_ACCEPTFILES, L"OrvaXDropTarget", L"", WS_CHILD | WS_VISIBLE, 50, 50, 100, 50,
                              m_window, nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  const fs::path file = Root() / "a.pptx";
  EXPECT_NE(DragFromPeer({file.string()}, {300, 275}).find("found=1 accepted=1 finished=1"), std::string::npos);
  // Parent and child share one class and procedure, so only the recorded handle tells which of
  // them got the drop.
  EXPECT_EQ(g_droppedOn, child);
  EXPECT_EQ(m_dropped, std::vector<std::wstring>{orva::win::FromUtf8(file.string())});
  // Emptied so that the last check speaks of the second drag alone.
  m_dropped.clear();
  EXPECT_NE(DragFromPeer({file.string()}, {220, 220}).find("found=1 accepted=0"), std::string::npos)
      << "the window around the child takes no files";
  EXPECT_TRUE(m_dropped.empty());
}

}  // namespace
