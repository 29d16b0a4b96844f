#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "core/hash/base64.h"
#include "core/hash/crc32.h"
#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace {

// Bit by bit, straight from the polynomial: the reference the library must match.
uint32_t BitwiseCrc32(const uint8_t* data, size_t length) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return ~crc;
}

TEST(Base64, EncodesRfc4648Vectors) {
  const struct {
    std::string plain, text;
  } cases[] = {{"", ""},        {"f", "Zg=="},       {"ab", "YWI="},        {"abc", "YWJj"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff", 2), "AP8="}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64EncodeBytes(c.plain.data(), c.plain.size()), c.text);
    std::string out = "stale";
    EXPECT_TRUE(Base64Encode(c.plain.data(), out, c.plain.size()));
    EXPECT_EQ(out, c.text);
    uint8_t buffer[16];
    size_t length = sizeof(buffer);
    ASSERT_TRUE(Base64DecodeToBuffer(c.text, buffer, length));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), c.plain);
  }
}

TEST(Base64, DecoderSkipsForeignBytesAndChecksCapacity) {
  uint8_t buffer[8] = {};
  size_t length = sizeof(buffer);
  ASSERT_TRUE(Base64DecodeToBuffer("Zm9v\r\n Ym\xE4" "Fy", buffer, length));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), "foobar");

  length = 1;
  EXPECT_FALSE(Base64DecodeToBuffer("YWI=", buffer, length));
  EXPECT_EQ(length, 1u);
  length = 2;
  EXPECT_TRUE(Base64DecodeToBuffer("YWI=", buffer, length));
  EXPECT_EQ(length, 2u);

  length = sizeof(buffer);
  ASSERT_TRUE(Base64DecodeToBuffer("YWJjZA", buffer, length));  // incomplete last group dropped
  EXPECT_EQ(length, 3u);
}

TEST(Base64, LibraryFilterDecodesSingleLineText) {
  const char text[] = "Zm9vYmFy";
  uint8_t out[sizeof(text)] = {};
  EXPECT_EQ(Base64Decode(8, out, text), 6);
  EXPECT_STREQ(reinterpret_cast<char*>(out), "foobar");
}

TEST(Crc32, MatchesTheStandardValueAndTheBlockPieces) {
  EXPECT_EQ(Crc32("", 0), 0u);
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  std::vector<uint8_t> data(2 * kCrc32BlockSize + 5);
  for (size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<uint8_t>(i * 7 + (i >> 13));
  }
  const uint32_t whole = BitwiseCrc32(data.data(), data.size());
  EXPECT_EQ(Crc32(data.data(), data.size()), whole);
  uint32_t reg = Crc32FirstBlock(data.data());
  reg = Crc32NextBlock(reg, data.data() + kCrc32BlockSize);
  EXPECT_EQ(Crc32Update(reg, data.data() + 2 * kCrc32BlockSize, 5), whole);
}

class FileCrcTest : public orva::test::ProgramFolderTest {};

TEST_F(FileCrcTest, EveryFileSizePathAgreesWithTheWholeContent) {
  for (size_t size : {size_t{0}, size_t{1}, kCrc32BlockSize, kCrc32BlockSize + 1, 2 * kCrc32BlockSize}) {
    std::string content(size, '\0');
    for (size_t i = 0; i < size; ++i) {
      content[i] = static_cast<char>(i % 251);
    }
    const auto path = Home() / ("f" + std::to_string(size));
    std::ofstream(path, std::ios::binary) << content;
    const uint32_t expected = Crc32(content.data(), content.size());
    EXPECT_EQ(GetFileCrc32(FromFsPath(path)), expected) << size;
    EXPECT_EQ(GetFileCrc32ByStream(FromFsPath(path)), expected) << size;
    EXPECT_EQ(TryGetFileCrc32(FromFsPath(path)), expected) << size;
  }
}

TEST_F(FileCrcTest, MissingFileIsToldFromAnEmptyOne) {
  const std::wstring missing = FromFsPath(Home() / "missing");
  EXPECT_EQ(GetFileCrc32(missing), 0u);
  EXPECT_EQ(GetFileCrc32ByStream(missing), 0u);
  EXPECT_FALSE(TryGetFileCrc32(missing).has_value());
  std::ofstream(Home() / "empty");
  EXPECT_EQ(TryGetFileCrc32(FromFsPath(Home() / "empty")), 0u);
}

}  // namespace
