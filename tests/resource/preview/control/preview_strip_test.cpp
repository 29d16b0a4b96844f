// The previews' strip of page cells over a real container: groups of five
// (the small image preview) and seven (full screen), the group each page
// scrolls to, the last group, and the scroll buttons at either end.
#include <gtest/gtest.h>

#include "platform/dui/button_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/option_ui.h"
#include "resource/preview/control/preview_strip.h"

namespace orva::test {
namespace {

// Checks the strip's grouping on bare controls, with no window and no pictures. Attach ties the
// strip to its container and two buttons, Build fills it with cells, and SelectPage or Scroll then
// changes the group. A page's group is its index divided by the group size, and the offset is the
// group times its cells of 121 pixels: page 7 in sevens is group 1, at 7 * 121 = 847. A button is
// enabled only while there is a group on its side.
TEST(PreviewStripTest, PagesScrollToTheirGroupAndTheButtonsStopAtTheEnds) {
  const struct {
    int groupSize;
    int pages;
    int page;
    int lastGroup;
    int offset;
    bool left;
    bool right;
  } cases[] = {
      {7, 7, 6, 0, 0, false, false},   {7, 8, 0, 1, 0, false, true},  {7, 8, 7, 1, 847, true, false},
      {5, 7, 0, 1, 0, false, true},    {5, 7, 6, 1, 605, true, false}, {5, 5, 4, 0, 0, false, false},
      {7, 15, 8, 2, 847, true, true},
  };
  for (const auto& c : cases) {
    DuiLib::CContainerUI strip;
    DuiLib::CButtonUI left;
    DuiLib::CButtonUI right;
    CPreviewStrip cells(c.groupSize, L"strip_test", 10);
    cells.Attach(&strip, &left, &right);
    cells.Build(c.pages, 0);
    cells.SelectPage(c.page);
    // Names the case in a failure, as in 7/15@8.
    const std::string at = std::to_string(c.groupSize) + "/" + std::to_string(c.pages) + "@" + std::to_string(c.page);
    EXPECT_EQ(strip.GetCount(), c.pages) << at;
    EXPECT_EQ(cells.LastGroup(), c.lastGroup) << at;
    EXPECT_EQ(cells.GroupOffset(), c.offset) << at;
    EXPECT_EQ(left.IsEnabled(), c.left) << at;
    EXPECT_EQ(right.IsEnabled(), c.right) << at;
    auto* selected = dynamic_cast<DuiLib::COptionUI*>(strip.GetItemAt(c.page));
    ASSERT_NE(selected, nullptr) << at;
    EXPECT_TRUE(selected->IsSelected()) << at;
    EXPECT_EQ(static_cast<int>(selected->GetTag()), c.page) << at;
  }
}

TEST(PreviewStripTest, ScrollingMovesOneGroupWithinTheFirstAndTheLast) {
  DuiLib::CContainerUI strip;
  DuiLib::CButtonUI left;
  DuiLib::CButtonUI right;
  CPreviewStrip cells(7, L"strip_test", 15);
  cells.Attach(&strip, &left, &right);
  cells.Build(15, 0);
  // Already at the first group, so this must not go below 0.
  cells.Scroll(-1);
  EXPECT_EQ(cells.Group(), 0);
  cells.Scroll(1);
  cells.Scroll(1);
  cells.Scroll(1);
  // Fifteen pages in sevens end at group 14 / 7 = 2, so the third step has nowhere to go.
  EXPECT_EQ(cells.Group(), 2);
  EXPECT_FALSE(right.IsEnabled());
  EXPECT_TRUE(left.IsEnabled());
  auto* first = dynamic_cast<DuiLib::COptionUI*>(strip.GetItemAt(0));
  EXPECT_TRUE(first->IsSelected()) << "scrolling does not change the page";
}

}  // namespace
}  // namespace orva::test
