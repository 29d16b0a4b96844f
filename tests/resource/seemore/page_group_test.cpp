// Which numbers the see-more page bar shows, how wide it is, and how its group moves.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "resource/seemore/page_group.h"

namespace {

// Checks the paging arithmetic as plain values, with no window or server. SeeMorePageCount turns a
// total into pages, FirstPageGroup and LastPageGroup build the group at either end, and
// ShiftPageGroup returns a moved copy. The flags and width of a group follow from where it stands
// among the pages.
TEST(PageGroupTest, TotalsGiveEighteenItemsAPageAndAtLeastOnePage) {
  const struct {
    long long total;
    // A part page counts as a whole one: 18 gives 1, 19 gives 2, and 5000 / 18 = 277.8 gives 278.
    // Zero and negative totals still give one page, and a total too large for int is capped.
    int pages;
  } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {18, 1}, {19, 2}, {5000, 278}, {LLONG_MAX, INT_MAX}};
  for (const auto& c : cases) EXPECT_EQ(SeeMorePageCount(c.total), c.pages) << c.total;
}

TEST(PageGroupTest, ShortCatalogueShowsEveryPageAndLongOneAGroupOfFive) {
  // Nine pages is the longest bar shown whole; from ten on, five numbers are shown with the last
  // page apart.
  const struct {
    int pages;
    std::vector<int> numbers;
    bool firstShown, lastShown, up, down;
    int width;
  } cases[] = {
      {1, {1}, false, false, false, false, 249},
      {2, {1, 2}, false, false, false, false, 278},
      {9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, false, false, false, false, 481},
      {10, {1, 2, 3, 4, 5}, false, true, false, true, 417},
      {INT_MAX, {1, 2, 3, 4, 5}, false, true, false, true, 417},
  };
  for (const auto& c : cases) {
    const SPageGroup group = FirstPageGroup(c.pages);
    EXPECT_EQ(group.Numbers(), c.numbers) << c.pages;
    EXPECT_EQ(group.firstShown, c.firstShown) << c.pages;
    EXPECT_EQ(group.lastShown, c.lastShown) << c.pages;
    EXPECT_EQ(group.upEnabled, c.up) << c.pages;
    EXPECT_EQ(group.downEnabled, c.down) << c.pages;
    EXPECT_EQ(group.BarWidth(), c.width) << c.pages;
    EXPECT_LE(group.Numbers().size(), 9u);
  }
}

TEST(PageGroupTest, TwelvePagesMoveDownAndUpWithoutLeavingAShortGap) {
  // Steps build on one another. From 6-10 a full move would begin at 11 and hold only 11 and 12,
  // so the group slides back to 8-12. Going up, 3-7 stops at 1-5.
  const struct {
    bool forward;
    int first, last;
    bool firstShown, lastShown;
    int width;
  } steps[] = {
      {true, 6, 10, true, true, 466},
      {true, 8, 12, true, false, 417},
      {true, 8, 12, true, false, 417},
      {false, 3, 7, true, true, 466},
      {false, 1, 5, false, true, 417},
      {false, 1, 5, false, true, 417},
  };
  SPageGroup group = FirstPageGroup(12);
  for (const auto& step : steps) {
    group = ShiftPageGroup(group, step.forward);
    EXPECT_EQ(group.first, step.first);
    EXPECT_EQ(group.last, step.last);
    EXPECT_EQ(group.firstShown, step.firstShown);
    EXPECT_EQ(group.lastShown, step.lastShown);
    EXPECT_EQ(group.upEnabled, step.firstShown);
    EXPECT_EQ(group.downEnabled, step.lastShown);
    EXPECT_EQ(group.BarWidth(), step.width);
  }
}

TEST(PageGroupTest, TheEndGroupsOfALongCatalogueAndAShortOneThatCannotMove) {
  const SPageGroup last = LastPageGroup(278);
  EXPECT_EQ(last.Numbers(), (std::vector<int>{274, 275, 276, 277, 278}));
  EXPECT_TRUE(last.firstShown);
  EXPECT_FALSE(last.lastShown);
  EXPECT_EQ(ShiftPageGroup(FirstPageGroup(9), true).Numbers(), FirstPageGroup(9).Numbers());
}

}  // namespace
