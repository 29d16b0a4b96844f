// The heartbeat manager's passes on a stepped clock, against recording transports.
#include "remote/link/heartbeat_manager.h"

#include <gtest/gtest.h>

#include <atomic>

#include "remote/users/mobile_user_registry.h"
#include "tests/remote/packet/packet_test_support.h"
#include "tests/support/phone_client/phone_user.h"

namespace {

const std::string kHeartbeat = "0C 00 00 00 07 00 00 00 01 00 00 00";

class HeartbeatManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry->Register(kLanSocket, 7, kConnectionKindLan, L"Ann");
    registry->Register(kRelaySocket, 8, kConnectionKindRelay, L"Bo");
  }
  // Runs the passes due up to `until`, every 10 s from the first at 10 s.
  void PassUntil(uint64_t until) {
    for (; nextPass <= until; nextPass += kHeartbeatPassMs) {
      now = nextPass;
      manager.RunPass();
    }
  }
  size_t BeatsTo(PhoneSocket socket, CRecordingTransport& transport) {
    size_t beats = 0;
    for (const auto& packet : transport.SentTo(socket)) beats += Hex(packet) == kHeartbeat;
    return beats;
  }

  static constexpr PhoneSocket kLanSocket = 11;
  static constexpr PhoneSocket kRelaySocket = 12;
  std::atomic<uint64_t> now{0};
  uint64_t nextPass = kHeartbeatPassMs;
  CHeartbeatManager manager{[this] { return now.load(); }};
  CRecordingTransport lan{kConnectionKindLan};
  CRecordingTransport relay{kConnectionKindRelay};
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
};

}  // namespace

TEST_F(HeartbeatManagerTest, APhoneBeatingEveryFiveSecondsIsBeatenEveryPassAndNeverClosed) {
  manager.Register(0, 0, 7);
  for (uint64_t beat = 5000; beat <= 120000; beat += 5000) {
    PassUntil(beat - 1);
    now = beat;
    manager.SetLastTick(7, now);
  }
  EXPECT_EQ(BeatsTo(kLanSocket, lan), 11u);
  EXPECT_TRUE(lan.closed.empty());
}

TEST_F(HeartbeatManagerTest, ASilentLanPhoneIsClosedAtTheFirstPassTwentyFiveSecondsAfterItsLastBeat) {
  manager.Register(0, 0, 7);
  PassUntil(10000);
  now = 12000;
  manager.SetLastTick(7, now);  // any other packet counts as a beat
  PassUntil(30000);
  EXPECT_EQ(BeatsTo(kLanSocket, lan), 3u);
  EXPECT_TRUE(lan.closed.empty());
  PassUntil(40000);
  EXPECT_EQ(lan.closed, std::set<PhoneSocket>{kLanSocket});
  EXPECT_EQ(BeatsTo(kLanSocket, lan), 3u);
  PassUntil(70000);
  EXPECT_EQ(BeatsTo(kLanSocket, lan), 3u) << "a closed phone is no longer watched";
}

TEST_F(HeartbeatManagerTest, ASilentRelayPhoneIsOnlyDropped) {
  manager.Register(0, 0, 8);
  PassUntil(60000);
  EXPECT_EQ(BeatsTo(kRelaySocket, relay), 2u);
  EXPECT_TRUE(relay.closed.empty()) << "the relay keeps its own heartbeat";
}

TEST_F(HeartbeatManagerTest, AClosedMarkDropsThePhoneUntilItRegistersAgain) {
  manager.Register(0, 0, 7);
  PassUntil(10000);
  manager.MarkClosed(7);
  PassUntil(30000);
  EXPECT_EQ(BeatsTo(kLanSocket, lan), 1u);
  EXPECT_TRUE(lan.closed.empty()) << "a phone whose connection closed is not closed again";
  now = 30000;
  manager.Register(0, 0, 7);
  PassUntil(40000);
  EXPECT_EQ(BeatsTo(kLanSocket, lan), 2u);
}

TEST_F(HeartbeatManagerTest, TheThreadPassesAsTheSteppedClockReachesEachPass) {
  manager.Register(0, 0, 7);
  manager.Start();  // its first pass, at 0, merges the registration and beats
  for (uint64_t pass = 0; pass <= 2; ++pass) {
    now = pass * kHeartbeatPassMs;
    ASSERT_TRUE(phone::Eventually([&] { return BeatsTo(kLanSocket, lan) >= pass + 1; }));
    ASSERT_EQ(BeatsTo(kLanSocket, lan), pass + 1);
  }
  manager.Stop();
}
