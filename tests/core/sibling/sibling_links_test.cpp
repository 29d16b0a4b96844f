#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "core/sibling/daemon_link.h"
#include "core/sibling/vr_dispatch_events.h"
#include "core/text/program_paths.h"
#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/wait.h"
#include "tests/support/program_folder.h"

namespace {

class SiblingLinkTest : public orva::test::ProgramFolderTest {
 protected:
  std::vector<bool> exitFlags;
  std::function<void(bool)> Recorder() {
    return [this](bool value) { exitFlags.push_back(value); };
  }
};

// Polls a condition that another thread or process makes true, for at most 10 s.
template <typename Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    usleep(10000);
  }
  return condition();
}

TEST_F(SiblingLinkTest, WithoutADaemonTheLinkGoesOnAndRecordsTheExitFlag) {
  CDaemonLink link(Recorder());
  link.Start();
  link.Stop();
  EXPECT_EQ(exitFlags, (std::vector<bool>{false, true}));
}

TEST_F(SiblingLinkTest, RunningDaemonHearsStartAndStop) {
  HANDLE start = CreateEvent(nullptr, TRUE, FALSE, kDaemonStartEvent);
  HANDLE stop = CreateEvent(nullptr, TRUE, FALSE, kDaemonStopEvent);
  {
    CDaemonLink link(Recorder());
    link.Start();
    EXPECT_EQ(WaitForSingleObject(start, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(stop, 0), WAIT_TIMEOUT);
    link.Stop();
    EXPECT_EQ(WaitForSingleObject(stop, 5000), WAIT_OBJECT_0);
  }
  CloseHandle(start);
  CloseHandle(stop);
}

TEST_F(SiblingLinkTest, MissingDaemonIsStartedWithItsFlag) {
  const std::filesystem::path daemon = ToFsPath(GetLessoriaDirectory()) / "OrvashowDaemon";
  const std::filesystem::path record = Root() / "daemon-args";
  std::filesystem::create_directories(daemon.parent_path());
  std::ofstream(daemon) << "#!/bin/sh\necho \"$@\" > '" << record.string() << ".tmp' && mv '" << record.string()
                        << ".tmp' '" << record.string() << "'\n";
  std::filesystem::permissions(daemon, std::filesystem::perms::owner_all);
  CDaemonLink link(Recorder());
  link.Start();
  ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(record); }));
  std::ifstream file(record);
  std::string arguments;
  std::getline(file, arguments);
  EXPECT_EQ(arguments, "-i");
}

TEST_F(SiblingLinkTest, VRDistributionSignalsBecomeStatesAndQuitTellsTheSiblingToExit) {
  VRDispatchEvents link;
  link.Start();
  EXPECT_EQ(link.State(), VRDispatchEvents::kIdle);
  HANDLE start = OpenEvent(EVENT_MODIFY_STATE, FALSE, kVRDispatchStartEvent);
  HANDLE stop = OpenEvent(EVENT_MODIFY_STATE, FALSE, kVRDispatchStopEvent);
  HANDLE exit = OpenEvent(EVENT_ALL_ACCESS, FALSE, kVRDispatchExitEvent);
  ASSERT_TRUE(start && stop && exit);
  SetEvent(start);
  EXPECT_TRUE(Eventually([&] { return link.State() == VRDispatchEvents::kDistributing; }));
  SetEvent(stop);
  EXPECT_TRUE(Eventually([&] { return link.State() == VRDispatchEvents::kStopped; }));
  SetEvent(start);
  SetEvent(start);
  EXPECT_TRUE(Eventually([&] { return link.State() == VRDispatchEvents::kDistributing; }));
  EXPECT_EQ(WaitForSingleObject(exit, 0), WAIT_TIMEOUT);
  link.Quit();
  EXPECT_EQ(WaitForSingleObject(exit, 0), WAIT_OBJECT_0);
  for (HANDLE handle : {start, stop, exit}) CloseHandle(handle);
}

}  // namespace
