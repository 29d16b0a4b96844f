// The 532-byte progress record as a host reads it, byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "updatebus/update_assistant.h"

using assistantOrvane::kyr::DispatchProgress;

namespace {

int32_t Int32At(const unsigned char* bytes, size_t offset) {
  return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                              static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

// An 8-bit field: its text ends at the first NUL, and the rest is NUL too.
std::string TextAt(const unsigned char* bytes, size_t offset) {
  const std::string field(reinterpret_cast<const char*>(bytes + offset), 256);
  const std::string text = field.substr(0, field.find('\0'));
  EXPECT_EQ(field.find_first_not_of('\0', text.size()), std::string::npos) << "after the text at " << offset;
  return text;
}

TEST(ProgressRecord, FieldsSitWhereTheHostReadsThem) {
  DispatchProgress progress{};
  progress.succeed_num = 1;
  progress.failed_num = 2;
  progress.dispatching_num = 3;
  progress.errcode = -201;
  std::memcpy(progress.package_name, "com.example.app", sizeof("com.example.app"));
  std::memcpy(progress.version_name, "1.2.0", sizeof("1.2.0"));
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
  EXPECT_EQ(TextAt(bytes, 16), "com.example.app");
  EXPECT_EQ(TextAt(bytes, 272), "1.2.0");
  EXPECT_EQ(bytes[528], 0x0C);
  EXPECT_EQ(Int32At(bytes, 528), 12);
}

}  // namespace
