// The 532-byte progress record as a host reads it, byte by byte.
#include <gtest/gtest.h>

#include <cstring>

#include "updatebus/update_assistant.h"

using assistantOrvane::kyr::DispatchProgress;

namespace {

int32_t Int32At(const unsigned char* bytes, size_t offset) {
  return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                              static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

std::u16string TextAt(const unsigned char* bytes, size_t offset) {
  std::u16string text;
  for (size_t at = offset; at < offset + 256; at += 2) {
    const char16_t unit = static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

TEST(ProgressRecord, FieldsSitWhereTheHostReadsThem) {
  DispatchProgress progress{};
  progress.succeed_num = 1;
  progress.failed_num = 2;
  progress.dispatching_num = 3;
  progress.errcode = -201;
  std::memcpy(progress.package_name, u"com.example.app", sizeof(u"com.example.app"));
  std::memcpy(progress.version_name, u"1.2.0", sizeof(u"1.2.0"));
  progress.version_code = 12;
  unsigned char bytes[sizeof progress];
  std::memcpy(bytes, &progress, sizeof bytes);
  ASSERT_EQ(sizeof bytes, 532u);
  EXPECT_EQ(Int32At(bytes, 0), 1);
  EXPECT_EQ(Int32At(bytes, 4), 2);
  EXPECT_EQ(Int32At(bytes, 8), 3);
  EXPECT_EQ(bytes[12], 0x37);
  EXPECT_EQ(bytes[13], 0xFF);
  EXPECT_EQ(bytes[14], 0xFF);
  EXPECT_EQ(bytes[15], 0xFF);
  EXPECT_EQ(TextAt(bytes, 16), u"com.example.app");
  EXPECT_EQ(TextAt(bytes, 272), u"1.2.0");
  EXPECT_EQ(bytes[528], 0x0C);
  EXPECT_EQ(Int32At(bytes, 528), 12);
}

}  // namespace
