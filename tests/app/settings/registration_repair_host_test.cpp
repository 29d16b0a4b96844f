#include "app/settings/registration_repair_host.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/settings/json_config.h"
#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

extern char** environ;

namespace {

class RegistrationRepairHostTest : public orva::test::ProgramFolderTest {};

TEST_F(RegistrationRepairHostTest, FixFlagsLiveInTheKeyValueStoreAndNoHostIsRunning) {
  SRepairHost host = MakeRegistrationRepairHost();
  EXPECT_FALSE(host.readFixFlag(L"Fixed"));
  ASSERT_TRUE(host.setFixFlag(L"Fixed"));
  EXPECT_TRUE(host.readFixFlag(L"Fixed"));
  CJsonConfig reread(ProgramPath(L"Setting", L"JsonConfig.dat"));
  EXPECT_TRUE(reread.GetBool(L"Fix", L"Fixed", false));
}

// Other tests run stand-ins under the host's name at the same time, so only a
// host of this test's own is asserted: it is found with its path.
TEST_F(RegistrationRepairHostTest, ARunningHostIsFoundWithItsPath) {
  const std::filesystem::path standIn = Root() / "POWERPNT";
  orva::test::CopyProgram("/bin/sleep", standIn);
  std::string program = standIn.string(), seconds = "30";
  char* argv[] = {program.data(), seconds.data(), nullptr};
  pid_t child = -1;
  ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ), 0);
  const std::optional<std::wstring> found = MakeRegistrationRepairHost().runningPowerPointPath();
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(ToFsPath(*found).filename(), "POWERPNT");
}

}  // namespace
