// The world first: its test headers must come before the X headers' short macro names.
#include "tests/road/road_world.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "tests/road/guide_screen.h"

namespace orva::test::road {

bool SameBox(const SWindowBox& a, const SWindowBox& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Whether the area shows the colour anywhere, as small text draws it (smoothed towards its background).
bool ShowsTextOf(uint32_t colour, const SWindowBox& area) {
  for (uint32_t shown : g_road->desk->ColoursIn(area)) {
    bool near = true;
    for (int shift : {0, 8, 16}) {
      near = near && std::abs(static_cast<int>((shown >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) <= 24;
    }
    if (near) return true;
  }
  return false;
}

// The guide's column, in the middle of its window; empty while no guide is viewable.
SWindowBox GuideColumn() {
  CXDesk& desk = *g_road->desk;
  const Window guide = desk.WaitForWindow("GuideDialog", milliseconds(200));
  if (guide == None || !desk.Viewable(guide)) return {};
  const SWindowBox box = desk.BoxOf(guide);
  if (box.width < kGuideColumnWidth || box.height < kGuideColumnHeight) return {};
  return SWindowBox{box.x + (box.width - kGuideColumnWidth) / 2, box.y + (box.height - kGuideColumnHeight) / 2,
                    kGuideColumnWidth, kGuideColumnHeight};
}

// The guide's options in the area, from the top: each edge of the light grey run at least `minWidth` wide, down to
// its lower edge. `open` tells whether the option shows its name in dark text, `marked` whether it shows orange.
std::vector<SGuideOption> GuideOptionsIn(const SWindowBox& area, int minWidth, int maxWidth) {
  const std::vector<uint32_t> colours = g_road->desk->ColoursIn(area);
  const auto at = [&](int x, int y) { return colours[static_cast<size_t>(y) * area.width + x]; };
  const auto dark = [](uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 300; };
  // The plus and the chosen fill are drawn smoothed: near the orange is orange.
  const auto orange = [](uint32_t c) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((kGuideChosen >> shift) & 0xFF)) > 24) return false;
    }
    return true;
  };
  std::vector<SGuideOption> options;
  std::vector<SWindowBox> taken;
  for (int y = 2; y < area.height - 1; ++y) {
    for (int x = 0; x < area.width; ++x) {
      if (at(x, y) != kGuideOptionEdge) continue;
      int end = x;
      while (end < area.width && at(end, y) == kGuideOptionEdge) ++end;
      const int width = end - x;
      const int from = x;
      x = end;
      if (width < minWidth || width > maxWidth) continue;
      // The upper edge only: the run above it is not of the edge's colour, and no option taken holds it.
      if (at(from + width / 2, y - 1) == kGuideOptionEdge) continue;
      const bool inside = std::any_of(taken.begin(), taken.end(), [&](const SWindowBox& b) {
        return from >= b.x - 2 && from <= b.x + 2 && y > b.y && y <= b.y + b.height;
      });
      if (inside) continue;
      int bottom = y + 2;
      while (bottom < area.height && bottom < y + 60 && at(from + 2, bottom) != kGuideOptionEdge) ++bottom;
      if (bottom >= area.height || bottom >= y + 60) continue;
      SGuideOption option;
      option.box = SWindowBox{from, y, width, bottom - y};
      option.onPage = at(from + width / 2, y - 2) == kGuidePage;
      for (int oy = y + 1; oy < bottom; ++oy) {
        for (int ox = from; ox < end; ++ox) {
          option.open = option.open || dark(at(ox, oy));
          option.marked = option.marked || orange(at(ox, oy));
        }
      }
      taken.push_back(option.box);
      option.box.x += area.x;
      option.box.y += area.y;
      options.push_back(option);
    }
  }
  return options;
}

// The lowest row of the area that shows a chosen option, or the area's top when none shows.
int BelowTheLastChoice(const SWindowBox& area) {
  const std::vector<uint32_t> colours = g_road->desk->ColoursIn(area);
  int lowest = area.y;
  for (int y = 0; y < area.height; ++y) {
    int run = 0;
    for (int x = 0; x < area.width; ++x) {
      run = colours[static_cast<size_t>(y) * area.width + x] == kGuideChosen ? run + 1 : 0;
      if (run >= kGuideOptionMinWidth / 2) {
        lowest = area.y + y;
        break;
      }
    }
  }
  return lowest;
}

void OpenTheGuideFromTheListBar(const SWindowBox& bar, SWindowBox& column) {
  CXDesk& desk = *g_road->desk;
  const int barMiddleX = bar.x + kListBarWidth / 2;
  const SWindowBox choiceRow{bar.x, bar.y + kListBarRow, kListBarWidth, kListBarRow};
  const auto choiceShown = [&] { return ShowsTextOf(kChapterCount, choiceRow); };
  if (!choiceShown()) desk.ClickAt(barMiddleX, bar.y + kListBarRow / 2);
  ASSERT_TRUE(desk.WaitUntil(choiceShown, kStep)) << "the cloud source shows no chapter choice";
  desk.ClickAt(barMiddleX, choiceRow.y + kListBarRow / 2);
  ASSERT_TRUE(desk.WaitUntil([&] { return (column = GuideColumn()).width > 0; }, kWindow))
      << "the chapter choice opened no guide; at the choice: " << desk.DescribeWindowsAt(barMiddleX, choiceRow.y + 18);
}

void CreateTheCourseFromTheGuide(const SWindowBox& column, const char* what) {
  CXDesk& desk = *g_road->desk;
  const SWindowBox createRow{column.x + column.width / 2, column.y + kGuideCreateRowFromTop, column.width / 2, 36};
  SWindowBox create{};
  ASSERT_TRUE(desk.WaitUntil([&] {
    create = desk.LongestRunOf(kGuideChosen, createRow);
    return std::abs(create.width - kGuideCreateWidth) <= 4;
  }, kStep)) << "the chosen " << what << " did not open the create button";
  desk.ClickAt(create.x + create.width / 2, create.y + 2);
  ASSERT_TRUE(desk.WaitUntil([] { return GuideColumn().width == 0; }, kWindow)) << "the guide stayed after the create";
}

void AwaitTheNextGuideLevel(const SWindowBox& courses, const char* level, SWindowBox& box) {
  std::optional<SGuideOption> option;
  ASSERT_TRUE(g_road->desk->WaitUntil([&] {
    const int below = BelowTheLastChoice(courses);
    for (const SGuideOption& seen : GuideOptionsIn(courses, kGuideOptionMinWidth, kGuideChapterMinWidth - 1)) {
      if (seen.onPage && seen.open && !seen.marked && seen.box.y > below) {
        option = seen;
        return true;
      }
    }
    return false;
  }, kWindow)) << "the guide offers no " << level << " to choose";
  box = option->box;
}

}  // namespace orva::test::road
