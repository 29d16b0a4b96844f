#include "ppt/controller/slide_action_store.h"

#include <gtest/gtest.h>

namespace {

TEST(SlideActionStoreTest, VideoPositionsAreCopiesAndAnUnknownSlideStaysUnknown) {
  CSlideActionStore store;
  std::vector<float> out{9};
  EXPECT_TRUE(store.GetStoredVideoPositions(out, 3).empty());
  EXPECT_FALSE(store.HasStoredVideoPositions(3)) << "asking does not add the slide";
  std::vector<float> positions{0.1f, 0.2f, 0.3f, 0.4f};
  store.StoreVideoPositions(3, positions);
  positions[0] = 1;
  EXPECT_EQ(store.GetStoredVideoPositions(out, 3), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  store.ClearStoredVideoPositions();
  EXPECT_FALSE(store.HasStoredVideoPositions(3));
}

TEST(SlideActionStoreTest, APictureKeyHoldsTheLatestRectangleAndResetLeavesVideosAlone) {
  CSlideActionStore store;
  store.AddPictureRect(4, L"a.jpg", 0, 0, 10, 10);
  store.AddPictureRect(7, L"a.jpg", 100, 50, 40, 20);
  PhonePictureRect rect;
  ASSERT_TRUE(store.FindPictureRect(L"a.jpg", &rect));
  EXPECT_EQ(rect.shapeId, 7);
  EXPECT_EQ(std::pair(rect.centreX, rect.centreY), std::pair(120.0f, 60.0f));
  EXPECT_EQ(rect.initialWidth, 40.0f);

  store.StoreVideoPositions(1, {0.5f});
  store.SetPhoneSlideIndex(2);
  store.SetFirstSlideIndex(5);
  store.Reset();
  EXPECT_FALSE(store.FindPictureRect(L"a.jpg", &rect));
  EXPECT_EQ(store.PhoneSlideIndex(), -1);
  EXPECT_EQ(store.PhoneSlideId(), -1);
  EXPECT_EQ(store.FirstSlideIndex(), 5);
  EXPECT_TRUE(store.HasStoredVideoPositions(1));
}

}  // namespace
