// Copy-data sent by a second process to a real main frame: each row is one
// record, what the frame answers, and what it asked of the host, posted to
// itself, handed to the routed services and toasted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "account/client/zv_cloud_user.h"
#include "app/services/host_mode_word.h"
#include "app/settings/app_settings.h"
#include "app/tools/sonmesh_helper.h"
#include "core/text/program_paths.h"
#include "platform/win/clock.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/app/frame/routing/routing_fixture.h"

namespace orva::test {
namespace {

using Strings = std::vector<std::string>;

// One record from the peer with everything expected of it. Lists left out are expected to be
// empty, so a refused record needs no more than its code and payload to state that nothing
// happened.
struct SCopyDataCase {
  const char* name;
  unsigned long long code;
  // Two hex digits make one byte: "0000000000" is five bytes, and the slide selection row expects
  // that length back as slide 5.
  std::string payload;  // hex, "-" for none, "fill:<n>"
  // An answer of 1 does not mean that the record was acted on: an open refused for a busy pack and
  // a record with an unknown code get it too. The rows that expect 0 are the opens that come too
  // soon or while another is pending.
  long long answer = 1;
  Strings control{};
  Strings messages{};
  Strings routed{};
  int toast = 0;  // language id of the toast shown, 0 for none
  // Runs before the record is sent, while `check` runs after the common comparisons.
  std::function<void(RoutingTest&)> arrange{};
  std::function<void(RoutingTest&)> check{};
  // When set, the peer's process id is registered as that of the started audio program before its
  // record goes out.
  bool fromOwnAudioProgram = false;
  bool controlInCheck = false;  // the host commands depend on the test's folder
};

void PrintTo(const SCopyDataCase& row, std::ostream* out) { *out << row.name; }

// The program folder's executable is the peer's, as when a second copy of the program forwards its list.
void PeerIsThisProgram(RoutingTest&) {
  std::error_code ignored;
  // Creating a link fails where a file already exists, so an earlier one is removed first; that
  // there may be none to remove is no error.
  std::filesystem::remove(ToFsPath(ProgramPath(L"Orvashow")), ignored);
  // The program's path now leads to the peer's executable, which is what lets the upload records
  // through; without this step the same record is refused.
  std::filesystem::create_symlink(ToolsFolder() / "window_peer", ToFsPath(ProgramPath(L"Orvashow")));
}

// An open is refused within three seconds of the last one, so sixty seconds back takes that
// obstacle away and leaves the row's own condition to decide.
void MakeOpenTakeable(RoutingTest& test) { test.frame->m_dwOpenTick = GetTickCount() - 60000; }

void ShowClassroomPlayModule(RoutingTest&) {
  // The folder has to exist first, since an output stream does not create it and would fail
  // without a word.
  std::filesystem::create_directories(ToFsPath(GetSettingDirectory()));
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before it is loaded below.
  std::ofstream(ToFsPath(ProgramPath(L"Setting\\ModuleVisible.xml")))
      << "<Config><ModuleLists><Module_ZV_KYRPlay><Visible>true</Visible></Module_ZV_KYRPlay></ModuleLists></Config>";
  ASSERT_TRUE(GetAppSettings()->LoadModuleVisibleXml());
}

// Slide 3, shape 7 and crc abc together name the cached picture 3_7_abc.png, and the width and
// height go on to the host as 100 and 50. The closing slash is part of the form: a link without it
// is ignored.
const std::string kPictureLink = "zezudovudiza://LinkType=PICTURE&SlideId=3&ShapeId=7&Width=100&Height=50&Crc=abc/";
// The audio rows look for room 77 and connection state 3, both different from the zeros left by
// TearDown.
const std::string kAudioEvent = R"({"eventData":{"toast":false,"clienttype":2,"connstate":3,"roomid":77}})";

// The command numbers are packed words, the high one times 65536 plus the low one: 1114113 is 17
// and 1, and 589825 is 9 and 1. The second number in brackets is the command's other argument,
// such as the 12 pages read from the text "12". Rows with "fill" sit at or just past a size limit,
// such as 4096 for Lua text and 1025 for a Cubeshow message.
const SCopyDataCase kCases[] = {
    {.name = "OpenWithinThreeSecondsOfTheLastIsRefusedAndKeepsThePendingPath",
     .code = 1001,
     .payload = WideHex(L"/second.pptx"),
     .answer = 0,
     .toast = 123036,
     .arrange =
         [](RoutingTest& t) {
           // A path is planted beforehand, so that a refused open that still overwrote it would be
           // noticed.
           t.frame->m_strPendingOpenPath = L"/first.pptx";
           // Two seconds back is still inside the three-second limit, which makes the refusal
           // depend on the time alone.
           t.frame->m_dwOpenTick = GetTickCount() - 2000;
         },
     .check = [](RoutingTest& t) { EXPECT_EQ(t.frame->m_strPendingOpenPath, L"/first.pptx"); }},
    {.name = "OpenWithTheHostReadySavesFirstWithTheOpenAsFollowUp",
     .code = 1001,
     .payload = WideHex(L"/deck.pptx"),
     .control = {"SavePPT(0,8)"},
     .arrange =
         [](RoutingTest& t) {
           MakeOpenTakeable(t);
           // With the host ready the open is not carried out at once: the current presentation is
           // saved first, and the new path waits in the frame with the pending flag set.
           t.control.hostReady = true;
         },
     .check =
         [](RoutingTest& t) {
           EXPECT_EQ(t.frame->m_strPendingOpenPath, L"/deck.pptx");
           EXPECT_EQ(t.frame->m_bOpenPending, 1);
         }},
    {.name = "OpenWithoutTheHostPostsTheOpenCommand",
     .code = 1001,
     .payload = WideHex(L"/deck.pptx"),
     .messages = {"WM_COMMAND(1114113,0)"},
     .arrange = MakeOpenTakeable},
    {.name = "OpenWhileAnotherIsPendingAnswersZeroAndKeepsThePendingPath",
     .code = 1001,
     .payload = WideHex(L"/second.pptx"),
     .answer = 0,
     .arrange =
         [](RoutingTest& t) {
           // The time limit is lifted first, so the refusal can come only from the open that is
           // already pending.
           MakeOpenTakeable(t);
           t.frame->m_bOpenPending = 1;
           t.frame->m_strPendingOpenPath = L"/first.pptx";
         },
     .check = [](RoutingTest& t) { EXPECT_EQ(t.frame->m_strPendingOpenPath, L"/first.pptx"); }},
    {.name = "OpenWhileAPackIsBusyIsRefusedWithAToast",
     .code = 1001,
     .payload = WideHex(L"/deck.pptx"),
     .toast = 123033,
     .arrange =
         [](RoutingTest& t) {
           MakeOpenTakeable(t);
           // Here the time allows the open and none is pending, which leaves the busy pack as the
           // reason for the toast.
           t.frame->m_bPackBusy = 1;
         }},
    {.name = "OpenWithoutAPayloadIsIgnored", .code = 1001, .payload = "-", .arrange = MakeOpenTakeable},
    {.name = "CourseLinkWhileLoggedOutShowsTheLoginLayoutInstead",
     .code = 1004,
     .payload = WideHex(L"pavlet:open?frm=Orvane&id=1"),
     .routed = {"GroupExplorer.ShowLoginLayout"},
     .toast = 123006},
    {.name = "CourseLinkWhileLoggedInOpensInTheLoadingWindow",
     .code = 1004,
     .payload = WideHex(L"pavlet:open?FRM=orvane&id=1"),
     .routed = {"Loading.ShowInFront", "Loading.OpenOrvaneLink(pavlet:open?FRM=orvane&id=1)"},
     .arrange = [](RoutingTest&) { GetCloudUserService()->userId = 5; }},
    {.name = "PartnerLinkOpensWithoutShowingTheLoadingWindow",
     .code = 1004,
     .payload = WideHex(L"pavlet:open?frm=Pedagon"),
     .routed = {"Loading.OpenPedagonLink(pavlet:open?frm=Pedagon)"}},
    {.name = "TextWithoutTheSchemeIsNoLink", .code = 1004, .payload = WideHex(L"http://example.org/?frm=Orvane")},
    {.name = "ClassLinkOpensInTheLoadingWindow",
     .code = 1004,
     .payload = WideHex(L"PAVLET:class=9"),
     .routed = {"Loading.ShowInFront", "Loading.OpenClassLink(PAVLET:class=9)"}},
    {.name = "UploadListKeepsEverythingUpToItsLastBar",
     .code = 1009,
     .payload = WideHex(L"a.ppt|b.ppt|", false),
     .routed = {"Upload.SetSelectedFiles(a.ppt|b.ppt|,1)"},
     .arrange = &PeerIsThisProgram},
    {.name = "UploadOfOneNameWithoutABarHandsOverNothing",
     .code = 1009,
     .payload = WideHex(L"a.ppt", false),
     .routed = {"Upload.SetSelectedFiles(,1)"},
     .arrange = &PeerIsThisProgram},
    {.name = "WideTextWithAnOddLengthDropsTheOddByte",
     .code = 1009,
     .payload = WideHex(L"a.ppt|", false) + "41",
     .routed = {"Upload.SetSelectedFiles(a.ppt|,1)"},
     .arrange = &PeerIsThisProgram},
    {.name = "UploadListFromAnotherProgramIsRefused", .code = 1009, .payload = WideHex(L"a.ppt|", false)},
    {.name = "PictureLinkSetsTheCachedPictureAsTheSlideBackground",
     .code = 1020,
     .payload = WideHex(Utf8ToWide(kPictureLink)),
     .check =
         [](RoutingTest& t) {
           // The expected path depends on the program folder and is known only at run time, so
           // this row compares the host commands itself and sets `controlInCheck`.
           const std::string picture = WideToUtf8(ProgramPath(L"Cache\\Background", L"3_7_abc.png"));
           EXPECT_EQ(t.control.calls, Strings{"SetSlideBackground(" + picture + ",3,7,100,50)"});
         },
     .controlInCheck = true},
    {.name = "PictureLinkWithAPathInItsIdsIsRefused",
     .code = 1020,
     .payload = WideHex(L"zezudovudiza://LinkType=PICTURE&SlideId=../../x&ShapeId=7&Crc=abc/")},
    {.name = "PictureLinkWithACrcThatIsNotHexadecimalIsRefused",
     .code = 1020,
     .payload = WideHex(L"zezudovudiza://LinkType=PICTURE&SlideId=3&ShapeId=7&Crc=a/b/")},
    {.name = "LinkWithoutASlashAfterTheSchemeIsIgnored",
     .code = 1020,
     .payload = WideHex(L"zezudovudiza://LinkType=PICTURE&SlideId=3&ShapeId=7&Crc=abc")},
    {.name = "CubeshowBeginInAnyCaseWithItsPageCountAsTextStartsTheShow",
     .code = 2000,
     .payload = NarrowHex(R"({"msg":{"name":"begin","param":{"totalpage":"12"}}})"),
     .messages = {"WM_COMMAND(589825,12)"},
     .routed = {"Cubeshow.FindPlayer", "Lua.Event(lua_PlayPPT,)"}},
    {.name = "CubeshowPageChangeWithoutTheToolBarDoesNothing",
     .code = 2000,
     .payload = NarrowHex(R"({"msg":{"name":"ChangePage","param":{"offset":3}}})")},
    {.name = "CubeshowMessageWithoutItsZeroIsReadWhole",
     .code = 2000,
     .payload = NarrowHex(R"({"msg":{"name":"End"}})", false),
     .messages = {"WM_COMMAND(589826,0)"},
     .routed = {"Lua.Event(lua_OverPlayPPT,)"}},
    {.name = "CubeshowMessageOverItsLimitIsIgnored", .code = 2000, .payload = "fill:1025"},
    {.name = "ClassroomNextSlideActsWhileTheClassroomModuleIsHidden",
     .code = 12,
     .payload = "-",
     .control = {"NextSlide", "FocusSlideShowWindow"}},
    {.name = "ClassroomNextSlideIsIgnoredWhileTheClassroomModuleShows",
     .code = 12,
     .payload = "-",
     .arrange = ShowClassroomPlayModule},
    {.name = "ClassroomPrevSlideIsIgnoredWhileTheClassroomModuleShows",
     .code = 13,
     .payload = "-",
     .arrange = ShowClassroomPlayModule},
    {.name = "OfficeSlideSelectionCarriesTheSlideInItsSize",
     .code = 802,
     .payload = "0000000000",
     .control = {"OfficeSlideSelected(5)"},
     .arrange = [](RoutingTest&) { SetHostMode(2); }},
    {.name = "OfficeSlideSelectionOutsideHostModeTwoIsIgnored",
     .code = 802,
     .payload = "0000000000",
     .arrange = [](RoutingTest&) { SetHostMode(0); }},
    {.name = "ExitFromTheShowIsPostedWhileTheShowWindowExists",
     .code = 7,
     .payload = "-",
     .messages = {"2027(211)"},
     .arrange = [](RoutingTest& t) { t.control.showWindowValid = true; }},
    {.name = "LuaTextBelowItsLimitGoesToTheLuaHost",
     .code = 40001,
     .payload = NarrowHex("print(1)"),
     .routed = {"Lua.CopyData(print(1))"},
     .fromOwnAudioProgram = true},
    {.name = "LuaTextFromAnotherProgramIsRefused", .code = 40001, .payload = NarrowHex("print(1)")},
    {.name = "LuaCommandFromTheStartedAudioProgramGoesToTheLuaHost",
     .code = 40003,
     .payload = NarrowHex("print(2)"),
     .routed = {"Lua.CopyDataCommand(print(2))"},
     .fromOwnAudioProgram = true},
    {.name = "LuaCommandFromAnotherProgramIsRefused", .code = 40003, .payload = NarrowHex("print(2)")},
    {.name = "LuaTextAtItsLimitIsIgnored", .code = 40003, .payload = "fill:4096"},
    {.name = "QuestionJsonAtOneMebibyteIsIgnored", .code = 1002, .payload = "fill:1048576"},
    {.name = "QuestionJsonBelowItsLimitGoesToTheQuestionManager",
     .code = 1024,
     .payload = NarrowHex(R"({"q":1})"),
     .routed = {R"(LocalQuestion.Message({"q":1}))"}},
    {.name = "AudioLineEventFromAnotherProgramIsRefused",
     .code = 40002,
     .payload = NarrowHex(kAudioEvent),
     .check = [](RoutingTest&) { EXPECT_EQ(CSonmeshHelper::GetInstance()->roomId, 0); }},
    {.name = "AudioLineEventFromTheStartedAudioProgramIsTaken",
     .code = 40002,
     .payload = NarrowHex(kAudioEvent),
     .check =
         [](RoutingTest&) {
           // The refused twin of this row sends the same text and expects room 0, so only the
           // sender's process makes the difference.
           EXPECT_EQ(CSonmeshHelper::GetInstance()->roomId, 77);
           EXPECT_EQ(CSonmeshHelper::GetInstance()->connState, 3);
         },
     .fromOwnAudioProgram = true},
    {.name = "UnknownCodeIsIgnored", .code = 4242, .payload = NarrowHex("x")},
};

// The audio helper, the host mode and the user are shared by the whole process, so the values a
// row sets there are put back after it.
class CopyDataRouterTest : public RoutingTest, public ::testing::WithParamInterface<SCopyDataCase> {
 protected:
  void TearDown() override {
    CSonmeshHelper* audio = CSonmeshHelper::GetInstance();
    // A process id left behind could make a later peer pass for the audio program, and the rows
    // about other programs would no longer be refused.
    audio->processId = 0;
    audio->clientType = audio->connState = audio->roomId = 0;
    SetHostMode(-1);
    GetCloudUserService()->userId = 0;
    RoutingTest::TearDown();
  }
};

TEST_P(CopyDataRouterTest, ActsOnTheRecord) {
  const SCopyDataCase& row = GetParam();
  // Has to come before the sending, because the frame decides by the state it finds when the
  // record arrives.
  if (row.arrange) row.arrange(*this);
  // The peer's process id exists only once the peer has been started, so it is registered through
  // this callback and cannot be set in `arrange`.
  const long long answer = SendFromPeer(row.code, row.payload, [&](pid_t peer) {
    if (row.fromOwnAudioProgram) CSonmeshHelper::GetInstance()->processId = static_cast<DWORD>(peer);
  });
  EXPECT_EQ(answer, row.answer);
  // Rows that compare the commands in their own check are left out here, since their empty list
  // would otherwise fail.
  if (!row.controlInCheck) {
    EXPECT_EQ(control.calls, row.control);
  }
  EXPECT_EQ(FrameMessages(), row.messages);
  EXPECT_EQ(routed.calls, row.routed);
  // A row without a toast expects empty text, so an unexpected toast fails it as well.
  EXPECT_EQ(LastToast(), row.toast ? Text(row.toast) : L"");
  if (row.check) row.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Records, CopyDataRouterTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orva::test

namespace orva::test {
namespace {

LRESULT ShowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The frame's toast is off and behind the show while a show runs, so a refusal goes over the show window.
TEST_F(RoutingTest, ARefusalDuringASlideShowIsToastedOverTheShowWindow) {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = ShowProcedure;
  windowClass.lpszClassName = L"RoutingTestShow";
  RegisterClassEx(&windowClass);
  const HWND show =
      CreateWindowEx(0, L"RoutingTestShow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  // This handle tells the frame that a show is running and which window the toast has to cover.
  g_hSlideShowWnd = show;
  // An open noted just now makes the next one come too soon, which is the refusal this test needs.
  frame->m_dwOpenTick = GetTickCount();
  EXPECT_EQ(SendFromPeer(1001, WideHex(L"/deck.pptx")), 0);
  // The toast is asked for by window, so this is the show's own and not the one read by LastToast.
  CScreenToast* toast = CScreenToast::GetInstance(show);
  const auto queued = toast->QueuedItems();
  // The text may still be waiting or may already be on screen, depending on timing: the newest
  // waiting entry is taken if there is one, otherwise the text shown.
  EXPECT_EQ(queued.empty() ? toast->ShownText() : queued.back().text, Text(123036));
  // The frame's own toast must stay empty, or the refusal would have appeared behind the show as
  // well.
  EXPECT_EQ(LastToast(), L"");
  // Cleared before the window is destroyed, so that the shared handle never names a dead window
  // and later tests do not start inside a show.
  g_hSlideShowWnd = nullptr;
  DestroyWindow(show);
}

}  // namespace
}  // namespace orva::test
