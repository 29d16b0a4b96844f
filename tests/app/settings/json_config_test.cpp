#include "app/settings/json_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace {

class JsonConfigTest : public orva::test::ProgramFolderTest {
 protected:
  std::filesystem::path StoreFile() const { return Home() / "Setting" / "JsonConfig.dat"; }
  std::wstring Store() const { return FromFsPath(StoreFile()); }
  std::string Bytes() const {
    std::ifstream file(StoreFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  void WriteFile(const std::string& bytes) const {
    std::filesystem::create_directories(StoreFile().parent_path());
    std::ofstream(StoreFile(), std::ios::binary) << bytes;
  }
};

TEST_F(JsonConfigTest, FileHasTheMarkerAndSortedSectionsAndReadsBackInANewStore) {
  CJsonConfig config(Store());
  EXPECT_EQ(config.GetInt(L"type", L"wanservertype", 1), 1);
  ASSERT_TRUE(config.SetString(L"config", L"ZVCloudPath", L"/data/缓存"));
  ASSERT_TRUE(config.SetBool(L"Fix", L"Fixed", true));
  ASSERT_TRUE(config.SetInt(L"SendLan", L"Year", 2016));
  ASSERT_TRUE(config.SetInt(L"SendLan", L"Month", 5));
  std::string bytes = Bytes();
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_LT(bytes.find("\"Fix\""), bytes.find("\"SendLan\""));
  EXPECT_LT(bytes.find("\"SendLan\""), bytes.find("\"config\""));
  EXPECT_LT(bytes.find("\"Month\""), bytes.find("\"Year\""));

  CJsonConfig reread(Store());
  EXPECT_EQ(reread.GetInt(L"SendLan", L"Year", 0), 2016);
  EXPECT_EQ(reread.GetString(L"config", L"ZVCloudPath", L""), L"/data/缓存");
  EXPECT_TRUE(reread.GetBool(L"Fix", L"Fixed", false));
}

TEST_F(JsonConfigTest, ReadsAreTypeExact) {
  WriteFile("\xEF\xBB\xBF{ // older note\n \"a\": {\"s\": \"1\", \"i\": 1, \"b\": true, \"d\": 1.5}, \"flat\": \"x\"}");
  CJsonConfig config(Store());
  const struct {
    const wchar_t* key;
    std::wstring asString;
    int asInt;
    bool asBool;
  } cases[] = {
      {L"s", L"1", -7, false}, {L"i", L"def", 1, false}, {L"b", L"def", -7, true}, {L"d", L"def", -7, false},
      {L"none", L"def", -7, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(config.GetString(L"a", c.key, L"def"), c.asString) << c.key;
    EXPECT_EQ(config.GetInt(L"a", c.key, -7), c.asInt) << c.key;
    EXPECT_EQ(config.GetBool(L"a", c.key, false), c.asBool) << c.key;
  }
  EXPECT_EQ(config.GetString(L"flat", L"x", L"def"), L"def") << "a section that is not an object";
  ASSERT_TRUE(config.SetBool(L"a", L"s", true));
  EXPECT_EQ(config.GetString(L"a", L"s", L"def"), L"def");
  EXPECT_EQ(config.GetInt(L"a", L"i", 0), 1) << "other keys of the section stay";
}

TEST_F(JsonConfigTest, ShortOrBrokenFilesGiveAnEmptyStoreAndAFailedSaveKeepsTheValue) {
  for (const char* content : {"{\"a\":{}}", "{\"a\": {\"i\": 1}, broken"}) {
    WriteFile(content);
    CJsonConfig config(Store());
    EXPECT_EQ(config.GetInt(L"a", L"i", 9), 9) << content;
  }
  std::filesystem::create_directories(Home() / "blocker");
  CJsonConfig unwritable(FromFsPath(Home() / "blocker"));  // a folder where the file should be
  EXPECT_FALSE(unwritable.SetInt(L"a", L"i", 3));
  EXPECT_EQ(unwritable.GetInt(L"a", L"i", 0), 3);
}

}  // namespace
