// The picker's layout numbers: columns and picture sizes per layout, the
// drawing dialog on the screen, the compact panel, the settings' number wheels.
#include <gtest/gtest.h>

#include "classroom/team/team_layout.h"

namespace {

using namespace team_layout;

TEST(TeamLayoutTest, GridsOfTheThreeLayouts) {
  struct Case {
    TeamShape shape;
    int width, height, members;
    int columns, rows, picture;
  };
  const Case cases[] = {
      {TeamShape::One, 900, 600, 7, 3, 3, 82},     // row 150, picture 100 snapped down
      {TeamShape::One, 1391, 617, 1, 1, 1, 260},   // large, snapped to the largest frame
      {TeamShape::One, 1391, 617, 2, 2, 1, 260},
      {TeamShape::Two, 1391, 617, 4, 2, 2, 126},   // (617-150)/2-50 = 183, (1391-186)/2/2 = 301
      {TeamShape::Two, 1391, 617, 20, 5, 4, 64},   // (617-150)/4-50 = 66
      {TeamShape::Many, 1391, 617, 16, 4, 4, 82},  // (617-40)/4-50 = 94
      {TeamShape::Many, 1000, 400, 12, 4, 3, 64},  // 70 reaches only the smallest frame
      {TeamShape::Many, 1000, 400, 17, 5, 4, 40},  // below every frame: kept as computed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.members << " members in " << c.width << "x" << c.height);
    const STeamGrid grid = TeamGrid(c.shape, c.width, c.height, c.members);
    EXPECT_EQ(grid.columns, c.columns);
    EXPECT_EQ(grid.rows, c.rows);
    EXPECT_EQ(grid.picture, c.picture);
    EXPECT_EQ(grid.tileHeight, c.picture + 50);
  }
  const int columns[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {16, 4}, {17, 5}, {20, 5}};
  for (const auto& [members, expected] : columns) EXPECT_EQ(TeamColumns(members), expected) << members;
  const int snaps[][2] = {{400, 260}, {260, 260}, {259, 213}, {212, 126}, {125, 82}, {81, 72}, {75, 72}, {71, 64}, {63, 63}};
  for (const auto& [size, expected] : snaps) EXPECT_EQ(SnapPictureSize(size), expected) << size;
}

TEST(TeamLayoutTest, DrawingDialogKeepsClearOfTheToolColumn) {
  struct Case {
    int width, height, anchor;
    int margin, contentWidth, contentHeight;
  };
  const Case cases[] = {
      {1920, 1080, 120, 233, 1454, 834},   // the screen's margin is wider than the column
      {1920, 1080, 300, 300, 1320, 768},   // the column's width wins; raised to 768 high
      {1366, 768, 120, 120, 1126, 768},    // narrow: no margin of its own
      {1280, 600, 0, 0, 1280, 600},        // a low screen keeps its height
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " beside " << c.anchor);
    const SDrawingArea area = DrawingAreaOnScreen(c.width, c.height, c.anchor);
    EXPECT_EQ(area.margin, c.margin);
    EXPECT_EQ(area.contentWidth, c.contentWidth);
    EXPECT_EQ(area.contentHeight, c.contentHeight);
  }
  EXPECT_EQ(PanelListHeight(8), 456);
  EXPECT_EQ(PanelHeight(8), 673);
  EXPECT_EQ(PanelListHeight(3), 228);
  EXPECT_EQ(PanelHeight(3), 445);
}

TEST(TeamLayoutTest, NumberWheelsWrapAtBothEnds) {
  for (int value = 1; value <= 20; ++value) EXPECT_EQ(WheelValueAt(56 * value), value);
  const int positions[][2] = {{1100, 20}, {1120, 20}, {40, 1}, {36, 1}, {84, 1}, {85, 2}, {0, 20}, {1175, 1}};
  for (const auto& [y, value] : positions) EXPECT_EQ(WheelValueAt(y), value) << "y " << y;

  const SWheelStep pastTwenty = StepWheel(1120, 20, true);
  EXPECT_EQ(pastTwenty.value, 1);
  EXPECT_EQ(pastTwenty.y, 56);
  const SWheelStep beforeOne = StepWheel(56, 1, false);
  EXPECT_EQ(beforeOne.value, 20);
  EXPECT_EQ(beforeOne.y, 1120);
  EXPECT_EQ(StepWheel(112, 2, false).y, 56);

  EXPECT_EQ(DragWheel(1130, 100, 90), 20) << "beyond 1139 it continues at the top";
  EXPECT_EQ(DragWheel(10, 100, 110), 1120);
  EXPECT_EQ(DragWheel(500, 100, 80), 520);
}

}  // namespace
