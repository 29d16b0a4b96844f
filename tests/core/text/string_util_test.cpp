/*
 * Pins the exact results of the small text functions: URL coding, splitting, trimming, searching,
 * replacing and time stamps. Many expectations are peculiar to these functions and differ from the
 * usual library behaviour, so a swap for a standard routine would show here.
 */
#include "core/text/string_util.h"

#include <gtest/gtest.h>

#include "core/text/url_coding.h"

namespace {

TEST(UrlCoding, FormsOfTheThreeCoders) {
  // The flag decides whether "/" and "=" stay as they are; "&" stays either way. Escapes of ASCII
  // signs have lower-case digits, while those of bytes above 0x7F have upper-case ones.
  EXPECT_EQ(UrlEncode("a b+c/d=e&f", false), L"a%20b%2bc%2fd%3de&f");
  EXPECT_EQ(UrlEncode("a b+c/d=e&f", true), L"a%20b%2bc/d=e&f");
  EXPECT_EQ(UrlEncode("\xE4", true), L"%E4");
  EXPECT_EQ(UrlEncodeComponent("a b&c~"), L"a%20b%26c~");
  EXPECT_EQ(UrlEncodeComponent("\xE4\xB8\xAD"), L"%E4%B8%AD");
  // Decoding is partial: %2F becomes a slash and "+" a blank, but %41, %20, %25 and the bytes of
  // Chinese text keep their escaped form. It therefore does not undo the encoders.
  EXPECT_EQ(UrlDecode("%41%20x+y%2F"), L"A%20x y/");
  EXPECT_EQ(UrlDecode("100%"), L"100%");
  EXPECT_EQ(UrlDecode("%4"), L"%4");
  EXPECT_EQ(UrlDecode("%25"), L"%25");
  EXPECT_EQ(UrlDecode("%E4%B8%AD"), L"%E4%B8%AD");
}

TEST(SplitString, KeepsInnerAndLeadingEmptyPiecesOnly) {
  // The empty piece after the last separator is dropped, while the leading and inner ones are kept
  // so that positions still count.
  EXPECT_EQ(SplitString(L",a,,b,", L','), (std::vector<std::wstring>{L"", L"a", L"", L"b"}));
  EXPECT_TRUE(SplitString(L"", L',').empty());
  EXPECT_EQ(SplitStringBySeparator(L"x\r\ny\r\n\r\nz", L"\r\n"), (std::vector<std::wstring>{L"x", L"y", L"", L"z"}));
  EXPECT_EQ(SplitStringBySeparator(L"xy", L""), (std::vector<std::wstring>{L"xy"}));
}

TEST(Trim, BlanksOnlyVersusWhiteSpace) {
  std::wstring blanks = L"   ";
  EXPECT_EQ(TrimSpaces(blanks), L"");
  std::wstring tabs = L"\t x \t";
  EXPECT_EQ(TrimSpaces(tabs), L"\t x \t");
  std::wstring padded = L"  x y  ";
  EXPECT_EQ(TrimSpaces(padded), L"x y");
  EXPECT_EQ(TrimLeftSpaces(L"\t\r\n x "), L"x ");
  EXPECT_EQ(TrimRightSpaces(L"x \v\f"), L"x");
  EXPECT_EQ(TrimLeftSpaces(L" \t "), L"");
  EXPECT_EQ(TrimRightSpaces(L" \t "), L"");
  // The ideographic space is not among the characters trimmed.
  EXPECT_EQ(TrimRightSpaces(L"x\u3000"), L"x\u3000");
}

TEST(FindNoCase, FoldsAsciiOnly) {
  const wchar_t* text = L"Hello World";
  EXPECT_EQ(FindNoCase(text, L"WORLD"), text + 6);
  EXPECT_EQ(FindNoCase(text, L""), text);
  EXPECT_EQ(FindNoCase(text, L"worlds"), nullptr);
  EXPECT_EQ(FindNoCase(L"\u00c4rger", L"\u00e4rger"), nullptr);
}

TEST(Replace, OnePassVersusRepeated) {
  // In the first case one pass turns "aabb" into "aab", which holds a new "ab"; repeating goes on
  // to "aa". An empty search text leaves the text alone.
  struct Case {
    std::wstring text, from, to, once, repeated;
  } cases[] = {
      {L"aabb", L"ab", L"a", L"aab", L"aa"},
      {L"aaa", L"aa", L"b", L"ba", L"ba"},
      {L"a\\b\\c", L"\\", L"/", L"a/b/c", L"a/b/c"},
      {L"xyz", L"", L"q", L"xyz", L"xyz"},
      {L"ab", L"a", L"aa", L"aab", L"aab"},  // replacement holds the search text: ends
  };
  for (const Case& c : cases) {
    std::wstring once = c.text;
    std::wstring repeated = c.text;
    EXPECT_EQ(ReplaceAll(once, c.from, c.to), c.once) << c.text;
    EXPECT_EQ(ReplaceAllRepeated(repeated, c.from, c.to), c.repeated) << c.text;
  }
}

TEST(FormatIsoTimestamp, UtcWithFixedMillisecondsAndZone) {
  EXPECT_EQ(FormatIsoTimestamp(0), L"1970-01-01T00:00:00.000+0000");
  // 1700000000 is 19675 whole days and 80000 seconds, and 80000 seconds are 22:13:20. The input
  // counts whole seconds, so the milliseconds are zero.
  EXPECT_EQ(FormatIsoTimestamp(1700000000), L"2023-11-14T22:13:20.000+0000");
}

}  // namespace
