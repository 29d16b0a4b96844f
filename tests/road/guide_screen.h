// The course guide as the roads read it from the screen: its column, its options and what they show, and the
// colours of text as small type draws them. For the roads' steps that walk the guide to a chapter.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/road/x_desk.h"

namespace orva::test::road {

// The course guide as the screen shows it: its 890x680 column in the middle of the guide, under a 52-high header
// and a 48-high tab bar; its course and chapter options white with a light grey edge, the chosen one orange
// (art/guide.cmake). The course lists' options stand on the page's white, the grades' on their blocks' own tint;
// an option not open yet shows its name in grey. A chapter's option is 390 wide, one with sections marked with an
// orange plus; the chapter page's create button, 100 wide, sits at the right of its row under the chapters
// (Skins/Guide).
constexpr int kGuideTopRows = 52 + 48;
constexpr int kGuidePagesHeight = 520;
constexpr uint32_t kGuideOptionEdge = 0xD9D9D9;
constexpr uint32_t kGuidePage = 0xFFFFFF;
constexpr int kGuideOptionMinWidth = 60;
constexpr int kGuideChapterMinWidth = 300;
constexpr int kGuideCreateRowFromTop = kGuideTopRows + 8 + 36 + 440;
constexpr int kGuideCreateWidth = 100;

// The list bar at the frame's right (Skins/RightBar/RightBar.xml): 100 wide, its source headers 36 high, the cloud's
// chapter choice under the cloud's header and a chapter's counts in blue.
constexpr int kListBarWidth = 100;
constexpr int kListBarRow = 36;
constexpr uint32_t kChapterCount = 0x3A7BD5;

// The guide's option as the screen shows it: its box, whether it stands on the page's white, shows its name in dark
// text (open) and shows orange (chosen, or marked with a plus).
struct SGuideOption {
  SWindowBox box;
  bool onPage = false;
  bool open = false;
  bool marked = false;
};

bool SameBox(const SWindowBox& a, const SWindowBox& b);
// Whether the area shows the colour anywhere, as small text draws it (smoothed towards its background).
bool ShowsTextOf(uint32_t colour, const SWindowBox& area);
// The guide's column, in the middle of its window; empty while no guide is viewable.
SWindowBox GuideColumn();
// The guide's options in the area, from the top, between the widths.
std::vector<SGuideOption> GuideOptionsIn(const SWindowBox& area, int minWidth, int maxWidth);
// The lowest row of the area that shows a chosen option, or the area's top when none shows.
int BelowTheLastChoice(const SWindowBox& area);
// The guide's course lists open one level at a time: the level's first option under the last choice, open and not
// chosen yet, once the guide shows it; a fatal failure names the level when none comes.
// The cloud source of the list bar in bar shows its chapter choice under its header while it is open (opened first
// when it is not); a click on the choice opens the course guide, whose column comes back in column.
void OpenTheGuideFromTheListBar(const SWindowBox& bar, SWindowBox& column);
// The chosen chapter or section (what) opens the guide's create button in the column; its click creates the course,
// and the guide goes.
void CreateTheCourseFromTheGuide(const SWindowBox& column, const char* what);
void AwaitTheNextGuideLevel(const SWindowBox& courses, const char* level, SWindowBox& box);

}  // namespace orva::test::road
