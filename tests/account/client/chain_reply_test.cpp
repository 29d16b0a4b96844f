/*
 * Feeds reply texts straight into the session's handlers and checks what the session stores
 * afterwards, with no server involved. A step that succeeds sets its arrival flag and one that
 * cannot be read clears it, while the class lists and library rights count as arrived whatever
 * their text. Those flags together decide IsClassInfoReady. The session carries over from case to
 * case inside a test, so the loops also show that a later reply overwrites what an earlier one
 * left.
 */
#include <gtest/gtest.h>

#include "tests/account/client/account_reply_test.h"

namespace orva::test {
namespace {

class ChainReplyTest : public AccountReplyTest {
 protected:
  // The handler accepts user information only for the id the session already holds, so the id set
  // here has to match the user_id 42 in the bodies below.
  void SetUp() override {
    AccountReplyTest::SetUp();
    User().userId = 42;
    User().Listeners(kPasswordLoginListeners).Add(m_heard.Delegate());
  }
  SHeard m_heard;
};

// The nickname is the first usable text in the order nick_name, user_name, reg_mobile, reg_email.
// An empty text is passed over, and so is a value of the wrong type: with user_name 7 the result
// is the mobile "138".
TEST_F(ChainReplyTest, UserInformationFillsTheProfileAndFallsBackForTheNickName) {
  struct Case {
    const char* body;
    const wchar_t* nickName;
  };
  const Case cases[] = {
      {R"({"user_id":42,"nick_name":"Nick","user_name":"u"})", L"Nick"},
      {R"({"user_id":42,"nick_name":"","user_name":"u"})", L"u"},
      {R"({"user_id":42,"org_exinfo":{"reg_mobile":"138"}})", L"138"},
      {R"({"user_id":42,"org_exinfo":{"reg_email":"t@x.test"}})", L"t@x.test"},
      {R"({"user_id":42,"user_name":7,"org_exinfo":{"reg_mobile":"138"}})", L"138"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    ASSERT_TRUE(Feed(&CZVCloudUser::OnUserInfoResponse, kPasswordLogin, c.body));
    EXPECT_EQ(User().GetNickName(), c.nickName);
    EXPECT_EQ(User().userInfoArrived, 1);
  }
  // The org_id is 2^33 + 1, so cutting it to 32 bits would leave 1. The numeric node_name is
  // ignored. Of the three node paths the second is kept: the first has nothing after its fourth
  // bar, and the third does not replace one already found.
  ASSERT_TRUE(Feed(&CZVCloudUser::OnUserInfoResponse, kPasswordLogin,
                   R"({"user_id":42,"mobile":"139","email":"e@x.test","org_exinfo":{"real_name":"王芳",)"
                   R"("gender":"f","subjects":"math","org_id":8589934593,"node_name":5,"node_items":[)"
                   R"({"node_full_name":"a|b|c|d|"},{"node_full_name":"a|b|c|d|School"},{"node_full_name":"x|x|x|x|y"}]}})"));
  EXPECT_EQ(User().GetRealName(), L"王芳");
  EXPECT_EQ(User().orgId, 8589934593ull);
  EXPECT_EQ(User().mobile, L"139");
  EXPECT_TRUE(User().nodeName.empty());
  EXPECT_EQ(User().nodeFullName, L"a|b|c|d|School");
}

TEST_F(ChainReplyTest, UnreadableUserInformationClearsItsFlag) {
  // Besides broken JSON, an object fails when it has no user_id or another user's id, here 43
  // against 42.
  for (const char* body : {"", "{", "[]", R"({"nick_name":"x"})", R"({"user_id":43})", R"({"user_id":"42"x})"}) {
    SCOPED_TRACE(body);
    // Raised before each body, so the 0 below can only come from the failed call.
    User().userInfoArrived = 1;
    EXPECT_FALSE(Feed(&CZVCloudUser::OnUserInfoResponse, kPasswordLogin, body));
    EXPECT_EQ(User().userInfoArrived, 0);
    EXPECT_EQ(User().GetLastErrorMessage(), kUnreadableText);
  }
}

TEST_F(ChainReplyTest, SchoolAndClassesMakeTheClassListAndTheCurrentClass) {
  struct Case {
    const char* what;
    const char* body;
    const wchar_t* classId;
    size_t classes;
  };
  // The current class comes from the first item alone. When that item lacks its name it is dropped
  // and the current class becomes "0", although the second item still makes the list one entry
  // long.
  const Case cases[] = {
      {"two classes",
       R"({"items":[{"class_id":11,"class_name":"1A","grade_id":1,"grade_name":"G1","school_id":9,"school_name":"S"},)"
       R"({"class_id":12,"class_name":"1B","grade_id":1,"grade_name":"G1"}]})",
       L"11", 2},
      {"empty items", R"({"items":[]})", L"0", 0},
      {"no items", R"({})", L"0", 0},
      {"first lacks its name",
       R"({"items":[{"class_id":11,"grade_name":"G1"},{"class_id":12,"class_name":"1B","grade_name":"G1"}]})", L"0",
       1},
      {"ids beyond 32 bits", R"({"items":[{"class_id":8589934593,"class_name":"X","grade_name":"G"}]})",
       L"8589934593", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Feed(&CZVCloudUser::OnSchoolInfoResponse, kPasswordLogin, c.body));
    EXPECT_EQ(User().GetClassId(), c.classId);
    EXPECT_EQ(User().GetGradeList().size(), c.classes);
    EXPECT_EQ(User().schoolInfoArrived, 1);
    EXPECT_EQ(User().studentsArrived, 0);  // awaited anew
  }
  // The loop ended on the one-class reply, so the two-class one is fed again. The class id arrives
  // as the number 12 and is kept in the list as text.
  Feed(&CZVCloudUser::OnSchoolInfoResponse, kPasswordLogin, cases[0].body);
  EXPECT_EQ(User().schools.at(9), L"S");
  EXPECT_EQ(User().GetGradeList()[1]["gradeinfo"]["classid"].asString(), "12");

  for (const char* body : {"", "[1]", R"({"items":5})", "nonsense"}) {
    EXPECT_FALSE(Feed(&CZVCloudUser::OnSchoolInfoResponse, kPasswordLogin, body)) << body;
    EXPECT_EQ(User().schoolInfoArrived, 0);
  }
}

TEST_F(ChainReplyTest, ClassListsArriveEvenWhenRefusedAndTheSessionIsThenReady) {
  User().userInfoArrived = User().schoolInfoArrived = 1;
  EXPECT_FALSE(User().IsClassInfoReady());
  Feed(&CZVCloudUser::OnStudentInfoResponse, kPasswordLogin, R"({"code":"ADMIN/DENIED","message":"no"})");
  EXPECT_TRUE(User().GetStudentInfo().empty());
  // The reply is kept as its raw text, so the largest unsigned 32-bit id comes through unchanged.
  Feed(&CZVCloudUser::OnStudentInfoResponse, kPasswordLogin, R"({"items":[{"user_id":4294967295}]})");
  EXPECT_EQ(User().GetStudentInfo(), L"{\"items\":[{\"user_id\":4294967295}]}");
  Feed(&CZVCloudUser::OnGroupInfoResponse, kPasswordLogin, "raw groups");
  Feed(&CZVCloudUser::OnDeviceInfoResponse, kPasswordLogin, "");
  EXPECT_FALSE(User().IsClassInfoReady());
  // Text that cannot be parsed still marks the library step as arrived, and that was the last flag
  // outstanding. A step that failed here must not keep the session waiting.
  Feed(&CZVCloudUser::OnSchoolLibraryAuthResponse, kPasswordLogin, "not json");
  EXPECT_TRUE(User().IsClassInfoReady());
  EXPECT_EQ(User().GetGroupInfo(), L"raw groups");
  // Five feeds, five calls to the listener: the refused student list was announced as well.
  EXPECT_EQ(m_heard.bodies.size(), 5u);
}

TEST_F(ChainReplyTest, LibraryRightsAreKeptBySchool) {
  struct Case {
    const char* item;
    int64_t school;
    int level;
    int role;
  };
  // Names are matched with their case: "school" gives level 0 but "School" gives -1, and "user"
  // gives role 1 but "User" gives -1. A missing library also gives -1, and the entry is kept all
  // the same.
  const Case cases[] = {
      {R"({"library":"school","role":"powerUser","school_id":1})", 1, 0, 0},
      {R"({"library":"area","role":"administrator","school_id":2})", 2, 1, 3},
      {R"({"library":"School","role":"User","school_id":3})", 3, -1, -1},
      {R"({"role":"guest","school_id":4})", 4, -1, 2},
      {R"({"library":"school","role":"user","school_id":8589934593})", 8589934593, 0, 1},
  };
  // School 1 comes twice, first as guest and then as powerUser from the table. The later entry
  // wins, so the role expected is 0 and not 2.
  std::string body = R"({"items":[{"library":"school","role":"guest","school_id":1},)";
  for (const Case& c : cases) body += std::string(c.item) + ",";
  // An item without a school_id and one that is not an object are skipped without failing the
  // reply, so the map holds exactly the table's five schools.
  body += R"({"library":"school","role":"user"},"junk"]})";
  ASSERT_TRUE(Feed(&CZVCloudUser::OnSchoolLibraryAuthResponse, kPasswordLogin, body));
  EXPECT_EQ(User().libraryAuthorizations.Size(), std::size(cases));
  for (const Case& c : cases) {
    const auto found = User().libraryAuthorizations.Find(c.school);
    ASSERT_TRUE(found) << c.item;
    EXPECT_EQ(found->level, c.level) << c.item;
    EXPECT_EQ(found->role, c.role) << c.item;
  }
}

}  // namespace
}  // namespace orva::test
