// The list bar window made from its skin against the loopback catalogue:
// its classes by skin name, the cloud source opened for a chapter to choose
// at start, the first chapter arranging the sources and opening the first
// cloud category, a later one opening nothing while the explorer shows, a list
// the program opens by itself named as the bar names its kind, a logout
// putting the drive's login panel back, and a bar whose window went
// touching none of its controls.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "account/client/zv_cloud_user.h"
#include "account/school/select_school_msg_box_ui.h"
#include "app/controls/toast.h"
#include "app/settings/app_settings.h"
#include "cloud/current/current_chapter.h"
#include "resource/explorer/cloud_queries.h"
#include "resource/listbar/bar/action_items.h"
#include "resource/listbar/bar/cloud_category_rows.h"
#include "resource/listbar/bar/list_bar_dlg.h"
#include "resource/listbar/bar/list_bar_panels.h"
#include "resource/listbar/bar/local_category_rows.h"
#include "resource/listbar/bar/school_category_rows.h"
#include "resource/listbar/bar/source_buttons.h"
#include "resource/listbar/count_badge.h"
#include "resource/listbar/pavlet_list_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/resource_misses.h"
#include "platform/win/display.h"
#include "tests/app/controls/box_loop.h"
#include "tests/cloud/current/course_source.h"
#include "tests/resource/listbar/bar/source_rows_fixture.h"

namespace orva::test {
namespace {

class ListBarDlgTest : public SourceRowsTest {
 protected:
  void SetUp() override {
    SourceRowsTest::SetUp();
    m_bar = CListBarDlg::GetInstance(m_main);
    OpenBar();
  }
  void TearDown() override {
    CloseBar();
    SourceRowsTest::TearDown();
  }
  void OpenBar() { ASSERT_NE(m_bar->Create(m_main, L"ListBarDlg", WS_POPUP | WS_VISIBLE, 0, 0, 0, 100, 600), nullptr); }
  // Closing is a posted request: the window is gone only once it was served, and a window made before then
  // would be the one the request closes.
  void CloseBar() {
    const HWND window = m_bar->GetHWND();
    m_bar->Close();
    EXPECT_TRUE(PumpUntil([window] { return !::IsWindow(window); }));
  }
  template <class T>
  T* Named(const wchar_t* name) {
    return dynamic_cast<T*>(m_bar->Find(name));
  }

  CListBarDlg* m_bar = nullptr;
};

TEST_F(ListBarDlgTest, TheSkinMakesEveryControlAsItsClass) {
  EXPECT_NE(Named<CListBarCloudExpandButton>(L"zvcloudres"), nullptr);
  EXPECT_NE(Named<CListBarSchoolExpandButton>(L"zvschoolres"), nullptr);
  EXPECT_NE(Named<CListBarLocalExpandButton>(L"zvlocalres"), nullptr);
  EXPECT_NE(Named<CListBarKobbinExpandButton>(L"zvkobbinres"), nullptr);
  EXPECT_NE(Named<CListBarSearchButton>(L"btnSearch"), nullptr);
  EXPECT_NE(Named<CListBarUploadButton>(L"btn_kobbin_upload"), nullptr);
  EXPECT_NE(Named<CListBarSelectChapterLayout>(L"zvclondselectchapter"), nullptr);
  EXPECT_NE(Named<CListBarLoginLayout>(L"zvkobbinlogin"), nullptr);
  EXPECT_NE(Named<CListBarSchoolLoginLayout>(L"zvSchoollogin"), nullptr);
  EXPECT_NE(Named<CListBarSchoolChoseLayout>(L"zvSchoolChose"), nullptr);
  for (const wchar_t* list : {L"zvcloudreslist", L"zvschoolreslist", L"zvlocalreslist", L"zvkobbinreslist",
                              L"zvschoolresupload", L"zvlocalresimport", L"zvkobbinresupload"}) {
    EXPECT_NE(Named<CPavletListUI>(list), nullptr) << list;
  }
  EXPECT_NE(Named<CListCloudAssetsItem>(L"AssetsElement"), nullptr);
  EXPECT_NE(Named<CListCloudQuestionItem>(L"QuestionElement"), nullptr);
  EXPECT_NE(Named<CListCloudExperimentObjectItem>(L"ExperimentElement"), nullptr);
  EXPECT_NE(Named<CListCloudPPTTemplateItem>(L"TemplateElement"), nullptr);
  EXPECT_NE(Named<CListCloudNewWordItem>(L"NewWordElement"), nullptr);
  EXPECT_NE(Named<CListCloudSubjectToolItem>(L"SubjectToolElement"), nullptr);
  EXPECT_NE(Named<CListSchoolPPTTemplateItem>(L"SchoolTemplateElement"), nullptr);
  EXPECT_NE(Named<CListSchoolAssetsItem>(L"SchoolAssetsElement"), nullptr);
  EXPECT_NE(Named<CListBarLocalImportItem>(L"LocalImportElement"), nullptr);
  auto* local = Named<CPavletListUI>(L"zvlocalreslist");
  auto* vr = dynamic_cast<CListLocalItem*>(local->FindItemByUserData(L"VR资源"));
  ASSERT_NE(vr, nullptr);
  EXPECT_EQ(vr->kind, 59);
  EXPECT_EQ(vr->GetResourceCount(), 0);
}

// A seven-digit count beside a small one stays whole inside its row of the bar.
TEST_F(ListBarDlgTest, ASevenDigitCountStaysWholeInsideItsRow) {
  m_bar->Find(L"zvclondselectchapter")->SetVisible(false);
  m_bar->Find(L"zvcloudreslist")->SetVisible(true);
  auto* row = Named<CListCloudAssetsItem>(L"AssetsElement");
  ASSERT_NE(row, nullptr);
  auto* current = dynamic_cast<DuiLib::CLabelUI*>(row->FindSubControl(L"CurCount"));
  auto* total = dynamic_cast<DuiLib::CLabelUI*>(row->FindSubControl(L"TotalCount"));
  ASSERT_TRUE(current && total);
  ShowCountText(current, 12);
  ShowCountText(total, 1234567);
  m_bar->GetPaintManager().Paint();
  const RECT box = row->FindSubControl(L"CountContainer")->GetPos();
  const RECT shown = total->GetPos();
  EXPECT_LE(shown.right, std::min(box.right, row->GetPos().right))
      << "the count runs out of its place: " << shown.left << ".." << shown.right << " in " << box.left << ".."
      << box.right;
  EXPECT_GE(shown.right - shown.left, total->GetFixedWidth()) << "the count is cut to " << shown.right - shown.left
                                                               << " of its " << total->GetFixedWidth() << " px";
}

// A count is drawn whole in the width measured for it, whatever its digits: none ends in an ellipsis.
TEST_F(ListBarDlgTest, EveryCountIsDrawnWholeInTheWidthMeasuredForIt) {
  m_bar->Find(L"zvclondselectchapter")->SetVisible(false);
  m_bar->Find(L"zvcloudreslist")->SetVisible(true);
  auto* row = Named<CListCloudCourseItem>(L"CourseElement");
  ASSERT_NE(row, nullptr);
  auto* current = dynamic_cast<DuiLib::CLabelUI*>(row->FindSubControl(L"CurCount"));
  auto* total = dynamic_cast<DuiLib::CLabelUI*>(row->FindSubControl(L"TotalCount"));
  ASSERT_TRUE(current && total);
  for (int count : {0, 1, 4, 5, 7, 9, 11, 21, 22, 47, 100, 1234567}) {
    ShowCountText(current, count);
    ShowCountText(total, count);
    m_bar->GetPaintManager().Paint();
    EXPECT_FALSE(current->IsTextShortened()) << "the chapter's count " << count << " is shortened in "
                                             << current->GetFixedWidth() << " px";
    EXPECT_FALSE(total->IsTextShortened()) << "the total " << count << " is shortened in " << total->GetFixedWidth()
                                           << " px";
  }
}

TEST_F(ListBarDlgTest, WithoutAChapterTheCloudSourceShowsItsChapterPanelOnly) {
  EXPECT_TRUE(Named<CListBarCloudExpandButton>(L"zvcloudres")->IsExpanded());
  EXPECT_TRUE(m_bar->Find(L"zvclondselectchapter")->IsVisible());
  EXPECT_FALSE(m_bar->Find(L"zvcloudreslist")->IsVisible());
}

// What the bar shows when it opens: the question rows only with the question module, the VR row only with
// the VR player installed or on the outside course source, and the cloud source opened with no chapter kept.
TEST_F(ListBarDlgTest, TheBarOpensWithTheRowsItsModulesAllowAndTheCloudOpenWithoutAChapter) {
  const struct {
    const char* what;
    const char* questionModule;  // the module document's Visible, or null for no document
    bool vrPlayer;
    bool vexa;
    const wchar_t* chapter;  // the kept chapter guid, when not the course source's own
    bool questions;
    bool vr;
    bool cloudOpen;
  } kCases[] = {
      {"as installed", nullptr, false, false, L"", true, false, true},
      {"questions switched off", "false", false, false, L"", false, false, true},
      {"questions switched on", "true", false, false, L"", true, false, true},
      {"the VR player installed", nullptr, true, false, L"", true, true, true},
      {"a chapter kept", nullptr, false, false, L"G1", true, false, false},
      {"the outside course source", nullptr, false, true, nullptr, true, true, false},
  };
  CAppSettings& settings = *GetAppSettings();
  const std::filesystem::path modules = ToFsPath(JoinPath(settings.GetSettingDirectory(), L"ModuleVisible.xml"));
  const std::filesystem::path vrPlayer = ToFsPath(GetAppDirectoryWithSlash() + L"vrversion.dat");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Chosen while the bar is open, which takes the chapter it announces as an open bar does.
    if (c.vexa || IsVexaSource()) UseCourseSource(c.vexa);
    CloseBar();
    std::filesystem::remove(modules);
    if (c.questionModule) {
      std::ofstream(modules) << "<Config><ModuleLists><Module_Question><Visible>" << c.questionModule
                             << "</Visible></Module_Question></ModuleLists></Config>";
    }
    settings.LoadModuleVisibleXml();
    std::filesystem::remove(vrPlayer);
    if (c.vrPlayer) std::ofstream(vrPlayer) << "1.0";
    if (c.chapter) settings.WriteString(setting::kChapterGuid, c.chapter);
    ASSERT_NO_FATAL_FAILURE(OpenBar());
    EXPECT_EQ(Named<CListBarCloudExpandButton>(L"zvcloudres")->IsExpanded(), c.cloudOpen);
    m_bar->Find(L"zvcloudreslist")->SetVisible(true);  // the rows show only inside their shown list
    for (const wchar_t* row : {L"QuestionElement", L"CoursewareObjectsElement"}) {
      EXPECT_EQ(m_bar->Find(row)->IsVisible(), c.questions) << row;
    }
    EXPECT_EQ(m_bar->Find(L"VRElement")->IsVisible(), c.vr);
  }
  std::filesystem::remove(modules);
  settings.LoadModuleVisibleXml();
  std::filesystem::remove(vrPlayer);
  UseCourseSource(false);
  settings.WriteString(setting::kChapterGuid, L"");
}

// Once its window has gone the bar reaches none of the controls it had: announcements, logins and the calls
// of the explorer and the upload windows find a bar without controls, its rows ask the cloud nothing more,
// a file announced still counts in the catalogue, and a window made again is arranged by its first chapter.
// The program's notices show in the toast window the bar makes as it is built: without one, every notice of the
// frame and the panel went nowhere.
TEST_F(ListBarDlgTest, TheBarMakesTheProgramsToastWindowSoItsNoticesShow) {
  CToast* toast = CToast::Existing();
  ASSERT_NE(toast, nullptr) << "the bar made no toast";
  ASSERT_NE(toast->GetHWND(), nullptr) << "the toast has no window";
  ShowToast(L"A notice", false, 2000);
  EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(toast->GetHWND()); })) << "the notice did not show";
  toast->HideToast();
}

TEST_F(ListBarDlgTest, AfterItsWindowGoesTheBarReachesNoneOfItsControlsAndANewWindowStartsAfresh) {
  const std::wstring section = Utf8ToWide(cloudsim::ResourceListsModule::kSectionOne);
  const std::string later = cloudsim::ResourceListsModule::kChapterTwo;
  SetCurrentChapter(section, L"Chapter", 1);
  AnnounceChapter(section, 1);
  ASSERT_EQ(m_bar->CurrentKind(), 1) << "the courseware row was opened";
  IListBarAccess* access = Group().ListBar();
  ASSERT_EQ(access, m_bar);
  CloseBar();
  EXPECT_EQ(m_bar->Find(L"zvcloudres"), nullptr) << "the controls went with their window";

  AnnounceChapter(Utf8ToWide(later), 1);
  BroadcastEvent(event_id::kLoginStateChanged, 1, 0);
  BroadcastEvent(event_id::kLoggedOut, 0, 0);
  access->MarkCurrentItem(true);
  access->Refresh();
  access->ResetSearchButtons();
  m_bar->OpenKobbinCategory(103);
  m_bar->CollapseExpanded();
  const std::wstring clip = (Root() / "clip.mp4").wstring();
  CByteStream added(1024);
  added.WriteInt(50002);
  added.WriteWString(L"Clip");
  added.WriteWString(clip);
  BroadcastStreamEvent(&added, event_id::kListBarStream);
  EXPECT_EQ(access->CurrentKind(), 0);
  ASSERT_NE(m_bar->Catalogue().FindLocalCategory(L"本地视频"), nullptr);
  EXPECT_EQ(m_bar->Catalogue().FindLocalCategory(L"本地视频")->front().name, clip);
  // A row still listening would ask for the later chapter's counts; give it the time an answer takes.
  const auto waited = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  PumpUntil([&] { return std::chrono::steady_clock::now() > waited; });
  for (const cloudsim::RecordedRequest& request : m_server.Requests()) {
    EXPECT_EQ(request.target.find(later), std::string::npos) << "asked after the bar went: " << request.target;
  }

  ASSERT_NO_FATAL_FAILURE(OpenBar());
  AnnounceChapter(section, 1);
  EXPECT_TRUE(Named<CListBarCloudExpandButton>(L"zvcloudres")->IsExpanded());
  EXPECT_TRUE(m_bar->Find(L"zvcloudreslist")->IsVisible());
  EXPECT_EQ(m_bar->CurrentKind(), 1) << "the new window's first chapter opened the first cloud row again";
  access->MarkCurrentItem(false);
}

TEST_F(ListBarDlgTest, TheFirstChapterOpensTheFirstCloudCategoryALaterOneNothingWhileTheExplorerShows) {
  auto* localButton = Named<CListBarLocalExpandButton>(L"zvlocalres");
  m_manager.SendNotify(localButton, L"click");
  ASSERT_TRUE(localButton->IsExpanded());
  CByteStream stream(1024);
  stream.WriteWString(L"" + Utf8ToWide(cloudsim::ResourceListsModule::kSectionOne));
  stream.WriteWString(L"Chapter");
  stream.WriteInt(1);
  stream.position = 0;
  SetCurrentChapter(Utf8ToWide(cloudsim::ResourceListsModule::kSectionOne), L"Chapter", 1);  // kept, not announced
  BroadcastStreamEvent(&stream, event_id::kChapterChanged);
  EXPECT_FALSE(localButton->IsExpanded());
  EXPECT_TRUE(Named<CListBarCloudExpandButton>(L"zvcloudres")->IsExpanded());
  EXPECT_FALSE(m_bar->Find(L"zvclondselectchapter")->IsVisible());
  EXPECT_TRUE(m_bar->Find(L"zvcloudreslist")->IsVisible());
  EXPECT_EQ(m_bar->CurrentKind(), 1) << "the first visible cloud row, the courseware, was opened";
  EXPECT_TRUE(Group().IsShown());
  Group().SetTitle(L"untouched");
  BroadcastStreamEvent(&stream, event_id::kChapterChanged);
  EXPECT_EQ(Group().GetTitleText().Str(), L"untouched") << "no category was opened again";
}

// A list the program opens by itself, with no row clicked, heads the panel with its kind's name as the bar's row
// for that kind shows it: the cloud's own row, or for a media kind, which the cloud's row sums with the others,
// the local row of that kind.
TEST_F(ListBarDlgTest, AListTheProgramOpensIsNamedAsTheBarsRowOfItsKind) {
  const struct {
    int kind;
    const wchar_t* row;
  } kRows[] = {{1, L"CourseElement"}, {2, L"Local1"}, {3, L"Local2"}, {4, L"Local3"},
               {5, L"Local4"},        {6, L"QuestionElement"}, {7, L"CoursewareObjectsElement"}};
  for (const auto& [kind, rowName] : kRows) {
    const SCloudQuery* query = CloudQueryOf(kind);
    ASSERT_NE(query, nullptr) << kind;
    auto* row = dynamic_cast<DuiLib::CContainerUI*>(m_bar->Find(rowName));
    ASSERT_NE(row, nullptr) << "the bar has no row " << rowName;
    const DuiLib::CControlUI* shown = row->FindSubControl(L"ContentBtn");
    ASSERT_NE(shown, nullptr) << rowName;
    EXPECT_EQ(DuiLib::CLanguage::GetText(query->title).Str(), shown->GetText().Str()) << "kind " << kind;
  }
}

TEST_F(ListBarDlgTest, LoggingOutPutsTheDrivesLoginPanelBack) {
  m_user.userId = 77;
  auto* drive = Named<CListBarKobbinExpandButton>(L"zvkobbinres");
  drive->Expand(true);
  ASSERT_TRUE(m_bar->Find(L"zvkobbinreslist")->IsVisible());
  EXPECT_FALSE(m_bar->Find(L"zvkobbinlogin")->IsVisible());
  m_user.userId = 0;
  BroadcastEvent(event_id::kLoggedOut, 0, 0);
  EXPECT_TRUE(m_bar->Find(L"zvkobbinlogin")->IsVisible());
  EXPECT_FALSE(m_bar->Find(L"zvkobbinreslist")->IsVisible());
  EXPECT_TRUE(drive->IsExpanded());
}

// A login while the drive shows its login panel reopens the drive with its lists and shuts the other sources
// and the explorers; a source left shut stays shut.
TEST_F(ListBarDlgTest, LoggingInReopensTheExpandedDriveWithItsListsAndShutsTheRest) {
  m_user.userId = 0;
  auto* drive = Named<CListBarKobbinExpandButton>(L"zvkobbinres");
  auto* local = Named<CListBarLocalExpandButton>(L"zvlocalres");
  auto* school = Named<CListBarSchoolExpandButton>(L"zvschoolres");
  drive->Expand(true);
  local->Expand(true);
  ASSERT_TRUE(m_bar->Find(L"zvkobbinlogin")->IsVisible());
  Group().ShowWindow(true, true);
  m_user.userId = 77;
  BroadcastEvent(event_id::kLoginStateChanged, 1, 0);
  EXPECT_TRUE(drive->IsExpanded());
  EXPECT_FALSE(m_bar->Find(L"zvkobbinlogin")->IsVisible());
  EXPECT_TRUE(m_bar->Find(L"zvkobbinreslist")->IsVisible());
  EXPECT_FALSE(local->IsExpanded());
  EXPECT_FALSE(school->IsExpanded()) << "a shut source is not opened by a login";
  EXPECT_FALSE(Group().IsShown());
}

// The school source shows what the teacher's account allows: the login panel logged out, the school choice
// without a school, the school's rows for a member, and for a guest of the first school's library the school
// box, which explains, while the source stays shut.
TEST_F(ListBarDlgTest, TheSchoolSourceOpensByTheTeachersAccountAndAGuestGetsTheSchoolBoxInstead) {
  constexpr int64_t kSchool = 9;
  const struct {
    const char* who;
    uint32_t user;
    bool hasSchool;
    int32_t role;
    const wchar_t* shown;  // the one section control shown, or null for the school's lists
    bool expanded;
    bool box;
  } kCases[] = {
      {"logged out", 0, true, 1, L"zvSchoollogin", true, false},
      {"without a school", 7, false, 1, L"zvSchoolChose", true, false},
      {"a member", 7, true, 1, nullptr, true, false},
      {"a guest", 7, true, 2, L"", false, true},
  };
  CZVCloudUser& session = *GetCloudUserService();
  auto* school = Named<CListBarSchoolExpandButton>(L"zvschoolres");
  ASSERT_NE(school, nullptr);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.who);
    school->Expand(false);
    m_user.userId = c.user;
    session.schools.clear();
    session.libraryAuthorizations.Clear();
    if (c.hasSchool) {
      session.schools[kSchool] = L"School";
      session.libraryAuthorizations.Put(kSchool, CLibraryAuthorization{0, c.role, kSchool});
    }
    int boxMode = -1;
    if (c.box) {
      InsideTheLoop([&] {
        HWND box = OpenBox(L"SelectSchoolMsgBox");
        ASSERT_NE(box, nullptr);
        boxMode = CSelectSchoolMsgBoxUI::GetInstance()->Mode();
        ClickControl(box, L"closeBtn");
      });
    }
    m_manager.SendNotify(school, L"click");
    EXPECT_EQ(school->IsExpanded(), c.expanded);
    EXPECT_EQ(boxMode, c.box ? 2 : -1);
    for (const wchar_t* name : {L"zvSchoollogin", L"zvSchoolChose", L"zvschoolreslist"}) {
      const bool expected = c.shown ? std::wstring(c.shown) == name : std::wstring(name) == L"zvschoolreslist";
      EXPECT_EQ(m_bar->Find(name)->IsVisible(), expected) << name;
    }
  }
  session.schools.clear();
  session.libraryAuthorizations.Clear();
}

TEST_F(ListBarDlgTest, TheSchoolChoiceWritesTheSchoolPagesCode) {
  auto* choice = Named<CListBarSchoolChoseLayout>(L"zvSchoolChose");
  m_bar->GetPaintManager().SendNotify(choice->FindSubControl(L"btnSchoolChose"), L"click");
  EXPECT_EQ(choice->kind, kSchoolChoicePageCode);
  EXPECT_EQ(m_bar->CurrentKind(), kSchoolChoicePageCode);
}

TEST_F(ListBarDlgTest, AnAddedLocalFileCountsOnItsRowAndBadAnnouncementsNothing) {
  auto* local = Named<CPavletListUI>(L"zvlocalreslist");
  auto* video = dynamic_cast<CListLocalItem*>(local->FindItemByUserData(L"本地视频"));
  ASSERT_NE(video, nullptr);
  const std::wstring clip = (Root() / "clip.mp4").wstring();
  const struct {
    int32_t type;
    const wchar_t* path;
    int count;
  } kCases[] = {{50002, L"", 0}, {49999, clip.c_str(), 0}, {50010, clip.c_str(), 0}, {50002, clip.c_str(), 1}};
  for (const auto& c : kCases) {
    CByteStream added(1024);
    added.WriteInt(c.type);
    added.WriteWString(L"Clip");
    added.WriteWString(c.path);
    BroadcastStreamEvent(&added, event_id::kListBarStream);
    EXPECT_EQ(video->GetResourceCount(), c.count) << c.type << " " << c.path;
  }
  EXPECT_EQ(m_bar->Catalogue().FindLocalCategory(L"本地视频")->front().title, L"Clip");
}

TEST_F(ListBarDlgTest, ARightClickOnALocalFileCategoryOpensItsMenuAndOnExercisesNone) {
  auto* local = Named<CPavletListUI>(L"zvlocalreslist");
  auto* exercises = local->FindItemByUserData(L"基础习题");
  m_bar->GetPaintManager().SendNotify(exercises, L"itemrclick");
  EXPECT_EQ(m_bar->CurrentKind(), 57);
  EXPECT_EQ(FindWindow(L"MenuUI", nullptr), nullptr) << "exercises get no menu";
  m_bar->GetPaintManager().SendNotify(local->FindItemByUserData(L"本地视频"), L"itemrclick");
  HWND menu = FindWindow(L"MenuUI", nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(IsWindowVisible(menu));
}

TEST_F(ListBarDlgTest, EveryTextAndImageOfTheBarIsShippedInBothLanguages) {
  for (const wchar_t* language : {L"zh_CN", L"en_US"}) {
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", language));
    DuiLib::CResourceMisses::Clear();
    CloseBar();
    ASSERT_NO_FATAL_FAILURE(OpenBar());
    for (const wchar_t* source : {L"zvlocalres", L"zvkobbinres", L"zvschoolres"}) {
      Named<CListBarSourceButton>(source)->Expand(true);
    }
    orva::win::CaptureWindow(m_bar->GetHWND());
    EXPECT_EQ(DuiLib::CResourceMisses::List(), std::vector<std::wstring>{}) << language;
    EXPECT_FALSE(Named<CListBarCloudExpandButton>(L"zvcloudres")->GetText().IsEmpty());
  }
}

}  // namespace
}  // namespace orva::test
