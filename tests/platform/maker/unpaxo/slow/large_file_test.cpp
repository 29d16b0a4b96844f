// A file past 4 GiB through the zip helper program, packed and unpacked as the
// program does it: its sizes only fit the zip64 field.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kFileBytes = 4'400'000'000ull;
// Marks where a 32-bit size or offset would cut or wrap the file.
constexpr uint64_t kMarks[] = {0, (4ull << 30) - 1, 4ull << 30, kFileBytes - 1};

char MarkAt(uint64_t offset) { return static_cast<char>('A' + offset % 23); }

class LargeFileTest : public ProgramFolderTest {};

TEST_F(LargeFileTest, AFileOfMoreThan4GiBPacksAndUnpacksWhole) {
  const fs::path source = Root() / "lesson";
  fs::create_directories(source / "Video" / "Slider1");
  const fs::path clip = source / "Video" / "Slider1" / "lecture.mp4";
  {
    // Sparse: zeros cost no disk until the unpack writes them.
    const int fd = ::open(clip.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kFileBytes)), 0);
    for (uint64_t mark : kMarks) {
      const char c = MarkAt(mark);
      ASSERT_EQ(::pwrite(fd, &c, 1, static_cast<off_t>(mark)), 1);
    }
    ::close(fd);
  }
  {
    std::ofstream deck(source / "deck.pptx");
    deck << "deck";
  }
  const fs::path program = RunFolder() / "bin" / "Unpaxo";
  const fs::path pack = Root() / "lesson.zvpx";
  const ChildResult packed = RunChild(program, {"pptzip", pack.string(), (source / "*").string()});
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  fs::remove_all(source);  // room for the unpacked copy

  const fs::path target = Root() / "unpacked";
  const ChildResult unpacked = RunChild(program, {"pptunzip", pack.string(), target.string()});
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
  const fs::path copy = target / "Video" / "Slider1" / "lecture.mp4";
  ASSERT_EQ(fs::file_size(copy), kFileBytes);
  const int fd = ::open(copy.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  for (uint64_t mark : kMarks) {
    char c = 0;
    EXPECT_EQ(::pread(fd, &c, 1, static_cast<off_t>(mark)), 1);
    EXPECT_EQ(c, MarkAt(mark)) << "at " << mark;
  }
  ::close(fd);
  EXPECT_TRUE(fs::exists(target / "deck.pptx"));
}

}  // namespace
}  // namespace orva::test
