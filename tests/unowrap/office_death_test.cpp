// An office of the library's own killed (kill -9) while the library waits for
// it: inside its close of a document and during a slide-show step. The call
// that waited fails at once, the program hears OfficeTerminated with the
// application no longer valid, and the next call starts a fresh office whose
// end is reported again.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "office_test.h"
#include "own_office.h"
#include "unowrap/slide_show_progress.h"

namespace orva::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(2);

// Kills every process of the office this process started, once, and notes when.
struct OfficeKiller {
  void Kill() {
    if (killed.exchange(true)) {
      return;
    }
    killedAt = Clock::now();
    for (pid_t pid : OwnOfficePids()) {
      kill(pid, SIGKILL);
    }
  }
  std::atomic<bool> killed{false};
  std::atomic<Clock::time_point> killedAt{};
};

struct Recorder : UNO::IEventListener, UNO::ICSlideShow {
  // As the program does: the step listener joins each show as it starts.
  void StartPresentation(int) override {
    UNO::IUNOUIDocument* document = GetUNOApplication()->GetActiveDocument();
    UNO::ISlideShowController* show = document ? document->GetController()->GetSlideShowController() : nullptr;
    if (show) {
      show->AddSlideShowListener(this);
      show->Release();
    }
    started++;
  }
  void EndPresentation() override {}
  void SlideSelectionChanged(int) override {}
  void CloseDocument(const wchar_t*) override {
    if (killOnClose) killer.Kill();
  }
  void OfficeTerminated() override {
    terminated++;
    validWhenTerminated = GetUNOApplication()->IsValid();
  }
  void SlideShowEventA() override {}
  void SlideShowForward() override { killer.Kill(); }
  void SlideShowBackward() override {}
  void SlideShowEventB() override {}

  bool killOnClose = false;
  OfficeKiller killer;
  std::atomic<int> started{0}, terminated{0};
  std::atomic<bool> validWhenTerminated{true};
};

class OfficeDeathTest : public OwnOfficeTest {
 protected:
  // What follows any death: the report, then a fresh office on the next call,
  // which the library also watches (its end at Shutdown is reported too).
  void ExpectFreshOfficeAfterDeath(const std::vector<pid_t>& dead) {
    ASSERT_TRUE(Eventually([&] { return events.terminated == 1; })) << "the death is reported";
    EXPECT_FALSE(events.validWhenTerminated) << "the program can tell a death from an end";
    EXPECT_FALSE(Application().IsValid());
    UNO::IUNOUIDocument* fresh = Application().GetDocuments()->NewDocument(0);
    ASSERT_NE(fresh, nullptr) << "the next call starts a fresh office";
    EXPECT_TRUE(Application().IsValid());
    EXPECT_EQ(fresh->GetSlideCount(), 1);
    for (pid_t pid : OwnOfficePids()) {
      EXPECT_EQ(std::count(dead.begin(), dead.end(), pid), 0) << "a new office, not the dead one";
    }
    Application().Shutdown();
    EXPECT_EQ(events.terminated, 2) << "the fresh office's end is reported once, as an end";
    EXPECT_EQ(OwnOfficeProcesses(), 0);
  }

  Recorder events;
};

TEST_F(OfficeDeathTest, AnOfficeKilledInsideItsCloseFailsTheCloseAtOnce) {
  ASSERT_TRUE(Application().Initialize(true, nullptr));
  Application().SetEventListener(&events);
  UNO::IUNOUIDocument* document = Application().GetDocuments()->NewDocument(0);
  ASSERT_NE(document, nullptr);
  const std::vector<pid_t> first = OwnOfficePids();
  events.killOnClose = true;
  document->AddCloseListener(&events);
  UNO::IUNODocument* closing = document;
  Application().GetDocuments()->CloseDocument(closing);
  ASSERT_TRUE(events.killer.killed) << "the office was inside its close";
  EXPECT_LT(Clock::now() - events.killer.killedAt.load(), kPatience);
  ExpectFreshOfficeAfterDeath(first);
}

TEST_F(OfficeDeathTest, AnOfficeKilledDuringAShowStepFailsTheWaitingCallAtOnce) {
  if (!getenv("DISPLAY") || !*getenv("DISPLAY")) {
    GTEST_SKIP() << "the headless office has no slide show; scripts/test.sh provides a display";
  }
  ASSERT_TRUE(Application().Initialize(true, nullptr));
  Application().SetEventListener(&events);
  UNO::IUNOUIDocument* document = Application().GetDocuments()->NewDocument(0);
  ASSERT_NE(document, nullptr);
  if (auto* page = document->InsertSlide(-1)) page->Release();
  const std::vector<pid_t> first = OwnOfficePids();
  document->GetModel()->AddDocumentEventListener(&events);
  UNO::IController* controller = document->GetController();
  ASSERT_TRUE(controller->StartShow(false));
  ASSERT_TRUE(Eventually([&] { return controller->IsShowRunning(); }));
  UNO::ISlideShowController* show = controller->GetSlideShowController();
  ASSERT_NE(show, nullptr);
  ASSERT_TRUE(Eventually([&] { return events.started == 1; }));
  ASSERT_TRUE(Eventually([] { return UNO::CSlideShowProgress::LastSlideNumber() == 1; })) << "the opening slide is seen";
  // The step's report kills the office while this thread keeps calling it. The report may come before the step's
  // own answer, which then fails with the office: whether the step was made is told by its report.
  show->GotoNextSlide();
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (controller->IsShowRunning() && Clock::now() < deadline) {
  }
  const auto returned = Clock::now();
  ASSERT_TRUE(events.killer.killed) << "the step was reported";
  EXPECT_LT(returned - events.killer.killedAt.load(), kPatience) << "the call in flight failed at once";
  show->Release();
  ExpectFreshOfficeAfterDeath(first);
}

}  // namespace
}  // namespace orva::test
