// The connection layer and the device commands against the loopback SDK, with tablets
// linked from this process: logins and details, the password check, binding, stop, and
// the rules by which commands take answers and end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/maker/peerkit/device_link.h"
#include "tests/support/program_folder.h"
#include "updatebus/command/device_messages.h"
#include "updatebus/command/query_app_version_cmd.h"
#include "updatebus/connection/peerkitlib_conn.h"
#include "updatebus/record/server_database.h"
#include "updatebus/util/base64.h"

using namespace assistantOrvane;
using namespace std::chrono_literals;

namespace {

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = 5s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return condition();
}

// A tablet linked from the test process; keeps every command text it receives.
class Tablet {
 public:
  explicit Tablet(const std::string& peer) {
    peerkitsdk::DeviceLink::Handlers handlers;
    handlers.onCmd = [this](uint64_t, const std::string& text) {
      std::lock_guard lock(m_mutex);
      m_received.push_back(text);
    };
    m_link = std::make_unique<peerkitsdk::DeviceLink>(handlers);
    m_link->Connect("127.0.0.1", peerkitsdk::SdkFactory::GetLoopbackControl()->BoundPort(), peer);
  }
  void Send(const std::string& text) { m_link->SendCmd(0, text); }
  void Login(const std::string& mac) {
    Send(R"({"cmd":"login","data":{"mac":")" + mac + R"(","level":55,"status":true,"versionname":"2.0"}})");
  }
  std::vector<std::string> Received() {
    std::lock_guard lock(m_mutex);
    return m_received;
  }

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_received;
  std::unique_ptr<peerkitsdk::DeviceLink> m_link;
};

class Connection : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(_CPeerkitlibConnImpl::GetInstance()->Start("room", "127.0.0.1", 0, 9100));
    ServerDatabase::GetInstance()->Clear();
  }
  void TearDown() override {
    CAppCmdBase::SetTickSource(nullptr);
    _CPeerkitlibConnImpl::GetInstance()->Stop();
    ProgramFolderTest::TearDown();
  }
  static bool Online(const std::string& uid) {
    std::set<std::string> online;
    _CPeerkitlibConnImpl::GetInstance()->GetOnlineUids(online);
    return online.count(uid) > 0;
  }
};

TEST_F(Connection, LoginAndDetailsUpdateTheDeviceRecord) {
  static std::atomic<int> connectedEvents{0};
  _CPeerkitlibConnImpl::GetInstance()->RegisterConnStCallback(
      [](int32_t type, const UserInfo*, void*) { connectedEvents += type == kConnected; }, nullptr);
  Tablet tablet("link-a");
  tablet.Login("pad-a");
  ASSERT_TRUE(WaitFor([] { return Online("pad-a"); }));
  tablet.Send(R"({"cmd":"model","data":{"model":"Tab 10 \r\n"}})");
  tablet.Send(R"({"cmd":"batterychange","data":{"level":3.9,"status":"0"}})");
  UserInfo user;
  ASSERT_TRUE(WaitFor([&] {
    return _CPeerkitlibConnImpl::GetInstance()->GetUser("pad-a", &user) && user.battery_level == 3;
  }));
  EXPECT_EQ(user.peer_uid, "link-a");
  EXPECT_EQ(user.ip, "127.0.0.1");
  EXPECT_EQ(user.version_name, "2.0");
  EXPECT_TRUE(user.battery_status);
  EXPECT_EQ(user.model, utils::Base64Encode("Tab 10", 6));
  EXPECT_EQ(user.model_received, 1);
  EXPECT_EQ(user.screenshot_path.find(".."), std::string::npos);
  EXPECT_TRUE(WaitFor([] { return connectedEvents >= 1; }));
}

TEST_F(Connection, HostileUidsStayInsideTheScreenshotFolder) {
  for (const char* uid : {"../../etc", "a/b", "..", "pad\\..\\x"}) {
    const std::string path = MakeScreenshotPath(uid);
    EXPECT_EQ(path.find("/recvcache/"), path.rfind("/recvcache/"));
    const std::string piece = path.substr(path.find("/recvcache/") + 11);
    EXPECT_EQ(piece.find('/'), piece.rfind('/')) << uid << " -> " << path;
    EXPECT_NE(piece.substr(0, piece.find('/')), "..") << uid;
  }
}

TEST_F(Connection, PasswordCheckIsAnsweredToTheAskingTabletOnly) {
  Tablet asking("link-a"), other("link-b"), stranger("link-c");
  asking.Login("pad-a");
  other.Login("pad-b");
  ASSERT_TRUE(WaitFor([] { return Online("pad-a") && Online("pad-b"); }));
  stranger.Send(R"({"cmd":"checkpassword","data":{}})");
  asking.Send(R"({"cmd":"checkpassword"})");
  ASSERT_TRUE(WaitFor([&] { return !asking.Received().empty(); }));
  peerkitsdk::SdkFactory::GetLoopbackControl()->WaitIdle();
  std::this_thread::sleep_for(50ms);
  EXPECT_NE(asking.Received()[0].find("\"pass\" : true"), std::string::npos);
  EXPECT_TRUE(other.Received().empty());
  EXPECT_TRUE(stranger.Received().empty());
}

TEST_F(Connection, RefusedBindingDropsTheLoginAndFailedStopKeepsDevices) {
  auto* control = peerkitsdk::SdkFactory::GetLoopbackControl();
  control->SetBindResult(false);
  Tablet refused("link-x");
  refused.Login("pad-x");
  control->WaitIdle();
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(Online("pad-x"));
  control->SetBindResult(true);

  Tablet tablet("link-a");
  tablet.Login("pad-a");
  ASSERT_TRUE(WaitFor([] { return Online("pad-a"); }));
  control->SetStopResult(7);
  EXPECT_EQ(_CPeerkitlibConnImpl::GetInstance()->Stop(), 7);
  EXPECT_TRUE(Online("pad-a"));
  control->SetStopResult(0);
  EXPECT_EQ(_CPeerkitlibConnImpl::GetInstance()->Stop(), 0);
  EXPECT_FALSE(Online("pad-a"));
  const auto calls = control->Calls();
  ASSERT_GE(calls.size(), 12u);
  const std::vector<std::string> start(calls.begin(), calls.begin() + 12);
  EXPECT_EQ(start, (std::vector<std::string>{
                       "SetConnectionStatusCallback", "SetCmdArriveCallback", "SetCmdExArriveCallback",
                       "SetBroadcastArriveCallback", "SetDataArriveCallback", "SetFileArriveCallback",
                       "SetStatusChangeCallback", "SetSdkExceptionCallback", "PrepareStart", "PrepareStartInternal",
                       "SetBroadcastPort 9100", "Start room 127.0.0.1 0"}));
}

// A version query to two tablets, one record with both.
class Commands : public Connection {
 protected:
  void SetUp() override {
    Connection::SetUp();
    m_a = std::make_unique<Tablet>("link-a");
    m_b = std::make_unique<Tablet>("link-b");
    m_a->Login("pad-a");
    m_b->Login("pad-b");
    ASSERT_TRUE(WaitFor([] { return Online("pad-a") && Online("pad-b"); }));
    InstallRecord record;
    record.apk.package_name = "com.example.app";
    record.apk.version_code = "12";
    record.devices = {{"pad-a", {}}, {"pad-b", {}}, {"pad-c", {}}};
    ServerDatabase::GetInstance()->AddInstallRecord(kRecord, record);
  }
  std::shared_ptr<CAppCmdBase> Query(std::set<std::string> targets, int32_t timeout = 20) {
    AppCmdParam param;
    param.cmd_type = kQueryVersionCmd;
    param.record_sessionid = kRecord;
    param.sendcmd_sessionid = kSession;
    param.uids = std::move(targets);
    param.cmd = BuildPackageInfoCmd(kSession, "com.example.app");
    param.apk_info.package_name = "com.example.app";
    param.apk_info.version_code = "12";
    param.timeout = timeout;
    param.callback = [](uint64_t, uint64_t, const std::set<std::string>*, const std::map<std::string, int32_t>* failed,
                        void* ended) {
      *static_cast<std::map<std::string, int32_t>*>(ended) = *failed;
      s_ends++;
    };
    param.user_data = &m_failed;
    auto command = ServerDatabase::CreateAppCmd(param);
    EXPECT_EQ(command->Execute(), kSession);
    return command;
  }
  static std::string Reply(int version, int64_t session = kSession) {
    return R"({"cmd":"packageinfo","data":{"packagename":"com.example.app","versioncode":)" +
           std::to_string(version) + R"(,"sessionid":)" + std::to_string(session) + "}}";
  }
  DeviceState StateOf(const std::string& uid) {
    DeviceState state;
    ServerDatabase::GetInstance()->GetInstallRecord(kRecord, uid, state);
    return state;
  }

  static constexpr uint64_t kRecord = 77;
  static constexpr int64_t kSession = 1000001;
  static inline std::atomic<int> s_ends{0};
  std::map<std::string, int32_t> m_failed;
  std::unique_ptr<Tablet> m_a, m_b;
};

TEST_F(Commands, AnswersDecideTheStatesAndEndTheCommandOnce) {
  auto command = Query({"pad-a", "pad-b"});
  m_a->Send(Reply(12));
  m_b->Send(Reply(11));
  ASSERT_TRUE(WaitFor([] { return s_ends == 1; }));
  EXPECT_EQ(StateOf("pad-a").state, kStateFinal);
  EXPECT_TRUE(StateOf("pad-a").done);
  EXPECT_EQ(StateOf("pad-b").state, kStateNeedsPackage);
  EXPECT_FALSE(StateOf("pad-b").done);
  EXPECT_TRUE(m_failed.empty());
  command->CheckTimeOut();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(s_ends, 1);
}

TEST_F(Commands, AnswersForAnotherTabletOrSessionAreIgnored) {
  auto command = Query({"pad-a"});
  m_b->Send(Reply(12));             // pad-b is no target of this command
  m_a->Send(Reply(12, kSession + 1));  // another command's session
  peerkitsdk::SdkFactory::GetLoopbackControl()->WaitIdle();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(s_ends, 0);
  EXPECT_EQ(StateOf("pad-a").state, kStateQuerying);
  EXPECT_EQ(StateOf("pad-b").state, kStateNew);
}

TEST_F(Commands, TimeOutNeedsMoreThanTheLimitAndMarksSilentTablets) {
  uint64_t now = 0xFFFFF000;  // the tick wraps during the wait
  CAppCmdBase::SetTickSource([&now] { return now; });
  auto command = Query({"pad-a", "pad-b"}, 20);
  m_a->Send(Reply(12));
  ASSERT_TRUE(WaitFor([&] { return StateOf("pad-a").state == kStateFinal; }));
  now = (0xFFFFF000 + 20000) & 0xFFFFFFFF;
  command->CheckTimeOut();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(s_ends, 0) << "exactly the limit is no time-out yet";
  now += 1;
  command->CheckTimeOut();
  ASSERT_TRUE(WaitFor([] { return s_ends == 1; }));
  EXPECT_EQ(StateOf("pad-b").state, kStateNeedsPackage);
  EXPECT_EQ(StateOf("pad-b").error_code, -1002);
  EXPECT_EQ(m_failed, (std::map<std::string, int32_t>{{"pad-b", -1002}}));
}

TEST_F(Commands, ACommandWhoseSendReportNeverComesStillEnds) {
  peerkitsdk::SdkFactory::GetLoopbackControl()->SetDropCompleteAll(true);
  uint64_t now = 5000;
  CAppCmdBase::SetTickSource([&now] { return now; });
  auto command = Query({"pad-a"}, 1);
  command->Cancel();
  command->CheckTimeOut();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(s_ends, 0) << "a stop waits for the report while time is left";
  now += 1001;
  command->CheckTimeOut();
  EXPECT_TRUE(WaitFor([] { return s_ends == 1; }));
  peerkitsdk::SdkFactory::GetLoopbackControl()->SetDropCompleteAll(false);
}

TEST_F(Commands, RefusedSendMarksEveryTarget) {
  peerkitsdk::SdkFactory::GetLoopbackControl()->SetRefuseSends(true);
  AppCmdParam param;
  param.record_sessionid = kRecord;
  param.sendcmd_sessionid = kSession;
  param.uids = {"pad-a"};
  auto command = ServerDatabase::CreateAppCmd(param);
  EXPECT_EQ(command->Execute(), static_cast<uint64_t>(peerkitsdk::kRefused) - 1000);
  EXPECT_EQ(StateOf("pad-a").state, kStateQuerying);
  EXPECT_EQ(StateOf("pad-a").error_code, peerkitsdk::kRefused - 1000);
  EXPECT_TRUE(StateOf("pad-a").done);
  peerkitsdk::SdkFactory::GetLoopbackControl()->SetRefuseSends(false);
  AppCmdParam unknown;
  unknown.cmd_type = 5;
  EXPECT_EQ(ServerDatabase::CreateAppCmd(unknown), nullptr);
}

}  // namespace
