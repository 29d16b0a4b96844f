// The installation-record store: device-state rules and the result file, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/program_folder.h"
#include "updatebus/connection/user_manager.h"
#include "updatebus/record/server_database.h"

using namespace assistantOrvane;

namespace {

struct StateCase {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> reports;  // (state, error) in order
  bool done, success, pending;
};

TEST(DeviceStateRule, DoneSuccessAndPending) {
  const StateCase cases[] = {
      {"installed", {{5, 0}}, false, true, true},
      {"installed then final", {{5, 0}, {7, 0}}, true, true, false},
      {"final without install", {{7, 0}}, true, false, false},
      {"error", {{3, -1004}}, true, false, true},
      {"error after install keeps success", {{5, 0}, {6, -1002}}, true, true, true},
      {"back to work clears done", {{7, 0}, {2, 0}}, false, false, true},
  };
  auto* store = ServerDatabase::GetInstance();
  for (const auto& c : cases) {
    store->Clear();
    InstallRecord record;
    record.devices["pad"] = {};
    ASSERT_TRUE(store->AddInstallRecord(1, record));
    for (auto [state, error] : c.reports) ASSERT_TRUE(store->UpdateDeviceState(1, "pad", state, error));
    DeviceState out;
    ASSERT_TRUE(store->GetInstallRecord(1, "pad", out));
    EXPECT_EQ(out.done, c.done) << c.name;
    EXPECT_EQ(out.success, c.success) << c.name;
    EXPECT_EQ(IsPending(out), c.pending) << c.name;
  }
  EXPECT_FALSE(store->UpdateDeviceState(1, "nobody", 5, 0));
  EXPECT_FALSE(store->UpdateDeviceState(2, "pad", 5, 0));
}

TEST(DeviceStateRule, AddingTwiceKeepsTheFirst) {
  auto* store = ServerDatabase::GetInstance();
  store->Clear();
  InstallRecord first, second;
  first.apk.package_name = "first";
  second.apk.package_name = "second";
  EXPECT_TRUE(store->AddInstallRecord(9, first));
  EXPECT_FALSE(store->AddInstallRecord(9, second));
  InstallRecord out;
  ASSERT_TRUE(store->GetInstallRecord(9, out));
  EXPECT_EQ(out.apk.package_name, "first");
  DeviceState busy;
  busy.state = 3;
  EXPECT_TRUE(store->AddDevice(9, "pad", busy));
  EXPECT_TRUE(store->AddDevice(9, "pad", DeviceState{}));
  DeviceState kept;
  ASSERT_TRUE(store->GetInstallRecord(9, "pad", kept));
  EXPECT_EQ(kept.state, 3);
}

class ResultFile : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ServerDatabase::GetInstance()->Clear();
    _UserManager::GetInstance()->Clear();
    m_path = (Root() / "result.json").string();
  }
  std::string Read() const {
    std::ifstream in(m_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void AddRecord(std::map<std::string, DeviceState> devices) {
    InstallRecord record;
    record.apk.file_path = "C:\\pkg\\app.apk";
    record.apk.result_file_path = m_path;
    record.apk.package_name = "com.example.app";
    record.apk.version_name = "1.2.0";
    record.apk.version_code = "12";
    record.devices = std::move(devices);
    ASSERT_TRUE(ServerDatabase::GetInstance()->AddInstallRecord(5, record));
  }
  std::string m_path;
};

const char kFullWithThree[] =
    "{\r\n   \"apkpath\" : \"C:\\\\pkg\\\\app.apk\",\r\n   \"hasOrvanepad\" : true,\r\n   \"installing_num\" : 3,\r\n"
    "   \"package_name\" : \"com.example.app\",\r\n   \"version_code\" : \"12\",\r\n   \"version_name\" : \"1.2.0\"\r\n}\r\n";
const char kWithoutCount[] =
    "{\r\n   \"apkpath\" : \"C:\\\\pkg\\\\app.apk\",\r\n   \"hasOrvanepad\" : true,\r\n"
    "   \"package_name\" : \"com.example.app\",\r\n   \"version_code\" : \"12\",\r\n   \"version_name\" : \"1.2.0\"\r\n}\r\n";

TEST_F(ResultFile, FullWriteIsByteExact) {
  AddRecord({});
  EXPECT_TRUE(ServerDatabase::GetInstance()->WriteResultFile(5, 3));
  EXPECT_EQ(Read(), kFullWithThree);
  EXPECT_FALSE(ServerDatabase::GetInstance()->WriteResultFile(6, 3));
}

TEST_F(ResultFile, WriteWithoutCountCarriesItOnlyWhilePending) {
  DeviceState pending;
  AddRecord({{"a", pending}});
  auto* store = ServerDatabase::GetInstance();
  ASSERT_TRUE(store->WriteResultFile(5, 3));
  EXPECT_TRUE(store->WriteResultFile(5));
  EXPECT_EQ(Read(), kFullWithThree) << "count carried from the old file";
  store->UpdateDeviceState(5, "a", 7, 0);
  EXPECT_TRUE(store->WriteResultFile(5));
  EXPECT_EQ(Read(), kWithoutCount);
  store->UpdateDeviceState(5, "a", 2, 0);
  EXPECT_TRUE(store->WriteResultFile(5));
  EXPECT_NE(Read().find("\"installing_num\" : 0,"), std::string::npos) << "old file had no count";
}

TEST_F(ResultFile, ResetKeepsOnlyThePadFlag) {
  ServerDatabase::ResetResultFile(m_path);
  EXPECT_EQ(Read(), "{\r\n   \"hasOrvanepad\" : false\r\n}\r\n");
  std::ofstream(m_path) << "{\"hasOrvanepad\" : true, /* old */ \"installing_num\" : 2}";
  ServerDatabase::ResetResultFile(m_path);
  EXPECT_EQ(Read(), "{\r\n   \"hasOrvanepad\" : true\r\n}\r\n");
  std::ofstream(m_path) << "{\"hasOrvanepad\" : false}";
  UserInfo pad;
  pad.uid = "pad";
  pad.connected = true;
  _UserManager::GetInstance()->AddUser(pad);
  ServerDatabase::ResetResultFile(m_path);
  EXPECT_EQ(Read(), "{\r\n   \"hasOrvanepad\" : true\r\n}\r\n");
}

TEST_F(ResultFile, UnwritableFolderLeavesNoHalfFile) {
  m_path = (Root() / "missing" / "result.json").string();
  AddRecord({{"a", DeviceState{}}});
  EXPECT_FALSE(ServerDatabase::GetInstance()->WriteResultFile(5));
  EXPECT_TRUE(ServerDatabase::GetInstance()->WriteResultFile(5, 1)) << "the full write reports the record only";
  EXPECT_FALSE(std::filesystem::exists(m_path));
  for (const auto& entry : std::filesystem::directory_iterator(Root())) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

}  // namespace
