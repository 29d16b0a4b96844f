#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "core/events/event_delegate.h"
#include "net/http_task_manager.h"
#include "remote/relay/relay_packets.h"
#include "remote/relay/wan_client_manager_old_protocol.h"
#include "remote/relay/wan_thread.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"
#include "tests/support/cloudsim/secure_code_module.h"
#include "tests/support/relaysim/relay_sim.h"

namespace orva::test {
namespace {

using namespace std::chrono_literals;

// A packet of these words after its size word.
std::vector<uint8_t> Packet(std::initializer_list<uint32_t> words) { return CTestPhone::Binary(words); }

SRelayTimings Fast() {
  SRelayTimings timings;
  timings.retry = 20ms;
  timings.connectTimeout = 2000ms;
  timings.firstHeartbeat = 10ms;
  timings.ackCheck = 150ms;
  timings.cycle = 400ms;
  return timings;
}

class RelayTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    if (old) old->Stop();
    thread.Stop();
    thread.SetManagers(nullptr, nullptr);
    ProgramFolderTest::TearDown();
  }
  void Start(SRelayTimings timings = Fast()) {
    SPresentationIds ids{[this] { return presentationId.load(); }, [this] { return ++presentationId; }};
    old = std::make_unique<CWANClientManagerOldProtocol>(thread, ids, timings);
    thread.SetManagers(&fresh, old.get());
    thread.Start();
    old->SetCallbacks(
        [this](PhoneSocket socket, int kind, const uint8_t* packet) {
          uint32_t size = 0;
          std::memcpy(&size, packet, 4);
          std::lock_guard lock(m_lock);
          received.push_back({socket, kind, std::vector<uint8_t>(packet, packet + size)});
          m_changed.notify_all();
        },
        [this](PhoneSocket socket) {
          std::lock_guard lock(m_lock);
          closed.insert(socket);
          m_changed.notify_all();
        });
    ASSERT_TRUE(old->Initialize("127.0.0.1", sim.Port()));
    ASSERT_TRUE(sim.WaitFor([&] { return sim.Logons().size() == 1; }));
  }
  bool WaitForProgram(const std::function<bool()>& test) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, 10s, test);
  }
  // The program's connection for the relay phone, once the relay paired it.
  PhoneSocket JoinPhone(CTestPhone& phone, uint32_t phoneId) {
    EXPECT_TRUE(phone.ConnectRelay(sim.Port(), phoneId));
    EXPECT_TRUE(sim.WaitFor([&] { return sim.IsPaired(phoneId); }));
    EXPECT_TRUE(phone.SendBinary({3, 1, phoneId}));
    PhoneSocket socket = kNoPhoneSocket;
    EXPECT_TRUE(WaitForProgram([&] {
      for (const auto& packet : received) {
        if (packet.bytes.size() == 16 && packet.bytes[12] == uint8_t(phoneId)) socket = packet.socket;
      }
      return socket != kNoPhoneSocket && !closed.count(socket);
    }));
    return socket;
  }

  struct SReceived {
    PhoneSocket socket;
    int kind;
    std::vector<uint8_t> bytes;
  };
  std::atomic<uint32_t> presentationId{1000};
  CRelaySim sim;
  CWANThread thread;
  CWANClientManager fresh{thread};
  std::unique_ptr<CWANClientManagerOldProtocol> old;
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<SReceived> received;
  std::set<PhoneSocket> closed;
};

TEST_F(RelayTest, TheMainConnectionLogsOnWithThePresentationId) {
  Start();
  const auto logon = sim.Logons().front();
  EXPECT_EQ(logon.bytes, (std::vector<uint8_t>{0x18, 0, 0, 0, 0xFE, 0xFF, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0,
                                               0, 0, 0, 0, 0xE8, 0x03, 0, 0}));
  // The relay may read the logon before the manager has noted it.
  EXPECT_TRUE(phone::Eventually([&] { return old->IsLoggedOn(); }));
  EXPECT_EQ(BuildRelayHeartbeat(), Packet({0xFFFB, 0}));
}

TEST_F(RelayTest, AnnouncedPhonesGetTheirOwnConnectionAndASecondAnnouncementReplacesIt) {
  Start();
  CTestPhone phone;
  const PhoneSocket first = JoinPhone(phone, 77);
  ASSERT_NE(first, kNoPhoneSocket);
  EXPECT_EQ(sim.Logons().back().id, 77u);
  EXPECT_EQ(sim.Logons().back().presentationId, 1000u);
  EXPECT_EQ(old->PhoneConnections(), 1u);

  // The program reaches the phone through the relay transport.
  const auto packet = Packet({3, 5, 9});
  EXPECT_TRUE(SendToRemoteConnection(kConnectionKindRelay, first, packet.data(), packet.size()));
  EXPECT_TRUE(phone.WaitFor([&](const auto& frames) { return !frames.empty() && std::ranges::equal(frames.back(), packet); }));

  // A relay write holds 9216 framed bytes: an envelope of 9212 fits with its prefix, one of 9213 does not.
  EXPECT_TRUE(thread.PostSend(first, std::vector<uint8_t>(9212, 0x7F).data(), 9212));
  EXPECT_FALSE(thread.PostSend(first, std::vector<uint8_t>(9213, 0x7F).data(), 9213));

  ASSERT_TRUE(sim.Announce(77));
  // The first connection's closure reaches the processor; the phone goes on over the new one.
  EXPECT_TRUE(WaitForProgram([&] { return closed.count(first) > 0; }));
  EXPECT_TRUE(sim.WaitFor([&] { return sim.Logons().size() == 3 && sim.IsPaired(77); }));
  EXPECT_TRUE(phone.SendBinary({3, 1, 78}));
  EXPECT_TRUE(WaitForProgram([&] {
    return !received.empty() && received.back().bytes[12] == 78 && received.back().socket != first;
  }));
  EXPECT_EQ(old->PhoneConnections(), 1u);
  EXPECT_FALSE(SendToRemoteConnection(kConnectionKindRelay, first, packet.data(), packet.size()));

  // A phone the relay lost is closed, and its closure told.
  const PhoneSocket second = received.back().socket;
  sim.DropPhone(77);
  EXPECT_TRUE(WaitForProgram([&] { return closed.count(second) > 0; }));
  EXPECT_EQ(old->PhoneConnections(), 0u);
}

TEST_F(RelayTest, ADuplicatePresentationIdLogsOnAgainWithANewId) {
  Start();
  ASSERT_TRUE(sim.SendDuplicateId());
  ASSERT_TRUE(sim.WaitFor([&] { return sim.Logons().size() == 2; }));
  EXPECT_EQ(sim.Logons()[1].id, 0u);
  EXPECT_EQ(sim.Logons()[1].presentationId, 1001u);
}

TEST_F(RelayTest, AMainConnectionWithoutAcknowledgementsIsClosedAfterTwoChecksAndReconnected) {
  sim.SetSilent(true);
  Start();
  ASSERT_TRUE(sim.WaitFor([&] { return sim.Logons().size() >= 2; }));
  EXPECT_GE(sim.Heartbeats(), 2);  // the cycle's and the one after the first check
}

TEST_F(RelayTest, AcknowledgedHeartbeatsKeepTheConnection) {
  Start();
  ASSERT_TRUE(sim.WaitFor([&] { return sim.Heartbeats() >= 3; }));
  EXPECT_EQ(sim.Logons().size(), 1u);
}

TEST_F(RelayTest, AnAwaitedAcknowledgementIsConsumedAndThePacketBehindItStillArrives) {
  SRelayTimings timings = Fast();
  timings.ackCheck = 5s;
  timings.cycle = 20s;
  sim.SetSilent(true);
  Start(timings);
  ASSERT_TRUE(sim.WaitFor([&] { return sim.Heartbeats() == 1; }));
  const auto ack = Packet({0xFFFC, 0});
  const auto packet = Packet({3, 1, 42});
  std::vector<uint8_t> both = ack;
  both.insert(both.end(), packet.begin(), packet.end());
  ASSERT_TRUE(sim.SendOnMain(both));
  ASSERT_TRUE(WaitForProgram([&] { return !received.empty(); }));
  EXPECT_EQ(received[0].bytes, packet);
  // Nothing is awaited now, so the next acknowledgement is a packet like any other.
  ASSERT_TRUE(sim.SendOnMain(ack));
  EXPECT_TRUE(WaitForProgram([&] { return received.size() == 2 && received[1].bytes == ack; }));
}

TEST_F(RelayTest, AValidSecureCodeLogsTheMainConnectionOnAgain) {
  Start();
  cloudsim::CloudServer service;
  service.AddModule<cloudsim::SecureCodeModule>();
  CHttpTaskManager engine;
  engine.Initialize();
  old->SetSecureCodeService(&engine, L"127.0.0.1", service.Port());
  SEventRecord other{0, 1049, 0, 0};
  old->OnSecureCodeEvent(&other);
  EXPECT_TRUE(service.Requests().empty());
  SEventRecord record{0, 1049, 1, 0};
  old->OnSecureCodeEvent(&record);
  ASSERT_TRUE(sim.WaitFor([&] { return sim.Logons().size() == 2; }));
  EXPECT_EQ(sim.Logons()[1].id, 0u);
  EXPECT_EQ(sim.Logons()[1].presentationId, 1000u);
  EXPECT_FALSE(old->Handshake()->SecureCode().empty());
}

}  // namespace
}  // namespace orva::test
