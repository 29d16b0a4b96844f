// The frame as the presentation layer's neighbour for a picture that control
// command 1116 put into the slide: asked on the control worker, it opens one
// image dialog over the owner it is given, on the UI thread.
#include "app/frame/attach_ppt_neighbours.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/win/window_placement.h"
#include "tests/classroom/image/image_control_fixture.h"

namespace orva::test {
namespace {

using AttachPPTNeighboursTest = ImageControlFixture;

TEST_F(AttachPPTNeighboursTest, AnExportedPictureOpensOneImageDialogFromTheControlWorker) {
  const std::wstring picture = Picture("12_3_123456.png");
  std::thread worker([&] {
    CFrameHostNeighbours neighbours;
    neighbours.OpenImage(nullptr, picture, 0.1f, 0.1f, 0.25f, 0.5f);
    neighbours.OpenImage(nullptr, picture, 0.1f, 0.1f, 0.25f, 0.5f);
  });
  worker.join();
  ASSERT_TRUE(PumpMessagesUntil([&] { return manager->Find(L"12_3_123456.png") != nullptr; }));
  Settle();
  EXPECT_EQ(manager->RegisteredIds(), std::vector<std::wstring>{L"12_3_123456.png"});
  EXPECT_TRUE(IsWindowVisible(manager->Find(L"12_3_123456.png")->GetHWND()));
}

}  // namespace
}  // namespace orva::test
