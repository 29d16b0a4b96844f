/*
 * Runs a real hub on a loopback port, joins one teacher and two devices to it, and judges the hub
 * by what the recording links on the far ends received. Messages arrive some time after the send,
 * so a case first waits for one that must come and then looks at a snapshot. Where a message must
 * not come, a later one on the same link serves as the mark: once that is seen, the earlier one
 * has been dealt with.
 */
#include "platform/maker/actora/wire/classroom_hub.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/maker/streamlet/wire/streamlet_wire.h"
#include "tests/platform/maker/actora/recording_link.h"

using orva::actora::BusMessage;
using orva::actora::CarriedMessage;
using orva::actora::CClassroomHub;
using orva::actora::CHubLink;
using orva::test::HasMessage;
using orva::test::RecordingLink;

namespace {

Json::Value Data(std::initializer_list<std::pair<const char*, Json::Value>> fields) {
  Json::Value data(Json::objectValue);
  for (const auto& [key, value] : fields) data[key] = value;
  return data;
}

class ClassroomHubTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the cases may take a started hub and
  // three joined links for granted. Start reports failure as port 0.
  void SetUp() override {
    port = hub.Start();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(teacher.link.Connect(port, CHubLink::Teacher()));
    ASSERT_TRUE(d1.link.Connect(port, CHubLink::Device("d1")));
    ASSERT_TRUE(d2.link.Connect(port, CHubLink::Device("d2")));
  }

  // The bytes run through 23 letters, so byte 22 is 'w' and byte 23 is 'a' again. As 23 divides no
  // power of two, the pattern is shifted at block borders (byte 4096 is 'c', since 4096 % 23 = 2),
  // and a lost or swapped block shows in the comparison. The process id in the name keeps parallel
  // runs apart.
  std::string WritePackage(size_t bytes) {
    auto path = std::filesystem::temp_directory_path() /
                ("hub-package-" + std::to_string(getpid()) + "-" + std::to_string(bytes) + ".exe");
    std::string content;
    for (size_t i = 0; i < bytes; ++i) content += static_cast<char>('a' + i % 23);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path goes to the hub.
    std::ofstream(path, std::ios::binary) << content;
    package = content;
    return path.string();
  }

  CClassroomHub hub;
  uint16_t port = 0;
  // Declared after the hub, so the links are destroyed before it.
  RecordingLink teacher, d1, d2;
  std::string package;
};

TEST_F(ClassroomHubTest, TeacherMessagesReachTheirReceiversOrEveryDevice) {
  teacher.link.Send({"Activity_Upgrade", {"d2"}, Data({{"packageName", "p.exe"}})});
  teacher.link.Send({"Activity_ResourceState", {}, Json::Value()});
  ASSERT_TRUE(d2.WaitFor([](auto& seen) { return HasMessage(seen, "Activity_ResourceState"); }));
  ASSERT_TRUE(d1.WaitFor([](auto& seen) { return HasMessage(seen, "Activity_ResourceState"); }));
  // The state message left after the upgrade on the same link, so its arrival at d1 shows that the
  // upgrade passed d1 by and is not merely late.
  EXPECT_FALSE(HasMessage(d1.Snapshot(), "Activity_Upgrade"));
  EXPECT_TRUE(HasMessage(d2.Snapshot(), "Activity_Upgrade"));
}

TEST_F(ClassroomHubTest, DevicesSpeakOnlyForThemselvesAndNeverInTheHubsNames) {
  // The first three must vanish: one speaks for d2, the other two use names that are the hub's to
  // send. The fourth, in which d1 names itself, goes last so that its arrival settles the fate of
  // the others.
  d1.link.Send({"Activity_ResourceManage", {}, Data({{"deviceId", "d2"}, {"state", 16}})});
  d1.link.Send({"UserDisconnect", {}, Data({{"deviceId", "d2"}})});
  d1.link.Send({"Network_Status_Change", {}, Data({{"Available", false}})});
  d1.link.Send({"Activity_ResourceManage", {}, Data({{"deviceId", "d1"}, {"deviceIp", "10.0.0.1"}})});
  ASSERT_TRUE(teacher.WaitFor([](auto& seen) { return !seen.messages.empty(); }));
  auto seen = teacher.Snapshot();
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_EQ(seen.messages[0].data["deviceIp"].asString(), "10.0.0.1");
}

TEST_F(ClassroomHubTest, ADroppedDeviceLinkIsToldToTheTeacherByTheHub) {
  d2.link.Close();
  ASSERT_TRUE(teacher.WaitFor([](auto& seen) { return HasMessage(seen, "UserDisconnect"); }));
  EXPECT_EQ(teacher.Snapshot().messages.back().data["deviceId"].asString(), "d2");
  auto carried = hub.Carried();
  ASSERT_FALSE(carried.empty());
  // d2 sent nothing before it closed; the hub made this notice itself and is recorded as its
  // sender.
  EXPECT_EQ(carried.back().from, "hub");
}

TEST_F(ClassroomHubTest, StartSendsThePackageToTheReceiversWithoutTheTeachersPath) {
  std::string path = WritePackage(200000);
  teacher.link.Send({"Activity_ResourceDispatch", {"d1"},
                     Data({{"type", "start"}, {"packageName", "p.exe"}, {"packagePath", path},
                           {"packageSize", Json::Int64(200000)}})});
  ASSERT_TRUE(d1.WaitFor([](auto& seen) { return seen.fileEnds == 1; }));
  EXPECT_EQ(d1.Snapshot().file, package);
  ASSERT_TRUE(d1.WaitFor([](auto& seen) { return HasMessage(seen, "Activity_ResourceDispatch"); }));
  EXPECT_FALSE(d1.Snapshot().messages.back().data.isMember("packagePath"));

  // This message repeats neither path nor size, so the hub has to remember the package from the
  // start. d2 joins after d1 has finished and still gets the file from its first byte.
  teacher.link.Send({"Activity_ResourceDispatch", {}, Data({{"type", "addReceiver"}, {"deviceId", "d2"}})});
  ASSERT_TRUE(d2.WaitFor([](auto& seen) { return seen.fileEnds == 1; }));
  EXPECT_EQ(d2.Snapshot().file, package);
  std::filesystem::remove(path);
}

TEST_F(ClassroomHubTest, AfterStopNoDeviceIsAddedToTheSend) {
  std::string path = WritePackage(1000);
  teacher.link.Send({"Activity_ResourceDispatch", {}, Data({{"type", "start"}, {"packagePath", path}})});
  teacher.link.Send({"Activity_ResourceDispatch", {}, Data({{"type", "stop"}})});
  teacher.link.Send({"Activity_ResourceDispatch", {}, Data({{"type", "addReceiver"}, {"deviceId", "d2"}})});
  teacher.link.Send({"Activity_ResourceState", {}, Json::Value()});
  ASSERT_TRUE(d2.WaitFor([](auto& seen) { return HasMessage(seen, "Activity_ResourceState"); }));
  // Begins are counted here, not ends, so that even a file broken off halfway would fail the case.
  EXPECT_EQ(d2.Snapshot().fileBegins, 0);
  std::filesystem::remove(path);
}

TEST_F(ClassroomHubTest, MalformedMessagesAreDroppedAndAnOversizeFrameEndsTheLink) {
  // A bare socket is used because the case has to write payloads and a frame header by hand.
  int raw = orva::streamlet::ConnectLoopback(port);
  ASSERT_TRUE(orva::actora::JoinHub(raw, CHubLink::Device("d3")));
  // In turn: no JSON at all, data that is an array, an empty name, and data that is a string.
  for (std::string bad : {"not json", "{\"name\":\"x\",\"data\":[1]}", "{\"name\":\"\",\"data\":{}}",
                          "{\"name\":\"x\",\"data\":\"text\"}"}) {
    orva::streamlet::WriteMessage(raw, orva::actora::kMessage, bad.data(), static_cast<uint32_t>(bad.size()));
  }
  // Sent on the same socket after the bad ones: its arrival shows that they did not end the link,
  // and the count of one shows that none of them was passed on.
  std::string good = orva::actora::EncodeMessage({"Activity_VersionVerify", {}, Data({{"deviceId", "d3"}})});
  orva::streamlet::WriteMessage(raw, orva::actora::kMessage, good.data(), static_cast<uint32_t>(good.size()));
  ASSERT_TRUE(teacher.WaitFor([](auto& seen) { return !seen.messages.empty(); }));
  EXPECT_EQ(teacher.Snapshot().messages.size(), 1u);

  // The last four bytes are the length, lowest byte first: 0x20 << 16 = 2097152. No body follows,
  // so the hub has to act on the header alone.
  char head[8] = {3, 0, 0, 0, 0, 0, 0x20, 0};  // a message of 2 MiB announced
  // MSG_NOSIGNAL turns a link already closed by the hub into an error return; without it SIGPIPE
  // would end the test process.
  ASSERT_EQ(send(raw, head, sizeof head, MSG_NOSIGNAL), 8);
  ASSERT_TRUE(teacher.WaitFor([](auto& seen) { return HasMessage(seen, "UserDisconnect"); }));
  // Closed only now, because an earlier close would bring about the same UserDisconnect that the
  // case expects from the oversize frame.
  close(raw);
}

}  // namespace
