/*
 * Checks the conversions between wide text, UTF-8 and paths, including what becomes of input that
 * is not valid text.
 */
#include "platform/gfx/wide_text.h"

#include <gtest/gtest.h>

namespace orva::test {
namespace {

TEST(WideTextTest, ConvertsEveryPlaneAndReplacesWhatIsNotText) {
  struct Case {
    std::wstring wide;
    std::string utf8;
  };
  // The surrogates 0xD83D and 0xDE00 join to 0x1F600 and give the same bytes as that single value.
  // A lone surrogate or a value above 0x10FFFF becomes U+FFFD.
  const Case cases[] = {
      {L"Lesson", "Lesson"},
      {L"课堂", "\xE8\xAF\xBE\xE5\xA0\x82"},
      {std::wstring(1, static_cast<wchar_t>(0x1F600)), "\xF0\x9F\x98\x80"},
      {std::wstring{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)}, "\xF0\x9F\x98\x80"},
      {std::wstring(1, static_cast<wchar_t>(0xD800)), "\xEF\xBF\xBD"},
      {std::wstring(1, static_cast<wchar_t>(0x110000)), "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gfx::Utf8FromWide(c.wide), c.utf8);
  }
  EXPECT_EQ(gfx::WideFromUtf8("\xE8\xAF\xBE\xFF"), std::wstring(L"课\uFFFD"));
  EXPECT_EQ(gfx::PathFromWide(L"Skins\\Title\\close.png"), std::filesystem::path("Skins/Title/close.png"));
}

}  // namespace
}  // namespace orva::test
