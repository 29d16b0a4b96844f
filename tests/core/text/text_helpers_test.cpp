/*
 * Checks helpers for numbers, sizes, query strings, GUIDs, XML lookup and the keyed hex
 * scrambling. Most cases compare fixed text; the GUIDs are random and are checked by shape and
 * uniqueness instead. The scrambling is proved by a round trip through both of its functions with
 * the same key.
 */
#include "core/text/text_helpers.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <regex>
#include <cstring>
#include <set>

namespace {

TEST(TextHelpers, NumbersAsText) {
  EXPECT_EQ(IntToDecimalText(-42), "-42");
  EXPECT_EQ(FormatHex6(255), "0000ff");
  EXPECT_EQ(FormatHex6(1193046), "123456");
  // Six digits is a minimum width, not a cut: -1 shows all eight digits of its 32 bits.
  EXPECT_EQ(FormatHex6(-1), "ffffffff");
  EXPECT_EQ(DoubleToString(0.5), "0.5");
  // Six significant digits are kept, so larger values lose their last digits and turn to exponent
  // form.
  EXPECT_EQ(DoubleToString(1234567.0), "1.23457e+06");
  EXPECT_EQ(ParseLeadingInt("42abc"), 42);
  EXPECT_EQ(ParseLeadingInt(" -7"), -7);
  EXPECT_EQ(ParseLeadingInt("abc"), 0);
}

TEST(TextHelpers, ByteSizes) {
  // The unit is chosen before rounding: 1048575 bytes are still below a megabyte, and their
  // 1023.999 KB round up to "1024.00 KB". The last case is the largest 32-bit size.
  const struct {
    uint32_t bytes;
    const wchar_t* text;
  } cases[] = {{0, L"0 B"},           {1023, L"1023 B"},       {1024, L"1.00 KB"},
               {1048575, L"1024.00 KB"}, {1048576, L"1.00 MB"}, {1073741823, L"1024.00 MB"},
               {1073741824, L"1.00 GB"}, {4294967295u, L"4.00 GB"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatByteSize(c.bytes), c.text) << c.bytes;
  }
}

TEST(TextHelpers, TrimBothEndsKeepsWideSpaces) {
  EXPECT_EQ(TrimBothEnds(L"\t\r\n x y \v\f"), L"x y");
  EXPECT_EQ(TrimBothEnds(L"\u3000x\u3000"), L"\u3000x\u3000");
  EXPECT_EQ(TrimBothEnds(L" \t "), L"");
}

TEST(TextHelpers, QueryStrings) {
  // The entry put in beforehand shows that parsing empties the map first. Of two values for "a"
  // the later one stays, and "c" is left out for want of an equals sign.
  std::map<std::wstring, std::wstring> values{{L"stale", L"1"}};
  ParseQueryString(L"a=1&b=2&a=3&c", values);
  EXPECT_EQ(values, (std::map<std::wstring, std::wstring>{{L"a", L"3"}, {L"b", L"2"}}));
  // The value ends at the second equals sign, so "w" is lost.
  ParseQueryString(L"k=v=w", values);
  EXPECT_EQ(values, (std::map<std::wstring, std::wstring>{{L"k", L"v"}}));
}

TEST(TextHelpers, GuidForms) {
  EXPECT_TRUE(std::regex_match(NewGuidString(), std::regex("[0-9a-f]{32}")));
  EXPECT_TRUE(std::regex_match(NewGuidBraced(), std::regex("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}")));
  EXPECT_TRUE(std::regex_match(NewGuidDashed(), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    seen.insert(NewGuidString());
  }
  EXPECT_EQ(seen.size(), 100u);
  EXPECT_GT(GetCurrentTimeMillis(), int64_t{1600000000000});
}

TEST(TextHelpers, XmlSearchesInDocumentOrder) {
  TiXmlDocument document;
  document.Parse("<Config><A><Target id='1'/></A><Target id='2'/><B/></Config>");
  const TiXmlElement* root = document.RootElement();
  // This search goes down into A before it looks at A's siblings, so it meets id 1 first. Names
  // are matched with their case.
  const TiXmlElement* first = FindXmlElement(root, "Target");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->Attribute("id"), "1");
  EXPECT_EQ(FindXmlElement(root, "target"), nullptr);
  EXPECT_EQ(FindXmlElement(&document, "B")->ValueStr(), "B");
  // Looks at direct children only, and so passes over the Target inside A and finds id 2.
  const TiXmlElement* child = FindChildElement(root, "Target");
  ASSERT_NE(child, nullptr);
  EXPECT_STREQ(child->Attribute("id"), "2");
  EXPECT_EQ(FindChildElement(nullptr, "Target"), nullptr);
}

TEST(TextHelpers, ScrambleRoundTripsEveryByte) {
  const char key[] = "k3Y!x";
  uint8_t data[256];
  for (int i = 0; i < 256; ++i) {
    data[i] = static_cast<uint8_t>(i);
  }
  // Two hex digits for each of the 256 bytes, and one place for the closing NUL.
  char hex[513] = {};
  ScrambleToHex(key, hex, data, sizeof(data));
  // The key repeats every five characters: 51 % 5 is 1, which picks "3", whose code is 51. The
  // result is a zero byte that must still be written as two digits.
  EXPECT_EQ(std::string(hex + 102, 2), "00");  // byte 51 equals its key byte "3"
  uint8_t back[256] = {};
  UnscrambleFromHex(hex, 512, back, key);
  EXPECT_EQ(std::memcmp(back, data, sizeof(data)), 0);
  uint8_t untouched = 7;
  // A single digit is no whole byte, so nothing may be written.
  UnscrambleFromHex("a", 1, &untouched, key);
  EXPECT_EQ(untouched, 7);
}

}  // namespace
