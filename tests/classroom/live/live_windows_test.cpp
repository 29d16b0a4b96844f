// The live classroom's dialog and floating window from the shipped skins: the
// room-number check and the state labels as tables, creating a room with the
// real audio program, leaving it, the dialog's one subscription per opening,
// and the floating window's corner beside the main window.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "app/settings/app_settings.h"
#include "app/tools/sonmesh_helper.h"
#include "classroom/live/live_dlg_ui.h"
#include "classroom/live/live_float_window_ui.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/resource_misses.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/platform/wave/null_sound_card.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

// CheckRoomNumber changes the text it is given and returns 0 or the id of the refusal text. Blanks
// go from both ends even when the number is refused, so three blanks come back empty, but a tab
// stays and counts as a wrong character. 01234 has five digits and is still too short, because its
// value is below 10000; 123456 is taken, so five digits are a minimum.
TEST(LiveRoomNumber, FiveDigitsFromTenThousandWithBlanksTrimmedAreTaken) {
  const struct {
    std::wstring typed;
    int refusal;
    std::wstring room;
  } cases[] = {
      {L" 12345 ", 0, L"12345"},         {L"123456", 0, L"123456"},  {L"12 345", kRoomNumberNotDigitsText, L"12 345"},
      {L"\t12345", kRoomNumberNotDigitsText, L"\t12345"}, {L"12a45", kRoomNumberNotDigitsText, L"12a45"},
      {L"1234", kRoomNumberTooShortText, L"1234"},       {L"", kRoomNumberTooShortText, L""},
      {L"   ", kRoomNumberTooShortText, L""},            {L"01234", kRoomNumberTooShortText, L"01234"},
  };
  for (const auto& step : cases) {
    std::wstring room = step.typed;
    EXPECT_EQ(CheckRoomNumber(room), step.refusal) << std::string(step.typed.begin(), step.typed.end());
    EXPECT_EQ(room, step.room);
  }
}

// Client type 1 created the room and 2 joined it; state 3 is still being set up and 2 is running.
// Type 0 or another state gives no label at all, which differs from an empty one.
TEST(LiveRoomLabel, TheLabelNamesTheRoomAndWhetherItIsBeingSetUpOrRunning) {
  const struct {
    int clientType, connState;
    std::optional<std::wstring> label;
  } cases[] = {
      {1, 3, L"当前教室号：12345正在创建中"}, {2, 3, L"当前教室号：12345正在连接中"},
      {1, 2, L"当前教室号：12345已创建"},     {2, 2, L"当前教室号：12345已连接"},
      {0, 2, std::nullopt},                   {1, 0, std::nullopt},
      {2, 1, std::nullopt},
  };
  for (const auto& step : cases) {
    EXPECT_EQ(LiveRoomLabel(step.clientType, step.connState, L"12345"), step.label)
        << step.clientType << "/" << step.connState;
  }
}

// A dialog made as the openers make it, but left open for the test to drive.
class COpenDialog : public CLiveDlgUI {
 public:
  // The window exists once the constructor returns and no modal loop runs, so a test can go on to
  // click and read controls itself.
  COpenDialog() { Create(nullptr, L"LiveWindow", WS_POPUP, 0, RECT{}); }
  ~COpenDialog() override {
    if (GetHWND()) DestroyWindow(GetHWND());
  }
  // Raises the click notification directly, without mouse messages. The control found is used
  // unchecked, here and in the helpers below, so the name must exist in the skin.
  void Click(const wchar_t* name) { m_PaintManager.SendNotify(m_PaintManager.FindControl(name), L"click"); }
  void Type(const wchar_t* room) { m_PaintManager.FindControl(L"editRename")->SetText(room); }
  bool Shows(const wchar_t* name) { return m_PaintManager.FindControl(name)->IsVisible(); }
  std::wstring Label() { return m_PaintManager.FindControl(L"curRoomNumber")->GetText().Str(); }
};

// The audio helper and the settings outlive a single test, so each test has to set them up and
// clean them again. The order in SetUp matters: the program folder comes first, then the
// resources, and the list of misses is cleared last so that it holds only what this test's windows
// failed to find. TearDown turns every such miss into a failure.
class LiveWindowsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseShippedResources());
    DuiLib::CResourceMisses::Clear();
    ASSERT_TRUE(GetAppSettings()->WriteString(setting::kLiveRelayHost, L"127.0.0.1"));
  }
  void TearDown() override {
    // The id is read before Kill, so it is still at hand for waitpid afterwards. Reaping the child
    // leaves no zombie behind, and the test for 0 is needed because waitpid with 0 would wait for
    // any child of the process group.
    const DWORD started = Audio().processId;
    Audio().Kill();
    if (started != 0) waitpid(static_cast<pid_t>(started), nullptr, 0);
    Audio().room.clear();
    unsetenv("ORVASHOW_WAVE");
    for (const std::wstring& miss : DuiLib::CResourceMisses::List()) ADD_FAILURE() << std::string(miss.begin(), miss.end());
    ProgramFolderTest::TearDown();
  }
  static CSonmeshHelper& Audio() { return *CSonmeshHelper::GetInstance(); }
  // The real audio program, linked from the run folder into the test's program folder.
  void PlaceAudioProgram() {
    const std::filesystem::path folder = Home() / "bin" / "Sonmesh";
    std::filesystem::create_directories(folder);
    // The sound card and the variable below must be in place before the program is started, since
    // a child process takes its environment over at its start.
    UseNullSoundCard(Root() / "sound-home");
    setenv("ORVASHOW_WAVE", "clocked", 1);
    for (const char* name : {"Sonmesh", "libSonmesh.so", "libStreamlet.so"}) {
      std::filesystem::create_symlink(RunFolder() / "bin" / "Sonmesh" / name, folder / name);
    }
  }
  static std::vector<std::string> ArgumentsOf(DWORD process) {
    // The kernel ends each argument in this file with a zero byte, so splitting at zero gives
    // exactly one string per argument, empty ones included. A process that is gone gives an empty
    // list.
    std::ifstream file("/proc/" + std::to_string(process) + "/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(file, argument, '\0');) arguments.push_back(argument);
    return arguments;
  }

  CEventBusFrame m_bus;
};

TEST_F(LiveWindowsTest, CreatingARoomStartsTheAudioProgramAndTheNextDialogFollowsItsReports) {
  PlaceAudioProgram();
  {
    // The first dialog lives only in this block, so the next one can know about the room only
    // through the audio helper.
    COpenDialog dialog;
    ASSERT_NE(dialog.GetHWND(), nullptr);
    RECT box{};
    GetWindowRect(dialog.GetHWND(), &box);
    EXPECT_EQ(box.right - box.left, 400) << "the skin gives the size";
    EXPECT_TRUE(dialog.Shows(L"CreateLayout"));
    EXPECT_FALSE(dialog.Shows(L"DisConnectLayout"));
    dialog.Type(L"1234");
    dialog.Click(L"btnCreate");
    EXPECT_EQ(Audio().processId, 0u) << "a refused room number starts nothing";
    EXPECT_TRUE(IsWindow(dialog.GetHWND())) << "and the dialog stays open";
    dialog.Type(L" 12345 ");
    dialog.Click(L"btnCreate");
  }
  ASSERT_NE(Audio().processId, 0u);
  // The program is up once its window is: only then are its process's arguments its own.
  ASSERT_TRUE(PumpMessagesUntil([] { return FindWindow(L"SONMESH", L"Sonmesh") != nullptr; }, 60000));
  // The program's own path is copied from the process into the expected list, so the comparison
  // really covers the four arguments after it. The room arrives as 12345, without the blanks typed
  // around it, and the host is the one SetUp wrote to the settings.
  EXPECT_EQ(ArgumentsOf(Audio().processId),
            (std::vector<std::string>{ArgumentsOf(Audio().processId).at(0), "127.0.0.1", "11080", "12345", "0"}));
  COpenDialog next;
  EXPECT_FALSE(next.Shows(L"CreateLayout"));
  EXPECT_TRUE(next.Shows(L"DisConnectLayout"));
  EXPECT_EQ(next.Label(), L"当前教室号：12345正在创建中");
  // The frame stores the program's report and announces it.
  Audio().connState = 2;
  // The event carries only zeros: the dialog reads the new state from the helper when it hears it,
  // so connState has to be stored before the broadcast.
  BroadcastEvent(event_id::kExamEventFailed, 0, 0);
  EXPECT_EQ(next.Label(), L"当前教室号：12345已创建");
}

TEST_F(LiveWindowsTest, CreatingWhileARoomRunsEndsItAndStartsNone) {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = L"SONMESH";
  RegisterClassEx(&windowClass);
  // A bare window with the audio program's class and title stands in for the running program, so
  // no process is needed.
  HWND running = CreateWindowEx(0, L"SONMESH", L"Sonmesh", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Audio().clientType = CSonmeshHelper::kDeviceMode;
  Audio().connState = 2;
  Audio().room = L"54321";
  COpenDialog dialog;
  dialog.Type(L"12345");
  // One click only ends the running room: the client type falls to 0, and the typed 12345 is not
  // used to start another.
  dialog.Click(L"btnCreate");
  EXPECT_EQ(Audio().clientType, 0);
  EXPECT_EQ(Audio().processId, 0u) << "no room was started";
  DestroyWindow(running);
}

TEST_F(LiveWindowsTest, LeavingKeepsTheDialogOpenOnTheCreateLayoutAndHidesTheFloatingWindow) {
  Audio().clientType = CSonmeshHelper::kDeviceMode;
  Audio().connState = 2;
  Audio().room = L"54321";
  CLiveFloatWindowUI* floating = CLiveFloatWindowUI::GetInstance();
  floating->Show(nullptr);
  // The floating window has to be on screen before the click, or the check that leaving hides it
  // would pass without proving anything.
  BroadcastEvent(event_id::kCourseSyncFinished, 0, 0);
  ASSERT_TRUE(IsWindowVisible(floating->GetHWND()));
  COpenDialog dialog;
  EXPECT_EQ(dialog.Label(), L"当前教室号：54321已连接");
  // Leaving swaps the layouts inside the same dialog, so its window must survive the click, unlike
  // after a closing command.
  dialog.Click(L"btnDisConnect");
  EXPECT_TRUE(IsWindow(dialog.GetHWND()));
  EXPECT_TRUE(dialog.Shows(L"CreateLayout"));
  EXPECT_FALSE(dialog.Shows(L"DisConnectLayout"));
  EXPECT_EQ(Audio().clientType, 0);
  EXPECT_FALSE(IsWindowVisible(floating->GetHWND()));
  EXPECT_TRUE(floating->IsHiddenByLeaving());
}

// Closes whichever live dialog is open at the next tick, as a teacher's Escape would.
void CloseOpenDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  // The timer may tick before the dialog is there; then nothing happens and the next tick looks
  // again. Once it is found, the timer is stopped first, so that it cannot close the second
  // opening as well. The close command is posted, not sent, so this callback returns before the
  // dialog handles it.
  if (HWND dialog = FindWindow(L"LiveDlgUI", L"LiveWindow")) {
    KillTimer(nullptr, timer);
    PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

TEST_F(LiveWindowsTest, EachOpeningEndsWithItsDialogAndItsSubscription) {
  for (int opening = 0; opening < 2; ++opening) {
    // The timer must be set before Open, which returns only when the dialog has closed. Two rounds
    // show that the first leaves nothing that stops the second.
    SetTimer(nullptr, 0, 10, &CloseOpenDialog);
    EXPECT_EQ(CLiveDlgUI::Open(nullptr), CLiveDlgUI::kResultClosed);
    EXPECT_EQ(FindWindow(L"LiveDlgUI", L"LiveWindow"), nullptr);
  }
  // DispatchHeard tells whether anyone listened, so false means that both dialogs gave up their
  // subscription.
  EXPECT_FALSE(CEventBus::GetInstance()->DispatchHeard(event_id::kExamEventFailed, 0, 0, 0))
      << "a destroyed dialog is still subscribed";
}

TEST_F(LiveWindowsTest, TheFloatingWindowKeepsLeftOfTheSidePaneAndHidesWithTheMainWindowMinimised) {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = L"OrvaLiveMain";
  RegisterClassEx(&windowClass);
  HWND main = CreateWindowEx(0, L"OrvaLiveMain", L"", WS_POPUP | WS_VISIBLE, 100, 50, 1200, 800, nullptr, nullptr,
                             nullptr, nullptr);
  CWinApp app;
  // Place is given only the side pane's width, so the main window has to be set before it is
  // called.
  app.m_pMainWnd = CWnd::FromHandle(main);
  CLiveFloatWindowUI* floating = CLiveFloatWindowUI::GetInstance();
  floating->Show(main);
  BroadcastEvent(event_id::kCourseSyncFinished, 0, 0);
  floating->Place(300);
  RECT placed{};
  GetWindowRect(floating->GetHWND(), &placed);
  EXPECT_EQ(placed.right - placed.left, 64) << "the skin gives the size";
  // The main window starts at 100 and is 1200 wide, so its right edge is 1300; with a pane of 300
  // and a window of 64 the left edge is 936 less the margin. The bottom edge is 50 + 800 = 850.
  EXPECT_EQ(placed.left, 1300 - (placed.right - placed.left) - 300 - CLiveFloatWindowUI::kRightMargin);
  EXPECT_EQ(placed.top, 850 - (placed.bottom - placed.top) - CLiveFloatWindowUI::kBottomMargin);
  EXPECT_TRUE(IsWindowVisible(floating->GetHWND()));

  ShowWindow(main, SW_MINIMIZE);
  // The pane width differs on purpose: 100 in place of 300 would move the window 200 to the right,
  // so an unchanged left edge proves that it was not placed again.
  floating->Place(100);
  RECT minimised{};
  GetWindowRect(floating->GetHWND(), &minimised);
  EXPECT_FALSE(IsWindowVisible(floating->GetHWND()));
  EXPECT_EQ(minimised.left, placed.left) << "not moved while the main window is minimised";
  // Cleared before the window goes, so the app object never points at a destroyed one.
  app.m_pMainWnd = nullptr;
  DestroyWindow(main);
}
}  // namespace
}  // namespace orva::test
