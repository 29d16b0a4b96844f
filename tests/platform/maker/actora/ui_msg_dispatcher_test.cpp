/*
 * Tests the teacher's message dispatcher against a real hub, with a recording device at the other
 * end. The dispatcher finds the hub through an environment variable and hands incoming messages to
 * handlers on the thread that registered them, which is why the cases pump window messages while
 * they wait. It is one instance shared by the cases, and the receivers live on the stack, so a
 * case unregisters its handlers before it ends.
 */
#include "platform/maker/actora/library/actora.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/maker/actora/wire/classroom_hub.h"
#include "platform/win/thread_identity.h"
#include "tests/platform/maker/actora/recording_link.h"
#include "tests/support/window_pump.h"

using orva::actora::CClassroomHub;
using orva::actora::CHubLink;
using orva::test::PumpMessagesUntil;
using orva::test::RecordingLink;

namespace {

// The three lists grow together, so one index names the same message in each. They have no lock,
// because the handler is expected on the thread that reads them.
class Receiver : public IMsgHandler {
 public:
  void OnMessage(ActivityMessage* message) {
    names.push_back(message->name);
    datas.push_back(message->data);
    threads.push_back(GetCurrentThreadId());
  }
  std::vector<std::string> names;
  std::vector<Json::Value> datas;
  std::vector<DWORD> threads;
};

// The cast makes a base class member pointer out of a derived one; calling it is valid only on an
// object that really is a Receiver.
const auto kOnMessage = static_cast<MsgHandlerMethod>(&Receiver::OnMessage);

class BusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    port = hub.Start();
    ASSERT_NE(port, 0);
    // Set before the dispatcher is asked for, and overwritten for each case, because the hub's
    // port can differ from the one before.
    setenv("ORVASHOW_CLASSROOM_HUB", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    bus = IUIMsgDispatcher::GetInstance();
    ASSERT_TRUE(device.link.Connect(port, CHubLink::Device("d1")));
    // The dispatcher joins in its own time; without this wait a case could send before the hub
    // knows a teacher.
    ASSERT_TRUE(hub.WaitFor([&](auto&) { return hub.IsTeacherJoined(); }));
  }

  CClassroomHub hub;
  uint16_t port = 0;
  IUIMsgDispatcher* bus = nullptr;
  RecordingLink device;
};

TEST_F(BusTest, SendTakesTheMessageToTheHubAndItsReceivers) {
  auto* message = new ActivityMessage("Activity_Upgrade");
  message->receivers.insert("d1");
  message->data["packageName"] = "ver1.11.7.r1_1.exe";
  bus->Send(message, 0);
  ASSERT_TRUE(device.WaitFor([](auto& seen) { return !seen.messages.empty(); }));
  EXPECT_EQ(device.Snapshot().messages[0].data["packageName"].asString(), "ver1.11.7.r1_1.exe");
  auto carried = hub.Carried();
  ASSERT_EQ(carried.size(), 1u);
  EXPECT_EQ(carried[0].from, "teacher");
}

TEST_F(BusTest, HandlersRunOnTheThreadThatRegisteredThemUntilUnregistered) {
  Receiver receiver;
  bus->RegisterHandler("Activity_ResourceManage", &receiver, kOnMessage);
  Json::Value data(Json::objectValue);
  data["deviceId"] = "d1";
  data["progress"] = 40;
  device.link.Send({"Activity_ResourceManage", {}, data});
  ASSERT_TRUE(PumpMessagesUntil([&] { return !receiver.names.empty(); }));
  EXPECT_EQ(receiver.threads[0], GetCurrentThreadId());
  EXPECT_EQ(receiver.datas[0]["progress"].asInt(), 40);

  bus->UnregisterHandler("Activity_ResourceManage", &receiver, kOnMessage);
  // A second handler marks the end: its message leaves after the one that must no longer be
  // delivered, so once it arrives the first receiver's count of one is final.
  Receiver other;
  bus->RegisterHandler("Activity_Upgrade", &other, kOnMessage);
  device.link.Send({"Activity_ResourceManage", {}, data});
  device.link.Send({"Activity_Upgrade", {}, data});
  ASSERT_TRUE(PumpMessagesUntil([&] { return !other.names.empty(); }));
  EXPECT_EQ(receiver.names.size(), 1u);
  bus->UnregisterHandler("Activity_Upgrade", &other, kOnMessage);
}

TEST_F(BusTest, ALostHubIsToldOnceAndItsReturnOnce) {
  Receiver receiver;
  bus->RegisterHandler("Network_Status_Change", &receiver, kOnMessage);
  hub.Stop();
  ASSERT_TRUE(PumpMessagesUntil([&] { return !receiver.names.empty(); }));
  EXPECT_FALSE(receiver.datas[0]["Available"].asBool());
  // The hub has to return on the same port, since that is the address the dispatcher was given.
  ASSERT_EQ(hub.Start(port), port);
  // The lost link gave one message and the return gives the second, so a loss told twice would put
  // a false where the next line expects true.
  ASSERT_TRUE(PumpMessagesUntil([&] { return receiver.names.size() == 2; }));
  EXPECT_TRUE(receiver.datas[1]["Available"].asBool());
  EXPECT_TRUE(bus->IsLinked());
  bus->UnregisterHandler("Network_Status_Change", &receiver, kOnMessage);
}

}  // namespace
