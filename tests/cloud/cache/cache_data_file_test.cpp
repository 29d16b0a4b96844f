// The partial data file of a download, through a view of its mapping and,
// when the address space cannot hold the view, through plain writes.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cloud/cache/cache_data_file.h"
#include "cloud/cache/cache_location.h"
#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class CacheDataFileTest : public ProgramFolderTest {
 protected:
  std::wstring Full() const { return FromFsPath(Home() / "video.mp4"); }
  std::string ReadAt(const std::string& suffix, int64_t offset, size_t count) const {
    std::ifstream in(Home() / ("video.mp4" + suffix), std::ios::binary);
    in.seekg(offset);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    return bytes.substr(0, static_cast<size_t>(in.gcount()));
  }
  // Writes a head, a tail that runs past the end and records the count; what the files then hold.
  void WriteHeadAndTail(CCacheDataFile& file, int64_t size) {
    EXPECT_EQ(file.Write(0, "head", 4), 4);
    EXPECT_EQ(file.Write(size - 2, "tail", 4), 2) << "nothing past the size";
    EXPECT_EQ(file.Write(size, "x", 1), 0);
    file.RecordWritten(4);
    file.Close();
    EXPECT_EQ(std::filesystem::file_size(Home() / "video.mp4.zvf"), static_cast<uintmax_t>(size));
    EXPECT_EQ(ReadAt(".zvf", 0, 4), "head");
    EXPECT_EQ(ReadAt(".zvf", size - 2, 4), "ta");
    EXPECT_EQ(ReadAt(".zvs", 0, 8), EncodeResumeOffset(4));
  }
};

TEST_F(CacheDataFileTest, AViewWritesTheDataAndALongerLeftoverIsCutToTheSize) {
  std::ofstream(Home() / "video.mp4.zvf", std::ios::binary) << std::string(5000, 'z');
  std::ofstream(Home() / "video.mp4.zvs", std::ios::binary) << std::string(8, '\xFF');
  CCacheDataFile file;
  ASSERT_TRUE(file.Open(Full(), 1000));
  EXPECT_FALSE(file.WritesThrough());
  WriteHeadAndTail(file, 1000);
}

// The address space made too small for the view: the same bytes land through plain writes.
TEST_F(CacheDataFileTest, WithoutRoomForTheViewPlainWritesLandTheSameBytes) {
  constexpr int64_t kSize = int64_t{1} << 30;
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlimit tight = before;
  tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{64} << 20);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
  CCacheDataFile file;
  const bool opened = file.Open(Full(), kSize);
  const bool through = file.WritesThrough();
  setrlimit(RLIMIT_AS, &before);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(through);
  WriteHeadAndTail(file, kSize);
}

TEST_F(CacheDataFileTest, AFileThatCannotBeMadeOrHasNoSizeIsNotOpened) {
  CCacheDataFile file;
  EXPECT_FALSE(file.Open(FromFsPath(Home() / "missing" / "video.mp4"), 100));
  EXPECT_FALSE(file.Open(Full(), 0));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Write(0, "x", 1), 0);
}

}  // namespace
}  // namespace orva::test
