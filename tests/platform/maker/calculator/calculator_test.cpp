// The calculator tool as the program and the phone use it: started from the
// run folder, it lists the window they look for while the desktop's own
// calculator is on the screen, and either side's close ends both.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using Clock = std::chrono::steady_clock;

// Polls every 20 ms for about 30 s. The condition is tested before the clock, so it runs at least
// once; callers assign inside it to keep what the last try found.
bool WaitUntil(const std::function<bool()>& done) {
  const auto until = Clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Starts the tool and waits for two things: the window it lists under the program's own window
// calls, and the real calculator's window on the X display. The cases then close one side and
// watch the other go.
class CalculatorTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Opened before the tool starts, because the search for the calculator's window below needs
    // the display.
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    m_tool = std::make_unique<CChildProcess>(RunFolder() / "bin" / "calc", std::vector<std::string>{});
    ASSERT_TRUE(WaitUntil([&] { return (m_window = FindWindow(L"CalcFrame", L"计算器")) != nullptr; }))
        << "the tool listed no calculator window";
    ASSERT_TRUE(WaitUntil([&] { return (m_calculatorPid = ShownCalculatorPid()) > 0; }))
        << "no calculator came on the screen";
  }
  void TearDown() override {
    m_tool.reset();
    // TearDown also runs after a SetUp that failed, when there may be no display to close.
    if (m_x) XCloseDisplay(m_x);
    ProgramFolderTest::TearDown();
  }

  // The process of a viewable top-level window that the tool started (its parent is the tool), 0 when none shows.
  pid_t ShownCalculatorPid() {
    const Atom pidAtom = XInternAtom(m_x, "_NET_WM_PID", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    pid_t found = 0;
    if (!XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count)) return 0;
    // Depth 2 covers a top-level window, its children and their children. A window manager usually
    // puts a program's window inside a frame of its own, so the process id is often not on the
    // top-level window itself.
    for (unsigned i = 0; i < count && found == 0; ++i) found = ShownPidUnder(children[i], pidAtom, 2);
    if (children) XFree(children);
    return found;
  }
  // Searches depth first for a window whose process is a child of the tool. IsViewable requires
  // the ancestors to be mapped too, so a window that is not viewable rules out everything below
  // it. A window with another program's id does not end the search; its children are still looked
  // at.
  pid_t ShownPidUnder(Window window, Atom pidAtom, int depth) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_x, window, &attributes) || attributes.map_state != IsViewable) return 0;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    // A missing property or one of another type also returns Success, but with no items, hence the
    // test for exactly one.
    if (XGetWindowProperty(m_x, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success && data && items == 1) {
      // Xlib hands out 32-bit property items as longs, which take 8 bytes on 64-bit Linux, so the
      // data is read as unsigned long and then narrowed.
      pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    if (pid > 0 && ParentOf(pid) == m_tool->Pid()) return pid;
    if (depth == 0) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    pid_t found = 0;
    if (XQueryTree(m_x, window, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && found == 0; ++i) found = ShownPidUnder(children[i], pidAtom, depth - 1);
    }
    if (children) XFree(children);
    return found;
  }
  // Reads the start of the process's stat line: "4242 (calc) S 4200" gives 4200. A process that is
  // gone or a line that does not parse gives 0, which matches no running tool.
  static pid_t ParentOf(pid_t pid) {
    FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!status) return 0;
    int ignored = 0, parent = 0;
    char state = 0;
    char name[256];
    const int read = std::fscanf(status, "%d %255s %c %d", &ignored, name, &state, &parent);
    std::fclose(status);
    return read == 4 ? parent : 0;
  }
  // Signal 0 delivers nothing and only asks whether the process exists. An ended process still
  // counts until its parent has collected it.
  static bool Running(pid_t pid) { return kill(pid, 0) == 0; }

  Display* m_x = nullptr;
  std::unique_ptr<CChildProcess> m_tool;
  HWND m_window = nullptr;
  pid_t m_calculatorPid = 0;
};

TEST_F(CalculatorTest, TheProgramsCloseEndsTheDesktopsCalculator) {
  PostMessage(m_window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return m_tool->Finished(); })) << "the tool stayed after its close";
  EXPECT_TRUE(WaitUntil([&] { return !Running(m_calculatorPid); })) << "the calculator stayed on the screen";
  EXPECT_EQ(FindWindow(L"CalcFrame", L"计算器"), nullptr);
}

TEST_F(CalculatorTest, TheTeacherClosingTheCalculatorTakesTheToolsWindowAway) {
  // The signal goes straight to the calculator, so the tool has to notice the end by itself.
  kill(m_calculatorPid, SIGTERM);
  EXPECT_TRUE(WaitUntil([&] { return m_tool->Finished(); })) << "the tool outlived its calculator";
  EXPECT_EQ(FindWindow(L"CalcFrame", L"计算器"), nullptr);
  // The calculator died by a signal, yet for the tool this is an ordinary end.
  EXPECT_EQ(m_tool->Result().exitCode, 0);
}

}  // namespace
}  // namespace orva::test
