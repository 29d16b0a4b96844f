#include <gtest/gtest.h>

#include <fstream>

#include "core/hash/file_md5.h"
#include "core/hash/hmac_sha256.h"
#include "core/hash/md5.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "tests/support/program_folder.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kHex[c >> 4];
    hex += kHex[c & 15];
  }
  return hex;
}

std::string ExportedMd5(const std::string& text) {
  md5_state_t state;
  md5_init(&state);
  // In two pieces, so the buffered block boundary is crossed.
  const size_t half = text.size() / 2;
  md5_append(&state, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(half));
  md5_append(&state, reinterpret_cast<const uint8_t*>(text.data() + half), static_cast<int>(text.size() - half));
  md5_append(&state, nullptr, 0);
  uint8_t digest[16];
  md5_finish(&state, digest);
  return Md5DigestToHex(digest);
}

TEST(Md5, Rfc1321VectorsThroughEveryForm) {
  const struct {
    std::string text, hex;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExportedMd5(c.text), c.hex) << c.text;
    EXPECT_EQ(CMD5(c.text).ToString(), c.hex) << c.text;
  }
}

TEST(Md5, WideTextHashesItsUtf16Units) {
  EXPECT_EQ(Md5OfWString(L""), L"d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5OfWString(L"a"), Utf8ToWide(Md5Hex("a\0", 2)));
}

TEST(HmacSha256, Rfc4231Vectors) {
  const std::string longKey(131, '\xaa');
  const struct {
    std::string key, data, hex;
  } cases[] = {
      {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {longKey, "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(HmacSha256ToString(c.key, c.data)), c.hex);
    const auto code = HmacSha256(c.key.data(), c.key.size(), c.data.data(), c.data.size());
    EXPECT_EQ(Hex(std::string(code.begin(), code.end())), c.hex);
  }
}

TEST(FormUrlEncode, KeepsOnlyLettersDigitsAndThreeMarks) {
  EXPECT_EQ(FormUrlEncode("a b&c"), "a+b%26c");
  EXPECT_EQ(FormUrlEncode("x-y_z.~"), "x-y_z.%7E");
  EXPECT_EQ(FormUrlEncode("\xE4"), "%E4");
  EXPECT_EQ(FormUrlEncode(nullptr), "");
}

TEST(EscapeFormSeparators, CodesOnlyWhatChangesAFormValue) {
  EXPECT_EQ(EscapeFormSeparators("a b&c+d%e=f [\xE4]"), "a b%26c%2Bd%25e=f [\xE4]");
}

class FileMd5Test : public orva::test::ProgramFolderTest {
 protected:
  std::string Write(const std::string& name, const std::string& content) {
    const auto path = Home() / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
};

TEST_F(FileMd5Test, EmptyAndMissingFilesHaveNoChecksumButAreToldApart) {
  const std::string empty = Write("empty.bin", "");
  EXPECT_EQ(GetFileMd5(empty, nullptr), "");
  EXPECT_EQ(GetFileMd5((Home() / "missing.bin").string(), nullptr), "");
  EXPECT_EQ(DigestFileMd5(Utf8ToWide(empty), nullptr, nullptr).status, EFileDigestStatus::Ok);
  EXPECT_EQ(DigestFileMd5(FromFsPath(Home() / "missing.bin"), nullptr, nullptr).status, EFileDigestStatus::Missing);
  EXPECT_EQ(GetFileSize64(FromFsPath(Home() / "missing.bin")), 0u);
}

TEST_F(FileMd5Test, FileOfTwoBlocksMatchesTheWholeDigestAndReportsProgress) {
  const std::string content(kFileMd5BlockSize + 1, 'q');
  const std::string path = Write("two blocks \xE4\xB8\xAD.bin", content);
  float progress = -1;
  EXPECT_EQ(GetFileMd5WithProgress(&progress, path, nullptr), Md5Hex(content.data(), content.size()));
  EXPECT_EQ(progress, 100.0f);
  EXPECT_EQ(GetFileSize64(Utf8ToWide(path)), content.size());
}

TEST_F(FileMd5Test, CancelledRunGivesNoResult) {
  const std::string path = Write("x.bin", "data");
  std::atomic<bool> cancel{true};
  EXPECT_EQ(GetFileMd5(path, &cancel), "");
  EXPECT_EQ(DigestFileMd5(Utf8ToWide(path), &cancel, nullptr).status, EFileDigestStatus::Cancelled);
}

}  // namespace
