// The frame's side of the cloud files, over a cache of the cloud layer's test world.
#include "app/shell/frame_cloud_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/cloud/cache/cache_test_world.h"

namespace orva::test {
namespace {

class FrameCloudFiles : public CacheWorldTest {
 protected:
  bool Completed(const SCacheCaller& caller) {
    return PumpUntil([&] { return caller.completions >= 1; }, std::chrono::seconds(30));
  }
};

// A picture fetched once (a card's thumbnail) and asked for again (the picture the teacher inserts, a preview): the
// cache answers from its own worker through the window the frame handed over as it was made; before that handing
// over, the program's first frame left the cache without one, and every second asking went unanswered.
TEST_F(FrameCloudFiles, TheFramesWindowCarriesTheCachesAnswerForAFileItHoldsAlready) {
  m_content->Store().Put("/p/cell.png", Pattern(3000, 5));
  SCacheCaller first;
  Video(first, "/p/cell.png");
  ASSERT_TRUE(Completed(first));
  // As at the program's start: the cache knows no window until the frame hands it one.
  m_manager->SetNotifyWindow(nullptr);
  CFrameCloudFiles frameSide(*m_manager);
  frameSide.SetMainWindow(NotifyWindow());
  SCacheCaller again;
  ASSERT_NE(Video(again, "/p/cell.png"), 0u);
  ASSERT_TRUE(Completed(again)) << "the cache's answer for the file it holds never came";
  EXPECT_EQ(again.last.path, first.last.path);
}

}  // namespace
}  // namespace orva::test
