// The bar over the show: stepping and ending it, the pen, the timer and team picker, the subject tools,
// and the bar kept over the office's show.
#include "tests/road/teacher_road.h"

namespace orva::test::road {
namespace {

TEST_F(TeacherRoad, Step09_TheToolBarComesOverTheShowStepsItAndEndsIt) {
  Window bar = StartTheShowWithItsBar();
  ASSERT_NE(bar, None);
  SWindowBox box{};
  EXPECT_TRUE(Desk().WaitUntil([&] {
    // Its X window may still be made anew (see StartTheShowWithItsBar).
    bar = Desk().WaitForWindow("CScreenInstrumentUI", std::chrono::milliseconds(0));
    box = Desk().BoxOf(bar);
    return box.x == kProjector.x && box.y == kProjector.y && box.width == kProjector.width &&
           box.height == kProjector.height;
  }, kStep)) << "the bar is at " << box.x << "," << box.y << " " << box.width << "x" << box.height;
  Desk().Screenshot("tool-bar-over-the-show");
  ASSERT_TRUE(OpenTheBarsLeftColumn()) << "the handle did not open the left column";
  Desk().Screenshot("tool-bar-left-column");
  Desk().ClickAt(kBarColumnMiddleX, kBarNextSlideY);
  EXPECT_TRUE(WaitForShowSlide(2)) << "the bar's next-slide button: the office shows slide " << Road().office.ShowSlide();
  EndTheShowFromTheBar(bar);
}

// The teacher takes the bar's pen and draws across the show: the ink follows the pen while the button is held,
// stays on the see-through panel over the slide once it is let go, and the bar's clean takes it away again.
TEST_F(TeacherRoad, Step09b_ThePenOfTheBarDrawsOverTheShowAndItsCleanTakesTheInkAway) {
  const Window bar = StartTheShowWithItsBar();
  ASSERT_NE(bar, None);
  ASSERT_TRUE(OpenTheBarsLeftColumn()) << "the handle did not open the left column";
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, kProjector);
  ASSERT_GT(title.width, 0) << "the slide's title does not show through the bar";
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarPenRow));
  const Window panel = Desk().WaitForWindow("CPanelWindowUI", kWindow);
  ASSERT_NE(panel, None) << "the pen opened no drawing panel over the show";
  // The panel takes the pen everywhere, so it is not quite clear: the title shows a shade darker.
  const int titleX = title.x + title.width / 2;
  EXPECT_TRUE(Desk().WaitUntil([&] { return Near(Desk().ColourAt(titleX, title.y), kTitleFill); }, kStep))
      << "the slide does not show through the drawing panel: its title shows " << std::hex
      << Desk().ColourAt(titleX, title.y) << ", under " << Desk().DescribeWindowsAt(titleX, title.y);
  Desk().Screenshot("pen-panel-over-the-show");

  Desk().PressAt(kStrokeFromX, kStrokeY);
  const Window overlay = Desk().WaitForWindow("CPanelCaseWnd", kWindow);
  for (int move = 1; move <= kStrokeMoves; ++move) {
    Desk().MoveTo(kStrokeFromX + (kStrokeToX - kStrokeFromX) * move / kStrokeMoves, kStrokeY);
  }
  const bool inkWhileDrawing = Desk().WaitUntil([&] { return InkAcrossTheStroke(); }, kStep);
  Desk().Screenshot("pen-stroke-while-drawing");
  Desk().Release();
  ASSERT_NE(overlay, None) << "no ink overlay came under the pen; at the stroke: "
                           << Desk().DescribeWindowsAt(kStrokeFromX, kStrokeY);
  EXPECT_TRUE(inkWhileDrawing) << "the ink does not follow the pen; the stroke's middle shows " << std::hex
                               << Desk().ColourAt((kStrokeFromX + kStrokeToX) / 2, kStrokeY);
  EXPECT_TRUE(Desk().WaitForGone(overlay, kStep)) << "the ink overlay stayed after the stroke";
  EXPECT_TRUE(Desk().WaitUntil([&] { return InkAcrossTheStroke(); }, kStep))
      << "the stroke did not stay over the show; its middle shows " << std::hex
      << Desk().ColourAt((kStrokeFromX + kStrokeToX) / 2, kStrokeY);
  Desk().Screenshot("pen-stroke-over-the-show");
  EXPECT_EQ(Road().office.ShowSlide(), 1) << "drawing stepped the show";

  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarCleanInkRow));
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kPenInk, kStrokeBand).width == 0; }, kStep))
      << "the bar's clean left the ink on the show";
  EndTheShowFromTheBar(bar);
  EXPECT_TRUE(Desk().WaitForGone(panel, kStep)) << "the drawing panel stayed after the show";
}

// From the bar's interactive tools the teacher opens the classroom timer over the show and closes it with its
// button, then opens the team picker, which says that no class roster is there (the road has no cloud), and the
// teacher's Return puts both away.
TEST_F(TeacherRoad, Step09c_TheTimerAndTheTeamPickerOpenFromTheBarOverTheShowAndClose) {
  const Window bar = StartTheShowWithItsBar();
  ASSERT_NE(bar, None);
  ASSERT_TRUE(OpenTheBarsLeftColumn()) << "the handle did not open the left column";
  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  Desk().Screenshot("interactive-tools");
  Desk().ClickAt(InteractCellX(kTimerCell), kInteractCellY);
  Window timer = Desk().WaitForWindow("TimerBox", kWindow);
  ASSERT_NE(timer, None) << "the timer's tile opened no timer; at the tile: "
                         << Desk().DescribeWindowsAt(InteractCellX(kTimerCell), kInteractCellY);
  // Its X window is made anew when it takes the see-through visual: the timer is the one whose title shows.
  Desk().WaitUntil([&] {
    timer = Desk().WaitForWindow("TimerBox", milliseconds(0));
    return timer != None && Desk().LongestRunOf(kTimerTitle, Desk().BoxOf(timer)).width > 0;
  }, kStep);
  ASSERT_NE(timer, None) << "the timer went again";
  const SWindowBox timerBox = Desk().BoxOf(timer);
  EXPECT_TRUE(timerBox.x >= kProjector.x && timerBox.x + timerBox.width <= kProjector.x + kProjector.width)
      << "the timer is not on the show's monitor but at " << timerBox.x << "," << timerBox.y;
  // The bar goes back on top of its band every two seconds (Step09s), over the timer too where they overlap.
  const Window atTimer = Desk().WindowAt(timerBox.x + timerBox.width / 2, timerBox.y + timerBox.height / 2);
  EXPECT_TRUE(atTimer == timer || atTimer == Desk().WaitForWindow("CScreenInstrumentUI", milliseconds(0)))
      << "the timer is not over the show: " << Desk().DescribeWindowsAt(timerBox.x + timerBox.width / 2,
                                                                          timerBox.y + timerBox.height / 2);
  Desk().Screenshot("timer-over-the-show");
  Desk().ClickAt(timerBox.x + timerBox.width - kTimerCloseFromRight, timerBox.y + kTimerTitleMiddle);
  EXPECT_TRUE(Desk().WaitForGone(timer, kStep)) << "the timer's close left it on the show";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kTimerTitle, timerBox).width == 0; }, kStep))
      << "the screen still shows the timer";

  ASSERT_TRUE(OpenTheInteractiveTools(kTeamPickerCell)) << "the interactive tools did not open again";
  Desk().ClickAt(InteractCellX(kTeamPickerCell), kInteractCellY);
  const Window picker = Desk().WaitForWindow("CRandomTeamUI", kWindow);
  ASSERT_NE(picker, None) << "the team picker's tile opened no picker; at the tile: "
                          << Desk().DescribeWindowsAt(InteractCellX(kTeamPickerCell), kInteractCellY);
  const Window noRoster = Desk().WaitForWindow("MessageBox", kWindow);
  ASSERT_NE(noRoster, None) << "the picker said nothing of the missing roster";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(noRoster); }, kStep))
      << "the picker's message has no keyboard; it is in " << Desk().DescribeFocus();
  Desk().Screenshot("team-picker-without-a-roster");
  Desk().PressKey(XK_Return);
  EXPECT_TRUE(Desk().WaitForGone(noRoster, kStep)) << "the message stayed";
  EXPECT_TRUE(Desk().WaitForGone(picker, kStep)) << "the team picker stayed over the show";
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the tools ended the show";
  EndTheShowFromTheBar(bar);
}

// The bar's subject tools list the catalogue; the compasses' tile needs the course player, which this computer
// does not have: the teacher is told so over the bar, in her language, and nothing starts, the show goes on.
TEST_F(TeacherRoad, Step09d_TheBarsSubjectToolsListTheCatalogueAndATilesToolNamesTheCoursePlayerItLacks) {
  const Window bar = StartTheShowWithItsBar();
  ASSERT_NE(bar, None);
  const SWindowBox icon = OpenTheSubjectToolsAndFindTheIcon(kCompassesIcon, "compasses");
  ASSERT_GT(icon.width, 0);
  Desk().Screenshot("subject-tools");
  const size_t toldBefore = Occurrences(LogText(Home()), kCoursePlayerMissing);
  Desk().ClickAt(icon.x + icon.width / 2, icon.y);
  EXPECT_NE(Desk().WaitForWindow("ScreenToast", kWindow), None) << "no notice came over the bar";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Occurrences(LogText(Home()), kCoursePlayerMissing) > toldBefore; }, kStep))
      << "the missing course player was not named";
  Desk().Screenshot("subject-tool-needs-the-course-player");
  EXPECT_FALSE(fs::exists(Road().world / "records" / "Lessoria.jsonl")) << "something stood in for the course player";
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the tool ended the show";
  EndTheShowFromTheBar(bar);
}

// Over the show, the subject tools' new-word tile opens the bar's new-word view with its search row.
TEST_F(TeacherRoad, Step09e_TheSubjectToolsNewWordTileOpensTheNewWordViewOverTheShow) {
  const Window bar = StartTheShowWithItsBar();
  ASSERT_NE(bar, None);
  const SWindowBox icon = OpenTheSubjectToolsAndFindTheIcon(kNewWordIcon, "new-word tile");
  ASSERT_GT(icon.width, 0);
  EXPECT_EQ(Desk().LongestRunOf(kNewWordSearchButton, kProjector).width, 0) << "the new-word view shows already";
  Desk().ClickAt(icon.x + icon.width / 2, icon.y);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kNewWordSearchButton, kProjector).width >= 30; }, kStep))
      << "the new-word tile did not open the new-word view with its search button";
  Desk().Screenshot("new-word-view");
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the tile ended the show";
  EndTheShowFromTheBar(bar);
}

// The bar puts the windows over the show, then itself, back on top every two seconds. With the show window made
// the active one again, as when the show takes the keyboard back, the bar is over it within one round; across three
// rounds it is never under it for longer, and the show keeps the keyboard and its slide.
TEST_F(TeacherRoad, Step09s_TheToolBarStaysOverTheOfficesShowAcrossItsUpkeep) {
  // The play button does nothing until the office's view is back in the frame after the last show; the teacher
  // presses it again until the show starts.
  ASSERT_TRUE(Desk().WaitUntil([&] {
    ClickInFrame(kPlayButtonX, kCaptionMiddle);
    return Desk().WaitUntil([] { return Road().office.ShowSlide() == 1; }, kPlayAnswer);
  }, kOfficeAnswer)) << "the office shows slide " << Road().office.ShowSlide();
  const Window bar = Desk().WaitForWindow("CScreenInstrumentUI", kWindow);
  ASSERT_NE(bar, None) << "no tool bar came over the show";
  // The lowest window covering the projector: the show, with the bar over it.
  const Window show = Desk().WaitForWindowCovering(kProjector, kOfficeAnswer);
  ASSERT_NE(show, None) << "no show window on the projector";
  ASSERT_NE(Desk().TopLevelOf(show), Desk().TopLevelOf(bar)) << "the bar is the lowest window on the projector";
  // The bar's X window as it is now: the window layer may make it anew (for its see-through pixels).
  const auto barNow = [&] { return Desk().WaitForWindow("CScreenInstrumentUI", milliseconds(0)); };
  const auto barOverShow = [&] {
    const Window now = barNow();
    return now != None && Desk().IsAbove(now, show);
  };
  ASSERT_TRUE(Desk().WaitUntil(barOverShow, kStep)) << "the bar is not over the show";

  Desk().Activate(show);
  Desk().WaitUntil([&] { return !barOverShow(); }, kUpkeepRound);
  EXPECT_TRUE(Desk().WaitUntil(barOverShow, kUpkeepRound))
      << "the show made active stays over the bar; at the middle: "
      << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point watchedUntil = Clock::now() + 3 * kUpkeepPeriod + kUpkeepPeriod / 4;
  std::optional<Clock::time_point> coveredSince;
  bool coveredTooLong = false;
  Desk().WaitUntil([&] {
    const Clock::time_point now = Clock::now();
    if (barOverShow()) {
      coveredSince.reset();
    } else if (!coveredSince) {
      coveredSince = now;
    } else if (now - *coveredSince > kUpkeepRound) {
      coveredTooLong = true;
    }
    return coveredTooLong || now >= watchedUntil;
  }, kStep);
  EXPECT_FALSE(coveredTooLong) << "the show stayed over the bar; at the middle: "
                               << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
  Desk().Screenshot("tool-bar-after-its-upkeep");
  EXPECT_EQ(Road().office.ShowSlide(), 1) << "the upkeep moved the show";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(show); }, kStep))
      << "the upkeep took the keyboard from the show; it is in " << Desk().DescribeFocus();
  Desk().PressKey(XK_Escape);
  EXPECT_TRUE(WaitForShowSlide(0)) << "the office still shows slide " << Road().office.ShowSlide();
  EXPECT_TRUE(Desk().WaitUntil([&] { return barNow() == None; }, kStep)) << "the bar stayed after the show";
}

// The caption's logo opens the help menu; its about entry lays the about page over the frame, and the page's
// close button takes it away again.

}  // namespace
}  // namespace orva::test::road
