// What the login pane makes of the typed name and of the chapter service's
// saved course selection.
#include <gtest/gtest.h>

#include <string>

#include "account/login/login_name.h"
#include "account/login/saved_selection.h"

namespace {

// A name is split only if it holds a single at sign and the part after it does not look like a
// mail domain. Anything else stays whole as the login name.
TEST(LoginNameTest, OnlyANameAndAPlainWordAfterOneAtSignChooseAnOrganisation) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* loginName;
    const wchar_t* orgName;
  };
  const Case cases[] = {
      {L"t01@school7", L"t01", L"school7"},
      {L"t01@no1-middle_school", L"t01", L"no1-middle_school"},
      {L"wang@example.org", L"wang@example.org", L""},
      {L"wang@mail.school.cn", L"wang@mail.school.cn", L""},
      {L"a@b@c", L"a@b@c", L""},
      {L"t01", L"t01", L""},
      {L"t01@", L"t01", L""},
      {L"@school7", L"", L"school7"},
      {L"t01@.org", L"t01", L".org"},
      {L"t01@学校", L"t01", L"学校"},
  };
  for (const Case& c : cases) {
    SLoginName split = SplitLoginName(c.typed);
    EXPECT_EQ(split.loginName, c.loginName) << std::wstring(c.typed).size();
    EXPECT_EQ(split.orgName, c.orgName) << std::wstring(c.typed).size();
    // Joining the parts and splitting them again must find the same organisation, since the saved
    // name is what fills the edit next time. For t01@ the joined name is t01, which again has
    // none.
    SLoginName again = SplitLoginName(SavedLoginName(split.loginName, split.orgName));
    EXPECT_EQ(again.orgName, split.orgName);
  }
  EXPECT_EQ(SavedLoginName(L"t01", L"school7"), L"t01@school7");
  EXPECT_EQ(SavedLoginName(L"t01", L""), L"t01");
}

TEST(SavedSelectionTest, SevenNonEmptyFieldsGiveTheSelectionInOrder) {
  // Hyphens do not separate fields, so E1-2 stays one code. The escape in the last field is
  // decoded by the JSON reader before the text is compared.
  std::optional<SSavedSelection> got =
      ParseSavedSelection(R"({"chapter":"P2/G7/S3/E1/E1-2/8f3a-guid/Grade \u4e03"})");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->phaseCode, L"P2");
  EXPECT_EQ(got->gradeCode, L"G7");
  EXPECT_EQ(got->subjectCode, L"S3");
  EXPECT_EQ(got->editionCode, L"E1");
  EXPECT_EQ(got->subEditionCode, L"E1-2");
  EXPECT_EQ(got->chapterGuid, L"8f3a-guid");
  EXPECT_EQ(got->gradeText, L"Grade 七");
}

TEST(SavedSelectionTest, AnythingButSevenUsableFieldsRestoresNothing) {
  // A field of 259 characters is the longest that is accepted. The list below adds one x to it,
  // and the resulting 260 are refused.
  const std::string longest(259, 'x');
  ASSERT_TRUE(ParseSavedSelection(R"({"chapter":"a/b/c/d/e/f/)" + longest + R"("})").has_value());
  // Besides wrong counts and empty fields, the list holds values that are not strings, a body that
  // is an array, and bodies that are not JSON. None of them may throw or give a partial selection.
  const std::string bodies[] = {
      R"({"chapter":"a/b/c/d/e/f"})",
      R"({"chapter":"a/b/c/d/e/f/g/h"})",
      R"({"chapter":"a/b//d/e/f/g"})",
      R"({"chapter":"a/b/c/d/e/f/"})",
      R"({"chapter":"a/b/c/d/e/f/)" + longest + R"(x"})",
      R"({"chapter":""})",
      R"({"chapter":null})",
      R"({"chapter":7})",
      R"({"other":"a/b/c/d/e/f/g"})",
      R"(["a/b/c/d/e/f/g"])",
      "<html>busy</html>",
      "",
  };
  for (const std::string& body : bodies) EXPECT_FALSE(ParseSavedSelection(body).has_value()) << body.substr(0, 60);
}

}  // namespace
