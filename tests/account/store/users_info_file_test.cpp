#include "account/store/users_info_file.h"

#include <gtest/gtest.h>

#include "account/store/password_verifier.h"
#include "core/files/atomic_file.h"
#include "core/files/json_file.h"
#include "core/hash/md5.h"
#include "core/text/string_convert.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class UsersInfoFileTest : public ProgramFolderTest {
 protected:
  static CUserInfoSnapshot Snapshot() {
    CUserInfoSnapshot snapshot;
    snapshot.uid = 42;
    snapshot.mode = 0;
    snapshot.username = L"t01";
    snapshot.nickname = L"王老师";
    snapshot.token = L"ACCESS-TOKEN-1";
    snapshot.mackey = L"MAC-KEY-1";
    snapshot.classid = L"7";
    snapshot.studentinfo = L"{\"items\":[]}";
    snapshot.ptoken = MakePasswordVerifier(L"123456");
    Json::Value grade;
    grade["gradeinfo"]["classid"] = "7";
    snapshot.gradelist.push_back(grade);
    return snapshot;
  }
  static std::string FileText() {
    std::string text;
    ReadWholeFile(UsersInfoFilePath(), text);
    return text;
  }
};

TEST_F(UsersInfoFileTest, MissingFileIsCreatedEmptyAndAnEmptyCacheWritesNothing) {
  UsersInfoMap cache{{L"x", {}}};
  ASSERT_TRUE(LoadUsersInfoFile(cache));
  EXPECT_TRUE(cache.empty());
  EXPECT_TRUE(std::filesystem::exists(UsersInfoFilePath()));
  EXPECT_TRUE(SaveUsersInfoFile({}));
  EXPECT_EQ(FileText(), "");
}

TEST_F(UsersInfoFileTest, ThreeNamesRoundTripWithSecretsProtected) {
  const CUserInfoSnapshot snapshot = Snapshot();
  const UsersInfoMap written{{L"login", snapshot}, {L"t01", snapshot}, {L"王老师", snapshot}};
  ASSERT_TRUE(SaveUsersInfoFile(written));

  Json::Value root;
  ASSERT_TRUE(ParseJsonText(FileText(), root));
  EXPECT_EQ(root["count"].asUInt(), 3u);
  ASSERT_EQ(root["usersinfo"].size(), 3u);
  EXPECT_EQ(root["usersinfo"][0]["mapkey"].asString(), "login");
  for (const char* secret : {"ACCESS-TOKEN-1", "MAC-KEY-1", "pbkdf2"}) {
    EXPECT_EQ(FileText().find(secret), std::string::npos) << secret;
  }

  UsersInfoMap read;
  ASSERT_TRUE(LoadUsersInfoFile(read));
  ASSERT_EQ(read.size(), 3u);
  const CUserInfoSnapshot& back = read.at(L"王老师");
  EXPECT_EQ(back.uid, 42u);
  EXPECT_EQ(back.mode, 0);
  EXPECT_EQ(back.nickname, L"王老师");
  EXPECT_EQ(back.token, L"ACCESS-TOKEN-1");
  EXPECT_EQ(back.mackey, L"MAC-KEY-1");
  EXPECT_EQ(back.studentinfo, L"{\"items\":[]}");
  ASSERT_EQ(back.gradelist.size(), 1u);
  EXPECT_EQ(back.gradelist[0]["gradeinfo"]["classid"].asString(), "7");
  EXPECT_TRUE(MatchesPasswordVerifier(back.ptoken, L"123456"));
}

TEST_F(UsersInfoFileTest, UnreadableEntriesAreLeftOutAndTheRestKept) {
  ASSERT_TRUE(SaveUsersInfoFile({{L"good", Snapshot()}}));
  Json::Value root;
  ASSERT_TRUE(ParseJsonText(FileText(), root));
  const Json::Value good = root["usersinfo"][0];
  struct Case {
    const char* member;
    Json::Value value;
  };
  const Case cases[] = {{"token", "bm90IHByb3RlY3RlZA=="},  // another user's or computer's protection
                        {"ptoken", "%%%"},
                        {"uid", "42"},
                        {"mode", Json::Value(Json::objectValue)},
                        {"username", 5},
                        {"gradelist", "none"}};
  for (const Case& c : cases) {
    Json::Value bad = good;
    bad["mapkey"] = std::string("bad-") + c.member;
    bad[c.member] = c.value;
    root["usersinfo"].append(bad);
  }
  root["usersinfo"].append("not an object");
  ASSERT_TRUE(WriteFileAtomically(UsersInfoFilePath(), Json::FastWriter().write(root)));

  UsersInfoMap read;
  ASSERT_TRUE(LoadUsersInfoFile(read));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.count(L"good"), 1u);
}

TEST_F(UsersInfoFileTest, GarbledFilesGiveAnEmptyCache) {
  for (const char* text : {"", "{", "[1,2]", "{\"usersinfo\":5}", "\xff\xfe garbage"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(WriteFileAtomically(UsersInfoFilePath(), text));
    UsersInfoMap read{{L"x", {}}};
    EXPECT_TRUE(LoadUsersInfoFile(read));
    EXPECT_TRUE(read.empty());
  }
}

TEST(PasswordVerifier, MatchesOnlyItsPassword) {
  const std::wstring verifier = MakePasswordVerifier(L"pässwörd");
  EXPECT_NE(verifier, MakePasswordVerifier(L"pässwörd"));  // salted
  EXPECT_TRUE(MatchesPasswordVerifier(verifier, L"pässwörd"));
  struct Case {
    std::wstring verifier;
    std::wstring password;
    bool expected;
  };
  const Case cases[] = {
      {verifier, L"passwort", false},
      {verifier, L"", false},
      {L"", L"", false},
      {Md5OfWString(L"123456"), L"123456", true},  // the older, unsalted form
      {L"ce0bfd15059b68d67688884d7a3d3e8c", L"123456", true},
      {Md5OfWString(L"123456"), L"1234567", false},
      {L"pbkdf2-sha256$0$AAAA$AAAA", L"x", false},
      {L"pbkdf2-sha256$99999999999$AAAA$AAAA", L"x", false},
      {L"md5$1$AAAA$AAAA", L"x", false},
      {verifier.substr(0, verifier.size() - 4), L"pässwörd", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPasswordVerifier(c.verifier, c.password), c.expected) << WideToUtf8(c.verifier);
  }
}

}  // namespace
}  // namespace orva::test
