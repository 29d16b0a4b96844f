// The insert button's menu and the tablet hand-out's mask, made from the
// shipped skins: the menu's order by use with its separators, one command per
// click and its close on losing the focus; the mask's counts and share done,
// and its close when no tablet is served any more or on its own button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/tablet_app_updater.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/list_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/display.h"
#include "platform/win/window_placement.h"
#include "resource/upload/dispatch/progress_updating_ui.h"
#include "resource/upload/insert/insert_window.h"
#include "tests/resource/upload/upload_windows_fixture.h"

namespace orva::test {
namespace {

// What the menu lists from top to bottom: entry names, "-" for a separator.
std::vector<std::wstring> MenuOrder(HWND menu) {
  // The list is reached through the paint manager that belongs to the window handle. Separators
  // are recognised by having no name; if the list is not found the order comes out empty and the
  // comparison fails.
  auto* list = dynamic_cast<DuiLib::CListUI*>(DuiLib::CPaintManagerUI::FromWindow(menu)->FindControl(L"menu_List"));
  std::vector<std::wstring> order;
  for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
    DuiLib::CControlUI* item = list->GetItemAt(i);
    order.push_back(item->GetName().IsEmpty() ? L"-" : item->GetName().GetData());
  }
  return order;
}

// The list's hover colour behind the entry under the mouse (Skins/InsertWindow/InsertWindow.xml).
constexpr uint32_t kEntryHoverBlue = 0xFF2B7BE4;

// The name also becomes part of the test's name, where GoogleTest takes letters, digits and
// underscores, so it must hold no spaces.
struct SMenuCase {
  const char* what;
  SInsertCounts counts;
  std::vector<std::wstring> order;
};

// GoogleTest finds this overload by the parameter's type and prints the short name in messages
// instead of the raw bytes of the struct.
void PrintTo(const SMenuCase& c, std::ostream* out) { *out << c.what; }

class InsertMenuTest : public UploadWindowsTest, public ::testing::WithParamInterface<SMenuCase> {};

TEST_P(InsertMenuTest, ListsTheEntriesMostUsedFirstWithALineBetweenTwo) {
  CInsertWindow::Open(m_main, {40, 60}, GetParam().counts);
  // The menu is looked up by its window class, not through a returned pointer, so a menu left open
  // by another test could be found in its place. That is why the test destroys its own at the end.
  HWND menu = FindWindow(L"InsertWindow", nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(MenuOrder(menu), GetParam().order);
  RECT placed{};
  GetWindowRect(menu, &placed);
  EXPECT_EQ(placed.left, 40);
  EXPECT_EQ(placed.top, 60);
  DestroyWindow(menu);
}

// With equal counts the order stays video, flash, picture. With 5, 9, 1 it becomes flash, picture,
// video, so the first count belongs to InsertPic, the second to InsertFlash and the third to
// InsertVideo.
INSTANTIATE_TEST_SUITE_P(
    Counts, InsertMenuTest,
    ::testing::Values(SMenuCase{"unused", {0, 0, 0}, {L"InsertVideo", L"-", L"InsertFlash", L"-", L"InsertPic"}},
                      SMenuCase{"used", {5, 9, 1}, {L"InsertFlash", L"-", L"InsertPic", L"-", L"InsertVideo"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UploadWindowsTest, AnInsertEntrySendsItsCommandOnceAndTheMenuStaysUntilItLosesTheFocus) {
  CInsertWindow::Open(m_main, {40, 60}, {0, 0, 0});
  HWND menu = FindWindow(L"InsertWindow", nullptr);
  ASSERT_NE(menu, nullptr);
  ClickControl(menu, L"InsertFlash");
  // The command reaches the main window through the message loop, so the test pumps before it
  // compares.
  ASSERT_TRUE(PumpUntil([] { return !MainWindowNotes().commands.empty(); }));
  EXPECT_EQ(MainWindowNotes().commands, std::vector<WPARAM>{16});
  EXPECT_TRUE(IsWindow(menu));
  DuiLib::CPaintManagerUI* manager = DuiLib::CPaintManagerUI::FromWindow(menu);
  DuiLib::CControlUI* entry = manager->FindControl(L"InsertFlash");
  auto* title = dynamic_cast<DuiLib::CLabelUI*>(manager->FindSubControlByName(entry, L"Title"));
  // The click leaves the mouse over the entry, and the hover look checked from here on comes from
  // that.
  EXPECT_EQ(title->GetTextColor(), 0xFFFFFFFFu) << "the entry under the mouse has a white title";
  EXPECT_EQ(manager->FindSubControlByName(entry, L"Icon")->GetBkImage(), L"InsertWindow\\animation_hover.png");
  // The white title lies on the hover blue, not on the menu's white: the picked row does not go blank.
  const orva::win::SFrame shown = orva::win::CaptureWindow(menu);
  const RECT row = entry->GetPos();
  // Keeps the column read below inside the captured picture; otherwise the index would run on into
  // the next line of pixels.
  ASSERT_GT(shown.size.cx, row.left + 4);
  // The pixels lie line by line, so the index is y * width + x. For a row from 40 to 80 at left 0
  // in a picture 200 wide it is 60 * 200 + 4 = 12004: half-way down the row and four pixels in
  // from its left edge.
  EXPECT_EQ(shown.pixels[static_cast<size_t>((row.top + row.bottom) / 2) * shown.size.cx + row.left + 4], kEntryHoverBlue)
      << "the picked entry's row is not drawn in the hover blue";

  EXPECT_EQ(GetFocus(), menu) << "the menu has the keyboard while it is open";
  // Moving the focus is what closes the menu. The checks after it make sure that the focus stays
  // where it was put and that closing sends no second command.
  SetFocus(m_main);
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(menu); }));
  EXPECT_EQ(GetFocus(), m_main);
  EXPECT_EQ(MainWindowNotes().commands.size(), 1u);
}

// An assistant whose counts the test sets, as the update assistant reports them.
struct SScriptedAssistant : ITabletAppUpdater {
  // The mask asks for this value at each tick, so changing it between two ticks plays the hand-out
  // forward.
  STabletDispatchProgress progress;
  bool IsDownloadNow() override { return false; }
  bool IsUpdateEnabled() override { return false; }
  STabletDispatchProgress GetProgress() override { return progress; }
};

class DispatchProgressTest : public UploadWindowsTest {
 protected:
  // The assistant goes into the slot before any test shows the mask, because the mask gets its
  // counts from there.
  void SetUp() override {
    UploadWindowsTest::SetUp();
    TabletAppUpdaterSlot::Install(&m_assistant);
  }
  // The window goes first, while the assistant is still installed, so that no tick can ask an
  // empty slot. The slot is then cleared because m_assistant dies with this object and the pointer
  // would dangle.
  void TearDown() override {
    if (IsWindow(m_mask.GetHWND())) DestroyWindow(m_mask.GetHWND());
    TabletAppUpdaterSlot::Install(nullptr);
    UploadWindowsTest::TearDown();
  }
  std::wstring Label(const wchar_t* name) {
    return m_mask.GetPaintManager().FindControl(name)->GetText().GetData();
  }
  int Position() {
    return dynamic_cast<DuiLib::CProgressUI*>(m_mask.GetPaintManager().FindControl(L"progress"))->GetValue();
  }
  bool Shown() { return IsWindow(m_mask.GetHWND()) && IsWindowVisible(m_mask.GetHWND()); }

  SScriptedAssistant m_assistant;
  CProgressUpdatingUI m_mask;
};

// The arguments are installed, failed and still installing, and a failed tablet counts as done: (3
// + 1) / 8 is 50, and 2 / 3 is cut to 66, not rounded to 67. With no tablets the answer is -1
// instead of a division by zero. Two thousand million twice exceeds a 32-bit int, so the sum must
// be made in a wider type.
TEST(DispatchPositionTest, IsTheShareDoneTruncated) {
  EXPECT_EQ(DispatchPosition(3, 1, 4), 50);
  EXPECT_EQ(DispatchPosition(2, 0, 1), 66);
  EXPECT_EQ(DispatchPosition(0, 0, 0), -1);
  EXPECT_EQ(DispatchPosition(2000000000, 2000000000, 0), 100);
}

TEST_F(DispatchProgressTest, CoversTheMainWindowAndShowsTheCountsEachTick) {
  m_assistant.progress = {3, 1, 4, 0};
  m_mask.Show();
  ASSERT_TRUE(Shown());
  RECT mask{};
  GetWindowRect(m_mask.GetHWND(), &mask);
  EXPECT_EQ(mask.right - mask.left, 1024);
  EXPECT_EQ(mask.bottom - mask.top, 700);
  // Nothing polls by hand here, so reaching 50 shows that the mask's own timer fetched the counts.
  ASSERT_TRUE(PumpUntil([&] { return Position() == 50; }));
  EXPECT_EQ(Label(L"InstallSuccess"), L"Installed: 3 tablets");
  EXPECT_EQ(Label(L"Installing"), L"Installing: 4 tablets");
  EXPECT_EQ(Label(L"InstallFail"), L"Failed: 1 tablets");

  m_assistant.progress = {2, 0, 1, 0};
  // A direct poll takes effect at once, without waiting for the timer: 2 done of 3 gives 66.
  m_mask.PollDispatch();
  EXPECT_EQ(Position(), 66);
  EXPECT_TRUE(Shown());
}

struct SEndCase {
  const char* what;
  STabletDispatchProgress progress;
};

void PrintTo(const SEndCase& c, std::ostream* out) { *out << c.what; }

class DispatchEndTest : public DispatchProgressTest, public ::testing::WithParamInterface<SEndCase> {};

TEST_P(DispatchEndTest, ClosesAtTheFirstTickWithNoTabletServedAndLeavesTheCounts) {
  m_mask.Show();
  const std::wstring before = Label(L"InstallSuccess");
  m_assistant.progress = GetParam().progress;
  // With no tablet left the poll leaves the labels and the bar as they were and closes the mask.
  // The window goes away through the message loop, hence the pumping afterwards.
  m_mask.PollDispatch();
  EXPECT_EQ(Label(L"InstallSuccess"), before);
  EXPECT_EQ(Position(), 0);
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(m_mask.GetHWND()); }));
}

TEST_F(DispatchProgressTest, ItsTimerClosesItWhenTheHandOutEnds) {
  m_assistant.progress = {1, 0, 1, 0};
  m_mask.Show();
  ASSERT_TRUE(PumpUntil([&] { return Position() == 50; }));
  // Two tablets are done and none is installing. The mask closes on that last count being 0,
  // although the total is not.
  m_assistant.progress = {2, 0, 0, 0};
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(m_mask.GetHWND()); }));
}

INSTANTIATE_TEST_SUITE_P(Ends, DispatchEndTest,
                         ::testing::Values(SEndCase{"nothing_left", {0, 0, 0, 0}},
                                           SEndCase{"no_assistant", {0, 0, 0, kNoUpdateAssistant}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DispatchProgressTest, AResultOtherThanZeroChangesNothingWhileTabletsAreServed) {
  // With four tablets still installing, the result of -5 makes the poll drop these counts: the bar
  // stays at 0 where a result of 0 would have put it at 50, and the mask stays open.
  m_assistant.progress = {3, 1, 4, -5};
  m_mask.Show();
  m_mask.PollDispatch();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Position(), 0);
}

TEST_F(DispatchProgressTest, ItsExitButtonClosesItWhileTabletsAreStillServed) {
  m_assistant.progress = {1, 0, 5, 0};
  m_mask.Show();
  ClickControl(m_mask.GetHWND(), L"exit");
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(m_mask.GetHWND()); }));
}

}  // namespace
}  // namespace orva::test
