// Video rectangles of the shown slide as fractions of the slide: from the live
// shapes, from the store's records (videos only), and the live shapes again
// when the slide has no records.
#include <gtest/gtest.h>

#include "ppt/controller/slide_action_store.h"
#include "tests/ppt/host_controller_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

class ComVideoRectsTest : public HostControllerTest {
 protected:
  void SetUp() override {
    HostControllerTest::SetUp();
    Presentation(2, 960, 540);
    Shapes shapes = SlideAt(1).GetShapes();
    // Two players count as videos; the rectangle and the web control between and after them must
    // be left out. Slide 2 stays empty for the case without videos.
    shapes.AddOLEObject(0, 0, 960, 540, L"WMPlayer.OCX.7");
    shapes.AddShape(msoShapeRectangle, 0, 0, 96, 54);
    // Lies partly off the slide: -96/960 is -0.1, 270/540 is 0.5, 480/960 is 0.5 and 540/540 is 1.
    // The result is not clipped to the slide.
    shapes.AddOLEObject(-96, 270, 480, 540, L"QZPlayer.1");
    shapes.AddOLEObject(0, 0, 96, 54, L"QZCEF.qzcefCtrl.1");
  }
  void TearDown() override {
    // The show window and the action store are global, so both are reset for the next test.
    g_hSlideShowWnd = nullptr;
    GetSlideActionStore()->ClearSlideActions();
    HostControllerTest::TearDown();
  }
  void Show() {
    SlideShowWindow window = app.GetActivePresentation().GetSlideShowSettings().Run();
    g_hSlideShowWnd = window.GetHWND();
  }
};

TEST_F(ComVideoRectsTest, LiveVideosGiveFractionsOfTheSlideEvenOutsideIt) {
  // The leading 9 must survive the call: rectangles are appended, four floats for one video, and
  // clearing the list is up to the caller.
  std::vector<float> rects{9};
  int slide = 0;
  EXPECT_EQ(controller->ObtainVideoList(&rects, &slide), 0) << "no show";
  Show();
  ASSERT_EQ(controller->ObtainVideoList(&rects, &slide), 1);
  EXPECT_EQ(slide, 1);
  EXPECT_EQ(rects, (std::vector<float>{9, 0, 0, 1, 1, -0.1f, 0.5f, 0.5f, 1}));
  app.GetActivePresentation().GetSlideShowWindow().GetView().Next();
  rects.clear();
  ASSERT_EQ(controller->ObtainVideoList(&rects, &slide), 1);
  EXPECT_EQ(slide, 2);
  EXPECT_TRUE(rects.empty());
}

TEST_F(ComVideoRectsTest, StoredRecordsGiveTheirVideosAndASlideWithoutRecordsTheLiveOnes) {
  Show();
  std::vector<float> rects;
  int slide = 0;
  ASSERT_EQ(controller->ObtainVideoListByMode(&rects, &slide, false), 1);
  EXPECT_EQ(rects.size(), 8u) << "no records: the live videos";
  // The last number of a record is its kind, and kind 1 is a video. The first record gives 96/960,
  // 54/540, 480/960 and 270/540, so 0.1, 0.1, 0.5, 0.5.
  GetSlideActionStore()->StoreSlideActions(1, {{96, 54, 480, 270, 1}, {0, 0, 10, 10, 2}, {0, 0, 960, 540, 1}});
  rects.clear();
  ASSERT_EQ(controller->ObtainVideoListOfOrigin(&rects, &slide), 1);
  EXPECT_EQ(rects, (std::vector<float>{0.1f, 0.1f, 0.5f, 0.5f, 0, 0, 1, 1}));
  // A slide that has records is answered from them even when none is a video, so the two live
  // players must not show up here.
  GetSlideActionStore()->StoreSlideActions(1, {{0, 0, 10, 10, 2}});
  rects.clear();
  ASSERT_EQ(controller->ObtainVideoListOfOrigin(&rects, &slide), 1);
  EXPECT_TRUE(rects.empty()) << "records, none of them a video";
}

}  // namespace
}  // namespace orva::test
