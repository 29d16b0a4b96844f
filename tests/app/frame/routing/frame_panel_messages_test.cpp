// The frame's remaining window messages, sent or posted to a real frame:
// callable lists and pack reports run while their senders wait, the
// chapter-information popup of the caption, the course-pack tip held back
// while minimised, the phone hand-over logout, the font list, the school
// choice, the head caption, the course pack's end and the upload panel.
#include <gtest/gtest.h>

#include "account/client/zv_cloud_user.h"
#include "cloud/current/current_chapter.h"
#include "core/text/program_paths.h"
#include "platform/dui/delegate.h"
#include "platform/win/pointer_input.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/pack/pack_job.h"
#include "tests/app/frame/routing/routing_fixture.h"
#include "tests/support/recording_ui_command_services.h"

namespace orva::test {
namespace {

// Fixture for messages whose outcome is mostly a call to the recorded panel services. The
// signed-in user and the current chapter are reached through free functions and not held here, so
// TearDown resets them; otherwise one test's login, schools or chapter would carry over into the
// next.
class FramePanelMessagesTest : public RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    // What the frame asked for while it was made.
    PumpWindowMessages();
    // Several tests compare this list as a whole, so calls from the start-up must be pumped out
    // before it is cleared.
    panels.calls.clear();
  }
  void TearDown() override {
    CZVCloudUser* user = GetCloudUserService();
    user->userId = 0;
    user->loginSource = -1;
    user->schools.clear();
    SetCurrentChapter(L"", L"", 0);
    RoutingTest::TearDown();
  }
  // The assertion is fatal only to this helper: if the frame does not minimise, the calling test
  // is marked as failed but still runs on.
  void Minimise() {
    ::ShowWindow(frameWindow, SW_MINIMIZE);
    PumpWindowMessages();
    ASSERT_TRUE(::IsIconic(frameWindow));
  }

  // As a member it is constructed before SetUp runs, so it is already there to record while the
  // frame is being made.
  CRecordingUICommandServices panels;
};

// One target for both kinds of delegate: Call takes a plain pointer, OnEvent an event record. Only
// the address is kept, so compare the stored pointers but do not read through them later. The
// answer is what the sender's result is checked against.
struct SCallTarget {
  bool Call(void* argument) {
    arguments.push_back(argument);
    return answer;
  }
  bool OnEvent(SEventRecord* record) { return Call(record); }
  std::vector<void*> arguments;
  bool answer = true;
};

TEST_F(FramePanelMessagesTest, CallableListsRunOnTheFrameAndAnswerWhetherEveryOneAgreed) {
  SCallTarget target;
  DuiLib::CEventSource source;
  source += DuiLib::MakeDelegate(&target, &SCallTarget::Call);
  int argument = 0;
  // Both messages take the list in the first parameter and its argument in the second. SendMessage
  // returns only once the frame has answered, so the source and the argument can live on the
  // stack.
  for (UINT message : {1624u, 10031u}) {
    target.answer = true;
    EXPECT_EQ(::SendMessage(frameWindow, message, reinterpret_cast<WPARAM>(&source), reinterpret_cast<LPARAM>(&argument)),
              1);
    target.answer = false;
    EXPECT_EQ(::SendMessage(frameWindow, message, reinterpret_cast<WPARAM>(&source), 0), 0);
    // Without a list the answer is 0, the same as for a refusal, and nothing is called.
    EXPECT_EQ(::SendMessage(frameWindow, message, 0, reinterpret_cast<LPARAM>(&argument)), 0);
  }
  // Each message reaches the target twice, once with the argument and once with null, which makes
  // four entries for two messages.
  EXPECT_EQ(target.arguments, (std::vector<void*>{&argument, nullptr, &argument, nullptr}));
}

TEST_F(FramePanelMessagesTest, APackReportRunsTheListOfItsStateAndEndsThePendingOpen) {
  const struct {
    int state;
    int list;  // 0 completion, 1 progress, 2 third
    bool guide;
  } cases[] = {{kPackStateCounted, 0, false},
               {kPackStateWorking, 1, false},
               {kPackStateZipping, 1, false},
               {kPackStatePackFinished, 2, true},
               {kPackStateUnpackFinished, 2, false}};
  for (const auto& report : cases) {
    SCallTarget lists[3];
    // The job and its targets are new for each case, so one call in the expected list and none in
    // the other two can be checked outright. The guide log runs on through the whole test and is
    // compared with its count before the send.
    PackJob job;
    job.m_start.Add(MakeEventDelegate(&lists[0], &SCallTarget::OnEvent));
    job.m_progress.Add(MakeEventDelegate(&lists[1], &SCallTarget::OnEvent));
    job.m_done.Add(MakeEventDelegate(&lists[2], &SCallTarget::OnEvent));
    job.m_nState = report.state;
    // Raised again before each report, so that the 0 found afterwards is the work of that report.
    frame->m_bOpenPending = 1;
    const int guidesBefore = services->log.Count("NoviceGuide.StartTask");
    EXPECT_EQ(::SendMessage(frameWindow, kPackProgressMessage, reinterpret_cast<WPARAM>(&job), 0), 1);
    for (int list = 0; list < 3; ++list) {
      EXPECT_EQ(lists[list].arguments.size(), list == report.list ? 1u : 0u) << report.state << " list " << list;
    }
    EXPECT_EQ(services->log.Count("NoviceGuide.StartTask"), guidesBefore + (report.guide ? 1 : 0));
    EXPECT_EQ(frame->m_bOpenPending, 0);
  }
  frame->m_bOpenPending = 1;
  EXPECT_EQ(::SendMessage(frameWindow, kPackProgressMessage, 0, 0), 0);
  // The pending open ends even when the report carries no job, although the message then answers
  // 0.
  EXPECT_EQ(frame->m_bOpenPending, 0);
}

TEST_F(FramePanelMessagesTest, TheChapterPopupFollowsTheCursorOverTheChapterButtonOnlyWithAChapter) {
  ::PostMessage(frameWindow, 9024, 220, 1);
  PumpWindowMessages();
  EXPECT_TRUE(panels.calls.empty());
  // The message sent above without effect is repeated below; the chapter set here is what lets the
  // popup appear.
  SetCurrentChapter(L"ch-7", L"Fractions", 0);
  ::PostMessage(frameWindow, 9024, 219, 1);
  ::PostMessage(frameWindow, 9024, 220, 1);
  ::PostMessage(frameWindow, 9024, 220, 2);
  ::PostMessage(frameWindow, 9024, 220, 3);
  PumpWindowMessages();
  // Comparing the whole list fixes the order as well: the popup is created before it is first
  // moved, and hidden last.
  EXPECT_EQ(panels.calls,
            (std::vector<std::string>{"CreateChapterInfo", "FollowChapterInfo", "FollowChapterInfo", "HideChapterInfo"}));
  POINT cursor{};
  ::GetCursorPos(&cursor);
  // The expected point is 10 to the right of the real cursor and 20 below it. The cursor is read
  // only after the pump, so the mouse must stay still during the test.
  EXPECT_EQ(panels.lastPoint.x, cursor.x + 10);
  EXPECT_EQ(panels.lastPoint.y, cursor.y + 20);
}

TEST_F(FramePanelMessagesTest, TheCoursePackTipWaitsWhileMinimisedAndStandsUnderItsCaptionButton) {
  Minimise();
  EXPECT_EQ(::SendMessage(frameWindow, 4045, 0, 0), 1);
  // While minimised the message is still answered with 1, but it only leaves this flag behind.
  EXPECT_TRUE(frame->m_bPackTipOnNextSize);
  EXPECT_FALSE(panels.Saw("CoursePackTip"));
  ::ShowWindow(frameWindow, SW_RESTORE);
  PumpWindowMessages();
  // Whatever restoring did about the waiting tip is wiped here, so that the next message is judged
  // on its own.
  frame->m_bPackTipOnNextSize = false;
  panels.calls.clear();
  EXPECT_EQ(::SendMessage(frameWindow, 4045, 0, 0), 1);
  ASSERT_TRUE(panels.Saw("CoursePackTip"));
  RECT frameRect{};
  ::GetWindowRect(frameWindow, &frameRect);
  const RECT& anchor = frame->buttons.at(10).anchorRect;
  // The anchor is relative to the frame, hence the added frame corner. The tip is 275 wide and 137
  // is half of that rounded down, so it is centred under the button: an anchor from 100 to 140 has
  // its middle at 120 and puts the left edge 17 left of the frame's. The top overlaps the button's
  // lower edge by 10.
  EXPECT_EQ(panels.lastRect.left, frameRect.left + (anchor.left + anchor.right) / 2 - 137);
  EXPECT_EQ(panels.lastRect.top, frameRect.top + anchor.bottom - 10);
  EXPECT_EQ(panels.lastRect.right - panels.lastRect.left, 275);
  EXPECT_EQ(panels.lastRect.bottom - panels.lastRect.top, 112);
}

TEST_F(FramePanelMessagesTest, OnlyAPhoneHandOverLoginWithAnIdIsLoggedOutFromOutside) {
  const struct {
    int source;
    uint32_t id;
    bool loggedOut;
  } cases[] = {{5, 0, false}, {0, 42, false}, {5, 42, true}};
  CZVCloudUser* user = GetCloudUserService();
  for (const auto& logout : cases) {
    user->loginSource = logout.source;
    user->userId = logout.id;
    panels.calls.clear();
    EXPECT_EQ(::SendMessage(frameWindow, 4054, 0, 0), 1);
    EXPECT_EQ(panels.Saw("LogoutCurrentUser"), logout.loggedOut) << logout.source << "," << logout.id;
  }
}

TEST_F(FramePanelMessagesTest, FontsSchoolAndHeadCaptionComeFromTheirOwners) {
  EXPECT_EQ(::SendMessage(frameWindow, 2022, 0, 0), 1);
  GetCloudUserService()->schools = {{526, L"North School"}, {900, L"South School"}};
  EXPECT_EQ(::SendMessage(frameWindow, 11023, 4, 0), 1);
  // With no schools the choice is still offered: the caption keeps its prefix, the name stays
  // blank and the 4 is passed on as before.
  GetCloudUserService()->schools.clear();
  EXPECT_EQ(::SendMessage(frameWindow, 11023, 4, 0), 1);
  EXPECT_EQ(panels.calls,
            (std::vector<std::string>{"LoadFontList(" + WideToUtf8(ProgramPath(L"bin\\CommonFont\\CommonFont.dat")) + ")",
                                      "SchoolChoice(当前学校：North School,4)", "SchoolChoice(当前学校：,4)"}));
}

TEST_F(FramePanelMessagesTest, TheCoursePackMessagesReachThePackAndItsEndClosesThePresentation) {
  const wchar_t* title = L"Unit 3";
  EXPECT_EQ(::SendMessage(frameWindow, 10027, 0, 0), 1);
  // The second parameter points to the title pointer, not to the text itself. The null sent next
  // is answered with 1 but adds no call, so four messages leave three entries.
  EXPECT_EQ(::SendMessage(frameWindow, 10028, 0, reinterpret_cast<LPARAM>(&title)), 1);
  EXPECT_EQ(::SendMessage(frameWindow, 10028, 0, 0), 1);
  EXPECT_EQ(::SendMessage(frameWindow, 10029, 0, 0), 1);
  EXPECT_EQ(panels.calls, (std::vector<std::string>{"StartPack", "QueryPackageTitle(Unit 3)", "CoursePackTipsDialog"}));
  // The frame closes with the last presentation only.
  const int closesBefore = services->log.Count("ScreenInstrument.Close");
  frame->m_bPackBusy = 1;
  // With two presentations open, the pack's end clears the busy flag and closes nothing.
  frame->m_nDocCount = 2;
  EXPECT_EQ(::SendMessage(frameWindow, 10030, 0, 0), 1);
  EXPECT_EQ(frame->m_bPackBusy, 0);
  EXPECT_EQ(services->log.Count("ScreenInstrument.Close"), closesBefore);
  EXPECT_FALSE(exitCode.has_value());
  g_bPPTEmbedded = true;
  frame->m_nDocCount = 1;
  EXPECT_EQ(::SendMessage(frameWindow, 10030, 0, 0), 1);
  // This flag is global and must be lowered again by hand. Use no ASSERT between raising and
  // lowering it, because a failure there would leave it set for later tests.
  g_bPPTEmbedded = false;
  EXPECT_EQ(services->log.Count("ScreenInstrument.Close"), closesBefore + 1);
}

TEST_F(FramePanelMessagesTest, TheUploadPanelRestoresTheFrameAndPutsTheSideWindowsAway) {
  Minimise();
  EXPECT_EQ(::SendMessage(frameWindow, 1343, 1, 0), 1);
  EXPECT_FALSE(::IsIconic(frameWindow));
  EXPECT_EQ(panels.calls, std::vector<std::string>{"HideUploadSideWindows"});
  control.hostReady = true;
  panels.calls.clear();
  // With 0 as first parameter the answer is 0 and the upload layout follows the hiding; the 1 sent
  // before answered 1 and only hid the side windows.
  EXPECT_EQ(::SendMessage(frameWindow, 1343, 0, 0), 0);
  EXPECT_EQ(panels.calls, (std::vector<std::string>{"HideUploadSideWindows", "UploadLayout"}));
  EXPECT_FALSE(exitCode.has_value());
}

// Showing the upload panel leaves the host as closing does, unless a close or a pack is already under way.
TEST_F(FramePanelMessagesTest, TheUploadPanelLeavesTheHostOnlyWhenNoCloseOrPackIsUnderWay) {
  struct SCase {
    bool closing;
    int packBusy;
    bool leaves;
  };
  for (const SCase& given : {SCase{false, 0, true}, SCase{true, 0, false}, SCase{false, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "closing " << given.closing << ", pack busy " << given.packBusy);
    frame->m_bClosing = given.closing;
    frame->m_bPackBusy = given.packBusy;
    // The log keeps the closes of earlier cases, so only growth during this send counts.
    const int closedBefore = services->log.Count("ScreenInstrument.Close");
    EXPECT_EQ(::SendMessage(frameWindow, 1343, 0, 0), 0);
    EXPECT_EQ(services->log.Count("ScreenInstrument.Close") > closedBefore, given.leaves);
    EXPECT_EQ(frame->m_bClosing, given.closing) << "the close keeps its own course";
  }
  // The last case leaves the pack marked as busy, so both flags are lowered before TearDown meets
  // the frame.
  frame->m_bClosing = false;
  frame->m_bPackBusy = 0;
}

}  // namespace
}  // namespace orva::test
