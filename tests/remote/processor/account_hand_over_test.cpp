// The account a phone hands over (1/11) reaches the login pane as event 1032,
// posted with a stream of the nine fields in order, and only from the primary
// phone while no teacher is logged in; the program's own account service
// decides that by its session's user id.
#include <gtest/gtest.h>

#include <memory>

#include "account/client/zv_cloud_user.h"
#include "app/services/frame_services.h"
#include "core/events/event_ids.h"
#include "remote/processor/program_phone_neighbours.h"
#include "tests/core/ui_pump.h"
#include "tests/remote/processor/phone_host_fixture.h"
#include "tests/support/event_catcher.h"

namespace {

struct SAccount : IPhoneAccount {
  bool loggedIn = false;
  bool Exists() override { return true; }
  bool IsTeacherLoggedIn() override { return loggedIn; }
};

class AccountHandOverTest : public orva::test::PhoneHostTest {
 protected:
  void SetUp() override {
    PhoneHostTest::SetUp();
    PhoneAccount::Install(account);
    CEventBus::GetInstance()->SetMainWindow(frame.Window());
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(12, 8, kConnectionKindLan, L"Bo"));
  }
  void TearDown() override {
    CEventBus::GetInstance()->SetMainWindow(nullptr);
    CMobileUserRegistry::GetInstance()->Unregister(8);
    PhoneAccount::Install(nullptr);
    PhoneHostTest::TearDown();
  }
  void HandOverFrom(PhoneSocket socket, uint32_t uid) {
    const auto packet = phone::Packet(1, 11, {"teacher", 42u, "mac", "token", "Real Name", "f", "other", "School",
                                              "1234567890123"});
    SPhonePacket phonePacket{socket, kConnectionKindLan, 1, uid, 0, packet.data(), packet.size()};
    processor.DispatchBinaryPacket(phonePacket);
  }

  orva::test::CFrameStandIn frame;
  std::shared_ptr<SAccount> account = std::make_shared<SAccount>();
  orva::test::CEventCatcher handOvers{event_id::kPhoneUserLoggedIn};
};

TEST_F(AccountHandOverTest, ThePrimaryPhonesAccountReachesTheLoginPaneInOrder) {
  HandOverFrom(kSocket, kUid);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !handOvers.seen.empty(); }));
  std::unique_ptr<CByteStream> stream(reinterpret_cast<CByteStream*>(handOvers.seen[0].first));
  ASSERT_TRUE(stream);
  stream->position = 0;
  EXPECT_EQ(stream->ReadWString(), L"teacher");
  EXPECT_EQ(stream->ReadInt(), 42);
  for (const wchar_t* field : {L"mac", L"token", L"Real Name", L"f", L"other", L"School", L"1234567890123"}) {
    EXPECT_EQ(stream->ReadWString(), field);
  }
}

TEST_F(AccountHandOverTest, ASecondPhoneOrALoggedInTeacherTakesNoAccount) {
  HandOverFrom(12, 8);
  account->loggedIn = true;
  HandOverFrom(kSocket, kUid);
  account->loggedIn = false;
  HandOverFrom(kSocket, kUid);
  // Posted events arrive in order: anything the refused ones posted comes first.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !handOvers.seen.empty(); }));
  EXPECT_EQ(handOvers.seen.size(), 1u);
  for (const SEventRecord& record : handOvers.seen) delete reinterpret_cast<CByteStream*>(record.first);
}

TEST_F(AccountHandOverTest, TheProgramsAccountServiceTakesAnAccountOnlyWhileNobodyIsLoggedIn) {
  InstallProgramPhoneNeighbours();
  CZVCloudUser* service = GetCloudUserService();
  service->userId = 42;
  HandOverFrom(kSocket, kUid);
  service->userId = 0;
  HandOverFrom(kSocket, kUid);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !handOvers.seen.empty(); }));
  EXPECT_EQ(handOvers.seen.size(), 1u);
  for (const SEventRecord& record : handOvers.seen) delete reinterpret_cast<CByteStream*>(record.first);

  PhoneAccount::Get()->SetPhoneLoginRequestTime(1700000000);
  EXPECT_EQ(service->handoverTime, 1700000000) << "the phone's ask is the account service's to keep";
  service->handoverTime = 0;
}

}  // namespace
