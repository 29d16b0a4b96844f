// The course-pack windows on the real pack driver with a pack queue the test
// reports by hand: the result state a missing sign-in ends in and the one
// upload its sign-in continues, a refusal shown as one, the failure window's
// rows and its icon folder, the unpacking bar's failure and the hint's box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/services/routing_services.h"
#include "app/settings/app_settings.h"
#include "cloud/tree/ui_language.h"
#include "core/events/event_bus.h"
#include "core/text/program_paths.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/list_ui.h"
#include "resource/upload/coursepack/course_pack_dialogs.h"
#include "resource/upload/coursepack/course_pack_windows.h"
#include "tests/cloud/package/pack_doubles.h"
#include "tests/resource/upload/upload_windows_fixture.h"

namespace orva::test {
namespace {

constexpr int kLogin = 1028;
constexpr int kLogout = 1030;

struct SRecordingExplorer : IGroupExplorer {
  int loginLayouts = 0;
  void ShowLoginLayout() override { ++loginLayouts; }
  void ShowLoginForAction(CByteStream&) override {}
};

DuiLib::CControlUI* Control(CCoursePackWindow& window, const wchar_t* name) {
  return window.GetPaintManager().FindControl(name);
}

bool Shows(CCoursePackWindow& window, const wchar_t* name) {
  DuiLib::CControlUI* control = Control(window, name);
  return control != nullptr && control->IsVisible();
}

std::wstring TextOf(CCoursePackWindow& window, const wchar_t* name) {
  DuiLib::CControlUI* control = Control(window, name);
  return control != nullptr ? std::wstring(control->GetText().GetData()) : L"<none>";
}

class CoursePackWindowsTest : public UploadWindowsTest {
 protected:
  void SetUp() override {
    UploadWindowsTest::SetUp();
    SetInterfaceTextSource([](int id) { return std::wstring(DuiLib::CLanguage::GetText(id).GetData()); });
    GroupExplorerSlot::Install(&m_explorer);
    CoursePackingDlg* packing = CoursePackingDlg::GetInstance();
    packing->SetStateCode(0);
    packing->SetExplorerShown(false);
  }
  void TearDown() override {
    for (CCoursePackWindow* window : std::initializer_list<CCoursePackWindow*>{
             CoursePackingDlg::GetInstance(), CoursePackUploadDlg::GetInstance(), CourseUnpackingDlg::GetInstance(),
             CCoursePackTipsDlg::GetInstance(), CoursePackWrongTipsDlg::Current()}) {
      if (window != nullptr) window->CloseWindow();
    }
    GroupExplorerSlot::Install(nullptr);
    SetInterfaceTextSource(nullptr);
    UploadWindowsTest::TearDown();
  }
  // A pack already made: the driver goes straight to its sign-in and chapter checks.
  void PackWhileSignedOut() {
    m_user.userId = 0;
    m_package.PackAndUpload(L"/p/lesson.pptx", &m_record);
  }
  void Click(CCoursePackWindow& window, const wchar_t* name) {
    ClickControl(window.GetHWND(), name);
    ASSERT_TRUE(PumpUntil([&] { return !window.IsShown(); })) << "the window stays after " << name;
  }

  SRecordingExplorer m_explorer;
  CRecordingQueue m_queue;
  CCoursePackDialogs m_dialogs;
  CRecordingHost m_host;
  CPPTPackage m_package{m_queue, m_dialogs, m_host};
  PackRecord m_record{1, 0, L"/out/lesson.zvpx"};
};

TEST_F(CoursePackWindowsTest, SigningInFromTheResultsUploadButtonContinuesOnceAndOtherSignInsDoNot) {
  PackWhileSignedOut();
  CoursePackingDlg& packing = *CoursePackingDlg::GetInstance();
  ASSERT_TRUE(packing.IsShown());
  EXPECT_FALSE(Shows(packing, L"packing"));
  EXPECT_TRUE(Shows(packing, L"BtnUpload"));
  EXPECT_EQ(TextOf(packing, L"SuccessTips"), L"Please log in first.");
  EXPECT_EQ(static_cast<DuiLib::CLabelUI*>(Control(packing, L"SuccessTips"))->GetTextColor(), kPackSuccessColour);

  Click(packing, L"BtnUpload");
  EXPECT_EQ(m_explorer.loginLayouts, 1);
  EXPECT_EQ(packing.StateCode(), 1030);

  // The name is too long to be a courseware title: the continued run ends in a refusal, not at the cloud.
  m_host.openFile = L"/p/" + std::wstring(600, L'a') + L".pptx";
  m_user.userId = 42;
  CEventBus::GetInstance()->Dispatch(kLogin, 1, 0, 0);
  EXPECT_TRUE(packing.Cancelled());
  ASSERT_TRUE(packing.IsShown()) << "the login continued the run";
  EXPECT_EQ(TextOf(packing, L"SuccessTips"), L" could not be uploaded");
  EXPECT_FALSE(Shows(packing, L"BtnUpload")) << "a refusal offers no upload";
  EXPECT_EQ(static_cast<DuiLib::CLabelUI*>(Control(packing, L"SuccessTips"))->GetTextColor(), kPackFailureColour);

  packing.CloseWindow();
  CEventBus::GetInstance()->Dispatch(kLogout, 0, 0, 0);
  CEventBus::GetInstance()->Dispatch(kLogin, 1, 0, 0);
  EXPECT_FALSE(packing.IsShown()) << "a second login, after a logout, continued the run again";
}

TEST_F(CoursePackWindowsTest, ClosingTheResultThenSigningInStartsNothing) {
  PackWhileSignedOut();
  CoursePackingDlg& packing = *CoursePackingDlg::GetInstance();
  ASSERT_TRUE(packing.IsShown());
  Click(packing, L"closeBtn");
  EXPECT_TRUE(packing.Cancelled());
  EXPECT_FALSE(m_package.IsBusy());
  m_user.userId = 42;
  CEventBus::GetInstance()->Dispatch(kLogin, 1, 0, 0);
  EXPECT_FALSE(packing.IsShown());
  EXPECT_FALSE(CoursePackUploadDlg::GetInstance()->IsShown());
  EXPECT_EQ(m_host.shownInFolder, (std::vector<std::wstring>{L"/out/lesson.zvpx"}));
}

TEST_F(CoursePackWindowsTest, ThreeFilesThatFailedAreListedAndGivingUpRemovesTheirIcons) {
  const std::filesystem::path folder = Home() / "lesson";
  std::filesystem::create_directories(folder);
  std::vector<std::wstring> failed;
  for (const char* name : {"clip.mp4", "notes.docx", "Notes.DOCX", "sheet"}) {
    std::ofstream(folder / name) << "x";
    failed.push_back(FromFsPath(folder / name));
  }
  failed.push_back(FromFsPath(folder / "CLIP.MP4"));  // the same file as the first, told apart by case only
  m_record = PackRecord{};
  m_package.PackAndUpload(L"/p/lesson.pptx", &m_record);
  m_queue.Run(2, 50, L"", failed);

  CoursePackWrongTipsDlg* failure = CoursePackWrongTipsDlg::Current();
  ASSERT_NE(failure, nullptr);
  EXPECT_FALSE(CoursePackingDlg::GetInstance()->IsShown());
  EXPECT_TRUE(Shows(*failure, L"filelist"));
  EXPECT_FALSE(Shows(*failure, L"failedTip"));
  EXPECT_EQ(TextOf(*failure, L"title"), L"These resources could not be copied:");
  auto* list = static_cast<DuiLib::CListUI*>(Control(*failure, L"domainlist"));
  ASSERT_EQ(list->GetCount(), 3) << "clip.mp4, notes.docx and sheet; the case-only twins once";
  EXPECT_EQ(std::wstring(failure->GetPaintManager().FindSubControlByName(list->GetItemAt(2), L"content111")->GetText()),
            L"sheet");
  EXPECT_EQ(std::wstring(failure->GetPaintManager().FindSubControlByName(list->GetItemAt(0), L"type")->GetText()),
            L"MP4");

  std::filesystem::create_directories(ToFsPath(CoursePackWrongTipsDlg::IconFolder()));
  Click(*failure, L"BtnCancel");
  EXPECT_FALSE(std::filesystem::exists(ToFsPath(CoursePackWrongTipsDlg::IconFolder())));
}

TEST_F(CoursePackWindowsTest, APackRefusedOrFailedShowsOneMessageAndRetryAsksTheFrameToPackAgain) {
  m_record = PackRecord{};
  m_package.PackAndUpload(L"/p/lesson.pptx", &m_record);
  m_queue.Run(1, 10, L"");
  CoursePackWrongTipsDlg* failure = CoursePackWrongTipsDlg::Current();
  ASSERT_NE(failure, nullptr);
  EXPECT_TRUE(Shows(*failure, L"failedTip"));
  EXPECT_FALSE(Shows(*failure, L"filelist"));
  EXPECT_EQ(TextOf(*failure, L"tips"), L"This presentation cannot be packed.");
  Click(*failure, L"BtnAgain");
  EXPECT_TRUE(PumpUntil([] { return MainWindowNotes().packAgain == 1; }));
}

TEST_F(CoursePackWindowsTest, AnUnpackThatFailsSaysWhyInItsBar) {
  m_package.Unpack(L"/in/lesson.zvpx");
  CourseUnpackingDlg& unpacking = *CourseUnpackingDlg::GetInstance();
  ASSERT_TRUE(unpacking.IsShown());
  EXPECT_EQ(TextOf(unpacking, L"tips"), L"Unpacking the course pack...");
  RECT bar{};
  GetWindowRect(unpacking.GetHWND(), &bar);
  EXPECT_EQ(bar.right - bar.left, 614);
  EXPECT_EQ(bar.bottom - bar.top, 142);
  m_queue.Run(1, 51, L"");
  EXPECT_TRUE(Shows(unpacking, L"Unpacked"));
  EXPECT_EQ(TextOf(unpacking, L"SuccessTips"), L"The unpacked presentation is open already.");
}

TEST_F(CoursePackWindowsTest, TheHintsBoxWritesTrueWhenCheckedAndFalseWhenUnchecked) {
  CCoursePackTipsDlg& hint = *CCoursePackTipsDlg::GetInstance();
  EXPECT_TRUE(hint.ShowAt(m_main, RECT{100, 60, 375, 172}));
  EXPECT_FALSE(hint.ShowAt(m_main, RECT{100, 60, 375, 172})) << "shown already";
  for (const wchar_t* written : {L"true", L"false"}) {
    ClickControl(hint.GetHWND(), L"chkNextNoTips");
    EXPECT_TRUE(PumpUntil([&] { return CAppSettings().ReadString(setting::kNotPackTip) == written; })) << written;
  }
  Click(hint, L"closeBtn");
}

}  // namespace
}  // namespace orva::test
