// Conversions, base64, MD5 and path helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/program_folder.h"
#include "updatebus/util/base64.h"
#include "updatebus/util/conversions.h"
#include "updatebus/util/md5.h"
#include "updatebus/util/path_helpers.h"

namespace {

TEST(StringToInt, ReadsThePrefixBase) {
  const std::pair<const char*, int32_t> cases[] = {
      {"0x10", 16}, {"010", 8}, {"12", 12}, {"  -7", -7}, {"", 0}, {"abc", 0},
      {"12abc", 12}, {"0X1F", 31}, {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(StringToInt(text), expected) << text;
  EXPECT_EQ(StringToInt(nullptr), 0);
}

TEST(Base64, MatchesTheStandardVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(utils::Base64Encode(plain, static_cast<uint32_t>(strlen(plain))), encoded);
    EXPECT_EQ(utils::Base64Decode(encoded), plain);
  }
}

TEST(Base64, DecodeStopsAtTheFirstForeignCharacter) {
  EXPECT_EQ(utils::Base64Decode("Zm 9v"), "f");
  EXPECT_EQ(utils::Base64Decode("=Zm9v"), "");
  EXPECT_EQ(utils::Base64Decode("Z"), "");
  EXPECT_EQ(utils::Base64Decode(nullptr), "");
}

class FileHelpers : public orva::test::ProgramFolderTest {};

TEST_F(FileHelpers, Md5OfFilesAndBytes) {
  CMD5 md5;
  char out[33] = "untouched";
  EXPECT_EQ(md5.HashFile((Root() / "missing").string(), out), 0);
  EXPECT_STREQ(out, "untouched");

  std::ofstream(Root() / "empty").close();
  ASSERT_EQ(md5.HashFile((Root() / "empty").string(), out), 1);
  EXPECT_STREQ(out, "d41d8cd98f00b204e9800998ecf8427e");

  std::ofstream(Root() / "abc") << "abc";
  ASSERT_EQ(md5.HashFile((Root() / "abc").string(), out), 1);
  EXPECT_STREQ(out, "900150983cd24fb0d6963f7d28e17f72");

  md5.Update("message digest", 14);
  md5.Final(out);
  EXPECT_STREQ(out, "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST_F(FileHelpers, Md5ListenerCanStopTheHash) {
  struct Stopper : CMD5::IProgress {
    int32_t OnProgress(int64_t, int64_t) override { return -1; }
  } stopper;
  std::ofstream(Root() / "data") << std::string(70000, 'x');
  CMD5 md5;
  md5.SetProgress(&stopper);
  char out[33] = "untouched";
  EXPECT_EQ(md5.HashFile((Root() / "data").string(), out), 0);
  EXPECT_STREQ(out, "untouched");
}

TEST_F(FileHelpers, PathsAcceptEitherSeparator) {
  const std::string root = Root().string();
  EXPECT_TRUE(utils::CreateDirectoryRecursive(root + "\\a\\b\\c\\"));
  EXPECT_TRUE(std::filesystem::is_directory(Root() / "a/b/c"));
  EXPECT_TRUE(utils::CreateDirectoryRecursive(root + "/a"));
  EXPECT_TRUE(utils::DirectoryExists(root + "/a/"));
  EXPECT_FALSE(utils::RegularFileExists(root + "/a"));
  EXPECT_FALSE(utils::RegularFileExists(root + "/" + std::string(300, 'x')));
  EXPECT_EQ(utils::FileNameFromPath("a/b/c.tar.gz", true), "c.tar");
  EXPECT_EQ(utils::FileNameFromPath("a\\b\\c.tar.gz", false), "c.tar.gz");
  EXPECT_EQ(utils::GetParentDirectory("C:/a/b/c.apk"), "C:/a/b/");
  EXPECT_EQ(utils::GetParentDirectory("C:\\a\\b\\c.apk"), "C:/a/b/");
  EXPECT_EQ(utils::GetParentDirectory("c.apk"), "");
  EXPECT_EQ(utils::Path("\\x//y\\z").Rebuild(false), "x/y/z");
  const std::string exe = utils::GetExeDirectory();
  EXPECT_EQ(exe.back(), '/');
}

TEST(Conversions, RoundTripUtf8AndUtf16) {
  const std::string text = "K\xC3\xA4se \xE6\x97\xA5 \xF0\x9F\x98\x80";
  EXPECT_EQ(utils::WideToUtf8(utils::Utf8ToWide(text)), text);
  EXPECT_EQ(utils::Utf16ToUtf8(utils::Utf8ToUtf16(text)), text);
  EXPECT_EQ(utils::Utf8ToUtf16(text).size(), 9u);
  EXPECT_EQ(utils::Utf8ToAnsi(std::string("ab\0cd", 5)), "ab");
  EXPECT_EQ(utils::Utf8ToAnsi("\xC3"), "");
}

}  // namespace
