// Every window the program shows, made off-screen from the run folder's own
// skins and language tables in each shipped language, painted, and checked
// for every text and image it asked for and did not find. A damaged copy of
// the run folder (one text or one image removed) is named by the same check.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "app/controls/drag_dialog.h"
#include "app/controls/message_box.h"
#include "app/controls/message_ppt_stop.h"
#include "app/controls/toast.h"
#include "app/shell/about_dlg.h"
#include "account/profile/user_relogin.h"
#include "account/school/select_school_msg_box_ui.h"
#include "classroom/blackboard/black_boarder_ui.h"
#include "classroom/blackboard/template_catalogue.h"
#include "classroom/ink/line_shape.h"
#include "core/text/program_paths.h"
#include "misc/startup/phone_connection_dialog.h"
#include "misc/startup/qr_code_dialog_ui.h"
#include "resource/listbar/menu_ui.h"
#include "resource/upload/cloudsave/progress_saving_ui.h"
#include "resource/upload/panel/kobbin_upload_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/resource_misses.h"
#include "platform/win/display.h"
#include "tests/account/login/login_pane_host.h"
#include "tests/app/controls/box_loop.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/resources/shipped_files.h"

namespace orva::test {
namespace {

// The explorer's upload page in a window of its own, as the explorer builds it.
class CUploadPageHost : public DuiLib::WindowImplBase {
 protected:
  const wchar_t* GetWindowClassName() const override { return L"UploadPageHost"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Upload\\Upload.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    return std::wcscmp(name, L"KobbinUpload") == 0 ? new CKobbinUploadUI : nullptr;
  }
};

// The account panes beside the login pane, each with the height the explorer gives it.
constexpr std::pair<const wchar_t*, int> kAccountPanes[] = {
    {L"RightBar\\RegisterWindow.xml", 520},
    {L"RightBar\\GetBackPwdWindow.xml", 460},
    {L"RightBar\\ChangePasswordWindow.xml", 420},
};

class ShippedWindowsTest : public ControlsTest, public ::testing::WithParamInterface<const wchar_t*> {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    UseFolder(RunFolder());
  }
  void TearDown() override {
    if (CToast::Existing()) DestroyWindow(CToast::Existing()->GetHWND());
    if (IsWindow(CMessagePPTStop::GetInstance()->GetHWND())) DestroyWindow(CMessagePPTStop::GetInstance()->GetHWND());
    ControlsTest::TearDown();
  }
  // The skins and language tables of that folder from now on, misses counted afresh.
  void UseFolder(const std::filesystem::path& folder) {
    DuiLib::CPaintManagerUI::SetResourcePath((folder / "").wstring().c_str());
    ASSERT_TRUE(DuiLib::CLanguage::Load((folder / "language" / "").wstring().c_str(), GetParam()));
    DuiLib::CResourceMisses::Clear();
  }
  // Paints the window a modal call opens, from inside its loop, and closes it.
  void PaintModal(const wchar_t* className, const std::function<void()>& open) {
    InsideTheLoop([className] {
      HWND box = FindWindow(className, nullptr);
      ASSERT_NE(box, nullptr) << "the modal window is up";
      orva::win::CaptureWindow(box);
      PostMessage(box, WM_CLOSE, 0, 0);
    });
    open();
  }
  void ShowEveryWindow() {
    PaintModal(L"AboutDlg", [this] {
      CAboutDlg about;
      about.DoModal(m_main);
    });
    PaintModal(L"MessageBox", [this] { ShowMessageBox(m_main, L"Content", nullptr, L"OK", 1, 0, false); });
    PaintModal(L"MessageBox", [this] { ShowMessageBoxEx2(m_main, L"Content", nullptr, L"OK"); });
    CMessagePPTStop::GetInstance()->Show();
    orva::win::CaptureWindow(CMessagePPTStop::GetInstance()->GetHWND());
    CToast::GetInstance()->CreateToastWindow();
    ShowToast(L"Toast", false, 100);
    orva::win::CaptureWindow(CToast::Existing()->GetHWND());
    CDragDialogUI drag;
    drag.ShowDragWindow(m_main);
    orva::win::CaptureWindow(drag.GetHWND());
    DestroyWindow(drag.GetHWND());
    CPhoneConnectionDialog().ShowPhoneConnection(RECT{0, 0, 1000, 700});
    orva::win::CaptureWindow(CQRCodeDialogUI::Existing()->GetHWND());
    DestroyWindow(CQRCodeDialogUI::Existing()->GetHWND());
    ShowAccountWindows();
    ShowBlackBoard();
    ShowSidePanelWindows();
    ShowUploadWindows();
    ServePending();
  }
  // The save-to-cloud mask, and the upload page with a row of each kind and the add-more tile.
  void ShowUploadWindows() {
    CProgressSavingUI saving;
    saving.ShowWindow(true, false);
    orva::win::CaptureWindow(saving.GetHWND());
    DestroyWindow(saving.GetHWND());
    CUploadPageHost host;
    host.Create(m_main, L"UploadPageHost", WS_POPUP | WS_VISIBLE, 0, 0, 0, 430, 700);
    std::vector<std::wstring> files;
    for (const char* name : {"deck.pptx", "clip.mp4", "photo.png", "motion.swf", "sound.mp3"}) {
      std::ofstream(Root() / name) << "bytes";
      files.push_back((Root() / name).wstring());
    }
    CKobbinUploadUI::Live()->DropFiles(files);
    orva::win::CaptureWindow(host.GetHWND());
    DestroyWindow(host.GetHWND());
  }
  // The board with its template list open, and its question before a page with ink goes.
  void ShowBlackBoard() {
    const std::filesystem::path templates = ToFsPath(TemplateCatalogueFolder());
    std::filesystem::create_directories(templates);
    std::filesystem::copy_file(RunFolder() / "bin" / "Config" / "blackboard" / "template.txt", templates / "template.txt",
                               std::filesystem::copy_options::overwrite_existing);
    CBlackBoarderUI* board = CBlackBoarderUI::GetInstance();
    board->OpenBlackBoard();
    board->ShowTemplateList(true);
    orva::win::CaptureWindow(board->GetHWND());
    auto stroke = std::make_unique<CLineShape>();
    stroke->AddPoint({10, 10});
    board->AddShapeToCurrentPage(std::move(stroke));
    PaintModal(L"MessageBox", [board] { board->ConfirmRemovePage(); });
    board->DestroyBlackBoard();
  }
  // The side panel's pop-up menu with every entry an opener may show.
  void ShowSidePanelWindows() {
    CMenuUI menu;
    menu.Create(m_main, L"MenuUI", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW);
    for (const wchar_t* entry : {L"menu_open", L"menu_import", L"menu_clearup", L"menu_upload", L"menu_upload_netdisc",
                                 L"menu_download_local", L"menu_delete", L"menu_rename", L"menu_edit_exercises"}) {
      menu.ShowEntry(entry);
    }
    menu.SetPosition({100, 100});
    menu.PlaceMenu();
    orva::win::CaptureWindow(menu.GetHWND());
    DestroyWindow(menu.GetHWND());
  }
  void ShowAccountWindows() {
    CLoginPaneHost login;
    orva::win::CaptureWindow(login.Open());
    DestroyWindow(login.GetHWND());
    for (const auto& [skin, height] : kAccountPanes) {
      CAccountPaneHost pane{skin, {362, height}};
      orva::win::CaptureWindow(pane.Open());
      DestroyWindow(pane.GetHWND());
    }
    CUserReLogin relogin;
    relogin.Create(m_main, L"UserReLogin", WS_POPUP | WS_VISIBLE, 0);
    relogin.FillUserInfo(m_main, L"", L"Teacher", 0, 300, 200);
    orva::win::CaptureWindow(relogin.GetHWND());
    DestroyWindow(relogin.GetHWND());
    for (int mode = 0; mode <= 4; ++mode) {
      PaintModal(L"SelectSchoolMsgBox", [this, mode] { ShowSelectSchoolMsgBox(m_main, L"School", mode); });
    }
  }
};

TEST_P(ShippedWindowsTest, EveryWindowFindsEveryText) {
  ShowEveryWindow();
  EXPECT_TRUE(MissesOf(L"text ").empty()) << Listed(MissesOf(L"text "));
}

TEST_P(ShippedWindowsTest, EveryWindowFindsEveryImage) {
  ShowEveryWindow();
  EXPECT_TRUE(MissesOf(L"image ").empty()) << Listed(MissesOf(L"image "));
}

TEST_P(ShippedWindowsTest, ATextRemovedFromTheTableIsNamed) {
  const std::filesystem::path copy = OwnTestFolder("shipped");
  CopyShippedFiles(copy);
  RemoveTextLine(copy / "language" / (std::wstring(GetParam()) + L".lang"), 127100);
  RemoveTextLine(copy / "language" / "en_US.lang", 127100);
  UseFolder(copy);
  ShowEveryWindow();
  EXPECT_EQ(MissesOf(L"text "), std::vector<std::wstring>{L"text 127100 in " + std::wstring(GetParam())});
  std::filesystem::remove_all(copy);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedWindowsTest, ::testing::ValuesIn(kShippedLanguages));

TEST(ShippedSkinsTest, EverySkinParsesAndFindsEveryImageItNames) {
  EXPECT_TRUE(SkinImageMisses(RunFolder()).empty()) << Listed(SkinImageMisses(RunFolder()));
}

TEST(ShippedSkinsTest, EveryTextASkinShowsIsALanguageText) {
  EXPECT_TRUE(SkinTextFaults(RunFolder()).empty()) << Listed(SkinTextFaults(RunFolder()));
}

TEST(ShippedSkinsTest, AWrittenOutTextAndAnIdNoTableHoldsAreNamed) {
  const std::filesystem::path copy = OwnTestFolder("shipped");
  CopyShippedFiles(copy);
  std::ofstream(copy / "Skins" / "Loose.xml")
      << "<Window><VerticalLayout><Button text=\"Log in\"/><Label text=\"%[4]\" tooltip=\"\u00D7\"/>"
         "<Edit tiptext=\"\u2190 12\"/></VerticalLayout></Window>";
  RemoveTextLine(copy / "language" / "zh_CN.lang", 172002);
  std::vector<std::wstring> faults = SkinTextFaults(copy);
  // The id the Chinese table lost is named once for every skin text that uses it.
  auto lacksOneTable = [](const std::wstring& fault) { return fault.ends_with(L"%[172002]"); };
  EXPECT_GT(std::count_if(faults.begin(), faults.end(), lacksOneTable), 0) << Listed(faults);
  faults.erase(std::remove_if(faults.begin(), faults.end(), lacksOneTable), faults.end());
  // Marks without words pass; the written-out text and the unknown id do not.
  EXPECT_EQ(faults, (std::vector<std::wstring>{L"Loose.xml: Log in", L"Loose.xml: %[4]"}));
  std::filesystem::remove_all(copy);
}

TEST(ShippedSkinsTest, AnImageRemovedFromTheRunFolderIsNamed) {
  const std::filesystem::path copy = OwnTestFolder("shipped");
  CopyShippedFiles(copy);
  const std::filesystem::path removed = copy / "Skins" / "MessageBox" / "bk_info.png";
  std::filesystem::remove(removed);
  EXPECT_EQ(SkinImageMisses(copy), std::vector<std::wstring>{L"image " + removed.wstring()});
  std::filesystem::remove_all(copy);
}

TEST(ShippedSkinsTest, ADamagedImageIsNamedAndGivesNoPicture) {
  const std::filesystem::path copy = OwnTestFolder("shipped");
  CopyShippedFiles(copy);
  const std::filesystem::path damaged = copy / "Skins" / "MessageBox" / "bk_info.png";
  std::filesystem::resize_file(damaged, 40);
  EXPECT_EQ(SkinImageMisses(copy), std::vector<std::wstring>{L"image " + damaged.wstring()});
  std::filesystem::remove_all(copy);
}

}  // namespace
}  // namespace orva::test
