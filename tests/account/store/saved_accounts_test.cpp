#include "account/store/saved_accounts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/settings/app_settings.h"
#include "core/files/atomic_file.h"
#include "core/helpers/account_record.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class SavedAccountsTest : public ProgramFolderTest {
 protected:
  static uintmax_t FileSize() {
    std::error_code error;
    const auto size = std::filesystem::file_size(AccountFilePath(), error);
    return error ? 0 : size;
  }
  static std::string FileBytes() {
    std::string bytes;
    ReadWholeFile(AccountFilePath(), bytes);
    return bytes;
  }
  static std::vector<SavedAccount> Read(bool expected = true) {
    wchar_t name[kSavedTextBuffer] = L"?";
    wchar_t password[kSavedTextBuffer] = L"?";
    std::vector<SavedAccount> accounts;
    EXPECT_EQ(ReadAccountFile(name, password, accounts), expected);
    if (!accounts.empty()) {
      EXPECT_EQ(accounts.front().name, name);
      EXPECT_EQ(accounts.front().password, password);
    }
    return accounts;
  }
  static std::vector<std::wstring> Names() {
    std::vector<std::wstring> names;
    for (const SavedAccount& account : Read()) names.push_back(account.name);
    return names;
  }
  static void Login(const std::wstring& name) { ASSERT_TRUE(WriteAccountFile(name, L"pw-" + name, true, false)); }
};

TEST_F(SavedAccountsTest, FirstLoginMakesTheFileAndReadsBack) {
  Read(false);
  ASSERT_TRUE(WriteAccountFile(L"teacher01", L"secret 密码", true, true));
  EXPECT_EQ(FileSize(), 1580u);
  const auto accounts = Read();
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].name, L"teacher01");
  EXPECT_EQ(accounts[0].password, L"secret 密码");
  EXPECT_TRUE(accounts[0].savePassword);
  EXPECT_TRUE(accounts[0].autoLogin);
  EXPECT_EQ(FileBytes().find("teacher01"), std::string::npos);
}

TEST_F(SavedAccountsTest, KeepsFiveMostRecentFirst) {
  for (const wchar_t* name : {L"a1", L"a2", L"a3", L"a4", L"a5"}) Login(name);
  EXPECT_EQ(FileSize(), 7884u);
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a5", L"a4", L"a3", L"a2", L"a1"}));

  Login(L"a6");
  EXPECT_EQ(FileSize(), 7884u);
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a6", L"a5", L"a4", L"a3", L"a2"}));

  ASSERT_TRUE(WriteAccountFile(L"a3", L"changed", true, true));
  EXPECT_EQ(FileSize(), 7884u);
  const auto accounts = Read();
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a3", L"a6", L"a5", L"a4", L"a2"}));
  EXPECT_EQ(accounts[0].password, L"changed");
  EXPECT_TRUE(accounts[0].autoLogin);
  EXPECT_EQ(accounts[1].password, L"pw-a6");

  Login(L"A3");
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"A3", L"a3", L"a6", L"a5", L"a4"}));
}

TEST_F(SavedAccountsTest, PasswordIsKeptOnlyWhenAskedFor) {
  ASSERT_TRUE(WriteAccountFile(L"shared", L"typed", false, false));
  const auto accounts = Read();
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_TRUE(accounts[0].password.empty());
  EXPECT_FALSE(accounts[0].savePassword);

  UpdateSavedPassword(L"shared", L"newer");
  EXPECT_TRUE(Read()[0].password.empty());
}

TEST_F(SavedAccountsTest, RemovingKeepsTheOrderAndTheLastOneTakesTheFile) {
  for (const wchar_t* name : {L"a1", L"a2", L"a3"}) Login(name);
  ASSERT_TRUE(RemoveSavedAccount(L"a2", L"", false, false, false));
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a3", L"a1"}));
  EXPECT_EQ(FileBytes().substr(0, 4), std::string("\xe8\x03\0\0", 4));
  ASSERT_TRUE(RemoveSavedAccount(L"a3", L"", false, false, false));
  ASSERT_TRUE(RemoveSavedAccount(L"a1", L"", false, false, false));
  EXPECT_FALSE(std::filesystem::exists(AccountFilePath()));
  EXPECT_FALSE(RemoveSavedAccount(L"a1", L"", false, false, false));
}

TEST_F(SavedAccountsTest, UpdatedPasswordMovesItsAccountFirst) {
  for (const wchar_t* name : {L"a1", L"a2", L"a3"}) Login(name);
  UpdateSavedPassword(L"a1", L"fresh");
  const auto accounts = Read();
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a1", L"a3", L"a2"}));
  EXPECT_EQ(accounts[0].password, L"fresh");
  EXPECT_EQ(accounts[1].password, L"pw-a3");

  UpdateSavedPassword(L"nobody", L"x");
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a1", L"a3", L"a2"}));
}

TEST_F(SavedAccountsTest, NamesLongerThanTheRecordHoldsAreRefusedAndChangeNothing) {
  Login(L"kept");
  const std::string before = FileBytes();
  const std::wstring longest(130, L'n');
  const std::wstring wide(65, L'名');  // 130 bytes in the code page
  ASSERT_TRUE(WriteAccountFile(longest, L"p", true, false));
  ASSERT_TRUE(WriteAccountFile(wide, L"p", true, false));
  EXPECT_EQ(Read()[0].name, wide);
  EXPECT_EQ(Read()[1].name, longest);

  const std::string accepted = FileBytes();
  EXPECT_FALSE(WriteAccountFile(longest + L"n", L"p", true, false));
  EXPECT_FALSE(WriteAccountFile(L"x", std::wstring(400, L'p'), true, false));
  EXPECT_FALSE(WriteAccountFile(L"", L"p", true, false));
  EXPECT_EQ(FileBytes(), accepted);
}

TEST_F(SavedAccountsTest, DamagedOrForeignContentReadsAsMissingAndIsNotCarriedForward) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"marker only", std::string("\xe8\x03\0\0", 4)},
      {"short", std::string("\xe8\x03", 2)},
      {"garbage", std::string(3000, 'g')},
      {"marker and a cut record", std::string("\xe8\x03\0\0", 4) + std::string(900, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFileAtomically(AccountFilePath(), c.bytes));
    Read(false);
    Login(L"after");
    EXPECT_EQ(FileSize(), 1580u);
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"after"});
  }
}

TEST_F(SavedAccountsTest, DamagedRecordIsSkipped) {
  for (const wchar_t* name : {L"a1", L"a2", L"a3"}) Login(name);
  std::string bytes = FileBytes();
  bytes[4 + 1576 + 300] ^= 0x55;  // inside the second record (a2)
  ASSERT_TRUE(WriteFileAtomically(AccountFilePath(), bytes));
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a3", L"a1"}));
  Login(L"a4");
  EXPECT_EQ(FileSize(), 4u + 3 * 1576);
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a4", L"a3", L"a1"}));
}

TEST_F(SavedAccountsTest, OlderLayoutIsConvertedOnce) {
  struct Case {
    const wchar_t* notAutoLogin;
    const wchar_t* autoLogin;
    bool expected;
  };
  const Case cases[] = {{L"false", L"true", true}, {L"FALSE", L"True", true}, {L"true", L"true", false},
                        {L"false", L"false", false}, {nullptr, L"true", true}, {L"false", nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.notAutoLogin ? c.notAutoLogin : L"-") << " "
                                    << (c.autoLogin ? c.autoLogin : L"-"));
    std::filesystem::remove(GetAppSettings()->GetConfigIniPath());
    if (c.notAutoLogin != nullptr) GetAppSettings()->WriteString(setting::kNotAutoLogin, c.notAutoLogin);
    if (c.autoLogin != nullptr) GetAppSettings()->WriteString(setting::kAutoLogin, c.autoLogin);
    const auto record = BuildAccountRecord({L"old", L"oldpw", 0, 0});
    ASSERT_TRUE(record);
    // The older file: the record without its check and without the marker.
    ASSERT_TRUE(WriteFileAtomically(AccountFilePath(), std::string(reinterpret_cast<const char*>(record->data()), 1572)));
    const auto accounts = Read();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].password, L"oldpw");
    EXPECT_TRUE(accounts[0].savePassword);
    EXPECT_EQ(accounts[0].autoLogin, c.expected);
    EXPECT_EQ(FileSize(), 1580u);
    EXPECT_EQ(Read()[0].autoLogin, c.expected);
  }
}

}  // namespace
}  // namespace orva::test
