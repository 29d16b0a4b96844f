#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "account/store/users_info_file.h"
#include "core/hash/md5.h"
#include "core/text/string_convert.h"
#include "tests/account/client/account_reply_test.h"

namespace orva::test {
namespace {

constexpr wchar_t kPassword[] = L"Geheim-密码-1";

class OfflineLoginTest : public AccountReplyTest {
 protected:
  // A password login whose login name, user name and nick name all differ.
  void LogInOnline(int source = 0) {
    User().Login(L"login-name", kPassword, L"", CHttpDelegateStatic(nullptr));
    User().loginSource = source;
    ASSERT_TRUE(Feed(&CZVCloudUser::OnLoginResponse, kPasswordLogin,
                     R"({"user_id":42,"mac_key":"MACKEY-42","access_token":"ACCESS-42","server_time":""})"));
    User().SetUserName(L"user-name");
    User().SetNickName(L"Nick");
    User().freeMode = 0;
    User().classId = L"11";
    User().SetStudentInfo(L"{\"items\":[1]}");
    User().SetGradeList({Json::Value("grade")});
  }
  bool RestoreAs(const std::wstring& name, const std::wstring& password) {
    CZVCloudUser& user = User();
    user.ClearLoginInfo();
    user.attemptLoginName = name;
    user.attemptPassword = password;
    return user.RestoreUser();
  }
  // Every file of the program folder and of the registry, as bytes.
  std::string EverythingStored() const {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root())) {
      if (entry.is_regular_file()) {
        std::ifstream in(entry.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), {});
      }
    }
    return all;
  }
  static bool Holds(const std::string& haystack, const std::wstring& secret) {
    const std::u16string wide = WideToUtf16(secret);
    const std::string utf16(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
    return haystack.find(WideToUtf8(secret)) != std::string::npos || haystack.find(utf16) != std::string::npos;
  }
};

TEST_F(OfflineLoginTest, OneLoginIsFiledUnderThreeNamesAndRestoresWithTheRightPasswordOnly) {
  LogInOnline();
  ASSERT_TRUE(User().SaveCurrentUser());
  User().ForgetPasswords();

  UsersInfoMap onDisk;
  ASSERT_TRUE(LoadUsersInfoFile(onDisk));
  EXPECT_EQ(onDisk.size(), 3u);
  User().usersInfo.clear();
  ASSERT_TRUE(User().LoadUsersInfo());

  struct Case {
    const wchar_t* name;
    const wchar_t* password;
    bool restores;
  };
  const Case cases[] = {{L"login-name", kPassword, true}, {L"user-name", kPassword, true},
                        {L"Nick", kPassword, true},       {L"login-name", L"geheim-密码-1", false},
                        {L"login-name", L"", false},      {L"stranger", kPassword, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.name) + " / " + WideToUtf8(c.password));
    EXPECT_EQ(RestoreAs(c.name, c.password), c.restores);
    if (c.restores) {
      EXPECT_EQ(User().userId, 42u);
      EXPECT_EQ(User().GetAccessToken(), L"ACCESS-42");
      EXPECT_EQ(User().GetMacKey(), L"MACKEY-42");
      EXPECT_EQ(User().GetClassId(), L"11");
      EXPECT_EQ(User().GetStudentInfo(), L"{\"items\":[1]}");
      EXPECT_TRUE(User().IsClassInfoReady());
      EXPECT_EQ(User().offline, 1);
    } else {
      EXPECT_EQ(User().userId, 0u);
      EXPECT_FALSE(User().IsClassInfoReady());
      EXPECT_EQ(User().offline, 0);
    }
  }
}

TEST_F(OfflineLoginTest, NoSecretIsStoredInTheClear) {
  LogInOnline();
  ASSERT_TRUE(User().SaveCurrentUser());
  ASSERT_TRUE(User().SaveUsersInfo());
  const std::string stored = EverythingStored();
  for (const std::wstring& secret : {std::wstring(kPassword), std::wstring(L"MACKEY-42"), std::wstring(L"ACCESS-42"),
                                     Md5OfWString(kPassword)}) {
    EXPECT_FALSE(Holds(stored, secret)) << WideToUtf8(secret);
  }
}

TEST_F(OfflineLoginTest, SessionsWithoutAPasswordCannotBeRestored) {
  LogInOnline(5);  // the phone hand-over
  ASSERT_TRUE(User().SaveCurrentUser());
  EXPECT_EQ(User().usersInfo.count(L"login-name"), 0u);
  EXPECT_FALSE(RestoreAs(L"user-name", kPassword));
  EXPECT_FALSE(RestoreAs(L"user-name", L""));
}

TEST_F(OfflineLoginTest, FreeModeRestoresWithoutClassAndOldVerifiersStillOpen) {
  CUserInfoSnapshot older;
  older.uid = 9;
  older.mode = 1;
  older.classid = L"77";
  older.studentinfo = L"{}";
  older.ptoken = Md5OfWString(L"123456");
  User().usersInfo[L"old"] = older;
  ASSERT_TRUE(RestoreAs(L"old", L"123456"));
  EXPECT_EQ(User().userId, 9u);
  EXPECT_EQ(User().freeMode, 1);
  EXPECT_TRUE(User().GetGradeList().empty());
  EXPECT_FALSE(RestoreAs(L"old", L"1234567"));
}

}  // namespace
}  // namespace orva::test
