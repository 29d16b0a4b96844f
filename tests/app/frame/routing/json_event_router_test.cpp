// The sibling programs' JSON events as the real frame routes them: to the
// classroom plug-in, the browser queue and the tool bar, answered only to
// windows that show a page, and opened only when they name an address or a
// document.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/browser/zv_cef_lib.h"
#include "app/tools/sonmesh_helper.h"
#include "platform/win/shell_execute.h"
#include "tests/app/frame/routing/routing_fixture.h"

namespace orva::test {
namespace {

using Strings = std::vector<std::string>;

LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

class JsonEventRouterTest : public RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = PlainProcedure;
    windowClass.lpszClassName = L"RoutingTestPage";
    RegisterClassEx(&windowClass);
    page = CreateWindowEx(0, L"RoutingTestPage", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    stranger = CreateWindowEx(0, L"RoutingTestPage", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Only `page` is given a browser. `stranger` is a window of the same class without one, so the
    // tests can tell a window that shows a page from one that merely exists.
    CZvCefLib::GetInstance()->ShowByUrl(page, L"about:blank");
  }
  void TearDown() override {
    DestroyWindow(page);
    DestroyWindow(stranger);
    CSonmeshHelper* audio = CSonmeshHelper::GetInstance();
    // The helper is a single shared object that outlives the fixture, so the line state a test
    // stored is cleared for the next one.
    audio->clientType = audio->connState = audio->roomId = 0;
    RoutingTest::TearDown();
  }
  // Window handles travel in the events as plain decimal numbers, so a handle of 0x1234 is written
  // as 4660.
  static std::string Handle(HWND window) { return std::to_string(reinterpret_cast<uintptr_t>(window)); }
  // An event document from `window` with the data given as JSON.
  int Send(int code, const std::string& name, const std::string& data, HWND window) {
    // The data is inserted as it stands and must be valid JSON itself: "null" for no data, and a
    // string with its own quotes. The name is put between quotes unescaped, so it must not contain
    // any.
    const std::string json =
        R"({"eventName":")" + name + R"(","eventData":)" + data + R"(,"eventHWND":)" + Handle(window) + "}";
    return frame->OnExamEvent(code, json, "exam");
  }
  Strings Answers() const {
    Strings answers;
    for (const auto& answer : pageAnswers.answers) {
      // The prefix tells whether the answer went to the window with the browser or to some other
      // one, so a misdirected answer shows up in the comparison.
      answers.push_back((answer.page == page ? "page:" : "other:") + answer.method + " " + answer.json);
    }
    return answers;
  }

  HWND page = nullptr;
  HWND stranger = nullptr;
};

TEST_F(JsonEventRouterTest, AnExitFromAnExamMovesTheShowOnAndFocusesIt) {
  services->kyrPlayer.takesEvents = true;
  services->kyrPlayer.loaded = true;
  EXPECT_EQ(Send(8, "Exam", R"({"type":"exit"})", page), 0);
  EXPECT_EQ(control.calls, (Strings{"NextSlide", "FocusSlideShowWindow"}));
  EXPECT_EQ(services->log.Count(R"(KyrPlayer.SendH5Event(exam,Exam,{"type":"exit"}))"), 1);
  EXPECT_EQ(services->log.Count(R"(KyrPlayer.EventCallback(Exam,{"type":"exit"}))"), 1);
  // Called directly because Send passes "exam" as the family each time.
  EXPECT_EQ(CJsonEventRouter::HandleExamExitEvent(R"({"type":"exit"})", "other"), 0) << "only the exam family exits";
}

TEST_F(JsonEventRouterTest, TheStudentListIsAnsweredOnlyToAWindowThatShowsAPage) {
  services->kyrPlayer.loaded = true;
  services->kyrPlayer.students = R"([{"name":"李"}])";
  Send(9, "", "null", page);
  Send(9, "", "null", stranger);
  // A number that never came from CreateWindowEx, for the case where the event names no window of
  // the test.
  Send(9, "", "null", reinterpret_cast<HWND>(uintptr_t{0x7777}));
  services->kyrPlayer.loaded = false;
  Send(9, "", "null", page);
  // Four requests give two answers, both to `page`: the list while the plug-in is loaded, and an
  // empty object once it is not. The other two windows get nothing.
  EXPECT_EQ(Answers(), (Strings{R"(page:getCurrentStudents [{"name":"李"}])", "page:getCurrentStudents {}"}));
}

TEST_F(JsonEventRouterTest, PageAnswersFollowWhatThePluginAndToolBarSay) {
  Send(1022, "", "null", page);
  services->kyrPlayer.pluginFound = true;
  Send(1022, "", "null", page);
  Send(40001, "", "null", page);
  // The tool bar does not exist yet, so this request gets no answer at all; the same request
  // further down is the one that produces drawMethod.
  Send(11, "pen", R"({"w":3})", page);
  services->screenInstrument.exists = true;
  services->screenInstrument.drawResult = R"({"ok":1})";
  Send(11, "pen", R"({"w":3})", page);
  EXPECT_EQ(Answers(), (Strings{R"(page:isEnvLoaded {"result":false})", R"(page:isEnvLoaded {"result":true})",
                                R"(page:invokeMethodPPT {"result":true})", R"(page:drawMethod {"ok":1})"}));
  EXPECT_EQ(services->log.Count(R"(ScreenInstrument.ApplyDrawSetting(pen,{"w":3}))"), 1)
      << "the bar applies nothing while it does not exist";
}

TEST_F(JsonEventRouterTest, EventsForPagesGoToTheQueueWithTheTagAddedToObjects) {
  Send(10, "", R"({"a":1})", page);
  // A JSON string reaches the queue without its quotes and without the tag, as there is no object
  // to add a member to.
  Send(10, "", R"("plain text")", page);
  ASSERT_EQ(services->cefIpc.posted.size(), 2u);
  EXPECT_EQ(services->cefIpc.posted[0], std::make_pair(std::string(R"({"a":1,"type":"exam"})"), page));
  EXPECT_EQ(services->cefIpc.posted[1], std::make_pair(std::string("plain text"), page));
}

TEST_F(JsonEventRouterTest, AClosedPageIsLetGoByEveryWindowThatMayShowIt) {
  Send(1017, "", "null", page);
  const std::string handle = Handle(page);
  // All three owners are asked with the same handle, whether or not they show that page, and the
  // comparison also fixes their order.
  EXPECT_EQ(routed.calls, (Strings{"WordCard.HideBrowser(" + handle + ")", "WebQuestion.HideBrowser(" + handle + ")",
                                   "CoursePlay.LoadBlankPage(" + handle + ")"}));
}

TEST_F(JsonEventRouterTest, TextThatIsNotJsonAndTheAudioProgramsOtherCodesChangeNothing) {
  EXPECT_EQ(frame->OnExamEvent(9, "{not json", "exam"), 0);
  Send(40004, "", R"({"connstate":1,"roomid":5})", page);
  Send(40200, "", R"({"connstate":1,"roomid":5})", page);
  EXPECT_TRUE(pageAnswers.answers.empty());
  // Had either code been taken for a line state, the room would now be 5.
  EXPECT_EQ(CSonmeshHelper::GetInstance()->roomId, 0);
}

TEST_F(JsonEventRouterTest, TheAudioProgramsLineStateIsStoredAndAConnectedTeacherSavesForTheCourseSync) {
  // This row meets all conditions at once: toast true shows the description, and clienttype 1 with
  // connstate 2 triggers the save.
  Send(40002, "", R"({"toast":true,"desc":"已连接","clienttype":1,"connstate":2,"roomid":9})", page);
  EXPECT_EQ(control.calls, Strings{"SavePPT(0,56)"});
  EXPECT_EQ(LastToast(), L"已连接");
  CSonmeshHelper* audio = CSonmeshHelper::GetInstance();
  EXPECT_EQ(audio->clientType, 1);
  EXPECT_EQ(audio->connState, 2);
  EXPECT_EQ(audio->roomId, 9);

  // Set by hand so that its return to zero can be seen; the state stored above is 2, and the next
  // event lowers it to 1.
  audio->processId = 4242;
  Send(40002, "", R"({"toast":"yes","clienttype":2,"connstate":1,"roomid":3})", page);
  EXPECT_EQ(audio->processId, 0u) << "a lost line ends the audio program";
  EXPECT_EQ(audio->connState, 1) << "and the new state is stored after it";
  EXPECT_EQ(audio->roomId, 3);
  // The one command is still the save from the first event: clienttype 2 with connstate 1 saves
  // nothing.
  EXPECT_EQ(control.calls.size(), 1u) << "a toast member that is no boolean is false";
}

// Puts a recording program in place of the desktop's opener, so an address that is let through
// leaves a record of its arguments and no browser or editor starts.
class OpenAddressTest : public JsonEventRouterTest {
 protected:
  void SetUp() override {
    JsonEventRouterTest::SetUp();
    std::filesystem::create_directories(Root() / "programs");
    // The copy's file name matters, since the test later fetches the records under "xdg-open".
    opener = Root() / "programs" / "xdg-open";
    CopyProgram(ToolsFolder() / "orva_recorder", opener);
    orva::win::SetDesktopOpener(opener.wstring());
  }
  void TearDown() override {
    orva::win::SetDesktopOpener(L"");
    JsonEventRouterTest::TearDown();
  }
  std::filesystem::path opener;
};

TEST_F(OpenAddressTest, OnlyWebAddressesAndDocumentsThatAreNoProgramsAreOpened) {
  const std::string document = (Home() / "notes.txt").string();
  const std::string program = (Home() / "run.sh").string();
  std::ofstream(document) << "notes";
  std::ofstream(program) << "#!/bin/sh\n";
  // The execute permission is what sets this file apart from the notes, which are written the same
  // way but left without it.
  chmod(program.c_str(), 0755);
  const struct {
    std::string text;
    bool opened;
  } rows[] = {
      {"https://example.org/a?b=1", true}, {"HTTP://example.org/", true},  {document, true},
      {program, false},                    {"/bin/sh", false},             {"file:///etc/passwd", false},
      {"calc.exe", false},                 {(Home() / "missing.txt").string(), false},
  };
  Strings expected;
  for (const auto& row : rows) {
    // The address is turned into a JSON string by the library, which adds the quotes and escapes;
    // the line break it appends is plain white space to the parser.
    Send(30003, "", Json::Value(row.text).toStyledString(), page);
    if (row.opened) expected.push_back(row.text);
  }
  std::vector<Json::Value> records;
  // Each opened address runs a process of its own, so the records come in later; the wait ends
  // once there are as many as expected or after 30 seconds.
  ASSERT_TRUE(PumpMessagesUntil([&] { return (records = RecordsOf("xdg-open")).size() >= expected.size(); }, 30000));
  Strings opened;
  for (const Json::Value& record : records) opened.push_back(record["argv"][1].asString());
  // The processes may finish in a different order from the one they were started in, so both lists
  // are sorted before they are compared.
  std::sort(opened.begin(), opened.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(opened, expected);
}

}  // namespace
}  // namespace orva::test
