// Tests of offices the library starts itself (not the shared one): which office
// processes a caller started, and where their private folders are. A started
// office is known by its pipe name, which carries the id of the process that
// started it.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "unowrap/uno_application.h"

namespace orva::test {

// The process's record `name` under /proc ("cmdline", "stat"); empty, never an
// exception, when the process ends while it is read.
std::string ProcessRecordOf(pid_t process, const char* name);
// Office processes that the process `caller` started.
std::vector<pid_t> OfficePidsOf(pid_t caller);
// The private folder of the office `caller` started (its profile's parent), or
// empty while none runs.
std::filesystem::path OfficeFolderOf(pid_t caller);
std::vector<pid_t> OwnOfficePids();
int OwnOfficeProcesses();

class OwnOfficeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  UNO::IUNOApplication& Application() { return *GetUNOApplication(); }
};

}  // namespace orva::test
