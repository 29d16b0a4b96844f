// The gate between copies started close together: every way out of a start-up
// releases a copy waiting behind it, and after a time-out only the copies
// still in their start-up are ended, never one whose main window is up.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/shell/startup_gate.h"
#include "core/process/process_lookup.h"
#include "platform/win/handle_table.h"
#include "platform/win/wait.h"
#include "platform/win/waitable_timer.h"
#include "platform/win/window.h"
#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class StartupGateTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // A name of this test's own, so that copies of other tests never count.
    programName = "Orvashow-" + Root().filename().string();
    timer = CreateWaitableTimer(nullptr, FALSE, kStartupTimerName);
  }
  void TearDown() override {
    CloseHandle(timer);
    ProgramFolderTest::TearDown();
  }
  // A copy of `program` under the test's program name, in a folder of its own.
  std::filesystem::path CopyAs(const std::filesystem::path& program, const std::string& folder) {
    std::filesystem::create_directories(Root() / folder);
    const auto copy = Root() / folder / programName;
    CopyProgram(program, copy);
    return copy;
  }
  // A copy with a published main window, the way a running program has one.
  std::unique_ptr<CChildProcess> StartRunningCopy() {
    auto copy = std::make_unique<CChildProcess>(CopyAs(ToolsFolder() / "window_peer", "running"),
                                                std::vector<std::string>{"serve", "Orvashow", "Orvashow"});
    for (int i = 0; i < 1000 && ::FindWindow(L"Orvashow", nullptr) == nullptr; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(::FindWindow(L"Orvashow", nullptr), nullptr);
    return copy;
  }
  std::wstring Wide() const { return std::wstring(programName.begin(), programName.end()); }
  bool Signalled() { return WaitForSingleObject(timer, 0) == WAIT_OBJECT_0; }

  std::string programName;
  HANDLE timer = nullptr;
};

TEST_F(StartupGateTest, ACopyThatEndsEarlyStillReleasesTheNextOne) {
  {
    CStartupGate gate;
    gate.Enter(Wide(), 0);
    EXPECT_FALSE(Signalled());
  }
  EXPECT_TRUE(Signalled()) << "the gate's end released the waiting copy";
  EXPECT_FALSE(Signalled()) << "once";

  CStartupGate gate;
  gate.Enter(Wide(), 0);
  gate.Release();
  EXPECT_TRUE(Signalled());
}

TEST_F(StartupGateTest, AfterTheTimeOutOnlyCopiesWithoutAMainWindowAreEnded) {
  auto running = StartRunningCopy();
  CChildProcess starting(CopyAs("/bin/sleep", "starting"), {"60"});
  CopyProgram("/bin/sleep", Root() / "Sonmesh");
  CChildProcess other(Root() / "Sonmesh", {"60"});

  // Until the children have exec'd they still carry this test's name.
  for (int i = 0; i < 1000 && CountProcessesByName(Wide()) < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(CountProcessesByName(Wide()), 2);

  CStartupGate gate;
  gate.Enter(Wide(), 50);
  EXPECT_GE(starting.Wait().exitCode, 128) << "ended by a signal";
  EXPECT_FALSE(running->Finished()) << "the running program with its window stays";
  EXPECT_FALSE(other.Finished()) << "another program stays";
}

}  // namespace
}  // namespace orva::test
