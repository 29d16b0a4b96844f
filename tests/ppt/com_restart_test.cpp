// Restarting a host whose main window died: only a host this program started
// is ended, and the controller then drives a new one.
#include <gtest/gtest.h>

#include "platform/win/window.h"
#include "tests/core/ui_pump.h"
#include "tests/ppt/host_controller_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

class ComRestartTest : public HostControllerTest {
 protected:
  // The host's own thread destroys the window; the test goes on once it is gone.
  static void KillMainWindow(CPresentationHost& dying) {
    const HWND window = dying.Application().GetHWND();
    dying.DestroyMainWindow();
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
  }
};

TEST_F(ComRestartTest, AHostWithItsWindowIsLeftAlone) {
  EXPECT_EQ(controller->RestartDeadApplication(), 0);
  EXPECT_TRUE(host->IsConnected());
}

TEST_F(ComRestartTest, TheTeachersOwnHostIsNeverEndedEvenWithItsWindowGone) {
  KillMainWindow(*host);  // the fixture's host ran before the controller attached
  EXPECT_EQ(controller->RestartDeadApplication(), 0);
  EXPECT_TRUE(host->IsConnected());
}

TEST_F(ComRestartTest, AHostThisProgramStartedIsEndedAndANewOneAttached) {
  controller.reset();
  host.reset();
  app = _Application();
  CPresentationHost::Install();  // nothing runs until the controller starts it
  controller = std::make_unique<CPPTComController>();
  std::shared_ptr<CPresentationHost> started = CPresentationHost::Active();
  ASSERT_TRUE(started);
  KillMainWindow(*started);

  EXPECT_EQ(controller->RestartDeadApplication(), 1);
  EXPECT_FALSE(started->IsConnected());
  std::shared_ptr<CPresentationHost> restarted = CPresentationHost::Active();
  ASSERT_TRUE(restarted);
  EXPECT_NE(restarted, started);
  _Application attached;
  EXPECT_TRUE(controller->GetApplication(attached) == restarted->Application());
  EXPECT_EQ(g_hPPTWnd.load(), restarted->Application().GetHWND()) << "the new host's window, not the dead one";
}

}  // namespace
}  // namespace orva::test
