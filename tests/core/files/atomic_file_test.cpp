/*
 * Writes files through WriteFileAtomically and checks both the bytes and the permission bits that
 * result, for new files and for ones that already had a mode. Private clears the group and other
 * bits but keeps the owner's, so 0755 becomes 0700 and 0400 stays 0400, while Shared gives 0644
 * even over a 0600 file.
 */
#include "core/files/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::ProgramFolderTest;

class AtomicFileTest : public ProgramFolderTest {};

TEST_F(AtomicFileTest, PrivateFilesStayTheUsersAndSharedOnesAreReadableByAll) {
  struct Case {
    const char* name;
    std::optional<mode_t> before;  // none: no file yet
    EFileSharing sharing;
    mode_t after;
  };
  const Case cases[] = {
      {"new private file", std::nullopt, EFileSharing::Private, 0600},
      {"left readable by all", 0644, EFileSharing::Private, 0600},
      {"owner's executable bit", 0755, EFileSharing::Private, 0700},
      {"owner read only", 0400, EFileSharing::Private, 0400},
      {"new shared file", std::nullopt, EFileSharing::Shared, 0644},
      {"shared over private", 0600, EFileSharing::Shared, 0644},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = Home() / "Setting" / (std::string(c.name) + ".ini");
    if (c.before) {
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << "old";
      // The mode is set explicitly because a file made by ofstream gets one that depends on the
      // process's umask.
      ASSERT_EQ(::chmod(file.c_str(), *c.before), 0);
    }
    ASSERT_TRUE(WriteFileAtomically(FromFsPath(file), "new", c.sharing)) << c.name;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0) << c.name;
    // The mask drops the file type bits that st_mode also carries, leaving the permissions to
    // compare.
    EXPECT_EQ(info.st_mode & 07777, c.after) << c.name;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(FromFsPath(file), bytes));
    EXPECT_EQ(bytes, "new") << c.name;
  }
}

}  // namespace
