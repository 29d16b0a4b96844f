// The phone servers over real loopback sockets, with the test phone.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "remote/link/phone_servers.h"
#include "tests/support/phone_client/phone_client.h"

namespace {

// What the server handed on: each packet's socket, kind and frame length, and the closes.
class CServerLog {
 public:
  void Attach(CBaseServer& server) {
    server.SetCallbacks(
        [this](PhoneSocket socket, int kind, const uint8_t* packet) {
          std::lock_guard lock(m_lock);
          packets.push_back({socket, kind, ClassifyPacket(packet).frameLength});
          m_changed.notify_all();
        },
        [this](PhoneSocket socket, int kind) {
          std::lock_guard lock(m_lock);
          closes.push_back({socket, kind, 0});
          m_changed.notify_all();
        });
  }
  struct SEntry {
    PhoneSocket socket;
    int kind;
    uint64_t frame;
  };
  bool WaitFor(const std::function<bool()>& test, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, timeout, test);
  }
  std::vector<uint64_t> Frames() {
    std::lock_guard lock(m_lock);
    std::vector<uint64_t> frames;
    for (const auto& p : packets) frames.push_back(p.frame);
    return frames;
  }
  std::vector<SEntry> packets;
  std::vector<SEntry> closes;

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
};

class LanServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.Attach(server);
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(phone.Connect(server.Port()));
  }
  // The server's socket of the phone, which has said hello and then stops reading.
  PhoneSocket PausedPhone() {
    if (!phone.SendBinary({7, 2}) || !log.WaitFor([&] { return !log.packets.empty(); })) return kNoPhoneSocket;
    phone.PauseReading();
    return log.packets[0].socket;
  }

  // The log outlives the server, whose threads report to it until it stops.
  CServerLog log;
  CLANServer server{0, true};
  CTestPhone phone;
  const std::vector<uint8_t> packet = CTestPhone::Binary(std::initializer_list<uint32_t>(), std::string(8000, 'x'), true);
};

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace

TEST_F(LanServerTest, FramingExamplesOverLoopback) {
  // 12 and 20 bytes in one write, in order.
  phone.SendRaw(Concat({CTestPhone::Binary({7, 2}), CTestPhone::Binary({7, 4, 0, 0})}));
  ASSERT_TRUE(log.WaitFor([&] { return log.packets.size() == 2; }));
  // A first word of 9000 empties the buffer; the connection stays open.
  std::vector<uint8_t> bogus = CTestPhone::Binary({1, 1, 0, 0});
  bogus[0] = 0x28;
  bogus[1] = 0x23;
  phone.SendRaw(bogus);
  // Bytes that shared the discarded buffer go with it; a later read is served.
  bool served = false;
  for (int attempt = 0; attempt < 100 && !served; ++attempt) {
    phone.SendBinary({7, 2});
    served = log.WaitFor([&] { return log.packets.size() >= 3; }, std::chrono::milliseconds(200));
  }
  ASSERT_TRUE(served);
  // A 300-byte envelope is read as frame 304.
  std::string envelope(300, '\x11');
  envelope.replace(0, 4, "\x0A\x06\x08\x30", 4);
  phone.SendEnvelope(envelope);
  ASSERT_TRUE(log.WaitFor([&] { return log.packets.back().frame == 304; }));
  const auto frames = log.Frames();
  EXPECT_EQ(std::vector<uint64_t>(frames.begin(), frames.begin() + 3), (std::vector<uint64_t>{12, 20, 12}));
  for (const auto& p : log.packets) EXPECT_EQ(p.kind, kConnectionKindLan);
  EXPECT_TRUE(server.HasClient(log.packets[0].socket));
}

TEST_F(LanServerTest, LargeSendIsWrittenToItsEnd) {
  ASSERT_TRUE(phone.SendBinary({7, 2}));
  ASSERT_TRUE(log.WaitFor([&] { return !log.packets.empty(); }));
  std::vector<uint8_t> payload(20000, 0x5A);
  payload[0] = 0x0A;
  payload[1] = 0x06;
  payload[2] = 0x08;
  payload[3] = 0x31;
  ASSERT_TRUE(server.SendPacket(log.packets[0].socket, payload.data(), payload.size()));
  ASSERT_TRUE(phone.WaitFor([](const auto& frames) { return frames.size() == 1; }));
  const auto frame = phone.Frames()[0];
  ASSERT_EQ(frame.size(), 20004u);
  EXPECT_EQ(std::vector<uint8_t>(frame.begin() + 4, frame.end()), payload);
  // A payload whose first word is neither form is refused.
  std::vector<uint8_t> neither = CTestPhone::Binary({1, 1});
  neither[1] = 0x30;
  EXPECT_FALSE(server.SendPacket(log.packets[0].socket, neither.data(), neither.size()));
}

// Parts go out as one payload, framed by its first word: whole binary packets
// back to back unchanged, an envelope with one length prefix for all its parts.
// A slow phone makes the later sends queue, which must keep the same bytes.
TEST_F(LanServerTest, APayloadInPartsArrivesAsOne) {
  const PhoneSocket socket = PausedPhone();
  ASSERT_NE(socket, kNoPhoneSocket);
  const std::vector<uint8_t> first = CTestPhone::Binary({7, 1}), second = CTestPhone::Binary({7, 3, 9});
  std::vector<uint8_t> envelope(60000, 0x22);
  envelope[0] = 0x0A;
  const std::span<const uint8_t> packets[] = {first, second};
  const std::span<const uint8_t> envelopeParts[] = {{envelope.data(), 5}, {envelope.data() + 5, 59995}};
  size_t sends = 0;
  for (; sends < 2000; ++sends) {
    ASSERT_TRUE(server.SendPacketParts(socket, packets));
    ASSERT_TRUE(server.SendPacketParts(socket, envelopeParts));
    if (server.PendingSendBytes(socket) > 0) break;
  }
  ASSERT_LT(sends, 2000u) << "the phone's buffers never filled";
  ASSERT_TRUE(server.SendPacketParts(socket, packets));
  phone.ResumeReading();
  const size_t frames = 3 * (sends + 1) + 2;
  ASSERT_TRUE(phone.WaitFor([&](const auto& got) { return got.size() >= frames; }));
  const auto got = phone.Frames();
  ASSERT_EQ(got.size(), frames);
  for (size_t i = 0; i < frames; i += 3) {
    EXPECT_EQ(std::vector<uint8_t>(got[i].begin(), got[i].end()), first);
    EXPECT_EQ(std::vector<uint8_t>(got[i + 1].begin(), got[i + 1].end()), second);
    if (i + 2 == frames) break;
    ASSERT_EQ(got[i + 2].size(), 60004u);
    EXPECT_EQ(std::vector<uint8_t>(got[i + 2].begin() + 4, got[i + 2].end()), envelope);
  }
}

TEST_F(LanServerTest, ClosingReportsOnceAndForgetsTheClient) {
  ASSERT_TRUE(phone.SendBinary({7, 2}));
  ASSERT_TRUE(log.WaitFor([&] { return !log.packets.empty(); }));
  const PhoneSocket socket = log.packets[0].socket;
  phone.Close();
  ASSERT_TRUE(log.WaitFor([&] { return !log.closes.empty(); }));
  EXPECT_FALSE(server.HasClient(socket));
  server.CloseClient(socket);
  const uint8_t heartbeat[12] = {12, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_FALSE(server.SendPacket(socket, heartbeat, sizeof heartbeat));
  server.Stop();
  EXPECT_EQ(log.closes.size(), 1u);
}

TEST_F(LanServerTest, SlowPhoneOverItsSendBoundIsClosed) {
  const PhoneSocket socket = PausedPhone();
  ASSERT_NE(socket, kNoPhoneSocket);
  bool refused = false;
  for (int i = 0; i < 100000 && !refused; ++i) refused = !server.SendPacket(socket, packet.data(), packet.size());
  EXPECT_TRUE(refused);
  ASSERT_TRUE(log.WaitFor([&] { return !log.closes.empty(); }));
  EXPECT_FALSE(server.HasClient(socket));
}

TEST_F(LanServerTest, ASenderWaitingForRoomGoesOnOnceThePhoneReads) {
  const PhoneSocket socket = PausedPhone();
  ASSERT_NE(socket, kNoPhoneSocket);
  constexpr size_t kRoom = 1u << 20;
  // Topped up past the room until the system's buffers are full too.
  bool starved = false;
  for (int round = 0; round < 1000 && !starved; ++round) {
    while (server.PendingSendBytes(socket) <= kRoom) {
      ASSERT_TRUE(server.SendPacket(socket, packet.data(), packet.size()));
    }
    starved = !server.WaitForSendRoom(socket, kRoom, std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(starved) << "nothing read, no room";
  phone.ResumeReading();
  EXPECT_TRUE(server.WaitForSendRoom(socket, 0, std::chrono::seconds(10)));
  EXPECT_TRUE(server.WaitForSendRoom(socket + 1000, 0, std::chrono::milliseconds(1))) << "an unknown phone holds nothing";
}

TEST(PhoneServers, TakenPortDoesNotStart) {
  CLANServer first(0, true);
  ASSERT_TRUE(first.Start());
  CLANServer second(first.Port(), true);
  EXPECT_FALSE(second.Start());
}

TEST(PhoneServers, BluetoothServerCodeReportsItsKindOverLoopback) {
  CServerLog log;
  CBlueToothServer server([] { return CStreamListener::ListenTcp(0, true); });
  log.Attach(server);
  ASSERT_TRUE(server.Start());
  CTestPhone phone;
  ASSERT_TRUE(phone.Connect(server.Port()));
  phone.SendBinary({7, 2});
  ASSERT_TRUE(log.WaitFor([&] { return !log.packets.empty(); }));
  EXPECT_EQ(log.packets[0].kind, kConnectionKindBluetooth);
}

// Connections that do not log on are bounded in number (a new one beyond the
// bound ends the oldest waiting) and in time (however much they send); one
// that logged on is neither counted nor timed.
TEST(PhoneServers, ConnectionsNotLoggedOnAreBoundedInNumberAndTime) {
  constexpr auto kLogonTime = std::chrono::milliseconds(300);
  CServerLog log;
  CLANServer server(0, true);
  server.SetLimits({2, kLogonTime});
  log.Attach(server);
  ASSERT_TRUE(server.Start());
  CTestPhone phones[4];
  // Each phone's socket, known from its first packet.
  auto connect = [&](size_t index) {
    EXPECT_TRUE(phones[index].Connect(server.Port()));
    phones[index].SendBinary({7, 2});
    EXPECT_TRUE(log.WaitFor([&] { return log.packets.size() == index + 1; }));
    return log.packets[index].socket;
  };
  const PhoneSocket loggedOn = connect(0);
  server.MarkLoggedOn(loggedOn);
  const PhoneSocket oldest = connect(1);
  connect(2);
  EXPECT_TRUE(log.closes.empty());
  connect(3);
  ASSERT_TRUE(log.WaitFor([&] { return !log.closes.empty(); }));
  EXPECT_EQ(log.closes[0].socket, oldest);
  EXPECT_TRUE(phones[1].WaitForClose());

  const auto trickled = std::chrono::steady_clock::now();
  for (int i = 0; i < 20 && phones[2].SendRaw({0x10}); ++i) {
    if (log.WaitFor([&] { return log.closes.size() == 3; }, kLogonTime / 6)) break;
  }
  ASSERT_TRUE(log.WaitFor([&] { return log.closes.size() == 3; }));
  EXPECT_GE(std::chrono::steady_clock::now() - trickled, kLogonTime / 2);
  EXPECT_TRUE(phones[2].WaitForClose());
  EXPECT_TRUE(phones[3].WaitForClose());
  EXPECT_TRUE(server.HasClient(loggedOn));
  phones[0].SendBinary({7, 2});
  EXPECT_TRUE(log.WaitFor([&] { return log.packets.size() == 5; }));
}
