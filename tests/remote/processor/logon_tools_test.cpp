// The end of a phone's logon: the tools it may show (3/20, 3/24) and the
// interactive classroom's state, unless the phone in charge has gone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "remote/processor/connection_code.h"
#include "remote/users/mobile_oper_state.h"
#include "tests/remote/processor/phone_host_fixture.h"

namespace orva::test {
namespace {

// The phone in charge, over Bluetooth, whose connection goes when told.
struct SVanishingTransport : IRemoteConnection {
  // Puts itself in as the Bluetooth connection for as long as it lives; the destructor takes it
  // out again, so no pointer to a dead object stays behind.
  SVanishingTransport() { SetRemoteConnection(kConnectionKindBluetooth, this); }
  ~SVanishingTransport() override { SetRemoteConnection(kConnectionKindBluetooth, nullptr); }
  bool HasClient(PhoneSocket) override { return !gone; }
  bool SendPacket(PhoneSocket, const uint8_t*, size_t) override { return true; }
  void CloseClient(PhoneSocket) override {}
  std::atomic<bool> gone{false};
};

// Asked between the presentation catch-up and the other phones: the phone in
// charge goes just then.
struct SAccountWhileThePhoneGoes : IPhoneAccount {
  explicit SAccountWhileThePhoneGoes(SVanishingTransport& transport) : m_transport(transport) {}
  // The answer is always no; the useful part is the side effect, which makes HasClient false from
  // here on.
  bool Exists() override {
    m_transport.gone = true;
    return false;
  }

 private:
  // Only a reference, so TearDown uninstalls the account before the fixture's transport is
  // destroyed.
  SVanishingTransport& m_transport;
};

// Three phones take part: the base fixture's on the LAN (uid 7), the one in charge on Bluetooth
// (uid 3) and the one logging on (uid 9).
class LogonToolsTest : public PhoneHostTest {
 protected:
  static constexpr PhoneSocket kFirstSocket = 21;
  static constexpr uint32_t kFirstUid = 3;
  static constexpr PhoneSocket kNewSocket = 12;
  static constexpr uint32_t kNewUid = 9;

  void SetUp() override {
    PhoneHostTest::SetUp();
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(kFirstSocket, kFirstUid, kConnectionKindBluetooth, L"Cy"));
    PhoneAccount::Install(std::make_shared<SAccountWhileThePhoneGoes>(first));
    // These two values are the classroom state that the three closing 3/17 packets report to a new
    // phone.
    CMobileOperState::GetInstance()->SetOperState(6);
    CMobileOperState::GetInstance()->SetButtonState(8, 2);
  }
  void TearDown() override {
    PhoneAccount::Install(nullptr);
    // The state and the registry are shared by the whole process, so what a test put there is
    // removed before the next one.
    CMobileOperState::GetInstance()->Clear();
    CMobileUserRegistry::GetInstance()->Unregister(kNewUid);
    CMobileUserRegistry::GetInstance()->Unregister(kFirstUid);
    PhoneHostTest::TearDown();
  }
  // Dispatches the logon on the test's own thread, so all replies are recorded on return. The
  // result is the major and minor number of each packet sent to the new phone, in order.
  std::vector<std::pair<uint32_t, uint32_t>> LogonTypes(uint32_t phoneLogin) {
    const std::vector<uint8_t> logon = phone::Packet(
        1, 1, {kNewUid, std::string("Bo"), phoneLogin, 0u, CConnectionCode::GetInstance()->Current()});
    // The packet's own uid is 0, as this connection has no user yet; the logon's first field names
    // it.
    SPhonePacket packet{kNewSocket, kConnectionKindLan, 1, 0, 0, logon.data(), logon.size()};
    processor.DispatchBinaryPacket(packet);
    std::vector<std::pair<uint32_t, uint32_t>> types;
    for (const auto& sent : transport.SentTo(kNewSocket)) types.push_back({phone::Word(sent, 1), phone::Word(sent, 2)});
    return types;
  }
  SVanishingTransport first;
};

TEST_F(LogonToolsTest, APhoneLearnsItsToolsAndTheRunningClassroomLast) {
  const auto types = LogonTypes(0);
  // Stops here when fewer packets came, since the lines below step back six from the end.
  ASSERT_GE(types.size(), 6u);
  EXPECT_EQ(std::vector(types.end() - 6, types.end()),
            (std::vector<std::pair<uint32_t, uint32_t>>{{1, 3}, {3, 20}, {3, 24}, {3, 17}, {3, 17}, {3, 17}}));
  const auto sent = transport.SentTo(kNewSocket);
  const std::vector<std::vector<uint32_t>> interactive = {{8, 1}, {8, 3}, {8, 5, 2}};
  for (size_t i = 0; i < interactive.size(); ++i) {
    for (size_t word = 0; word < interactive[i].size(); ++word) {
      // Words 0 to 2 are the size, major and minor, so the fields start at word 3. For i = 2 and
      // word = 2 this compares word 5 of the last packet with 2.
      EXPECT_EQ(phone::Word(sent[sent.size() - 3 + i], 3 + word), interactive[i][word]) << "packet " << i;
    }
  }
  EXPECT_TRUE(transport.SentTo(kSocket).empty()) << "the other phones hear nothing of it";
}

TEST_F(LogonToolsTest, WhenThePhoneInChargeHasGoneNoToolsNorClassroomStateFollow) {
  // With 1 as the login field the account is asked, which makes the phone in charge vanish. With
  // 0, as above, the tools still follow.
  const auto types = LogonTypes(1);
  EXPECT_EQ(types, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {7, 3}, {3, 3}, {3, 26}, {3, 10}}))
      << "no other phones, show image size, tools or classroom state";
}

TEST_F(LogonToolsTest, ThePluginsToolsReachEveryPhoneFromTheProcessingThread) {
  processor.Init();
  // The request is served on the thread that Init started, so the test has to wait for the result,
  // for 20 seconds at most.
  processor.RequestToolVisibilityPush();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  auto told = [&] {
    for (const auto& sent : transport.SentTo(kSocket)) {
      if (phone::Word(sent, 1) == 3 && phone::Word(sent, 2) == 24) return true;
    }
    return false;
  };
  while (!told() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  // Stops the thread before the assertion, which may leave the test early.
  processor.Stop();
  ASSERT_TRUE(told());
  EXPECT_EQ(phone::Word(transport.SentTo(kSocket)[0], 2), 20u) << "3/20, then 3/24";
}

}  // namespace
}  // namespace orva::test
