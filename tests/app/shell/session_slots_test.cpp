#include "app/shell/session_slots.h"

#include <gtest/gtest.h>

#include <string>

#include "account/client/zv_cloud_user.h"
#include "app/services/frame_message_services.h"
#include "app/services/kyr_player.h"
#include "core/stream/byte_stream.h"

namespace {

// The plug-in's side: what its start reads from the kept start data.
struct SStartReader : kyr_player::SNoKyrPlayer {
  void OnStart(const CByteStream& startData) override {
    CByteStream copy(0);
    copy.Assign(startData);
    left = copy.ReadFloat();
    copy.ReadFloat();
    copy.ReadFloat();
    bottom = copy.ReadFloat();
    deck = copy.ReadWString();
    exams = copy.ReadInt();
  }
  float left = 0, bottom = 0;
  std::wstring deck;
  int exams = -1;
};

// The host's result of control command 32 reaches the account past its code, as the plug-in reads it from its
// start: the slide's corners, the deck, the exam pages.
TEST(SessionSlots, TheHostsClassroomResultIsKeptForThePluginFromItsStart) {
  SStartReader plugin;
  KyrPlayerSlot::Install(&plugin);
  CByteStream result(64);
  result.WriteInt(32);
  for (float corner : {10.0f, 20.0f, 1290.0f, 740.0f}) result.WriteFloat(corner);
  result.WriteWString(L"lesson.pptx");
  result.WriteInt(0);
  result.position = 0;
  ASSERT_EQ(result.ReadInt(), 32);  // the router reads the code before it hands the result on

  CCloudUserControlResult().ReadControlResult(result);
  GetCloudUserService()->StartKyrPlayer();
  KyrPlayerSlot::Install(nullptr);

  EXPECT_EQ(plugin.left, 10.0f);
  EXPECT_EQ(plugin.bottom, 740.0f);
  EXPECT_EQ(plugin.deck, L"lesson.pptx");
  EXPECT_EQ(plugin.exams, 0);
}

// A phone's hand-over ended from the phone reaches the account through the frame's mixed services.
TEST(SessionSlots, TheFramesLogoutEndsTheTeachersSession) {
  CZVCloudUser& session = *GetCloudUserService();
  session.userName = L"teacher.wang";
  session.loginSource = 3;
  InstallSessionSlots();
  FrameMessageServicesSlot::Get().LogoutCurrentUser();
  CourseSessionSlot::Install(nullptr);
  CloudUserControlResultSlot::Install(nullptr);
  LogoutServicesSlot::Install(nullptr);
  EXPECT_TRUE(session.userName.empty());
  EXPECT_EQ(session.loginSource, -1);
}

}  // namespace
