// The lesson's show: the teacher uses the show's tools again and in her own
// order, as in front of a class, through XTest and the window manager only,
// on the road's world. Each step states what she must see and leaves a
// screenshot; a step that fails leaves the world usable for the next: what it
// left over the show is put away, and a program that died, or whose show or
// frame could not be brought back, is started anew with the lesson. A step
// that needs the first show of a run starts the program anew itself.
#include <gtest/gtest.h>

#include "tests/road/lesson_show.h"

namespace orva::test::road {
namespace {

// The spotlight over the show: the teacher drags its zoom handle outward and the light grows, with the program
// alive; she drags the light across the dimmed screen, and its close puts it away, the show still on.
TEST_F(LessonShow, Step01_TheSpotlightsHandleGrowsTheLightWhichMovesAndCloses) {
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  Desk().ClickAt(InteractCellAtX(kSpotlightCell), InteractCellAtY(kSpotlightCell));
  SWindowBox handle{};
  ASSERT_TRUE(Desk().WaitUntil([&] { return (handle = ZoomHandle()).width > 0; }, kStep))
      << "the spotlight's tile showed no light with its zoom handle; at the tile: "
      << Desk().DescribeWindowsAt(InteractCellAtX(kSpotlightCell), InteractCellAtY(kSpotlightCell));
  Desk().Screenshot("spotlight");
  const int middleX = kProjectorMiddleX, middleY = kProjectorMiddleY;
  const auto reach = [&](const SWindowBox& at) { return std::hypot(MiddleX(at) - middleX, MiddleY(at) - middleY); };
  const double before = reach(handle);

  Drag(MiddleX(handle), MiddleY(handle), MiddleX(handle) + kHandleDrag, MiddleY(handle) + kHandleDrag);
  SWindowBox grown{};
  const bool moved = Desk().WaitUntil([&] {
    grown = ZoomHandle();
    return !TheProgramRuns() || (grown.width > 0 && reach(grown) > before + kHandleDrag);
  }, kStep);
  ASSERT_TRUE(TheProgramRuns()) << "the program died as the spotlight's handle was dragged: " << HowTheProgramEnded();
  Desk().Screenshot("spotlight-grown");
  ASSERT_TRUE(moved) << "the light did not grow: its handle lies " << reach(grown) << " pixels from its middle, "
                     << before << " before the drag";

  // The light's middle follows the drag across the dim; the handle with it, on the same side of the light.
  const int fromX = kProjector.x + 1700, fromY = 150;
  Drag(fromX, fromY, fromX + kLightDrag, fromY);
  SWindowBox followed{};
  EXPECT_TRUE(Desk().WaitUntil([&] {
    followed = ZoomHandle();
    return followed.width > 0 && std::abs(MiddleX(followed) - (MiddleX(grown) + kLightDrag)) <= 4 &&
           std::abs(MiddleY(followed) - MiddleY(grown)) <= 4;
  }, kStep)) << "the light did not follow the drag: its handle is at " << MiddleX(followed) << ","
             << MiddleY(followed) << ", " << MiddleX(grown) << "," << MiddleY(grown) << " before; "
             << HowTheProgramEnded();
  Desk().Screenshot("spotlight-moved");

  // The handle sits 3 pixels inside the circle on its diagonal: the light's radius from the handle.
  const int lightMiddleX = middleX + kLightDrag;
  const int radius = static_cast<int>(std::lround((MiddleX(followed) - lightMiddleX + 3) * std::sqrt(2.0)));
  const int closeX = lightMiddleX + radius + kSpotlightToolsFromLight + kSpotlightToolWidth / 2;
  Desk().ClickAt(closeX, middleY + kSpotlightCloseBelowMiddle);
  EXPECT_TRUE(Desk().WaitUntil([] { return ZoomHandle().width == 0; }, kStep))
      << "the spotlight's close left the light on the show; at the close: "
      << Desk().DescribeWindowsAt(closeX, middleY + kSpotlightCloseBelowMiddle) << "; " << HowTheProgramEnded();
  EXPECT_GT(radius, kSpotlightStartRadius) << "the light did not keep its grown size";
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the spotlight ended the show";
  EndTheShowFromTheBar(bar);
}

// While a drawing tool is chosen no drag reaches the show: the pen draws, the eraser takes only the stroke it passes
// over, the pen draws again, and the ink stays across every switch of tools, until "clean ink" takes it all, which
// acts once and is not left chosen. Escape with the pen chosen ends the show, or first puts the pen down.
TEST_F(LessonShow, Step02_ThePenDrawsAgainAfterTheEraserAndNoDragTurnsTheSlide) {
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  const Window show = Desk().ClientIn(Desk().WaitForWindowCovering(kProjector, kStep));
  const int slide = Road().office.ShowSlide();
  const int entered = Road().office.ShowSlidesEntered();
  const auto showStill = [&] { return Road().office.ShowSlide() == slide && Road().office.ShowSlidesEntered() == entered; };

  const Window panel = ChooseThePen();
  ASSERT_NE(panel, None) << "the pen opened no drawing panel over the show";
  DrawAcross(kFirstStrokeY);
  DrawAcross(kSecondStrokeY);
  EXPECT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kFirstStrokeY)) && InkAcross(BandAt(kSecondStrokeY)); },
                               kStep))
      << "the pen's strokes do not show: " << InkIn(BandAt(kFirstStrokeY)) << " and " << InkIn(BandAt(kSecondStrokeY));
  Desk().Screenshot("two-strokes");

  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarEraserRow));
  EXPECT_FALSE(Desk().WaitUntil([] { return !InkAcross(BandAt(kSecondStrokeY)); }, kAtOnce))
      << "choosing the eraser took the ink away: " << InkIn(BandAt(kSecondStrokeY));
  Drag(kEraserFromX, kFirstStrokeY, kEraserToX, kFirstStrokeY);
  const SWindowBox erased{kEraserFromX, kFirstStrokeY - 4, kEraserToX - kEraserFromX, 9};
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kPenInk, erased).width == 0; }, kStep))
      << "the eraser left the ink it passed over: " << InkIn(erased);
  Desk().Screenshot("stroke-erased");
  EXPECT_TRUE(InkAcross(BandAt(kSecondStrokeY))) << "the eraser took the stroke it did not pass over: "
                                                 << InkIn(BandAt(kSecondStrokeY));
  EXPECT_TRUE(showStill()) << "the eraser's drag reached the show: " << WhereTheShowIs();

  // Meanwhile the show took the keyboard back, as after a click of hers that reached it: the window manager keeps a
  // full screen window that has it in front of the others, and the pen's panel must come over it all the same.
  Desk().Activate(show);
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(show); }, kStep))
      << "the show did not take the keyboard: it is in " << Desk().DescribeFocus();
  const Window panelAgain = ChooseThePen();
  ASSERT_NE(panelAgain, None) << "the pen chosen again opened no drawing panel";
  DrawAcross(kStrokeY);
  EXPECT_TRUE(Desk().WaitUntil([] { return InkAcross(kStrokeBand); }, kStep))
      << "the pen chosen again draws nothing: " << InkIn(kStrokeBand) << "; " << WhereTheShowIs();
  Desk().Screenshot("drawn-again");
  EXPECT_TRUE(InkAcross(BandAt(kSecondStrokeY))) << "the ink went as the pen was chosen again: "
                                                 << InkIn(BandAt(kSecondStrokeY));
  EXPECT_TRUE(showStill()) << "the pen's drag reached the show: " << WhereTheShowIs();

  // The row as it shows unchosen, with the pointer away from it, over the same slide and panel.
  Desk().MoveTo(kProjectorMiddleX, kProjectorMiddleY);
  const std::vector<uint32_t> cleanRowUnchosen = Desk().ColoursIn(BarRow(kBarCleanInkRow));
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarCleanInkRow));
  EXPECT_TRUE(Desk().WaitUntil([] { return Desk().LongestRunOf(kPenInk, kProjector).width == 0; }, kStep))
      << "clean ink left ink on the show: " << InkIn(kStrokeBand);
  Desk().MoveTo(kProjectorMiddleX, kProjectorMiddleY);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().ColoursIn(BarRow(kBarCleanInkRow)) == cleanRowUnchosen; }, kStep))
      << "clean ink stays shown as chosen after it acted";
  Desk().Screenshot("ink-cleaned");

  // Escape with the pen chosen: the show ends, or the pen is put down first and a second Escape ends it. Put down,
  // the panel stays over the show, clear, to keep the ink, and lets the pointer through to the show.
  Desk().PressKey(XK_Escape);
  const auto showEnded = [] { return Road().office.ShowSlide() == 0; };
  const Window panelTop = Desk().TopLevelOf(panelAgain);
  const auto panelTakesThePointer = [&] {
    return Desk().Viewable(panelAgain) && Desk().TopLevelOf(Desk().WindowAt(kStrokeFromX, kStrokeY)) == panelTop;
  };
  const bool penDown = Desk().WaitUntil([&] { return showEnded() || !panelTakesThePointer(); }, kStep);
  ASSERT_TRUE(penDown) << "Escape with the pen chosen did nothing: " << WhereTheShowIs();
  if (!showEnded()) {
    EndTheShowWithEscape();
    EXPECT_TRUE(Desk().WaitUntil(showEnded, kStep)) << "Escape after the pen was put down: " << WhereTheShowIs();
  }
}

// The first show of a run, ended by Escape: the frame comes back maximised over the work area.
TEST_F(LessonShow, Step03a_TheFirstShowEndedByEscapeGivesTheFrameBackMaximised) {
  ASSERT_NO_FATAL_FAILURE(StartAFreshRun());
  const SWindowBox place = Desk().BoxOf(Road().frame);
  ASSERT_NE(ShowWithTheBar(), None);
  EndTheShowWithEscape();
  ExpectTheFrameBackAt(place, "the first show ended by Escape");
}

TEST_F(LessonShow, Step03b_TheFirstShowEndedFromTheBarGivesTheFrameBackMaximised) {
  ASSERT_NO_FATAL_FAILURE(StartAFreshRun());
  const SWindowBox place = Desk().BoxOf(Road().frame);
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  EndTheShowFromTheBar(bar);
  ExpectTheFrameBackAt(place, "the first show ended from the bar");
}

// She steps out to the desktop from the bar and back through the desktop bar's way back, then ends with Escape.
TEST_F(LessonShow, Step03c_TheFirstShowAfterTheDesktopAndBackGivesTheFrameBackMaximised) {
  ASSERT_NO_FATAL_FAILURE(StartAFreshRun());
  const SWindowBox place = Desk().BoxOf(Road().frame);
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarReturnToDesktopRow));
  const Window desktopBar = Desk().WaitForWindow("CDesktopInstrumentUI", kWindow);
  ASSERT_NE(desktopBar, None) << "return to desktop opened no desktop bar";
  Desk().Screenshot("on-the-desktop");
  Desk().ClickAt(kDesktopBarReturnX, kDesktopBarReturnY);
  ASSERT_TRUE(Desk().WaitForGone(desktopBar, kStep)) << "the desktop bar's way back left it; at the click: "
                                                     << Desk().DescribeWindowsAt(kDesktopBarReturnX, kDesktopBarReturnY);
  ASSERT_NE(Desk().WaitForWindow("CScreenInstrumentUI", kWindow), None) << "the bar did not come back over the show";
  EndTheShowWithEscape();
  ExpectTheFrameBackAt(place, "the first show, left for the desktop and back, ended by Escape");
}

// The team picker opened and put away over the first show of a run, which Escape then ends.
TEST_F(LessonShow, Step03d_TheFirstShowAfterTheTeamPickerGivesTheFrameBackMaximised) {
  ASSERT_NO_FATAL_FAILURE(StartAFreshRun());
  const SWindowBox place = Desk().BoxOf(Road().frame);
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  ASSERT_TRUE(OpenTheInteractiveTools(kTeamPickerCell)) << "the interactive tools did not open";
  Desk().ClickAt(InteractCellX(kTeamPickerCell), kInteractCellY);
  const Window picker = Desk().WaitForWindow("CRandomTeamUI", kWindow);
  ASSERT_NE(picker, None) << "the team picker's tile opened no picker";
  const Window noRoster = Desk().WaitForWindow("MessageBox", kWindow);
  ASSERT_NE(noRoster, None) << "the picker said nothing of the missing roster";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(noRoster); }, kStep))
      << "the picker's message has no keyboard; it is in " << Desk().DescribeFocus();
  Desk().PressKey(XK_Return);
  ASSERT_TRUE(Desk().WaitForGone(picker, kStep)) << "the team picker stayed over the show";
  EndTheShowWithEscape();
  ExpectTheFrameBackAt(place, "the first show with the team picker, ended by Escape");
}

// She moved and resized the frame through the window manager before the show: it comes back there, that size.
TEST_F(LessonShow, Step03e_AFrameResizedBeforeTheFirstShowComesBackAtItsPlaceAndSize) {
  ASSERT_NO_FATAL_FAILURE(StartAFreshRun());
  Desk().AskToMoveAndResize(Road().frame, kResizedFrame);
  SWindowBox place{};
  ASSERT_TRUE(Desk().WaitUntil([&] { return SameBox(place = Desk().BoxOf(Road().frame), kResizedFrame); }, kWindow))
      << "the window manager left the frame at " << Described(place);
  Desk().Screenshot("frame-resized");
  ASSERT_TRUE(Desk().WaitUntil([] { return Desk().WaitForWindow("ShadeWindow", milliseconds(0)) == None; }, kWindow))
      << "the loading shade lay over the resized frame and stayed";
  ASSERT_NE(ShowWithTheBar(), None);
  EndTheShowWithEscape();
  ExpectTheFrameBackAt(kResizedFrame, "the first show of a resized frame, ended by Escape");
}

// The pen's drawing panel over a slide of known colours: the slide's colours still show through it, the panel taking
// the pen everywhere a shade darker at most.
TEST_F(LessonShow, Step04a_ThePensPanelLetsTheSlideShowThrough) {
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, kProjector);
  ASSERT_GT(title.width, 0) << "the slide's title does not show through the bar";
  const int titleX = MiddleX(title);
  ASSERT_NE(ChooseThePen(), None) << "the pen opened no drawing panel over the show";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Near(Desk().ColourAt(titleX, title.y), kTitleFill); }, kStep))
      << "the slide does not show through the drawing panel: its title shows " << Hex(Desk().ColourAt(titleX, title.y))
      << ", under " << Desk().DescribeWindowsAt(titleX, title.y);
  Desk().Screenshot("pen-over-the-slide");
}

// The magic pen's selection screen shows the slide as it was, with its hint, until Escape puts it away.
TEST_F(LessonShow, Step04b_TheMagicPensScreenShowsTheSlideAndItsHint) {
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, kProjector);
  ASSERT_GT(title.width, 0) << "the slide's title does not show through the bar";
  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  Desk().ClickAt(InteractCellAtX(kMagicPenCell), InteractCellAtY(kMagicPenCell));
  const Window magicPen = Desk().WaitForWindow("CMagicPen_Main", kWindow);
  ASSERT_NE(magicPen, None) << "the magic pen's tile opened no magic pen; at the tile: "
                            << Desk().DescribeWindowsAt(InteractCellAtX(kMagicPenCell), InteractCellAtY(kMagicPenCell))
                            << "; " << WhereTheShowIs();
  EXPECT_TRUE(Desk().WaitUntil([] { return Desk().LongestRunOf(kMagicPenHint, kProjector).width >= kMagicPenHintWidth - 8; },
                               kStep))
      << "the magic pen's screen shows no hint; its middle shows " << Hex(Desk().ColourAt(kProjectorMiddleX, kProjectorMiddleY));
  EXPECT_GT(Desk().LongestRunOf(kTitleFill, kProjector).width, title.width / 2)
      << "the magic pen's screen does not show the slide: its title shows "
      << Hex(Desk().ColourAt(MiddleX(title), title.y));
  Desk().Screenshot("magic-pen-screen");
  // She drags a box over the title: its zoom view comes, and Escape there ends the magic pen.
  Drag(title.x + 20, title.y + 10, title.x + title.width / 3, title.y + 120);
  const Window zoom = Desk().WaitForWindow("MagicPen_View", kWindow);
  ASSERT_NE(zoom, None) << "the box dragged over the magic pen's screen opened no zoom view";
  Desk().Screenshot("magic-pen-zoom");
  if (!Desk().WaitUntil([&] { return Desk().HasKeyboard(zoom); }, kStep)) Desk().Activate(zoom);
  Desk().PressKey(XK_Escape);
  EXPECT_TRUE(Desk().WaitForGone(magicPen, kStep) && Desk().WaitForGone(zoom, kStep))
      << "Escape in the zoom view left the magic pen; the keyboard is in " << Desk().DescribeFocus();
}

// The deck opened again from the file manager lays the loading shade over the frame until the office has it: the
// shade darkens the frame, whose slide still shows under it.
TEST_F(LessonShow, Step04c_TheLoadingShadeLeavesTheFrameSeen) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, frame);
  ASSERT_GT(title.width, 0) << "the frame shows no slide title";
  const int x = MiddleX(title), y = title.y;
  // Under the shade the title shows darker than it is, and still blue, not black.
  const auto bluish = [](uint32_t c) { return (c & 0xFF) > ((c >> 16) & 0xFF) + 0x10; };
  bool shaded = false, seenThrough = false;
  uint32_t seen = 0;
  // The program turns an open within three seconds of the last away, as a double-click come twice: the teacher
  // double-clicks the file again. The shade lies there only while the office opens, and shows once it has drawn
  // itself: each look counts once the title no longer shows as it is.
  for (int attempt = 0; attempt < kHandOverTries && !seenThrough; ++attempt) {
    OpenFromTheFileManager(Road().lessons / "lesson.pptx");
    bool shadeCame = false;
    Desk().WaitUntil([&] {
      if (Desk().WaitForWindow("ShadeWindow", milliseconds(0)) == None) return shadeCame;
      shadeCame = true;
      const uint32_t now = Desk().ColourAt(x, y);
      if (Near(now, kTitleFill)) return false;
      if (!shaded) Desk().Screenshot("loading-shade-over-the-frame");
      shaded = true;
      seen = now;
      seenThrough = bluish(seen);
      return seenThrough;
    }, kOfficeAnswer);
  }
  ASSERT_TRUE(shaded) << "no loading shade showed over the frame";
  EXPECT_TRUE(seenThrough) << "the loading shade hides the frame: under it the slide's title shows " << Hex(seen);
  EXPECT_TRUE(Desk().WaitUntil(TheLastOpenHasEnded, kOfficeAnswer)) << "the open's shade never went";
}

// The bar's exit question dims the show over the pen's panel, the pen put down and its stroke kept: the panel is
// clear but for the ink, and the slide shows under the question's shade darker and still blue, not black.
TEST_F(LessonShow, Step04d_TheExitQuestionsShadeOverThePensPanelLeavesTheSlideSeen) {
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, kProjector);
  ASSERT_GT(title.width, 0) << "the slide's title does not show through the bar";
  ASSERT_NE(ChooseThePen(), None) << "the pen opened no drawing panel over the show";
  DrawAcross(kStrokeY);
  ASSERT_TRUE(Desk().WaitUntil([] { return InkAcross(kStrokeBand); }, kStep)) << "the pen drew nothing";
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarArrowRow));
  ASSERT_TRUE(Desk().WaitUntil([] { return Desk().TopLevelOf(Desk().WindowAt(kProjectorMiddleX, kProjectorMiddleY)) !=
                                           Desk().TopLevelOf(Desk().WaitForWindow("CPanelWindowUI", milliseconds(0))); },
                               kStep))
      << "the arrow left the pen's panel taking the pointer: " << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
  Desk().ClickAt(kBarColumnMiddleX, kBarExitRowY);
  const Window question = Desk().WaitForWindow("MessagePPTStop", kWindow);
  ASSERT_NE(question, None) << "the bar's exit asked nothing";
  const int x = MiddleX(title), y = title.y;
  const auto bluish = [](uint32_t c) { return (c & 0xFF) > ((c >> 16) & 0xFF) + 0x10; };
  uint32_t seen = 0;
  const bool seenThrough = Desk().WaitUntil([&] {
    seen = Desk().ColourAt(x, y);
    return !Near(seen, kTitleFill) && bluish(seen);
  }, kStep);
  Desk().Screenshot("exit-question-over-the-pens-panel");
  EXPECT_TRUE(seenThrough) << "the exit question's shade hides the show: under it the slide's title shows "
                           << Hex(seen) << ", under " << Desk().DescribeWindowsAt(x, y);
  EXPECT_TRUE(TheStrokeShowsUnderTheShade()) << "the teacher's stroke went under the exit question's shade; at the "
                                             << "stroke: " << Desk().DescribeWindowsAt(kStrokeFromX, kStrokeY);
  const SWindowBox asked = Desk().BoxOf(question);
  Desk().ClickAt(asked.x + asked.width / 2 + kStopYesFromMiddleX, asked.y + asked.height / 2 + kStopYesFromMiddleY);
  EXPECT_TRUE(WaitForShowSlide(0)) << "the question's yes left the show on slide " << Road().office.ShowSlide();
}

// Back from the desktop with her stroke kept, Escape asks the same question as the bar's exit, and her stroke stays
// in sight under its shade as under the bar's; her no gives the show back with the stroke.
TEST_F(LessonShow, Step04e_BackFromTheDesktopEscapesQuestionLeavesTheStrokeSeen) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, kProjector);
  ASSERT_GT(title.width, 0) << "the slide's title does not show through the bar";
  const Window panel = ChooseThePen();
  ASSERT_NE(panel, None) << "the pen opened no drawing panel over the show";
  DrawAcross(kStrokeY);
  ASSERT_TRUE(Desk().WaitUntil([] { return InkAcross(kStrokeBand); }, kStep)) << "the pen drew nothing";
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarArrowRow));
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarReturnToDesktopRow));
  const Window desktopBar = Desk().WaitForWindow("CDesktopInstrumentUI", kWindow);
  ASSERT_NE(desktopBar, None) << "return to desktop opened no desktop bar";
  Desk().ClickAt(kDesktopBarReturnX, kDesktopBarReturnY);
  ASSERT_TRUE(Desk().WaitForGone(desktopBar, kStep)) << "the desktop bar's way back left it";
  ASSERT_TRUE(Desk().WaitUntil([] { return InkAcross(kStrokeBand); }, kStep)) << "the stroke did not come back";
  const Window bar = Desk().WaitForWindow("CScreenInstrumentUI", kWindow);
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(bar) || Desk().HasKeyboard(panel); }, kStep))
      << "the keyboard is not with the program's windows over the show: in " << Desk().DescribeFocus();
  Desk().PressKey(XK_Escape);
  const Window question = Desk().WaitForWindow("MessagePPTStop", kWindow);
  ASSERT_NE(question, None) << "Escape asked nothing";
  ASSERT_TRUE(Desk().WaitUntil([&] { return !Near(Desk().ColourAt(MiddleX(title), title.y), kTitleFill); }, kStep))
      << "no shade came over the show";
  const bool seen = TheStrokeShowsUnderTheShade();
  Desk().Screenshot("escapes-question-back-from-the-desktop");
  EXPECT_TRUE(seen) << "the teacher's stroke went under the question's shade; at the stroke: "
                    << Desk().DescribeWindowsAt(kStrokeFromX, kStrokeY);
  const SWindowBox asked = Desk().BoxOf(question);
  Desk().ClickAt(asked.x + asked.width / 2 + kStopNoFromMiddleX, asked.y + asked.height / 2 + kStopYesFromMiddleY);
  ASSERT_TRUE(Desk().WaitForGone(question, kStep)) << "her no left the question";
  EXPECT_TRUE(Desk().WaitUntil([] { return InkAcross(kStrokeBand); }, kStep)) << "the stroke did not come back";
  EXPECT_NE(Road().office.ShowSlide(), 0) << "her no ended the show";
}

// Back from the desktop, the show covers its monitor again as it did, without the window manager's title bar.
TEST_F(LessonShow, Step05_BackFromTheDesktopTheShowCoversItsMonitorWithoutATitleBar) {
  const SWindowBox place = Desk().BoxOf(Road().frame);
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarReturnToDesktopRow));
  const Window desktopBar = Desk().WaitForWindow("CDesktopInstrumentUI", kWindow);
  ASSERT_NE(desktopBar, None) << "return to desktop opened no desktop bar";
  Desk().ClickAt(kDesktopBarReturnX, kDesktopBarReturnY);
  ASSERT_TRUE(Desk().WaitForGone(desktopBar, kStep)) << "the desktop bar's way back left it";
  const Window barBack = Desk().WaitForWindow("CScreenInstrumentUI", kWindow);
  ASSERT_NE(barBack, None) << "the bar did not come back over the show";
  // The show is the lowest window over the monitor that is not the bar: its window manager's frame and its own
  // window both the monitor's box, so no title bar or border is drawn round it.
  Window show = None, client = None;
  SWindowBox framed{}, own{};
  const bool whole = Desk().WaitUntil([&] {
    show = Desk().WaitForWindowCovering(kProjector, milliseconds(0));
    if (show == Desk().TopLevelOf(Desk().WaitForWindow("CScreenInstrumentUI", milliseconds(0)))) show = None;
    if (show == None) return false;
    client = Desk().ClientIn(show);
    framed = Desk().BoxOf(show);
    own = Desk().BoxOf(client);
    return SameBox(framed, kProjector) && SameBox(own, kProjector);
  }, kStep);
  Desk().Screenshot("show-back-from-the-desktop");
  EXPECT_TRUE(whole) << "back from the desktop the show is not full screen: "
                     << (show == None ? "no window but the bar covers the projector"
                                      : "its frame is " + Described(framed) + ", its window " + Described(own))
                     << "; at the middle: " << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the way back ended the show";
  EndTheShowWithEscape();
  ExpectTheFrameBackAt(place, "a show left for the desktop and back, ended by Escape");
}

// F5, a teacher's reflex, in the office's view of the slide: the program's own show with its bar and pager.
TEST_F(LessonShow, Step06a_F5InTheOfficesViewStartsTheShowWithItsTools) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const Window view = Desk().WindowAt(frame.x + frame.width / 3, frame.y + frame.height / 2);
  // A click into the slide that left the keyboard elsewhere is given again, as the teacher would.
  Desk().WaitUntil([&] {
    ClickIntoTheSlide();
    return Desk().WaitUntil([&] { return Desk().HasKeyboard(view); }, kAtOnce);
  }, kStep);
  ASSERT_TRUE(Desk().HasKeyboard(view)) << "the click into the slide left the keyboard in " << Desk().DescribeFocus()
                                        << "; at the click: "
                                        << Desk().DescribeWindowsAt(frame.x + frame.width / 3, frame.y + frame.height / 2);
  ExpectF5ToStartTheShowWithItsTools(view, "in the office's view");
}

// The window manager gives the frame the keyboard, as a teacher's click on its task-bar entry: the caption's empty
// middle would start a move of the frame instead.
TEST_F(LessonShow, Step06b_F5WithTheFrameFocusedStartsTheShowWithItsTools) {
  Desk().Activate(Road().frame);
  ExpectF5ToStartTheShowWithItsTools(Road().frame, "in the frame");
}

// The blackboard opened over the show lies over the bar: its close and its template picker are its own where the
// teacher clicks, and its close puts it away without turning the slide.
TEST_F(LessonShow, Step07_TheBlackboardsControlsLieOverTheShowsAndItsCloseClosesIt) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  Desk().ClickAt(InteractCellAtX(kBlackboardCell), InteractCellAtY(kBlackboardCell));
  Window board = None;
  SWindowBox box{};
  ASSERT_TRUE(Desk().WaitUntil([&] {
    board = Desk().WaitForWindow("CBlackBoarderUI", milliseconds(0));
    return board != None && SameBox(box = Desk().BoxOf(board), kProjector);
  }, kWindow)) << "the blackboard's tile laid no blackboard over the show's monitor; it is " << Described(box);
  const Window boardTop = Desk().TopLevelOf(board);
  const auto boardsOwn = [&](int x, int y) { return Desk().TopLevelOf(Desk().WindowAt(x, y)) == boardTop; };
  const int slide = Road().office.ShowSlide();
  const int closeX = box.x + box.width - kBoardCloseFromRight, buttonsY = box.y + box.height - kBoardButtonsFromBottom;

  const int templateX = box.x + box.width - kBoardTemplateButtonFromRight;
  for (const auto& [button, x] : {std::pair{"previous page", box.x + kBoardPreviousPageFromLeft},
                                  std::pair{"next page", box.x + kBoardNextPageFromLeft},
                                  std::pair{"template", templateX}, std::pair{"close", closeX}}) {
    EXPECT_TRUE(boardsOwn(x, buttonsY)) << "the blackboard's " << button << " button is covered: "
                                        << Desk().DescribeWindowsAt(x, buttonsY);
  }
  Desk().ClickAt(templateX, buttonsY);
  const SWindowBox picker{box.x + kTemplatePickerInBoard.x, box.y + kTemplatePickerInBoard.y,
                          kTemplatePickerInBoard.width, kTemplatePickerInBoard.height};
  const std::vector<uint32_t> closedPicker = Desk().ColoursIn(picker);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().ColoursIn(picker) != closedPicker; }, kStep))
      << "the template button showed no picker";
  Desk().Screenshot("blackboard-template-picker");
  for (const auto& [x, y] : {std::pair{MiddleX(picker), MiddleY(picker)}, std::pair{MiddleX(picker), picker.y + 8},
                             std::pair{MiddleX(picker), picker.y + picker.height - 8},
                             std::pair{picker.x + 8, MiddleY(picker)},
                             std::pair{picker.x + picker.width - 8, MiddleY(picker)}}) {
    EXPECT_TRUE(boardsOwn(x, y)) << "the template picker is covered at " << x << "," << y << ": "
                                 << Desk().DescribeWindowsAt(x, y);
  }
  // Away from the picker, so that it folds, and then onto the close.
  Desk().ClickAt(MiddleX(box), box.y + box.height / 3);
  Desk().Screenshot("blackboard");
  EXPECT_TRUE(boardsOwn(closeX, buttonsY)) << "the blackboard's close is covered: " << Desk().DescribeWindowsAt(closeX, buttonsY);
  Desk().ClickAt(closeX, buttonsY);
  EXPECT_TRUE(Desk().WaitForGone(board, kStep)) << "the close left the blackboard; at the close: "
                                                << Desk().DescribeWindowsAt(closeX, buttonsY);
  EXPECT_EQ(Road().office.ShowSlide(), slide) << "the click on the blackboard's close turned the slide";
}

// The compasses, the ruler and the dice from the bar's subject tools: each shows its tool or tells the teacher which
// program is missing, and leaves no child of the program unreaped.
TEST_F(LessonShow, Step08_EachSubjectToolShowsItselfOrSaysWhatIsMissingAndLeavesNoUnreapedChild) {
  for (const SSubjectTool& tool : kSubjectTools) {
    SCOPED_TRACE(tool.name);
    ASSERT_NO_FATAL_FAILURE(TryTheSubjectTool(tool));
    BringTheWorldBack();
    if (!TheProgramRuns()) {
      ASSERT_NO_FATAL_FAILURE(StartAnewWithTheLesson());
    }
  }
}

}  // namespace
}  // namespace orva::test::road
