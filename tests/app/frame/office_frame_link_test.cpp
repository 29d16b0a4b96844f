// The office controller's calls to the frame, made from a thread of its own as
// the controller makes them, reach the frame on the user-interface thread
// while it exists, and nothing once it is gone.
#include <gtest/gtest.h>

#include <thread>

#include "app/frame/office_frame_link.h"
#include "tests/app/frame/frame_fixture.h"

namespace orva::test {
namespace {

class OfficeFrameLinkTest : public FrameTest {};

void FromAControllerThread(const std::function<void()>& call) { std::thread(call).join(); }

TEST_F(OfficeFrameLinkTest, TheControllersCallsReachTheFrameOnItsThreadWhileItLives) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const std::wstring moved = L"/lessons/moved.pptx";
  FromAControllerThread([&] {
    GetOfficeFrameServices()->SetOpenFilePath(moved);
    GetOfficeFrameServices()->ClosePanovueWindow();
  });
  EXPECT_TRUE(PumpMessagesUntil([&] {
    return app->GetOpenFilePath() == moved && services->log.Count("Panovue.Close") == 1;
  })) << "the open file is " << std::string(app->GetOpenFilePath().begin(), app->GetOpenFilePath().end());

  std::shared_ptr<IOfficeFrameServices> kept = GetOfficeFrameServices();
  ::DestroyWindow(frameWindow);
  app.reset();
  FromAControllerThread([&] { kept->ClosePanovueWindow(); });
  PumpMessagesUntil([] { return false; }, 200);
  EXPECT_EQ(services->log.Count("Panovue.Close"), 1) << "a call after the frame went reached it";
  EXPECT_NE(GetOfficeFrameServices(), kept) << "the frame's link outlived the frame";
}

}  // namespace
}  // namespace orva::test
