#include "platform/win/runtime_folder.h"
#include "tests/support/program_folder.h"

#include <sys/stat.h>

namespace orva::test {
namespace {

class RuntimeFolderTest : public ProgramFolderTest {};

TEST_F(RuntimeFolderTest, IsTheOverriddenFolderAndPrivateToTheUser) {
  std::filesystem::path folder = win::RuntimeFolder();
  EXPECT_EQ(folder, Root() / "runtime");
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace orva::test
