/*
 * Checks the conversions between wide text, UTF-8, UTF-16 and the ANSI code page, including what
 * each puts in place of input it cannot represent. The byte strings are spelled as escapes so that
 * the results do not depend on the source file's encoding.
 */
#include "core/text/string_convert.h"

#include <gtest/gtest.h>

namespace {

TEST(StringConvert, Utf8RoundTripsEveryPlane) {
  const std::wstring text = L"a\u00e9\u4e2d\U0001F600";
  EXPECT_EQ(WideToUtf8(text), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
}

TEST(StringConvert, TextEndsAtFirstNulAndEmptyStaysEmpty) {
  EXPECT_EQ(Utf8ToWide(""), L"");
  // The explicit length puts the NUL and the text after it into the string; a plain literal would
  // already end at "ab".
  EXPECT_EQ(Utf8ToWide(std::string("ab\0cd", 5)), L"ab");
  EXPECT_EQ(WideToUtf8(std::wstring(L"ab\0cd", 5)), "ab");
}

TEST(StringConvert, InvalidUtf8BecomesReplacementAndDecodingGoesOn) {
  // The cut-off three-byte sequence gives one replacement for each of its two bytes. The literal
  // is split because "b" would otherwise be read as part of the hex escape.
  EXPECT_EQ(Utf8ToWide("a\xFF" "b\xE4\xB8"), L"a\uFFFDb\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToWide("\xC0\xAF"), L"\uFFFD\uFFFD");  // overlong slash
}

TEST(StringConvert, AnsiIsGbkByDefault) {
  EXPECT_EQ(GetAnsiCodePage(), kDefaultAnsiCodePage);
  EXPECT_EQ(WideToAnsi(L"\u4e2d\u6587A"), "\xD6\xD0\xCE\xC4" "A");
  EXPECT_EQ(AnsiToWide("\xD6\xD0\xCE\xC4" "A"), L"\u4e2d\u6587A");
  EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "\xD6\xD0");
  EXPECT_EQ(AnsiToUtf8("\xD6\xD0"), "\xE4\xB8\xAD");
}

TEST(StringConvert, AnsiReplacesWhatTheCodePageCannotHold) {
  EXPECT_EQ(WideToAnsi(L"a\U0001F600b"), "a?b");
  EXPECT_EQ(AnsiToWide("a\xFF" "b"), L"a\uFFFDb");
}

TEST(StringConvert, Utf16KeepsSurrogatePairs) {
  const std::u16string units = WideToUtf16(L"A\U0001F600");
  // 0x1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
  // 0x200, give 0xDE00.
  EXPECT_EQ(units, (std::u16string{u'A', 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16ToWide(units), L"A\U0001F600");
  EXPECT_EQ(Utf16ToWide(std::u16string{0xDC00, u'x'}), L"\uFFFDx");
}

}  // namespace
