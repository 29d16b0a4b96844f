// The show's keyboard and the windows over the show: after a click on the
// show's tool bar the show's own keys still step the show; the end-of-show
// question belongs to the show, stays over it and goes with Escape; the pen's
// panel closes by its own button, the program alive. Through XTest and the
// window manager only, on the road's world, one running program for all steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "tests/road/road_world.h"

namespace orva::test::road {
namespace {

// The bar's step buttons at the foot of its left column, the previous one above the next (Skins/ScreenTool/Instrument.xml).
constexpr int kBarPreviousSlideY = kBarNextSlideY - 44 - 8;
// The pointer's row in the bar's left column, above the pen's (classroom/toolbar/instrument_kinds.h).
constexpr int kBarPointerRow = kBarPenRow - 1;
// The pen's panel covers the show's monitor; its close button lies in a 104x40 strip 16 pixels in from the corner
// (Skins/ScreenTool/PanelWindow.xml).
constexpr int kPanelCloseX = kProjector.x + 16 + 52;
constexpr int kPanelCloseY = 16 + 20;
// Long enough for a show that a key or a click ended to have ended, and for a program that died to be seen gone.
constexpr seconds kAtOnce{3};

// The pager's pill with the slide number, dark and translucent, in the middle of the foot of the show's monitor; a
// click on it folds or unfolds the pager's strip of slides (Skins/ScreenTool/ScreenThumbnailsStyle.xml).
constexpr SWindowBox kPagerBand{kProjector.x + kProjector.width / 2 - 300, 1080 - 150, 600, 150};
constexpr int kPagerPillWidth = 96;

// The middle of the widest run of dark pixels (each channel below a quarter) in the pager's band; x < 0 when the
// band shows none as wide as the pill.
struct SAt {
  int x = -1;
  int y = -1;
};

SAt PagerPill() {
  const std::vector<uint32_t> colours = g_road->desk->ColoursIn(kPagerBand);
  SAt widest;
  int widestRun = kPagerPillWidth - 8 - 1;
  for (int y = 0; y < kPagerBand.height; ++y) {
    int run = 0;
    for (int x = 0; x < kPagerBand.width; ++x) {
      const uint32_t c = colours[static_cast<size_t>(y) * kPagerBand.width + x];
      const bool dark = ((c >> 16) & 0xFF) < 0x40 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x40;
      run = dark ? run + 1 : 0;
      if (run > widestRun) {
        widestRun = run;
        widest = {kPagerBand.x + x - run / 2, kPagerBand.y + y};
      }
    }
  }
  return widest;
}

class ShowKeyboard : public RoadWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Road().desk->Opened()) << "no display";
    if (!TheProgramRuns()) {
      ASSERT_NO_FATAL_FAILURE(StartAnewWithTheLesson());
    }
  }
  void TearDown() override {
    Desk().Screenshot(::testing::UnitTest::GetInstance()->current_test_info()->name());
    Desk().Release();
    if (!TheProgramRuns()) return;
    // Whatever a failed step left over the show costs the next one a new start.
    // The first Escape may only leave a drawing tool; the next asks whether to end the show, and she says yes.
    for (int escape = 0; escape < 2 && Road().office.ShowSlide() != 0; ++escape) {
      const Window show = Desk().WaitForWindowCovering(kProjector, kStep);
      if (show != None) Desk().Activate(show);
      Desk().PressKey(XK_Escape);
      if (const Window question = Desk().WaitForWindow("MessagePPTStop", kAtOnce); question != None) {
        const SWindowBox asked = Desk().BoxOf(question);
        Desk().ClickAt(asked.x + asked.width / 2 + kStopYesFromMiddleX, asked.y + asked.height / 2 + kStopYesFromMiddleY);
        break;
      }
    }
    if (!Desk().WaitUntil([] { return Road().office.ShowSlide() == 0; }, kStep)) EndTheProgram();
  }
  // The bar's show with its left column open, or None after the failure is told.
  Window ShowWithTheBarsColumn() {
    const Window bar = StartTheShowWithItsBar();
    if (bar != None && !OpenTheBarsLeftColumn()) {
      ADD_FAILURE() << "the handle did not open the left column";
      return None;
    }
    return bar;
  }
};

// She clicks the bar (its step buttons, its pointer), so the keyboard may stay with the bar; the show's own keys
// step the show all the same.
TEST_F(ShowKeyboard, Step01_AfterAClickOnTheBarTheShowsOwnKeysStepTheShow) {
  ASSERT_NE(StartTheShowWithItsBar(), None);
  // The pager's pill first: it folds the strip of slides.
  const SAt pill = PagerPill();
  ASSERT_GE(pill.x, 0) << "the pager shows no pill in the foot of the show";
  Desk().ClickAt(pill.x, pill.y);
  ASSERT_TRUE(Desk().WaitUntilThePointerIsFree(kStep)) << "the program kept the pointer after the click";
  EXPECT_TRUE(PressUntilTheShowEnters(XK_Right, 2)) << "Right after the pager's pill: " << WhereTheShowIs();
  ASSERT_TRUE(PressUntilTheShowEnters(XK_Left, 1)) << "Left after the pager's pill: " << WhereTheShowIs();
  ASSERT_TRUE(OpenTheBarsLeftColumn()) << "the handle did not open the left column";
  struct SKeyAfterAClick {
    const char* what;
    int clickY;
    int afterTheClick;
    KeySym key;
    int afterTheKey;
  };
  const int pointerY = BarRowY(kBarPointerRow);
  const SKeyAfterAClick keys[] = {
      {"Right after the pointer", pointerY, 1, XK_Right, 2},
      {"Left after the next slide", kBarNextSlideY, 3, XK_Left, 2},
      {"Space after the previous slide", kBarPreviousSlideY, 1, XK_space, 2},
      {"Page Up after the next slide", kBarNextSlideY, 3, XK_Prior, 2},
      {"Page Down after the previous slide", kBarPreviousSlideY, 1, XK_Next, 2},
      {"Home after the next slide", kBarNextSlideY, 3, XK_Home, 1},
      {"End after the pointer", pointerY, 1, XK_End, 3},
  };
  for (const SKeyAfterAClick& step : keys) {
    SCOPED_TRACE(step.what);
    const int before = Road().office.ShowSlide();
    const int entered = Road().office.ShowSlidesEntered();
    Desk().ClickAt(kBarColumnMiddleX, step.clickY);
    if (step.afterTheClick != before) {
      ASSERT_TRUE(WaitForShowSlideEntered(step.afterTheClick, entered)) << "the bar's button: " << WhereTheShowIs();
    } else {
      ASSERT_TRUE(Desk().WaitUntilThePointerIsFree(kStep)) << "the program kept the pointer after the click";
    }
    EXPECT_TRUE(PressUntilTheShowEnters(step.key, step.afterTheKey)) << step.what << ": " << WhereTheShowIs();
  }
}

// The question whether to end the show stays over the full-screen show, and Escape puts it away with the show going
// on.
TEST_F(ShowKeyboard, Step02_TheEndOfShowQuestionBelongsToTheShowStaysOverItAndEscapePutsItAway) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  const Window show = Desk().WaitForWindowCovering(kProjector, kStep);
  ASSERT_NE(show, None) << "no show window on the projector";
  Desk().ClickAt(kBarColumnMiddleX, kBarExitRowY);
  const Window question = Desk().WaitForWindow("MessagePPTStop", kWindow);
  ASSERT_NE(question, None) << "the bar's exit asked nothing";
  const SWindowBox asked = Desk().BoxOf(question);
  const int middleX = asked.x + asked.width / 2, middleY = asked.y + asked.height / 2;
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().IsAbove(question, show); }, kStep))
      << "the show lies over its question; at the middle: " << Desk().DescribeWindowsAt(middleX, middleY);
  Desk().Screenshot("end-of-show-question");
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(question); }, kStep))
      << "the question has no keyboard, " << Desk().DescribeFocus() << " has";
  Desk().PressKey(XK_Escape);
  EXPECT_TRUE(Desk().WaitForGone(question, kStep)) << "Escape left the question";
  EXPECT_FALSE(Desk().WaitUntil([] { return Road().office.ShowSlide() == 0; }, kAtOnce))
      << "Escape on the question ended the show";
}

// The pen's panel over the show has a close button of its own; its click closes the panel and nothing else.
TEST_F(ShowKeyboard, Step03_ThePensPanelClosesByItsOwnButtonAndTheProgramGoesOn) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarPenRow));
  const Window panel = Desk().WaitForWindow("CPanelWindowUI", kWindow);
  ASSERT_NE(panel, None) << "the pen opened no drawing panel over the show";
  Desk().Screenshot("pen-panel-with-its-close");
  Desk().ClickAt(kPanelCloseX, kPanelCloseY);
  EXPECT_TRUE(Desk().WaitForGone(panel, kStep)) << "the panel's close left it; at the close: "
                                                 << Desk().DescribeWindowsAt(kPanelCloseX, kPanelCloseY);
  ASSERT_FALSE(Desk().WaitUntil([] { return !TheProgramRuns(); }, kAtOnce)) << "the program died closing the panel";
  EXPECT_NE(Road().office.ShowSlide(), 0) << "closing the panel ended the show";
}

}  // namespace
}  // namespace orva::test::road
