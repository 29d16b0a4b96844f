// The lesson's show, again: the tools taken up after their own closes, the ink kept under the arrow and over
// the magic pen, the keys stepping the show under the pen, the magic pen's frozen screen. These steps come after
// those of show_road_test.cpp in the same run.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "tests/road/lesson_show.h"

namespace orva::test::road {
namespace {

// The pen's panel has a close button of its own in a 104x40 strip 16 pixels in from the show's corner
// (Skins/ScreenTool/PanelWindow.xml).
constexpr int kPanelCloseX = kProjector.x + 16 + 52;
constexpr int kPanelCloseY = 16 + 20;

// She closes the pen's panel by its own close and takes the pen again, twice: each time the pen draws, and none of
// her strokes reaches the show.
TEST_F(LessonShow, Step09_ThePenChosenAgainAfterThePanelsOwnCloseDraws) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  const int slide = Road().office.ShowSlide();
  const int entered = Road().office.ShowSlidesEntered();
  Window panel = ChooseThePen();
  ASSERT_NE(panel, None) << "the pen opened no drawing panel over the show";
  DrawAcross(kFirstStrokeY);
  ASSERT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kFirstStrokeY)); }, kStep))
      << "the pen drew nothing: " << InkIn(BandAt(kFirstStrokeY));
  for (const int y : {kSecondStrokeY, kStrokeY}) {
    SCOPED_TRACE("the stroke at " + std::to_string(y));
    Desk().ClickAt(kPanelCloseX, kPanelCloseY);
    ASSERT_TRUE(Desk().WaitForGone(panel, kStep)) << "the panel's close left it; at the close: "
                                                  << Desk().DescribeWindowsAt(kPanelCloseX, kPanelCloseY);
    panel = ChooseThePen();
    ASSERT_NE(panel, None) << "the pen chosen again opened no drawing panel";
    Desk().Screenshot("pen-again-after-the-panels-close");
    DrawAcross(y);
    EXPECT_TRUE(Desk().WaitUntil([&] { return InkAcross(BandAt(y)); }, kStep))
        << "the pen chosen again after the panel's close draws nothing: " << InkIn(BandAt(y)) << "; "
        << WhereTheShowIs() << "; at the stroke: " << Desk().DescribeWindowsAt(kStrokeFromX, y);
    EXPECT_TRUE(Road().office.ShowSlide() == slide && Road().office.ShowSlidesEntered() == entered)
        << "the stroke reached the show: " << WhereTheShowIs();
  }
  Desk().Screenshot("drawn-after-the-panels-close");
}

// Ink kept in the pointer mode stays over the show when the magic pen, opened over it, closes and gives the show
// back; the pen then draws beside it.
TEST_F(LessonShow, Step10_TheInkKeptUnderTheArrowStaysOverTheShowWhenTheMagicPenCloses) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, kProjector);
  ASSERT_GT(title.width, 0) << "the slide's title does not show through the bar";
  ASSERT_NE(ChooseThePen(), None) << "the pen opened no drawing panel over the show";
  DrawAcross(kFirstStrokeY);
  ASSERT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kFirstStrokeY)); }, kStep))
      << "the pen drew nothing: " << InkIn(BandAt(kFirstStrokeY));
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarArrowRow));
  EXPECT_FALSE(Desk().WaitUntil([] { return !InkAcross(BandAt(kFirstStrokeY)); }, kAtOnce))
      << "the arrow took the ink out of sight: " << InkIn(BandAt(kFirstStrokeY));

  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  Desk().ClickAt(InteractCellAtX(kMagicPenCell), InteractCellAtY(kMagicPenCell));
  const Window magicPen = Desk().WaitForWindow("CMagicPen_Main", kWindow);
  ASSERT_NE(magicPen, None) << "the magic pen's tile opened no magic pen; " << WhereTheShowIs();
  // What lay under the box's first corner as she pressed there, for a failure to tell where her press went.
  const std::string underTheBox = Desk().DescribeWindowsAt(title.x + 20, title.y + 10);
  Drag(title.x + 20, title.y + 10, title.x + title.width / 3, title.y + 120);
  const Window zoom = Desk().WaitForWindow("MagicPen_View", kWindow);
  ASSERT_NE(zoom, None) << "the box dragged over the magic pen's screen opened no zoom view; under its first corner "
                        << underTheBox << "; now "
                        << Desk().DescribeWindowsAt(title.x + 20, title.y + 10) << "; " << WhereTheShowIs();
  // The zoom view's close, a 40-pixel button 10 in from the top of the view's right 60 columns
  // (Skins/MagicPen/MagicPen_View.xml).
  const SWindowBox zoomed = Desk().BoxOf(zoom);
  Desk().ClickAt(zoomed.x + zoomed.width - 30, zoomed.y + 30);
  ASSERT_TRUE(Desk().WaitForGone(magicPen, kStep) && Desk().WaitForGone(zoom, kStep))
      << "the zoom view's close left the magic pen; at the close: "
      << Desk().DescribeWindowsAt(zoomed.x + zoomed.width - 30, zoomed.y + 30);
  ASSERT_TRUE(Desk().WaitUntil([] { return Desk().WaitForWindow("MagicPen_Altha", milliseconds(0)) == None; }, kStep))
      << "the magic pen's dark backdrop stayed over the show after its close; at the ink: "
      << Desk().DescribeWindowsAt(kStrokeFromX + 100, kFirstStrokeY);
  EXPECT_FALSE(Desk().WaitUntil([] { return !InkAcross(BandAt(kFirstStrokeY)); }, kAtOnce))
      << "the magic pen's close took the ink kept under the arrow out of sight: " << InkIn(BandAt(kFirstStrokeY))
      << "; at the ink: " << Desk().DescribeWindowsAt(kStrokeFromX + 100, kFirstStrokeY);
  Desk().Screenshot("ink-after-the-magic-pen");

  ASSERT_NE(ChooseThePen(), None) << "the pen chosen after the magic pen opened no drawing panel";
  DrawAcross(kSecondStrokeY);
  EXPECT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kSecondStrokeY)); }, kStep))
      << "the pen chosen after the magic pen draws nothing: " << InkIn(BandAt(kSecondStrokeY));
  EXPECT_TRUE(InkAcross(BandAt(kFirstStrokeY))) << "the ink kept under the arrow went as the pen was chosen";
}

// With the pen chosen she steps the show from the keyboard, on and back: the show stays under the pen's panel, her
// stroke comes back with its slide, and the next stroke draws beside it instead of turning the slide.
TEST_F(LessonShow, Step11_ThePenKeepsTheShowUnderItsPanelAsTheKeysStepTheShowOnAndBack) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  const int slide = Road().office.ShowSlide();
  const Window panel = ChooseThePen();
  ASSERT_NE(panel, None) << "the pen opened no drawing panel over the show";
  DrawAcross(kFirstStrokeY);
  ASSERT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kFirstStrokeY)); }, kStep))
      << "the pen drew nothing: " << InkIn(BandAt(kFirstStrokeY));

  ASSERT_TRUE(PressUntilTheShowEnters(XK_Right, slide + 1)) << "Right did not step the show: " << WhereTheShowIs();
  ASSERT_TRUE(PressUntilTheShowEnters(XK_Left, slide)) << "Left did not step the show back: " << WhereTheShowIs();
  const Window top = Desk().TopLevelOf(panel);
  EXPECT_TRUE(Desk().WaitUntil([&] {
    return Desk().TopLevelOf(Desk().WindowAt(kStrokeFromX, kStrokeY)) == top && Desk().HasKeyboard(panel);
  }, kStep)) << "the show came over the pen's panel as the keys stepped it: at the stroke "
             << Desk().DescribeWindowsAt(kStrokeFromX, kStrokeY) << ", the keyboard in " << Desk().DescribeFocus();
  EXPECT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kFirstStrokeY)); }, kStep))
      << "the slide's stroke did not come back with it: " << InkIn(BandAt(kFirstStrokeY));

  const int entered = Road().office.ShowSlidesEntered();
  DrawAcross(kSecondStrokeY);
  EXPECT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kSecondStrokeY)); }, kStep))
      << "the pen draws nothing after the keys stepped the show: " << InkIn(BandAt(kSecondStrokeY)) << "; at the "
      << "stroke: " << Desk().DescribeWindowsAt(kStrokeFromX, kSecondStrokeY);
  EXPECT_TRUE(InkAcross(BandAt(kFirstStrokeY))) << "the first stroke went: " << InkIn(BandAt(kFirstStrokeY));
  EXPECT_TRUE(Road().office.ShowSlide() == slide && Road().office.ShowSlidesEntered() == entered)
      << "the stroke reached the show: " << WhereTheShowIs();
  Desk().Screenshot("pen-after-the-keys-stepped-the-show");
}

// The magic pen chosen from the interactive tools freezes the screen as it was before the list opened: none of
// the list's own colours shows where the list lay, for the teacher to box and magnify.
TEST_F(LessonShow, Step12_TheMagicPensFrozenScreenHoldsNoListOfTheInteractiveTools) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  const SWindowBox listRow{InteractCellX(0) - 24, kInteractCellY - 14, kInteractCellsARow * kInteractCellHeight, 48};
  const std::vector<uint32_t> before = Desk().ColoursIn(listRow);
  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  std::vector<uint32_t> listOnly;
  for (const uint32_t colour : Desk().ColoursIn(listRow)) {
    if (std::find(before.begin(), before.end(), colour) == before.end()) listOnly.push_back(colour);
  }
  ASSERT_FALSE(listOnly.empty()) << "the list shows nothing of its own";
  Desk().ClickAt(InteractCellAtX(kMagicPenCell), InteractCellAtY(kMagicPenCell));
  ASSERT_NE(Desk().WaitForWindow("CMagicPen_Main", kWindow), None) << "the magic pen's tile opened no magic pen";
  ASSERT_TRUE(Desk().WaitUntil([] { return Desk().LongestRunOf(kMagicPenHint, kProjector).width > 0; }, kStep))
      << "the magic pen's screen shows no hint";
  const auto listShows = [&] {
    for (const uint32_t colour : Desk().ColoursIn(listRow)) {
      if (std::find(listOnly.begin(), listOnly.end(), colour) != listOnly.end()) return true;
    }
    return false;
  };
  Desk().Screenshot("magic-pen-without-the-list");
  EXPECT_FALSE(Desk().WaitUntil(listShows, kAtOnce)) << "the magic pen's screen holds the interactive tools' list";
}

}  // namespace
}  // namespace orva::test::road
