/*
 * Checks how the session turns stored class data into what callers ask for: student models,
 * display names, schools and library rights. The tests write the session's fields or setters
 * directly and read back through its helpers, so no reply or request is involved.
 */
#include <gtest/gtest.h>

#include "core/text/string_convert.h"
#include "tests/account/client/account_reply_test.h"

namespace orva::test {
namespace {

using ClassInfoTest = AccountReplyTest;

TEST_F(ClassInfoTest, StudentListDecodesIntoModels) {
  struct Case {
    const char* what;
    std::wstring list;
    std::wstring filter;
    bool decodes;
    std::vector<std::wstring> ids;
  };
  // Covers the loose typing of the list: an id above 32 bits, node ids as 77 and 78.0 that become
  // "77" and "78", and the text " -0" that reads as sex 0. The "junk" entry is skipped.
  const std::wstring two =
      LR"({"items":[{"user_id":4294967301,"user_name":"s1","nick_name":"小明","org.node_id":77,"org.sex":"1"},)"
      LR"({"user_id":12,"user_name":"s2","org.node_id":78.0,"org.sex":" -0"},"junk"]})";
  // Finding no students is still a success, whether items is empty, absent or filtered away. Only
  // an unusable root or an items value that is not a list fails.
  const Case cases[] = {
      {"two", two, L"", true, {L"4294967301", L"12"}},
      {"filtered", two, L"78", true, {L"12"}},
      {"filter matches none", two, L"79", true, {}},
      {"empty items", LR"({"items":[]})", L"", true, {}},
      {"no items", LR"({})", L"", true, {}},
      {"items not a list", LR"({"items":5})", L"", false, {}},
      {"root a list", LR"([1])", L"", false, {}},
      {"empty", L"", L"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    User().SetStudentInfo(c.list);
    std::vector<ModelHandle<IModel>> models;
    EXPECT_EQ(User().DecodeStudentModels(models, c.filter), c.decodes);
    std::vector<std::wstring> ids;
    for (const auto& model : models) ids.push_back(static_cast<const CStudentInfoModel*>(model.Get())->userId);
    EXPECT_EQ(ids, c.ids);
  }
  // The last case left an empty list behind, so the full one is set again.
  User().SetStudentInfo(two);
  std::vector<ModelHandle<IModel>> models;
  ASSERT_TRUE(User().DecodeStudentModels(models, L""));
  const auto* first = static_cast<const CStudentInfoModel*>(models[0].Get());
  EXPECT_EQ(first->nickName, L"小明");
  EXPECT_EQ(first->nodeId, L"77");
  EXPECT_EQ(first->sex, 1);
  EXPECT_EQ(static_cast<const CStudentInfoModel*>(models[1].Get())->sex, 0);
}

TEST_F(ClassInfoTest, OrganisationSchoolAndListHelpers) {
  // The name joins the fourth and fifth parts, so "a|b|c|d|e" gives "de". Fewer than four parts
  // give nothing, and a sixth is ignored.
  const std::pair<std::wstring, std::wstring> names[] = {
      {L"a|b|c|d|e", L"de"}, {L"a|b|c|d", L"d"}, {L"a|b|c", L""}, {L"", L""}, {L"a|b|c|d|e|f", L"de"}};
  for (const auto& [full, display] : names) {
    EXPECT_EQ(CZVCloudUser::GetNodeDisplayName(full), display) << WideToUtf8(full);
  }
  int64_t id = -1;
  std::wstring name;
  EXPECT_FALSE(User().HasSchool(0, id, name));
  User().schools = {{20, L"B"}, {10, L"A"}};
  // Id 0 asks for whichever school comes first, which is the lowest id, 10, even though 20 is
  // listed first.
  ASSERT_TRUE(User().HasSchool(0, id, name));
  EXPECT_EQ(id, 10);
  EXPECT_EQ(name, L"A");
  ASSERT_TRUE(User().HasSchool(20, id, name));
  EXPECT_EQ(name, L"B");
  EXPECT_FALSE(User().HasSchool(30, id, name));
  // The failed lookup of 30 leaves the caller's id at 20 from the call before.
  EXPECT_EQ(id, 20);

  EXPECT_TRUE(CZVCloudUser::HasJsonItems(LR"({"items":[1]})", L"items"));
  EXPECT_FALSE(CZVCloudUser::HasJsonItems(LR"({"items":[]})", L"items"));
  EXPECT_FALSE(CZVCloudUser::HasJsonItems(LR"({"items":3})", L"items"));
  EXPECT_FALSE(CZVCloudUser::HasJsonItems(L"[", L"items"));

  EXPECT_EQ(User().GetLibrarySchoolId(), 0);
  User().libraryAuthorizations.Put(5, {0, 1, 5});
  User().libraryAuthorizations.Put(3, {0, 1, 3});
  // The lowest school id is returned, not the one put in first.
  EXPECT_EQ(User().GetLibrarySchoolId(), 3);
}

TEST_F(ClassInfoTest, FreeModeKeepsTheClassIdAndAwaitsNothing) {
  User().classId = L"11";
  User().className = L"1A";
  User().SetGroupInfo(L"groups");
  // Empties the name and the lists but keeps the class id, and leaves each step marked as arrived,
  // so nobody waits for requests that are not sent.
  User().ClearClassInfo();
  EXPECT_EQ(User().GetClassId(), L"11");
  EXPECT_TRUE(User().GetClassName().empty());
  EXPECT_TRUE(User().GetGroupInfo().empty());
  EXPECT_TRUE(User().IsClassInfoReady());
}

}  // namespace
}  // namespace orva::test
