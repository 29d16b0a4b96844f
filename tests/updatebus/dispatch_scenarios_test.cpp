// A whole dispatch through the exported update assistant, with fake tablets as real
// processes on loopback: who is up to date, who installs, who fails, a transfer that
// breaks and is sent again, a late tablet, Stop within its bound (also while a tablet
// hangs mid-transfer), and Resume.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <netinet/in.h>
#include <random>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/maker/peerkit/peerkit_sdk.h"
#include "tests/support/fake_device/tablet_process.h"
#include "tests/support/program_folder.h"
#include "updatebus/connection/user_manager.h"
#include "updatebus/record/app_update_record_dbms.h"
#include "updatebus/record/server_database.h"
#include "updatebus/tools/common_tool.h"
#include "updatebus/update_assistant.h"

using namespace assistantOrvane;
using orva::test::TabletProcess;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return condition();
}

class DispatchScenario : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    const fs::path tool = Root() / "aapt";
    std::ofstream(tool) << "#!/bin/sh\necho \"package: name='com.example.app' versionCode='12' versionName='1.2.0' "
                           "compileSdkVersion='28'\"\n";
    chmod(tool.c_str(), 0755);
    CCommonTool::GetInstance()->SetToolPath(tool.string());
    m_port = orva::test::FreeLoopbackPort();
    m_assistant = kyr::CUpdateAssistantFactory::GetInstance();
    m_assistant->InitLog((Root() / "logs").string().c_str(), (Root() / "sdk.log").string().c_str());
    ASSERT_TRUE(m_assistant->Start("classroom", "127.0.0.1", m_port, 9100));
    ASSERT_TRUE(m_assistant->OpenRecordDb((Root() / "db").string().c_str()));
    fs::create_directories(Root() / "db");
    ASSERT_TRUE(m_assistant->OpenRecordDb((Root() / "db").string().c_str()));
  }
  void TearDown() override {
    m_tablets.clear();
    m_assistant->Stop();
    ProgramFolderTest::TearDown();
  }
  fs::path MakePackage(size_t bytes) {
    const fs::path path = Root() / "pkgs" / "app.apk";
    fs::create_directories(path.parent_path());
    std::string content(bytes, '\0');
    std::mt19937 random(7);
    for (auto& ch : content) ch = static_cast<char>(random());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  TabletProcess& AddTablet(const std::string& mac, int version, std::vector<std::string> extra = {}) {
    m_tablets.push_back(std::make_unique<TabletProcess>(orva::test::ToolsFolder() / "fake_device", m_port, mac,
                                                        version, Root() / "tablets" / mac, extra));
    return *m_tablets.back();
  }
  // A login is listed at once but announced to the dispatcher later, on the
  // assistant's executor; a dispatch made in between would take the announcement
  // for a reconnection and query that tablet afresh. Tablets count as online here
  // once their announcements have run.
  bool WaitOnline(size_t count) {
    const bool listed = WaitFor([&] {
      std::set<std::string> online;
      _UserManager::GetInstance()->GetOnlineUids(online);
      return online.size() == count;
    }, 10s);
    auto announced = std::make_shared<std::promise<void>>();
    GetAssistantExecutor()->PostTask([announced] { announced->set_value(); });
    return listed && announced->get_future().wait_for(10s) == std::future_status::ready;
  }
  // A tablet whose transfer broke counts as failed for a moment before it is opened
  // again, so the wait is for the final counts, not for the first quiet moment.
  bool WaitSettled(int succeeded, int failed = 0, std::chrono::milliseconds limit = 30s) {
    return WaitFor([&] {
      const auto progress = m_assistant->QueryProgress();
      return progress.errcode == 0 && progress.dispatching_num == 0 && progress.succeed_num == succeeded &&
             progress.failed_num == failed;
    }, limit);
  }
  std::string ResultText() const {
    std::ifstream in(Root() / "out" / "result.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  int32_t Dispatch(const fs::path& package) {
    return m_assistant->DispatchApk(package.string().c_str(), (Root() / "out" / "result.json").string().c_str());
  }

  kyr::UpdateAssistantInterface* m_assistant = nullptr;
  uint16_t m_port = 0;
  std::vector<std::unique_ptr<TabletProcess>> m_tablets;
};

TEST_F(DispatchScenario, UpToDateInstalledAndFailedTabletsAllAgree) {
  const fs::path package = MakePackage(3 << 20);
  auto& current = AddTablet("pad-current", 12);
  auto& installs = AddTablet("pad-installs", 11);
  auto& fails = AddTablet("pad-fails", 11, {"--install-result", "3"});
  ASSERT_TRUE(WaitOnline(3));
  ASSERT_EQ(Dispatch(package), kyr::kDispatchOk);
  ASSERT_TRUE(WaitSettled(2, 1)) << installs.Events();

  const auto progress = m_assistant->QueryProgress();
  unsigned char bytes[sizeof progress];
  std::memcpy(bytes, &progress, sizeof bytes);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[4], 1);
  EXPECT_EQ(bytes[8], 0);
  EXPECT_EQ(bytes[12], 0);
  EXPECT_EQ(bytes[16], 'c');
  EXPECT_EQ(bytes[17], 'o') << "8-bit text";
  EXPECT_EQ(bytes[272], '1');
  EXPECT_EQ(bytes[528], 12);
  EXPECT_EQ(progress.succeed_num, 2);
  EXPECT_EQ(progress.failed_num, 1);
  EXPECT_STREQ(progress.package_name, "com.example.app");
  EXPECT_STREQ(progress.version_name, "1.2.0") << "the version name stops at its own quote";
  EXPECT_EQ(progress.version_code, 12);

  EXPECT_EQ(current.Events().find("file "), std::string::npos) << "an up-to-date tablet gets no file";
  EXPECT_NE(installs.Events().find("received ok"), std::string::npos);
  EXPECT_NE(installs.Events().find("install 0"), std::string::npos);
  EXPECT_NE(fails.Events().find("install 3"), std::string::npos);

  const std::string result = ResultText();
  EXPECT_NE(result.find("\"hasOrvanepad\" : true,\r\n"), std::string::npos) << result;
  EXPECT_NE(result.find("\"installing_num\" : 2,\r\n"), std::string::npos) << result;
  EXPECT_NE(result.find("\"package_name\" : \"com.example.app\""), std::string::npos);

  AppUpdateRecord row;
  ASSERT_TRUE(_CAppUpdateRecordDbmsImpl::GetInstance()->GetLastUpdateRecord(row));
  EXPECT_EQ(row.file_path, package.string());
  EXPECT_EQ(row.result_file_path, (Root() / "out" / "result.json").string());
  EXPECT_EQ(row.package_name, "com.example.app");
  EXPECT_EQ(row.version_name, "1.2.0");
  EXPECT_EQ(row.version_code, "12");
  EXPECT_FALSE(row.finished);
}

TEST_F(DispatchScenario, TransferBrokenMidwayIsSentAgain) {
  const fs::path package = MakePackage(4 << 20);
  auto& tablet = AddTablet("pad-drops", 11, {"--drop-after", std::to_string(1 << 20), "--reconnect"});
  ASSERT_TRUE(WaitOnline(1));
  ASSERT_EQ(Dispatch(package), kyr::kDispatchOk);
  ASSERT_TRUE(WaitSettled(1)) << tablet.Events();
  EXPECT_EQ(m_assistant->QueryProgress().succeed_num, 1);
  const std::string events = tablet.Events();
  EXPECT_NE(events.find("dropped"), std::string::npos);
  EXPECT_NE(events.find("file app.apk", events.find("dropped")), std::string::npos) << events;
  EXPECT_NE(events.find("received ok"), std::string::npos);
}

TEST_F(DispatchScenario, LateTabletJoinsTheRunningJob) {
  const fs::path package = MakePackage(8 << 20);
  AddTablet("pad-early", 11);
  ASSERT_TRUE(WaitOnline(1));
  ASSERT_EQ(Dispatch(package), kyr::kDispatchOk);
  auto& late = AddTablet("pad-late", 10);
  ASSERT_TRUE(WaitSettled(2)) << late.Events();
  EXPECT_EQ(m_assistant->QueryProgress().succeed_num, 2);
  EXPECT_NE(late.Events().find("install 0"), std::string::npos);
}

TEST_F(DispatchScenario, StopIsBoundedAndResumeDispatchesTheNewestJobAgain) {
  const fs::path package = MakePackage(64 << 20);
  auto& tablet = AddTablet("pad-slow", 11, {"--reconnect"});
  ASSERT_TRUE(WaitOnline(1));
  ASSERT_EQ(Dispatch(package), kyr::kDispatchOk);
  ASSERT_TRUE(WaitFor([&] { return tablet.Events().find("file ") != std::string::npos; }, 10s));
  const auto start = std::chrono::steady_clock::now();
  m_assistant->Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 6s);
  EXPECT_EQ(m_assistant->QueryProgress().errcode, kyr::kNoJob);

  m_assistant->Resume();
  ASSERT_TRUE(WaitOnline(1));
  ASSERT_TRUE(WaitSettled(1, 0, 60s)) << tablet.Events();
  EXPECT_EQ(m_assistant->QueryProgress().succeed_num, 1);
  std::vector<AppUpdateRecord> rows;
  ASSERT_TRUE(_CAppUpdateRecordDbmsImpl::GetInstance()->GetAllUpdateRecords(rows));
  ASSERT_EQ(rows.size(), 1u) << "earlier rows are closed when a job starts";
  EXPECT_FALSE(rows[0].finished);
}

TEST_F(DispatchScenario, StopDuringASendToAFrozenTabletIsBoundedAndTheTabletSeesTheTransferCut) {
  const fs::path package = MakePackage(64 << 20);
  auto& tablet = AddTablet("pad-frozen", 11, {"--freeze-after", std::to_string(1 << 20)});
  ASSERT_TRUE(WaitOnline(1));
  ASSERT_EQ(Dispatch(package), kyr::kDispatchOk);
  ASSERT_TRUE(WaitFor([&] { return tablet.Events().find("frozen") != std::string::npos; }, 10s));
  auto stopping = std::async(std::launch::async, [&] { m_assistant->Stop(); });
  const bool bounded = stopping.wait_for(5s) == std::future_status::ready;
  tablet.Continue();  // whatever happened, the test unwinds
  stopping.wait();
  EXPECT_TRUE(bounded) << "Stop waited for the frozen tablet";
  ASSERT_TRUE(WaitFor([&] { return tablet.Events().find("cut") != std::string::npos ||
                                   tablet.Events().find("cancelled") != std::string::npos; }, 10s))
      << tablet.Events();
  EXPECT_EQ(tablet.Events().find("received"), std::string::npos) << tablet.Events();
}

TEST_F(DispatchScenario, UnreadablePackageIsRefused) {
  EXPECT_EQ(Dispatch(Root() / "missing.apk"), kyr::kPackageUnreadable);
  const auto progress = m_assistant->QueryProgress();
  unsigned char bytes[sizeof progress];
  std::memcpy(bytes, &progress, sizeof bytes);
  for (size_t i = 0; i < sizeof bytes; ++i) {
    const unsigned char expected = i == 12 ? 0x37 : (i > 12 && i < 16) ? 0xFF : 0;
    ASSERT_EQ(bytes[i], expected) << "byte " << i;
  }
}

}  // namespace
