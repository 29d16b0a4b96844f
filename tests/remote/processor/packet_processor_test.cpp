// The processor fed directly, as a transport's thread feeds it, with a
// recording LAN transport: order, the filter on bare and carried packets,
// heartbeat registration and the closes of phones, with the program's file
// transfer receiving what they start.
#include "remote/processor/packet_processor.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

#include "net/proto/ControllerTransferModule.pb.h"
#include "net/proto/ProtocolModule.pb.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "remote/link/heartbeat_manager.h"
#include "remote/processor/connection_code.h"
#include "remote/processor/phone_file_receiver.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/remote/packet/packet_test_support.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"

namespace {

using phone::Eventually;
using phone::Packet;

std::vector<uint8_t> Framed(const std::string& envelope) {
  const uint32_t size = uint32_t(envelope.size());
  std::vector<uint8_t> bytes(4 + envelope.size());
  for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(size >> (24 - 8 * i));
  std::copy(envelope.begin(), envelope.end(), bytes.begin() + 4);
  return bytes;
}

// A transfer from phone `uid` carrying one binary packet.
std::vector<uint8_t> Carried(uint32_t uid, const std::vector<uint8_t>& packet) {
  ControllerTransfer transfer;
  transfer.set_encrypt(1);
  transfer.set_transferdata(packet.data(), packet.size());
  CommonProtocol envelope;
  envelope.mutable_commheader()->set_commandid(48);
  envelope.mutable_commheader()->set_seqid(1);
  envelope.mutable_commheader()->set_version(1);
  envelope.mutable_pptheader()->set_pavlettype(2);
  envelope.mutable_pptheader()->set_pavletid(0);
  envelope.mutable_pptheader()->set_controllertype(2);
  envelope.mutable_pptheader()->set_controllerid(uid);
  envelope.set_commondata(transfer.SerializeAsString());
  std::string bytes = envelope.SerializeAsString();
  while (bytes.size() % 256 < 4) bytes += std::string("\x78\x00", 2);
  return Framed(bytes);
}

class PacketProcessorTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    processor.SetMajorHandler(2, [this](SPhonePacket& packet) {
      std::unique_lock lock(m_lock);
      m_changed.wait(lock, [this] { return !holdFirst || !commands.empty(); });
      commands.push_back({packet.sender, phone::Word({packet.data, packet.data + packet.size}, 3)});
      m_changed.notify_all();
    });
    processor.Init();
    SetPhoneFileReceiver(GetPhoneFileTransfer());
  }
  void TearDown() override {
    processor.Stop();
    SetPhoneFileReceiver(nullptr);
    // The registry and the file transfer outlive the test: the next one starts with no phone.
    CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
    for (const auto& [uid, user] : registry->TakeSnapshot()) {
      GetPhoneFileTransfer()->ReleasePhone(uid);
      registry->Unregister(uid);
    }
    CHeartbeatManager::GetInstance()->Stop();
    ProgramFolderTest::TearDown();
  }
  void Feed(PhoneSocket socket, const std::vector<uint8_t>& bytes) {
    processor.OnProcessPacket(socket, kConnectionKindLan, bytes.data());
  }
  // Logs the phone on and waits until its whole catch-up was sent: a file
  // check fed after the logon is answered only once the logon is done.
  void Logon(PhoneSocket socket, uint32_t uid) {
    const size_t answers = Answers(socket);
    const size_t checks = Count(socket, 6, 6);
    Feed(socket, Packet(1, 1, {uid, "P", 0u, 0u, CConnectionCode::GetInstance()->Current()}));
    Feed(socket, Packet(6, 5, {0u, "probe"}));
    ASSERT_TRUE(Eventually([&] { return Answers(socket) > answers && Count(socket, 6, 6) > checks; }));
  }
  size_t Answers(PhoneSocket socket) { return Count(socket, 1, 1); }
  // Returns once everything fed before, closes too, has been handled: a logon
  // with a wrong code on a connection of its own is answered by its close.
  void Settle() {
    const PhoneSocket probe = nextProbe++;
    Feed(probe, Packet(1, 1, {1u, "P", 0u, 0u, std::string("wrong")}));
    ASSERT_TRUE(Eventually([&] { return !lan.HasClient(probe); }));
  }
  size_t Count(PhoneSocket socket, uint32_t major, uint32_t minor) {
    size_t count = 0;
    for (const auto& sent : lan.SentTo(socket)) count += phone::Word(sent, 1) == major && phone::Word(sent, 2) == minor;
    return count;
  }
  std::vector<std::pair<uint32_t, uint32_t>> Commands() {
    std::lock_guard lock(m_lock);
    return commands;
  }
  // The first command's handler waits until Release, so the next ones queue meanwhile.
  void Hold() {
    std::lock_guard lock(m_lock);
    holdFirst = true;
  }
  void Release() {
    std::lock_guard lock(m_lock);
    holdFirst = false;
    m_changed.notify_all();
  }

  CRecordingTransport lan{kConnectionKindLan};
  CPacketProcessor processor;
  PhoneSocket nextProbe = 1000;
  bool holdFirst = false;
  std::vector<std::pair<uint32_t, uint32_t>> commands;  // sender, first field

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
};

}  // namespace

TEST_F(PacketProcessorTest, PacketsQueuedDuringABatchAreHandledNextInArrivalOrder) {
  Logon(1, 7);
  Hold();
  Feed(1, Packet(2, 1, {0u}));
  for (uint32_t n = 1; n <= 3; ++n) Feed(1, Packet(2, 1, {n}));
  Release();
  ASSERT_TRUE(Eventually([&] { return Commands().size() == 4; }));
  EXPECT_EQ(Commands(), (std::vector<std::pair<uint32_t, uint32_t>>{{7, 0}, {7, 1}, {7, 2}, {7, 3}}));
}

TEST_F(PacketProcessorTest, UnknownCommandsAreRefusedBareAndCarried) {
  Logon(1, 7);
  Feed(2, Carried(5, Packet(1, 1, {5u, "Bo", 0u, 0u, CConnectionCode::GetInstance()->Current()})));
  ASSERT_TRUE(Eventually([] {
    auto user = CMobileUserRegistry::GetInstance()->Find(5);
    return user && user->inUse;
  }));
  Feed(1, Packet(2, 99, {1u}));
  Feed(2, Carried(5, Packet(2, 99, {2u})));
  Feed(2, Carried(5, Packet(2, 1, {3u})));
  Feed(1, Packet(2, 1, {4u}));
  ASSERT_TRUE(Eventually([&] { return Commands().size() == 2; }));
  Logon(1, 7);
  EXPECT_EQ(Commands(), (std::vector<std::pair<uint32_t, uint32_t>>{{5, 3}, {7, 4}}));
}

TEST_F(PacketProcessorTest, AHeartbeatRegistrationWithoutABodyIsWatchedWithZeroes) {
  Logon(1, 7);
  Feed(1, Packet(7, 4));
  Logon(1, 7);
  const size_t beats = Count(1, 7, 1);
  CHeartbeatManager::GetInstance()->RunPass();
  EXPECT_GT(Count(1, 7, 1), beats);
}

TEST_F(PacketProcessorTest, TheOnlyPhoneLeavingStaysRegisteredAndNothingIsSent) {
  Logon(1, 7);
  const size_t sent = lan.SentTo(1).size();
  lan.CloseClient(1);
  processor.OnClientClosed(1, kConnectionKindLan);
  Settle();
  EXPECT_TRUE(CMobileUserRegistry::GetInstance()->Find(7)->inUse);
  EXPECT_EQ(lan.SentTo(1).size(), sent);
}

// Any sender (the processor's own, on a phone's logon) that finds a connection
// gone at its transport resets the user before the close comes: the phone's
// receives go with the close all the same, plain and continuing, with a start
// that still waited in the queue then, and the first phone is told it left.
TEST_F(PacketProcessorTest, AClosedPhoneIsLetGoAndToldEvenWhenASenderFoundItGoneFirst) {
  CPhoneFileTransferManager* transfers = GetPhoneFileTransfer();
  Logon(2, 5);
  Logon(1, 9);
  Feed(1, Packet(6, 1, {64u, 11u, 0u, "a.png"}));
  Feed(1, Packet(8, 1, {64u, 12u, 0u, 0u, "b.png", std::string()}));
  ASSERT_TRUE(Eventually([&] { return transfers->HasRecvTask(9, 11) && transfers->HasContinuingTask(9, 12); }));
  lan.CloseClient(1);
  EXPECT_FALSE(CMobileUserRegistry::GetInstance()->IsConnected(9));
  Feed(1, Packet(6, 1, {64u, 14u, 0u, "d.png"}));
  processor.OnClientClosed(1, kConnectionKindLan);
  Settle();
  for (const uint32_t uid : {0u, 9u}) {
    for (const uint32_t crc : {11u, 12u, 14u}) {
      EXPECT_FALSE(transfers->HasRecvTask(uid, crc) || transfers->HasContinuingTask(uid, crc)) << uid << "/" << crc;
    }
  }
  std::vector<uint32_t> told;
  for (const auto& sent : lan.SentTo(2)) {
    if (phone::Word(sent, 1) == 1 && phone::Word(sent, 2) == 4) told.push_back(phone::Word(sent, 3));
  }
  EXPECT_EQ(told, std::vector<uint32_t>{9});
}

// The old connection's close comes after the phone is back on a new one: what
// it started there stays, and so does its logon.
TEST_F(PacketProcessorTest, APhoneBackOnANewConnectionKeepsItsReceivesWhenTheOldOneCloses) {
  CPhoneFileTransferManager* transfers = GetPhoneFileTransfer();
  Logon(1, 9);
  lan.CloseClient(1);
  Logon(2, 9);
  Feed(2, Packet(6, 1, {64u, 13u, 0u, "c.png"}));
  ASSERT_TRUE(Eventually([&] { return transfers->HasRecvTask(9, 13); }));
  processor.OnClientClosed(1, kConnectionKindLan);
  Settle();
  EXPECT_TRUE(transfers->HasRecvTask(9, 13));
  const std::optional<CMobileUser> user = CMobileUserRegistry::GetInstance()->Find(9);
  ASSERT_TRUE(user);
  EXPECT_TRUE(user->inUse);
  EXPECT_EQ(user->socket, 2);
}
