#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cloud/url/platform_urls.h"
#include "cloud/url/resource_query_urls.h"
#include "cloud/url/rights_level.h"

namespace {

struct UrlCase {
  const char* name;
  std::function<std::wstring()> build;
  std::wstring expected;
};

const std::wstring kWords = L"\u7ec6\u80de";  // two CJK characters, six UTF-8 bytes

class QueryUrls : public ::testing::TestWithParam<UrlCase> {
 protected:
  void SetUp() override { SetRightsLevelReader(nullptr); }
  void TearDown() override { SetRightsLevelReader(nullptr); }
};

TEST_P(QueryUrls, GiveTheirGoldenText) {
  EXPECT_EQ(GetParam().build(), GetParam().expected);
}

const UrlCase kUrlCases[] = {
    {"ImageScopedWithWords", [] { return BuildImageQueryUrl(L"c1", kWords, 0, 30, 42, 0); },
     L"/v0.6/assets/actions/query?words=%E7%BB%86%E8%83%9E&limit=(0,30)&include=TI,CG,LC&category=$RA0101"
     L"&relation=chapters/c1/ASSOCIATE&coverage=User/42/"},
    {"ImagePublicBare", [] { return BuildImageQueryUrl(L"", L"", 0, 30, 0, 0); },
     L"/v0.6/assets/actions/query?words&limit=(0,30)&include=TI&category=$RA0101&relation&coverage=Org/zv/"},
    {"WordsWithSpaceAndPlus", [] { return BuildImageQueryUrl(L"", L"cell wall+x", 0, 18, 0, 0); },
     L"/v0.6/assets/actions/query?words=cell%20wall%2Bx&limit=(0,18)&include=TI&category=$RA0101&relation"
     L"&coverage=Org/zv/"},
    {"UserWinsOverSchool", [] { return BuildVolumeQueryUrl(L"", L"", 0, 30, 5, 9); },
     L"/v0.6/assets/actions/query?words&limit=(0,30)&include=TI,CG,LC&category=$RA0102&category_exclude=$F020004"
     L"&relation&coverage=User/5/"},
    {"SchoolIdBeyond32Bits", [] { return BuildVideoQueryUrl(L"", L"", 0, 30, 0, 8589934592LL); },
     L"/v0.6/assets/actions/query?words&limit=(0,30)&include=TI,CG,LC&category=$RA0103&category_exclude=$F030043"
     L"&relation&coverage=Org/8589934592/"},
    {"Flash", [] { return BuildFlashQueryUrl(L"c1", L"", 18, 18, 0, 0); },
     L"/v0.6/assets/actions/query?words&limit=(18,18)&include=TI&category=$RA0104&relation=chapters/c1/ASSOCIATE"
     L"&coverage=Org/zv/"},
    {"CoursewarePublic", [] { return BuildCoursewareQueryUrl(L"c1", L"", 0, 30, 0, 0); },
     L"/v0.6/coursewares/actions/query?words&limit=(0,30)&include=TI,LC&category&relation=chapters/c1/ASSOCIATE"
     L"&coverage=Org/zv/&category=$F010003&category=$F060005&category=$F010004"},
    {"CoursewareSimpleSchool", [] { return BuildCoursewareQueryUrlSimple(L"", L"", 7); },
     L"/v0.6/coursewares/actions/query?words&limit=(1,1)&include=TI,LC,CG&category&relation&coverage=Org/7/"
     L"&category=$F010003&category=$F060005&category=$F010004"},
    {"TemplateSearchWithPattern", [] { return BuildTemplateSearchUrl(L"p1", L"s1", L"", 0, 30, 0, 0); },
     L"/v0.6/assets/actions/query?words&limit=(0,30)&include=TI&category=$RA0501&prop=status eq CREATED"
     L"&category=K12/p1//s1//&coverage=Org/zv/"},
    {"TemplateSearchPhaseOnly", [] { return BuildTemplateSearchUrlSimple(L"p1", L"", L"", 0); },
     L"/v0.6/assets/actions/query?words&limit=(1,1)&include=TI&category=$RA0501&prop=status eq CREATED"
     L"&category&coverage=Org/zv/"},
    {"PPTTemplates", [] { return BuildPPTTemplateQueryUrl(L"p1", L"s1", L"", 0, 30, 42, 0); },
     L"/v0.6/assets/actions/query?words&limit=(0,30)&include=TI,LC,CG&category=$RA0501 and $F050003"
     L"&category=K12/p1//s1//&coverage=User/42/"},
    {"ThreeD", [] { return Build3DResourceQueryUrl(L"", L"", 0, 30, 0, 0); },
     L"/v0.6/assets/actions/query?words&limit=(0,30)&include=TI,LC&category=$RT0209 and $F070004"
     L"&category=$RA0106 and $F070004&category=$RA0106 and $F080001&relation&coverage=Org/zv/"
     L"&orderby=viplevel desc"},
    {"ThreeDByRootCategory",
     [] { return Build3DResourceQueryUrlByCategory(L"", L"", L"PF000001000000", 0, 30, 0, 0); },
     L"/v0.6/assets/actions/query?words&limit=(0,30)&include=TI,LC&category=$RT0209 and $F070004 and "
     L"PF000001000000&relation&coverage=Org/zv/&orderby=viplevel desc"},
    {"ThreeDByOtherCategory", [] { return Build3DResourceQueryUrlByCategory(L"", L"", L"c7", 0, 30, 0, 0); },
     L"/v0.6/assets/actions/query?words&limit=(0,30)&include=TI,LC&category=$RA0106 and $F080001 and c7"
     L"&relation&coverage=Org/zv/&orderby=viplevel desc"},
    {"VRWithFilter", [] { return BuildVRResourceQueryUrl(L"c1", L"", L"f1", 0, 30, 0, 0); },
     L"/v0.6/assets/actions/query?words&limit=(0,30)&include=TI,LC&category=$RT0400 and $F070004 and f1"
     L"&category=$RT0402 and f1&category=$RT0403 and f1&relation=chapters/c1/ASSOCIATE&coverage=Org/zv/"
     L"&orderby=viplevel desc"},
    {"VRCourse", [] { return BuildVRCourseQueryUrl(L"c1", L"", L"f1", 0, 30, 0, 0); },
     L"/v0.6/coursewares/actions/query?words&limit=(0,30)&include=TI,LC&coverage=Org/zv/"
     L"&relation=chapters/c1/ASSOCIATE&category=$RT0101"},
    {"QuestionScopedKeepsFixedInclude", [] { return BuildQuestionQueryUrl(L"", L"", 0, 30, 42, 0); },
     L"/v0.6/questions/actions/query?words&limit=(0,30)&include=TI,CG,LC&category=$RE0200"
     L"&category_exclude=$RE0211,$RE0206,$RE0217&relation&prop=status ne CREATING&coverage=User/42/"},
    {"CoursewareObject", [] { return BuildCoursewareObjectQueryUrlSimple(L"c1", L"", 0); },
     L"/v0.6/coursewareobjects/actions/query?words&limit=(1,1)&include=TI,CG,LC&relation=chapters/c1/ASSOCIATE"
     L"&category=$RE04*&prop=status ne CREATING&coverage=Org/zv/"},
    {"NewWordTwoCoverages", [] { return BuildNewWordQueryUrlSimple(L"c1", L""); },
     L"/v0.6/coursewareobjects/actions/query?words&limit=(1,1)&include=TI,CG,LC&relation=chapters/c1/ASSOCIATE"
     L"&category=$RT0303&coverage=RSD/workspace/ASSEMBLE&coverage=Org/zv/&reverse=true"},
    {"EBookRelatesToBook", [] { return BuildEBookQueryUrl(L"b1", L"", 0, 30, 0, 0); },
     L"/v0.6/ebooks/actions/query?words&limit=(0,30)&include=TI,CG,LC&relation=teachingmaterials/b1/ASSOCIATE"
     L"&coverage=Org/zv/"},
    {"ExperimentObject", [] { return BuildExperimentObjectQueryUrlSimple(L"", L""); },
     L"/v0.6/coursewareobjects/actions/query?words&limit=(1,1)&include=TI,CG,LC&relation&category=$RT0600"
     L"&coverage=Org/zv/"},
    {"RelationsRoot", [] { return BuildCategoryRelationsUrl(L"", L"g1"); },
     L"/v0.6/categories/relations?patternPath=K12"},
    {"RelationsTwoLevels", [] { return BuildVexaCategoryRelationsUrl(L"$ON030000", L"$ON030100"); },
     L"/v0.6/categories/relations?patternPath=Vexa/$ON030000/$ON030100"},
    {"TeachingMaterialFull", [] { return BuildTeachingMaterialQueryUrl(L"p", L"g", L"s", L"e", L"x", 0, 30); },
     L"/v0.6/teachingmaterials/actions/query?&include=TI,EDU,CG&category=K12/p/g/s/e/x&relation&coverage=Org/zv/"
     L"&prop&words&limit=(0,30)"},
    {"TeachingMaterialPhaseIsGrade",
     [] { return BuildTeachingMaterialQueryUrl(L"p1", L"p1", L"s1", L"e1", L"x1", 0, 30); },
     L"/v0.6/teachingmaterials/actions/query?&include=TI,EDU,CG&category=K12/p1//s1/e1/x1&relation"
     L"&coverage=Org/zv/&prop&words&limit=(0,30)"},
    {"TeachingMaterialEmptyPhase", [] { return BuildVexaTeachingMaterialQueryUrl(L"", L"g1", L"s1", L"e1", L"x1", 0, 5); },
     L"/v0.6/teachingmaterials/actions/query?&include=TI,EDU,CG&category=Vexa//g1/s1/e1/x1&relation"
     L"&coverage=Org/zv/&prop&words&limit=(0,5)"},
    {"TeachingMaterialWithoutSubEdition",
     [] { return BuildTeachingMaterialQueryUrl(L"p", L"g", L"s", L"e", L"", 0, 30); }, L""},
    {"ChapterSubitems", [] { return BuildChapterSubitemsUrl(L"b1"); },
     L"/v0.6/teachingmaterials/b1/chapters/none/subitems"},
    {"ChapterSubitemsWithoutBook", [] { return BuildChapterSubitemsUrl(L""); }, L""},
    {"QuestionArchive", [] { return BuildQuestionArchiveUrl(L"r1", 42); }, L"/v0.6/questions/r1/archive?uid=42"},
    {"CoursewareObjectArchive", [] { return BuildCoursewareObjectArchiveUrl(L"r1", 42); },
     L"/v0.6/coursewareobjects/r1/archive?uid=42"},
    {"EBookArchive", [] { return BuildEBookArchiveUrl(L"r1", 42); }, L"/v0.6/ebooks/r1/archive?uid=42"},
    {"QuestionArchiveInfo", [] { return BuildQuestionArchiveInfoUrl(L"r1", 42); },
     L"/v0.6/questions/r1/archiveinfo?uid=42"},
    {"CoursewareObjectArchiveInfo", [] { return BuildCoursewareObjectArchiveInfoUrl(L"r1", 42); },
     L"/v0.6/coursewareobjects/r1/archiveinfo?uid=42"},
    {"EBookArchiveInfoEmptyId", [] { return BuildEBookArchiveInfoUrl(L"", 0); },
     L"/v0.6/ebooks//archiveinfo?uid=0"},
    {"CategoryData", [] { return BuildCategoryDataSearchUrl(L"", 0, 100); },
     L"/v0.6/categories/$S/datas?words=&limit=(0,100)"},
    {"PFCategoryData", [] { return BuildPFCategoryDataSearchUrl(L"", 0, 200); },
     L"/v0.6/categories/PF/datas?words=&limit=(0,200)&coverage=Org/zv/"},
    {"SchoolByName", [] { return BuildSchoolSearchByNameUrl(L"\u5317\u4eac"); },
     L"/v06/schools?school_name=%E5%8C%97%E4%BA%AC"},
    {"SchoolByArea", [] { return BuildSchoolSearchByAreaUrl(L"11 01"); }, L"/v06/schools?area_code=11%2001"},
    // Values from answers or typing cannot add parameters of their own.
    {"ChapterCannotAddParameters", [] { return BuildImageQueryUrl(L"c1&coverage=User/1/", L"", 0, 30, 0, 0); },
     L"/v0.6/assets/actions/query?words&limit=(0,30)&include=TI&category=$RA0101"
     L"&relation=chapters/c1%26coverage%3DUser%2F1%2F/ASSOCIATE&coverage=Org/zv/"},
    {"CategoryWordsCannotAddParameters", [] { return BuildCategoryDataSearchUrl(L"a b&limit=(0,9)", 0, 100); },
     L"/v0.6/categories/$S/datas?words=a%20b%26limit%3D%280%2C9%29&limit=(0,100)"},
    {"ArchiveIdCannotLeaveItsSegment", [] { return BuildQuestionArchiveUrl(L"../x?uid=1", 42); },
     L"/v0.6/questions/..%2Fx%3Fuid%3D1/archive?uid=42"},
    {"OverlongWordsGiveNoQuery", [] { return BuildImageQueryUrl(L"", std::wstring(700, L'\u4e00'), 0, 30, 0, 0); },
     L""},
};

INSTANTIATE_TEST_SUITE_P(Builders, QueryUrls, ::testing::ValuesIn(kUrlCases),
                         [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

TEST(QueryUrlRights, LevelTwoAsksForEveryStatusBeforeTheOrdering) {
  SetRightsLevelReader([] { return 2; });
  const std::wstring threeD = Build3DResourceQueryUrlSimple(L"", L"", 0);
  const std::wstring vr = BuildVRResourceQueryUrlSimple(L"", L"", L"", 0);
  SetRightsLevelReader([] { return 1; });
  const std::wstring otherLevel = Build3DResourceQueryUrlSimple(L"", L"", 0);
  SetRightsLevelReader(nullptr);
  const std::wstring tail = L"&coverage=Org/zv/&force_status=true&orderby=viplevel desc";
  EXPECT_TRUE(threeD.ends_with(tail)) << threeD.c_str();
  EXPECT_TRUE(vr.ends_with(tail));
  EXPECT_TRUE(otherLevel.ends_with(L"&coverage=Org/zv/&orderby=viplevel desc"));
}

}  // namespace
