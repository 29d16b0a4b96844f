// The bar's subject and interactive views over the in-memory host's slide
// show on an X desktop with a window manager, as the teacher reaches them:
// the subject view lists the catalogue and a tile starts the course player
// over the show; the interactive view's timer tile shows the timer; the
// return-to-desktop item opens the desktop tool bar, whose columns agree and
// whose way back, or system close, brings the show's bar again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/services/frame_services.h"
#include "app/services/host_mode_word.h"
#include "classroom/catalogue/interact_tool_config.h"
#include "classroom/catalogue/subject_tool_config.h"
#include "classroom/desktop/desktop_instrument_item_ui.h"
#include "classroom/desktop/desktop_instrument_ui.h"
#include "classroom/ink/panel_view_ui.h"
#include "classroom/timer/timer_ui.h"
#include "classroom/toolbar/instrument_item_ui.h"
#include "classroom/toolbar/instrument_kinds.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/toolbar/screen_tool_services.h"
#include "classroom/tools/classroom_companions.h"
#include "classroom/tools/new_word_view_ui.h"
#include "classroom/tools/subject_tool_view_ui.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/list_ui.h"
#include "platform/dui/resource_misses.h"
#include "platform/dui/window_backend.h"
#include "platform/mfc/win_app.h"
#include "platform/pptcom/object_model.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/platform/pptcom/host_test_support.h"
#include "tests/remote/interact/recording_kyr_player.h"
#include "tests/support/window_manager_probe.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>

namespace orva::test {
namespace {

namespace fs = std::filesystem;
using namespace PowerPoint;

// Pumps messages until the predicate holds, with a limit of 30000 in place of the helper's
// default. The result says whether it held in time, so callers wrap it in an ASSERT or EXPECT.
bool Await(const std::function<bool()>& done) { return PumpMessagesUntil(done, 30000); }

// Fixture that puts a real slide show and its bar on an X display. Tests call ShowBar first, then
// OpenItem, then Click. The last two go through the current bar and do not test it for null.
class BarToolViewsTest : public PresentationHostTest {
 protected:
  void SetUp() override {
    // Skipping returns from here with m_x still null, which TearDown reads as nothing to undo.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    // The display and the window backend are both chosen before the first window is created below.
    DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    ASSERT_TRUE(WindowManagerAnswers(m_x));
    PresentationHostTest::SetUp();
    ASSERT_TRUE(UseShippedResources());
    SetHostMode(0);
    InstallCatalogues();
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaToolbarMain";
    RegisterClassEx(&windowClass);
    // The main window goes to the top left corner of the last monitor in the list. With a single
    // monitor that is the one the show uses as well.
    const RECT aside = orva::win::CurrentDisplay().Monitors().back().rect;
    m_main = CreateWindowEx(0, L"OrvaToolbarMain", L"Orvashow", WS_POPUP, aside.left, aside.top, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
    // The application only borrows the window: m_main stays the owning handle, and TearDown clears
    // this pointer before destroying it.
    m_app.m_pMainWnd = CWnd::FromHandle(m_main);
    app.PutVisible(msoTrue);
    presentation = app.GetPresentations().Add();
    // Slide positions count from 1, so the loop adds slides at 1, 2 and 3.
    for (int32_t i = 1; i <= 3; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
    // The tools and companions come after the catalogues, the main window and the presentation.
    // TearDown removes these two in the opposite order.
    InstallScreenTools();
    InstallInstrumentCompanions();
  }
  // Undoes SetUp from the outside in: the bar and timer first, then the services behind them, then
  // the host's objects, and last the X connection and the display choice.
  void TearDown() override {
    if (!m_x) return;
    ScreenInstrumentUISlot::Get().CloseInstrument();
    CTimerUI::GetInstance()->Hide();
    // Closing the bar and hiding the timer may finish only as messages are handled, so the loop
    // runs until both are gone. The services they use are uninstalled after that.
    PumpMessagesUntil([] { return !CScreenInstrumentUI::Current() && !CTimerUI::GetInstance()->GetHWND(); });
    UninstallInstrumentCompanions();
    UninstallScreenTools();
    // ShowBar sets this global; left alone, it would carry a dead show's handle into the next
    // test.
    g_hSlideShowWnd = nullptr;
    // The references are let go from the inside out: the presentation, then the application, then
    // the host that serves them.
    presentation = {};
    app = {};
    host.reset();
    m_app.m_pMainWnd = nullptr;
    if (m_main) DestroyWindow(m_main);
    XCloseDisplay(m_x);
    // The choice of display outlives the fixture, so it is put back to off-screen for tests that
    // run later in the same process.
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    PresentationHostTest::TearDown();
  }
  // Lays out the files the two views read and the program a subject tile starts. A failed ASSERT
  // in here leaves this function only; SetUp carries on with its next line.
  static void InstallCatalogues() {
    const fs::path player = ToFsPath(GetPlayerConfigDirectory());
    fs::create_directories(player);
    // This form of copy_file throws if the target exists, so the configuration folder must not
    // hold a tool.json yet. The same goes for interacts.txt below.
    fs::copy_file(fs::path(ORVA_CATALOGUE_DATA) / "view" / "tool.json", player / "tool.json");
    const fs::path own = ToFsPath(ProgramPath(L"bin\\Config\\interacts"));
    fs::create_directories(own);
    fs::copy_file(RunFolder() / "bin" / "Config" / "interacts" / "interacts.txt", own / "interacts.txt");
    ASSERT_TRUE(SubjectToolConfig::GetInstance()->Load());
    // The subject catalogue is loaded on the spot, while for this one only the loaded flag is
    // cleared, so that a catalogue from an earlier test does not count as the current one.
    InteractToolConfig::GetInstance()->SetLoaded(false);
    const fs::path lessoria = ToFsPath(GetLessoriaExePath());
    fs::create_directories(lessoria.parent_path());
    // A recorder stands where the course player is expected. Starting a tile then leaves a record
    // of its arguments, which the test reads back with RecordsOf.
    CopyProgram(ToolsFolder() / "orva_recorder", lessoria);
  }
  // Runs the show and puts the bar over it with its left column open.
  HWND ShowBar() {
    SlideShowWindow show = presentation.GetSlideShowSettings().Run();
    const HWND showWindow = show.GetHWND();
    // The global is set before the bar is shown, so the bar finds the show's window already in
    // place.
    g_hSlideShowWnd = showWindow;
    // EXPECT is used because ASSERT cannot return from a function that yields a value. The callers
    // assert on the returned handle instead.
    EXPECT_TRUE(Await([&] { return IsWindowVisible(showWindow); }));
    ScreenInstrumentUISlot::Get().ShowInstrument(3);
    CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
    if (!bar) return nullptr;
    bar->GetPaintManager().SendNotify(bar->GetPaintManager().FindControl(L"left_hover"), L"click");
    PumpWindowMessages();
    return showWindow;
  }
  // A click on the left column's item of that caption, as the list reports it.
  CInstrumentItemUI* OpenItem(int captionText) {
    CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
    // The item is looked up by its caption in the current language, so the tests hold text numbers
    // and not wording or positions.
    CInstrumentItemUI* item = bar->GetInstrumentItem(bar->GetInstrumentIndexByName(DuiLib::CLanguage::GetText(captionText).Str()));
    if (!item) return nullptr;
    // No view shows before its item is clicked.
    EXPECT_FALSE(item->GetView() && item->GetView()->IsVisible());
    // The notification goes straight to the bar's manager, with no pointer movement, so the result
    // does not depend on where the item lies on the screen.
    bar->GetPaintManager().SendNotify(item, L"itemclick");
    PumpWindowMessages();
    return item;
  }
  // Stands for a press on a control inside one of the bar's views. The desktop bar has its own
  // manager, which Select uses.
  void Click(DuiLib::CControlUI* control) {
    CScreenInstrumentUI::Current()->GetPaintManager().SendNotify(control, L"click");
  }
  // Saves a picture of the bar only when ORVA_TEST_SHOTS names a folder; otherwise it does
  // nothing. Messages are pumped first so that pending painting is in the picture.
  void KeepShot(const char* name) {
    const char* shots = std::getenv("ORVA_TEST_SHOTS");
    if (!shots) return;
    PumpWindowMessages();
    CScreenInstrumentUI::Current()->GetPaintManager().CaptureToPng((fs::path(shots) / name).wstring().c_str());
  }

  // Doubles as the mark that SetUp got as far as opening the display.
  Display* m_x = nullptr;
  CWinApp m_app;
  HWND m_main = nullptr;
  _Presentation presentation;
};

TEST_F(BarToolViewsTest, TheSubjectViewListsTheCatalogueAndATileStartsTheCoursePlayerOverTheShow) {
  const HWND showWindow = ShowBar();
  ASSERT_NE(showWindow, nullptr);
  CInstrumentItemUI* item = OpenItem(131004);
  ASSERT_NE(item, nullptr);
  // The cast is part of the test: an item holding another kind of view gives null and fails the
  // next line.
  auto* view = dynamic_cast<CSubjectToolViewUI*>(item->GetView());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Await([&] { return view->IsVisible(); }));
  // The count belongs to the tool.json copied in by InstallCatalogues and changes with that file.
  EXPECT_EQ(view->ToolKeys().size(), 7u);
  KeepShot("subject-tool-view.png");

  DuiLib::CControlUI* tape = view->FindSubControl(L"Tape");
  ASSERT_NE(tape, nullptr);
  // The tile found by its key is a container; the click has to come from the subject_item control
  // within it.
  Click(static_cast<DuiLib::CContainerUI*>(tape)->FindSubControl(L"subject_item"));
  std::vector<Json::Value> records;
  // The predicate stores what it reads, so once it holds, records already contains the player's
  // start and needs no second read.
  ASSERT_TRUE(Await([&] { return !(records = RecordsOf("Lessoria")).empty(); }));
  EXPECT_EQ(records[0]["argv"][1].asString(), "OSR");
  // The show's window travels as a decimal number: a handle of 0x1A would be passed as "26".
  EXPECT_EQ(records[0]["argv"][3].asString(), std::to_string(reinterpret_cast<uintptr_t>(showWindow)));
  EXPECT_FALSE(view->IsVisible());
}

TEST_F(BarToolViewsTest, TheNewWordTileOpensTheBarsNewWordViewInThePlaceOfTheSubjectView) {
  ASSERT_NE(ShowBar(), nullptr);
  CInstrumentItemUI* item = OpenItem(131004);
  ASSERT_NE(item, nullptr);
  auto* view = dynamic_cast<CSubjectToolViewUI*>(item->GetView());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Await([&] { return view->IsVisible(); }));
  DuiLib::CControlUI* tile = view->FindSubControl(L"NewWord");
  ASSERT_NE(tile, nullptr);
  Click(static_cast<DuiLib::CContainerUI*>(tile)->FindSubControl(L"subject_item"));
  PumpWindowMessages();
  // The word view belongs to a different item of the bar, so it is fetched from the bar and not
  // from the item opened above.
  CInstrumentItemUI* words = CScreenInstrumentUI::Current()->GetActiveNewWordItem();
  ASSERT_NE(words, nullptr);
  auto* wordView = dynamic_cast<CNewWordViewUI*>(words->GetView());
  ASSERT_NE(wordView, nullptr);
  EXPECT_TRUE(Await([&] { return wordView->IsVisible(); })) << "the tile opens the view as a click on its item does";
  EXPECT_FALSE(view->IsVisible());
}

TEST_F(BarToolViewsTest, TheInteractiveViewsTimerTileShowsTheTimerOverTheShow) {
  ASSERT_NE(ShowBar(), nullptr);
  CInstrumentItemUI* item = OpenItem(131005);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->GetView(), nullptr);
  ASSERT_TRUE(Await([&] { return item->GetView()->IsVisible(); }));
  KeepShot("interactive-tool-view.png");
  DuiLib::CControlUI* timer = item->GetView()->FindSubControl(L"105");
  ASSERT_NE(timer, nullptr);
  Click(static_cast<DuiLib::CContainerUI*>(timer)->FindSubControl(L"interact_item"));
  // The timer's window may not exist yet, so its handle is tested before its visibility.
  ASSERT_TRUE(Await([] { return CTimerUI::GetInstance()->GetHWND() && IsWindowVisible(CTimerUI::GetInstance()->GetHWND()); }));
  EXPECT_FALSE(item->GetView()->IsVisible());
}

// Adds a recording plug-in and the desktop bar to the fixture. What the bar tells the plug-in is
// read back from the calls it recorded, in the order they came.
class DesktopBarTest : public BarToolViewsTest {
 protected:
  // Positions of rows in either column, counted from 0. Row 0 is the arrow, which the tests write
  // as a plain 0.
  static constexpr int kPen = 1;
  static constexpr int kScreenPush = 3;
  static constexpr int kScreenCut = 4;
  static constexpr int kReturn = 5;

  void SetUp() override {
    BarToolViewsTest::SetUp();
    KyrPlayerHost::Install(m_plugIn);
  }
  void TearDown() override {
    // A test that ended early may leave the desktop bar open. It is sent back to the show and
    // waited for while the plug-in is still installed, since going back is reported to it.
    if (CDesktopInstrumentUI* desk = CDesktopInstrumentUI::Current()) desk->SetPlayMode();
    PumpMessagesUntil([] { return CDesktopInstrumentUI::Current() == nullptr; });
    KyrPlayerHost::Install(nullptr);
    BarToolViewsTest::TearDown();
  }
  // The show's bar's return-to-desktop item, as the teacher clicks it.
  CDesktopInstrumentUI* StepOut() {
    EXPECT_NE(OpenItem(142012), nullptr);
    PumpWindowMessages();
    return CDesktopInstrumentUI::Current();
  }
  // Gives null when the row is missing or of another type; Select and the tests use the result
  // without checking.
  static CDesktopInstrumentItemUI* Row(DuiLib::CListUI* list, int index) {
    return dynamic_cast<CDesktopInstrumentItemUI*>(list->GetItemAt(index));
  }
  static void Select(DuiLib::CListUI* list, int index) {
    CDesktopInstrumentUI::Current()->GetPaintManager().SendNotify(Row(list, index), L"itemclick");
  }
  // Keeps the argument of each on_mode_change call, repeats included, so a mode reported twice
  // would show up in a comparison.
  std::vector<std::string> ModesTold() const {
    std::vector<std::string> told;
    for (const SKyrCall& call : m_plugIn->calls) {
      if (call.method == "on_mode_change") told.push_back(call.argument);
    }
    return told;
  }
  std::vector<int> ToolsStarted() const {
    std::vector<int> started;
    for (const SKyrCall& call : m_plugIn->calls) {
      if (call.method == "Start") started.push_back(call.toolIndex);
    }
    return started;
  }

  // Held by the fixture too, so the recorded calls stay readable whatever the host does with its
  // own reference. Each test gets a new fixture and so an empty record.
  std::shared_ptr<SRecordingKyrPlayer> m_plugIn = std::make_shared<SRecordingKyrPlayer>();
};

// ShowBar is not called here, so there is no bar to step out from: no desktop bar appears, yet the
// mode change is still reported once.
TEST_F(DesktopBarTest, WithoutTheShowsBarOnlyThePlugInHearsOfTheDesktop) {
  CDesktopInstrumentUI::Open();
  EXPECT_EQ(CDesktopInstrumentUI::Current(), nullptr);
  EXPECT_EQ(ModesTold(), (std::vector<std::string>{"{\"mode\":\"desktop\"}"}));
}

TEST_F(DesktopBarTest, TheReturnItemStepsOutOverTheShowsMonitorAndItsWayBackBringsTheBarAgain) {
  ASSERT_NE(ShowBar(), nullptr);
  // The handle is kept from before stepping out, to show that the same window is hidden and later
  // shown again, not replaced.
  const HWND bar = CScreenInstrumentUI::Current()->GetHWND();
  CDesktopInstrumentUI* desk = StepOut();
  ASSERT_NE(desk, nullptr);
  ASSERT_NE(desk->GetHWND(), nullptr);
  RECT barRect{}, deskRect{};
  GetWindowRect(bar, &barRect);
  GetWindowRect(desk->GetHWND(), &deskRect);
  EXPECT_TRUE(barRect.left == deskRect.left && barRect.top == deskRect.top && barRect.right == deskRect.right &&
              barRect.bottom == deskRect.bottom)
      << "the desktop bar covers " << deskRect.left << "," << deskRect.top;
  EXPECT_FALSE(IsWindowVisible(bar));
  EXPECT_EQ(desk->DrawingView()->m_nMode, kPanelPointer) << "it opens on the arrow";
  // Misses noted while the bars were being built are dropped, so the list below holds those from
  // the capture onwards.
  DuiLib::CResourceMisses::Clear();
  // The capture is made even without a folder for pictures, because drawing the whole bar is what
  // brings missing resources to light. It then lands in the test's home folder.
  const fs::path shot = fs::path(std::getenv("ORVA_TEST_SHOTS") ? std::getenv("ORVA_TEST_SHOTS") : Home().c_str()) /
                        "desktop-tool-bar.png";
  desk->GetPaintManager().CaptureToPng(shot.wstring().c_str());
  for (const std::wstring& miss : DuiLib::CResourceMisses::List()) ADD_FAILURE() << WideToUtf8(miss);
  Select(desk->LeftList(), kReturn);
  ASSERT_TRUE(Await([] { return CDesktopInstrumentUI::Current() == nullptr; }));
  EXPECT_TRUE(IsWindowVisible(bar));
  // The whole list is compared, so an extra, missing or swapped report fails: desktop on the way
  // out, play on the way back.
  EXPECT_EQ(ModesTold(), (std::vector<std::string>{"{\"mode\":\"desktop\"}", "{\"mode\":\"play\"}"}));
}

// Arrow and pen take turns: the row of the mode in use is hidden. On the pointer, row 0 is hidden
// and row 1 shown; after row 1 is picked, row 0 is shown and row 1 hidden, in both columns.
TEST_F(DesktopBarTest, ThePenInOneColumnIsThePenInBothAndBothShowTheArrowInstead) {
  ASSERT_NE(ShowBar(), nullptr);
  CDesktopInstrumentUI* desk = StepOut();
  ASSERT_NE(desk, nullptr);
  DuiLib::CListUI* left = desk->LeftList();
  DuiLib::CListUI* right = desk->RightList();
  EXPECT_FALSE(Row(left, 0)->IsVisible()) << "the arrow gives way to the pen";
  EXPECT_TRUE(Row(left, kPen)->IsVisible());
  Select(left, kPen);
  // The pick was made on the left only, so this selection can only have been carried over by the
  // bar.
  EXPECT_EQ(right->GetCurSel(), kPen);
  EXPECT_TRUE(Row(left, 0)->IsVisible());
  EXPECT_FALSE(Row(left, kPen)->IsVisible());
  EXPECT_EQ(desk->DrawingView()->m_nMode, kPanelPen);
  // The right edge's handle moves the column there: it shows the same.
  desk->GetPaintManager().SendNotify(desk->GetPaintManager().FindControl(L"right_hover"), L"click");
  EXPECT_FALSE(left->IsVisible());
  EXPECT_TRUE(Row(right, 0)->IsVisible());
  EXPECT_FALSE(Row(right, kPen)->IsVisible());
}

TEST_F(DesktopBarTest, ScreenPushStartsNothingWhileThePlugInSaysItCannotAndTheSystemCloseGoesBack) {
  ASSERT_NE(ShowBar(), nullptr);
  CDesktopInstrumentUI* desk = StepOut();
  ASSERT_NE(desk, nullptr);
  // The first value carries the plug-in's answer: 0 disables screen push and 1 enables it again.
  CEventBus::GetInstance()->Dispatch(event_id::kPluginButtonEnabled, 0, 0, 0);
  EXPECT_FALSE(Row(desk->LeftList(), kScreenPush)->Icon()->IsEnabled());
  // The notification is sent even though the icon is disabled, so the handler itself has to refuse
  // it.
  Select(desk->LeftList(), kScreenPush);
  EXPECT_TRUE(ToolsStarted().empty());
  CEventBus::GetInstance()->Dispatch(event_id::kPluginButtonEnabled, 1, 0, 0);
  Select(desk->LeftList(), kScreenPush);
  Select(desk->RightList(), kScreenCut);
  // Push from the left column starts tool 2 and cut from the right starts tool 10. A start from
  // the refused pick would have put a third entry in front.
  EXPECT_EQ(ToolsStarted(), (std::vector<int>{2, 10}));
  const HWND bar = CScreenInstrumentUI::Current()->GetHWND();
  // Closing through the system command must take the same way back as the return row: the desktop
  // bar goes, the show's bar is visible and play is the last mode reported.
  SendMessage(desk->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(Await([] { return CDesktopInstrumentUI::Current() == nullptr; }));
  EXPECT_TRUE(IsWindowVisible(bar));
  EXPECT_EQ(ModesTold().back(), "{\"mode\":\"play\"}");
}

}  // namespace
}  // namespace orva::test
