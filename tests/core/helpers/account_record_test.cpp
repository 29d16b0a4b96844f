#include "core/helpers/account_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/hash/base64.h"
#include "core/hash/crc32.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"
#include "tests/support/program_folder.h"

namespace {

class AccountRecordTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    setenv("ORVASHOW_USER_KEY", (Root() / "user.key").c_str(), 1);
  }

  std::string SaveToFile(const std::vector<SAccountRecord>& logins) {
    const auto path = Home() / "Account.dat";
    FILE* file = std::fopen(path.c_str(), "wb");
    for (size_t i = 0; i < logins.size(); ++i) {
      EXPECT_TRUE(SaveAccountRecords(file, logins[i].account, logins[i].password, logins[i].flag1, logins[i].flag2,
                                     i == 0));
    }
    std::fclose(file);
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
};

TEST_F(AccountRecordTest, FileIsMarkerThenRecordsWithTheirCrc) {
  const std::string content = SaveToFile({{L"teacher01", L"s3cret", 1, 0}, {L"\u8001\u5e08", L"p\u00e4ss", 0, 1}});
  ASSERT_EQ(content.size(), 4 + 2 * kAccountRecordSize);
  EXPECT_EQ(content.substr(0, 4), std::string("\xE8\x03\x00\x00", 4));
  for (int i = 0; i < 2; ++i) {
    const auto* record = reinterpret_cast<const uint8_t*>(content.data() + 4 + i * kAccountRecordSize);
    uint32_t crc;
    std::memcpy(&crc, record + 1572, 4);
    EXPECT_EQ(crc, Crc32(record, 1572));
    EXPECT_EQ(record[780], 0);
    EXPECT_EQ(record[1301], 0);
    EXPECT_EQ(record[1562], 0);
    EXPECT_EQ(record[1563], 0);
  }
  EXPECT_EQ(content.find("teacher01"), std::string::npos);
  EXPECT_EQ(content.find("s3cret"), std::string::npos);
}

TEST_F(AccountRecordTest, RecordsReadBackAndATamperedOneIsRefused) {
  const SAccountRecord login{L"\u8001\u5e08-7", L"pw", 1, 1};
  auto record = BuildAccountRecord(login);
  ASSERT_TRUE(record);
  const auto back = ReadAccountRecord(record->data());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->account, login.account);
  EXPECT_EQ(back->password, login.password);
  EXPECT_EQ(back->flag1, 1);
  EXPECT_EQ(back->flag2, 1);
  (*record)[300] ^= 1;
  EXPECT_FALSE(ReadAccountRecord(record->data()));
}

TEST_F(AccountRecordTest, RecordsOfEarlierVersionsStillRead) {
  const std::string key = DefaultSavedLoginKey();
  auto scrambled = [&](const std::wstring& text) {
    const std::string ansi = WideToAnsi(text);
    std::string hex(2 * ansi.size(), '\0');
    ScrambleToHex(key.c_str(), hex.data(), reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size());
    return Base64EncodeBytes(hex.data(), hex.size());
  };
  std::array<uint8_t, kAccountRecordSize> record{};
  const std::string account = scrambled(L"\u8001\u5e08");
  const std::string password = scrambled(L"old-pass");
  std::memcpy(record.data() + 260, account.data(), account.size());
  std::memcpy(record.data() + 781, password.data(), password.size());
  const uint32_t crc = Crc32(record.data(), 1572);
  std::memcpy(record.data() + 1572, &crc, 4);
  const auto back = ReadAccountRecord(record.data());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->account, L"\u8001\u5e08");
  EXPECT_EQ(back->password, L"old-pass");
  const auto withOtherKey = ReadAccountRecord(record.data(), "other");  // the old form has no integrity
  EXPECT_TRUE(!withOtherKey || withOtherKey->account != L"\u8001\u5e08");
}

TEST_F(AccountRecordTest, OverlongFieldIsRefusedAndNothingWritten) {
  const std::wstring longName(400, L'n');
  EXPECT_FALSE(BuildAccountRecord({longName, L"x", 0, 0}));
  FILE* file = std::fopen((Home() / "Account.dat").c_str(), "wb");
  EXPECT_FALSE(SaveAccountRecords(file, longName, L"x", 0, 0, true));
  std::fclose(file);
  EXPECT_EQ(std::filesystem::file_size(Home() / "Account.dat"), 0u);
}

}  // namespace
