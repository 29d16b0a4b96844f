/*
 * Checks the text operations of CString. Operations that end in one resulting text are rows of a
 * table: each row builds its string in a function, and a single parameterised test compares it
 * with the expected text. Searching, comparing and writing through the raw buffer give positions,
 * orderings or lengths instead, so they have tests of their own. A new formatting or editing case
 * needs only a new row with a distinct name.
 */
#include "platform/mfc/string.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Must stay above kCases, which takes its c_str() while being initialised; globals in one file are
// initialised from top to bottom.
const std::wstring kLongText(1000, L'a');

// The expected text is a bare pointer that the row does not own, so it must point to something
// that lasts, such as a literal or kLongText.
struct SStringCase {
  const char* name;
  std::function<CString()> make;
  const wchar_t* expected;
};

// GoogleTest finds this by its name and argument types and prints the row's name in messages,
// instead of the raw bytes of the struct.
void PrintTo(const SStringCase& c, std::ostream* out) { *out << c.name; }

const SStringCase kCases[] = {
    {"format wide string and number", [] { CString s; s.Format(L"%s:%d", L"succeed_num", 3); return s; },
     L"succeed_num:3"},
    {"format narrow string with %S", [] { CString s; s.Format(L"[%S]", "abc"); return s; }, L"[abc]"},
    {"format wide char and padding", [] { CString s; s.Format(L"%c%05d%%", L'x', 42); return s; }, L"x00042%"},
    {"format longer than first buffer",
     [] { CString s; s.Format(L"%s", kLongText.c_str()); return s; }, kLongText.c_str()},
    {"format windows integer widths", [] {
       CString s;
       // On Windows long has 32 bits, so %ld and %lu go with 32-bit arguments here, and %I64d is
       // its own spelling for 64 bits. Five thousand million does not fit in 32 bits, so a cut
       // value would show.
       s.Format(L"%I64d %I64u %ld %lu %lld %x", int64_t{-5000000000}, uint64_t{5000000000}, int32_t{-7},
                uint32_t{7}, 8LL, 255u);
       return s;
     },
     L"-5000000000 5000000000 -7 7 8 ff"},
    {"format narrow with %hs and wide with %ls", [] { CString s; s.Format(L"%hs/%ls", "n", L"w"); return s; },
     L"n/w"},
    {"mid from inside", [] { return CString(L"presentation").Mid(3, 4); }, L"sent"},
    {"mid count past the end takes the rest", [] { return CString(L"slide").Mid(2, 99); }, L"ide"},
    {"mid start past the end is empty", [] { return CString(L"slide").Mid(9); }, L""},
    {"left and right", [] { return CString(L"abcdef").Left(2) + CString(L"abcdef").Right(3); }, L"abdef"},
    {"negative counts take nothing", [] { return CString(L"abc").Left(-1) + CString(L"abc").Right(-5); }, L""},
    {"make lower", [] { CString s(L"ORVASHOW.EXE"); return s.MakeLower(); }, L"orvashow.exe"},
    {"replace every match", [] { CString s(L"a\\b\\c"); s.Replace(L"\\", L"/"); return s; }, L"a/b/c"},
    {"replace with longer text does not loop", [] { CString s(L"aa"); s.Replace(L"a", L"aa"); return s; },
     L"aaaa"},
    {"replace of empty text changes nothing", [] { CString s(L"abc"); s.Replace(L"", L"x"); return s; }, L"abc"},
    {"trim blanks both sides", [] { CString s(L" \t name \r\n"); return s.Trim(); }, L"name"},
    {"trim given characters", [] { CString s(L"\"quoted\""); return s.Trim(L"\""); }, L"quoted"},
    {"trim of blanks only", [] { CString s(L"   "); return s.Trim(); }, L""},
    {"chinese text keeps its characters", [] { CString s(L"当前学校：一中"); return s.Mid(5); }, L"一中"},
};

class CStringOperations : public ::testing::TestWithParam<SStringCase> {};

TEST_P(CStringOperations, GiveTheExpectedText) { EXPECT_STREQ(GetParam().make(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Table, CStringOperations, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // GoogleTest allows only letters, digits and underscores in test
                             // names, so "mid from inside" becomes mid_from_inside. Two rows must
                             // not end up with the same name after this.
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(CStringSearch, FindsFromAPositionAndReportsMisses) {
  CString line(L"pavlet:open?frm=Orvane");
  EXPECT_EQ(line.Find(L"pavlet:"), 0);
  EXPECT_EQ(line.Find(L"frm="), 12);
  // The search starts behind the small o at 7, and the capital O at 16 does not count, as case
  // matters.
  EXPECT_EQ(line.Find(L'o', 8), -1);
  EXPECT_EQ(line.Find(L'e'), 4);
  EXPECT_EQ(line.Find(L'e', 5), 9);
  EXPECT_EQ(line.Find(L"Pedagon"), -1);
  EXPECT_EQ(line.Find(L"a", 99), -1);
  EXPECT_EQ(line.ReverseFind(L'e'), 21);
}

TEST(CStringCompare, OrdersAndComparesWithAndWithoutCase) {
  CString a(L"Apple");
  EXPECT_TRUE(a == L"Apple");
  EXPECT_TRUE(L"Apple" == a);
  EXPECT_FALSE(a == L"apple");
  EXPECT_TRUE(a != CString(L"Pear"));
  EXPECT_TRUE(a < CString(L"Banana"));
  EXPECT_TRUE(CString(L"b") > L"a");
  EXPECT_EQ(a.CompareNoCase(L"APPLE"), 0);
  EXPECT_LT(a.Compare(L"Apples"), 0);
  EXPECT_TRUE(CString().IsEmpty());
}

TEST(CStringBuffer, TakesBackWhatACallWroteUpToItsTerminator) {
  CString text;
  wchar_t* buffer = text.GetBuffer(16);
  wcscpy(buffer, L"written");
  // Without a length, the text is measured up to its terminator, which gives 7 of the 16
  // characters asked for. The pointer from GetBuffer should not be used after this.
  text.ReleaseBuffer();
  EXPECT_EQ(text.GetLength(), 7);
  EXPECT_STREQ(text, L"written");
}

}  // namespace
