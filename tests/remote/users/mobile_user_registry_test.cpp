#include "remote/users/mobile_user_registry.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A LAN transport whose open connections the test decides.
class CFakeLan : public IRemoteConnection {
 public:
  CFakeLan() { SetRemoteConnection(kConnectionKindLan, this); }
  ~CFakeLan() override { SetRemoteConnection(kConnectionKindLan, nullptr); }
  bool HasClient(PhoneSocket socket) override { return open.count(socket) > 0; }
  bool SendPacket(PhoneSocket socket, const uint8_t*, size_t) override { return HasClient(socket); }
  void CloseClient(PhoneSocket socket) override { open.erase(socket); }
  std::set<PhoneSocket> open;
};

}  // namespace

TEST(MobileUserRegistry, PrimaryRoleGoesToTheFirstPhoneAndComesBackToIt) {
  CMobileUserRegistry registry;
  struct Step {
    enum { kLogon, kLeave } action;
    uint32_t uid;
    int role;
  } steps[] = {
      {Step::kLogon, 7, kRolePrimary},    {Step::kLogon, 8, kRoleSecondary}, {Step::kLogon, 7, kRolePrimary},
      {Step::kLeave, 8, 0},               {Step::kLogon, 9, kRoleSecondary}, {Step::kLeave, 7, 0},
      {Step::kLogon, 10, kRolePrimary},
  };
  for (const auto& step : steps) {
    if (step.action == Step::kLeave) {
      EXPECT_TRUE(registry.Unregister(step.uid));
      continue;
    }
    auto user = registry.Register(100 + step.uid, step.uid, kConnectionKindLan, L"p");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->role, step.role) << step.uid;
  }
  EXPECT_EQ(registry.Count(), 2);
  EXPECT_FALSE(registry.Unregister(99));
}

TEST(MobileUserRegistry, ConnectionGoneResetsOnlyThatConnection) {
  CFakeLan lan;
  CMobileUserRegistry registry;
  lan.open = {11, 12};
  registry.Register(11, 1, kConnectionKindLan, L"a");
  registry.Register(12, 2, kConnectionKindLan, L"b");
  EXPECT_TRUE(registry.IsConnected(1));
  lan.open.erase(11);
  EXPECT_FALSE(registry.IsConnected(1));
  EXPECT_EQ(registry.Find(1)->socket, kNoPhoneSocket);
  EXPECT_EQ(registry.FindBySocket(12)->userId, 2u);
  // The primary left, so the next logon is primary again.
  lan.open.insert(13);
  EXPECT_EQ(registry.Register(13, 3, kConnectionKindLan, L"c")->role, kRolePrimary);
}

TEST(MobileUserRegistry, SendingFollowsTheTransport) {
  CFakeLan lan;
  const uint8_t byte = 0;
  lan.open = {5};
  EXPECT_TRUE(SendToRemoteConnection(kConnectionKindLan, 5, &byte, 1));
  EXPECT_FALSE(SendToRemoteConnection(kConnectionKindLan, 6, &byte, 1));
  EXPECT_FALSE(SendToRemoteConnection(0, 5, &byte, 1));
  EXPECT_FALSE(SendToRemoteConnection(kConnectionKindBluetooth, 5, &byte, 1));
}

TEST(MobileUserRegistry, NamesAreCutAndSequencesAdvancePerUser) {
  CMobileUserRegistry registry;
  registry.Register(1, 1, kConnectionKindLan, std::wstring(300, L'x'));
  EXPECT_EQ(registry.Find(1)->userName.size(), kMaxMobileUserName);
  EXPECT_EQ(registry.NextSequence(1), 1u);
  EXPECT_EQ(registry.NextSequence(1), 2u);
  EXPECT_FALSE(registry.NextSequence(2));
  EXPECT_EQ(registry.GetProtocol(2), 0);
}

TEST(MobileUserRegistry, IsBoundedAndMakesRoomFromUsersWhoLeft) {
  CMobileUserRegistry registry;
  for (uint32_t uid = 1; uid <= kMaxMobileUsers; ++uid) ASSERT_TRUE(registry.Register(uid, uid, 1, L"p"));
  EXPECT_FALSE(registry.Register(1000, 1000, 1, L"flood"));
  registry.Unregister(3);
  EXPECT_TRUE(registry.Register(1000, 1000, 1, L"late"));
  EXPECT_FALSE(registry.Find(3));
}
