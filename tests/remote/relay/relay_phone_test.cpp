// The phone link and the relay link started as the program starts them, with
// a test phone that joins through the loopback relay: it logs on, is told of
// another phone's departure, receives a file, and its departure reaches the
// packet processor as a LAN phone's does. A presentation id the relay finds
// taken is renewed by the id's keeper and carried by logons and envelopes.
#include <gtest/gtest.h>

#include "core/files/file_helpers.h"
#include "core/qr/connection_qr_code.h"
#include "core/text/program_paths.h"
#include "platform/net/stream_listener.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "remote/link/heartbeat_manager.h"
#include "remote/packet/common_protocol.h"
#include "remote/processor/connection_code.h"
#include "remote/processor/packet_processor.h"
#include "remote/relay/relay_link.h"
#include "remote/service/phone_link_service.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"
#include "tests/support/relaysim/relay_sim.h"

namespace orva::test {
namespace {

using phone::CPhoneUser;
using phone::Eventually;
using phone::SReceived;

std::unique_ptr<CStreamListener> Loopback() { return CStreamListener::ListenTcp(0, true); }

bool InUse(uint32_t uid) {
  auto user = CMobileUserRegistry::GetInstance()->Find(uid);
  return user && user->inUse;
}

class RelayPhoneTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    link = std::make_unique<CPhoneLinkService>(SPhoneLinkParts{Loopback, Loopback});
    link->Start();
    CRelayLink::SParts parts;
    parts.host = "127.0.0.1";
    parts.port = sim.Port();
    parts.timings.firstHeartbeat = std::chrono::hours(1);
    relay = std::make_unique<CRelayLink>(parts);
    CPacketProcessor* processor = CPacketProcessor::GetInstance();
    relay->Start([processor](PhoneSocket socket, int kind,
                             const uint8_t* packet) { processor->OnProcessPacket(socket, kind, packet); },
                 [processor](PhoneSocket socket) { processor->OnClientClosed(socket, kConnectionKindRelay); });
    ASSERT_TRUE(sim.WaitFor([&] { return !sim.Logons().empty(); }));
    SConnectionInfo info;
    info.connectionCode = CConnectionCode::GetInstance()->Current();
    code = phone::CodeFromAddress(BuildConnectionAddress(info));
  }
  void TearDown() override {
    relay->Stop();
    link->Stop();
    ProgramFolderTest::TearDown();
  }

  CRelaySim sim;
  std::unique_ptr<CPhoneLinkService> link;
  std::unique_ptr<CRelayLink> relay;
  std::string code;
};

TEST_F(RelayPhoneTest, ARelayPhoneLogsOnGetsFilesAndItsDepartureIsTold) {
  CPhoneUser ann({7, "Ann"});
  ASSERT_TRUE(ann.Connect(link->Lan().Port()));
  ASSERT_TRUE(ann.Logon(code));
  ASSERT_TRUE(ann.WaitForPacket(1, 1));

  CPhoneUser bo({9, "Bo"});
  ASSERT_TRUE(bo.ConnectRelay(sim.Port(), 4242));
  ASSERT_TRUE(sim.WaitFor([&] { return sim.IsPaired(4242); }));
  ASSERT_TRUE(bo.Logon(code));
  ASSERT_TRUE(bo.WaitForPacket(1, 1));
  const auto user = CMobileUserRegistry::GetInstance()->Find(9);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->connectionKind, kConnectionKindRelay);

  std::string bytes(2000, 'x');
  const std::wstring path = ProgramPath(L"Temp", L"slide.png");
  CreateDirectories(path);
  WriteBinaryFile(path, bytes.data(), bytes.size());
  CPhoneFileTransferManager files;
  EXPECT_TRUE(files.SendFile(kConnectionKindRelay, path, 9, kFileTypeSlideImage, 1, false));
  ASSERT_TRUE(bo.WaitForPacket(6, 2));
  EXPECT_EQ(bo.CountPackets(6, 3), 3u);

  sim.DropPhone(4242);
  SReceived notice;
  ASSERT_TRUE(ann.WaitForPacket(1, 4, &notice));
  EXPECT_EQ(notice.Word(3), 9u);
  EXPECT_TRUE(Eventually([] { return !InUse(9); }));
}

class RelayLinkIdTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    SetEnvelopePresentationId(envelopeBefore);
    ProgramFolderTest::TearDown();
  }
  const uint32_t envelopeBefore = EnvelopePresentationId();
};

TEST_F(RelayLinkIdTest, AnIdTheRelayFindsTakenIsRenewedByItsKeeperForLogonsAndEnvelopes) {
  CRelaySim sim;
  std::atomic<uint32_t> kept{500};
  CRelayLink::SParts parts;
  parts.host = "127.0.0.1";
  parts.port = sim.Port();
  parts.timings.firstHeartbeat = std::chrono::hours(1);
  parts.ids = {[&] { return kept.load(); }, [&] { return kept = 777; }};
  CRelayLink relay(parts);
  relay.Start({}, {});
  ASSERT_TRUE(sim.WaitFor([&] { return sim.Logons().size() == 1; }));
  EXPECT_EQ(sim.Logons()[0].presentationId, 500u);
  ASSERT_TRUE(sim.SendDuplicateId());
  ASSERT_TRUE(sim.WaitFor([&] { return sim.Logons().size() == 2; }));
  EXPECT_EQ(sim.Logons()[1].presentationId, 777u);
  EXPECT_EQ(EnvelopePresentationId(), 777u) << "phones hear the renewed id too";
  relay.Stop();
}

}  // namespace
}  // namespace orva::test
