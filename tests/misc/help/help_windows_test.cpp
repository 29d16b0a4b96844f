// The rename dialog, the start window and the help menu as the explorers,
// the view and the frame use them: what a typed name becomes, the dialog's
// results from its buttons and keys, the start window's two buttons, the
// menu's place, mark, looks and entries with the pages they lay over the
// frame, and in every language every text and image their skins name.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <string_view>
#include <utility>

#include "core/events/event_ids.h"
#include "app/settings/app_settings.h"
#include "app/settings/build_label.h"
#include "misc/help/about_menu.h"
#include "misc/help/help_pages.h"
#include "misc/help/rename_check.h"
#include "misc/help/rename_dlg_ui.h"
#include "misc/help/untitled_window.h"
#include "net/http_task_manager.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/resource_misses.h"
#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "tests/misc/run_folder_skins.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/event_catcher.h"
#include "tests/support/frame_png.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Spaces are trimmed at the ends only, so "  a b  " becomes "a b". A tab is not trimmed but
// refused, even at an end. An empty name and one of spaces alone have separate notices, and every
// refusal comes back with an empty name and changed false.
TEST(RenameCheckTest, TrimsSpacesAndRefusesWhatNoNameMayHold) {
  const struct {
    const wchar_t* typed;
    int refusal;
    const wchar_t* name;
    bool changed;
  } cases[] = {
      {L"  a b  ", 0, L"a b", true},          {L"Lesson", 0, L"Lesson", false},
      {L"lesson", 0, L"lesson", true},        {L"", kRenameEmptyText, L"", false},
      {L"   ", kRenameBlankText, L"", false}, {L"a\t", kRenameBadCharacterText, L"", false},
      {L"\ta", kRenameBadCharacterText, L"", false}, {L"a/b", kRenameBadCharacterText, L"", false},
      {L"a\\b", kRenameBadCharacterText, L"", false}, {L"what?", kRenameBadCharacterText, L"", false},
      {L"<x>", kRenameBadCharacterText, L"", false}, {L"a|\"b\":*", kRenameBadCharacterText, L"", false},
  };
  for (const auto& c : cases) {
    // The trimmed name is compared with the old one by exact case, so "lesson" counts as a change
    // from "Lesson" and "Lesson" does not.
    const SRenameCheck check = CheckNewName(c.typed, L"Lesson");
    EXPECT_EQ(check.refusalText, c.refusal) << fs::path(c.typed).string();
    EXPECT_EQ(check.name, c.name) << fs::path(c.typed).string();
    EXPECT_EQ(check.changed, c.changed) << fs::path(c.typed).string();
  }
}

// Each test gets its own program folder and its own frame, which is the parent of the windows
// under test. The helpers are static and work on any window or paint manager handed to them.
class HelpWindowsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // English is fixed for these tests, except where a test chooses the language itself.
    UseLanguage(L"en_US");
  }
  // The assertion leaves only this helper. Called from SetUp, a failure still makes gtest skip the
  // test body; called from within a test, it is recorded and the test goes on.
  static void UseLanguage(const wchar_t* language) {
    ASSERT_TRUE(UseTheRunFoldersSkins(language));
  }
  // Gives the control's centre in client coordinates, packed the way mouse messages carry it;
  // edges at 10 and 51 give 30. The window must have been laid out before, since the position
  // comes from the last layout.
  static LPARAM MiddleOf(DuiLib::CPaintManagerUI& manager, const wchar_t* name) {
    const RECT& at = manager.FindControl(name)->GetPos();
    return MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  }
  // A button's click handed over later, so that a modal loop started afterwards takes it.
  static void PostClick(DuiLib::CPaintManagerUI& manager, const wchar_t* button) {
    // The last argument posts the notification instead of sending it. Sent directly, the click
    // would be handled before ShowModal had begun to run.
    manager.SendNotify(manager.FindControl(button), L"click", 0, 0, true);
  }
  // The move comes first so that the control under the point knows of the mouse, then press and
  // release make the click. The 1 is the flag for the left button being down. All three are sent,
  // so they have been handled on return, though anything they post still needs pumping.
  static void SendClick(HWND window, LPARAM at) {
    SendMessage(window, WM_MOUSEMOVE, 0, at);
    SendMessage(window, WM_LBUTTONDOWN, 1, at);
    SendMessage(window, WM_LBUTTONUP, 0, at);
  }
  // Joins the recorded misses one to a line, so an empty text means that nothing was missing and
  // any other text can serve as the failure message.
  static std::wstring Misses() {
    std::wstring misses;
    for (const std::wstring& miss : DuiLib::CResourceMisses::List()) misses += miss + L"\n";
    return misses;
  }
  // Saves the window as a picture under the tools folder's captures. A failed save is reported as
  // a failure but does not stop the test.
  static void Capture(HWND window, const std::string& name) {
    const fs::path file = ToolsFolder() / "captures" / "misc-help" / (name + ".png");
    EXPECT_TRUE(SaveFramePng(orva::win::CaptureWindow(window), file)) << name;
  }

  // Declared in the fixture so that the frame outlives the windows each test makes under it.
  CEventBusFrame bus;
};

// Each step types into the dialog and acts while its modal loop runs.
TEST_F(HelpWindowsTest, TheRenameDialogEndsWithOneForANewNameAndTwoOtherwise) {
  // Here result is what ShowModal must return and name what GetNewName must give afterwards. The
  // two are separate because an unchanged name is still handed back although the dialog ends with
  // 2.
  struct SStep {
    const char* what;
    const wchar_t* typed;
    bool pressReturnFirst;
    const wchar_t* button;
    UINT result;
    const wchar_t* name;
  };
  // In the second step OK is pressed on the old name: the result is 2 as for a cancel, yet
  // GetNewName gives "Lesson", while a cancel leaves it empty. A caller therefore has to go by the
  // result, not by whether a name is there.
  const SStep steps[] = {
      {"a new name", L"  Week 3  ", false, L"btnOK", 1, L"Week 3"},
      {"the same name", L"Lesson", false, L"btnOK", 2, L"Lesson"},
      {"cancelled", L"Week 3", false, L"btnCancel", 2, L""},
      {"Return is no accept", L"Week 3", true, L"btnCancel", 2, L""},
  };
  for (const SStep& step : steps) {
    CRenameDlgUI dialog;
    const HWND window = dialog.Create(bus.Window(), L"RenameWindow", WS_POPUP | WS_VISIBLE, 0);
    ASSERT_NE(window, nullptr);
    // The old name must be known before OK is handled, as it decides between 1 and 2.
    dialog.SetOriginalName(L"Lesson");
    dialog.MoveOverMainWindow();
    UpdateWindow(window);
    PumpWindowMessages();
    dialog.GetPaintManager().FindControl(L"editRename")->SetText(step.typed);
    // Return is posted before the click on cancel. If it accepted the name, the dialog would end
    // with 1 and "Week 3" instead of 2 and an empty name.
    if (step.pressReturnFirst) PostMessage(window, WM_KEYDOWN, VK_RETURN, 0);
    PostClick(dialog.GetPaintManager(), step.button);
    // The modal loop takes the messages posted above. Each step must post something that ends the
    // dialog, or this call would not return.
    EXPECT_EQ(dialog.ShowModal(), step.result) << step.what;
    EXPECT_EQ(dialog.GetNewName(), step.name) << step.what;
  }
}

TEST_F(HelpWindowsTest, ARefusedNameKeepsTheDialogOpenAndEscapeCancelsIt) {
  CRenameDlgUI dialog;
  const HWND window = dialog.Create(bus.Window(), L"RenameWindow", WS_POPUP, 0);
  dialog.SetOriginalName(L"Lesson");
  UpdateWindow(window);
  PumpWindowMessages();
  dialog.GetPaintManager().FindControl(L"editRename")->SetText(L"a:b");
  // OK is posted before Escape. Had the refused name closed the dialog, ShowModal would not return
  // the cancelled result that Escape brings.
  PostClick(dialog.GetPaintManager(), L"btnOK");
  PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(dialog.ShowModal(), CRenameDlgUI::kCancelled);
  EXPECT_EQ(dialog.GetNewName(), L"") << "the refused name was never taken";
}

TEST_F(HelpWindowsTest, TheStartWindowsButtonsAskTheFrameAndNewHidesIt) {
  // The catcher has to exist before the first click, because it records only what is raised while
  // it lives.
  CEventCatcher operations(event_id::kPresentationOperation);
  // The frame shows, so that its child is seen.
  MoveWindow(bus.Window(), 0, 0, 800, 600, TRUE);
  ShowWindow(bus.Window(), SW_SHOW);
  CUntitledWindow start;
  const HWND window = start.Create(bus.Window());
  ASSERT_NE(window, nullptr);
  start.ShowThirdArea();
  // The start window gets its size here, and the painting and pumping that follow lay out its
  // buttons, so MiddleOf finds their real places.
  MoveWindow(window, 0, 0, 800, 600, TRUE);
  UpdateWindow(window);
  PumpWindowMessages();
  DuiLib::CPaintManagerUI& manager = start.GetPaintManager();
  // Open is tried first because new hides the window, after which there would be nothing left to
  // click.
  SendClick(window, MiddleOf(manager, L"OpenBtn"));
  PumpWindowMessages();
  EXPECT_TRUE(IsWindowVisible(window)) << "open leaves it shown";
  SendClick(window, MiddleOf(manager, L"NewBtn"));
  PumpWindowMessages();
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(manager.FindControl(L"NewBtn")->IsEnabled());
  // Asserted, since the two entries are read by index below. Open raised operation 1 and new
  // operation 0, in the order of the clicks.
  ASSERT_EQ(operations.seen.size(), 2u);
  EXPECT_EQ(operations.seen[0].first, 1);
  EXPECT_EQ(operations.seen[1].first, 0);
  start.ShowWindow(true);
  start.ShowContentAreas();
  EXPECT_TRUE(manager.FindControl(L"NewBtn")->IsEnabled()) << "showing it again enables new";
  // The window object lives on the stack, so its window is destroyed before the object goes out of
  // scope.
  DestroyWindow(window);
}

// The menu as the frame opens it, at a point of the screen.
static CAboutMenu& OpenMenuAt(HWND frame, int x, int y, bool ready) {
  CAboutMenu* menu = CAboutMenu::Open(frame);
  // An ASSERT needs a function returning void, and this one returns a reference.
  EXPECT_NE(menu, nullptr);
  menu->ShowAt(frame, x, y, ready);
  menu->ShowWindow(true, true);
  UpdateWindow(menu->GetHWND());
  PumpWindowMessages();
  // The menu frees itself when its window closes, so the reference must not be used after that.
  return *menu;
}

// The rectangle is in screen coordinates. It stays all zero if the call fails, as for a window
// that no longer exists.
static RECT WindowRect(HWND window) {
  RECT at{};
  GetWindowRect(window, &at);
  return at;
}

TEST_F(HelpWindowsTest, TheHelpMenuSitsAtItsAnchorMarksANewVersionOnlyWhenReadyAndClosesWhenItLosesTheFocus) {
  MoveWindow(bus.Window(), 40, 30, 900, 640, TRUE);
  for (const bool ready : {true, false}) {
    // The second round opens three pixels further right, at 40 instead of 37, so a place left over
    // from the first menu could not pass.
    CAboutMenu& menu = OpenMenuAt(bus.Window(), 37 + (ready ? 0 : 3), 24, ready);
    // The handle is copied because the menu object is gone by the time IsWindow is asked.
    const HWND window = menu.GetHWND();
    EXPECT_EQ(WindowRect(window).left, ready ? 37 : 40);
    EXPECT_EQ(WindowRect(window).top, 24);
    EXPECT_EQ(menu.GetPaintManager().FindControl(L"new_Version")->IsVisible(), ready);
    // The message is sent directly, so the test does not depend on which window really holds the
    // focus.
    SendMessage(window, WM_KILLFOCUS, 0, 0);
    PumpWindowMessages();
    EXPECT_FALSE(IsWindow(window)) << "the menu closes and frees itself";
  }
}

TEST_F(HelpWindowsTest, TheMenusEntriesLightUnderTheMouseAndAnUnknownItemDoesNothing) {
  CAboutMenu& menu = OpenMenuAt(bus.Window(), 10, 10, false);
  DuiLib::CPaintManagerUI& manager = menu.GetPaintManager();
  // GetInterface hands back an untyped pointer to the label part of the control, so the name asked
  // for and the cast must agree.
  auto* label = static_cast<DuiLib::CLabelUI*>(manager.FindControl(L"label_Log")->GetInterface(L"Label"));
  SendMessage(menu.GetHWND(), WM_MOUSEMOVE, 0, MiddleOf(manager, L"label_Log"));
  EXPECT_EQ(label->GetTextColor(), 0xFFFFFFFFu);
  EXPECT_EQ(manager.FindControl(L"icon_Log")->GetBkImage(), L"AboutMenu\\icon_log_hover.png");
  // Only one entry is lit at a time: moving to a second entry must reset both the text colour and
  // the icon of the first.
  SendMessage(menu.GetHWND(), WM_MOUSEMOVE, 0, MiddleOf(manager, L"label_About"));
  EXPECT_EQ(label->GetTextColor(), 0xFF363636u) << "leaving the entry gives it its normal look";
  EXPECT_EQ(manager.FindControl(L"icon_Log")->GetBkImage(), L"AboutMenu\\icon_log_normal.png");
  EXPECT_EQ(manager.FindControl(L"icon_About")->GetBkImage(), L"AboutMenu\\icon_about_hover.png");
  // The sender is "btn_About", not the "menu_About" item that opens the page, so the same
  // notification must have no effect.
  manager.SendNotify(manager.FindControl(L"btn_About"), L"itemclick");
  PumpWindowMessages();
  EXPECT_EQ(FindWindow(L"AboutDialog", L"AboutWindow"), nullptr) << "only the entry's item opens its page";
  DestroyWindow(menu.GetHWND());
}

TEST_F(HelpWindowsTest, TheUpdateEntryAsksTheFrameToShowItsUpdateWindow) {
  CAboutMenu& menu = OpenMenuAt(bus.Window(), 10, 10, true);
  SendClick(menu.GetHWND(), MiddleOf(menu.GetPaintManager(), L"label_Update"));
  MSG asked{};
  // Equal lower and upper limits take only this one message and leave the others queued. The menu
  // posts it to the frame, so messages must not be pumped between the click and this line, or they
  // would be dispatched and the message gone.
  ASSERT_TRUE(PeekMessage(&asked, bus.Window(), kFrameUpdateMessage, kFrameUpdateMessage, PM_REMOVE));
  EXPECT_EQ(asked.wParam, kShowUpdateWindow);
  EXPECT_EQ(asked.lParam, 0);
  DestroyWindow(menu.GetHWND());
}

// A frame partly above the screen, maximised or not: the pages start on row 0, shortened by as much. The about page
// once filled the page with a few lines and its close in the corner, where it lays them out as a dialog.
TEST_F(HelpWindowsTest, TheAboutAndContactPagesLieOverTheFrameAndTheirCloseButtonEndsThem) {
  // The page is inset by 3 from the frame, which gives left 53 and width 800 - 6 = 794. The frame
  // ends at 580, so the page ends at 577. Its top would be at -17 and is moved to 0 while the
  // bottom stays.
  MoveWindow(bus.Window(), 50, -20, 800, 600, TRUE);
  // Each page is found by both class and title. FindWindow compares the whole title, so the names
  // here must be spelt as the windows spell them.
  const struct {
    const wchar_t* label;
    const wchar_t* windowClass;
    const wchar_t* name;
  } pages[] = {{L"label_About", L"AboutDialog", L"AboutWindow"},
               {L"label_Contact_Us", L"CContactUsDlg", L"CContactUsDlg"},
               {L"label_FeedBack", L"FeedbackDialog", L"FeedbackWindow"},
               {L"label_Log", L"UpdateLogDlg", L"UpadteLogWindow"}};
  // The version log asks its services at once. Their replies are handed to the frame, as in the program, which
  // drops them here: handed to nobody, the engine would call the log from its own thread.
  CHttpTaskManager::GetInstance()->Initialize();
  CHttpTaskManager::GetInstance()->SetMainWindow(bus.Window());
  for (const auto& page : pages) {
    CAboutMenu& menu = OpenMenuAt(bus.Window(), 10, 10, false);
    SendClick(menu.GetHWND(), MiddleOf(menu.GetPaintManager(), page.label));
    PumpWindowMessages();
    const HWND opened = FindWindow(page.windowClass, page.name);
    ASSERT_NE(opened, nullptr) << fs::path(page.name).string();
    EXPECT_EQ(WindowRect(opened).left, 53);
    EXPECT_EQ(WindowRect(opened).top, 0);
    EXPECT_EQ(WindowRect(opened).right - WindowRect(opened).left, 794);
    EXPECT_EQ(WindowRect(opened).bottom, 577);
    // The menu goes first, and the page must live on without it, since its close button is clicked
    // afterwards.
    DestroyWindow(menu.GetHWND());
    UpdateWindow(opened);
    PumpWindowMessages();
    RECT client{};
    GetClientRect(opened, &client);
    SendMessage(opened, WM_MOUSEMOVE, 0, 0);
    // The close button sits in the page's top right corner; the about page is a dialog, a 460 x 260 box in the
    // middle of the page, its close at the right of its 40-high title row.
    const bool dialog = std::wstring_view(page.windowClass) == L"AboutDialog";
    // In a client area of 794 x 577 the dialog's close is at x = 397 + 230 - 20 = 607 and y = 158
    // + 20 = 178. For the other pages it is at 754, 20.
    const POINT close = dialog ? POINT{client.right / 2 + 230 - 20, (client.bottom - 260) / 2 + 20}
                               : POINT{client.right - 40, 20};
    SendClick(opened, MAKELPARAM(close.x, close.y));
    PumpWindowMessages();
    EXPECT_FALSE(IsWindow(opened)) << fs::path(page.name).string();
  }
}

TEST_F(HelpWindowsTest, TheAboutWindowShowsTheVersionAndTheBuildLabelAndTwoOpeningsMakeTwoWindows) {
  CAboutMenu& menu = OpenMenuAt(bus.Window(), 10, 10, false);
  DuiLib::CPaintManagerUI& manager = menu.GetPaintManager();
  manager.SendNotify(manager.FindControl(L"menu_About"), L"itemclick");
  manager.SendNotify(manager.FindControl(L"menu_About"), L"itemclick");
  const HWND first = FindWindow(L"AboutDialog", L"AboutWindow");
  ASSERT_NE(first, nullptr);
  // The search goes on behind the first window, so it cannot return the same one again.
  const HWND second = FindWindowEx(nullptr, first, L"AboutDialog", L"AboutWindow");
  EXPECT_NE(second, nullptr);
  DestroyWindow(menu.GetHWND());
  for (HWND about : {first, second}) {
    // The second handle was only expected and not asserted, so it may be null here.
    if (about != nullptr) DestroyWindow(about);
  }
  auto* about = new CAboutDialogUI;  // frees itself with its window
  const HWND window = about->Create(bus.Window(), L"AboutWindow", WS_POPUP, 0, 0, 0, 0, 0);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(about->GetPaintManager().FindControl(L"lblVersion")->GetText(),
            (L"(" + GetAppSettings()->GetVersionString() + L")").c_str());
  EXPECT_EQ(about->GetPaintManager().FindControl(L"lblBuild")->GetText(), kBuildLabel);
  DestroyWindow(window);
}

TEST_F(HelpWindowsTest, InEveryLanguageTheirSkinsFindEveryTextAndImage) {
  for (const wchar_t* language : {L"zh_CN", L"en_US"}) {
    UseLanguage(language);
    // Cleared after the language is set and before the first window is made, so the list read at
    // the end of the round holds only what these windows missed in this language.
    DuiLib::CResourceMisses::Clear();
    // Any language but en_US gets the suffix zh_CN, so a third one in the loop would overwrite
    // those captures.
    const std::string suffix = std::wcscmp(language, L"en_US") == 0 ? "en_US" : "zh_CN";
    CRenameDlgUI rename;
    const HWND dialog = rename.Create(bus.Window(), L"RenameWindow", WS_POPUP | WS_VISIBLE, 0);
    rename.SetOriginalName(L"Lesson");
    UpdateWindow(dialog);
    PumpWindowMessages();
    Capture(dialog, "rename-" + suffix);
    DestroyWindow(dialog);
    CUntitledWindow start;
    const HWND window = start.Create(bus.Window());
    start.ShowThirdArea();
    MoveWindow(window, 0, 0, 800, 600, TRUE);
    UpdateWindow(window);
    PumpWindowMessages();
    Capture(window, "untitled-" + suffix);
    DestroyWindow(window);
    MoveWindow(bus.Window(), 0, 0, 800, 600, TRUE);
    // Opened as ready, so that the mark for a new version is shown and captured too.
    CAboutMenu& menu = OpenMenuAt(bus.Window(), 10, 10, true);
    Capture(menu.GetHWND(), "help-menu-" + suffix);
    DuiLib::CPaintManagerUI& items = menu.GetPaintManager();
    // The three pages are opened together while the menu lives, then found one by one by class and
    // title once the menu is gone.
    items.SendNotify(items.FindControl(L"menu_About"), L"itemclick");
    items.SendNotify(items.FindControl(L"menu_Contact_Us"), L"itemclick");
    items.SendNotify(items.FindControl(L"menu_FeedBack"), L"itemclick");
    DestroyWindow(menu.GetHWND());
    // std::pair deduces plain pointers from the literals, so all three entries have the same type,
    // as the braced list requires.
    for (const auto& [windowClass, name] : {std::pair{L"AboutDialog", L"AboutWindow"},
                                            std::pair{L"CContactUsDlg", L"CContactUsDlg"},
                                            std::pair{L"FeedbackDialog", L"FeedbackWindow"}}) {
      const HWND page = FindWindow(windowClass, name);
      ASSERT_NE(page, nullptr);
      UpdateWindow(page);
      PumpWindowMessages();
      Capture(page, fs::path(name).string() + "-" + suffix);
      DestroyWindow(page);
    }
    EXPECT_TRUE(Misses().empty()) << fs::path(Misses()).string();
  }
}

}  // namespace
}  // namespace orva::test
