#include "app/settings/registration_repair_host.h"

#include <gtest/gtest.h>

#include "app/settings/json_config.h"
#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace {

class RegistrationRepairHostTest : public orva::test::ProgramFolderTest {};

TEST_F(RegistrationRepairHostTest, FixFlagsLiveInTheKeyValueStoreAndNoHostIsRunning) {
  SRepairHost host = MakeRegistrationRepairHost();
  EXPECT_FALSE(host.readFixFlag(L"Fixed"));
  ASSERT_TRUE(host.setFixFlag(L"Fixed"));
  EXPECT_TRUE(host.readFixFlag(L"Fixed"));
  CJsonConfig reread(ProgramPath(L"Setting", L"JsonConfig.dat"));
  EXPECT_TRUE(reread.GetBool(L"Fix", L"Fixed", false));
  EXPECT_FALSE(host.runningPowerPointPath().has_value());
}

}  // namespace
