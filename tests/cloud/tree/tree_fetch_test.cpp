// Tree fetches against the loopback cloud through the real transfer engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cloud/tree/category_tree.h"
#include "cloud/tree/category_tree_fetch.h"
#include "cloud/tree/source_tree_fetch.h"
#include "cloud/tree/three_d_category_tree.h"
#include "cloud/tree/vexa_category_tree.h"
#include "core/files/atomic_file.h"
#include "tests/cloud/tree/child_list.h"
#include "tests/cloud/tree/cloud_walk_fixture.h"

namespace {

using orva::test::cloudsim::Reply;

class TreeFetch : public orva::test::CloudWalkTest {
 protected:
  // Grade 8 physics: below the first grade of the root answer, so its
  // subjects and then its editions are asked level by level.
  static SCoursePath GradeEightPhysics() {
    return {false, Code(Lists::kPhase), L"$ON030200", L"$SB0300", L"$E006000", L"$E006001"};
  }
  static SCoursePath GradeSevenBiology() {
    return {false, Code(Lists::kPhase), Code(Lists::kGrade), Code(Lists::kSubject), Code(Lists::kEdition),
            Code(Lists::kSubEdition)};
  }
  static void ForgetTree() { CCategoryTree::GetInstance()->ParseRelations("[]", false); }
  static bool TreeHolds(const SCoursePath& p) {
    return CCategoryTree::GetInstance()->FindNodeByPath(p.phase, p.grade, p.subject, p.edition, p.subEdition) !=
           nullptr;
  }
  // The cache file form: each character as two bytes, low first.
  static std::string Utf16(const std::string& ascii) {
    std::string bytes;
    for (char c : ascii) {
      bytes += c;
      bytes += '\0';
    }
    return bytes;
  }
  static bool CacheLoads() {
    CCategoryTree reader;
    return reader.LoadCache();
  }
};

TEST_F(TreeFetch, FirstStartFetchesLevelByLevelAndASecondStartReadsTheCache) {
  CCategoryTreeFetch fetch(false);
  bool found = false;
  ASSERT_TRUE(Run(fetch, found, GradeEightPhysics()));
  ASSERT_TRUE(found);
  EXPECT_EQ(RelationsAsked(), (std::vector<std::string>{"K12", "K12/$ON030200", "K12/$ON030200/$SB0300"}));
  EXPECT_TRUE(TreeHolds(GradeEightPhysics()));
  EXPECT_TRUE(TreeHolds(GradeSevenBiology()));  // the root answer's own levels
  const auto request = m_server.RequestsTo("/v0.6/categories/relations").at(0);
  EXPECT_EQ(request.Header("Authorization"), "Bearer \"old\"");
  EXPECT_FALSE(request.Header("bsyskey").empty());
  ASSERT_TRUE(CacheLoads());

  m_server.ClearRequests();
  ForgetTree();
  ASSERT_TRUE(Run(fetch, found, GradeEightPhysics()));
  EXPECT_TRUE(found);
  EXPECT_TRUE(RelationsAsked().empty()) << "a good cache needs no relations request";
  EXPECT_TRUE(TreeHolds(GradeEightPhysics()));
}

TEST_F(TreeFetch, OlderCorruptOrOutdatedCachesAreFetchedAgain) {
  const std::string tree = R"({"child":[{"child":[],"guid":"old","title":"Old","zvcode":"$ON030000"}])";
  struct SCase {
    const char* what;
    std::string bytes;
  };
  const SCase cases[] = {
      {"older version", Utf16(tree + R"(,"version":"1.0.0.0"})")},
      {"no version", Utf16(tree + "}")},
      {"corrupt", std::string("{\0\"\0c\0h\0\xff\xfe", 10)},
      {"cut short", Utf16(tree)},
      {"without the path", Utf16(tree + R"(,"version":"2.0.0.0"})")},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(WriteFileAtomically(CCategoryTree::CachePath(), c.bytes)) << c.what;
    ForgetTree();
    m_server.ClearRequests();
    CCategoryTreeFetch fetch(false);
    bool found = false;
    ASSERT_TRUE(Run(fetch, found, GradeSevenBiology())) << c.what;
    EXPECT_TRUE(found) << c.what;
    EXPECT_EQ(RelationsAsked(), std::vector<std::string>{"K12"}) << c.what;
    EXPECT_TRUE(CacheLoads()) << c.what << ": the fetched tree replaced the file";
  }
}

TEST_F(TreeFetch, BothSourcesAreAskedTogetherWhenTheContentSourceIsOn) {
  CCategoryTreeFetch fetch(true);
  bool found = false;
  const SCoursePath design{true, L"$ON060000", L"$ON060100", L"$SB6001", L"$E600000", L"$E600001"};
  ASSERT_TRUE(Run(fetch, found, design));
  ASSERT_TRUE(found);
  std::vector<std::string> asked = RelationsAsked();
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"K12", "Vexa"}));
  EXPECT_TRUE(TreeHolds(design));
  EXPECT_TRUE(TreeHolds(GradeSevenBiology()));

  // A content-source grade past the first is asked of the content source.
  m_server.ClearRequests();
  const SCoursePath soft{true, L"$ON060000", L"$ON060200", L"$SB6002", L"$E601000", L"$E601001"};
  ASSERT_TRUE(Run(fetch, found, soft));
  EXPECT_TRUE(found);
  EXPECT_EQ(RelationsAsked(), std::vector<std::string>{"Vexa/$ON060200"});
}

TEST_F(TreeFetch, RefusedOrFailedAnswersLeaveTreeAndCacheAsTheyWereAndAreLogged) {
  CCategoryTreeFetch fetch(true);
  bool found = false;
  ASSERT_TRUE(Run(fetch, found, GradeSevenBiology()));
  ASSERT_TRUE(found);
  const std::string goodCache = FileBytes(CCategoryTree::CachePath());

  struct SCase {
    const char* what;
    Reply reply;
    const char* logged;
  };
  const SCase cases[] = {
      {"refused", Reply::Json(R"({"code":"LC/SERVICE_UNAVAILABLE","message":"busy"})", 503), "LC/SERVICE_UNAVAILABLE"},
      {"cut off", Reply::Json(std::string(4096, ' ')).CutAfter(1024), "transfer code"},
      {"not relations", Reply::Json(R"({"items":[]})"), "not accepted"},
  };
  for (const SCase& c : cases) {
    // A grade whose subjects are not in the tree yet: one level request.
    m_server.Script("GET", "/v0.6/categories/relations", c.reply);
    ASSERT_TRUE(Run(fetch, found, GradeEightPhysics())) << c.what;
    EXPECT_FALSE(found) << c.what;
    const CCategoryNode* grade =
        CCategoryTree::GetInstance()->FindNodeByPath(Code(Lists::kPhase), L"$ON030200", L"", L"", L"");
    ASSERT_NE(grade, nullptr) << c.what;
    EXPECT_EQ(grade->firstChild, nullptr) << c.what;
    EXPECT_TRUE(TreeHolds(GradeSevenBiology())) << c.what;
    EXPECT_EQ(FileBytes(CCategoryTree::CachePath()), goodCache) << c.what;
    EXPECT_NE(LogText().find(c.logged), std::string::npos) << c.what;
  }

  // The roots are built together or not at all: one refused root keeps the
  // older cache file and the tree without phases.
  ASSERT_TRUE(WriteFileAtomically(CCategoryTree::CachePath(), Utf16(R"({"child":[],"version":"1.0.0.0"})")));
  const std::string olderCache = FileBytes(CCategoryTree::CachePath());
  ForgetTree();
  m_server.Script("GET", "/v0.6/categories/relations", Reply::Json(R"({"code":"LC/SERVICE_UNAVAILABLE"})", 503));
  ASSERT_TRUE(Run(fetch, found, GradeSevenBiology()));
  EXPECT_FALSE(found);
  EXPECT_EQ(CCategoryTree::GetInstance()->Root()->firstChild, nullptr);
  EXPECT_EQ(FileBytes(CCategoryTree::CachePath()), olderCache);
  EXPECT_NE(LogText().find("root relations were not accepted"), std::string::npos);
}

TEST_F(TreeFetch, ThreeDCategoriesComeFromThePublicClassification) {
  C3DCategoryTree tree;
  CSourceTreeFetch fetch(tree);
  bool built = false;
  ASSERT_TRUE(Run(fetch, built));
  ASSERT_TRUE(built);
  const auto codes = [](const C3DCategoryNode* node) { return ChildField(node, &C3DCategoryNode::code); };
  EXPECT_EQ(codes(tree.Root()), (std::vector<std::wstring>{L"PF000001000000", L"PF000002000000"}));
  EXPECT_EQ(codes(tree.FindNodeByIdentifier(L"pf-01")), (std::vector<std::wstring>{L"PF000001010000", L"PF000001020000"}));
  const auto request = m_server.RequestsTo("/v0.6/categories/PF/datas").at(0);
  EXPECT_EQ(request.Query("limit"), "(0,200)");
  EXPECT_EQ(request.Query("coverage"), "Org/zv/");
  EXPECT_FALSE(request.Header("bsyskey").empty());

  m_server.Script("GET", "/v0.6/categories/PF/datas", Reply::Json(R"({"code":"LC/FORBIDDEN"})", 403));
  ASSERT_TRUE(Run(fetch, built));
  EXPECT_FALSE(built);
  EXPECT_EQ(codes(tree.Root()).size(), 2u) << "the refused answer added nothing";
  EXPECT_NE(LogText().find("3D categories: the platform refused the request: LC/FORBIDDEN"), std::string::npos);
}

TEST_F(TreeFetch, ContentSourceTreesComeFromItsOwnServiceWithoutThePlatformsCredentials) {
  CVexaCategoryTree classify;
  CVexaCategoryTree materials;
  CSourceTreeFetch classifyFetch(classify, EContentSourceTree::kClassify);
  CSourceTreeFetch materialFetch(materials, EContentSourceTree::kMaterial);
  bool built = false;
  ASSERT_TRUE(Run(classifyFetch, built));
  ASSERT_TRUE(built);
  ASSERT_TRUE(Run(materialFetch, built));
  ASSERT_TRUE(built);
  const auto codes = [](const CVexaTreeNode* node) { return ChildField(node, &CVexaTreeNode::code); };
  EXPECT_EQ(codes(classify.Root()), (std::vector<std::wstring>{L"space", L"style"}));
  EXPECT_EQ(ChildField(classify.Root()->lastChild, &CVexaTreeNode::title),
            (std::vector<std::wstring>{L"新中式", L"现代简约"}));
  EXPECT_EQ(codes(materials.Root()), (std::vector<std::wstring>{L"m01", L"m02"}));
  EXPECT_EQ(codes(materials.Root()->firstChild->firstChild), (std::vector<std::wstring>{L"m010101", L"m010102"}));
  for (const auto& request : m_server.RequestsTo("/index.php")) {
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("bsyskey"), "");
    EXPECT_EQ(request.Header("Authorization"), "");
  }
  EXPECT_EQ(m_server.RequestsTo("/index.php").size(), 2u);

  GetAppSettings()->WriteString(setting::kContentSourceHost, L"");
  ASSERT_TRUE(Run(classifyFetch, built));
  EXPECT_FALSE(built);
  EXPECT_NE(LogText().find("no content-source host is set"), std::string::npos);
}

TEST_F(TreeFetch, AFetchThatIsGoneGetsNoReply) {
  C3DCategoryTree abandoned;
  {
    CSourceTreeFetch fetch(abandoned);
    m_server.Script("GET", "/v0.6/categories/PF/datas",
                  Reply::Json(R"({"items":[{"identifier":"a","parent":"ROOT","title":"A","zv_code":"cA"}]})")
                      .Slow(std::chrono::milliseconds(50)));
    fetch.Start([](bool) { ADD_FAILURE() << "a destroyed fetch was told"; });
    ASSERT_TRUE(orva::test::PumpUntil([&] { return !m_server.RequestsTo("/v0.6/categories/PF/datas").empty(); }));
  }
  C3DCategoryTree kept;
  CSourceTreeFetch fetch(kept);
  bool built = false;
  ASSERT_TRUE(Run(fetch, built));
  EXPECT_TRUE(built);
  EXPECT_EQ(abandoned.Root(), nullptr);
  EXPECT_EQ(ChildField(kept.Root(), &C3DCategoryNode::code).size(), 2u);
}

}  // namespace
