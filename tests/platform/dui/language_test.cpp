#include <gtest/gtest.h>

#include "platform/dui/language.h"

namespace {

TEST(LanguageTest, TextsComeFromTheTableOfTheCurrentLanguage) {
  const wchar_t* folder = L"" ORVA_DUI_TEST_DATA "language";
  ASSERT_TRUE(DuiLib::CLanguage::Load(folder, DuiLib::CLanguage::CodeOfIndex(2)));
  EXPECT_EQ(DuiLib::CLanguage::GetLanguage().Str(), L"bo_CN");
  EXPECT_EQ(DuiLib::CLanguage::GetText(6801).Str(), L"ཐོན་ཁུངས།");
  EXPECT_EQ(DuiLib::CLanguage::GetText(106002).Str(), L"Line one\nline two");
  EXPECT_TRUE(DuiLib::CLanguage::GetText(12).IsEmpty());

  // Unknown codes and missing tables leave the current one in place.
  EXPECT_FALSE(DuiLib::CLanguage::Load(folder, L"xx_XX"));
  EXPECT_FALSE(DuiLib::CLanguage::Load(folder, L"ja_JP"));
  EXPECT_EQ(DuiLib::CLanguage::GetLanguage().Str(), L"bo_CN");
  EXPECT_EQ(DuiLib::CLanguage::CodeOfIndex(4), nullptr);

  ASSERT_TRUE(DuiLib::CLanguage::Load(folder, L"en_US"));
  EXPECT_EQ(DuiLib::CLanguage::GetText(106002).Str(), L"Could not open %s");
}

}  // namespace
