// The options dialog run for real off-screen over a frame window of the
// test: what it shows on opening, what OK writes and asks of the desktop,
// the language question, the host switch, the network row and clearing.
#include <gtest/gtest.h>

#include <fstream>

#include "account/options/option_ui_ex.h"
#include "account/options/options_dialog_ui.h"
#include "app/settings/app_settings.h"
#include "app/settings/cloud_cache_root.h"
#include "core/events/event_bus.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/mfc/wnd.h"
#include "tests/account/options/options_dialog_fixture.h"
#include "tests/account/options/options_doubles.h"

namespace {

using orva::test::Capture;
using orva::test::ClickOn;
using orva::test::InsideTheLoop;
using orva::test::OptionsDialogTest;

// Opens the options dialog in each test, changes controls by name and compares what the controls
// show, what the settings hold under Option and config, and what the doubles, the event bus or the
// frame recorded. Settings and doubles are put in place before Open, because the dialog reads its
// starting state from them. An answer to a modal question is queued with InsideTheLoop before the
// step that raises the question, since that step does not return until the question is closed.
TEST_F(OptionsDialogTest, TheFirstOpeningOnAnEmptyConfigShowsTheDefaults) {
  Open();
  RECT rc{};
  GetWindowRect(m_dialogWindow, &rc);
  EXPECT_EQ(rc.left, 53);
  EXPECT_EQ(rc.top, 40);
  EXPECT_EQ(rc.right - rc.left, 994);
  EXPECT_EQ(rc.bottom - rc.top, 697);
  EXPECT_TRUE(Checked(L"chkOpenMode"));
  EXPECT_FALSE(Checked(L"chkAutoRun"));
  EXPECT_FALSE(Checked(L"chkMakePassword"));
  // Page state 1 belongs to a start-up password that is off, matching the unticked box above.
  EXPECT_EQ(m_dialog->PasswordPageState(), 1);
  EXPECT_TRUE(Checked(L"chkPPTModeCom"));
  EXPECT_FALSE(In(L"NetControlLayout")->IsVisible());
  EXPECT_EQ(In(L"editPath")->GetText().Str(), GetCloudCacheRoot() + L"/ZVCloud");
  const wchar_t* tabs[] = {L"setting_Advanced", L"setting_SavePath", L"setting_Individuation", L"setting_Convention",
                           L"setting_UNOSwitch"};
  // The loop index is also the expected page index, so the names must stand in the page order of
  // OptionTab: setting_Advanced selects page 0, setting_UNOSwitch page 4.
  for (int page = 0; page < 5; ++page) {
    ShowTab(tabs[page]);
    EXPECT_EQ(static_cast<DuiLib::CTabLayoutUI*>(In(L"OptionTab")->GetInterface(L"TabLayout"))->GetCurSel(), page);
    EXPECT_EQ(static_cast<DuiLib::CLabelUI*>(In(tabs[page])->GetInterface(L"Label"))->GetTextColor(), 0xff5b892fu);
    EXPECT_TRUE(Capture(m_dialogWindow, Root() / ("options-tab" + std::to_string(page) + ".png")));
  }
  EXPECT_FALSE(In(L"chkPPTModeMFCRedErezad")->IsVisible()) << "the second office mode is not offered";
  // The loop ended on the fifth tab, so the first one must have dropped the selected colour it was
  // checked for in round 0.
  EXPECT_EQ(static_cast<DuiLib::CLabelUI*>(In(tabs[0])->GetInterface(L"Label"))->GetTextColor(), 0xff363636u);
}

// Laid over the whole frame, the options once filled it edge to edge, a few lines and buttons in a white page; they
// are a dialog, a 760 x 520 box in the middle of the page with the frame dimmed around it.
TEST_F(OptionsDialogTest, TheOptionsAreADialogInTheMiddleOfThePageOverTheFrame) {
  Open();
  RECT page{};
  GetClientRect(m_dialogWindow, &page);
  // Half the spare space lies on each side: a client area of 1000 x 700 gives a box from 120,90 to
  // 880,610.
  const RECT box{(page.right - 760) / 2, (page.bottom - 520) / 2, (page.right + 760) / 2, (page.bottom + 520) / 2};
  for (const wchar_t* name : {L"btnClose", L"btnOK", L"btnCancel", L"setting_Advanced"}) {
    const RECT at = In(name)->GetPos();
    // The pixel of slack at the right and bottom covers halves lost in the integer division. A
    // page 1001 wide gives 120 and 880 where the exact edges are 120.5 and 880.5.
    EXPECT_TRUE(at.left >= box.left && at.right <= box.right + 1 && at.top >= box.top && at.bottom <= box.bottom + 1)
        << WideToUtf8(name) << " lies at " << at.left << "," << at.top << " outside the dialog's box";
  }
}

// Three openings in a row: the first accepts the defaults, the second flips both boxes, and the
// third reads them back and cancels.
TEST_F(OptionsDialogTest, OkAppliesTheChoicesAndWritesNoLanguageUnlessItsTabWasShown) {
  orva::test::CShellIntegrationDouble shell;
  Open();
  Ok();
  // Comparing whole vectors fixes the order as well as the content: file associations come first,
  // then the start at logon.
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"apply", "logon off"}));
  EXPECT_EQ(Config(L"Option", L"openMode"), L"orvashow");
  EXPECT_EQ(Config(L"Option", L"autoRun"), L"false");
  EXPECT_EQ(Config(L"Option", L"usePassword"), L"false");
  // The language tab was never shown in this run, so the key is still missing and Config returns
  // its default.
  EXPECT_EQ(Config(L"Option", L"languageItem"), L"-");
  EXPECT_TRUE(HostCommands().empty()) << "the current host posts nothing";

  // The double keeps adding to one list, so it is emptied to leave only what the second OK asks
  // for.
  shell.calls.clear();
  Open();
  SetChecked(L"chkOpenMode", false);
  SetChecked(L"chkAutoRun", true);
  Ok();
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"restore", "logon on"}));
  EXPECT_EQ(Config(L"Option", L"openMode"), L"DAriz");
  EXPECT_EQ(Config(L"Option", L"autoRun"), L"true");
  // A new dialog has to load what the second OK stored: openMode DAriz gives an unticked box,
  // autoRun true a ticked one.
  Open();
  EXPECT_FALSE(Checked(L"chkOpenMode"));
  EXPECT_TRUE(Checked(L"chkAutoRun"));
  Click(L"btnCancel");
  EXPECT_FALSE(IsWindow(m_dialogWindow));
}

// Counts the restart events it receives. It lives for one round of the loop below, so it must be
// unsubscribed before that round ends.
struct SRestartListener {
  bool OnRestart(SEventRecord*) {
    ++restarts;
    return true;
  }
  int restarts = 0;
};

TEST_F(OptionsDialogTest, ALanguageChangeAsksToRestartAndTheFirstButtonPublishesTheRestart) {
  const struct {
    const char* what;
    int chosen;
    const wchar_t* answer;  // button pressed in the question; null when none may show
    int restarts;
  } cases[] = {
      {"same language", 0, nullptr, 0},
      {"restart now", 1, L"msgboxbtn1", 1},
      {"later", 3, L"btn_close", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round starts from language 0 in use but index 7 stored, which the list does not have.
    // The box must fall back to entry 0, so choosing 0 counts as no change and raises no question.
    GetAppSettings()->language = 0;
    GetAppSettings()->WriteString(L"Option", L"languageItem", L"7");
    SRestartListener listener;
    CEventBus::GetInstance()->Subscribe(kRestartForLanguageEvent,
                                        MakeEventDelegate(&listener, &SRestartListener::OnRestart));
    Open();
    ShowTab(L"setting_Individuation");
    auto* box = static_cast<DuiLib::CComboUI*>(In(L"ComboLanguage")->GetInterface(L"Combo"));
    EXPECT_EQ(box->GetCurSel(), 0) << "a stored index beyond the list selects the first";
    box->SelectItem(c.chosen);
    ServePending();
    bool asked = false;
    // Queued before Ok, because the question keeps Ok from returning until it is answered. When no
    // question comes up, FindWindow returns null and asked stays false.
    InsideTheLoop([&] {
      HWND question = FindWindow(L"MessageBox", nullptr);
      asked = question != nullptr;
      // A question that should not have appeared is closed as well, so the case fails on the check
      // of asked instead of waiting for an answer.
      if (question) ClickOn(question, c.answer ? c.answer : L"btn_close");
    });
    Ok();
    EXPECT_EQ(asked, c.answer != nullptr);
    // The choice is stored and takes effect whatever the answer was: "later" leaves index 3 in
    // both places and only the restart is left out.
    EXPECT_EQ(Config(L"Option", L"languageItem"), std::to_wstring(c.chosen));
    EXPECT_EQ(GetAppSettings()->language, c.chosen);
    // The queue is drained before counting, so a restart still waiting in it is included.
    ServePending();
    EXPECT_EQ(listener.restarts, c.restarts);
    // The bus must let go of the listener before it leaves scope. The delegate is built again from
    // the same object and method as the subscribed one, which is how the two are matched.
    CEventBus::GetInstance()->Unsubscribe(kRestartForLanguageEvent,
                                          MakeEventDelegate(&listener, &SRestartListener::OnRestart));
  }
}

TEST_F(OptionsDialogTest, AnotherHostPostsTheSwitchCommandToTheMainWindow) {
  // With these two values in place before Open, the dialog ticks the box for the current mode and
  // also offers the second office mode, which an empty config hides.
  GetAppSettings()->WriteInt(L"config", L"PPTMode", 1);
  GetAppSettings()->WriteInt(L"config", L"LoSupportMode", 1);
  Open();
  ShowTab(L"setting_UNOSwitch");
  EXPECT_TRUE(Checked(L"chkPPTModeRedErezad"));
  EXPECT_TRUE(In(L"chkPPTModeMFCRedErezad")->IsVisible());
  SetChecked(L"chkPPTModeMFCRedErezad", true);
  Ok();
  // The switch is posted rather than sent, so the frame records it only once its messages are
  // pumped.
  ServePending();
  EXPECT_EQ(HostCommands(), (std::vector<LPARAM>{2}));
  EXPECT_EQ(Config(L"config", L"PPTMode"), L"1") << "the frame stores the host it switched to";
}

// The double plays the network service: Report pushes a state to the dialog's listeners, and the
// button's text, visibility and action must follow it.
TEST_F(OptionsDialogTest, TheNetworkButtonFollowsTheRestrictionsStatesAndItsListenersGoWithTheWindow) {
  orva::test::CNetworkRestrictionDouble network;
  Open();
  EXPECT_EQ(network.queries, 1);
  EXPECT_FALSE(In(L"btnNetControl")->IsVisible());
  EXPECT_EQ(In(L"btnNetControl")->GetText().Str(), L"Checking the classroom network...");
  // The double already holds this state, but Report calls the listeners without comparing, so the
  // text moves on from the checking message.
  network.Report(kNetworkUnknown);
  EXPECT_EQ(In(L"btnNetControl")->GetText().Str(), L"The classroom network cannot be reached");
  EXPECT_FALSE(In(L"btnNetControl")->IsVisible());
  network.Report(kNetworkOpen);
  EXPECT_TRUE(In(L"btnNetControl")->IsVisible());
  EXPECT_TRUE(In(L"btnNetControl")->IsEnabled());
  EXPECT_TRUE(In(L"NetControlLayout")->IsVisible());
  EXPECT_EQ(In(L"btnNetControl")->GetText().Str(), L"Restrict the classroom network");
  // In the open state a click asks for the rules. The double reports kNetworkRestricted from
  // inside AddRules, so the new text is there when Click returns; the next click on the same
  // button takes the rules away.
  Click(L"btnNetControl");
  EXPECT_EQ(network.adds, 1);
  EXPECT_EQ(In(L"btnNetControl")->GetText().Str(), L"Open the classroom network");
  EXPECT_TRUE(Capture(m_dialogWindow, Root() / "options-network-restricted.png"));
  Click(L"btnNetControl");
  EXPECT_EQ(network.deletes, 1);
  PostMessage(m_dialogWindow, WM_CLOSE, 0, 0);  // the system close, not a button
  ServePending();
  EXPECT_FALSE(IsWindow(m_dialogWindow));
  // The listeners must be dropped on this way out too. One left behind would be called by a later
  // Report after its window is gone.
  EXPECT_EQ(network.clears, 1);
  EXPECT_EQ(network.Listeners(), 0u);
}

// Both folders get an ordinary file and a symbolic link, one to a folder and one to a file
// outside. Clearing has to delete the links themselves without following them.
TEST_F(OptionsDialogTest, ClearingEmptiesCacheAndLogButKeepsThemAndWhatALinkPointsTo) {
  namespace fs = std::filesystem;
  const fs::path cache = ToFsPath(ProgramPath(L"Cache"));
  const fs::path log = ToFsPath(ProgramPath(L"log"));
  const fs::path outside = Root() / "teacher-files";
  fs::create_directories(cache / "ZVCloud" / "Image");
  fs::create_directories(log);
  fs::create_directories(outside / "inner");
  std::ofstream(cache / "ZVCloud" / "Image" / "a.png") << "x";
  std::ofstream(log / "today.log") << "x";
  std::ofstream(outside / "lesson.pptx") << "x";
  std::ofstream(outside / "inner" / "notes.txt") << "x";
  fs::create_directory_symlink(outside, cache / "linked-folder");
  fs::create_symlink(outside / "lesson.pptx", log / "linked-file");
  Open();
  DuiLib::TNotifyUI none;
  // Calls the handler directly with a blank notification, so the state before the posted messages
  // run can be checked as well.
  m_dialog->ClearCacheAndLogs(none);
  EXPECT_NE(FindWindow(L"ClearMask", nullptr), nullptr) << "the shade closes by a posted message";
  ServePending();
  EXPECT_EQ(FindWindow(L"ClearMask", nullptr), nullptr);
  EXPECT_TRUE(fs::is_directory(cache));
  EXPECT_TRUE(fs::is_directory(log));
  // An empty folder shows that the link went too; the checks on the outside files then show that
  // its target was left alone.
  EXPECT_TRUE(fs::is_empty(cache));
  EXPECT_TRUE(fs::is_empty(log));
  EXPECT_TRUE(fs::exists(outside / "lesson.pptx"));
  EXPECT_TRUE(fs::exists(outside / "inner" / "notes.txt"));
  EXPECT_TRUE(Toasted(L"The cache and the logs were cleared"));
}

// Entry 2 of the list is the Tibetan one. Its font in the list and the font of the box once it is
// selected both depend on the interface language, so each round opens a new dialog under another
// language.
TEST_F(OptionsDialogTest, TheTibetanEntryAndTheLanguageBoxTakeFontsOfTheirOwn) {
  const struct {
    int interfaceLanguage;
    int entryFont;
    int boxFontForTibetan;
  } cases[] = {{1, 161000, 200000}, {2, 141000, 140000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interfaceLanguage);
    GetAppSettings()->language = c.interfaceLanguage;
    Open();
    EXPECT_EQ(static_cast<CListLabelElementUIEx*>(In(L"item2")->GetInterface(L"ListLabelElementEx"))->GetTextFont(),
              c.entryFont);
    ShowTab(L"setting_Individuation");
    auto* box = static_cast<DuiLib::CComboUI*>(In(L"ComboLanguage")->GetInterface(L"Combo"));
    box->SelectItem(2);
    ServePending();
    EXPECT_EQ(box->GetFont(), c.boxFontForTibetan);
    EXPECT_EQ(box->GetTextPadding().top, 0);
    EXPECT_TRUE(Capture(m_dialogWindow, Root() / "options-tibetan.png"));
    // Leaving the Tibetan entry must undo both changes. Under language 2 the font is 140000 either
    // way, so there only the top padding, 0 against 1, shows the difference.
    box->SelectItem(1);
    ServePending();
    EXPECT_EQ(box->GetFont(), 140000);
    EXPECT_EQ(box->GetTextPadding().top, 1);
    // Leaves without OK, so the restart question does not come up and the next round can open its
    // own dialog.
    Click(L"btnCancel");
  }
}

}  // namespace
