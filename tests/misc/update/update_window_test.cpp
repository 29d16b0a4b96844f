// The update window and tip as the frame's update messages reach them through
// their owner: the three layouts painted in both languages with no missing
// text or image, the countdown that ends in the frame's apply event, the
// picture pages and their dots, and the progress shown from a status record.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "misc/update/update.h"
#include "misc/update/update_dialog_ui.h"
#include "misc/update/update_progress_text.h"
#include "misc/update/update_tip_dialog_ui.h"
#include "misc/update/update_window_services.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/dui/resource_misses.h"
#include "platform/win/display.h"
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

// Drives one shared update dialog through a CUpdateWindowServices owner, with the event bus window
// as its parent, on a private copy of the IntroUpdate skin. ShowAsTheFrameDoes makes the window if
// needed, fills it, sets the state and paints it; the tests then look controls up by name. Timer
// ticks and mouse clicks are sent straight to the window, so no test waits for a real clock or
// pointer. A new language or picture list is put in place before the window is made, so the tests
// destroy the window between such steps.
constexpr RECT kFrame{40, 30, 1240, 830};

class UpdateWindowTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    UseLanguage(L"en_US");
    // fs::copy makes only the last folder of its target, so Skins has to exist first. The copy
    // lets a test rewrite List.txt and add pictures without touching the run folder.
    fs::create_directories(Home() / "Skins");
    fs::copy(RunFolder() / "Skins" / "IntroUpdate", Home() / "Skins" / "IntroUpdate", fs::copy_options::recursive);
  }
  void TearDown() override {
    // The dialog comes from GetInstance and outlives the fixture, so a window left open would
    // carry over into the next test. It goes while its parent, the bus window, is still there, as
    // members are destroyed after TearDown.
    if (const HWND window = Dialog().GetHWND()) DestroyWindow(window);
    ProgramFolderTest::TearDown();
  }
  static void UseLanguage(const wchar_t* language) {
    // A fatal assertion leaves only this helper; the caller carries on after it.
    ASSERT_TRUE(UseTheRunFoldersSkins(language));
  }
  static CUpdateDialogUI& Dialog() { return *CUpdateDialogUI::GetInstance(); }
  // What the frame's update-window message does, wParam 1 or 3.
  void ShowAsTheFrameDoes(int state, bool countdown = false) {
    // Calls in a row reuse one window, so a state change is tested on a living dialog; after a
    // DestroyWindow the next call makes a new one.
    if (!m_windows.HasUpdateWindow()) m_windows.CreateUpdateWindow(bus.Window());
    m_windows.SetUpdateTexts({L"2.1.0.11", L"Faster start-up.\nPhones follow the slides.", L"2.00 MB"});
    if (countdown) m_windows.StartUpdateCountdown();
    m_windows.SetUpdateState(state);
    m_windows.ShowUpdateWindowAt(kFrame);
    // Forces the pending paint now, so that layout and pictures are in place before a test reads
    // positions, misses or a capture.
    UpdateWindow(Dialog().GetHWND());
    PumpWindowMessages();
  }
  static bool Shown(const wchar_t* name) {
    // A control the skin lacks counts as not shown, the same as a hidden one.
    DuiLib::CControlUI* control = Dialog().GetPaintManager().FindControl(name);
    return control != nullptr && control->IsVisible();
  }
  static DuiLib::CControlUI& Control(const wchar_t* name) {
    DuiLib::CControlUI* control = Dialog().GetPaintManager().FindControl(name);
    EXPECT_NE(control, nullptr) << fs::path(name).string();
    return *control;
  }
  static void Capture(const std::string& name) {
    const fs::path file = ToolsFolder() / "captures" / "misc-update" / (name + ".png");
    EXPECT_TRUE(SaveFramePng(orva::win::CaptureWindow(Dialog().GetHWND()), file)) << name;
  }
  void WritePictureList(const std::vector<std::string>& names) {
    // Binary mode keeps each line end as the one CR LF written here; text mode on Windows would
    // add a second CR. Truncation drops the names that came with the copied skin.
    std::ofstream list(Home() / "Skins" / "IntroUpdate" / "List.txt", std::ios::binary | std::ios::trunc);
    for (const std::string& name : names) list << name << "\r\n";
  }

  // Declaration order matters: the bus window is made first and destroyed last, and m_update has
  // to exist before m_windows is built on it.
  CEventBusFrame bus;
  CUpdate m_update{nullptr};
  CUpdateWindowServices m_windows{m_update};
};

TEST_F(UpdateWindowTest, EachStateShowsItsLayoutInEveryLanguageWithNothingMissing) {
  // The states run one after another on the same window, so showing "progress" also proves that
  // the "ready" layout was hidden again.
  const struct {
    int state;
    const char* name;
    const wchar_t* layout;
  } states[] = {{1, "ready", L"hasUpdateLayout"}, {8, "progress", L"updateProcessingLayout"},
                {2, "newest", L"newestLayout"}};
  for (const wchar_t* language : {L"zh_CN", L"en_US"}) {
    UseLanguage(language);
    // Cleared after the language is set and before anything is shown, so the list holds only what
    // this language's three layouts missed.
    DuiLib::CResourceMisses::Clear();
    for (const auto& s : states) {
      ShowAsTheFrameDoes(s.state);
      for (const wchar_t* layout : {L"hasUpdateLayout", L"updateProcessingLayout", L"newestLayout"}) {
        EXPECT_EQ(Shown(layout), std::wcscmp(layout, s.layout) == 0) << s.name;
      }
      Capture(std::string(s.name) + "-" + (std::wcscmp(language, L"en_US") == 0 ? "en_US" : "zh_CN"));
    }
    std::wstring misses;
    for (const std::wstring& miss : DuiLib::CResourceMisses::List()) misses += miss + L"\n";
    EXPECT_TRUE(misses.empty()) << fs::path(misses).string();
    // Ends the language's pass with its window, so the next language builds its own from the skin.
    DestroyWindow(Dialog().GetHWND());
  }
  EXPECT_FALSE(m_windows.HasUpdateWindow()) << "the next message makes the window again";
}

TEST_F(UpdateWindowTest, TheCountdownEndsInTheApplyEventWithOneAtTheSixtiethSecond) {
  // Has to listen before the countdown starts, or the event could pass unseen.
  CEventCatcher apply(event_id::kCloseToRestart);
  ShowAsTheFrameDoes(1, true);
  const HWND window = Dialog().GetHWND();
  // The count starts at 60: this first tick leaves 59, the 58 ticks of the loop (2 to 59) leave 1,
  // and the sixtieth hides the window and raises the event.
  SendMessage(window, WM_TIMER, CUpdateDialogUI::kCountdownTimer, 0);
  EXPECT_EQ(std::wstring(Control(L"playnewBtn").GetText().GetData()), L"Restart in 59 s");
  for (int tick = 2; tick < 60; ++tick) SendMessage(window, WM_TIMER, CUpdateDialogUI::kCountdownTimer, 0);
  // Delivers anything already posted, so that an event raised one tick early would be caught by
  // the checks below.
  PumpWindowMessages();
  EXPECT_EQ(Dialog().SecondsLeft(), 1);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(apply.seen.empty());
  SendMessage(window, WM_TIMER, CUpdateDialogUI::kCountdownTimer, 0);
  PumpWindowMessages();
  EXPECT_FALSE(IsWindowVisible(window));
  ASSERT_EQ(apply.seen.size(), 1u);
  // The countdown sends 1 here, where the tip's button sends 0 with the same event.
  EXPECT_EQ(apply.seen[0].first, 1);
}

TEST_F(UpdateWindowTest, PicturesBeyondElevenGetNoDotAndAMissingListFallsBackToTheDefault) {
  std::vector<std::string> thirteen;
  for (int i = 1; i <= 13; ++i) {
    const std::string name = "page" + std::to_string(i) + ".png";
    // copy_file throws when the target exists, so these names must not occur in the skin itself.
    fs::copy_file(Home() / "Skins" / "IntroUpdate" / "1.png", Home() / "Skins" / "IntroUpdate" / name);
    thirteen.push_back(name);
  }
  WritePictureList(thirteen);
  ShowAsTheFrameDoes(1);
  // All thirteen pictures go into the slider, but pages and dots stop at eleven.
  EXPECT_EQ(Dialog().PageCount(), 11);
  EXPECT_EQ(Dialog().DotCount(), 11u);
  EXPECT_EQ(static_cast<DuiLib::CContainerUI&>(Control(L"slider")).GetCount(), 13);
  DestroyWindow(Dialog().GetHWND());

  // Neither name gives a picture: the first file does not exist and the second points out of the
  // skin folder. The single page counted below is Default.png.
  WritePictureList({"gone.png", "../1.png"});
  fs::copy_file(Home() / "Skins" / "IntroUpdate" / "1.png", Home() / "Skins" / "IntroUpdate" / "Default.png");
  ShowAsTheFrameDoes(1);
  EXPECT_EQ(Dialog().PageCount(), 1);
  EXPECT_EQ(Dialog().DotCount(), 1u);
  EXPECT_TRUE(Shown(L"updatesliderimages"));
}

TEST_F(UpdateWindowTest, ProgressShowsTheItemAndSpeedAndHoldsTheTotalBelowNinety) {
  ShowAsTheFrameDoes(8);
  UpdateStatusRecord record;
  record.state = 8;
  // Above the limit on purpose: ShowProgress lowers 97 to 90 in the caller's record as well as on
  // the bar.
  record.totalPercent = 97;
  record.itemPercent = 75;
  std::strcpy(record.itemName, "core.dll");
  record.speed = 2048.0f;
  Dialog().ShowProgress(record);
  EXPECT_EQ(record.totalPercent, 90u);
  EXPECT_EQ(static_cast<DuiLib::CProgressUI&>(Control(L"totalProgress")).GetValue(), 90);
  EXPECT_EQ(static_cast<DuiLib::CProgressUI&>(Control(L"currentProgress")).GetValue(), 75);
  EXPECT_EQ(std::wstring(Control(L"updateInfoParamLabel").GetText().GetData()), L"Downloading core.dll  2.00K/s");
  // The same record with only its state changed: the failure text replaces the item name and
  // speed.
  record.state = 3;
  Dialog().ShowProgress(record);
  EXPECT_EQ(std::wstring(Control(L"updateInfoParamLabel").GetText().GetData()),
            L"The update could not be downloaded. It will be tried again later.");
  UpdateWindow(Dialog().GetHWND());
  PumpWindowMessages();
  Capture("failed");

  // The unit changes only above its limit: 1024 is still shown in bytes, while 1025 / 1024 gives
  // 1.00K and 1048577 / 1048576 gives 1.00M.
  const std::pair<float, const wchar_t*> speeds[] = {
      {1024.0f, L"1024.00B/s"}, {1025.0f, L"1.00K/s"}, {1048577.0f, L"1.00M/s"}, {0.0f, L"0.00B/s"}};
  for (const auto& [speed, text] : speeds) EXPECT_EQ(UpdateSpeedText(speed), text) << speed;
}

TEST_F(UpdateWindowTest, TheTipsButtonsHideItAndRestartNowAsksToApply) {
  CEventCatcher apply(event_id::kCloseToRestart);
  CUpdateTipDialogUI& tip = *CUpdateTipDialogUI::GetInstance();
  const HWND window = tip.Create(bus.Window(), L"UpdateTipDialog", WS_POPUP, 0);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(tip.GetPaintManager().FindControl(L"userName")->IsVisible()) << "nobody is logged on";
  // Each click hides the tip, so every round shows it again. Both buttons are pressed but one
  // event is expected at the end, which proves that onLater raises none.
  for (const wchar_t* button : {L"onLater", L"startNewApp"}) {
    ::ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    PumpWindowMessages();
    // The button's position is known only once the window has been laid out, hence the paint and
    // pump before it is read.
    const RECT& at = tip.GetPaintManager().FindControl(button)->GetPos();
    const LPARAM middle = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    SendMessage(window, WM_MOUSEMOVE, 0, middle);
    SendMessage(window, WM_LBUTTONDOWN, 1, middle);
    SendMessage(window, WM_LBUTTONUP, 0, middle);
    PumpWindowMessages();
    EXPECT_FALSE(IsWindowVisible(window)) << fs::path(button).string();
  }
  ASSERT_EQ(apply.seen.size(), 1u);
  EXPECT_EQ(apply.seen[0].first, 0);
  // TearDown closes only the update dialog, so the tip's window is destroyed here.
  DestroyWindow(window);
}

}  // namespace
}  // namespace orva::test
