// After a login the pane restores the teacher's saved course selection: the
// chapter service names it, the course trees are completed as far as the
// path needs, the book's chapters are read, and the selection waits for the
// host's timer. Whatever goes wrong on the way, the login completes and the
// selection stays as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cloud/tree/category_tree.h"
#include "cloud/tree/category_tree_fetch.h"
#include "cloud/tree/chapter_tree.h"
#include "tests/account/login/login_world_test.h"

namespace {

using Lists = orva::test::cloudsim::ResourceListsModule;

// Adds a filled category tree to the login world. The requests recorded by the plain server then
// show how much of the tree the pane had to complete.
class LoginSelectionTest : public orva::test::LoginWorldTest {
 protected:
  // The tree is one instance for the whole process, so it is set up again before each test and no
  // test depends on the levels another one fetched.
  void SetUp() override {
    LoginWorldTest::SetUp();
    // The tree holds what the platform's root answer gives, as after start-up.
    CCategoryTree::GetInstance()->ParseRelations("[]", false);
    // The fetch and the flag are locals which the callback refers to, so the pump below has to see
    // the end of the fetch before this method returns.
    CCategoryTreeFetch roots(false);
    bool finished = false;
    roots.Start({false, Utf8ToWide(Lists::kPhase), L"", L"", L"", L""}, [&](bool) { finished = true; });
    ASSERT_TRUE(orva::test::PumpUntil([&] { return finished; }));
    // The set-up itself sends requests to this server. They are forgotten here so that the tests
    // count only what the login asks.
    m_plain.ClearRequests();
  }
  // Logs in, answers the rights and waits for the welcome.
  void LogInToTheWelcome() {
    TypeAndLogIn(L"t01", L"pw");
    ASSERT_TRUE(orva::test::PumpUntil([&] { return !rights.asked.empty(); }));
    rights.answered(nullptr);
    ASSERT_TRUE(orva::test::PumpUntil([&] { return host.Find(L"LoginTipLayout")->IsVisible(); }));
    EXPECT_FALSE(host.Pane().IsLoggingIn());
  }
  // Gives the pattern of each relations request in the order of arrival, so a test can check which
  // levels were fetched and also their sequence.
  std::vector<std::string> RelationsAsked() const {
    std::vector<std::string> patterns;
    for (const auto& request : m_plain.RequestsTo("/v0.6/categories/relations")) {
      patterns.push_back(request.Query("patternPath"));
    }
    return patterns;
  }
  size_t Asked(const std::string& path) const { return m_plain.RequestsTo(path).size(); }
};

TEST_F(LoginSelectionTest, APathTheTreeHoldsGoesStraightToTheBookAndItsChapters) {
  LogInToTheWelcome();
  // The tree already holds each level of this path, so the pane may not ask for any relations.
  EXPECT_TRUE(RelationsAsked().empty());
  EXPECT_EQ(Asked("/v0.6/teachingmaterials/actions/query"), 1u);
  EXPECT_EQ(Asked("/v0.6/teachingmaterials/" + std::string(Lists::kBook) + "/chapters/none/subitems"), 1u);
  ASSERT_TRUE(host.Pane().IsSelectionPending());
  EXPECT_EQ(host.Pane().SavedSelection().chapterGuid, Utf8ToWide(Lists::kChapterTwo));
  EXPECT_EQ(host.Pane().SavedSelection().gradeText, L"Grade 7");
  // The caller becomes the owner of the tree. It must already contain the saved chapter, or the
  // selection could not be shown from it.
  std::unique_ptr<CChapterTree> tree = host.Pane().TakePendingChapterTree();
  ASSERT_TRUE(tree);
  EXPECT_NE(tree->FindNodeByGuid(Utf8ToWide(Lists::kChapterTwo)), nullptr);
}

TEST_F(LoginSelectionTest, LevelsTheTreeLacksAreFetchedOneAfterTheOther) {
  const std::string path = std::string(Lists::kPhase) + "/$ON030200/$SB0300/$E006000/$E006001/" +
                           Lists::kChapterTwo + "/Grade 8";
  // The path leads to another grade, of which the tree filled by the set-up has neither the
  // subjects nor the editions.
  m_chapters.SetSelection("42", path);
  LogInToTheWelcome();
  // Each pattern is the one before it with one more code: first the grade is asked, then the
  // subject below it. The order matters because the second request builds on the level the first
  // one brings.
  EXPECT_EQ(RelationsAsked(), (std::vector<std::string>{"K12/$ON030200", "K12/$ON030200/$SB0300"}));
  // The empty last code asks for the edition itself. Finding it shows that the fetched levels were
  // added to the shared tree.
  EXPECT_NE(CCategoryTree::GetInstance()->FindNodeByPath(Utf8ToWide(Lists::kPhase), L"$ON030200", L"$SB0300",
                                                         L"$E006000", L""),
            nullptr);
  EXPECT_TRUE(host.Pane().IsSelectionPending());
  EXPECT_EQ(host.Pane().SavedSelection().gradeText, L"Grade 8");
}

TEST_F(LoginSelectionTest, AnUnusableSelectionCompletesTheLoginAndRestoresNothing) {
  // One character more than the longest field the parser accepts, which is 259.
  const std::string longField(260, 'x');
  struct Case {
    const char* what;
    orva::test::cloudsim::Reply reply;
  };
  // The first three replies are JSON with a chapter that breaks a rule for its fields, the next
  // two give no chapter at all, and the last is an error status.
  const Case cases[] = {
      {"six fields", orva::test::cloudsim::Reply::Json(R"({"chapter":"a/b/c/d/e/f"})")},
      {"an empty field", orva::test::cloudsim::Reply::Json(R"({"chapter":"a/b//d/e/f/g"})")},
      {"an over-long field", orva::test::cloudsim::Reply::Json(R"({"chapter":"a/b/c/d/e/f/)" + longField + "\"}")},
      {"not JSON", orva::test::cloudsim::Reply::Bytes("<html>busy</html>")},
      {"no chapter", orva::test::cloudsim::Reply::Json(R"({"other":"a/b/c/d/e/f/g"})")},
      {"a refusal", orva::test::cloudsim::Reply::Json(R"({"code":"E"})", 500)},
  };
  for (const Case& c : cases) {
    m_plain.Script("GET", orva::test::cloudsim::ChapterServiceModule::kPath, c.reply);
    // The helper waits for this list to fill, so a name left from the pass before would end its
    // wait too early.
    rights.asked.clear();
    LogInToTheWelcome();
    EXPECT_FALSE(host.Pane().IsSelectionPending()) << c.what;
    EXPECT_TRUE(host.Pane().SavedSelection().chapterGuid.empty()) << c.what;
    // An unusable answer must stop the restore before the first request for the tree or the book.
    EXPECT_TRUE(RelationsAsked().empty()) << c.what;
    EXPECT_EQ(Asked("/v0.6/teachingmaterials/actions/query"), 0u) << c.what;
    EXPECT_TRUE(host.Find(L"LoginBtn")->IsEnabled()) << c.what;
    // The helper also waits for the welcome to appear. If it stayed visible, the next pass would
    // go on to its checks before its own login had completed.
    host.Find(L"LoginTipLayout")->SetVisible(false);
    GetCloudUserService()->ClearLoginInfo();
  }
}

TEST_F(LoginSelectionTest, ABookThePlatformCannotListEndsTheRestoreButNotTheLogin) {
  // Only the query for the book fails. The chapter service still answers, so the restore gets past
  // the selection and ends one step later.
  m_plain.Script("GET", "/v0.6/teachingmaterials/actions/query", orva::test::cloudsim::Reply::Json(R"({"x":1})", 503));
  LogInToTheWelcome();
  EXPECT_FALSE(host.Pane().IsSelectionPending());
  EXPECT_FALSE(host.Pane().TakePendingChapterTree());
  // The selection was read before the book failed, so its fields remain although there is no
  // chapter tree and nothing is pending.
  EXPECT_EQ(host.Pane().SavedSelection().chapterGuid, Utf8ToWide(Lists::kChapterTwo));
}

}  // namespace
