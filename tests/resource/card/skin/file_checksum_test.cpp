// The checksum that names a local picture's thumbnail, remembered for a file
// as it is: read again only when the file changed, even when a rewrite keeps
// its size and its modification time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/hash/crc32.h"
#include "resource/card/skin/file_checksum.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

class FileChecksumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("orva-file-checksum-" + std::to_string(getpid()));
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }
  fs::path Write(const std::string& name, const std::string& content) {
    const fs::path file = m_folder / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    return file;
  }
  fs::path m_folder;
};

TEST_F(FileChecksumTest, AFileIsNamedByItsContentAndARewriteIsReadAnewEvenAtTheSameSizeAndTime) {
  const fs::path photo = Write("photo.jpg", "first content");
  const fs::path copy = Write("copy.jpg", "first content");
  const auto first = FileContentCrc32(photo.wstring());
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first, TryGetFileCrc32(photo.wstring()));
  EXPECT_EQ(FileContentCrc32(copy.wstring()), first) << "two copies share one thumbnail";
  EXPECT_EQ(FileContentCrc32(photo.wstring()), first);

  struct stat before {};
  ASSERT_EQ(::stat(photo.c_str(), &before), 0);
  Write("photo.jpg", "other content");  // the same length
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, photo.c_str(), times, 0), 0);
  const auto second = FileContentCrc32(photo.wstring());
  EXPECT_NE(second, first);
  EXPECT_EQ(second, TryGetFileCrc32(photo.wstring()));
}

TEST_F(FileChecksumTest, AMissingFileOrAFolderHasNone) {
  EXPECT_FALSE(FileContentCrc32((m_folder / "gone.jpg").wstring()).has_value());
  EXPECT_FALSE(FileContentCrc32(m_folder.wstring()).has_value());
}

}  // namespace
}  // namespace orva::test
