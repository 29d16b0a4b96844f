// The copy an upload sends: made on a thread of its own while it is read, and
// holding the file as it was when the copy began.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "net/upload/file_snapshot.h"
#include "tests/support/program_folder.h"

namespace {

// Larger than a few of the copy's blocks, with a pattern that shows a misplaced block.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>((i * 131 + i / 4099) & 0xFF);
  }
  return bytes;
}

class FileSnapshotTest : public orva::test::ProgramFolderTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = Root() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
};

TEST_F(FileSnapshotTest, ReadsWaitForTheCopyAndGiveTheFileAsItWasWhenTheCopyBegan) {
  const std::string content = Pattern(13 * 1024 * 1024 + 17);
  const std::string source = Write("source.bin", content);
  const std::string copyPath = Write("copy.tmp", "older bytes of a reused temporary file");
  CFileSnapshot copy;
  ASSERT_TRUE(copy.Start(source, copyPath));
  ASSERT_EQ(copy.Size(), static_cast<int64_t>(content.size()));
  // The end first: a read waits for the blocks before it.
  std::string tail(17, '\0');
  ASSERT_TRUE(copy.Read(tail.data(), copy.Size() - 17, tail.size()));
  EXPECT_EQ(tail, content.substr(content.size() - 17));
  // The file changes once the copy holds it; the upload still sends the copy.
  Write("source.bin", "changed");
  std::string whole(content.size(), '\0');
  ASSERT_TRUE(copy.Read(whole.data(), 0, whole.size()));
  EXPECT_TRUE(whole == content);
  EXPECT_FALSE(copy.Failed());
  char past = 0;
  EXPECT_FALSE(copy.Read(&past, copy.Size(), 1)) << "nothing lies past the copy's end";
}

TEST_F(FileSnapshotTest, NoSourceOrNoCopyFileStartsNoCopy) {
  const std::string copyPath = Write("copy.tmp", "");
  EXPECT_FALSE(CFileSnapshot().Start((Root() / "missing.bin").string(), copyPath));
  EXPECT_FALSE(CFileSnapshot().Start(Root().string(), copyPath)) << "a folder is no file";
  EXPECT_FALSE(CFileSnapshot().Start(Write("source.bin", "x"), (Root() / "no" / "copy.tmp").string()));
}

}  // namespace
