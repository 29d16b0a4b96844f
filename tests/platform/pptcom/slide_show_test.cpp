// A slide show started, navigated and ended, with its events in order on the
// host's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/pptcom/object_model.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "tests/platform/pptcom/host_test_support.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Runs slide shows through the object model and through posted key messages, and compares the
// view's state with the events the sink recorded. The fixture gives its tests a presentation of
// three blank slides and an emptied sink, so an exact list of events holds what the test itself
// caused. A reaction set with sink->React runs while an event is being delivered, which lets a
// test read or even end the show in the middle of a step. The last test works on
// PresentationHostTest directly and builds its own presentation.
class SlideShowTest : public PresentationHostTest {
 protected:
  void SetUp() override {
    PresentationHostTest::SetUp();
    presentation = app.GetPresentations().Add();
    for (int32_t i = 1; i <= 3; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
    // Drops whatever the setup above raised; the exact lists of events in the tests depend on it.
    sink->Clear();
  }

  // The slide each SlideShowNextSlide showed, read by the sink as the event arrived.
  std::vector<int32_t> shownPositions;
  // Has to be called before Run, because the start of the show already raises the event for slide
  // 1. The position is read inside the event, so the test also proves that the view has moved by
  // the time the sink hears of it.
  void RecordShownPositions() {
    sink->React([this](DISPID dispid, std::vector<VARIANT>& args) {
      if (dispid != kSlideShowNextSlide) return;
      shownPositions.push_back(SlideShowWindow::FromDispatch(args[0].pdispVal).GetView().GetCurrentShowPosition());
    });
  }

  _Presentation presentation;
};

TEST_F(SlideShowTest, StartedNavigatedAndEndedWithEventsInOrder) {
  // React comes before Run so that the first recorded position is 1.
  RecordShownPositions();
  SlideShowSettings settings = presentation.GetSlideShowSettings();
  settings.PutShowType(ppShowTypeSpeaker);
  SlideShowWindow window = settings.Run();
  EXPECT_NE(window.GetHWND(), nullptr);
  EXPECT_EQ(presentation.GetSlideShowWindow(), window);
  SlideShowView view = window.GetView();
  EXPECT_EQ(view.GetState(), ppSlideShowRunning);

  // From slide 1 the steps go 1 to 2, jump to 3, back to 2, then on to 3. Both Next calls raise
  // OnNext before NextSlide, while the jump and Previous raise NextSlide alone.
  view.Next();
  view.GotoSlide(3, msoFalse);
  view.Previous();
  EXPECT_EQ(view.GetSlide().GetSlideIndex(), 2);
  // With three slides, 4 is out of range. The failed jump must leave no trace: neither the
  // positions nor the list of events below has an entry for it.
  EXPECT_THROW(view.GotoSlide(4), _com_error);
  view.Next();
  view.Next();  // past the last slide: the end screen
  EXPECT_EQ(view.GetState(), ppSlideShowDone);
  EXPECT_THROW(view.GetSlide(), _com_error);
  // Ending takes two steps after slide 3. The first Next raises OnNext and shows the end screen,
  // the second raises OnNext again and then End, which is why the expected list closes with
  // OnNext, OnNext, End.
  view.Next();  // leaves the end screen: the show ends

  EXPECT_EQ(shownPositions, (std::vector<int32_t>{1, 2, 3, 2, 3}));
  EXPECT_EQ(sink->Dispids(),
            (std::vector<DISPID>{kSlideShowBegin, kSlideShowNextSlide, kSlideShowOnNext, kSlideShowNextSlide,
                                 kSlideShowNextSlide, kSlideShowNextSlide, kSlideShowOnNext, kSlideShowNextSlide,
                                 kSlideShowOnNext, kSlideShowOnNext, kSlideShowEnd}))
      << "every Next is announced before it moves";
  // Events must come from a thread other than the test's own, so a reaction must not assume that
  // it runs on the test's thread.
  for (const auto& event : sink->Events()) EXPECT_NE(event.thread, std::this_thread::get_id());
  EXPECT_EQ(_Presentation::FromDispatch(sink->Events().back().args[0].pdispVal), presentation);
  EXPECT_THROW(presentation.GetSlideShowWindow(), _com_error);
  EXPECT_THROW(view.Next(), _com_error) << "the ended show's view is gone";
}

TEST_F(SlideShowTest, ExitEndsTheShowAndTheSinkSeesNoShowWindowLeft) {
  // Starts as true so that the test fails both when the window can still be reached during the End
  // event and when that event never arrives.
  bool windowLeftAtEnd = true;
  sink->React([&](DISPID dispid, std::vector<VARIANT>& args) {
    if (dispid != kSlideShowEnd) return;
    // The lookup is made inside the End event, where throwing is the expected answer: the
    // presentation has to let go of its show window before it announces the end.
    try {
      _Presentation::FromDispatch(args[0].pdispVal).GetSlideShowWindow();
    } catch (const _com_error&) {
      windowLeftAtEnd = false;
    }
  });
  SlideShowView view = presentation.GetSlideShowSettings().Run().GetView();
  view.Exit();
  EXPECT_FALSE(windowLeftAtEnd);
  EXPECT_EQ(sink->Dispids().back(), kSlideShowEnd);
}

TEST_F(SlideShowTest, ClosingThePresentationEndsItsShowFirst) {
  SlideShowWindow window = presentation.GetSlideShowSettings().Run();
  // Cleared after Run, so the events of the start stay out of the comparison and the order of End
  // before Close stands alone.
  sink->Clear();
  presentation.Close();
  EXPECT_EQ(sink->Dispids(), (std::vector<DISPID>{kSlideShowEnd, kPresentationClose}));
  EXPECT_THROW(window.GetView().Next(), _com_error);
}

TEST_F(SlideShowTest, PenAndPointerSettingsBelongToTheShownSlide) {
  SlideShowView view = presentation.GetSlideShowSettings().Run().GetView();
  view.PutPointerType(2);
  // The colour is set through the object that GetPointerColor returns and read back through a
  // second call, so the setting must live in the view and not in the returned handle.
  view.GetPointerColor().PutRGB(0x0000FF);
  EXPECT_EQ(view.GetPointerType(), 2);
  EXPECT_EQ(view.GetPointerColor().GetRGB(), 0x0000FF);
  view.DrawLine(0, 0, 10, 10);
  view.DrawLine(10, 10, 20, 20);
  EXPECT_EQ(view.GetDrawnLineCount(), 2);
  view.Next();
  EXPECT_EQ(view.GetDrawnLineCount(), 0) << "drawing stays with the slide it was made on";
  // A line is drawn first because this slide's count is already 0; without it the check after
  // EraseDrawing would prove nothing.
  view.DrawLine(0, 0, 1, 1);
  view.EraseDrawing();
  EXPECT_EQ(view.GetDrawnLineCount(), 0);
  EXPECT_THROW(view.PutPointerType(9), _com_error);
}

TEST_F(SlideShowTest, TheShowsPaneTakesThePenOnCtrlPAndErasesOnE) {
  SlideShowWindow window = presentation.GetSlideShowSettings().Run();
  SlideShowView view = window.GetView();
  const HWND pane = FindWindowEx(window.GetHWND(), nullptr, kPaneClass, nullptr);
  ASSERT_NE(pane, nullptr);
  // Gives E a line to erase, so that its effect can be observed from here.
  view.DrawLine(0, 0, 10, 10);
  PostMessage(pane, WM_KEYDOWN, 'P', 0);
  PostMessage(pane, WM_KEYDOWN, 'E', 0);
  // P was posted before E, so once the line is gone P has been handled too. Only then does the
  // unchanged pointer type show that P without Ctrl was ignored.
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return view.GetDrawnLineCount() == 0; }));
  EXPECT_EQ(view.GetPointerType(), 1) << "P alone takes no pen";
  // P is posted between the down and the up of Ctrl, so it is handled while Ctrl counts as held.
  // The release keeps Ctrl from staying down for later keys.
  PostMessage(pane, WM_KEYDOWN, VK_CONTROL, 0);
  PostMessage(pane, WM_KEYDOWN, 'P', 0);
  PostMessage(pane, WM_KEYUP, VK_CONTROL, 0);
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return view.GetPointerType() == 2; }));
}

TEST_F(SlideShowTest, AShowOfAnEmptyPresentationOpensOnTheEndScreen) {
  _Presentation empty = app.GetPresentations().Add();
  sink->Clear();
  SlideShowView view = empty.GetSlideShowSettings().Run().GetView();
  EXPECT_EQ(view.GetState(), ppSlideShowDone);
  // The show is already on its end screen, so a single Next ends it, and no NextSlide is raised
  // because there was no slide to show.
  view.Next();
  EXPECT_EQ(sink->Dispids(), (std::vector<DISPID>{kSlideShowBegin, kSlideShowOnNext, kSlideShowEnd}));
}

TEST_F(SlideShowTest, BuildStepsAreShownOneByOneBeforeTheShowMovesOn) {
  // Slide 1 gets two builds, so it takes two Next calls to complete it and a third to leave it.
  host->SetBuildSteps(presentation.GetSlides().Item(1).GetSlideID(), 2);
  SlideShowView view = presentation.GetSlideShowSettings().Run().GetView();
  sink->Clear();
  view.Next();
  view.Next();
  EXPECT_EQ(view.GetSlide().GetSlideIndex(), 1) << "still the animated slide";
  // The builds shown go from 2 back to 1 here without an event, then to 2 again, and the last Next
  // moves to slide 2. That makes four OnNext, three NextBuild and one NextSlide.
  view.Previous();
  view.Next();
  view.Next();
  EXPECT_EQ(view.GetSlide().GetSlideIndex(), 2);
  EXPECT_EQ(sink->Dispids(), (std::vector<DISPID>{kSlideShowOnNext, kSlideShowNextBuild, kSlideShowOnNext,
                                                  kSlideShowNextBuild, kSlideShowOnNext, kSlideShowNextBuild,
                                                  kSlideShowOnNext, kSlideShowNextSlide}))
      << "Previous took one build back quietly";
  // Goes back from slide 2 to slide 1 with no builds shown. Had the two earlier builds been kept,
  // this Next would raise NextSlide in place of NextBuild.
  view.Previous();
  view.Next();
  EXPECT_EQ(sink->Dispids().back(), kSlideShowNextBuild) << "a slide shown again starts its builds again";
}

TEST_F(SlideShowTest, ASinkThatEndsTheShowBeforeANextStopsIt) {
  SlideShowView view = presentation.GetSlideShowSettings().Run().GetView();
  // Exit is called from within the OnNext event, while the test's call of Next is still under way.
  // The step has to notice that the show is gone and raise no NextSlide after the end.
  sink->React([&](DISPID dispid, std::vector<VARIANT>& args) {
    if (dispid == kSlideShowOnNext) SlideShowWindow::FromDispatch(args[0].pdispVal).GetView().Exit();
  });
  sink->Clear();
  view.Next();
  EXPECT_EQ(sink->Dispids(), (std::vector<DISPID>{kSlideShowOnNext, kSlideShowEnd}));
}

TEST_F(PresentationHostTest, TheFramesShowKeysStartTheShowAtTheFirstOrTheCurrentSlide) {
  _Presentation presentation = app.GetPresentations().Add();
  for (int i = 1; i <= 3; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
  // Slide 2 is made current so that the two keys lead to different slides: F5 to 1, Shift+F5 to 2.
  presentation.GetSlides().Item(2).Select();
  const struct {
    const char* what;
    bool shift;
    int32_t slide;
  } cases[] = {{"F5", false, 1}, {"Shift+F5", true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.shift) PostMessage(app.GetHWND(), WM_KEYDOWN, 0x10, 1);
    PostMessage(app.GetHWND(), WM_KEYDOWN, 0x74, 1);
    PostMessage(app.GetHWND(), WM_KEYUP, 0x74, 1);
    if (c.shift) PostMessage(app.GetHWND(), WM_KEYUP, 0x10, 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    SlideShowWindow show;
    // Posted keys are handled later on the host's thread, and GetSlideShowWindow throws until a
    // show exists. The exception therefore means "not yet", up to a limit of 30 seconds.
    while (!show && std::chrono::steady_clock::now() < deadline) {
      try {
        show = presentation.GetSlideShowWindow();
      } catch (const _com_error&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    ASSERT_TRUE(show);
    SlideShowView view = show.GetView();
    // The position gets a wait of its own, 15000 rounds of 2 ms or at least 30 seconds, so a slide
    // that is reached late does not fail the case.
    for (int wait = 0; wait < 15000 && view.GetSlide().GetSlideIndex() != c.slide; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(view.GetSlide().GetSlideIndex(), c.slide);
    // Ends the show before the next case; otherwise the lookup there would find this show at once
    // instead of the one its own key starts.
    view.Exit();
  }
}

}  // namespace
}  // namespace orva::test
