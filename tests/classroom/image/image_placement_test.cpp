// The image control's placement of its picture: fitting, zooming between the
// base size and twice it, moves that keep the picture in view, a phone's turns
// and scales, reset, and what the phones are told of each.
#include "classroom/image/image_placement.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

class ImagePlacementTest : public ::testing::Test {
 protected:
  ImagePlacementTest() : m_placement([this](const SImagePush& push) { m_pushes.push_back(push); }) {
    m_placement.SetWindowSize(1920, 1080);
  }
  // A picture fitted to 1000 x 500 at the top-left of a window of 1920 x 1080:
  // the monitor it was fitted on is 1000 wide and its area 500 high.
  void FitWide() { m_placement.Fit(2000, 1000, 1000, 500 + CImagePlacement::kBottomBarHeight); }

  CImagePlacement m_placement;
  std::vector<SImagePush> m_pushes;
};

TEST_F(ImagePlacementTest, APictureFillsTheAreaAboveTheBottomBar) {
  m_placement.Fit(400, 300, 1920, 1080);
  const RECT& label = m_placement.Label();
  EXPECT_EQ(label.left, 300);
  EXPECT_EQ(label.top, 0);
  EXPECT_EQ(label.right - label.left, 1320);
  EXPECT_EQ(label.bottom - label.top, 990);
  EXPECT_FALSE(m_placement.IsZoomedIn());
  EXPECT_TRUE(m_pushes.empty());
}

TEST_F(ImagePlacementTest, ZoomStaysBetweenTheBaseSizeAndTwiceIt) {
  m_placement.SetImageRect(460, 240, 1000, 500);
  EXPECT_FALSE(m_placement.ZoomOut()) << "at the base size";
  // 1.9 x base: 1.2 x would pass the limit in both directions, which gives exactly 2 x.
  m_placement.ZoomTo(1900, 950);
  m_pushes.clear();
  EXPECT_TRUE(m_placement.ZoomIn());
  EXPECT_EQ(m_placement.Label().right - m_placement.Label().left, 2000);
  EXPECT_EQ(m_placement.Label().bottom - m_placement.Label().top, 1000);
  ASSERT_EQ(m_pushes.size(), 1u);
  EXPECT_EQ(m_pushes[0].kind, SImagePush::kScale);
  EXPECT_FLOAT_EQ(m_pushes[0].x, 2000.0f / 1900.0f);
  EXPECT_FALSE(m_placement.ZoomIn()) << "twice the base size is the limit";
}

TEST_F(ImagePlacementTest, ZoomingOutToTheBaseSizeFitsAndRecentres) {
  FitWide();
  const POINT fitted = m_placement.Center();
  m_placement.ZoomTo(1100, 550);
  m_placement.MoveCenterTo(fitted.x + 200, fitted.y + 100);
  ASSERT_EQ(m_placement.Center().x, fitted.x + 200);
  m_pushes.clear();
  EXPECT_TRUE(m_placement.ZoomOut());
  EXPECT_EQ(m_placement.Label().right - m_placement.Label().left, 1000);
  EXPECT_EQ(m_placement.Center().x, fitted.x);
  EXPECT_EQ(m_placement.Center().y, fitted.y);
  ASSERT_EQ(m_pushes.size(), 2u);
  EXPECT_EQ(m_pushes[0].kind, SImagePush::kScale);
  EXPECT_EQ(m_pushes[1].kind, SImagePush::kMove);
  EXPECT_FLOAT_EQ(m_pushes[1].x, float(fitted.x));
}

TEST_F(ImagePlacementTest, AMoveKeepsAHundredAndFiftyPixelsInView) {
  FitWide();
  m_placement.ZoomTo(1200, 600);
  struct Case {
    int x, y;
    LONG left, top;  // where the picture ends up
  };
  const Case cases[] = {
      {5000, 480, 1920 - 150, 180},   // far right: its left edge 150 inside the right edge
      {-5000, 480, 150 - 1200, 180},  // far left
      {960, 5000, 360, 1080 - 150},   // far down
      {960, 480, 360, 180},           // in view: where asked
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "to (" << c.x << ", " << c.y << ")");
    m_pushes.clear();
    m_placement.MoveCenterTo(c.x, c.y);
    EXPECT_EQ(m_placement.Label().left, c.left);
    EXPECT_EQ(m_placement.Label().top, c.top);
    // The float rectangle and the phones follow what is shown, not what was asked.
    EXPECT_FLOAT_EQ(m_placement.Picture().X, float(c.left));
    ASSERT_EQ(m_pushes.size(), 1u);
    EXPECT_FLOAT_EQ(m_pushes[0].x, float(c.left + 600));
  }
  // A turned picture is kept in view by its turned corners.
  m_placement.SetFromPhone(true);
  m_placement.RotateBy(std::numbers::pi_v<float> / 2, 600, 300);
  m_placement.SetFromPhone(false);
  m_placement.MoveCenterTo(5000, 480);
  EXPECT_NEAR(m_placement.Center().x - 300, 1920 - 150, 1) << "the turned picture is 600 wide";
}

TEST_F(ImagePlacementTest, APhonesTurnsAndScalesAreNotToldBackAndResetUndoesThem) {
  FitWide();
  const RECT fitted = m_placement.Label();
  m_placement.SetFromPhone(true);
  m_placement.RotateBy(5e-7f, 0, 0);
  EXPECT_EQ(m_placement.Angle(), 0.0f) << "below 1e-6 nothing turns";
  m_placement.RotateBy(std::numbers::pi_v<float> / 2, 500, 250);
  EXPECT_NEAR(m_placement.Angle(), std::numbers::pi_v<float> / 2, 1e-4);
  EXPECT_EQ(m_placement.Label().left, fitted.left) << "a turn about the centre keeps the place";
  m_placement.ScaleAbout(2, 2, 0, 0);
  EXPECT_EQ(m_placement.Label().right - m_placement.Label().left, 2000);
  EXPECT_EQ(m_placement.Label().left, fitted.left);
  EXPECT_TRUE(m_pushes.empty());
  m_placement.SetFromPhone(false);
  m_placement.MoveCenterTo(700, 400);
  m_placement.Reset();
  EXPECT_EQ(m_placement.Angle(), 0.0f);
  EXPECT_EQ(m_placement.Label().left, fitted.left);
  EXPECT_EQ(m_placement.Label().bottom, fitted.bottom);
  ASSERT_EQ(m_pushes.size(), 2u);
  EXPECT_EQ(m_pushes[1].kind, SImagePush::kReset);
}

}  // namespace
