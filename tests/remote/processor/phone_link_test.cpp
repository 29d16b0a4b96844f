// The phone link started whole (processor, heartbeat, Bluetooth and LAN on
// loopback) with test phones that log on with the code of the connection
// address. The heartbeat runs on a stepped clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/settings/app_settings.h"
#include "core/log/log.h"
#include "core/qr/connection_qr_code.h"
#include "net/proto/ControllerRegisterModule.pb.h"
#include "net/proto/ControllerStatusModule.pb.h"
#include "net/proto/ControllerTransferModule.pb.h"
#include "net/cloudfile/cloud_file_phone_link.h"
#include "net/proto/PavletCSFileTransferModule.pb.h"
#include "net/proto/PavletTransferModule.pb.h"
#include "remote/packet/common_protocol.h"
#include "platform/net/stream_listener.h"
#include "remote/link/heartbeat_manager.h"
#include "remote/processor/connection_code.h"
#include "remote/processor/phone_logon.h"
#include "remote/service/phone_link_service.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"

namespace {

using phone::CPhoneUser;
using phone::Eventually;
using phone::Packet;
using phone::SReceived;

// Port 0 lets the system pick a free port, so the tests must ask the started link for the number,
// as LanPort() does.
std::unique_ptr<CStreamListener> Loopback() { return CStreamListener::ListenTcp(0, true); }

// Find can come back empty for a uid it does not know; that counts as not in use, so the helper
// also fits phones that were never let in.
bool InUse(uint32_t uid) {
  auto user = CMobileUserRegistry::GetInstance()->Find(uid);
  return user && user->inUse;
}

// Each test gets its own running link and steps time by writing `clock`. Phones run over real
// sockets, so a test must wait for a packet, a close or a registry change before it checks a
// result.
class PhoneLinkTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The clock goes in before Start(), so the heartbeat starts from 0 and not from real time. The
    // lambda holds a pointer to this fixture, which is why TearDown has to put another clock in
    // its place.
    CHeartbeatManager::GetInstance()->SetClock([this] { return clock.load(); });
    // The same factory is given twice, so Bluetooth and LAN each open a loopback listener of their
    // own, on different ports.
    link = std::make_unique<CPhoneLinkService>(SPhoneLinkParts{Loopback, Loopback});
    link->Start();
    SConnectionInfo info;
    info.connectionCode = CConnectionCode::GetInstance()->Current();
    // The code is read back out of a built connection address, so the test phones depend on
    // BuildConnectionAddress and CodeFromAddress agreeing.
    code = phone::CodeFromAddress(BuildConnectionAddress(info));
  }
  void TearDown() override {
    // The link stops first, while the fixture's clock is still in place and the program folder
    // still exists.
    link->Stop();
    // The manager outlives this fixture and its stepped clock: a later test's
    // heartbeat would read the freed clock.
    CHeartbeatManager::GetInstance()->SetClock([] {
      return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    });
    ProgramFolderTest::TearDown();
  }
  uint16_t LanPort() { return link->Lan().Port(); }

  // A phone connected and logged on, its answer 1/1 received.
  std::unique_ptr<CPhoneUser> LoggedOn(CPhoneUser::SIdentity identity, uint16_t port = 0) {
    // The checks here are EXPECT because ASSERT needs a function that returns void. A failed logon
    // is recorded, and the caller goes on with the phone it gets. A port of 0 stands for the LAN
    // port.
    auto user = std::make_unique<CPhoneUser>(std::move(identity));
    EXPECT_TRUE(user->Connect(port ? port : LanPort()));
    EXPECT_TRUE(user->Logon(code));
    EXPECT_TRUE(user->WaitForPacket(1, 1));
    return user;
  }
  // A protobuf phone registered with the code and logged on.
  std::unique_ptr<CPhoneUser> ProtobufLoggedOn(uint32_t uid) {
    // The uid goes into the identity, and the phone then registers before it logs on. Its register
    // answer therefore comes ahead of the 1/1 waited for here.
    auto user = std::make_unique<CPhoneUser>(CPhoneUser::SIdentity{uid, "Bo", true, 2});
    EXPECT_TRUE(user->Connect(LanPort()));
    EXPECT_TRUE(user->Register(code));
    EXPECT_TRUE(user->Logon({}));
    EXPECT_TRUE(user->WaitForPacket(1, 1));
    return user;
  }
  // Every packet sent before this one has been handled once its answer is here.
  static void Settle(CPhoneUser& user, const std::string& code) {
    // The answers are counted first because the phone usually holds a 1/1 from its earlier logon,
    // and a plain wait for 1/1 would end at once on that one. With one answer held, this waits for
    // the second.
    const size_t answers = user.CountPackets(1, 1);
    ASSERT_TRUE(user.Logon(code));
    ASSERT_TRUE(user.WaitFor([&](const std::vector<SReceived>&) { return user.CountPackets(1, 1) > answers; }));
  }

  // Milliseconds, stepped by the test while the link reads them, hence atomic. It is declared
  // before `link`, so it is destroyed after it.
  std::atomic<uint64_t> clock{0};
  std::unique_ptr<CPhoneLinkService> link;
  std::string code;
};

}  // namespace

TEST_F(PhoneLinkTest, TheFirstPhoneIsPrimaryAndAProtobufPhoneAfterItSecondary) {
  SReceived answer;
  auto ann = LoggedOn({7, "Ann"});
  ASSERT_TRUE(ann->WaitForPacket(1, 1, &answer));
  // The second word is the role the phone was given: 30 for the primary phone, 6 for the protobuf
  // phone that follows.
  EXPECT_EQ(answer.packet, Packet(1, 1, {1u, 30u}));

  CPhoneUser bo({5, "Bo", true, 2});
  ASSERT_TRUE(bo.Connect(LanPort()));
  ASSERT_TRUE(bo.Register(code));
  // The register answer is the first packet Bo gets, so waiting for any packet is enough before
  // Received()[0] is read.
  ASSERT_TRUE(bo.WaitFor([](const std::vector<SReceived>& all) { return !all.empty(); }));
  ControllerRegisterResult result;
  ASSERT_TRUE(result.ParseFromString(bo.Received()[0].commonData));
  EXPECT_EQ(bo.Received()[0].command, 17u);
  EXPECT_EQ(result.resultcode(), 1u);

  ASSERT_TRUE(bo.Logon({}));  // the register gave the code already
  ASSERT_TRUE(bo.WaitForPacket(1, 1, &answer));
  EXPECT_EQ(answer.packet, Packet(1, 1, {1u, 6u}));
  EXPECT_EQ(answer.command, 49u);
  EXPECT_EQ(answer.controllerType, 2u) << "envelopes address the phone as it names itself";
  EXPECT_EQ(answer.controllerId, 5u);
  EXPECT_EQ(CMobileUserRegistry::GetInstance()->GetProtocol(5), kProtocolProto);
}

// The table shows that a wrong code is refused whether or not a code is required, while a missing
// one is refused only when the setting is 1. A protobuf phone gives its code in the register, a
// binary phone in the logon.
TEST_F(PhoneLinkTest, AWrongOrMissingCodeClosesTheConnectionAsTheSettingSays) {
  struct Case {
    bool protobuf;
    enum { kRight, kWrong, kNone } given;
    int require;
    bool served;
  } cases[] = {
      {false, Case::kWrong, 1, false}, {false, Case::kNone, 1, false}, {false, Case::kWrong, 0, false},
      {false, Case::kNone, 0, true},   {true, Case::kWrong, 1, false}, {true, Case::kNone, 1, false},
      {true, Case::kNone, 0, true},    {true, Case::kRight, 1, true},
  };
  // Each case takes a fresh uid, 101 to 108, so InUse(uid) speaks of this case alone and not of a
  // phone left from an earlier one.
  uint32_t uid = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "protobuf " << c.protobuf << " code " << c.given << " require " << c.require);
    // The setting is changed while the link runs and before the phone connects, so it has to take
    // effect without a restart.
    GetAppSettings()->WriteInt(setting::kRequireConnectionCode, c.require);
    const std::string given = c.given == Case::kRight ? code : c.given == Case::kWrong ? std::string(32, 'f') : "";
    CPhoneUser phone({++uid, "P", c.protobuf, 2});
    ASSERT_TRUE(phone.Connect(LanPort()));
    if (c.protobuf) {
      ASSERT_TRUE(phone.Register(given));
    } else {
      ASSERT_TRUE(phone.Logon(given));
    }
    if (c.served) {
      // A protobuf phone has sent just its register here, so its first packet of any kind shows it
      // is served. A binary phone has already sent its logon and must get 1/1.
      ASSERT_TRUE(c.protobuf ? phone.WaitFor([](const auto& all) { return !all.empty(); }) : phone.WaitForPacket(1, 1));
    } else {
      EXPECT_TRUE(phone.Link().WaitForClose());
      EXPECT_FALSE(InUse(uid));
    }
  }
}

// The early phone asks for heartbeats before its logon and never again after it. If that first
// request had been kept, the pass would send it a 7/1 as well.
TEST_F(PhoneLinkTest, PacketsBeforeLogonAreDropped) {
  auto watcher = LoggedOn({7, "Ann"});
  CPhoneUser early({8, "Bo"});
  ASSERT_TRUE(early.Connect(LanPort()));
  // Handled, this would watch key 0 and beat every phone.
  ASSERT_TRUE(early.RegisterHeartbeat());
  ASSERT_TRUE(early.Logon(code));
  ASSERT_TRUE(early.WaitForPacket(1, 1));
  ASSERT_TRUE(watcher->RegisterHeartbeat());
  // The watcher's request must have been handled before the clock moves, or the pass could go by
  // without a beat for it.
  Settle(*watcher, code);
  clock = kHeartbeatPassMs;
  ASSERT_TRUE(watcher->WaitForPacket(7, 1));
  // The watcher's beat says nothing about a beat still on its way to the early phone. A fresh
  // logon answer on that phone's own connection gives such a beat time to arrive before the count.
  Settle(early, code);
  EXPECT_EQ(early.CountPackets(7, 1), 0u);
  EXPECT_EQ(watcher->CountPackets(7, 1), 1u);
}

TEST_F(PhoneLinkTest, ASecondPhonesCloseIsToldToTheOthers) {
  auto ann = LoggedOn({7, "Ann"});
  auto bo = LoggedOn({8, "Bo"});
  bo->Close();
  SReceived notice;
  ASSERT_TRUE(ann->WaitForPacket(1, 4, &notice));
  // The notice carries the uid of the phone that left, 8, and goes to the one that stays.
  EXPECT_EQ(notice.packet, Packet(1, 4, {8u}));
  // Polled, because the link gives up the uid on its own time and the notice may be here first.
  EXPECT_TRUE(Eventually([] { return !InUse(8); }));
  EXPECT_TRUE(InUse(7));
}

TEST_F(PhoneLinkTest, ASilentPhoneIsBeatenEachPassAndClosedTwentyFiveSecondsAfterItsLastBeat) {
  auto ann = LoggedOn({7, "Ann"});
  ASSERT_TRUE(ann->RegisterHeartbeat());
  Settle(*ann, code);
  for (uint64_t pass = 1; pass <= 2; ++pass) {
    clock = pass * kHeartbeatPassMs;
    // The beat of one pass must be in before the clock moves on; otherwise two steps could fall
    // together into one pass and the count would stay behind.
    ASSERT_TRUE(ann->WaitFor([&](const auto&) { return ann->CountPackets(7, 1) == pass; }));
  }
  // Beats went out at one and two pass lengths. At three the phone has been silent for a whole
  // pass since its last beat, so it is closed, and the count below stays at 2 because no third
  // beat is sent.
  clock = 3 * kHeartbeatPassMs;
  EXPECT_TRUE(ann->Link().WaitForClose());
  EXPECT_EQ(ann->CountPackets(7, 1), 2u);
}

TEST_F(PhoneLinkTest, BluetoothPhonesOverLoopbackAreKindThree) {
  // Both listeners come from the same loopback factory, so the port connected to is the one
  // difference; the connection kind must follow from the listener that took the phone in.
  auto ann = LoggedOn({7, "Ann"}, link->Bluetooth().Port());
  EXPECT_EQ(CMobileUserRegistry::GetInstance()->Find(7)->connectionKind, kConnectionKindBluetooth);
}

TEST_F(PhoneLinkTest, AProtobufPhoneActsOnlyUnderItsOwnId) {
  auto ann = LoggedOn({7, "Ann"});
  auto owner = ProtobufLoggedOn(5);
  CPhoneUser& bo = *owner;
  ControllerStatus leave;
  leave.set_statuscode(1);
  // The order matters: both envelopes travel on Bo's connection, so once his own leave has taken
  // effect the earlier one in Ann's name has been handled too, and InUse(7) can be checked without
  // a further wait.
  ASSERT_TRUE(bo.SendEnvelope(80, leave.SerializeAsString(), 7));  // in Ann's name: dropped
  ASSERT_TRUE(bo.SendEnvelope(80, leave.SerializeAsString()));
  EXPECT_TRUE(Eventually([] { return !InUse(5); }));
  EXPECT_TRUE(InUse(7));
}

TEST_F(PhoneLinkTest, ASplitTransferIsDispatchedOnceWhole) {
  CPhoneUser bo({5, "Bo", true, 2});
  ASSERT_TRUE(bo.Connect(LanPort()));
  ASSERT_TRUE(bo.Register(code));
  const std::vector<uint8_t> logon = Packet(1, 1, {5u, std::string(1791, 'b'), 0u, 0u});
  // 12 bytes of header, 4 of uid, 1792 for the name with its end and 8 for the two zeros make
  // 1816.
  ASSERT_EQ(logon.size(), 1816u);
  ASSERT_TRUE(bo.SendSplit(logon));
  ASSERT_TRUE(bo.WaitForPacket(1, 1));
  // The name arrives with 1791 characters and is kept cut to kMaxMobileUserName.
  EXPECT_EQ(CMobileUserRegistry::GetInstance()->Find(5)->userName, std::wstring(kMaxMobileUserName, L'b'));
}

TEST_F(PhoneLinkTest, ACloudFileTransferIsAcknowledgedToItsPhoneAndNotDispatched) {
  auto owner = ProtobufLoggedOn(5);
  CPhoneUser& bo = *owner;
  PavletCSFileTransfer command;
  command.set_commandid(1);
  ControllerTransfer transfer;
  transfer.set_encrypt(1);
  transfer.set_isprotodata(1);
  // Its bytes read as a logon; dispatched, they would be answered 1/1 again.
  const std::vector<uint8_t> logon = Packet(1, 1, {5u, "Bo", 0u, 0u});
  command.set_protodata(logon.data(), logon.size());
  transfer.set_transferdata(command.SerializeAsString());
  ASSERT_TRUE(bo.SendEnvelope(48, transfer.SerializeAsString()));
  ASSERT_TRUE(bo.WaitFor([](const std::vector<SReceived>& all) {
    // Command 48 is 0x30; the acknowledgement is the same number with its top bit set, 0x80000030.
    return std::any_of(all.begin(), all.end(), [](const SReceived& r) { return r.command == 0x80000030u; });
  }));
  Settle(bo, code);
  // One answer comes from ProtobufLoggedOn and one from Settle. A dispatched inner logon would
  // make it three.
  EXPECT_EQ(bo.CountPackets(1, 1), 2u) << "one answer for each plain logon";
}

TEST_F(PhoneLinkTest, ACloudFileMessageReachesOnlyItsProtobufPhoneInItsOwnEnvelope) {
  auto ann = LoggedOn({7, "Ann"});
  auto owner = ProtobufLoggedOn(5);
  CPhoneUser& bo = *owner;
  PavletCSFileResult result;
  result.set_randomid("r-9");
  result.set_result(0);
  cmds::csft::SendCloudFileMessage(5, cmds::csft::kResult, result);
  cmds::csft::SendCloudFileMessage(7, cmds::csft::kResult, result);  // a binary phone reads no cloud files
  SReceived found;
  PavletTransfer transfer;
  ASSERT_TRUE(bo.WaitFor([&](const std::vector<SReceived>& all) {
    for (const SReceived& r : all) {
      // Other program transfers may come first, so the search goes on until one is marked as
      // protobuf data. `transfer` is parsed anew for each candidate and holds the matching one
      // when the wait ends.
      if (r.command == kCmdProgramTransfer && transfer.ParseFromString(r.commonData) && transfer.isprotodata() == 1) {
        found = r;
        return true;
      }
    }
    return false;
  }));
  EXPECT_EQ(found.controllerId, 5u);
  PavletCSFileTransfer inner;
  // The message is nested three deep: the transfer holds a file command, and the command's
  // protodata holds the result that was sent.
  ASSERT_TRUE(inner.ParseFromString(transfer.transferdata()));
  EXPECT_EQ(inner.commandid(), uint32_t(cmds::csft::kResult));
  PavletCSFileResult told;
  ASSERT_TRUE(told.ParseFromString(inner.protodata()));
  EXPECT_EQ(told.randomid(), "r-9");
  // Anything sent to Ann before this has had time to arrive, so an empty finding below means she
  // was sent no envelope. Command 0 marks a packet that came without one.
  Settle(*ann, code);
  for (const SReceived& r : ann->Received()) EXPECT_EQ(r.command, 0u) << "Ann got an envelope";
}

TEST_F(PhoneLinkTest, TheConnectionCodeIsNeverLogged) {
  InitLogs();
  auto ann = LoggedOn({7, "Ann"});
  CPhoneUser wrong({8, "Bo"});
  ASSERT_TRUE(wrong.Connect(LanPort()));
  const std::string wrongCode(32, 'e');
  ASSERT_TRUE(wrong.Logon(wrongCode));
  // The close shows that the wrong code has been dealt with, so whatever is logged about it is
  // written before the flush.
  ASSERT_TRUE(wrong.Link().WaitForClose());
  FlushLogs();
  std::string logged;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Root())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".log") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    logged += std::string(std::istreambuf_iterator<char>(file), {});
  }
  // Without this check the two below would also pass on empty or missing logs.
  EXPECT_NE(logged.find("UserLogin"), std::string::npos) << "the logons were logged";
  EXPECT_EQ(logged.find(code), std::string::npos);
  EXPECT_EQ(logged.find(wrongCode), std::string::npos);
}
