// The chapter report's form body: its fields in order, values coded so that
// a name cannot add fields, and nothing without an account, a code, or room.
#include <gtest/gtest.h>

#include "platform/dui/language.h"
#include "resource/listbar/bar/chapter_report.h"

namespace {

SChapterReport Report() {
  return {4711, L"li&ming=x", L"$ON030000", L"$ON030100", L"$SB0700", L"$E004000", L"$E004001", L"c0a1-11", L"初一"};
}

TEST(ChapterReport, TheBodyCodesEveryValue) {
  EXPECT_EQ(BuildChapterBody(Report()).value_or(""),
            "Account=4711&UserName=li%26ming%3Dx&Chapter=%24ON030000/%24ON030100/%24SB0700/%24E004000/%24E004001/"
            "c0a1-11/%E5%88%9D%E4%B8%80");
}

TEST(ChapterReport, NothingGoesWithoutAnAccountACodeOrRoom) {
  SChapterReport nobody = Report();
  nobody.account = 0;
  SChapterReport noEdition = Report();
  noEdition.edition.clear();
  SChapterReport long_ = Report();
  long_.loginName.assign(1000, L'a');
  for (const SChapterReport& report : {nobody, noEdition, long_}) EXPECT_FALSE(BuildChapterBody(report).has_value());
}

TEST(ChapterReport, TheJuniorGradesGoByTheirShortNames) {
  ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"zh_CN"));
  EXPECT_EQ(ServiceGradeTitle(L"七年级"), L"初一");
  EXPECT_EQ(ServiceGradeTitle(L"九年级"), L"初三");
  EXPECT_EQ(ServiceGradeTitle(L"高一"), L"高一");
}

}  // namespace
