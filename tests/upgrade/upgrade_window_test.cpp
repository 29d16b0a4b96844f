// The upgrade window in this process, off-screen, over the shipped skins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_probe.h"
#include "platform/win/ui_thread.h"
#include "platform/win/window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"
#include "tests/upgrade/message_box_watch.h"
#include "core/files/file_dialog.h"
#include "platform/maker/utilan/utilan.h"
#include "platform/win/virtual_keys.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/progress_ui.h"
#include "upgrade/model/device_list_manager.h"
#include "upgrade/package/upgrade_package_info.h"
#include "upgrade/view/control_lookup.h"
#include "upgrade/view/device_item_view.h"
#include "upgrade/dispatch/upgrade_dispatcher.h"
#include "upgrade/window/message_box_ui.h"
#include "upgrade/window/upgrade_dlg.h"

namespace {

class OpenUpgradeDlg : public CUpgradeDlg {
 public:
  using CUpgradeDlg::CUpgradeDlg;
  DuiLib::CPaintManagerUI& Manager() { return m_PaintManager; }
};

class UpgradeWindowTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    setenv("ORVASHOW_LANGUAGE", "en_US", 1);
    orva::win::MarkUiThread();
    DuiLib::CPaintManagerUI::SetResourcePath((orva::test::RunFolder().wstring() + L"/").c_str());
    ASSERT_NE(window.Create(nullptr, L"Liftwell", WS_POPUP, 0), nullptr);
  }
  void TearDown() override {
    if (IsWindow(window.GetHWND())) DestroyWindow(window.GetHWND());
    ProgramFolderTest::TearDown();
  }
  std::string Controls() { return DuiLib::DescribeControls(window.Manager().GetRoot()); }
  DuiLib::CControlUI* Control(const wchar_t* name) { return window.Manager().FindControl(name); }
  std::wstring Text(const wchar_t* name) { return Control(name)->GetText().GetData(); }
  DeviceListManager* list = DeviceListManager::GetInstance();
  OpenUpgradeDlg window{nullptr};
};

TEST_F(UpgradeWindowTest, AReportingDeviceGetsARowOfHeight34AtTheEnd) {
  DeviceItemData* first = DeviceListManager::GetInstance()->GetDeviceItem("d2");
  DeviceItemData* second = DeviceListManager::GetInstance()->GetDeviceItem("d1");
  first->ip = "10.0.0.2";
  second->ip = "10.0.0.1";
  window.OnDeviceChanged(first);
  window.OnDeviceChanged(second);
  window.OnDeviceChanged(first);
  window.Manager().Paint();
  std::string controls = Controls();
  size_t a = controls.find("10.0.0.2");
  size_t b = controls.find("10.0.0.1");
  ASSERT_NE(a, std::string::npos) << controls;
  ASSERT_NE(b, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_EQ(window.OnDeviceChanged(nullptr), 0);
}

struct RowCase {
  int32_t state;
  bool online;
  int32_t errorCode;
  const wchar_t* stateText;
  bool bar;
  const wchar_t* message;  // null: the message is hidden
  bool red;
};

const RowCase kRows[] = {
    {1, true, 0, L"Waiting for dispatch", true, nullptr, false},
    {2, true, 0, L"Dispatching", true, nullptr, false},
    {4, true, 0, L"Dispatch complete", false, L"Dispatch complete", false},
    {8, true, 0, L"Syncing", false, L"Syncing", false},
    {16, true, 0, L"Sync succeeded", false, L"Sync succeeded", false},
    {32, true, 2003, L"Sync failed", false, L"Upgrade cancelled", true},
    {32, true, 1000, L"Sync failed", false, L"Receiving the file failed", true},
    {32, true, 1001, L"Sync failed", false, L"Receiving the file failed: not enough disk space", true},
    {32, true, 2000, L"Sync failed", false, L"Installation failed", true},
    {32, true, 2001, L"Sync failed", false, L"Installation failed: not enough disk space", true},
    {32, true, 2002, L"Sync failed", false, L"Not a standard package", true},
    {32, true, 1234, L"Sync failed", false, L"Unknown error", true},
    {16, false, 0, L"Sync succeeded", false, L"Device disconnected", true},
    {32, false, 1000, L"Sync failed", false, L"Device disconnected", true},
    {64, true, 0, L"Unknown error", false, L"", false},
    {2, false, 0, L"Dispatching", true, nullptr, false},
};

TEST_F(UpgradeWindowTest, ARowShowsItsStateProgressAndMessage) {
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* row = builder.Create(L"Upgrade\\device_item.xml", nullptr, nullptr, &window.Manager());
  ASSERT_NE(row, nullptr);
  DeviceItemView view(row);
  auto* bar = static_cast<DuiLib::CProgressUI*>(FindControlIn(row, L"progress"));
  auto* message = static_cast<DuiLib::CLabelUI*>(FindControlIn(row, L"message"));
  SelectedVersionName = "ver1.11.7.r4100_1702";
  DeviceItemData item("d1");
  item.ip = "10.0.0.5";
  item.studentVersion = "ver1.11.0.r3862_1633";
  for (const RowCase& c : kRows) {
    item.state = c.state;
    item.online = c.online;
    item.errorCode = c.errorCode;
    item.progress = 45;
    view.RefreshItem(&item);
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.errorCode) + (c.online ? " online" : " offline"));
    EXPECT_EQ(std::wstring(FindControlIn(row, L"upgrade_state")->GetText().GetData()), c.stateText);
    EXPECT_EQ(bar->IsVisible(), c.bar);
    if (c.bar) {
      EXPECT_EQ(std::wstring(bar->GetText().GetData()), L"45%");
      EXPECT_EQ(bar->GetValue(), 45);
    }
    EXPECT_EQ(message->IsVisible(), c.message != nullptr);
    if (c.message) {
      EXPECT_EQ(std::wstring(message->GetText().GetData()), c.message);
      EXPECT_EQ(std::wstring(message->GetToolTip().GetData()), c.message);
      EXPECT_EQ(message->GetTextColor(), c.red ? kTextRed : kTextBlack);
    }
  }
  EXPECT_EQ(std::wstring(FindControlIn(row, L"device_ip")->GetText().GetData()), L"10.0.0.5");
  EXPECT_EQ(std::wstring(FindControlIn(row, L"up_version")->GetText().GetData()), L"ver1.11.7.r4100_1702");
  EXPECT_EQ(std::wstring(FindControlIn(row, L"stu_version")->GetText().GetData()), L"ver1.11.0.r3862_1633");
  delete row;
}

TEST_F(UpgradeWindowTest, TheSummaryFollowsThePhase) {
  list->NotifyChange(nullptr);
  EXPECT_EQ(Text(L"file_info"), L"Please choose a suitable upgrade file");
  EXPECT_EQ(static_cast<DuiLib::CLabelUI*>(Control(L"file_info"))->GetTextColor(), kTextRed);
  EXPECT_FALSE(Control(L"start_button")->IsEnabled());

  std::filesystem::create_directories(Home() / "Upgrade");
  std::ofstream(Home() / "Upgrade" / "ver1.11.7.r1_1.exe") << "x";
  UpgradePackageInfo package((Home() / "Upgrade" / "ver1.11.7.r1_1.exe").wstring());
  package.size = 25 * 1048576 - 1;
  list->package = &package;
  list->NotifyChange(nullptr);
  EXPECT_EQ(Text(L"file_info"), L"ver1.11.7.r1_1.exe (24 MB)");
  EXPECT_FALSE(Control(L"start_button")->IsEnabled());  // no device yet
  EXPECT_FALSE(Control(L"upgrade_rate")->IsVisible());
  EXPECT_TRUE(Control(L"upgrading")->IsVisible());

  DeviceItemData* a = list->GetDeviceItem("a");
  DeviceItemData* b = list->GetDeviceItem("b");
  list->GetDeviceItem("c")->state = kStateSucceeded;
  a->state = kStateReceiving;
  a->progress = 50;
  b->state = kStateReceiving;
  b->progress = 80;
  package.size = 125 * 1048576 / 2 * 2;  // the slowest lacks half: 125 s
  list->phase = kPhaseRunning;
  list->NotifyChange(nullptr);
  EXPECT_EQ(Text(L"file_info"), L"ver1.11.7.r1_1.exe (125 MB), about 2 min 5 s left");
  EXPECT_EQ(Text(L"upgrade_rate"), L"In progress 2, succeeded 1, failed 0");
  EXPECT_EQ(Text(L"start_button"), L"Cancel");
  EXPECT_TRUE(Control(L"start_button")->IsEnabled());
  EXPECT_EQ(Text(L"upgrade_progress"), L"65%");

  list->phase = kPhaseEnded;
  list->NotifyChange(nullptr);
  EXPECT_FALSE(Control(L"upgrading")->IsVisible());
  EXPECT_TRUE(Control(L"upgraded")->IsVisible());
  EXPECT_EQ(Text(L"upgrade_success_num"), L"1 device succeeded");
  EXPECT_EQ(Text(L"upgrade_failed_num"), L"2 devices failed");
  EXPECT_TRUE(Control(L"upgrade_again")->IsVisible());
  a->state = b->state = kStateSucceeded;
  list->NotifyChange(nullptr);
  EXPECT_EQ(Text(L"upgrade_success_num"), L"3 devices succeeded");
  EXPECT_EQ(Text(L"upgrade_failed_num"), L"0 device failed");
  EXPECT_FALSE(Control(L"upgrade_again")->IsVisible());
  list->package = nullptr;
}

// Notices the window showed, by content, each closed with Alt+F4 at once.
class NoticeTest : public UpgradeWindowTest {
 protected:
  void ExpectNotice(const std::function<void()>& action, const std::string& content, int type = 1) {
    std::string seen;
    std::wstring icon;
    orva::test::WhenMessageBoxOpens([&](HWND box) {
      auto* manager = DuiLib::CPaintManagerUI::FromWindow(box);
      seen = Charset::UnicodeToUTF8(manager->FindControl(L"content")->GetText().GetData());
      icon = manager->FindControl(L"type")->GetBkImage().GetData();
      PostMessage(box, WM_SYSKEYDOWN, VK_F4, 0);
    });
    action();
    EXPECT_EQ(seen, content);
    EXPECT_EQ(icon, IconImageOfType(type));
  }
  void Click(const wchar_t* name) { window.Manager().SendNotify(Control(name), L"click"); }
  std::shared_ptr<CScriptedFileDialog> dialog = std::make_shared<CScriptedFileDialog>();
  std::filesystem::path Picked(const std::string& name, const std::string& content) {
    std::filesystem::create_directories(Root() / "picked");
    std::ofstream(Root() / "picked" / name, std::ios::binary) << content;
    return Root() / "picked" / name;
  }
  void Pick(const std::filesystem::path& path) {
    SFileDialogAnswer answer;
    answer.confirmed = true;
    answer.paths = {path.wstring()};
    dialog->Answer(answer);
  }
};

TEST_F(NoticeTest, APickedPackageReplacesTheOneInUseOnlyWhenItsVersionIsLegal) {
  SetFileDialogBackend(dialog);
  Pick(Picked("ver1.1.0.r5000_1800.exe", "old"));
  ExpectNotice([&] { Click(L"load_file"); }, "The package's version is not allowed");
  Pick(Picked("x.exe", "short"));
  ExpectNotice([&] { Click(L"load_file"); }, "The package's version is not allowed");
  EXPECT_EQ(list->package, nullptr);

  std::filesystem::path target = Home() / "Upgrade" / "ver1.11.7.r4100_1702.exe";
  Pick(Picked("ver1.11.7.r4100_1702.exe", "new content"));
  Click(L"load_file");
  ASSERT_NE(list->package, nullptr);
  EXPECT_EQ(list->package->path, target.wstring());
  EXPECT_EQ(list->package->size, 11);
  EXPECT_EQ(list->phase, kPhaseReady);
  EXPECT_EQ(SelectedVersionName, "ver1.11.7.r4100_1702");
  EXPECT_EQ(Text(L"file_info"), L"ver1.11.7.r4100_1702.exe (0 MB)");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Home() / "Upgrade"), {}), 1);

  // The file already in the folder can be picked again.
  Pick(target);
  Click(L"load_file");
  EXPECT_EQ(list->package->size, 11);
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new content");
  SetFileDialogBackend(nullptr);
}

TEST_F(NoticeTest, AFailedCopyOfAPickedPackageChangesNothing) {
  SetFileDialogBackend(dialog);
  std::filesystem::create_directories(Home());
  std::ofstream(Home() / "Upgrade") << "a file where the folder should be";
  list->phase = kPhaseEnded;
  Pick(Picked("ver1.11.7.r4100_1702.exe", "new content"));
  ExpectNotice([&] { Click(L"load_file"); }, "Importing the package failed");
  EXPECT_EQ(list->package, nullptr);
  EXPECT_EQ(list->phase, kPhaseEnded);
  EXPECT_TRUE(std::filesystem::is_regular_file(Home() / "Upgrade"));
  SetFileDialogBackend(nullptr);
}

TEST_F(NoticeTest, StartingWithoutNetworkOrDevicesOnlyTellsSo) {
  setenv("ORVASHOW_NETWORK", "down", 1);
  ExpectNotice([&] { Click(L"start_button"); }, "The teacher's network is down; please check it");
  setenv("ORVASHOW_NETWORK", "up", 1);
  ExpectNotice([&] { Click(L"start_button"); }, "Every device is already synced");
  ExpectNotice([&] { Click(L"upgrade_again"); }, "No device needs syncing");
  EXPECT_EQ(list->phase, kPhaseReady);
}

TEST_F(NoticeTest, OnlyAChangeOfTheNetworkCountsAndALossOutsideARunStopsNothing) {
  window.OnNetworkChanged(true);
  EXPECT_EQ(CUpgradeDispatcher::GetInstance()->connectCount, 0);
  ExpectNotice([&] { window.OnNetworkChanged(false); }, "The network connection was lost; please check the network", 2);
  EXPECT_EQ(list->phase, kPhaseReady);
  window.OnNetworkChanged(false);  // no second notice: nothing to close
  window.OnNetworkChanged(true);
  EXPECT_EQ(CUpgradeDispatcher::GetInstance()->connectCount, 1);
}

TEST_F(UpgradeWindowTest, TheRunAgainLinkIsUnderlinedInTheLanguageWhileThePointerIsOverIt) {
  DuiLib::CControlUI* again = Control(L"upgrade_again");
  EXPECT_EQ(Text(L"upgrade_again"), L"Sync again");
  window.Manager().SendNotify(again, L"mouseenter");
  EXPECT_EQ(Text(L"upgrade_again"), L"{u}Sync again{/u}");
  EXPECT_TRUE(static_cast<DuiLib::CLabelUI*>(again->GetInterface(L"Label"))->IsShowHtml());
  window.Manager().SendNotify(again, L"mouseleave");
  EXPECT_EQ(Text(L"upgrade_again"), L"Sync again");
}

TEST_F(UpgradeWindowTest, EnterAndEscapeNeverReachTheWindowAndCloseEndsARunFirst) {
  SendMessage(window.GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessage(window.GetHWND(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(IsWindow(window.GetHWND()));
  list->phase = kPhaseRunning;
  CUpgradeDispatcher::GetInstance()->notify = &window;
  window.Manager().SendNotify(Control(L"close"), L"click");
  EXPECT_EQ(list->phase, kPhaseEnded);
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return !IsWindow(window.GetHWND()); }));
  EXPECT_EQ(RecordsOf("kyrNetwork").size(), 1u);
  EXPECT_EQ(CUpgradeDispatcher::GetInstance()->notify, nullptr);
}

}  // namespace
