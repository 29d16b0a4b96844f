// The frame's commands with a recording controller manager and recording
// services: the slide-change stream and its tags, the command table, and the
// outside players as the stand-ins recorded their argument vectors.
#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/controls/toast.h"
#include "app/frame/main_frame_commands_player_programs.h"
#include "app/tools/missing_program_notice.h"
#include "app/tools/player_start.h"
#include "core/text/lab_start_text.h"
#include "app/frame/main_frame_routines.h"
#include "app/settings/app_settings.h"
#include "app/frame/main_frame_commands_stream.h"
#include "core/events/posted_payload.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/controller/slide_action_store.h"
#include "platform/dui/language.h"
#include "platform/win/copy_data.h"
#include "platform/win/window.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/recording_show_services.h"

namespace fs = std::filesystem;

namespace orva::test {
namespace {

// Each test drives the frame's command handling and reads the outcome from recorders. A slide
// change is built as a byte stream, posted to the frame's window as a command and pumped until
// handled; the calls it causes land in two separate logs, and the programs it starts are copies of
// or links to a recorder that keeps their arguments and working folder. The first two tests need
// no frame, since they check the stream reader and the tag finder alone. The rest share one
// fixture, which builds the frame before each test and clears the process-wide show window and
// neighbours after it.
struct SRecordText {
  std::wstring text;
  int x = 0, y = 0, w = 0, h = 0;
};

// A slide-change stream as the host's event sink writes it, cut to `keep` bytes when given.
CByteStream* SlideStream(int index, const std::vector<SRecordText>& records, int announced = -1, int notLast = 1,
                         int keep = -1) {
  // The caller owns the stream: the reader's tests delete it themselves, while `ShowSlide` wraps
  // it in a unique pointer to hand it on with the posted message.
  auto* stream = new CByteStream(64);
  stream->WriteInt(index);
  // Left at its default, `announced` gives way to the real number of records. Passing 1000 with a
  // single record makes a stream that promises more than it holds.
  stream->WriteInt(announced < 0 ? static_cast<int>(records.size()) : announced);
  for (const SRecordText& record : records) {
    stream->WriteWString(record.text);
    for (int value : {record.x, record.y, record.w, record.h}) stream->WriteInt(value);
  }
  stream->WriteInt(notLast);
  // Only the size shrinks and the bytes written stay in the buffer, so a reader has to go by
  // `size` to notice the cut.
  if (keep >= 0) stream->size = keep;
  return stream;
}

// The cut record keeps 28 bytes: 8 for index and count, 14 for the text and 6 of the 16 that its
// four numbers take. The cut falls inside the second number, so the whole record is dropped and
// the flag behind it reads as 0. Index 65537 is 65536 + 1 and comes out as slide 1.
TEST(SlideChangeStreamTest, ShortStreamsGiveZerosAndCountsBeyondTheStreamAreCut) {
  struct SCase {
    const char* name;
    CByteStream* stream;
    int slide;
    size_t records;
    int notLast;
  } cases[] = {
      {"empty", SlideStream(0, {}, 0, 0, 0), 0, 0, 0},
      {"two bytes only", SlideStream(7, {}, 0, 0, 2), 0, 0, 0},
      {"index alone", SlideStream(7, {}, 0, 0, 4), 7, 0, 0},
      {"index 65537 is slide 1", SlideStream(65537, {}, 0, 1), 1, 0, 1},
      {"count beyond the stream", SlideStream(3, {{L"[3D]a|1"}}, 1000, 0), 3, 1, 0},
      {"negative count", SlideStream(3, {}, -5, 1), 3, 0, 1},
      {"record cut in its numbers", SlideStream(4, {{L"[LAB]x", 1, 2, 3, 4}}, -1, 1, 8 + 14 + 6), 4, 0, 0},
      {"two records and the flag", SlideStream(5, {{L"a"}, {L"b", 9, 8, 7, 6}}, -1, 1), 5, 2, 1},
  };
  for (SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SSlideChange change = ReadSlideChange(*c.stream);
    EXPECT_EQ(change.slide, c.slide);
    EXPECT_EQ(change.records.size(), c.records);
    EXPECT_EQ(change.notLast, c.notLast);
    delete c.stream;
  }
  // The second record's numbers come out right only if the first one, text and four zeros, was
  // consumed to its exact end.
  CByteStream* stream = SlideStream(5, {{L"a"}, {L"b", 9, 8, 7, 6}});
  const SSlideChange change = ReadSlideChange(*stream);
  delete stream;
  ASSERT_EQ(change.records.size(), 2u);
  EXPECT_EQ(change.records[1].text, L"b");
  EXPECT_EQ(change.records[1].x, 9);
  EXPECT_EQ(change.records[1].h, 6);
}

// The position in the text does not decide: `[CEF]` wins over a `[VIDEO]` that stands before it.
// Its five characters are then cut from the start of the text, so `[VIDE` goes and `O]v.mp4[CEF]q`
// remains. `[3DCW]` is not taken for `[3D]`, because the closing bracket belongs to the tag.
TEST(SlideChangeStreamTest, TheFirstTagInTheTableOrderWinsAndItsPayloadFollowsItsLength) {
  const struct {
    const wchar_t* text;
    EOverlayTag tag;
    const wchar_t* payload;
  } cases[] = {
      {L"[3D]C:\\p.exe|0", EOverlayTag::Vr, L"C:\\p.exe|0"},
      {L"[3DCW]course", EOverlayTag::VrCourse, L"course"},
      {L"[LAB]lab[VIDEO]v.mp4", EOverlayTag::Lab, L"lab[VIDEO]v.mp4"},
      // The payload starts at the tag's length, for the tag is expected first.
      {L"[VIDEO]v.mp4[CEF]q", EOverlayTag::Question, L"O]v.mp4[CEF]q"},
      {L"[VIDEO]v.mp4", EOverlayTag::Video, L"v.mp4"},
      {L"[CEF]", EOverlayTag::Question, L""},
      {L"a plain caption", EOverlayTag::None, L""},
  };
  for (const auto& c : cases) {
    const SOverlayTag found = FindOverlayTag(c.text);
    EXPECT_EQ(found.tag, c.tag) << WideToUtf8(c.text);
    EXPECT_EQ(found.payload, c.payload) << WideToUtf8(c.text);
  }
}

// A window of the test thread posing as the video player's: it keeps what it is told.
class CVideoPlayerWindow {
 public:
  // Class and title carry the same name, so a search by either one finds this window.
  CVideoPlayerWindow() {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = L"RAZizAderar";
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, L"RAZizAderar", L"RAZizAderar", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
    // The list is static and outlives the window, so messages kept for an earlier one are dropped
    // here.
    Received().clear();
  }
  ~CVideoPlayerWindow() { DestroyWindow(m_window); }
  // The window procedure is static and has no object to write to, hence a list shared by the whole
  // class.
  static std::vector<Json::Value>& Received() {
    static std::vector<Json::Value> received;
    return received;
  }

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COPYDATA) return DefWindowProc(window, message, wParam, lParam);
    // The data behind a WM_COPYDATA message is valid only while the message is handled, so it is
    // parsed into a value of its own before returning.
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    Json::Value value;
    const char* text = static_cast<const char*>(copy->lpData);
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // The end of the text comes from `cbData`, so no closing zero is needed. The result of the
    // parse is not looked at: a text that fails still adds an entry.
    reader->parse(text, text + copy->cbData, &value, nullptr);
    Received().push_back(value);
    return 1;
  }
  HWND m_window = nullptr;
};

class FrameCommandsTest : public FrameTest {
 protected:
  // The recording neighbours are in place before the frame is made, so whatever it asks of them
  // while being built is recorded too. A failed assertion here skips the test's body, but
  // `TearDown` still runs.
  void SetUp() override {
    FrameTest::SetUp();
    InitLogs();
    SetPPTNeighbours(neighbours);
    frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    // Only tests that called `StartShow` have this window. The global handle is reset in any case,
    // or the next test would begin with a show window that no longer exists.
    if (m_showWindow) ::DestroyWindow(m_showWindow);
    g_hSlideShowWnd = nullptr;
    SetPPTNeighbours(nullptr);
    FrameTest::TearDown();
  }
  // Puts the recorder into the test's program folder under a player's name.
  void Place(const std::string& folder, const std::string& name) {
    fs::create_directories(Home() / folder);
    CopyProgram(ToolsFolder() / "orva_recorder", Home() / folder / name);
  }
  // The command is sent, not posted, so its handler has finished when this returns and the logs
  // can be read at once.
  void Command(WPARAM id, LPARAM value = 0) { frame->SendMessage(WM_COMMAND, id, value); }
  void ShowSlide(int index, const std::vector<SRecordText>& records, int notLast = 1) {
    std::unique_ptr<CByteStream> stream(SlideStream(index, records, -1, notLast));
    // The stream is given up with the move, and the posted message carries it from here on.
    ASSERT_TRUE(PostOwnedPayload(frameWindow, WM_COMMAND, 0x90003, std::move(stream)));
    MSG pending;
    // Looking without removing leaves the command to the pump. Once none is left in the queue the
    // slide change has been dispatched, and the caller can check its effects directly.
    ASSERT_TRUE(PumpMessagesUntil([&] { return !PeekMessage(&pending, frameWindow, WM_COMMAND, WM_COMMAND, PM_NOREMOVE); }));
  }
  // A show window at (100, 200), as the host's slide show would have.
  void StartShow() {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &DefWindowProc;
    windowClass.lpszClassName = L"screenClassTest";
    RegisterClassEx(&windowClass);
    m_showWindow = CreateWindowEx(0, L"screenClassTest", L"show", WS_OVERLAPPEDWINDOW, 100, 200, 800, 600, nullptr,
                                  nullptr, nullptr, nullptr);
    g_hSlideShowWnd = m_showWindow;
  }
  // The arguments after the program, once the stand-in recorded its `count`th start.
  std::vector<std::string> ArgumentsOfStart(const std::string& program, size_t count, std::string* cwd = nullptr) {
    EXPECT_TRUE(PumpMessagesUntil([&] { return RecordsOf(program).size() >= count; }, 30000)) << program;
    const std::vector<Json::Value> records = RecordsOf(program);
    if (records.size() < count) return {"not started"};
    const Json::Value& record = records[count - 1];
    if (cwd) *cwd = record["cwd"].asString();
    std::vector<std::string> arguments;
    // Entry 0 is the program itself, so the arguments begin at 1.
    for (Json::ArrayIndex i = 1; i < record["argv"].size(); ++i) arguments.push_back(record["argv"][i].asString());
    return arguments;
  }
  // This asks the log of the frame's services, whereas `IndexOf` and `show.Count` ask the show
  // services' list. Positions can be compared only within one of the two.
  bool Ran(const std::string& call) const { return services->log.Count(call) > 0; }
  // Gives the position of the first such call, or -1 when it was not made.
  int IndexOf(const std::string& call) const {
    auto found = std::find(show.calls.begin(), show.calls.end(), call);
    return found == show.calls.end() ? -1 : static_cast<int>(found - show.calls.begin());
  }

  std::shared_ptr<CRecordingNeighbours> neighbours = std::make_shared<CRecordingNeighbours>();
  CRecordingShowServices show;
  CMainFrame* frame = nullptr;
  HWND m_showWindow = nullptr;
};

// One slide carries a question, a video, a VR scene and a plain caption, which shows that several
// records of one slide are all played and that a text without a tag is passed over. The flag 0
// marks it as the last slide.
TEST_F(FrameCommandsTest, SlideChangesCloseThePreviousContentPlayTheTagsInOrderAndRaiseTheLuaEvent) {
  StartShow();
  CVideoPlayerWindow player;
  // The pager is told of a slide only while the tool bar exists; the next test leaves this out and
  // sees no page selected.
  services->screenInstrument.exists = true;
  show.phonesFollow = true;
  ShowSlide(65537, {{L"[CEF]page.html", 1, 2, 3, 4}, {L"[VIDEO]C:\\v.mp4", 10, 20, 300, 200}, {L"[3D]scene|1"},
                    {L"no tag"}},
            0);
  EXPECT_TRUE(Ran("Lua.Call(lua_PlayChangePage,1)")) << "index 65537 is slide 1";
  EXPECT_TRUE(Ran("KyrPlayer.PageChanged(1)"));
  EXPECT_EQ(show.Count("Phones.SendPlayState(1)"), 1);
  // The second argument is the stream's flag turned round: `notLast` 0 gives 1 here, and a slide
  // that is not the last would give 0.
  EXPECT_EQ(show.Count("Pager.SelectPage(1,1)"), 1) << "the last slide moves the panels";
  // The question gets its record's numbers as they stand, unlike the video below, whose rectangle
  // is moved by the show window's corner.
  const int question = IndexOf("OcxQuestion.ShowQuestion(page.html,1,2,3,4)");
  ASSERT_GE(question, 0);
  EXPECT_LT(IndexOf("OcxQuestion.ResetPage"), question) << "the previous slide's content closes first";
  EXPECT_EQ(IndexOf("WebQuestion.HideBrowserView"), question + 1);
  // The number after the bar picks the player: `scene|1` goes to this one, while `|0` starts a
  // program of its own.
  EXPECT_LT(services->log.IndexOf("Panovue.HidePlayer"), services->log.IndexOf("Panovue.Play(scene,6)"));
  // The video's rectangle moves with the show window on both axes.
  Json::Value created;
  // The window receives other messages besides, so the last one named `create` is picked out. With
  // none, the value stays null, reads as 0 and fails the comparisons.
  for (const Json::Value& message : CVideoPlayerWindow::Received()) {
    if (message["message"].asString() == "create") created = message;
  }
  // The record holds a width and a height, the message holds edges. With the show at (100, 200),
  // left is 100 + 10 and top 200 + 20; right is 110 + 300 and bottom 220 + 200.
  EXPECT_EQ(created["left"].asInt(), 110);
  EXPECT_EQ(created["top"].asInt(), 220);
  EXPECT_EQ(created["right"].asInt(), 410);
  EXPECT_EQ(created["bottom"].asInt(), 420);
  EXPECT_EQ(created["id"].asInt(), 1);
  EXPECT_EQ(created["show"].asInt(), 5);
  EXPECT_EQ(created["filepath"].asString(), "C:\\v.mp4");
}

// The hide count rises from 1 to 2 over the two slides, so the second slide has to cause a hide of
// its own. In both cases the Lua event is still raised, for a slide without usable content is a
// slide change all the same.
TEST_F(FrameCommandsTest, ASlideWithoutRecordsHidesTheVrPlayerAndAVrTagWithoutItsKindHidesItToo) {
  ShowSlide(4, {});
  EXPECT_EQ(services->log.Count("Panovue.HidePlayer"), 1);
  EXPECT_TRUE(Ran("Lua.Call(lua_PlayChangePage,4)"));
  ShowSlide(5, {{L"[3D]C:\\scene.vr"}});
  EXPECT_EQ(services->log.Count("Panovue.HidePlayer"), 2);
  EXPECT_FALSE(Ran("Panovue.Play(C:\\scene.vr,6)"));
  EXPECT_TRUE(Ran("Lua.Call(lua_PlayChangePage,5)"));
  EXPECT_EQ(show.Count("Pager.SelectPage(5,0)"), 0) << "no tool bar, no pager";
}

// The order of the commands matters: 0x90001 brings up the tool bar that 0x90004 needs, and
// 0x90002 ends the show, after which the same 0x90004 leaves the page count alone.
TEST_F(FrameCommandsTest, TheCommandTableHandlesItsIdsAndPassesEveryOtherOneToTheDispatcher) {
  Command(0x90001, 42);
  EXPECT_TRUE(Ran("ScreenInstrument.Show(42)"));
  EXPECT_EQ(show.Count("Mobile.ResetToolStates"), 1);
  EXPECT_TRUE(Ran("Lua.Call(lua_PlayPPT,)"));
  EXPECT_EQ(show.Count("ImageDialogs.CloseAll"), 1);
  Command(0x90004, 12);
  // The rebuild has to be the last call, after the strip is switched on and the page count set,
  // since it works from both.
  EXPECT_EQ(show.calls.back(), "Pager.RebuildThumbnails");
  EXPECT_EQ(show.Count("Pager.SetThumbnailStrip(1)"), 1);
  EXPECT_EQ(show.Count("Pager.SetPageCount(12)"), 1);
  Command(0x90005, 3);
  EXPECT_EQ(show.Count("Pager.SetThumbnailStrip(0)"), 1);

  // Stored before the show ends so that there is something for 0x90002 to drop.
  GetSlideActionStore()->AddPictureRect(7, L"phone-1", 10, 20, 30, 40);
  Command(0x90002);
  PhonePictureRect placed;
  EXPECT_FALSE(GetSlideActionStore()->FindPictureRect(L"phone-1", &placed)) << "the show's rectangles end with it";
  EXPECT_TRUE(Ran("ScreenInstrument.Close"));
  EXPECT_TRUE(Ran("KyrPlayer.Stop"));
  EXPECT_TRUE(Ran("Lua.Call(lua_OverPlayPPT,)"));
  EXPECT_TRUE(Ran("Lua.SendLine()")) << "an empty line command, never an empty event";
  EXPECT_EQ(show.Count("Mobile.SetControlClosed"), 1);
  EXPECT_EQ(show.Count("Timer.Hide"), 1);
  Command(0x90004, 12);
  EXPECT_EQ(show.Count("Pager.SetPageCount(12)"), 1) << "no tool bar after the show";

  // With the list emptied, the comparison below covers every show service call of the command, so
  // an extra one would fail it.
  show.calls.clear();
  Command(0x100001);
  EXPECT_EQ(show.calls, std::vector<std::string>{"Package.SetPackPath()"});

  // Any other identifier is posted on as message 2027, and a running show comes to the front.
  StartShow();
  ::SetForegroundWindow(frameWindow);
  // 7 is not in the table. The frame was put in front just before, so finding the show window
  // there afterwards proves that this command raised it.
  frame->SendMessage(WM_COMMAND, 7, 99);
  EXPECT_EQ(::GetForegroundWindow(), m_showWindow);
  MSG message{};
  // The peek takes the message out of the queue itself, which keeps its two parameters readable:
  // the identifier as wParam and the value as lParam, both unchanged.
  ASSERT_TRUE(PumpMessagesUntil([&] { return PeekMessage(&message, frameWindow, 2027, 2027, PM_REMOVE) != FALSE; }));
  EXPECT_EQ(message.wParam, 7u);
  EXPECT_EQ(message.lParam, 99);
}

// The values hold blanks, quotes and a ` -x`, which would fall apart if a command line were split
// again. The lab player gets one argument with a quoted text inside, so backslashes and
// apostrophes are escaped there: `D:\lab's dir` becomes `D:\\lab\'s dir`.
TEST_F(FrameCommandsTest, PlayersStartWithEachValueAsOneArgumentAsTheStandInsRecorded) {
  for (const auto& [folder, name] : std::vector<std::pair<std::string, std::string>>{
           {"bin/Panolesso", "Panolesso"}, {"bin/Beakron", "Beakron"}, {"bin/Cubeshow", "Cubeshow"},
           {"bin/Panomira", "Panomira"}, {"Deckedit", "Deckout"}}) {
    Place(folder, name);
  }
  const std::string home = Home().string();
  const std::string slides = home + "/Cache/PPTSlides/deck 1_0000abcd";
  fs::create_directories(slides);
  // The exporter's case copies this file to `output.pptx`, so it has to exist beforehand.
  std::ofstream(Home() / "deck.pptx") << "deck";
  const std::wstring wideHome = Utf8ToWide(home);
  struct SCase {
    const char* name;
    std::function<void()> act;
    std::string program;
    std::vector<std::string> arguments;
    std::string workingFolder;  // empty: the test's own
  } cases[] = {
      {"[3DCW] course", [&] { ShowSlide(1, {{L"[3DCW]C:\\课程 1\\a \"b\" -x.zip"}}); }, "Panolesso",
       {"-p", "C:\\课程 1\\a \"b\" -x.zip"}, home + "/bin/Panolesso"},
      {"[LAB] lab for a student", [&] { ShowSlide(2, {{L"[LAB]D:\\lab's dir\\l.lab"}}); }, "Beakron",
       {"##Beakron{'FullScreen':1,'LabPath':'D:\\\\lab\\'s dir\\\\l.lab','TargetUser':'student'}"},
       home + "/bin/Beakron"},
      {"[LAB] lab for a teacher where classroom play is shown",
       [&] {
         // The setting stays loaded for the cases that follow, so the student's lab has to come
         // before this one.
         fs::create_directories(Home() / "Setting");
         std::ofstream(Home() / "Setting" / "ModuleVisible.xml")
             << "<Config><ModuleLists><Module_ZV_KYRPlay><Visible>true</Visible></Module_ZV_KYRPlay>"
                "</ModuleLists></Config>";
         ASSERT_TRUE(GetAppSettings()->LoadModuleVisibleXml());
         ShowSlide(2, {{L"[LAB]lab.lab"}});
       },
       "Beakron", {"##Beakron{'FullScreen':1,'LabPath':'lab.lab','TargetUser':'teacher'}"}, home + "/bin/Beakron"},
      {"[3D] program of the program folder, no command line",
       [&] { ShowSlide(3, {{L"[3D]" + wideHome + L"/bin/Panomira/Panomira.exe|0"}}); }, "Panomira", {}, ""},
      {"[3D] program named relative to the program folder",
       [&] { ShowSlide(4, {{L"[3D]bin\\Panomira\\Panomira.exe|0"}}); }, "Panomira", {}, ""},
      {"VR media player", [&] { frame->LaunchPanomira(wideHome + L"/bin/Panomira/Panomira.exe", L"D:\\a b.mp4"); },
       "Panomira", {"D:\\a b.mp4"}, ""},
      {"3D presentation tool", [&] { CMainFrame::StartCubeshow(Utf8ToWide(slides)); }, "Cubeshow",
       {"-single-instance", "-silent-crashes", "-d" + slides}, home + "/bin/Cubeshow"},
      {"presentation exporter", [&] { CMainFrame::ExportFor3DPresentation(wideHome + L"/deck.pptx", Utf8ToWide(slides)); },
       "Deckout", {slides + "/output.pptx", slides}, ""},
  };
  // Records pile up under a program's name, and some programs start more than once. Counting the
  // starts by name makes the second Beakron case read the second record, not the first again.
  std::map<std::string, size_t> starts;
  for (SCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    std::string cwd;
    // This waits for the record before the next case acts, so starts of the same program keep the
    // order of the table. It also fills in `cwd` for the check below.
    EXPECT_EQ(ArgumentsOfStart(c.program, ++starts[c.program], &cwd), c.arguments);
    if (!c.workingFolder.empty()) {
      // Compares the folders themselves, not their spelling, so a path that leads through a link
      // still matches.
      EXPECT_TRUE(fs::equivalent(cwd, c.workingFolder)) << cwd;
    }
  }
  EXPECT_TRUE(fs::exists(slides + "/output.pptx")) << "the exporter works on a copy";
}

TEST_F(FrameCommandsTest, AVrTagOrTheToolBarsVrButtonStartsNoProgramOutsideTheProgramFolder) {
  // Under a name of this test's own, which no slide change of another test ends.
  const fs::path recorder = ToolsFolder() / "orva_recorder";
  fs::create_directories(Home() / "bin" / "Vrscene");
  // The program is itself a link and is accepted further down. What gets refused is a directory
  // link on the way, as in `bin/escape/link`.
  fs::create_symlink(recorder, Home() / "bin" / "Vrscene" / "Vrscene");
  fs::create_directories(Root() / "outside");
  fs::create_symlink(recorder, Root() / "outside" / "Vrscene");
  fs::create_directories(Home() / "bin" / "escape");
  fs::create_directory_symlink(Root() / "outside", Home() / "bin" / "escape" / "link");
  const std::wstring home = Utf8ToWide(Home().string());
  // The first four lead to the same working recorder outside, so a refusal cannot come from a
  // missing file. The second begins with the program folder's own path and leaves it by two steps
  // up, which a comparison of the beginnings alone would let through.
  const std::wstring refused[] = {
      Utf8ToWide((Root() / "outside" / "Vrscene").string()) + L"|0",
      home + L"/bin/../../outside/Vrscene|0",
      L"..\\outside\\Vrscene|0",
      L"bin\\escape\\link\\Vrscene|0",
      L"/usr/bin/env|0",
  };
  CMainFrameStepPlayers toolBarPlayers(*frame);
  for (const std::wstring& payload : refused) {
    EXPECT_FALSE(frame->PlayVrTag(payload)) << WideToUtf8(payload);
    // Cuts the two characters of `|0`, since the tool bar hands over a bare path: `/usr/bin/env|0`
    // becomes `/usr/bin/env`.
    const std::wstring program = payload.substr(0, payload.size() - 2);
    EXPECT_FALSE(toolBarPlayers.LaunchPanolesso(program)) << "the tool bar's VR course player: " << WideToUtf8(program);
  }
  EXPECT_FALSE(frame->PlayVrTag(L"bin\\Vrscene\\Vrscene|2")) << "an unknown kind";
  EXPECT_TRUE(frame->PlayVrTag(L"bin\\Vrscene\\Vrscene|0"));
  ArgumentsOfStart("Vrscene", 1);
  // The program outside has the same name, so a refused path that had started after all would add
  // to this count.
  EXPECT_EQ(RecordsOf("Vrscene").size(), 1u);
}

TEST_F(FrameCommandsTest, APlayerWindowIsFoundByATimerAndALauncherWithoutOneGivesUpAfterTenSeconds) {
  StartShow();
  // A player that shows a window of its own process.
  fs::create_directories(Home() / "bin" / "Player");
  const fs::path script = Home() / "bin" / "Player" / "Player";
  // `exec` replaces the shell, so the window belongs to the very process that the frame started
  // and can be matched to it.
  std::ofstream(script) << "#!/bin/sh\nexec \"" << (ToolsFolder() / "window_peer").string()
                        << "\" serve PlayerWindow \"a player\"\n";
  // A file written through a stream is not executable, and without this the start would fail.
  fs::permissions(script, fs::perms::owner_all);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(frame->PlayVrTag(L"bin\\Player\\Player|0"));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "no waiting on the UI thread";
  // The handle is filled in by a timer on this thread, so it stays null unless messages are
  // pumped.
  ASSERT_TRUE(PumpMessagesUntil([&] { return frame->m_hPlayerWnd != nullptr; }, 30000));
  EXPECT_EQ(::FindWindow(L"PlayerWindow", L"a player"), frame->m_hPlayerWnd);
  DWORD player = 0;
  ::GetWindowThreadProcessId(frame->m_hPlayerWnd, &player);
  kill(static_cast<pid_t>(player), SIGTERM);

  // A player that runs on and never shows a window: the look-out ends after 10 s.
  Place("bin/Panolesso", "Panolesso");
  // The started player inherits this value and lives for 15 s, past the 10 s look-out, so giving
  // up cannot be a result of its ending. It is unset right after the launch to keep later starts
  // from sleeping.
  setenv("ORVASHOW_RECORDER_SLEEP_MS_Panolesso", "15000", 1);
  const auto launched = std::chrono::steady_clock::now();
  ASSERT_TRUE(frame->LaunchPanolesso(Utf8ToWide((Home() / "bin" / "Panolesso" / "Panolesso").string())));
  unsetenv("ORVASHOW_RECORDER_SLEEP_MS_Panolesso");
  EXPECT_EQ(frame->m_hPlayerWnd, nullptr) << "the previous player was let go";
  const auto gaveUp = [&] {
    // Log lines may still wait in memory, so they are written out before the files are searched.
    FlushLogs();
    for (const auto& entry : fs::directory_iterator(Home() / "log" / "local")) {
      std::ifstream file(entry.path());
      const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      if (text.find("showed no window within 10 s") != std::string::npos) return true;
    }
    return false;
  };
  ASSERT_TRUE(PumpMessagesUntil(gaveUp, 40000));
  // The lower bound leaves 100 ms below the 10 s for the timer's coarseness.
  EXPECT_GE(std::chrono::steady_clock::now() - launched, std::chrono::milliseconds(9900));
  EXPECT_EQ(frame->m_hPlayerWnd, nullptr);
}

// A lab player that ends at once without a window: the teacher clicked and
// nothing came, so she is told which program gave up, long before the look-out's end.
TEST_F(FrameCommandsTest, APlayerThatEndsBeforeItShowsAWindowIsNamedToTheTeacher) {
  ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR "language", L"en_US"));
  StartShow();
  CToast::GetInstance()->CreateToastWindow();
  Place("bin/Beakron", "Beakron");
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(frame->PlayLabTag(L"lab.lab"));
  // The expected text is built with the same functions, so it follows the wording of the language
  // loaded above. The last expectation then checks that the text really holds the program's name.
  const std::wstring notice = EndedAtOnceNotice(LabStart(L"lab.lab", true).program);
  const auto told = [&] {
    const auto queued = CToast::GetInstance()->QueuedItems();
    // A toast may have to wait behind another. The newest is therefore the last one queued, or the
    // one on show when the queue is empty.
    return (queued.empty() ? CToast::GetInstance()->ShownText() : queued.back().text) == notice;
  };
  ASSERT_TRUE(PumpMessagesUntil(told, 30000)) << "the teacher was not told";
  // Staying under 9 s shows that the player's end brought the notice, and not the look-out running
  // out at 10 s.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(9));
  EXPECT_NE(notice.find(L"Beakron"), std::wstring::npos);
  // The toast is a single object that outlives the test, so its window is taken down here.
  DestroyWindow(CToast::GetInstance()->GetHWND());
}

}  // namespace
}  // namespace orva::test

namespace orva::test {
namespace {

// The slide folder is what decides: while it does not exist an export job is added, and once it
// does the tool starts directly. The folder's name changes when the presentation is rewritten, so
// a changed file finds no folder and is exported again.
TEST_F(FrameCommandsTest, AnExportedPresentationStartsTheThreeDToolAtOnceAndAChangedOneIsExportedAgain) {
  Place("bin/Cubeshow", "Cubeshow");
  Place("Deckedit", "Deckout");
  const fs::path deck = Home() / "deck.pptx";
  std::ofstream(deck) << "first";
  const std::wstring path = Utf8ToWide(deck.string());
  const std::wstring folder = CMainFrame::SlideFolderFor3DPresentation(path);
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for the prefix.
  EXPECT_EQ(GetFileNameFromPath(folder).rfind(L"deck_", 0), 0u);

  frame->Show3DPresentation(path);
  ASSERT_EQ(show.Count("Exporter.AddJob(" + deck.string() + ",png)"), 1);
  ASSERT_TRUE(show.exportCompletion);
  // The recorded exporter writes nothing, so the test makes the folder and then calls the kept
  // completion as the finished job would.
  fs::create_directories(ToFsPath(folder));
  show.exportCompletion(path, folder, false);
  EXPECT_EQ(ArgumentsOfStart("Deckout", 1), (std::vector<std::string>{WideToUtf8(folder) + "/output.pptx",
                                                                        WideToUtf8(folder)}));

  frame->Show3DPresentation(path);
  // The folder is the last of the tool's arguments, behind its two fixed switches.
  EXPECT_EQ(ArgumentsOfStart("Cubeshow", 1).back(), "-d" + WideToUtf8(folder));
  EXPECT_EQ(show.Count("Exporter.AddJob(" + deck.string() + ",png)"), 1) << "no new export";

  std::ofstream(deck) << "changed";
  EXPECT_NE(CMainFrame::SlideFolderFor3DPresentation(path), folder);
  frame->Show3DPresentation(path);
  EXPECT_EQ(show.Count("Exporter.AddJob(" + deck.string() + ",png)"), 2);
}

}  // namespace
}  // namespace orva::test
