/*
 * Checks that CLanguage takes texts from the loaded table, falls back to English, fills directives
 * and resolves skin values. Both CLanguage and CResourceMisses are used through static calls, so
 * the loaded language and the recorded misses outlive a test. Each test therefore loads its
 * language first, and the tests that count misses clear the list before the calls they judge.
 */
#include <gtest/gtest.h>

#include "platform/dui/language.h"
#include "platform/dui/resource_misses.h"

namespace {

// The empty wide literal makes the whole concatenation wide. Nothing is put between the two parts,
// so a path separator has to come from the macro's own value.
constexpr const wchar_t* kFolder = L"" ORVA_DUI_TEST_DATA "language";

TEST(LanguageTest, TextsComeFromTheTableOfTheCurrentLanguage) {
  ASSERT_TRUE(DuiLib::CLanguage::Load(kFolder, DuiLib::CLanguage::CodeOfIndex(2)));
  EXPECT_EQ(DuiLib::CLanguage::GetLanguage().Str(), L"bo_CN");
  EXPECT_EQ(DuiLib::CLanguage::GetText(6801).Str(), L"ཐོན་ཁུངས།");
  EXPECT_EQ(DuiLib::CLanguage::GetText(106002).Str(), L"Line one\nline two");

  // Unknown codes leave the current table in place.
  EXPECT_FALSE(DuiLib::CLanguage::Load(kFolder, L"xx_XX"));
  EXPECT_EQ(DuiLib::CLanguage::GetLanguage().Str(), L"bo_CN");
  EXPECT_EQ(DuiLib::CLanguage::CodeOfIndex(4), nullptr);

  // Id 106002 has a different text in each table, so the next check proves that lookups moved to
  // the English one.
  ASSERT_TRUE(DuiLib::CLanguage::Load(kFolder, L"en_US"));
  EXPECT_EQ(DuiLib::CLanguage::GetText(106002).Str(), L"Could not open %s");
}

TEST(LanguageTest, ALanguageShowsEnglishWhereItHasNoText) {
  ASSERT_TRUE(DuiLib::CLanguage::Load(kFolder, L"bo_CN"));
  // GetText returns directives unfilled; putting values in is left to Format.
  EXPECT_EQ(DuiLib::CLanguage::GetText(7001).Str(), L"%d of %s") << "an id the Tibetan table lacks";
  ASSERT_TRUE(DuiLib::CLanguage::Load(kFolder, L"ja_JP")) << "a language shipped without a table";
  EXPECT_EQ(DuiLib::CLanguage::GetLanguage().Str(), L"ja_JP");
  EXPECT_EQ(DuiLib::CLanguage::GetText(6801).Str(), L"Resources");
  // The same code loaded from kFolder above, so the folder alone makes this load fail.
  EXPECT_FALSE(DuiLib::CLanguage::Load(L"" ORVA_DUI_TEST_DATA "no-such-folder", L"ja_JP"));
  EXPECT_EQ(DuiLib::CLanguage::GetLanguage().Str(), L"ja_JP");
}

TEST(LanguageTest, AMissingIdIsReportedOnceAndGivesNoText) {
  ASSERT_TRUE(DuiLib::CLanguage::Load(kFolder, L"en_US"));
  DuiLib::CResourceMisses::Clear();
  EXPECT_TRUE(DuiLib::CLanguage::GetText(12).IsEmpty());
  EXPECT_TRUE(DuiLib::CLanguage::GetText(12).IsEmpty());
  EXPECT_TRUE(DuiLib::CLanguage::Format(12, {L"x"}).IsEmpty());
  EXPECT_EQ(DuiLib::CResourceMisses::List(), std::vector<std::wstring>{L"text 12 in en_US"});
}

TEST(LanguageTest, FormatFillsOnlyDirectivesThatMatchTheValues) {
  ASSERT_TRUE(DuiLib::CLanguage::Load(kFolder, L"en_US"));
  const struct {
    int id;
    // The arrays behind these lists live as long as `cases`, because the rows are initialized in
    // place.
    std::initializer_list<DuiLib::CLanguage::Value> values;
    const wchar_t* shown;  // empty: refused
  } cases[] = {
      {7001, {3, L"five"}, L"3 of five"},
      {7002, {}, L"100% done"},
      {7001, {L"five", 3}, L""},         // kinds swapped
      {7001, {3}, L""},                  // a directive without its value
      {7001, {3, L"five", L"more"}, L""},  // a value without its directive
      {7003, {3}, L""},                  // a directive this formatter does not fill
      {6801, {L"extra"}, L""},
  };
  for (const auto& c : cases) {
    // Cleared for each row, because the check below counts the misses of a single Format call.
    DuiLib::CResourceMisses::Clear();
    EXPECT_EQ(DuiLib::CLanguage::Format(c.id, c.values).Str(), c.shown) << c.id;
    // The first character of an empty `shown` is the terminating zero, which selects the expected
    // count of one.
    EXPECT_EQ(DuiLib::CResourceMisses::List().size(), *c.shown ? 0u : 1u) << "a refusal is reported";
  }
}

TEST(LanguageTest, FilledTextsAreNeverReadAgainAndMarkupTextsShowOutsideTextAsItStands) {
  ASSERT_TRUE(DuiLib::CLanguage::Load(kFolder, L"en_US"));
  EXPECT_EQ(DuiLib::CLanguage::Format(7001, {3, L"%s%d%%"}).Str(), L"3 of %s%d%%") << "a value is no directive";
  EXPECT_EQ(DuiLib::CLanguage::Format(7001, {3, L"{c #FF0000}x"}).Str(), L"3 of {c #FF0000}x");
  // Only the opening brace of a value is doubled; closing braces stay single.
  EXPECT_EQ(DuiLib::CLanguage::FormatMarkup(7001, {3, L"{c #FF0000}{f 180000}x"}).Str(),
            L"3 of {{c #FF0000}{{f 180000}x");
  EXPECT_TRUE(DuiLib::CLanguage::FormatMarkup(7001, {3}).IsEmpty()) << "a missing value still refuses";
}

// A value counts as an id only if the whole of it is %[digits]. Letters, trailing text, empty
// brackets or a number beyond a 32-bit int leave it unchanged and report nothing, whereas the
// well-formed but absent %[12] gives an empty text and one miss.
TEST(LanguageTest, ASkinNamesATextByItsIdAndAnyOtherValueStandsAsItIs) {
  ASSERT_TRUE(DuiLib::CLanguage::Load(kFolder, L"bo_CN"));
  const struct {
    const wchar_t* value;
    const wchar_t* taken;
    size_t misses;
  } cases[] = {
      {L"%[6801]", L"ཐོན་ཁུངས།", 0},
      {L"%[7001]", L"%d of %s", 0},  // English beneath, directives left for the code to fill
      {L"%[12]", L"", 1},            // no table holds it
      {L"Log in", L"Log in", 0},
      {L"%[]", L"%[]", 0},
      {L"%[68a1]", L"%[68a1]", 0},
      {L"%[6801] more", L"%[6801] more", 0},
      {L"%[99999999999]", L"%[99999999999]", 0},
      {L"", L"", 0},
  };
  for (const auto& c : cases) {
    DuiLib::CResourceMisses::Clear();
    EXPECT_EQ(DuiLib::CLanguage::SkinValue(c.value).Str(), c.taken) << c.value;
    EXPECT_EQ(DuiLib::CResourceMisses::List().size(), c.misses) << c.value;
  }
}

}  // namespace
