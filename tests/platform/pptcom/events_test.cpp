// The application events: which members raise them, in what order, on which
// thread, and that a sink may call back into the host from inside one.
#include <gtest/gtest.h>

#include <filesystem>

#include <chrono>
#include <future>
#include <thread>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"

#include "platform/pptcom/object_model.h"
#include "tests/platform/pptcom/host_test_support.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

class EventsTest : public PresentationHostTest {
 protected:
  // Compares with the calling thread, so it must be called from the test's own thread, the one
  // that made the calls on the host. It shows that events ran elsewhere, not which thread that
  // was.
  void ExpectAllOnHostThread() {
    for (const auto& event : sink->Events()) {
      EXPECT_NE(event.thread, std::this_thread::get_id()) << event.dispid;
    }
  }
};

TEST_F(EventsTest, LifecycleMembersRaiseTheirEventsInOrder) {
  const std::wstring path = PathIn("events.pptx");
  _Presentation presentation = app.GetPresentations().Add();
  presentation.GetSlides().Add(1, ppLayoutBlank);
  presentation.SaveAs(path);
  presentation.Close();
  app.GetPresentations().Open(path);
  // Add and Open raise two events each, a save raises one before and one after, and adding a slide
  // or closing raises one.
  EXPECT_EQ(sink->Dispids(), (std::vector<DISPID>{kNewPresentation, kAfterNewPresentation, kPresentationNewSlide,
                                                  kPresentationBeforeSave, kPresentationSave, kPresentationClose,
                                                  kPresentationOpen, kAfterPresentationOpen}));
  ExpectAllOnHostThread();
  // The last event's first argument is the opened presentation itself, so its members can be
  // called after the event has passed.
  _Presentation inEvent = _Presentation::FromDispatch(sink->Events().back().args[0].pdispVal);
  EXPECT_EQ(inEvent.GetFullName(), path);
}

TEST_F(EventsTest, ASinkCanCallBackIntoTheHostFromInsideAnEvent) {
  // What the program's own sink does: tag the presentation it is told about.
  sink->React([](DISPID dispid, std::vector<VARIANT>& args) {
    if (dispid != kNewPresentation) return;
    _Presentation presentation = _Presentation::FromDispatch(args[0].pdispVal);
    presentation.GetTags().Add(L"GUID", L"PPT1_7");
    presentation.GetSlides().Add(1, ppLayoutTitle);  // raises an event of its own, at once
  });
  // Add returns only after the sink has finished, so another thread makes the call and this one
  // can notice after ten seconds that it hangs.
  auto added = std::async(std::launch::async, [&] { return app.GetPresentations().Add(); });
  ASSERT_EQ(added.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "deadlocked";
  _Presentation presentation = added.get();
  EXPECT_EQ(presentation.GetTags().Item(L"GUID"), L"PPT1_7") << "the event ran before Add returned";
  // The slide is added inside the first handler, so its event is recorded between the two that Add
  // raises.
  EXPECT_EQ(sink->Dispids(), (std::vector<DISPID>{kNewPresentation, kPresentationNewSlide, kAfterNewPresentation}));
}

TEST_F(EventsTest, ASinkMayCancelASave) {
  const std::wstring path = PathIn("cancel.pptx");
  _Presentation presentation = app.GetPresentations().Add();
  sink->React([](DISPID dispid, std::vector<VARIANT>& args) {
    // The second argument is the cancel flag: the sink writes into the argument list, and the host
    // reads the value back before it saves.
    if (dispid == kPresentationBeforeSave) args[1] = VARIANT::Bool(true);
  });
  presentation.SaveAs(path);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path)));
  // A cancelled save leaves the name as it was, writes no file and raises no event after the one
  // that asked.
  EXPECT_EQ(presentation.GetFullName(), L"Presentation1");
  EXPECT_EQ(sink->Dispids().back(), kPresentationBeforeSave);
}

TEST_F(EventsTest, SelectingASlideMakesItCurrentAndRaisesSelectionChanged) {
  _Presentation presentation = app.GetPresentations().Add();
  Slides slides = presentation.GetSlides();
  slides.Add(1, ppLayoutBlank);
  _Slide second = slides.Add(2, ppLayoutBlank);
  DocumentWindow window = presentation.GetWindows().Item(1);
  // Adding a second slide through the collection does not move the view, so the first is still
  // current.
  EXPECT_EQ(_Slide::FromDispatch(window.GetView().GetSlide()).GetSlideIndex(), 1);
  sink->Clear();

  second.Select();
  EXPECT_EQ(_Slide::FromDispatch(window.GetView().GetSlide()), second);
  EXPECT_EQ(window.GetSelection().GetType(), ppSelectionSlides);
  EXPECT_EQ(window.GetSelection().GetSlideRange().GetSlideIndex(), 2);
  // The window's selection change comes first, then the slide's. The second event carries a slide
  // range, not a window.
  ASSERT_EQ(sink->Dispids(), (std::vector<DISPID>{kWindowSelectionChange, kSlideSelectionChanged}));
  EXPECT_EQ(SlideRange::FromDispatch(sink->Events()[1].args[0].pdispVal).GetSlideID(), second.GetSlideID());
  ExpectAllOnHostThread();

  // Deletes the slide that is both current and selected: the view needs another slide to show,
  // while the selection becomes empty.
  second.Delete();
  EXPECT_EQ(_Slide::FromDispatch(window.GetView().GetSlide()).GetSlideIndex(), 1) << "the view moves to a neighbour";
  EXPECT_EQ(window.GetSelection().GetType(), ppSelectionNone);

  // A presentation added with msoFalse has no window, and without one there is nothing to select
  // in.
  _Presentation windowless = app.GetPresentations().Add(msoFalse);
  EXPECT_THROW(windowless.GetSlides().Add(1, ppLayoutBlank).Select(), _com_error);
}

TEST_F(EventsTest, EveryChangeOfTheSelectionIsAnnouncedWithTheWindowsSelection) {
  _Presentation presentation = app.GetPresentations().Add();
  Shape shape = presentation.GetSlides().Add(1, ppLayoutBlank).GetShapes().AddShape(1, 0, 0, 10, 10);
  DocumentWindow window = presentation.GetWindows().Item(1);
  sink->Clear();
  shape.Select();
  // The shape lies on the slide that is already current, so only the window's event is raised and
  // not the one for slides.
  ASSERT_EQ(sink->Dispids(), (std::vector<DISPID>{kWindowSelectionChange}));
  EXPECT_EQ(DocumentWindow::FromDispatch(sink->Events()[0].args[0].pdispVal).GetSelection().GetType(), ppSelectionShapes)
      << "the sink reads the new selection";
  window.GetSelection().Unselect();
  // The list was not cleared in between, so it holds the event of the selection and the one of its
  // removal.
  EXPECT_EQ(sink->Dispids(), (std::vector<DISPID>{kWindowSelectionChange, kWindowSelectionChange}));
  EXPECT_EQ(window.GetSelection().GetType(), ppSelectionNone);
}

TEST_F(EventsTest, ClicksInTheSlidePaneAskTheSinksFirstAndACancelledOneDoesNothing) {
  _Presentation presentation = app.GetPresentations().Add();
  presentation.GetSlides().Add(1, ppLayoutBlank);
  // The panes of a document window share one class, so the title picks out the slide pane.
  const HWND pane = FindWindowEx(presentation.GetWindows().Item(1).GetHWND(), nullptr, kPaneClass, L"Slide");
  ASSERT_NE(pane, nullptr);
  // Cancels the right click alone; the double click goes through and shows that cancelling one
  // does not stop the other.
  sink->React([](DISPID dispid, std::vector<VARIANT>& args) {
    if (dispid == kWindowBeforeRightClick) args[1] = VARIANT::Bool(true);
  });
  sink->Clear();
  // Posted clicks return before the host thread has handled them, so the loop below waits, with a
  // limit, until both events have arrived.
  PostMessage(pane, WM_RBUTTONUP, 0, 0);
  PostMessage(pane, WM_LBUTTONDBLCLK, 0, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (sink->Dispids().size() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(sink->Dispids(), (std::vector<DISPID>{kWindowBeforeRightClick, kWindowBeforeDoubleClick}));
  EXPECT_EQ(DocumentWindow::FromDispatch(sink->Events()[0].args[0].pdispVal).GetSelection().GetType(), ppSelectionNone);
  ExpectAllOnHostThread();
  EXPECT_EQ(host->PaneClickActions(), (std::vector<std::wstring>{L"edit"})) << "no shortcut menu: it was cancelled";
}

TEST_F(EventsTest, PrintingAnnouncesThePresentationAndRefusesARangeItLacks) {
  _Presentation presentation = app.GetPresentations().Add();
  EXPECT_THROW(presentation.PrintOut(), _com_error) << "nothing to print";
  // Three slides make 2 to 3 a good range, both ends included, while 2 to 4 runs past the end and
  // 3 to 2 is reversed.
  for (int i = 1; i <= 3; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
  sink->Clear();
  presentation.PrintOut();
  presentation.PrintOut(2, 3);
  EXPECT_THROW(presentation.PrintOut(2, 4), _com_error);
  EXPECT_THROW(presentation.PrintOut(3, 2), _com_error);
  // Two events for four calls: a refused range is not announced.
  EXPECT_EQ(sink->Dispids(), (std::vector<DISPID>{kPresentationPrint, kPresentationPrint}));
  EXPECT_EQ(_Presentation::FromDispatch(sink->Events()[0].args[0].pdispVal), presentation);
}

TEST_F(EventsTest, ActivatingAWindowDeactivatesTheOneBefore) {
  _Presentation first = app.GetPresentations().Add();
  _Presentation second = app.GetPresentations().Add();
  sink->Clear();
  first.GetWindows().Item(1).Activate();
  // The second presentation was active, being added last. Its window is told to step down before
  // the first one's is made active.
  EXPECT_EQ(sink->Dispids(), (std::vector<DISPID>{kWindowDeactivate, kWindowActivate}));
  EXPECT_EQ(_Presentation::FromDispatch(sink->Events()[0].args[0].pdispVal), second);
  EXPECT_EQ(app.GetActivePresentation(), first);
}

TEST_F(EventsTest, UnadvisedSinksHearNothingAndEachAdviseConnectsAgain) {
  ConnectionPoint point = app.FindConnectionPoint(IID_EApplication);
  auto second = std::make_shared<CRecordingSink>();
  // Advising the same sink twice makes two separate connections, each with its own cookie. Add
  // raises two events, so the sink hears 2 * 2 = 4.
  const DWORD one = point.Advise(second);
  const DWORD two = point.Advise(second);
  app.GetPresentations().Add();
  EXPECT_EQ(second->Dispids().size(), 4u) << "connected twice, told twice";
  point.Unadvise(one);
  point.Unadvise(two);
  // A cookie is good for one Unadvise; using it again is an error.
  EXPECT_THROW(point.Unadvise(two), _com_error);
  second->Clear();
  app.GetPresentations().Add();
  EXPECT_TRUE(second->Dispids().empty());
  // Connection points exist for event interfaces, and the application's own interface is not one
  // of them.
  EXPECT_THROW(app.FindConnectionPoint(IID__Application), _com_error);
}

}  // namespace
}  // namespace orva::test
