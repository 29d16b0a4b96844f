// The files the desktop's file manager hands over for upload, through the
// real group explorer and its upload page: handed on at once while signed in,
// after the sign-in once while signed out, forgotten by a sign-out; refused
// kinds reported to the main window, not uploaded; the list's pieces; the
// check window's rows and the upload notice's texts, place and close.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/skin/explorer_dlgs.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/text/program_paths.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/list_ui.h"
#include "platform/mfc/wnd.h"
#include "platform/win/screen.h"
#include "resource/explorer/explorer_slots.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/upload/explorer/check_upload_ui.h"
#include "resource/upload/explorer/rh_upload_operate_files.h"
#include "resource/upload/explorer/rh_upload_tips_dlg.h"
#include "resource/upload/panel/kobbin_upload_ui.h"
#include "resource/upload/upload_slots.h"
#include "tests/resource/upload/upload_windows_fixture.h"

namespace orva::test {
namespace {

// The WPARAM that must stand in the main window's command notes when a list arrives while the user
// id is 0. The tests compare the whole vector of commands, so asking twice fails as surely as not
// asking.
constexpr WPARAM kShowSignIn = 217;

// A listener of the sign-in that subscribed after the upload list did.
struct SLaterListener {
  int seen = 0;
  bool OnLogin(SEventRecord*) {
    ++seen;
    return true;
  }
};

class ExplorerUploadTest : public UploadWindowsTest {
 protected:
  // The upload list comes from GetInstance() and outlives a single test, so the signed-out event
  // goes out first to empty it of a list that an earlier test left waiting. The slots are
  // installed before the group explorer is created, and the upload page is opened by hand last,
  // because PanelRows() reads that page.
  void SetUp() override {
    UploadWindowsTest::SetUp();
    m_list = RHUploadOperateFiles::GetInstance();
    Broadcast(event_id::kLoggedOut);
    InstallExplorerSlots();
    InstallUploadSlots();
    ASSERT_TRUE(m_group.Create(CWnd::FromHandle(m_main)));
    MoveWindow(m_group.m_hWnd, 0, 0, 430, 700, TRUE);
    // The list shows the upload page itself only the first time in the process; this group explorer is new.
    CGroupExplorerUI::GetInstance()->ShowLayout(EExplorerLayout::kUpload);
  }
  // The check window and the notice can outlive a test that stopped early, and the notice also
  // closes on its own timer, so each handle is tested with IsWindow before it is destroyed. The
  // base TearDown runs last, after the windows that were created over m_main are gone.
  void TearDown() override {
    Broadcast(event_id::kLoggedOut);
    if (CCheckUploadUI* check = CCheckUploadUI::Current(); check != nullptr && IsWindow(check->GetHWND())) {
      DestroyWindow(check->GetHWND());
    }
    if (HWND tips = CRHUploadTipsDlg::GetInstance()->GetHWND(); tips != nullptr && IsWindow(tips)) DestroyWindow(tips);
    m_group.DestroyWindow();
    UploadWindowsTest::TearDown();
  }
  // Sends the event with both arguments zero. The tests read the panel straight after the call
  // without pumping messages, so they rely on the listeners having run by the time it returns.
  static void Broadcast(int32_t event) { BroadcastEvent(event, 0, 0); }
  // Ends every path with a bar, the last one too: {a, b} becomes "a|b|". The closing bar matters,
  // since the split drops whatever follows the last bar and would otherwise lose the final path.
  static std::wstring ListOf(const std::vector<std::wstring>& paths) {
    std::wstring list;
    for (const std::wstring& path : paths) list += path + L"|";
    return list;
  }
  // Gives 0 both for an upload page without rows and for no live page at all, so a 0 does not tell
  // the two apart.
  static size_t PanelRows() {
    CKobbinUploadUI* panel = CKobbinUploadUI::Live();
    return panel != nullptr ? panel->Rows().size() : 0;
  }

  RHUploadOperateFiles* m_list = nullptr;
  CGroupExplorerDlg m_group;
};

// Neither list needs message pumping: the rows are there when SetSelectedFiles returns. The second
// list adds to the first, 1 row and then 2, and the empty command notes show that no sign-in was
// asked for.
TEST_F(ExplorerUploadTest, AListWhileSignedInGoesToTheUploadPageAtOnceEachTime) {
  const std::wstring lesson = Local("lesson.pptx", "slides");
  m_list->SetSelectedFiles(ListOf({lesson}), 0);
  EXPECT_EQ(PanelRows(), 1u);
  m_list->SetSelectedFiles(ListOf({Local("clip.mp4", "frames")}), 0);
  EXPECT_EQ(PanelRows(), 2u);
  EXPECT_TRUE(MainWindowNotes().commands.empty());
}

TEST_F(ExplorerUploadTest, AListWhileSignedOutWaitsForTheSignInAndIsHandedOnOnce) {
  // A user id of 0 is how these tests sign the user out; the list then has to hold the paths back
  // and ask for the sign-in.
  m_user.userId = 0;
  m_list->SetSelectedFiles(ListOf({Local("lesson.pptx", "slides")}), 0);
  ASSERT_TRUE(PumpUntil([] { return !MainWindowNotes().commands.empty(); }));
  EXPECT_EQ(MainWindowNotes().commands, std::vector<WPARAM>{kShowSignIn});
  EXPECT_EQ(PanelRows(), 0u);

  // The id is set before the event goes out, so that a listener looking up the user during the
  // event finds 42 and not 0.
  m_user.userId = 42;
  Broadcast(event_id::kLoginStateChanged);
  EXPECT_EQ(PanelRows(), 1u);
  // A second sign-in must not hand the same list over again. The row count alone would not prove
  // it, because the panel leaves out duplicates, so the list itself is checked to be empty as
  // well.
  Broadcast(event_id::kLoggedOut);
  Broadcast(event_id::kLoginStateChanged);
  EXPECT_EQ(PanelRows(), 1u);
  EXPECT_TRUE(m_list->Uploadable().empty());
}

// Here the account window closes while the id is still 0. The sign-in that follows must find
// nothing to hand over, which is why the row count stays 0 even with a valid user.
TEST_F(ExplorerUploadTest, ADismissedSignInForgetsTheWaitingList) {
  m_user.userId = 0;
  m_list->SetSelectedFiles(ListOf({Local("lesson.pptx", "slides")}), 0);
  Broadcast(event_id::kAccountWindowClosing);
  m_user.userId = 42;
  Broadcast(event_id::kLoginStateChanged);
  EXPECT_EQ(PanelRows(), 0u);
}

TEST_F(ExplorerUploadTest, ASignInWithNoListWaitingReachesTheListenersAfterIt) {
  SLaterListener later;
  CEventBus::GetInstance()->Subscribe(event_id::kLoginStateChanged, MakeEventDelegate(&later, &SLaterListener::OnLogin));
  Broadcast(event_id::kLoginStateChanged);
  // The bus holds a delegate to a local object, so it has to be taken off before the test returns.
  // A delegate built anew from the same object and method is enough to find the subscription.
  CEventBus::GetInstance()->Unsubscribe(event_id::kLoginStateChanged,
                                        MakeEventDelegate(&later, &SLaterListener::OnLogin));
  EXPECT_EQ(later.seen, 1);
}

TEST_F(ExplorerUploadTest, RefusedKindsAloneUploadNothingAndGoToTheMainWindowAsItsOwnList) {
  const std::wstring pack = Local("unit.pkg", "pack");
  const std::wstring bare = Local("notes", "text");
  m_list->SetSelectedFiles(ListOf({pack, bare}), 0);
  ASSERT_TRUE(PumpUntil([] { return !MainWindowNotes().refused.empty(); }));
  // Both paths arrive in one message and in the order given: the outer vector has a single entry
  // holding two paths. A file without an extension is refused just like the .pkg.
  EXPECT_EQ(MainWindowNotes().refused, (std::vector<std::vector<std::wstring>>{{pack, bare}}));
  EXPECT_EQ(PanelRows(), 0u);
}

// Files of zero bytes fall into neither group: their extensions are accepted ones, yet no row
// appears and they are not reported as refused.
TEST_F(ExplorerUploadTest, EmptyFilesAloneUploadNothing) {
  m_list->SetSelectedFiles(ListOf({Local("empty.pptx", ""), Local("blank.png", "")}), 0);
  EXPECT_EQ(PanelRows(), 0u);
  EXPECT_TRUE(MainWindowNotes().refused.empty());
}

TEST_F(ExplorerUploadTest, TheListKeepsWholePathsAndListsOnlyRegularFiles) {
  const std::wstring lesson = Local("lesson.pptx", "slides");
  const std::wstring pack = Local("unit.pkg", "pack");
  const std::wstring folder = Utf8ToWide(Root().string());
  // Six pieces give five entries. The double bar leaves an empty string in second place, and
  // "tail" is dropped because no bar follows it.
  m_list->SplitFileList(lesson + L"||" + pack + L"|" + folder + L"|/dev/null|" + L"tail");
  EXPECT_EQ(m_list->AllFiles(), (std::vector<std::wstring>{lesson, L"", pack, folder, L"/dev/null"}));
  // Sorting skips the empty entry, the folder and the device, since none of them is a regular
  // file. That leaves one path to upload and one to refuse out of the five.
  m_list->ClassifyFiles();
  EXPECT_EQ(m_list->Uploadable(), std::vector<std::wstring>{lesson});
  EXPECT_EQ(m_list->Rejected(), std::vector<std::wstring>{pack});
}

TEST_F(ExplorerUploadTest, AForwardedListBringsTheFrameToTheFront) {
  m_user.userId = 0;
  // The second argument is 1 here and 0 in the other tests, and it is what makes the main window
  // note a panel message. The list is empty, yet signed out it still leads to a command, which the
  // wait uses as the sign that the messages have come through.
  m_list->SetSelectedFiles(L"", 1);
  ASSERT_TRUE(PumpUntil([] { return !MainWindowNotes().commands.empty(); }));
  EXPECT_EQ(MainWindowNotes().panels, std::vector<WPARAM>{1});
}

std::vector<std::wstring> RowTexts(CCheckUploadUI& window, const wchar_t* part) {
  auto* list = dynamic_cast<DuiLib::CListUI*>(window.GetPaintManager().FindControl(L"domainlist"));
  std::vector<std::wstring> texts;
  for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
    DuiLib::CControlUI* label = window.GetPaintManager().FindSubControlByName(list->GetItemAt(i), part);
    texts.push_back(label != nullptr ? label->GetText().GetData() : L"<none>");
  }
  return texts;
}

TEST_F(ExplorerUploadTest, TheCheckWindowListsEachRefusedFileOnceWithItsKindAndItsOwnIcon) {
  const std::wstring pack = Local("unit.pkg", "pack");
  const std::wstring bare = Local("notes", "text");
  std::filesystem::create_directories(Root() / "other");
  const std::wstring samePackName = Local("other/unit.pkg", "another pack");
  std::vector<std::wstring> names, kinds;
  std::wstring count;
  SIZE size{};
  // This has to be set up before ShowCheckUploadWindow, because the window is read and closed
  // while that call runs. Everything the test compares later is copied out here, as the controls
  // are gone after the close.
  InsideTheLoop([&] {
    CCheckUploadUI* check = CCheckUploadUI::Current();
    names = RowTexts(*check, L"content111");
    kinds = RowTexts(*check, L"type");
    count = check->GetPaintManager().FindControl(L"content1")->GetText().GetData();
    RECT placed{};
    GetWindowRect(check->GetHWND(), &placed);
    size = {placed.right - placed.left, placed.bottom - placed.top};
    ClickControl(check->GetHWND(), L"BtnClose1");
  });
  // The same path with its extension in capitals, unit.PKG, counts as the same file and gets no
  // row of its own. The count in the text still says 4, the number of paths handed in, while the
  // rows are 3.
  std::wstring shouting = pack;
  shouting.replace(shouting.size() - 3, 3, L"PKG");
  ShowCheckUploadWindow(L"Please check this first", {pack, bare, shouting, samePackName});
  EXPECT_EQ(names, (std::vector<std::wstring>{L"unit.pkg", L"notes", L"unit.pkg"}));
  EXPECT_EQ(kinds, (std::vector<std::wstring>{L"Question", L"", L"Question"}));
  EXPECT_EQ(count, L"4 files cannot be uploaded to the cloud drive:");
  EXPECT_EQ(size.cx, CCheckUploadUI::kWidth);
  EXPECT_EQ(size.cy, CCheckUploadUI::kTallHeight);
  // Three rows but two icon files: the packs named unit.pkg in two folders have one each, and the
  // file without an extension adds none.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ToFsPath(CCheckUploadUI::IconFolder())),
                          std::filesystem::directory_iterator()),
            2)
      << "each pack keeps its own icon";
}

std::wstring NoticeText() {
  return CRHUploadTipsDlg::GetInstance()->GetPaintManager().FindControl(L"content")->GetText().GetData();
}

TEST_F(ExplorerUploadTest, TheNoticeCountsItsFilesStandsAboveTheTaskBarAndGoesAfterFiveSeconds) {
  // The focus is put on the main window first, so that the later check can show that the notice
  // did not take it.
  SetFocus(m_main);
  ShowRHUploadDetails(kExplorerFilesRefused, {L"/a.pkg", L"/b"});
  HWND tips = CRHUploadTipsDlg::GetInstance()->GetHWND();
  ASSERT_TRUE(IsWindowVisible(tips));
  EXPECT_EQ(NoticeText(), L"2 of the chosen files cannot be uploaded.");
  EXPECT_EQ(GetFocus(), m_main);
  EXPECT_NE(GetWindowLong(tips, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  RECT placed{};
  GetWindowRect(tips, &placed);
  EXPECT_EQ(placed.right, work.right);
  // The two screen heights cancel out, leaving the height of the work area: with a screen of 1080
  // and a work area from 0 to 1040 it is 1080 - (1080 - 1040) = 1040. This equals work.bottom as
  // long as the work area starts at 0.
  EXPECT_EQ(placed.bottom, GetSystemMetrics(SM_CYSCREEN) - (GetSystemMetrics(SM_CYSCREEN) - (work.bottom - work.top)));
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(tips) || !IsWindowVisible(tips); }));
}

TEST_F(ExplorerUploadTest, TheNoticesDetailsAskForASignInFirstThenOpenTheCheckWindow) {
  ShowRHUploadDetails(kExplorerFilesRefused, {Local("unit.pkg", "pack")});
  CRHUploadTipsDlg* tips = CRHUploadTipsDlg::GetInstance();
  m_user.userId = 0;
  // SendNotify delivers the click without the mouse. That matters for the second click below,
  // which has to reach the control although the first one hid it.
  tips->GetPaintManager().SendNotify(tips->GetPaintManager().FindControl(L"CheckUpDet"), L"click");
  EXPECT_EQ(NoticeText(), L"Please sign in first.");
  EXPECT_FALSE(tips->GetPaintManager().FindControl(L"CheckUpDet")->IsVisible());

  m_user.userId = 42;
  std::vector<std::wstring> names;
  // The details click runs the check window until it is closed, so the step that reads the row and
  // presses closeBtn must be in place before the click is sent.
  InsideTheLoop([&] {
    names = RowTexts(*CCheckUploadUI::Current(), L"content111");
    ClickControl(CCheckUploadUI::Current()->GetHWND(), L"closeBtn");
  });
  tips->GetPaintManager().SendNotify(tips->GetPaintManager().FindControl(L"CheckUpDet"), L"click");
  EXPECT_EQ(names, std::vector<std::wstring>{L"unit.pkg"});
}

struct SNoticeCase {
  int kind;
  const wchar_t* text;
  DWORD colour;
};

TEST_F(ExplorerUploadTest, EachNoticeKindHasItsTextAndColour) {
  const SNoticeCase cases[] = {
      {kUploadAllDone, L"The files are in your cloud drive.", 0xFF84AA15},
      {kUploadFailed, L"A file could not be uploaded.", 0xFFF81E1E},
      {kUploadStarted, L"Uploading to your cloud drive...", 0xFF868686},
      {kCloudDriveFilesRefused, L"1 files cannot go to the cloud drive.", 0xFFF81E1E},
  };
  // The cases share one notice object, so each call also has to replace the text and the colour
  // that the case before it left behind.
  for (const SNoticeCase& c : cases) {
    ShowRHUploadDetails(c.kind, {L"/a.pkg"});
    EXPECT_EQ(NoticeText(), c.text) << c.kind;
    auto* content =
        dynamic_cast<DuiLib::CLabelUI*>(CRHUploadTipsDlg::GetInstance()->GetPaintManager().FindControl(L"content"));
    EXPECT_EQ(content->GetTextColor(), c.colour) << c.kind;
  }
}

}  // namespace
}  // namespace orva::test
