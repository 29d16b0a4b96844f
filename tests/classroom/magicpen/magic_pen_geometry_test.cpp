#include "classroom/magicpen/magic_pen_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(MagicPenGeometry, ZoomViewIsThreeTimesTheSelectionWithinTheScreen) {
  struct SCase {
    SMagicPenSelection selection;
    SIZE view;
    LONG pictureWidth;
    int pictureHeight;
  };
  const SCase cases[] = {
      {{10, 10, 100, 50}, {360, 150}, 300, 150},
      {{0, 0, 700, 400}, {1920, 1080}, 2100, 1040},
      {{0, 0, 20, 20}, {120, 60}, 60, 60},
      {{0, 0, 620, 360}, {1920, 1080}, 1860, 1080},  // exactly the screen's height
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.selection.width);
    const SMagicPenZoom zoom = MagicPenZoom(test.selection, SIZE{1920, 1080});
    EXPECT_EQ(zoom.view.cx, test.view.cx);
    EXPECT_EQ(zoom.view.cy, test.view.cy);
    EXPECT_EQ(zoom.picture.right - zoom.picture.left, test.pictureWidth);
    EXPECT_EQ(zoom.picture.bottom - zoom.picture.top, test.pictureHeight);
    EXPECT_EQ(zoom.frameHeight, test.pictureHeight);
  }
}

TEST(MagicPenGeometry, SelectionSpansTheTwoPointsOrIsTheDefaultSquare) {
  struct SCase {
    POINT start;
    POINT end;
    SMagicPenSelection expected;
  };
  const SCase cases[] = {
      {{300, 200}, {100, 100}, {100, 100, 200, 100}},
      {{100, 100}, {300, 200}, {100, 100, 200, 100}},
      {{50, 60}, {50, 60}, {50, 60, 20, 20}},
      {{50, 60}, {90, 60}, {50, 60, 20, 20}},
      {{50, 60}, {50, 10}, {50, 60, 20, 20}},
  };
  for (const SCase& test : cases) {
    const SMagicPenSelection selection = MagicPenSelection(test.start, test.end);
    EXPECT_EQ(selection.left, test.expected.left);
    EXPECT_EQ(selection.top, test.expected.top);
    EXPECT_EQ(selection.width, test.expected.width);
    EXPECT_EQ(selection.height, test.expected.height);
  }
}

}  // namespace
