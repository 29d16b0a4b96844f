// The dispatcher in this process: what it sends goes through the loopback hub
// (which keeps all it carried), reports are handed to it as the bus would.
#include "upgrade/dispatch/upgrade_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "platform/maker/actora/wire/classroom_hub.h"
#include "platform/maker/actora/wire/hub_link.h"
#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/ui_thread.h"
#include "platform/win/wait.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"
#include "tests/upgrade/stop_waiter.h"
#include "upgrade/dispatch/upgrade_notify.h"
#include "upgrade/model/device_list_manager.h"
#include "upgrade/package/upgrade_package_info.h"

namespace {

using orva::actora::CarriedMessage;

class RecordingNotify : public IUpgradeNotify {
 public:
  void OnNetworkChanged(bool available) override { network.push_back(available); }
  int OnDeviceChanged(DeviceItemData* item) override {
    changed.push_back(item->deviceId);
    return 0;
  }
  std::vector<bool> network;
  std::vector<std::string> changed;
};

Json::Value Data(std::initializer_list<std::pair<const char*, Json::Value>> fields) {
  Json::Value data(Json::objectValue);
  for (const auto& [key, value] : fields) data[key] = value;
  return data;
}

class UpgradeDispatcherTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::win::MarkUiThread();
    port = hub.Start();
    ASSERT_NE(port, 0);
    setenv("ORVASHOW_CLASSROOM_HUB", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    dispatcher = CUpgradeDispatcher::GetInstance();
    ASSERT_TRUE(hub.WaitFor([&](auto&) { return hub.IsTeacherJoined(); }));
  }
  void TearDown() override {
    hub.Stop();
    ProgramFolderTest::TearDown();
  }

  void Report(const Json::Value& data, const char* name = "Activity_ResourceState") {
    ActivityMessage message(name);
    message.data = data;
    dispatcher->OnMessage(&message);
  }
  void Announce(const std::string& id) { Report(Data({{"deviceId", id}, {"deviceIp", "10.0.0.5"}})); }
  // The messages the teacher side sent, once `count` of them were carried.
  std::vector<CarriedMessage> Sent(size_t count) {
    EXPECT_TRUE(hub.WaitFor([&](const auto& carried) { return carried.size() >= count; }));
    return hub.Carried();
  }
  std::string Log() {
    std::ifstream in(Home() / "log" / "Tallylog.log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  UpgradePackageInfo* MakePackage() {
    std::filesystem::create_directories(Home() / "Upgrade");
    std::ofstream(Home() / "Upgrade" / "ver1.11.7.r4100_1702.exe") << "abc";
    return new UpgradePackageInfo((Home() / "Upgrade" / "ver1.11.7.r4100_1702.exe").wstring());
  }

  orva::actora::CClassroomHub hub;
  uint16_t port = 0;
  CUpgradeDispatcher* dispatcher = nullptr;
  RecordingNotify notify;
  DeviceListManager* list = DeviceListManager::GetInstance();
};

TEST_F(UpgradeDispatcherTest, InitAnnouncesTheTeacherSideAndThePackage) {
  UpgradePackageInfo* package = MakePackage();
  SelectedVersionName = "ver1.11.7.r4100_1702";
  dispatcher->Init(&notify, package, "pc");
  auto sent = Sent(5);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].message.name, "Activity_DeviceStatusSyn");
  EXPECT_FALSE(sent[0].message.data["checkUid"].asBool());
  EXPECT_EQ(sent[1].message.name, "Activity_ResourceState");
  EXPECT_TRUE(sent[1].message.data.isNull());
  EXPECT_EQ(sent[2].message.data["versionName"].asString(), "1.11.0.r3862");
  EXPECT_EQ(sent[3].message.name, "Activity_Upgrade");
  EXPECT_EQ(sent[3].message.data["packageName"].asString(), "ver1.11.7.r4100_1702.exe");
  const Json::Value& manage = sent[4].message.data;
  EXPECT_EQ(sent[4].message.name, "Activity_ResourceManage");
  EXPECT_EQ(manage["upgradeBroadcast"].asString(), "upgradeBroadcast");
  EXPECT_EQ(manage["connectCount"].asInt(), 0);
  EXPECT_EQ(manage["deviceType"].asString(), "pc");
  EXPECT_EQ(manage["versionName"].asString(), "ver1.11.7.r4100_1702");
  EXPECT_EQ(manage["packageVersion"].asString(), "ver1.11.7.r4100_1702");
  EXPECT_EQ(manage["packageMd5"].asString(), "900150983cd24fb0d6963f7d28e17f72");
  for (const auto& carried : sent) EXPECT_TRUE(carried.message.receivers.empty());
  // The starting program made no events here: each Init says so.
  EXPECT_NE(Log().find("无法打开事件GLOBAL_EVENT_DISP_START"), std::string::npos);
  EXPECT_NE(Log().find("无法打开事件GLOBAL_EVENT_DISP_STOP"), std::string::npos);
}

TEST_F(UpgradeDispatcherTest, InitWithoutAPackageCarriesNoPackageKeys) {
  SelectedVersionName.clear();
  dispatcher->Init(&notify, nullptr, "pc");
  auto sent = Sent(4);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3].message.name, "Activity_ResourceManage");
  for (const char* key : {"packageName", "packageVersion", "packageMd5", "versionName"}) {
    EXPECT_FALSE(sent[3].message.data.isMember(key)) << key;
  }
}

struct BadReport {
  const char* what;
  Json::Value data;
};

TEST_F(UpgradeDispatcherTest, AReportOfTheWrongShapeChangesNothing) {
  dispatcher->Init(&notify, nullptr, "pc");
  Announce("d1");
  Report(Data({{"deviceId", "d1"}, {"state", 2}, {"progress", 30}}));
  const BadReport kBad[] = {
      {"progress as text", Data({{"deviceId", "d1"}, {"progress", "40"}})},
      {"progress over 100", Data({{"deviceId", "d1"}, {"progress", 101}})},
      {"negative progress", Data({{"deviceId", "d1"}, {"progress", -1}})},
      {"state as text", Data({{"deviceId", "d1"}, {"state", "16"}})},
      {"error code as text", Data({{"deviceId", "d1"}, {"state", 32}, {"errorCode", "x"}})},
      {"id as number", Data({{"deviceId", 7}, {"deviceIp", "10.0.0.9"}})},
      {"no IP literal", Data({{"deviceId", "d2"}, {"deviceIp", "10.0.0.999"}})},
      {"uuid id", Data({{"deviceId", "uuid_1"}, {"deviceIp", "10.0.0.9"}})},
      {"empty id", Data({{"deviceId", ""}, {"deviceIp", "10.0.0.9"}})},
      {"id too long", Data({{"deviceId", std::string(65, 'x')}, {"deviceIp", "10.0.0.9"}})},
      {"unprintable id", Data({{"deviceId", "a b"}, {"deviceIp", "10.0.0.9"}})},
      {"available as text", Data({{"Available", "false"}})},
      {"unknown device", Data({{"deviceId", "d9"}, {"state", 16}})},
  };
  for (const BadReport& bad : kBad) {
    Report(bad.data);
    SCOPED_TRACE(bad.what);
    EXPECT_EQ(list->devices.size(), 1u);
    EXPECT_EQ(list->FindDeviceItem("d1")->state, kStateReceiving);
    EXPECT_EQ(list->FindDeviceItem("d1")->progress, 30);
    EXPECT_TRUE(notify.network.empty());
  }
  EXPECT_NE(Log().find("[3] UpgradeDispatcher"), std::string::npos);
  EXPECT_NE(Log().find("deviceID:d9  对应的设备不存在"), std::string::npos);
}

TEST_F(UpgradeDispatcherTest, ReportsMakeAndMoveRowsAndNeverRemoveThem) {
  dispatcher->Init(&notify, nullptr, "pc");
  Report(Data({{"deviceId", "d1"}, {"deviceIp", "fe80::1"}, {"state", 4}, {"versionName", "ver1.11.0.r1_1"},
               {"message", "ok"}}));
  DeviceItemData* item = list->FindDeviceItem("d1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ip, "fe80::1");
  EXPECT_EQ(item->state, kStateReceived);
  EXPECT_EQ(item->studentVersion, "ver1.11.0.r1_1");
  EXPECT_EQ(item->message, "ok");
  EXPECT_EQ(notify.changed, std::vector<std::string>{"d1"});

  item->state = kStateUpgrading;
  Report(Data({{"deviceId", "d1"}}), "UserDisconnect");
  EXPECT_EQ(item->state, kStateUpgrading);
  EXPECT_TRUE(item->online);
  item->state = kStateReceived;
  Report(Data({{"deviceId", "d1"}}), "UserDisconnect");
  EXPECT_EQ(item->state, kStateFailed);
  EXPECT_FALSE(item->online);
  EXPECT_EQ(list->devices.size(), 1u);

  Report(Data({{"Available", false}, {"deviceId", "d1"}, {"state", 16}}));
  EXPECT_EQ(notify.network, std::vector<bool>{false});
  EXPECT_EQ(item->state, kStateFailed);
}

TEST_F(UpgradeDispatcherTest, ADispatchReachesTheOnlineCandidatesOnly) {
  UpgradePackageInfo* package = MakePackage();
  dispatcher->Init(&notify, package, "pc");
  list->package = package;
  EXPECT_FALSE(dispatcher->doDispatch());  // nobody there yet
  Announce("on");
  Announce("off");
  Report(Data({{"deviceId", "off"}}), "UserDisconnect");
  Announce("done");
  Report(Data({{"deviceId", "done"}, {"state", 16}}));
  size_t before = Sent(5).size();
  EXPECT_TRUE(dispatcher->doDispatch());
  EXPECT_EQ(list->phase, kPhaseRunning);
  EXPECT_EQ(list->FindDeviceItem("on")->state, kStateReceiving);
  EXPECT_EQ(list->FindDeviceItem("off")->state, kStateFailed);
  auto sent = Sent(before + 1);
  const auto& start = sent.back().message;
  EXPECT_EQ(start.name, "Activity_ResourceDispatch");
  EXPECT_EQ(start.receivers, std::set<std::string>{"on"});
  EXPECT_EQ(start.data["type"].asString(), "start");
  EXPECT_EQ(start.data["packageSize"].asInt64(), 3);
  EXPECT_EQ(start.data["packagePath"].asString(), (Home() / "Upgrade" / "ver1.11.7.r4100_1702.exe").string());
  EXPECT_NE(Log().find("已经离线，不进行分发"), std::string::npos);

  // Late reports during the run keep it going.
  Report(Data({{"deviceId", "off"}, {"deviceIp", "10.0.0.6"}, {"state", 1}}));
  EXPECT_EQ(list->FindDeviceItem("off")->state, kStateReceiving);
  Report(Data({{"deviceId", "on"}, {"state", 4}}));
  sent = Sent(before + 3);
  EXPECT_EQ(sent[before + 1].message.data["type"].asString(), "addReceiver");
  EXPECT_EQ(sent[before + 1].message.data["deviceId"].asString(), "off");
  EXPECT_EQ(sent[before + 2].message.name, "Activity_Upgrade");
  EXPECT_EQ(sent[before + 2].message.receivers, std::set<std::string>{"on"});
  list->package = nullptr;
}

TEST_F(UpgradeDispatcherTest, StoppingFailsTheReceiversAndPulsesStop) {
  HANDLE stop = CreateEvent(nullptr, TRUE, FALSE, L"Global\\EVENT_UPGRADE_STOP");
  dispatcher->Init(&notify, nullptr, "pc");
  Announce("d1");
  list->FindDeviceItem("d1")->state = kStateReceiving;
  orva::test::StopWaiter waiter(stop);
  EXPECT_TRUE(dispatcher->StopUpgrade());
  EXPECT_TRUE(waiter.Released());
  EXPECT_EQ(WaitForSingleObject(stop, 0), WAIT_TIMEOUT);  // set, then reset at once
  DeviceItemData* item = list->FindDeviceItem("d1");
  EXPECT_EQ(item->state, kStateFailed);
  EXPECT_EQ(item->errorCode, kErrorCancelled);
  EXPECT_EQ(list->phase, kPhaseEnded);
  EXPECT_TRUE(hub.WaitFor([](const auto& carried) {
    return !carried.empty() && carried.back().message.data["type"].asString() == "stop";
  }));
  EXPECT_NE(Log().find("通知Orvashow同步结束"), std::string::npos);
  CloseHandle(stop);
}

TEST_F(UpgradeDispatcherTest, ADeliveryOffTheWindowsThreadIsRefused) {
  dispatcher->Init(&notify, nullptr, "pc");
  std::thread([&] { Announce("d1"); }).join();
  EXPECT_TRUE(list->devices.empty());
  EXPECT_NE(Log().find("delivery off the window's thread refused"), std::string::npos);
}

TEST_F(UpgradeDispatcherTest, PeerTextInTheLogIsCutAtOneKibibyte) {
  dispatcher->Init(&notify, nullptr, "pc");
  Announce("d1");
  Report(Data({{"deviceId", "d1"}, {"message", std::string(5000, 'm')}}));
  std::string log = Log();
  size_t at = log.find("mmmm");
  ASSERT_NE(at, std::string::npos);
  size_t end = log.find('\n', at);
  EXPECT_LE(end - at, 1024u);
  EXPECT_EQ(list->FindDeviceItem("d1")->message.size(), 5000u);
}

TEST_F(UpgradeDispatcherTest, BusDeliveriesReachTheDispatcherOnTheWindowsThread) {
  dispatcher->Init(&notify, nullptr, "pc");
  struct Quiet : orva::actora::IHubLinkEvents {
    void OnBusMessage(const orva::actora::BusMessage&) override {}
  } quiet;
  orva::actora::CHubLink device(quiet);
  ASSERT_TRUE(device.Connect(port, orva::actora::CHubLink::Device("d1")));
  device.Send({"Activity_ResourceState", {}, Data({{"deviceId", "d1"}, {"deviceIp", "10.0.0.5"}})});
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return list->FindDeviceItem("d1") != nullptr; }));
  device.Close();
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return !list->FindDeviceItem("d1")->online; }));
}

}  // namespace
