// The classroom's three browser windows over a browser library that writes
// down every call: which pages, scripts and hosts they hand it, in order, and
// what their hosts pass on of their pages' events.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "account/client/zv_cloud_user.h"
#include "app/browser/zv_cef_lib.h"
#include "app/controls/shell_providers.h"
#include "app/services/show_services.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "app/tools/local_player_url_builder.h"
#include "classroom/browser/browser_tool_windows.h"
#include "classroom/browser/new_ocx_question_ui.h"
#include "classroom/browser/new_web_question_ui.h"
#include "classroom/browser/new_word_activate_ui.h"
#include "classroom/toolbar/instrument_companions.h"
#include "classroom/tools/classroom_companions.h"
#include "classroom/tools/interact_tool_actions.h"
#include "core/text/string_convert.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/scoped_environment.h"

namespace orva::test {
namespace {

// One page event as the router received it: the WM_COPYDATA code, the bytes sent with it and the
// tag the host adds.
struct SPageEvent {
  int code;
  std::string json;
  std::string tag;
};

// Keeps a copy of each event in order of arrival and answers 1 every time, so a test can count the
// events and compare them.
class CRecordingPageEvents : public IShowPageEvents {
 public:
  int OnExamEvent(int code, const std::string& json, const std::string& tag) override {
    events.push_back({code, json, tag});
    return 1;
  }
  std::vector<SPageEvent> events;
};

// Runs the real windows against a recording library placed in the program folder under the browser
// library's file name. The windows and the slots are shared by the whole process, so TearDown has
// to undo what a test leaves in them.
class BrowserToolWindowsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseShippedResources());
    std::filesystem::create_directories(Home() / "bin" / "Lessoria");
    // The link and the record file's setting are both in place before Init(), so the order holds
    // whether the library reads the setting when it is loaded or at its first call.
    std::filesystem::create_symlink(ToolsFolder() / "libRecordingZvCef.so",
                                    Home() / "bin" / "Lessoria" / "libZvCefLib.so");
    m_record = Root() / "browser-calls.txt";
    m_recordSetting = std::make_unique<CScopedEnvironment>();
    m_recordSetting->Set("ORVA_ZVCEF_RECORD", m_record.c_str());
    ASSERT_TRUE(CZvCefLib::GetInstance()->Init());
    InstallBrowserToolWindows(nullptr);
    // The slot gets the address of a fixture member, so TearDown has to take it out again before
    // the fixture is destroyed.
    ShowPageEventsSlot::Install(&m_pageEvents);
  }
  void TearDown() override {
    // The windows are singletons and outlive the test. All three are closed, including those the
    // test never opened, so that no loaded page or hidden host carries over. This comes first,
    // while the router and the record setting are still in place.
    for (CBrowserToolWindow* window : std::initializer_list<CBrowserToolWindow*>{
             CNewOcxQuestionUI::GetInstance(), CNewWebQuestionUI::GetInstance(), CNewWordActivateUI::GetInstance()}) {
      window->Close();
    }
    ShowPageEventsSlot::Install(nullptr);
    m_recordSetting.reset();
    ProgramFolderTest::TearDown();
  }
  // The calls since the last look, each "name<TAB>window<TAB>texts".
  std::vector<std::string> Calls() {
    // Reads the file from its start each time and skips the lines already handed out. With 3 lines
    // seen and 5 in the file, it returns the last two and m_seen becomes 5. A file that does not
    // exist yet gives an empty list.
    std::vector<std::string> calls;
    std::ifstream file(m_record);
    std::string line;
    for (size_t n = 0; std::getline(file, line); ++n) {
      if (n >= m_seen) calls.push_back(line);
    }
    m_seen += calls.size();
    return calls;
  }
  // Windows are compared as printed pointers, so this has to give the same text as the recorder
  // writes for a handle.
  static std::string Host(HWND host) {
    std::ostringstream text;
    text << static_cast<const void*>(host);
    return text.str();
  }
  // Without a text there is no second tab either: closing a host is just the name, a tab and the
  // window.
  static std::string Call(const char* name, HWND host, const std::wstring& text = {}) {
    return std::string(name) + "\t" + Host(host) + (text.empty() ? "" : "\t" + WideToUtf8(text));
  }
  // Matches at the start of the line only, and by prefix: "ZvCefExecuteJS" also picks up
  // "ZvCefExecuteJSLoaded", while "ZvCefShowbyUrl" does not pick up "ZvCefShowbyOsrUrl".
  static std::vector<std::string> Named(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> named;
    for (const std::string& call : calls) {
      if (call.rfind(prefix, 0) == 0) named.push_back(call);
    }
    return named;
  }

  CRecordingPageEvents m_pageEvents;
  std::filesystem::path m_record;
  std::unique_ptr<CScopedEnvironment> m_recordSetting;
  // Lines of the record already returned by Calls(). Each test gets a new fixture and so starts
  // again at 0.
  size_t m_seen = 0;
};

TEST_F(BrowserToolWindowsTest, ATopToolLoadsTheToolPageOnceAndItsPageAgainOnlyAfterItsHostWasReset) {
  CNewWebQuestionUI& window = *CNewWebQuestionUI::GetInstance();
  NewWebQuestionUISlot::Get().RunWebQuestionTool(L"https://tools.example/ruler'", L"not json");
  const HWND host = window.GetHostWindow();
  ASSERT_TRUE(IsWindow(host));
  // This window's tool page is built with true; the word card's window is expected to use false.
  const std::wstring page = CLocalPlayerUrlBuilder::GetInstance()->BuildToolPageUrl(true);
  const std::wstring first =
      LR"(player.addTool("https://tools.example/ruler'","not json").done(function(tool){console.log(tool);});)";
  std::vector<std::string> calls = Calls();
  EXPECT_EQ(Named(calls, "ZvCefShowbyOsrUrl"), std::vector<std::string>{Call("ZvCefShowbyOsrUrl", host, page)});
  // The Loaded call goes with a page that has just been requested. Once the page is there, the
  // plain call is expected instead, as for the second tool below.
  EXPECT_EQ(Named(calls, "ZvCefExecuteJS"), std::vector<std::string>{Call("ZvCefExecuteJSLoaded", host, first)})
      << "a quote in the address and an option that is no JSON go in as JSON strings";

  // An option that parses as JSON goes into the script as it is, here as an object, whereas "not
  // json" above became a quoted string.
  window.RunTool(L"https://tools.example/compass", LR"({"size":3})");
  calls = Calls();
  EXPECT_TRUE(Named(calls, "ZvCefShowbyOsrUrl").empty()) << "the page is loaded: the second tool goes in at once";
  EXPECT_EQ(Named(calls, "ZvCefExecuteJS"),
            std::vector<std::string>{Call(
                "ZvCefExecuteJS", host,
                LR"(player.addTool("https://tools.example/compass",{"size":3}).done(function(tool){console.log(tool);});)")});

  // Hiding loads about:blank into the host, so the tool page is gone from it though the window
  // handle stays the same.
  NewWebQuestionSlot::Get().HideBrowserWindow(host);  // the page asked to close
  calls = Calls();
  EXPECT_EQ(Named(calls, "ZvCefShowbyOsrUrl"), std::vector<std::string>{Call("ZvCefShowbyOsrUrl", host, L"about:blank")});
  EXPECT_FALSE(IsWindowVisible(host));
  // The window must have forgotten that its page was loaded: the page is requested again and the
  // script goes by the Loaded call. Sent straight away, it would meet the blank page.
  window.RunTool(L"https://tools.example/compass", L"");
  calls = Calls();
  EXPECT_EQ(Named(calls, "ZvCefShowbyOsrUrl"), std::vector<std::string>{Call("ZvCefShowbyOsrUrl", host, page)});
  EXPECT_EQ(Named(calls, "ZvCefExecuteJS").size(), 1u);
  EXPECT_EQ(Named(calls, "ZvCefExecuteJS")[0].rfind("ZvCefExecuteJSLoaded", 0), 0u);
}

TEST_F(BrowserToolWindowsTest, APhonesSubjectToolCloseTakesTheToolAwayInBothToolWindowsWithItsIdAsAString) {
  // Both windows need a loaded tool first, so that the removal script has a page to go to in each.
  // The Calls() after them drops the calls made on the way.
  NewWebQuestionUISlot::Get().RunWebQuestionTool(L"https://tools.example/ruler", L"{}");
  NewWordActivateUISlot::Get().RunWordCardTool(L"https://tools.example/card", L"{}");
  Calls();
  InstallInstrumentCompanions();
  InstrumentCompanionsSlot::Get().SubjectTool(L"7');alert(1);//", false);
  UninstallInstrumentCompanions();
  // The id contains a single quote and a closing bracket. Between single quotes it would end the
  // string early and the rest would run as script; as a JSON string in double quotes it stays one
  // argument.
  const std::wstring script = LR"(player.removeTool("7');alert(1);//",'player',true);)";
  // The order counts too: the web question window gets the script first, then the word card's.
  EXPECT_EQ(Named(Calls(), "ZvCefExecuteJS"),
            (std::vector<std::string>{Call("ZvCefExecuteJS", CNewWebQuestionUI::GetInstance()->GetHostWindow(), script),
                                      Call("ZvCefExecuteJS", CNewWordActivateUI::GetInstance()->GetHostWindow(), script)}));
}

TEST_F(BrowserToolWindowsTest, TheWordCardsPageHostHiddenAtItsPagesRequestStaysHiddenWhenTheRestShowsAgain) {
  CNewWordActivateUI& window = *CNewWordActivateUI::GetInstance();
  NewWordActivateUISlot::Get().RunWordCardTool(L"https://tools.example/card", L"{}");
  // Opens the window's second host. The tool host keeps its own page, and the address goes to the
  // page host unchanged.
  window.ShowUrl(L"https://homework.example/comment");
  const HWND tool = window.GetHostWindow();
  const HWND page = window.GetPageHostWindow();
  std::vector<std::string> calls = Calls();
  EXPECT_EQ(Named(calls, "ZvCefShowbyOsrUrl"),
            (std::vector<std::string>{
                Call("ZvCefShowbyOsrUrl", tool, CLocalPlayerUrlBuilder::GetInstance()->BuildToolPageUrl(false)),
                Call("ZvCefShowbyOsrUrl", page, L"https://homework.example/comment")}));
  EXPECT_TRUE(IsWindowVisible(window.GetHWND()));

  // The handle passed in selects the host, so the tool host beside it must stay as it is.
  NewWordActivateSlot::Get().HideBrowserWindow(page);
  EXPECT_FALSE(IsWindowVisible(page));
  window.HideAll();
  EXPECT_FALSE(IsWindowVisible(window.GetHWND()));
  window.ShowAll();
  // The outer window is checked first because IsWindowVisible is also false for a child of a
  // hidden parent. With the outer window showing, a false answer for the page means that the page
  // itself is hidden.
  EXPECT_TRUE(IsWindowVisible(window.GetHWND()));
  EXPECT_TRUE(IsWindowVisible(tool));
  EXPECT_FALSE(IsWindowVisible(page)) << "a page that asked to close does not come back";

  Calls();
  NewWordActivateUISlot::Get().NotifyPageChange();
  // Reports a running show without having a window. It lives on the stack, so it must be
  // uninstalled before the test ends; taking it out is also what makes the next Refresh see no
  // show.
  struct SRunningShow : ISlideShowWindow {
    HWND SlideShowWindow() override { return nullptr; }
    bool IsSlideShowRunning() override { return true; }
  } running;
  InstallSlideShowWindow(&running);
  NewWordActivateUISlot::Get().Refresh();
  InstallSlideShowWindow(nullptr);
  EXPECT_TRUE(window.HasWindow()) << "a refresh while the show runs keeps the window";
  NewWordActivateUISlot::Get().Refresh();  // the show has ended: the window goes with it
  // Compares the whole record, not a selection: the page change reaches the tool host only, the
  // first Refresh calls nothing, and the second closes the tool host before the page host.
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         Call("ZvCefExecuteJS", tool, L"player.startFlow('NotifyForWordCard', {type: 'ChangePage'});"),
                         Call("ZvCefCloseByWnd", tool), Call("ZvCefCloseByWnd", page)}));
  EXPECT_FALSE(window.HasWindow());
  EXPECT_EQ(window.GetHostWindow(), nullptr);
}

TEST_F(BrowserToolWindowsTest, ASlidesQuestionWithoutASizeOnlyPlacesItsHostAndTheNextSlideEmptiesIt) {
  CNewOcxQuestionUI& window = *CNewOcxQuestionUI::GetInstance();
  NewOcxQuestionUISlot::Get().CreateOnMonitor();
  ASSERT_TRUE(window.HasWindow());
  EXPECT_FALSE(IsWindowVisible(window.GetHWND())) << "made hidden until a question comes";
  RECT before{};
  GetWindowRect(window.GetHWND(), &before);
  // A width and height of 0 mean that no size is known, so the window's rectangle has to stay as
  // it was while the page is still loaded.
  NewOcxQuestionUISlot::Get().ShowQuestion(L"/questions/q1", 40, 50, 0, 0);
  RECT after{};
  GetWindowRect(window.GetHWND(), &after);
  // The edges go into vectors because RECT has no comparison of its own, and a failure then prints
  // all four values.
  EXPECT_EQ(std::vector<LONG>({before.left, before.top, before.right, before.bottom}),
            std::vector<LONG>({after.left, after.top, after.right, after.bottom}));
  const HWND host = window.GetHostWindow();
  const std::wstring player =
      CLocalPlayerUrlBuilder::GetInstance()->BuildLocalPlayerUrl(L"/questions/q1", false, false, L"");
  EXPECT_EQ(Named(Calls(), "ZvCefShowbyUrl"), std::vector<std::string>{Call("ZvCefShowbyUrl", host, player)});

  // The same question with a size: the window now takes the width of 300 and becomes visible.
  NewOcxQuestionUISlot::Get().ShowQuestion(L"/questions/q1", 40, 50, 300, 200);
  GetWindowRect(window.GetHWND(), &after);
  EXPECT_EQ(after.right - after.left, 300);
  EXPECT_TRUE(IsWindowVisible(window.GetHWND()));
  // Drops the calls of the second ShowQuestion, so that the blank page has to be the only load
  // that follows.
  Calls();
  NewOcxQuestionSlot::Get().RecreateOnShowMonitor();
  EXPECT_EQ(Named(Calls(), "ZvCefShowbyUrl"), std::vector<std::string>{Call("ZvCefShowbyUrl", host, L"about:blank")});
}

// A page's events reach the frame's router with the windows' tag, but only those under 1 MiB and from this
// program's own windows; Alt+F4 on a host is swallowed.
TEST_F(BrowserToolWindowsTest, AHostPassesItsPagesEventsOnFromThisProgramOnlyAndUnderTheLimit) {
  NewWebQuestionUISlot::Get().RunWebQuestionTool(L"https://tools.example/ruler", L"{}");
  const HWND host = CNewWebQuestionUI::GetInstance()->GetHostWindow();
  const HWND own = CNewWebQuestionUI::GetInstance()->GetHWND();
  struct SCase {
    ULONG_PTR code;
    size_t size;
    HWND sender;
    bool passed;
  };
  // Each refused row breaks one condition alone: the size, the sender or the code. The limit
  // itself is already too much; one byte less passes.
  const SCase cases[] = {
      {8, 20, own, true},
      {10, 20, own, true},
      {8, CBrowserToolWindow::kMaxPageEventBytes - 1, own, true},
      {8, CBrowserToolWindow::kMaxPageEventBytes, own, false},
      {8, 20, nullptr, false},
      {9, 20, own, false},
  };
  for (const SCase& c : cases) {
    // Emptied for each case, so the count below is 0 or 1 for this message alone.
    m_pageEvents.events.clear();
    std::string payload = R"({"eventName":"closeTool"})";
    // Brings the text to the exact size. The JSON has 25 characters, so at 20 it is cut off in the
    // middle of a word and still has to arrive: the host passes the bytes on without parsing them.
    payload.resize(c.size, ' ');
    COPYDATASTRUCT copy;
    copy.dwData = c.code;
    copy.cbData = static_cast<DWORD>(payload.size());
    copy.lpData = payload.data();
    // SendMessage returns only after the host has handled the message, so the result can be
    // checked at once and the payload can stay a local. WM_COPYDATA carries the sender's window in
    // wParam.
    SendMessage(host, WM_COPYDATA, reinterpret_cast<WPARAM>(c.sender), reinterpret_cast<LPARAM>(&copy));
    ASSERT_EQ(m_pageEvents.events.size(), c.passed ? 1u : 0u) << c.code << " of " << c.size << " bytes";
    if (c.passed) {
      EXPECT_EQ(m_pageEvents.events[0].code, static_cast<int>(c.code));
      EXPECT_EQ(m_pageEvents.events[0].tag, "subjecttool");
      EXPECT_EQ(m_pageEvents.events[0].json, payload);
    }
  }
  // F4 in a WM_SYSKEYDOWN is Alt+F4, which default handling would turn into a request to close the
  // window.
  SendMessage(host, WM_SYSKEYDOWN, VK_F4, 0);
  EXPECT_TRUE(IsWindow(host));
}

// The homework tile shows its page in the word card's page host, with the teacher's values coded into it.
TEST_F(BrowserToolWindowsTest, TheHomeworkTileShowsTheClasssCommentPageInTheWordCardsPageHost) {
  // The address and the user's values must be set before the tool runs, because the page's address
  // is built from them then.
  GetAppSettings()->WriteString(setting::kHomeworkHost, L"https://homework.example/remarks");
  CZVCloudUser& user = *GetCloudUserService();
  // The characters in the token and the key mean something in an address: "&" has to become %26,
  // "=" %3D and "#" %23. Left as they are, they would split the token or end the query.
  user.SetAccessToken(L"tok&en=1");
  user.SetMacKey(L"k#y");
  user.SetClassId(L"11");
  EXPECT_EQ(RunOwnClassroomTool(104, nullptr, nullptr), 1716);
  const HWND page = CNewWordActivateUI::GetInstance()->GetPageHostWindow();
  // Values that were not set stay in the address as empty parameters instead of being left out.
  EXPECT_EQ(Named(Calls(), "ZvCefShowbyOsrUrl"),
            std::vector<std::string>{Call("ZvCefShowbyOsrUrl", page,
                                          L"https://homework.example/remarks?token=tok%26en%3D1&mac_key=k%23y"
                                          L"&tmaterial_id=&chapter_id=&class_id=11")});
  EXPECT_EQ(LogText().find("tok&en"), std::string::npos) << "the token went to the log";
}

TEST(HomeworkCommentAddress, AnAddressLongerThanThePageTakesIsRefusedNotCut) {
  SHomeworkQuery query{L"https://h.example/r", L"t", L"k", L"b", L"c", L"7"};
  // A refusal becomes an empty string, which the next line catches before the lengths are
  // subtracted.
  const std::wstring shortest = BuildHomeworkCommentAddress(query).value_or(L"");
  ASSERT_FALSE(shortest.empty());
  // Fills the address up to exactly the limit. The token already has one character counted in
  // shortest, and an "x" needs no coding, so each one added makes the address longer by one.
  query.token.append(kMaxHomeworkAddress - shortest.size(), L'x');
  ASSERT_TRUE(BuildHomeworkCommentAddress(query).has_value());
  EXPECT_EQ(BuildHomeworkCommentAddress(query)->size(), kMaxHomeworkAddress);
  query.token += L'x';
  EXPECT_FALSE(BuildHomeworkCommentAddress(query).has_value());
}

}  // namespace
}  // namespace orva::test
