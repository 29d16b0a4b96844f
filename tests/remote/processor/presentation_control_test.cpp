// Presentation commands from a phone (2/1) on the in-memory host: the
// editing view's edges, the show's navigation, black and white screens and
// their ends, the refusals while the host saves or the frame opens, and the
// answers 2/8 every command gets.
#include <gtest/gtest.h>

#include <json/json.h>

#include <functional>

#include "app/settings/app_settings.h"
#include "core/events/event_bus.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/host_windows.h"
#include "remote/processor/calculator.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/remote/processor/phone_host_fixture.h"
#include "tests/support/window_pump.h"

namespace {

using orva::test::PhoneHostTest;
using orva::test::SAnswer28;
using phone::Eventually;

// The fixture adds nothing to PhoneHostTest; it only gives these tests a name of their own. Most
// tests send one packet with Command and then compare LastAnswer with an SAnswer28, read as
// command, result (1 done, 0 refused) and text.
class PresentationControlTest : public PhoneHostTest {};

TEST_F(PresentationControlTest, TheEditingViewStopsAtItsFirstAndLastSlides) {
  PowerPoint::_Presentation presentation = Presentation(3);
  // Command 3 steps back and 4 steps forward. Each is tried once at its edge and once with room to
  // move: from slide 3, command 4 gets result 0 with a text and the selection stays at 3, while
  // from slide 2 it gets 1 and ends at 3.
  struct {
    int selected;
    uint32_t command;
    SAnswer28 answer;
    int selectedAfter;
  } const cases[] = {
      {1, 3, {3, 0, Text(125025)}, 1},
      {2, 3, {3, 1, ""}, 1},
      {3, 4, {4, 0, Text(125026)}, 3},
      {2, 4, {4, 1, ""}, 3},
  };
  for (const auto& step : cases) {
    // Selecting afresh for every row keeps the rows independent of where the previous command left
    // the selection.
    presentation.GetSlides().Item(VARIANT::I4(step.selected)).Select();
    Command({step.command});
    EXPECT_EQ(LastAnswer(), step.answer) << "slide " << step.selected << " command " << step.command;
    EXPECT_EQ(controller->GetCurrentSlideIndex(), step.selectedAfter);
  }
  // The last row left slide 3 selected, so finding 2 afterwards can only be the work of this
  // command.
  Command({5u, 2u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{5, 1, ""}));
  EXPECT_EQ(controller->GetCurrentSlideIndex(), 2) << "go to, in the editing view, selects";
}

TEST_F(PresentationControlTest, TheShowIsPlayedMovedBlackenedWhitenedAndBroughtBack) {
  PowerPoint::_Presentation presentation = Presentation(3);
  // Slide 2 is selected before the show starts, so a show that began at the current slide would
  // stand at 2; position 1 therefore proves that the flag was obeyed.
  presentation.GetSlides().Item(VARIANT::I4(2)).Select();
  Command({1u, 1u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{1, 1, ""}));
  NoteShow(presentation);
  EXPECT_EQ(ShowPosition(presentation), 1) << "a from-start flag other than 0 plays from the first slide";

  // The recorded position is written by hand to agree with the position 1 just checked, before
  // navigation starts.
  g_nShowSlideIndex = 1;
  Command({4u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{4, 1, ""}));
  EXPECT_EQ(ShowPosition(presentation), 2);
  // The show goes back from 2 to 1 here, so the same command sent again has nowhere to go and must
  // be refused.
  Command({3u});
  EXPECT_EQ(ShowPosition(presentation), 1);
  Command({3u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{3, 0, Text(125025)})) << "no slide before the first";
  Command({5u, 3u});
  EXPECT_EQ(ShowPosition(presentation), 3);

  // The answer to command 7 carries a JSON document as its text, so its fields are checked one by
  // one and not against a whole SAnswer28.
  Command({7u});
  SAnswer28 black = LastAnswer();
  EXPECT_EQ(black.command, 7u);
  EXPECT_EQ(black.result, 1u);
  Json::Value document;
  ASSERT_TRUE(Json::Reader().parse(black.text, document)) << black.text;
  EXPECT_EQ(document["desc"].asString(), "");
  EXPECT_EQ(document["operid"].asInt(), 1);
  EXPECT_EQ(document["command"].size(), 3u);
  EXPECT_NE(black.text.find('\n'), std::string::npos) << "the styled writer puts one member per line";
  // The states follow PowerPoint's numbering: 1 is a running show, 3 a black screen and 4 a white
  // one.
  EXPECT_EQ(ShowState(presentation), 3);

  Command({8u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{8, 1, ""}));
  // The state is polled because the screen is ended by a key press, which the show may handle only
  // after the phone has its answer.
  EXPECT_TRUE(Eventually([&] { return ShowState(presentation) == 1; })) << "F7 took the black screen away";

  Command({9u});
  EXPECT_EQ(ShowState(presentation), 4);
  // Each command ends only its own kind of screen: 8 leaves state 4 alone with result 0, and 10
  // then brings the show back to 1.
  Command({8u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{8, 0, ""})) << "a white screen is not ended as a black one";
  EXPECT_EQ(ShowState(presentation), 4);
  Command({10u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{10, 1, ""}));
  EXPECT_TRUE(Eventually([&] { return ShowState(presentation) == 1; })) << "W took the white screen away";

  Command({2u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{2, 1, ""}));
  EXPECT_EQ(presentationHost->stops, 1) << "the show is stopped through the controller manager";
}

TEST_F(PresentationControlTest, NextPastTheLastSlideTellsThePhonesTheEndScreen) {
  PowerPoint::_Presentation presentation = Presentation(2);
  Command({1u, 1u});
  NoteShow(presentation);
  // In a show of two slides this step reaches the last one. The recorded position is then set to
  // 2, so the next step is the one that runs past the end.
  Command({4u});
  g_nShowSlideIndex = 2;
  // Earlier commands may already have sent 3/5 packets, so the test counts them first and then
  // expects exactly one more.
  const size_t before = Sent(3, 5).size();
  Command({4u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{4, 1, ""}));
  const auto states = Sent(3, 5);
  ASSERT_EQ(states.size(), before + 1);
  // Words 0 to 2 hold the length and the two type numbers, so word 3 is the first field. With the
  // recorded position at 2 it must be 3.
  EXPECT_EQ(phone::Word(states.back(), 3), 3u) << "the recorded position + 1";
}

// A drawing panel over the show holds the teacher's keys: a phone's step leaves it in front and tells it to take
// the keyboard back; without one the step raises the show.
TEST_F(PresentationControlTest, APhonesStepLeavesTheDrawingPanelOverTheShowInFrontOrElseRaisesTheShow) {
  PowerPoint::_Presentation presentation = Presentation(3);
  Command({1u, 1u});
  NoteShow(presentation);
  int takenBack = 0;
  // Only the one message is counted and answered with 0; for any other message the handler returns
  // no result of its own.
  orva::test::WindowHandler handler = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != kTakeTheShowsKeysMessage) return std::nullopt;
    ++takenBack;
    return 0;
  };
  // The window is given the handler's address, and the handler refers to takenBack, so both must
  // live until DestroyWindow below. The panel is visible from the start, which the steps in the
  // table depend on.
  const HWND panel = orva::test::CreateScriptedWindow(&handler, L"OrvaPanel", L"", WS_POPUP | WS_VISIBLE);
  SetShowKeysHolder(panel);
  const struct {
    const char* name;
    // In this order a three-slide show goes from 1 to 2, then 3, then back to 2, so no step runs
    // into an end of the show.
    std::function<void()> send;
  } steps[] = {{"next", [&] { Command({4u}); }}, {"go to", [&] { Command({5u, 3u}); }},
               {"previous", [&] { Command({3u}); }}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // The foreground window and the counter are reset for each step, so that a raise or a message
    // from one step cannot decide the result of the next.
    SetForegroundWindow(panel);
    takenBack = 0;
    step.send();
    EXPECT_EQ(GetForegroundWindow(), panel) << "the phone's step raised the show over the drawing panel";
    EXPECT_TRUE(Eventually([&] {
      // The panel belongs to this thread, so a posted message reaches its handler only when this
      // thread pumps its queue; without pumping, the wait could run out with the count still 0.
      orva::test::PumpWindowMessages();
      return takenBack == 1;
    })) << "the panel was not told to take the keyboard back";
  }
  // The panel is only hidden and stays registered as the holder of the keys, so this part checks
  // that a holder which is not shown no longer keeps the show behind.
  ShowWindow(panel, SW_HIDE);
  SetForegroundWindow(panel);
  Command({4u});
  EXPECT_EQ(GetForegroundWindow(), g_hSlideShowWnd.load()) << "without a panel shown the step leaves the show behind";
  // The registration is dropped before the window is destroyed, so no dead handle is left behind
  // for later steps.
  ForgetShowKeysHolder(panel);
  DestroyWindow(panel);
}

TEST_F(PresentationControlTest, AQuestionPageIsNeverBlackenedNorItsBlackEnded) {
  PowerPoint::_Presentation presentation = Presentation(1);
  Command({1u, 1u});
  NoteShow(presentation);
  // The show is already running normally when the tool bar and the question are set, so the
  // refusal below comes from the question and not from a missing show.
  classroom->toolbar = true;
  classroom->question = L"question/42";
  Command({7u});
  SAnswer28 answer = LastAnswer();
  EXPECT_EQ(answer.result, 0u);
  Json::Value document;
  ASSERT_TRUE(Json::Reader().parse(answer.text, document));
  EXPECT_EQ(document["desc"].asString(), Text(125023));
  EXPECT_EQ(ShowState(presentation), 1) << "the show is left as it was";
  // No black screen was set, so there is none to end. This refusal has an empty text, unlike that
  // of command 7, which gives its reason in the JSON member desc.
  Command({8u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{8, 0, ""}));
}

TEST_F(PresentationControlTest, NavigationWhileTheHostSavesIsRefusedWithinOneAndAHalfSeconds) {
  Presentation(3).GetSlides().Item(VARIANT::I4(1)).Select();
  DWORD now = 10000;
  // The clock reads now by reference, so adding to the variable moves the processor's time on and
  // the test never has to sleep.
  processor.SetClockSource([&] { return now; });
  Command({4u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{4, 1, ""}));
  g_bPPTSavePending = true;
  // The last accepted command ran at 10000, so at 11000 only 1000 ms have passed, which is inside
  // the 1500 ms limit.
  now += 1000;
  Command({4u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{4, 0, Text(125024)}));
  EXPECT_EQ(controller->GetCurrentSlideIndex(), 2) << "the refused command did not run";
  // At 12000 it is 2000 ms since the accepted command but only 1000 ms since the refused one.
  // Acceptance here shows that a refusal does not start the period again, and that a pending save
  // alone does not block navigation.
  now += 1000;
  Command({4u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{4, 1, ""})) << "two seconds after the last accepted one";
  EXPECT_EQ(controller->GetCurrentSlideIndex(), 3);
}

TEST_F(PresentationControlTest, EveryPresentationPacketIsRefusedWhileTheFrameOpensAPresentation) {
  Presentation(3).GetSlides().Item(VARIANT::I4(1)).Select();
  classroom->opening = true;
  Command({4u});
  // An ordinary answer repeats the command, which would be 4. Here the first value is 1, the minor
  // type of the 2/1 packet, because the whole packet is turned away.
  EXPECT_EQ(LastAnswer(), (SAnswer28{1, 0, Text(125000)})) << "answered with its own minor type";
  EXPECT_EQ(controller->GetCurrentSlideIndex(), 1);
}

TEST_F(PresentationControlTest, OtherCommandsAnswerTheirResult) {
  Presentation(1);
  // The first field of a row is the command and the rest are its arguments. No show is started in
  // this test, which is what the last row relies on.
  const struct {
    std::vector<uint32_t> fields;
    SAnswer28 answer;
  } cases[] = {
      {{6}, {6, 0, ""}},
      {{0}, {0, 0, ""}},
      {{11}, {11, 0, ""}},
      {{13}, {13, 0, ""}},
      {{19}, {19, 1, Text(125006)}},
      {{21, 1}, {21, 1, ""}},
      {{22, 1}, {22, 1, ""}},
      {{10}, {10, 0, Text(125003)}},  // no show window to bring in front, so no key is pressed
  };
  for (const auto& step : cases) {
    // The number of fields differs from row to row, so the packet is built by hand: each field is
    // appended as four bytes, lowest first, and 21 becomes 15 00 00 00.
    std::vector<uint8_t> packet = phone::Packet(2, 1);
    for (uint32_t field : step.fields) {
      for (int i = 0; i < 4; ++i) packet.push_back(uint8_t(field >> (8 * i)));
    }
    // The length has to be renewed after the fields are added. The header is 12 bytes, so the row
    // {21, 1} gives 20. Writing the lowest byte is enough while a packet stays under 256 bytes.
    packet[0] = uint8_t(packet.size());
    Handle(packet);
    EXPECT_EQ(LastAnswer(), step.answer) << "command " << step.fields[0];
  }
  // This is checked after the whole table, so an entry added by any other row would fail the test
  // too.
  EXPECT_EQ(classroom->players, (std::vector<std::wstring>{L"4", L"6"}));
}

TEST_F(PresentationControlTest, OnlyTheCalculatorThisProgramStartedIsClosed) {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = L"CalcFrame";
  RegisterClassEx(&windowClass);
  // This window has the class and title by which the tests below find the started calculator, so
  // only the question of who started it can tell the two apart.
  HWND teachers = CreateWindowEx(0, L"CalcFrame", L"计算器", WS_OVERLAPPEDWINDOW, 10, 10, 200, 300, nullptr, nullptr,
                                 nullptr, nullptr);
  ASSERT_NE(teachers, nullptr);
  Command({19u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{19, 1, Text(125006)}));
  // The window belongs to this thread, so a posted close request would take effect only when
  // dispatched. Emptying the queue first keeps the IsWindow check from passing merely because such
  // a request is still waiting.
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  EXPECT_TRUE(IsWindow(teachers)) << "a calculator the teacher started stays open";
  DestroyWindow(teachers);
}

TEST_F(PresentationControlTest, AReceivedPresentationOutsideTheFolderOrMissingIsNotOpened) {
  // The names cover a parent folder with either separator, a rooted path, a path relative to a
  // drive, and a plain name for which there is no file. All of them get the same answer, with no
  // reason given.
  for (const char* name : {"..\\x.pptx", "../x.pptx", "/etc/passwd", "C:x.pptx", "missing.pptx"}) {
    Command({24u, std::string(name)});
    EXPECT_EQ(LastAnswer(), (SAnswer28{24, 0, ""})) << name;
  }
}

}  // namespace

namespace {

TEST_F(PresentationControlTest, ThePhonesCalculatorIsStartedThenClosedByThisProgram) {
  // The system folder is pointed at the test run's own bin folder, so the calculator started here
  // is one that leaves "calc" records for the test to read.
  ASSERT_TRUE(GetAppSettings()->WriteString(setting::kSystemFolder, (orva::test::RunFolder() / "bin").wstring()));
  Command({14u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{14, 1, ""}));
  // Both the record and the window are awaited before the close command, since the new process may
  // not have its window yet when command 14 is answered.
  ASSERT_TRUE(Eventually([&] { return RecordsOf("calc").size() == 1; }));
  ASSERT_TRUE(Eventually([] { return FindWindow(L"CalcFrame", L"计算器") != nullptr; }));
  Command({19u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{19, 1, Text(125006)}));
  ASSERT_TRUE(Eventually([&] { return RecordsOf("calc").size() == 2; }));
  EXPECT_EQ(RecordsOf("calc").back()["event"].asString(), "closed");
  EXPECT_TRUE(Eventually([] { return FindWindow(L"CalcFrame", nullptr) == nullptr; }));
}

TEST_F(PresentationControlTest, ACalculatorThatCannotBeStartedIsReported) {
  // The test never creates this folder, so there is no calculator in it to start.
  ASSERT_TRUE(GetAppSettings()->WriteString(setting::kSystemFolder, (Home() / "nowhere").wstring()));
  Command({14u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{14, 0, Text(125005)}));
}

}  // namespace

namespace {

// The started calculator is another process, whose place this program cannot
// read: asking again must leave it running, not end and restart it.
TEST_F(PresentationControlTest, OpeningTheCalculatorAgainKeepsTheOneRunning) {
  ASSERT_TRUE(GetAppSettings()->WriteString(setting::kSystemFolder, (orva::test::RunFolder() / "bin").wstring()));
  Command({14u});
  // The second request must meet a calculator that is already up, so the test waits for its window
  // first.
  ASSERT_TRUE(Eventually([] { return FindWindow(L"CalcFrame", L"计算器") != nullptr; }));
  Command({14u});
  EXPECT_EQ(LastAnswer(), (SAnswer28{14, 1, ""}));
  Command({19u});
  // The check for an empty list comes first because back() on an empty vector is undefined.
  ASSERT_TRUE(Eventually([&] { return !RecordsOf("calc").empty() && RecordsOf("calc").back()["event"] == "closed"; }));
  std::vector<std::string> events;
  for (const Json::Value& record : RecordsOf("calc")) events.push_back(record["event"].asString());
  // The full sequence is compared: ending and restarting the calculator at the second request
  // would add a further start.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "closed"}));
}

}  // namespace
