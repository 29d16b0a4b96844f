// Packing and unpacking through the real zip helper placed in the test's
// program folder, and the arguments it is handed, read by a recording stand-in.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/tools/zip_helper.h"
#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

class ZipHelperTest : public ProgramFolderTest {
 protected:
  // Puts the build's program under the name the program starts as its zip helper.
  void PlaceAsHelper(const std::string& program) {
    fs::create_directories(Home() / "bin");
    fs::create_symlink(RunFolder() / "bin" / program, Home() / "bin" / "Unpaxo");
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(ZipHelperTest, AFolderPacksAndUnpacksThroughTheHelper) {
  PlaceAsHelper("Unpaxo");
  const fs::path source = Root() / "pack \"dir\" of 课件";
  fs::create_directories(source / "Video" / "Slider1");
  std::ofstream(source / "Lesson.pptx") << "deck";
  std::ofstream(source / "Video" / "Slider1" / "a b.mp4") << "clip";
  const fs::path archive = Root() / "Lesson \"final\".zvpx";
  ASSERT_EQ(ZipFolderByHelper(FromFsPath(archive), FromFsPath(source) + L"\\*"), 0);
  const fs::path target = Root() / "out";
  ASSERT_EQ(UnzipByHelper(FromFsPath(archive), FromFsPath(target)), 0);
  EXPECT_EQ(Read(target / "Lesson.pptx"), "deck");
  EXPECT_EQ(Read(target / "Video" / "Slider1" / "a b.mp4"), "clip");
  EXPECT_NE(UnzipByHelper(FromFsPath(Root() / "absent.zvpx"), FromFsPath(target)), 0);
}

TEST_F(ZipHelperTest, EachPathReachesTheHelperAsOneArgument) {
  PlaceAsHelper("Faultbin");
  const std::wstring archive = L"/tmp/x\" --evil \"y.zvpx";
  EXPECT_EQ(UnzipByHelper(archive, L"/tmp/a b\\"), 0);
  // The helper has ended when the call returns, so its record is complete.
  const std::vector<Json::Value> records = RecordsOf("Unpaxo");
  ASSERT_EQ(records.size(), 1u);
  const Json::Value& argv = records[0]["argv"];
  ASSERT_EQ(argv.size(), 4u);
  EXPECT_EQ(argv[1].asString(), "pptunzip");
  EXPECT_EQ(argv[2].asString(), "/tmp/x\" --evil \"y.zvpx");
  EXPECT_EQ(argv[3].asString(), "/tmp/a b\\");
}

TEST_F(ZipHelperTest, AHelperThatCannotStartIsAFailure) {
  EXPECT_NE(ZipFolderByHelper(FromFsPath(Root() / "a.zvpx"), FromFsPath(Root() / "*")), 0);
  EXPECT_NE(UnzipByHelper(FromFsPath(Root() / "a.zvpx"), FromFsPath(Root())), 0);
}

}  // namespace
}  // namespace orva::test
