// The library starting and ending an office of its own, as the program uses it:
// listeners on a real office, the slide show (on a display only: the headless
// office has no slide-show controller), start failure, and the exported surface.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>

#include <atomic>
#include <fstream>
#include <mutex>

#include <com/sun/star/beans/XPropertySet.hpp>

#include "office_test.h"
#include "own_office.h"
#include "unowrap/one_shot_thread.h"
#include "unowrap/slide_show_progress.h"

namespace orva::test {
namespace {

// Keeps what the office reports. Callbacks come on other threads while the test reads, so the
// counters are atomic and the list of keys has a lock. The selection starts at -100, which is no
// slide index, so a wait for a slide cannot succeed before a report has come.
struct EventRecorder : UNO::IEventListener {
  void StartPresentation(int) override { started++; }
  void EndPresentation() override { ended++; }
  void SlideSelectionChanged(int index) override { lastSelection = index; }
  void CloseDocument(const wchar_t* key) override {
    std::lock_guard<std::mutex> hold(lock);
    // Stores a copy of the text, so the key can be compared after the callback has returned.
    closedKeys.push_back(key);
  }
  void OfficeTerminated() override { terminated++; }

  std::atomic<int> started{0}, ended{0}, terminated{0}, lastSelection{-100};
  std::mutex lock;
  std::vector<std::wstring> closedKeys;
};

struct GlobalRecorder : UNO::IGlobalDocumentEventListener {
  void RegisterPropertyChange() override { registrations++; }
  std::atomic<int> registrations{0};
};

// Counts the steps of a show and ignores the two other events.
struct ShowRecorder : UNO::ICSlideShow {
  void SlideShowEventA() override {}
  void SlideShowForward() override { forward++; }
  void SlideShowBackward() override { backward++; }
  void SlideShowEventB() override {}
  std::atomic<int> forward{0}, backward{0};
};

// Follows one office from start to end: a new document, its selection events, its closing, and the
// shutdown that must report the end and leave no process.
TEST_F(OwnOfficeTest, StartsAnOfficeReportsItsEventsAndEndsIt) {
  ASSERT_TRUE(Application().Initialize(true, nullptr));
  EXPECT_EQ(OwnOfficeProcesses() > 0, true);
  EventRecorder events;
  GlobalRecorder global;
  Application().SetEventListener(&events);
  Application().AddGlobalDocumentEventListener(&global);

  auto* documents = Application().GetDocuments();
  auto* document = documents->NewDocument(0);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(Application().GetActiveDocument(), document);
  EXPECT_TRUE(Eventually([&] { return global.registrations > 0; })) << "a new view asks the program to register";
  bool onDisplay = getenv("DISPLAY") && *getenv("DISPLAY");
  // A window handle is expected exactly when there is a display, so the same test serves both
  // kinds of run.
  EXPECT_EQ(document->GetWindowHandle() != 0, onDisplay);
  EXPECT_EQ(Application().GetFrameWindow() != 0, onDisplay);

  document->GetController()->AddCurrentPageListener(&events);
  document->GetController()->AddCurrentPageListener(nullptr);  // a second call does nothing
  // A new deck has one slide; two more make three, so index 2 below exists. Each wrapper handed
  // out is released here, as the slides themselves stay in the deck.
  for (int i = 0; i < 2; ++i) {
    if (auto* page = document->InsertSlide(-1)) {
      page->Release();
    }
  }
  document->GoToSlide(2);
  // Waits before the next move, because the recorder keeps just the latest index: a quick move to
  // 1 could overwrite the 2 before it is seen.
  EXPECT_TRUE(Eventually([&] { return events.lastSelection == 2; }));
  document->GoToSlide(1);
  EXPECT_TRUE(Eventually([&] { return events.lastSelection == 1; }));

  document->AddCloseListener(&events);
  // Read before the close, since the document is not used afterwards: closing becomes null, while
  // the variable document keeps its old address.
  std::wstring key = document->GetKey();
  UNO::IUNODocument* closing = document;
  documents->CloseDocument(closing);
  EXPECT_EQ(closing, nullptr);
  {
    // Checked without waiting: the close must have been reported by the time CloseDocument
    // returns. The block gives the lock back before Shutdown, so a callback during it could still
    // take the lock.
    std::lock_guard<std::mutex> hold(events.lock);
    ASSERT_EQ(events.closedKeys.size(), 1u);
    EXPECT_EQ(events.closedKeys[0], key);
  }

  Application().Shutdown();
  EXPECT_EQ(events.terminated, 1);
  EXPECT_EQ(OwnOfficeProcesses(), 0) << "the office ends with the library";
  EXPECT_NE(&Application(), nullptr) << "a fresh application object after Shutdown";
}

// Adds its step listener to each show as the show starts, as the program does.
struct ProgramShowEvents : EventRecorder {
  // The step listener is added before the start is counted. A test that has seen the count rise
  // can therefore take its first step at once and still have it reported. When there is no
  // controller, the start is counted without a listener.
  void StartPresentation(int supplement) override {
    UNO::IUNOUIDocument* document = GetUNOApplication()->GetActiveDocument();
    UNO::ISlideShowController* show = document ? document->GetController()->GetSlideShowController() : nullptr;
    if (show) {
      show->AddSlideShowListener(&steps);
      show->Release();
    }
    EventRecorder::StartPresentation(supplement);
  }
  // One recorder serves all shows of the test, so its counts run on from one show to the next.
  ShowRecorder steps;
};

// Runs two shows on one deck and compares every step taken with the steps reported. The first show
// takes three steps forward and two back, the second one each way, so the totals are 4 and 3.
TEST_F(OwnOfficeTest, SlideShowStartsNavigatesAndEnds) {
  if (!getenv("DISPLAY") || !*getenv("DISPLAY")) {
    GTEST_SKIP() << "the headless office has no slide show; scripts/test.sh provides a display";
  }
  ASSERT_TRUE(Application().Initialize(true, nullptr));
  auto* document = Application().GetDocuments()->NewDocument(0);
  ASSERT_NE(document, nullptr);
  for (int i = 0; i < 4; ++i) {
    if (auto* page = document->InsertSlide(-1)) {
      page->Release();
    }
  }
  // The second slide is hidden from the show: five slides, four shown.
  auto* hidden = document->GetSlide(1);
  // The wrapper hands out the address of its office reference, which is queried for the page's
  // properties. The query throws when they are missing, so the test cannot go on with the slide
  // still shown.
  css::uno::Reference<css::beans::XPropertySet>(*static_cast<css::uno::Reference<css::drawing::XDrawPage>*>(hidden->GetReference()), css::uno::UNO_QUERY_THROW)
      ->setPropertyValue("Visible", css::uno::Any(false));
  hidden->Release();

  // A show only shows the deck: the office keeps counting it unchanged.
  document->SetModified(false);
  ProgramShowEvents events;
  document->GetModel()->AddDocumentEventListener(&events);
  UNO::IController* controller = document->GetController();
  int forward = 0, backward = 0;  // the steps taken so far
  // Each step is judged on a thread of its own, from the slide current by
  // then: the next step waits for it, or both could be judged on the same slide.
  auto step = [&](UNO::ISlideShowController* show, int target, int& count) {
    // Counted before the waits, because count refers to forward or backward and the comparison
    // below reads both.
    ++count;
    EXPECT_TRUE(Eventually([&] { return show->GetCurrentSlideIndex() == target; })) << "to " << target;
    EXPECT_TRUE(Eventually([&] { return events.steps.forward == forward && events.steps.backward == backward; }))
        << "to " << target << ": " << events.steps.forward << " forward and " << events.steps.backward
        << " backward reported, " << forward << " and " << backward << " taken";
  };
  // The second round shows that a show can start again after a stop. The started and ended counts
  // are compared with the round's number, as they add up too.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("show " + std::to_string(run));
    ASSERT_TRUE(controller->StartShow(false));
    ASSERT_TRUE(Eventually([&] { return controller->IsShowRunning(); }));
    EXPECT_FALSE(controller->StartShow(true)) << "a show already runs";
    EXPECT_FALSE(controller->SetFirstPage(true));
    ASSERT_TRUE(Eventually([&] { return events.started == run; }));
    UNO::ISlideShowController* show = controller->GetSlideShowController();
    ASSERT_NE(show, nullptr);
    // The start is handled once the opening slide counts as seen.
    EXPECT_TRUE(Eventually([&] { return UNO::CSlideShowProgress::LastSlideNumber() == 1; }));
    // The count covers shown slides, while IsSlideVisible takes an index in the whole deck: 1 is
    // the hidden slide, 2 the one after it.
    EXPECT_EQ(show->GetSlideCount(), 4);
    EXPECT_FALSE(show->IsSlideVisible(1));
    EXPECT_TRUE(show->IsSlideVisible(2));

    ASSERT_TRUE(show->GotoNextSlide());
    step(show, 1, forward);
    // Shown slides 0, 1, 2 and 3 are slides 0, 2, 3 and 4 of the deck, so step 1 of the show
    // stands on deck slide 2.
    EXPECT_EQ(show->GetVisibleSlideIndex(), 2) << "the hidden slide is counted back in";
    if (run == 1) {
      ASSERT_TRUE(show->GotoNextSlide());
      step(show, 2, forward);
      ASSERT_TRUE(show->GotoPreviousSlide());
      step(show, 1, backward);
      // Valid indexes end at 3. Were this call reported as a step, the exact counts in the next
      // check would not match.
      show->GotoSlide(4);  // beyond the show: nothing
      show->GotoSlide(2);
      step(show, 2, forward);
    }
    show->GotoSlide(0);
    step(show, 0, backward);
    EXPECT_EQ(show->GetVisibleSlideIndex(), 0);
    show->Release();

    EXPECT_TRUE(controller->StopShow());
    // Waits for the end because a show that still runs would make the next StartShow give false.
    EXPECT_TRUE(Eventually([&] { return !controller->IsShowRunning(); }));
    EXPECT_TRUE(Eventually([&] { return events.ended == run; }));
    EXPECT_FALSE(document->IsModified()) << "the show's settings count as a change of the deck";
  }
  // Lets the threads that judge steps finish, so that a late or repeated report is in the counts
  // before they are compared.
  ASSERT_TRUE(UNO::COneShotThread::WaitIdle(std::chrono::seconds(10)));
  EXPECT_EQ(events.steps.forward, forward) << "each step is reported once";
  EXPECT_EQ(events.steps.backward, backward);
  Application().Shutdown();
}

// Kills the office under a live document and expects the wrappers to answer with 0, null or false.
TEST_F(OwnOfficeTest, AnOfficeThatDiesLeavesFailureValues) {
  ASSERT_TRUE(Application().Initialize(true, nullptr));
  struct sigaction brokenPipe {};
  // With a null new action, sigaction only reads the current handling. It is checked before the
  // kill, since a write to the closed connection would by default end the test process.
  ASSERT_EQ(sigaction(SIGPIPE, nullptr, &brokenPipe), 0);
  EXPECT_EQ(brokenPipe.sa_handler, SIG_IGN) << "a write to the dead office must not end this process";
  auto* document = Application().GetDocuments()->NewDocument(0);
  ASSERT_NE(document, nullptr);
  for (pid_t pid : OwnOfficePids()) {
    kill(pid, SIGKILL);
  }
  // An ended process that has not been waited for has an empty command line, so it no longer
  // counts as an office here.
  ASSERT_TRUE(Eventually([] { return OwnOfficeProcesses() == 0; }));
  EXPECT_EQ(document->GetSlideCount(), 0);
  EXPECT_EQ(document->GetSlide(0), nullptr);
  EXPECT_EQ(document->InsertSlide(-1), nullptr);
  EXPECT_FALSE(document->GetController()->IsShowRunning());
  Application().Shutdown();
}

// Points the library at a folder that does not exist: Initialize must give false, and the calls
// after it must still give null and 0.
TEST_F(OwnOfficeTest, NoOfficeMeansNoContext) {
  setenv("ORVASHOW_OFFICE_DIR", "/nonexistent/office", 1);
  EXPECT_FALSE(Application().Initialize(true, nullptr));
  EXPECT_EQ(Application().GetActiveDocument(), nullptr);
  EXPECT_EQ(Application().GetFrameWindow(), 0);
  Application().Shutdown();
}

// Loads the built library at run time and looks its symbols up by name, as a test linked to the
// same code could not tell what is exported. RTLD_NOW makes a missing dependency symbol fail at
// the load and not at a later call.
TEST(CorvenuLibrary, ExportsItsEntryAndValueClassesOnly) {
  void* library = dlopen(UNOWRAP_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using Entry = UNO::IUNOApplication* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(library, "GetUNOApplication"));
  ASSERT_NE(entry, nullptr);
  UNO::IUNOApplication* application = entry();
  EXPECT_EQ(entry(), application);
  EXPECT_TRUE(application->IsValid());
  EXPECT_EQ(application->GetActiveDocument(), nullptr) << "nothing before Initialize";
  EXPECT_EQ(application->GetFrameWindow(), 0);
  // The names are the compiler's encoded forms of class, method and parameter types. A changed
  // signature changes the name, and the text here must follow.
  EXPECT_NE(dlsym(library, "_ZN3UNO4CAnyC1Eb"), nullptr) << "CAny(bool)";
  EXPECT_EQ(dlsym(library, "_ZN3UNO18CSlideShowProgress5ResetEv"), nullptr) << "inner classes stay hidden";
  // Comes before the library is unloaded, because the application object's code lies in it.
  application->Shutdown();
  dlclose(library);
}

}  // namespace
}  // namespace orva::test
