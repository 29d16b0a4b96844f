#include "tests/support/program_folder.h"

#include <cstdlib>

namespace orva::test {
namespace {

class RecorderTest : public ProgramFolderTest {};

TEST_F(RecorderTest, RecordsCommandLineFolderAndEnvironmentUnderItsInstalledName) {
  setenv("ORVA_MARK", "seen", 1);
  ChildResult run = RunChild(RunFolder() / "bin" / "Faultbin", {"-dump", "a b.dmp"});
  unsetenv("ORVA_MARK");

  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto records = RecordsOf("Faultbin");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["argv"][1].asString(), "-dump");
  EXPECT_EQ(records[0]["argv"][2].asString(), "a b.dmp");
  EXPECT_FALSE(records[0]["cwd"].asString().empty());
  EXPECT_EQ(records[0]["env"]["ORVA_MARK"].asString(), "seen");
}

TEST_F(RecorderTest, ExitsWithTheCodeTheTestChoseForThatProgram) {
  setenv("ORVASHOW_RECORDER_EXIT", "3", 1);
  setenv("ORVASHOW_RECORDER_EXIT_Faultbin", "7", 1);
  ChildResult run = RunChild(RunFolder() / "bin" / "Faultbin", {});
  unsetenv("ORVASHOW_RECORDER_EXIT");
  unsetenv("ORVASHOW_RECORDER_EXIT_Faultbin");

  EXPECT_EQ(run.exitCode, 7);
  EXPECT_EQ(RecordsOf("Faultbin").size(), 1u);
}

}  // namespace
}  // namespace orva::test
