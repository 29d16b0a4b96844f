#include "platform/win/file_move.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/last_error.h"
#include "platform/win/utf8.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class FileMoveTest : public ProgramFolderTest {
 protected:
  std::wstring Path(const char* name) const { return win::FromUtf8((Root() / name).string()); }
  void Write(const char* name, const std::string& text) const { std::ofstream(Root() / name) << text; }
  std::string Read(const char* name) const {
    std::ifstream in(Root() / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(FileMoveTest, AMoveNeverReplacesATakenNameUnlessAsked) {
  Write("new", "new");
  Write("old", "old");
  EXPECT_FALSE(MoveFile(Path("new").c_str(), Path("old").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(Read("old"), "old");
  EXPECT_EQ(Read("new"), "new") << "the source stays where it was";

  EXPECT_TRUE(MoveFileEx(Path("new").c_str(), Path("old").c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED));
  EXPECT_EQ(Read("old"), "new");
  EXPECT_FALSE(std::filesystem::exists(Root() / "new"));

  EXPECT_TRUE(MoveFile(Path("old").c_str(), Path("free").c_str()));
  EXPECT_EQ(Read("free"), "new");
}

TEST_F(FileMoveTest, AMissingSourceOrTargetFolderFails) {
  EXPECT_FALSE(MoveFile(Path("missing").c_str(), Path("target").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  Write("file", "x");
  EXPECT_FALSE(MoveFileEx(Path("file").c_str(), Path("nowhere/file").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Read("file"), "x");
  EXPECT_FALSE(MoveFile(nullptr, Path("file").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace orva::test
