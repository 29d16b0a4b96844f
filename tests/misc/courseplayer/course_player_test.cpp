// The course player as the cards, the frame and the local question manager
// use it: what each page kind sets, the frameless window's hit testing and
// double click, real pages of the browser library in its host on the test
// display, the address reports that make the breadcrumb and the Back button,
// the restarts of the local question server a missing page asks for, the
// add-question window at its corner and the ways the window goes away.
#include <gtest/gtest.h>

#include <asio.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "cloud/question/local_question_server.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "misc/courseplayer/add_question_window.h"
#include "misc/courseplayer/course_page_kinds.h"
#include "misc/courseplayer/course_play_ui.h"
#include "misc/courseplayer/lessoria_shadow.h"
#include "misc/courseplayer/title_bar_clicks.h"
#include "app/browser/zv_cef_lib.h"
#include "app/controls/toast.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/copy_data.h"
#include "platform/win/display.h"
#include "platform/win/messages.h"
#include "platform/win/native_window.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/frame_png.h"
#include "tests/support/program_folder.h"
#include "tests/support/run_folder_skins.h"
#include "tests/support/window_pump.h"

// Last: Xlib's macros would rename the drawing layer's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orva::test {
namespace {

namespace fs = std::filesystem;
using course_play::CTitleBarClicks;

// A title comes in one of two ways: by language text id (titleText, kinds 1 to 4) or as a fixed
// string with titleText 0 (kinds 5, 6, 7 and 10). The window tests below lean on the same table:
// kind 4 is expected to show text 112005 there. A changed id, flag or family has to be changed in
// its row here as well.
TEST(CoursePageKindsTest, EachKindSetsItsTitleAndLooksAndEightAndNineKeepThePreviousOnes) {
  const struct {
    int kind;
    int titleText;
    const wchar_t* title;
    bool suppressed;
    bool breadcrumb;
    int family;
  } rows[] = {
      {1, 112002, nullptr, true, true, 1},        {2, 112003, nullptr, true, true, 2},
      {3, 112004, nullptr, false, false, 2},      {4, 112005, nullptr, true, false, 2},
      {5, 0, L"布置作业", true, false, 2},         {6, 0, L"校本库后台管理系统", true, false, 2},
      {7, 0, L"IM", true, false, 2},               {10, 0, L"帮助", true, false, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    const course_play::SCoursePageKind* found = course_play::FindCoursePageKind(row.kind);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->titleText, row.titleText);
    // Kinds titled by id carry a null title, and a std::wstring cannot be built from null, so null
    // is read as empty on both sides before the two are compared.
    EXPECT_EQ(found->title == nullptr ? std::wstring() : found->title, row.title == nullptr ? L"" : row.title);
    EXPECT_EQ(found->suppressed, row.suppressed);
    EXPECT_EQ(found->breadcrumb, row.breadcrumb);
    EXPECT_EQ(found->family, row.family);
  }
  // Null means the kind has no settings of its own, and the player then leaves the previous ones
  // in force. That is why kind 8, shown after a question preview, still has the add-question
  // window in a later test.
  for (int kept : {0, 8, 9, 11, -1}) EXPECT_EQ(course_play::FindCoursePageKind(kept), nullptr) << kept;
}

// In a 400 x 300 client the corner squares cover x 0 to 5 and from 394, y 0 to 5 and from 294; the
// edge strips cover x 0 to 2 and from 397, y 0 to 2 and from 297. The point (2, 5) lies in a
// corner and in the left strip, and the corner wins. The point (5, 100) is past the strip and too
// far down for the corner, so it is HTNOWHERE.
TEST(TitleBarTest, TheResizeBorderIsSixPixelsAtTheCornersAndThreeAlongTheEdges) {
  const RECT client{0, 0, 400, 300};
  const struct {
    POINT at;
    LRESULT hit;
  } cases[] = {
      {{0, 0}, HTTOPLEFT},       {{5, 5}, HTTOPLEFT},         {{394, 5}, HTTOPRIGHT},     {{5, 294}, HTBOTTOMLEFT},
      {{399, 299}, HTBOTTOMRIGHT}, {{6, 100}, HTNOWHERE},     {{2, 100}, HTLEFT},         {{397, 100}, HTRIGHT},
      {{200, 2}, HTTOP},         {{200, 297}, HTBOTTOM},      {{3, 100}, HTNOWHERE},      {{200, 150}, HTNOWHERE},
      {{5, 100}, HTNOWHERE},     {{2, 5}, HTTOPLEFT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(course_play::ResizeBorderHit(client, c.at), c.hit) << c.at.x << "," << c.at.y;
  }
}

// A step is one look at the button: its state and the time in milliseconds. The fourth change in a
// row completes a double click, provided no pause between changes exceeds 200 ms. It answers
// kToggle when the last toggle, or the start, is at least a second back, and kDoubleClick
// otherwise. In the fourth case the toggle at 2300 makes the double click at 2700 a plain one (400
// ms later), while the one at 3700 toggles again (1400 ms later).
TEST(TitleBarTest, FourQuickTransitionsAreADoubleClickThatTogglesAtMostOncePerSecond) {
  struct SStep {
    bool down;
    DWORD at;
    CTitleBarClicks::EAnswer answer;
  };
  using E = CTitleBarClicks::EAnswer;
  const struct {
    const char* what;
    std::vector<SStep> steps;
  } cases[] = {
      {"a first double click after a quiet second toggles",
       {{true, 2000, E::kNone}, {false, 2100, E::kNone}, {true, 2200, E::kNone}, {false, 2300, E::kToggle}}},
      {"a pause over 200 ms starts the count again",
       {{true, 2000, E::kNone}, {false, 2100, E::kNone}, {true, 2301, E::kNone}, {false, 2400, E::kNone},
        {true, 2500, E::kNone}, {false, 2600, E::kToggle}}},
      {"repeated states count once",
       {{true, 2000, E::kNone}, {true, 2050, E::kNone}, {false, 2100, E::kNone}, {false, 2150, E::kNone},
        {true, 2200, E::kNone}, {false, 2300, E::kToggle}}},
      {"a second double click within a second of the toggle does not restore",
       {{true, 2000, E::kNone}, {false, 2100, E::kNone}, {true, 2200, E::kNone}, {false, 2300, E::kToggle},
        {true, 2400, E::kNone}, {false, 2500, E::kNone}, {true, 2600, E::kNone}, {false, 2700, E::kDoubleClick},
        {true, 3400, E::kNone}, {false, 3500, E::kNone}, {true, 3600, E::kNone}, {false, 3700, E::kToggle}}},
      {"within a second of the start there is no toggle",
       {{true, 300, E::kNone}, {false, 400, E::kNone}, {true, 500, E::kNone}, {false, 600, E::kDoubleClick}}},
      {"the button counts as down when the window is made",
       {{true, 100, E::kNone}, {false, 150, E::kNone}, {true, 200, E::kNone}, {false, 250, E::kNone},
        {true, 300, E::kDoubleClick}}},
  };
  for (const auto& c : cases) {
    // Each case gets its own counter, because the last state, the count and the time of the last
    // toggle carry over from call to call. The 0 is the start time: a double click finished at 600
    // falls into the first second and must not toggle. In the last case the press at 100 is no
    // change, since the button already counts as down, so the fourth change is the press at 300.
    CTitleBarClicks clicks(0);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(clicks.Count(c.steps[i].down, c.steps[i].at), c.steps[i].answer) << c.what << ", step " << i;
    }
  }
}

// One flat colour with no margin, so that whichever pixel of the host is read tells whether the
// page has been painted: 0x00FF00 once it is there.
constexpr const char* kGreenPage = R"(<!DOCTYPE html><html><body style="margin:0;background:#00ff00"></body></html>)";

// Turns a question type's code into the label the breadcrumb shows. SetUp writes it beside the
// index page as "mapping", and the breadcrumb test's package names the code $RE0201 to get "Single
// choice".
constexpr const char* kLabelFile = R"({
  "basic_question": [{"code": "$RE0201", "type": "choice", "label": "Single choice"}]
})";

// Runs a real player, local question server and browser library on the test display, inside a
// temporary program folder. Tests drive the player by ShowUrl, send it what a page would report
// through Report, and look at the result through the window calls or, for the page itself, through
// HostPixel. Painting and page loads finish later, so they are waited for with PumpMessagesUntil;
// reports are handled before Report returns and are checked at once.
class CoursePlayerTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseRunFolderSkins(L"en_US"));
    fs::create_directories(Home() / "bin" / "Lessoria");
    // The browser library is linked in from the run folder, so the pages below are loaded by the
    // real one.
    fs::create_symlink(RunFolder() / "bin" / "Lessoria" / "libZvCefLib.so",
                       Home() / "bin" / "Lessoria" / "libZvCefLib.so");
    fs::create_directories(NodeFolder() / "app" / "prepare");
    fs::copy_file(RunFolder() / "Package" / "nodejs" / "node", NodeFolder() / "node");
    // The index page is the same green page as page.html, so one pixel check serves for pages from
    // the server and from the disk.
    std::ofstream(NodeFolder() / "app" / "prepare" / "index.html") << kGreenPage;
    std::ofstream(NodeFolder() / "app" / "prepare" / "mapping") << kLabelFile;
    std::ofstream(Home() / "page.html") << kGreenPage;
    // The test's own connection to the X server, used to read pixels independently of the drawing
    // layer under test.
    m_display = XOpenDisplay(nullptr);
    ASSERT_NE(m_display, nullptr) << "no test display";
    // DisplayIfPresent may settle for something other than X11, and then there would be no X
    // window to read pixels from, so the choice is checked by name.
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    CCoursePlayUI::RegisterWindowClass(nullptr);
    m_player.SetServer(&m_server);
  }
  // Also runs when SetUp stopped at a failed assertion, hence the checks for a window and a
  // connection that were never made. The window goes before the browser library is shut down, so
  // that its page is taken out while the library still works. The display choice belongs to the
  // whole process and is set back to off-screen for the tests that follow.
  void TearDown() override {
    if (m_player.GetHWND() != nullptr) DestroyWindow(m_player.GetHWND());
    m_server.Stop();
    CZvCefLib::GetInstance()->UnInit();
    if (m_display != nullptr) XCloseDisplay(m_display);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    ProgramFolderTest::TearDown();
  }
  fs::path NodeFolder() const { return Home() / "Package" / "nodejs"; }
  // A page from the disk needs no server, so tests using it see server activity only when they ask
  // for it.
  std::wstring PageUrl() const { return L"file://" + (Home() / "page.html").wstring(); }
  DuiLib::CControlUI& Control(const wchar_t* name) {
    DuiLib::CControlUI* control = m_player.GetPaintManager().FindControl(name);
    EXPECT_NE(control, nullptr);
    return *control;
  }
  // Delivers a report to the host window as WM_COPYDATA, with the code in dwData. SendMessage
  // returns after the message is handled, so the bytes need to live no longer than the call and
  // the caller can check the outcome on its next line. The length is the string's own, without a
  // terminator, which lets a test send a NUL in the middle or nothing at all.
  void Report(uint64_t code, const std::string& bytes) {
    COPYDATASTRUCT copy;
    copy.dwData = code;
    copy.cbData = static_cast<DWORD>(bytes.size());
    copy.lpData = const_cast<char*>(bytes.data());
    SendMessage(m_player.Host(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
  }
  // Reads one pixel at host coordinates. The page's X window lies inside the host's, so its
  // picture is part of what is read. Failure gives 0xFFFFFFFF, which no real pixel can equal
  // because those are cut to their lower 24 bits; a wait for a colour therefore just goes on until
  // the window can be read.
  unsigned long HostPixel(int x, int y) {
    const unsigned long window = GetNativeXWindow(m_player.Host());
    if (window == 0) return 0xFFFFFFFF;
    XSync(m_display, False);
    XImage* image = XGetImage(m_display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0xFFFFFFFF;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }
  static RECT WindowRect(HWND window) {
    RECT at{};
    GetWindowRect(window, &at);
    return at;
  }

  CEventBusFrame m_frame;
  // Declared before the player, which keeps a pointer to it from SetServer: members are destroyed
  // in reverse order, so the server outlives the player.
  CLocalQuestionServer m_server;
  CCoursePlayUI m_player;
  Display* m_display = nullptr;
};

TEST_F(CoursePlayerTest, APageShowsInTheHostOfACentredWindowOverTheShadowAndEscapeLeavesItBlank) {
  ShowWindow(m_frame.Window(), SW_SHOW);
  // The frame's size fixes the numbers below: a 1720 x 960 window centred over 1920 x 1080 starts
  // at (1920 - 1720) / 2 = 100 and (1080 - 960) / 2 = 60.
  MoveWindow(m_frame.Window(), 0, 0, 1920, 1080, TRUE);
  m_player.ShowUrl(4, PageUrl(), true);
  const HWND window = m_player.GetHWND();
  ASSERT_NE(window, nullptr);
  const RECT at = WindowRect(window);
  EXPECT_EQ(at.right - at.left, 1720);
  EXPECT_EQ(at.bottom - at.top, 960);
  EXPECT_EQ(at.left, 100);
  EXPECT_EQ(at.top, 60);
  RECT host = WindowRect(m_player.Host());
  EXPECT_EQ(host.left - at.left, 1);
  EXPECT_EQ(host.top - at.top, CCoursePlayUI::kHostTop);
  // One pixel of the window's border stays free on the left, the right and below: 1720 - 2 = 1718.
  EXPECT_EQ(host.right - host.left, 1718);
  EXPECT_EQ(host.bottom - host.top, 960 - CCoursePlayUI::kHostTop - 1);
  EXPECT_EQ(Control(L"title").GetText(), DuiLib::CLanguage::GetText(112005));
  EXPECT_TRUE(IsWindowVisible(CLessoriaShadow::GetInstance()->GetHWND()));
  EXPECT_FALSE(IsWindowEnabled(CLessoriaShadow::GetInstance()->GetHWND())) << "the shadow takes no input";
  EXPECT_TRUE(PumpMessagesUntil([&] { return HostPixel(300, 300) == 0x00FF00; }, 30000)) << "the page shows";
  const fs::path capture = ToolsFolder() / "captures" / "misc-courseplayer" / "page.png";
  EXPECT_TRUE(SaveFramePng(orva::win::CaptureWindow(window), capture));

  SendMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(IsWindowVisible(CLessoriaShadow::GetInstance()->GetHWND()));
  // Escape hides the windows at once but keeps them, and the page is only sent to about:blank,
  // which the browser reports later. Without that a hidden page would go on running, sound
  // included.
  EXPECT_TRUE(PumpMessagesUntil([&] { return m_player.PageAddress() == L"about:blank"; }, 30000))
      << "the page stops running";
}

TEST_F(CoursePlayerTest, AddressReportsOfTheIndexPageMakeTheBreadcrumbAndTheBackButton) {
  const fs::path package = NodeFolder() / "app" / "userdatas" / "edu" / "uvk" / "local" / "q1.pkg";
  fs::create_directories(package);
  // The question type is not in the address but in the package's metadata: the editor's file_path
  // leads here, and the code found is looked up in the label file.
  std::ofstream(package / "metadata.json") << R"({"identifier": "q", "question_type": "$RE0201"})";
  // The server's index at the port this start of it picked, whatever that is.
  m_player.ShowUrl(course_play::kIndexPage, L"http://127.0.0.1:41234/prepare/index.html?key=k&x=1", true);
  const std::wstring index = m_player.Address();
  DuiLib::CControlUI& back = Control(L"btnBack");
  EXPECT_FALSE(back.IsVisible());
  // Same page and key with another parameter after them: the rest of the query does not make it a
  // different page.
  Report(CCoursePlayUI::kAddressCode, "http://127.0.0.1:41234/prepare/index.html?key=k&y=2");
  EXPECT_FALSE(back.IsVisible()) << "still on the index";

  const std::string editor = "http://127.0.0.1:5/prepare/edit.html?file_path=" +
                             WideToUtf8(UrlEncode(package.string(), true)) + "&creator=1";
  const struct {
    const char* what;
    std::string bytes;
  } ignored[] = {
      {"not UTF-8", editor + "\xC3\x28"},
      {"over 1 MiB", editor + std::string(1 << 20, 'x')},
  };
  for (const auto& report : ignored) {
    Report(CCoursePlayUI::kAddressCode, report.bytes);
    EXPECT_FALSE(back.IsVisible()) << report.what;
    EXPECT_EQ(m_player.CurrentPlayerText(), L"") << report.what;
  }
  // The address ends at the first NUL, and what follows is dropped. The NUL is added as a string
  // of one character because a literal beginning with it would be taken as empty.
  Report(CCoursePlayUI::kAddressCode, editor + std::string(1, '\0') + "trailing");
  EXPECT_EQ(m_player.CurrentPlayerText(), L"Single choice");
  EXPECT_EQ(m_player.CurrentPlayerValue(), 50006);
  EXPECT_EQ(Control(L"subtitle").GetText(), L">Single choice");
  EXPECT_TRUE(back.IsVisible());

  m_player.GetPaintManager().SendNotify(&back, L"click");
  EXPECT_EQ(m_player.Address(), index) << "Back returns to the address first given";
  EXPECT_FALSE(back.IsVisible());
  EXPECT_EQ(Control(L"subtitle").GetText(), L"");

  Report(CCoursePlayUI::kAddressCode, "http://127.0.0.1:5/elsewhere.html");
  EXPECT_TRUE(back.IsVisible()) << "a kind-1 page away from the index offers Back";
  // The same report as above now arrives while a kind-4 page is shown, so the kind alone makes the
  // difference.
  m_player.ShowUrl(4, PageUrl(), true);
  Report(CCoursePlayUI::kAddressCode, "http://127.0.0.1:5/elsewhere.html");
  EXPECT_FALSE(back.IsVisible()) << "other kinds never do";
}

TEST_F(CoursePlayerTest, APageOfTheLocalServerStartsItAndAMissingServerIsStartedAgainTwiceAtMostPerPage) {
  // No server runs yet: the index page's address names port 0 and no key.
  m_player.ShowUrl(course_play::kIndexPage, m_server.BuildPrepareIndexUrl(), true);
  ASSERT_TRUE(m_server.IsRunning());
  // The address was built before any server ran, so ShowUrl has to start the server and then put
  // the real port and key into the address.
  const std::wstring served = L"http://127.0.0.1:" + std::to_wstring(m_server.HttpPort()) + L"/prepare/index.html?key=" +
                              Utf8ToWide(m_server.RequestKey()) + L"&chapter_id=";
  // Searching backwards from position 0 can match at the very start only, so this asks whether the
  // address begins with the served part; the chapter id after it is left open.
  EXPECT_EQ(m_player.Address().rfind(served, 0), 0u) << WideToUtf8(m_player.Address());
  EXPECT_TRUE(PumpMessagesUntil([&] { return HostPixel(300, 300) == 0x00FF00; }, 30000)) << "the index shows";

  // A page of no server, so that only these reports ask for the server.
  m_player.ShowUrl(4, PageUrl(), true);
  // Entry 0 is the server that ran before the reports, entries 1 to 3 the one running after each.
  // Two restarts give three different processes, and entry 3 repeats entry 2.
  std::vector<DWORD> servers{m_server.ProcessId()};
  for (int report = 0; report < 3; ++report) {
    Report(CCoursePlayUI::kServerMissingCode, "");
    EXPECT_TRUE(m_server.IsRunning());
    servers.push_back(m_server.ProcessId());
  }
  EXPECT_NE(servers[1], servers[0]);
  EXPECT_NE(servers[2], servers[1]);
  EXPECT_EQ(servers[3], servers[2]) << "a third report starts nothing";
  // Showing a page sets the count of restarts back, even when its address is the one already
  // shown.
  m_player.ShowUrl(4, PageUrl(), true);
  Report(CCoursePlayUI::kServerMissingCode, "");
  EXPECT_NE(m_server.ProcessId(), servers[3]) << "a new page may restart it again";
}

TEST_F(CoursePlayerTest, APreparePageTheServersApplicationLacksIsToldAndOpensNoWindow) {
  if (CToast::Existing() == nullptr) CToast::GetInstance()->CreateToastWindow();
  fs::remove(NodeFolder() / "app" / "prepare" / "index.html");
  m_player.ShowUrl(course_play::kIndexPage, m_server.BuildPrepareIndexUrl(), true);
  // Either outcome is right: the window was never made, or it exists and stays hidden.
  EXPECT_TRUE(m_player.GetHWND() == nullptr || !IsWindowVisible(m_player.GetHWND())) << "no empty window";
  const HWND shadow = CLessoriaShadow::GetInstance()->GetHWND();
  EXPECT_TRUE(shadow == nullptr || !IsWindowVisible(shadow)) << "no shade over the frame";
  CToast* toast = CToast::Existing();
  ASSERT_NE(toast, nullptr);
  const auto queued = toast->QueuedItems();
  // The toast may have taken the text out of its queue already, so it is looked for on the toast
  // when the queue is empty and at the queue's end otherwise.
  EXPECT_EQ(queued.empty() ? toast->ShownText() : queued.back().text, DuiLib::CLanguage::GetText(136080).GetData());
  EXPECT_FALSE(m_server.IsRunning()) << "nothing is started for a page that is not there";

  // With the file back, the same player opens the page: the refusal leaves nothing behind that
  // would block a later try.
  std::ofstream(NodeFolder() / "app" / "prepare" / "index.html") << kGreenPage;
  m_player.ShowUrl(course_play::kIndexPage, m_server.BuildPrepareIndexUrl(), true);
  ASSERT_NE(m_player.GetHWND(), nullptr);
  EXPECT_TRUE(IsWindowVisible(m_player.GetHWND())) << "a page that is there opens";
}

TEST_F(CoursePlayerTest, ALoopbackPageThatCannotBeReachedIsReportedAndShownAgainOnANewServerTwice) {
  // Bound for the whole test and never listening: refused, and taken by nothing else meanwhile.
  asio::io_context context;
  asio::ip::tcp::socket refusing(context, asio::ip::tcp::v4());
  refusing.bind(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  // Binding to port 0 lets the system pick a free port, which can be asked for only after the
  // bind.
  const unsigned short closed = refusing.local_endpoint().port();
  m_player.ShowUrl(4, L"http://127.0.0.1:" + std::to_wstring(closed) + L"/course.html", true);
  // The first load and the two showings after a restart each fail and report, which makes three.
  // The third report starts no server, so the one from the second stays and is found running
  // below.
  EXPECT_TRUE(PumpMessagesUntil([&] { return m_player.ServerMissingReports() == 3; }, 30000))
      << "the page failed on the first server and on the second";
  EXPECT_TRUE(m_server.IsRunning());
}

// The page lives in an X window inside the host's: the host's going first would
// take the page's X window with it, under the browser's toolkit.
TEST_F(CoursePlayerTest, APlayerDestroyedWithItsPageShowingTakesThePageOutBeforeItsHostGoes) {
  m_player.ShowUrl(4, PageUrl(), true);
  ASSERT_TRUE(PumpMessagesUntil([&] { return HostPixel(300, 300) == 0x00FF00; }, 30000)) << "the page shows";
  // Capturing begins once the page shows, so that messages from loading it are left out, and ends
  // after the library's shutdown, because a complaint can come as late as that.
  testing::internal::CaptureStderr();
  DestroyWindow(m_player.GetHWND());
  XSync(m_display, False);
  // As the program goes on after closing a player, the browser thread hears of the X windows' end before it stops.
  PumpMessagesUntil([] { return false; }, 500);
  // TearDown shuts the library down once more, so UnInit must bear a second call.
  CZvCefLib::GetInstance()->UnInit();
  const std::string said = testing::internal::GetCapturedStderr();
  // These are the words the browser's toolkit prints when an X window it owns is destroyed by
  // someone else.
  EXPECT_EQ(said.find("unexpectedly destroyed"), std::string::npos) << said;
}

TEST_F(CoursePlayerTest, AQuestionPreviewHasTheAddQuestionWindowAtItsLowerRightAndOtherKindsNever) {
  CAddQuestionWindow& add = *CAddQuestionWindow::GetInstance();
  m_player.ShowUrl(course_play::kQuestionPreview, PageUrl(), true);
  ASSERT_NE(add.GetHWND(), nullptr);
  EXPECT_TRUE(IsWindowVisible(add.GetHWND()));
  const RECT player = WindowRect(m_player.GetHWND());
  const RECT at = WindowRect(add.GetHWND());
  // The offsets run from the player's lower right corner to the small window's upper left one. At
  // 86 x 38 that leaves 150 - 86 = 64 pixels to the right and 70 - 38 = 32 below.
  EXPECT_EQ(at.left, player.right - 150);
  EXPECT_EQ(at.top, player.bottom - 70);
  EXPECT_EQ(at.right - at.left, 86);
  EXPECT_EQ(at.bottom - at.top, 38);
  m_player.ShowUrl(8, PageUrl(), true);
  EXPECT_TRUE(IsWindowVisible(add.GetHWND())) << "kind 8 keeps the preview's setting";
  // Every kind of the table except 3; each has a row of its own, so each replaces the setting that
  // kind 8 kept.
  for (int kind : {1, 2, 4, 5, 6, 7, 10}) {
    m_player.ShowUrl(kind, PageUrl(), true);
    EXPECT_FALSE(IsWindowVisible(add.GetHWND())) << kind;
  }
  // Brings both windows back first, so that the close report has something to hide.
  m_player.ShowUrl(course_play::kQuestionPreview, PageUrl(), true);
  Report(CCoursePlayUI::kCloseCode, "");
  EXPECT_FALSE(IsWindowVisible(m_player.GetHWND())) << "the page may close its window";
  EXPECT_FALSE(IsWindowVisible(add.GetHWND()));
}

TEST_F(CoursePlayerTest, TheEdgesResizeOnlyARestoredWindow) {
  m_player.ShowUrl(4, PageUrl(), true);
  const HWND window = m_player.GetHWND();
  const RECT at = WindowRect(window);
  // WM_NCHITTEST carries screen coordinates, so the window's corner is added to the points. In a
  // 1720 x 960 window the right strip starts at 1717 and the lower one at 957, which puts 1718 and
  // 958 inside them.
  const auto hit = [&](int x, int y) { return SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(at.left + x, at.top + y)); };
  EXPECT_EQ(hit(2, 2), HTTOPLEFT);
  EXPECT_EQ(hit(1718, 500), HTRIGHT);
  EXPECT_EQ(hit(800, 958), HTBOTTOM);
  EXPECT_EQ(hit(800, 500), HTCLIENT) << "no button down: the toolkit answers";
  ShowWindow(window, SW_MAXIMIZE);
  // Maximising moves the window, so its place is read again. The point one pixel inside the corner
  // would resize a restored window.
  const RECT full = WindowRect(window);
  EXPECT_EQ(SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(full.left + 1, full.top + 1)), HTCLIENT);
}

}  // namespace
}  // namespace orva::test
