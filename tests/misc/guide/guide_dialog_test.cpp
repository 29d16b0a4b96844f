// The course guide against the resource platform of cloudsim, on its real
// skins: the first start reads both course sources and preselects the first
// grade; the teacher walks grade, subject, edition and sub-edition to the
// chapters and completes with a section, which the program then holds and the
// settings keep; a cleared "keep" box keeps nothing; a reopened guide restores
// the saved course without asking; chapter levels of 16 and 17 chapters; the
// tab bar's places; the guide shut with its requests out; the keys that must
// not close it; a guide that opens itself without the cloud, which says so
// once below the deck, and the retries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/controls/option_button_controls.h"
#include "app/controls/slider_tab_layout.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/ui_language.h"
#include "core/events/event_bus.h"
#include "core/events/event_delegate.h"
#include "core/events/event_ids.h"
#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "misc/guide/guide_dialog_ui.h"
#include "misc/guide/guide_window_opener.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/language.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/dui/resource_misses.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/misc/run_folder_skins.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/frame_png.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;
using Lists = cloudsim::ResourceListsModule;

// Requests the server recorded are looked up by these paths. The first carries a patternPath that
// tells a root reading from a grade's levels, the second a category that spells out the whole
// chosen course.
constexpr const char* kRelations = "/v0.6/categories/relations";
constexpr const char* kMaterials = "/v0.6/teachingmaterials/actions/query";
constexpr SSettingKey kOfflineNoticeShown{L"config", L"OfflineNoticeShown", L""};

// Counts the chapter changes the program announces.
struct SChapterAnnouncements {
  // The bus gets a delegate bound to this object's address, so an instance must stay where it was
  // constructed until its destructor has run.
  SChapterAnnouncements() {
    CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged, MakeEventDelegate(this, &SChapterAnnouncements::On));
  }
  // Unsubscribing names the same object and method as the constructor did. Without it the bus
  // would keep a delegate to a local that ends with its test.
  ~SChapterAnnouncements() {
    CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged,
                                          MakeEventDelegate(this, &SChapterAnnouncements::On));
  }
  bool On(SEventRecord*) {
    ++count;
    return true;
  }
  // Counts from construction on, so a test notes the value just before the step it checks and
  // compares the difference.
  int count = 0;
};

// A test first decides what the cloud does, with Serve() or a dead host, then opens the guide and
// clicks through it. Answers, slides and closing happen in the message loop, so the steps that
// depend on them sit behind PumpUntil.
class GuideDialogTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    // A fatal failure here makes gtest skip the test body, so no test runs without its skins;
    // TearDown still runs.
    ASSERT_TRUE(UseTheRunFoldersSkins(L"zh_CN"));
    // The text is looked up at each call and copied into a wstring, so callers hold no pointer
    // into the language table.
    SetInterfaceTextSource([](int id) { return std::wstring(DuiLib::CLanguage::GetText(id).GetData()); });
    // The content source is on by default. A test that wants it off sets 0 after this and before
    // the guide opens, because opening sends the root requests.
    GetAppSettings()->vexaEnabled = 1;
    // The frame gets the same 1280 by 800 that Open() hands to the guide as its rectangle.
    MoveWindow(m_frame.Window(), 0, 0, 1280, 800, FALSE);
  }
  void TearDown() override {
    // Existing() is asked because GetInstance() would make a guide just to destroy it. Destroying
    // the window is what ends the guide, and a test that stopped halfway would otherwise pass its
    // guide on to the next one. It goes before the base class takes down its own part.
    if (CGuideDialogUI* guide = CGuideDialogUI::Existing()) {
      if (guide->GetHWND() != nullptr) DestroyWindow(guide->GetHWND());
    }
    CloudEngineTest::TearDown();
  }
  // Call this before the guide opens, or before a retry is clicked. With 0 the module serves its
  // own small book, two chapters of which the first has one section; 17 gives a first level of
  // seventeen.
  void Serve(int chapters = 0) {
    auto lists = std::make_unique<Lists>();
    lists->SetChapterCount(chapters);
    m_server.Add(std::move(lists));
    PlatformHosts().lcHost = ServerHost();
  }
  CGuideDialogUI& Open(bool reopened) {
    CGuideDialogUI* guide = CGuideDialogUI::GetInstance();
    // The second argument goes with the last: 0 for a guide the teacher reopens, 1 for one opened
    // at start.
    guide->Open(m_frame.Window(), reopened ? 0 : 1, RECT{0, 0, 1280, 800}, reopened);
    // EXPECT is used since ASSERT cannot stand in a function that returns a value. Waiting for the
    // end of loading also works with a dead host, where the failed reading ends it. The returned
    // reference is good until the guide's window is destroyed.
    EXPECT_NE(guide->GetHWND(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !guide->IsLoading(); }));
    return *guide;
  }
  static DuiLib::CControlUI* Control(CGuideDialogUI& guide, const wchar_t* name) {
    return guide.GetPaintManager().FindControl(name);
  }
  // The course option of `code` in the list `name`.
  static CAutoResizeOptionUI* Option(CGuideDialogUI& guide, const wchar_t* name, const char* code) {
    // A list that is not found gives null here too, because FindOption takes a null control.
    return FindOption(Control(guide, name), Utf8ToWide(code));
  }
  // Searches depth first and returns the first option whose stored code matches, not its visible
  // caption. A null control fails both casts and so yields null.
  static CAutoResizeOptionUI* FindOption(DuiLib::CControlUI* at, const std::wstring& code) {
    // An option ends its branch whether it matches or not, so nothing inside an option is
    // searched.
    if (auto* option = dynamic_cast<CAutoResizeOptionUI*>(at)) return option->GetTextString() == code ? option : nullptr;
    auto* box = dynamic_cast<DuiLib::CContainerUI*>(at);
    for (int i = 0; box != nullptr && i < box->GetCount(); ++i) {
      if (CAutoResizeOptionUI* found = FindOption(box->GetItemAt(i), code)) return found;
    }
    return nullptr;
  }
  // Collects the chapter options in the order of the control tree, so index 0 is the first
  // chapter. Pages of a slider that are not in front count as well: with seventeen chapters the
  // result holds 17, not 14.
  static std::vector<CAutoHideOptionUI*> Chapters(DuiLib::CControlUI* at) {
    std::vector<CAutoHideOptionUI*> found;
    if (auto* option = dynamic_cast<CAutoHideOptionUI*>(at)) found.push_back(option);
    auto* box = dynamic_cast<DuiLib::CContainerUI*>(at);
    for (int i = 0; box != nullptr && i < box->GetCount(); ++i) {
      for (CAutoHideOptionUI* option : Chapters(box->GetItemAt(i))) found.push_back(option);
    }
    return found;
  }
  // A click as the mouse gives it: the option selects itself first.
  static void Click(DuiLib::CControlUI* control) {
    // The assertions end Click() alone and the calling test runs on, so a failed click may be
    // followed by further failures that come from it.
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->Activate()) << WideToUtf8(control->GetName().GetData());
  }
  // The picture is for people to look at: the check covers writing the file, not what it shows.
  static void Capture(HWND window, const std::string& name) {
    const fs::path file = ToolsFolder() / "captures" / "misc-guide" / (name + ".png");
    EXPECT_TRUE(SaveFramePng(orva::win::CaptureWindow(window), file)) << name;
  }
  // One miss per line, so a comparison with the empty string prints the missing resources by name
  // when it fails.
  static std::wstring Misses() {
    std::wstring misses;
    for (const std::wstring& miss : DuiLib::CResourceMisses::List()) misses += miss + L"\n";
    return misses;
  }
  // A book of chapters given as (guid, parent) rows, the book itself "book".
  static std::unique_ptr<CChapterTree> Book(const std::vector<std::pair<std::string, std::string>>& rows) {
    // The JSON is put together by hand and nothing is escaped, so guids must hold no quotes or
    // backslashes. The row ("unit", "book") becomes an item with identifier and title "unit" under
    // the book itself.
    std::string answer = "{\"total\":" + std::to_string(rows.size()) + ",\"items\":[";
    for (size_t i = 0; i < rows.size(); ++i) {
      // The std::string in the middle turns the sum into string concatenation; two bare literals
      // could not be added.
      answer += (i ? "," : "") + std::string("{\"teaching_material\":\"book\",\"identifier\":\"") + rows[i].first +
                "\",\"title\":\"" + rows[i].first + "\",\"parent\":\"" + rows[i].second + "\"}";
    }
    // The caller owns the tree, and nodes taken from it, such as Root(), are good just as long as
    // it lives.
    auto tree = std::make_unique<CChapterTree>();
    EXPECT_EQ(tree->ParseChapters(answer + "]}"), 1);
    return tree;
  }
  static CProfileFile ConfigFile() { return CProfileFile(ProgramPath(L"Setting\\Config.ini")); }
  // A missing key reads as empty, so a check against L"" does not tell a deleted entry from one
  // written empty.
  static std::wstring Config(const SSettingKey& key) { return ConfigFile().GetString(key.section, key.key, L""); }
  static void SetConfig(const SSettingKey& key, const std::wstring& value) {
    ConfigFile().WriteString(key.section, key.key, value);
  }
  // The root readings of the two sources, not the levels below a grade.
  std::vector<std::string> RootPatterns() const {
    std::vector<std::string> patterns;
    for (const auto& request : m_server.RequestsTo(kRelations)) {
      // The slash makes the difference: "K12" is a root reading and is kept, "K12/$ON020100" asks
      // for the levels of a grade and is left out.
      const std::string pattern = request.Query("patternPath");
      if (pattern.find('/') == std::string::npos) patterns.push_back(pattern);
    }
    std::sort(patterns.begin(), patterns.end());  // both are out at once, in either order
    return patterns;
  }
  size_t Asked(const char* path) const { return m_server.RequestsTo(path).size(); }
  static std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }
  // The result is in screen coordinates, which the tests compare directly with the frame rectangle
  // they passed to the guide.
  static RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }
  // RECT has neither a comparison nor a printout that gtest could use; a vector of its four sides
  // has both.
  static std::vector<LONG> Sides(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
  // Walks the first grade's course down to its chapters and waits for the first chapter page.
  void WalkToTheChapters(CGuideDialogUI& guide) {
    // No grade is clicked, so the guide must have come up with the first grade preselected. Each
    // choice enables the list after it, and the sub-edition asks for the book.
    Click(Option(guide, L"CourseCourse", "$SB0100"));
    Click(Option(guide, L"CourseEdition", "$E001000"));
    Click(Option(guide, L"CourseSubEdition", "$E001001"));
    // The guide turns to the chapter page by itself. Waiting for the slide to end as well keeps
    // the next click from landing in the middle of it. A failure here returns to the test, which
    // then runs on.
    ASSERT_TRUE(PumpUntil([&] { return guide.CurrentPage() == 1 && !guide.Pages()->IsSliding(); }))
        << "the chapters' tip did not move on to the first chapter page";
  }

  // As a member of the fixture the frame outlives TearDown, so the guide's parent window is still
  // there when the guide is destroyed.
  CEventBusFrame m_frame;
};

TEST_F(GuideDialogTest, AFirstStartReadsBothSourcesAndPreselectsTheFirstGradeWithItsSubjects) {
  Serve();
  CGuideDialogUI& guide = Open(false);
  EXPECT_EQ(RootPatterns(), (std::vector<std::string>{"K12", "Vexa"})) << "the school and the content source at once";
  // The school's answer held no levels below the first grade: the guide asked for them.
  EXPECT_EQ(m_server.RequestsTo(kRelations).back().Query("patternPath"), "K12/$ON020100");
  CAutoResizeOptionUI* first = Option(guide, L"CourseGrade", "$ON020100");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsSelected());
  EXPECT_EQ(guide.SelectedOption(0), first);
  CAutoResizeOptionUI* subject = Option(guide, L"CourseCourse", "$SB0100");
  ASSERT_NE(subject, nullptr);
  EXPECT_FALSE(subject->IsSelected());
  EXPECT_TRUE(subject->IsEnabled());
  for (auto [list, code] : {std::pair{L"CourseEdition", "$E001000"}, std::pair{L"CourseSubEdition", "$E001001"}}) {
    CAutoResizeOptionUI* option = Option(guide, list, code);
    ASSERT_NE(option, nullptr) << code;
    EXPECT_FALSE(option->IsEnabled()) << code << " is listed but disabled until its level is reached";
  }
  // Preselecting a grade is no choice yet, so no course record has been written.
  EXPECT_EQ(Config(setting::kCourseRecord), L"");
  EXPECT_EQ(guide.CurrentStep(), 0);
  EXPECT_FALSE(Control(guide, L"NextStep")->IsEnabled());
  // With the content source on, every phase block is 195 wide.
  for (const wchar_t* phase : {L"$ON020000", L"$ON030000", L"$ON040000", L"$ON060000"}) {
    auto* block = Control(guide, (std::wstring(L"GradeBlock") + phase).c_str());
    ASSERT_NE(block, nullptr) << WideToUtf8(phase);
    EXPECT_EQ(block->GetFixedWidth(), 195) << WideToUtf8(phase);
  }
  Capture(guide.GetHWND(), "course-page");
  EXPECT_EQ(Misses(), L"");

  // The grades of the phase that shares one code: the saved visible text tells which one was chosen.
  SetConfig(setting::kGradeText, L"八年级");
  // The saved text is read while the lists are filled, so it has to be in the settings first. 八年级
  // (year eight) and 初二 (second year of junior middle school) name the same grade in two ways, so
  // comparing the strings alone would not find it.
  guide.FillOrFetchCourseLists(L"$ON040000", L"", L"", L"", false);
  CAutoResizeOptionUI* chosen = guide.SelectedOption(0);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(std::wstring(chosen->GetText().GetData()), L"初二");
  EXPECT_TRUE(chosen->IsSelected());
  EXPECT_TRUE(guide.IsSchoolSource());
}

TEST_F(GuideDialogTest, WithTheContentSourceOffOneRootRequestAndWiderPrimaryAndJuniorBlocks) {
  Serve();
  GetAppSettings()->vexaEnabled = 0;
  CGuideDialogUI& guide = Open(false);
  EXPECT_EQ(RootPatterns(), std::vector<std::string>{"K12"});
  // Four blocks of 195 make 780. With the fourth gone, 293 + 293 + 195 = 781, so the first two
  // blocks take up its room.
  EXPECT_EQ(Control(guide, L"GradeBlock$ON020000")->GetFixedWidth(), 293);
  EXPECT_EQ(Control(guide, L"GradeBlock$ON030000")->GetFixedWidth(), 293);
  EXPECT_EQ(Control(guide, L"GradeBlock$ON040000")->GetFixedWidth(), 195);
  EXPECT_EQ(Control(guide, L"GradeBlock$ON060000"), nullptr) << "the content source's phase is not read";
}

TEST_F(GuideDialogTest, AGradeOfTheContentSourceTakesItsWordIntoEveryLaterRequestAndAnotherGradeTakesItBack) {
  Serve();
  CGuideDialogUI& guide = Open(false);
  Click(Option(guide, L"CourseGrade", "$ON060200"));
  ASSERT_TRUE(PumpUntil([&] { return !guide.IsLoading(); }));
  EXPECT_FALSE(guide.IsSchoolSource());
  // A level request names source and grade without the phase between them, while the category of
  // the book query further down spells out every step.
  EXPECT_EQ(m_server.RequestsTo(kRelations).back().Query("patternPath"), "Vexa/$ON060200");
  Click(Option(guide, L"CourseCourse", "$SB6002"));
  Click(Option(guide, L"CourseEdition", "$E601000"));
  Click(Option(guide, L"CourseSubEdition", "$E601001"));
  // The page count alone could be met while a reading is still running, so the end of loading is
  // awaited too before the last request is looked at.
  ASSERT_TRUE(PumpUntil([&] { return guide.ChapterPageCount() == 1 && !guide.IsLoading(); }));
  EXPECT_EQ(m_server.RequestsTo(kMaterials).back().Query("category"), "Vexa/$ON060000/$ON060200/$SB6002/$E601000/$E601001");
  ASSERT_TRUE(PumpUntil([&] { return guide.CurrentPage() == 1 && !guide.Pages()->IsSliding(); }));
  EXPECT_TRUE(guide.ChapterPage(0)->FindSubControl(L"CustomizeCourse")->IsVisible()) << "the content source's own";

  Click(guide.ChapterPage(0)->FindSubControl(L"preStep"));
  ASSERT_TRUE(PumpUntil([&] { return guide.CurrentPage() == 0 && !guide.Pages()->IsSliding(); }));
  // This grade belongs to the school source again, so the choice has to switch both the source and
  // the word at the head of the next request.
  Click(Option(guide, L"CourseGrade", "$ON030200"));
  ASSERT_TRUE(PumpUntil([&] { return !guide.IsLoading(); }));
  EXPECT_TRUE(guide.IsSchoolSource());
  EXPECT_EQ(m_server.RequestsTo(kRelations).back().Query("patternPath"), "K12/$ON030200");
  EXPECT_EQ(guide.ReachedPages(), 1) << "a new grade leaves only the course page reached";
}

TEST_F(GuideDialogTest, TheWalkToASectionCompletesWithTheCourseKeptAndTheSectionCurrent) {
  Serve();
  SChapterAnnouncements announced;
  CGuideDialogUI& guide = Open(false);
  WalkToTheChapters(guide);
  const auto materials = m_server.RequestsTo(kMaterials);
  // One query in all shows that subject and edition sent none of their own; the book is asked for
  // when the sub-edition completes the course.
  ASSERT_EQ(materials.size(), 1u);
  EXPECT_EQ(materials[0].Query("category"), "K12/$ON020000/$ON020100/$SB0100/$E001000/$E001001");
  // The book's guid is already saved here, before the course is completed.
  EXPECT_EQ(Config(setting::kBookGuid), Utf8ToWide(Lists::kBook));
  ASSERT_EQ(guide.ChapterPageCount(), 1u);
  EXPECT_EQ(guide.ReachedPages(), 2) << "the course page and the chapter page";
  std::vector<CAutoHideOptionUI*> chapters = Chapters(guide.ChapterPage(0));
  ASSERT_EQ(chapters.size(), 2u);
  auto* create = guide.ChapterPage(0)->FindSubControl(L"onCreate");
  // No chapter is chosen yet, so there is nothing to complete with.
  EXPECT_FALSE(create->IsEnabled());

  Click(chapters[0]);  // the chapter with a section
  ASSERT_TRUE(PumpUntil([&] { return guide.CurrentPage() == 2 && !guide.Pages()->IsSliding(); }));
  ASSERT_EQ(guide.ChapterPageCount(), 2u);
  EXPECT_EQ(guide.ReachedPages(), 3);
  EXPECT_EQ(guide.TabCount(), 3) << "the section level's tab is the third one";
  std::vector<CAutoHideOptionUI*> sections = Chapters(guide.ChapterPage(1));
  ASSERT_EQ(sections.size(), 1u);
  Click(sections[0]);
  auto* sectionCreate = guide.ChapterPage(1)->FindSubControl(L"onCreate");
  EXPECT_TRUE(sectionCreate->IsEnabled()) << "a leaf can be taken";
  EXPECT_EQ(guide.CurrentPage(), 2) << "a leaf stays on its page";
  EXPECT_EQ(guide.ReachedPages(), 3);

  // The count is taken here so that anything announced during the walk does not enter the
  // comparison.
  const int before = announced.count;
  Click(sectionCreate);
  // Both clicks pass Activate(), so it is the guide that has to ignore the second one.
  Click(sectionCreate);
  EXPECT_EQ(announced.count, before + 1) << "the button acts once";
  EXPECT_EQ(Config(setting::kCourseRecord), L"K12/$ON020000/$ON020100/$SB0100/$E001000/$E001001");
  EXPECT_EQ(Config(setting::kDefaultSetting), L"true");
  EXPECT_EQ(Config(setting::kChapterGuid), Utf8ToWide(Lists::kSectionOne));
  EXPECT_EQ(GetCurrentChapterGuid(), Utf8ToWide(Lists::kSectionOne));
  EXPECT_TRUE(fs::exists(WideToUtf8(CCategoryTree::CachePath())));
  EXPECT_TRUE(fs::exists(WideToUtf8(CChapterTree::CachePath())));
  ASSERT_NE(GetChapterTree(), nullptr);
  EXPECT_NE(GetChapterTree()->FindNodeByGuid(Utf8ToWide(Lists::kSectionOne)), nullptr) << "the program holds the tree";
  EXPECT_EQ(CCategoryTree::Existing()->GetSubEditionCode(), L"$E001001");
  // The handle is copied while the guide is alive, because the guide object goes with its window
  // and must not be asked afterwards.
  const HWND window = guide.GetHWND();
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); })) << "the guide closes after its congratulation";
  EXPECT_EQ(CGuideDialogUI::Existing(), nullptr);
}

TEST_F(GuideDialogTest, AClearedKeepBoxDeletesTheCategoryCacheAndCompletingKeepsNothing) {
  Serve();
  CGuideDialogUI& guide = Open(false);
  WalkToTheChapters(guide);
  // The cache is written by hand so that the file surely exists; otherwise its absence after the
  // click would prove nothing.
  ASSERT_TRUE(CCategoryTree::Existing()->SaveCache());
  auto* keep = guide.ChapterPage(0)->FindSubControl(L"DefaultSetting");
  ASSERT_NE(keep, nullptr);
  EXPECT_TRUE(static_cast<DuiLib::COptionUI*>(keep)->IsSelected()) << "a fresh guide keeps the course";
  Click(keep);
  EXPECT_FALSE(guide.DefaultFlag());
  EXPECT_FALSE(fs::exists(WideToUtf8(CCategoryTree::CachePath())));
  EXPECT_EQ(Config(setting::kDefaultSetting), L"false");
  EXPECT_EQ(Config(setting::kCourseRecord), L"");
  std::vector<CAutoHideOptionUI*> chapters = Chapters(guide.ChapterPage(0));
  Click(chapters[1]);  // a chapter without sections
  Click(guide.ChapterPage(0)->FindSubControl(L"onCreate"));
  // Completing must not write back what the cleared box removed.
  EXPECT_EQ(Config(setting::kCourseRecord), L"");
  EXPECT_FALSE(fs::exists(WideToUtf8(CCategoryTree::CachePath())));
  EXPECT_EQ(GetCurrentChapterGuid(), Utf8ToWide(Lists::kChapterTwo)) << "the choice is still the program's";
}

TEST_F(GuideDialogTest, AReopenedGuideRestoresTheSavedCourseAsItsRecordSays) {
  Serve();
  {
    // The first run completes normally and leaves a saved course, chapter and caches for the
    // reopened guides. The block keeps its reference from being used once that guide is gone.
    CGuideDialogUI& guide = Open(false);
    WalkToTheChapters(guide);
    Click(Chapters(guide.ChapterPage(0))[1]);
    Click(guide.ChapterPage(0)->FindSubControl(L"onCreate"));
    const HWND window = guide.GetHWND();
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
  }
  // A case gives the saved record, whether the content source is on, whether the root lists must
  // be requested again, and the grade that must end up selected. A record without a source word
  // counts as a school course.
  struct SCase {
    const wchar_t* record;
    bool contentSource;
    bool asks;
    const wchar_t* grade;
  };
  const SCase cases[] = {
      {L"K12/$ON020000/$ON020100/$SB0100/$E001000/$E001001", true, false, L"$ON020100"},
      {L"$ON020000/$ON020100/$SB0100/$E001000/$E001001", true, false, L"$ON020100"},
      {L"Vexa/$ON060000/$ON060100/$SB6001/$E600000/$E600001", false, true, L"$ON020100"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.record));
    CCategoryTree* tree = CCategoryTree::Existing();
    // The codes left in the tree by the run before are emptied, so a selected sub-edition must
    // have come from the record.
    for (auto set : {&CCategoryTree::SetSubjectCode, &CCategoryTree::SetEditionCode, &CCategoryTree::SetSubEditionCode}) {
      (tree->*set)(L"");
    }
    SetConfig(setting::kCourseRecord, c.record);
    GetAppSettings()->vexaEnabled = c.contentSource ? 1 : 0;
    // Requests of earlier openings are dropped, so RootPatterns() speaks for this opening alone.
    m_server.ClearRequests();
    CGuideDialogUI& guide = Open(true);
    EXPECT_EQ(!RootPatterns().empty(), c.asks);
    ASSERT_NE(Option(guide, L"CourseGrade", "$ON020100"), nullptr);
    EXPECT_TRUE(Option(guide, L"CourseGrade", WideToUtf8(c.grade).c_str())->IsSelected());
    if (!c.asks) {
      EXPECT_TRUE(Option(guide, L"CourseSubEdition", "$E001001")->IsSelected());
      // The steps count from the grade at 0, so 3 means that subject, edition and sub-edition are
      // all chosen.
      EXPECT_EQ(guide.CurrentStep(), 3);
      EXPECT_FALSE(IsVexaSource());
      EXPECT_EQ(guide.CurrentPage(), 1) << "the saved chapter's page is shown";
    } else {
      EXPECT_EQ(Config(setting::kCourseRecord), L"") << "a content-source record is dropped while that source is off";
    }
    EXPECT_TRUE(Control(guide, L"switchTitle")->IsVisible());
    const HWND window = guide.GetHWND();
    Click(Control(guide, L"GuideTopClose"));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
  }
}

TEST_F(GuideDialogTest, ALevelOfSixteenChaptersIsOnePageAndSeventeenArePagedByFourteen) {
  Serve(17);
  CGuideDialogUI& guide = Open(false);
  WalkToTheChapters(guide);
  DuiLib::CContainerUI* page = guide.ChapterPage(0);
  EXPECT_EQ(Chapters(page).size(), 17u);
  auto* slider = dynamic_cast<CSliderTabLayoutUI*>(page->FindSubControl(L"chapterSlider"));
  ASSERT_NE(slider, nullptr);
  // The limit for one page and the size of a page differ: 16 chapters still fit on one, while 17
  // are split into 14 and 3.
  EXPECT_EQ(slider->GetCount(), 2) << "pages of 14 and 3";
  auto* previous = page->FindSubControl(L"subPreBtn");
  auto* next = page->FindSubControl(L"subNextBtn");
  ASSERT_NE(previous, nullptr);
  EXPECT_FALSE(previous->IsEnabled());
  EXPECT_TRUE(next->IsEnabled());
  Click(next);
  EXPECT_EQ(slider->GetCurSel(), 1);
  EXPECT_TRUE(previous->IsEnabled());
  EXPECT_FALSE(next->IsEnabled());
  Capture(guide.GetHWND(), "seventeen-chapters");

  std::vector<std::pair<std::string, std::string>> sixteen;
  for (int i = 0; i < 16; ++i) sixteen.emplace_back("c" + std::to_string(i), "book");
  const std::unique_ptr<CChapterTree> book = Book(sixteen);
  // The page is built directly from a local tree, without a request, so the tree must live as long
  // as the page is used here.
  guide.BuildChapterPage(book->Root(), L"");
  EXPECT_EQ(guide.ChapterPageCount(), 1u) << "the first level's page is used again";
  EXPECT_EQ(Chapters(page).size(), 16u);
  // The page is the same control but its content was built anew, so the slider is looked up again
  // and the earlier pointer is not used.
  slider = dynamic_cast<CSliderTabLayoutUI*>(page->FindSubControl(L"chapterSlider"));
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->GetCount(), 1);
  EXPECT_EQ(page->FindSubControl(L"subPreBtn"), nullptr) << "no pager row";
}

TEST_F(GuideDialogTest, TheTabBarSharesItsWidthAmongThreeTabsAndAmongFourOnADeeperLevel) {
  Serve();
  CGuideDialogUI& guide = Open(false);
  ASSERT_EQ(guide.TabCount(), 3);
  // A third of the 890 wide bar is 296, and each tab starts 23 before its neighbour ends: 0, 273,
  // 546. The last tab runs on to 890 and takes up what the overlaps leave.
  const RECT three[] = {{0, 0, 296, 48}, {273, 0, 569, 48}, {546, 0, 890, 48}};
  for (int i = 0; i < 3; ++i) {
    const RECT at = guide.TabRect(i);
    EXPECT_EQ(std::vector<LONG>({at.left, at.top, at.right, at.bottom}),
              std::vector<LONG>({three[i].left, three[i].top, three[i].right, three[i].bottom}))
        << "tab " << i;
  }
  // A third chapter level: the chain of sections goes one deeper than cloudsim's book.
  WalkToTheChapters(guide);
  Click(Chapters(guide.ChapterPage(0))[0]);
  ASSERT_TRUE(PumpUntil([&] { return guide.CurrentPage() == 2 && !guide.Pages()->IsSliding(); }));
  guide.GoToPage(2, true, true, false);
  EXPECT_EQ(guide.TabCount(), 3);
  // "part" has "unit" above it and "leaf" below, so its page is the third chapter level and needs
  // a fourth tab.
  const std::unique_ptr<CChapterTree> deeper = Book({{"unit", "book"}, {"part", "unit"}, {"leaf", "part"}});
  const CChapterNode* part = deeper->FindNodeByGuid(L"part");
  guide.BuildChapterPage(part, L"");
  guide.GoToPage(3, false, true, false);
  ASSERT_EQ(guide.TabCount(), 4);
  // The same rule with four tabs: 890 / 4 gives 222, less 23 makes steps of 199, so they start at
  // 0, 199, 398 and 597 and the last again ends at 890.
  const RECT four[] = {{0, 0, 222, 48}, {199, 0, 421, 48}, {398, 0, 620, 48}, {597, 0, 890, 48}};
  for (int i = 0; i < 4; ++i) {
    const RECT at = guide.TabRect(i);
    EXPECT_EQ(std::vector<LONG>({at.left, at.right}), std::vector<LONG>({four[i].left, four[i].right})) << "tab " << i;
  }
  // Back on the course page with another grade, the bar is the three base tabs again.
  guide.GoToPage(0, false, false, false);
  Click(Option(guide, L"CourseGrade", "$ON030200"));
  // The new grade takes the deeper tabs away within the click itself; no pumping is needed before
  // the check.
  EXPECT_EQ(guide.TabCount(), 3);
  EXPECT_EQ(guide.ReachedPages(), 1);
}

TEST_F(GuideDialogTest, AGuideShutWithBothRootRequestsOutHearsNoAnswerAndTheTreeStaysAsItWas) {
  Serve();
  // GetInstance() makes the tree if there is none, so there is a root to compare with later.
  CCategoryTree* tree = CCategoryTree::GetInstance();
  const CCategoryNode* rootBefore = tree->Root();
  CGuideDialogUI* guide = CGuideDialogUI::GetInstance();
  guide->Open(m_frame.Window(), 1, RECT{0, 0, 1280, 800}, false);
  // Nothing has been pumped since opening, so no answer can have been handled yet.
  ASSERT_TRUE(guide->IsLoading());
  DestroyWindow(guide->GetHWND());
  EXPECT_EQ(CGuideDialogUI::Existing(), nullptr);
  // The result is left unchecked on purpose: the wait gives the requests time to arrive, but the
  // test does not depend on both reaching the server.
  PumpUntil([&] { return Asked(kRelations) >= 2; }, std::chrono::seconds(2));
  // The condition is never met, so this just runs the message loop for a second in which a late
  // answer could still be delivered.
  PumpUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(tree->Root(), rootBefore) << "no answer reached a parser";
}

TEST_F(GuideDialogTest, OnlyItsOwnButtonsCloseTheGuideAndAFailedReadingSaysSo) {
  // Serve() is not called and the host is a local port the test serves nothing on, so the root
  // readings fail.
  PlatformHosts().lcHost = L"127.0.0.1:1";
  CGuideDialogUI& guide = Open(false);
  ASSERT_TRUE(PumpUntil([&] { return guide.IsOfflineNoticeShown(); }));
  EXPECT_EQ(std::wstring(Control(guide, L"OfflineText")->GetText().GetData()), Text(116045));
  const HWND window = guide.GetHWND();
  // Return, Escape and space (0x20) go straight to the window procedure, and the system's close
  // command follows.
  for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}, WPARAM{0x20}}) SendMessage(window, WM_KEYDOWN, key, 0);
  SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  // A close could also be posted and handled later, so the loop runs on before the window is
  // checked.
  PumpUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_TRUE(IsWindow(window));
  // Another opening at start while the window is there changes nothing.
  const RECT before = WindowRect(window);
  // Size and reopened flag both differ from the first opening, so a guide that took either of them
  // over would show it.
  CGuideDialogUI::GetInstance()->Open(m_frame.Window(), 1, RECT{0, 0, 800, 600}, true);
  EXPECT_EQ(CGuideDialogUI::GetInstance(), &guide);
  EXPECT_EQ(guide.GetHWND(), window);
  EXPECT_TRUE(guide.IsOfflineNoticeShown());
  EXPECT_EQ(Sides(WindowRect(window)), Sides(before));
  Click(Control(guide, L"OfflineLater"));
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
}

TEST_F(GuideDialogTest, AGuideThatOpensItselfWithoutTheCloudSaysSoBelowTheDeckAndItsRetryBringsItOverTheFrame) {
  PlatformHosts().lcHost = L"127.0.0.1:1";
  const RECT frame{0, 0, 1280, 800};
  CGuideDialogUI* guide = CGuideDialogUI::GetInstance();
  guide->Open(m_frame.Window(), 1, frame, false);
  ASSERT_TRUE(PumpUntil([&] { return guide->IsOfflineNoticeShown(); }));
  EXPECT_FALSE(guide->IsShownInFull());
  const RECT notice = WindowRect(guide->GetHWND());
  EXPECT_EQ(notice.right - notice.left, CGuideDialogUI::kNoticeWidth);
  EXPECT_EQ(notice.bottom - notice.top, CGuideDialogUI::kNoticeHeight);
  // The frame's lower half starts at 400, and the whole notice has to lie between there and 800.
  EXPECT_GE(notice.top, frame.bottom / 2) << "below the deck, not over it";
  EXPECT_LE(notice.bottom, frame.bottom);
  EXPECT_EQ(Config(kOfflineNoticeShown), L"true");
  EXPECT_TRUE(Control(*guide, L"OfflineRetry")->IsEnabled());
  Capture(guide->GetHWND(), "offline-notice");

  // The host is changed before the retry is clicked, so the new reading goes to a server that
  // answers.
  Serve();
  Click(Control(*guide, L"OfflineRetry"));
  ASSERT_TRUE(PumpUntil([&] { return guide->IsShownInFull() && !guide->IsLoading(); }));
  EXPECT_FALSE(guide->IsOfflineNoticeShown());
  EXPECT_TRUE(IsWindowVisible(guide->GetHWND()));
  EXPECT_EQ(Sides(WindowRect(guide->GetHWND())), Sides(frame));
  EXPECT_NE(Option(*guide, L"CourseGrade", "$ON020100"), nullptr);
  // The failed readings went to the dead host and were not recorded here, so these two come from
  // the retry alone.
  EXPECT_EQ(RootPatterns(), (std::vector<std::string>{"K12", "Vexa"}));
}

TEST_F(GuideDialogTest, ALaterStartWithoutTheCloudBringsNoGuideAndOneThatReachesItDoes) {
  PlatformHosts().lcHost = L"127.0.0.1:1";
  // Open() is not used here: it waits for loading to end, and by then a silent guide may already
  // be gone. The handle is returned at once so that the window's first state can be checked.
  const auto openItself = [&] {
    CGuideDialogUI* guide = CGuideDialogUI::GetInstance();
    guide->Open(m_frame.Window(), 1, RECT{0, 0, 1280, 800}, false);
    return guide->GetHWND();
  };
  HWND told = openItself();
  ASSERT_TRUE(PumpUntil([&] { return CGuideDialogUI::Existing()->IsOfflineNoticeShown(); }));
  Click(Control(*CGuideDialogUI::Existing(), L"OfflineLater"));
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(told); }));

  const HWND silent = openItself();
  EXPECT_FALSE(IsWindowVisible(silent)) << "out of sight until the cloud answers";
  bool seen = false;
  // Visibility is noted on every pass of the loop, as a look after the window has gone could not
  // tell whether it had been shown.
  EXPECT_TRUE(PumpUntil([&] {
    seen = seen || (IsWindow(silent) && IsWindowVisible(silent));
    return !IsWindow(silent);
  })) << "told once, the guide goes without a word";
  EXPECT_FALSE(seen);
  EXPECT_EQ(CGuideDialogUI::Existing(), nullptr);

  Serve();
  const HWND returned = openItself();
  // Existing() may be null if the guide went away, so it is tested before it is used.
  ASSERT_TRUE(PumpUntil([&] { return CGuideDialogUI::Existing() && CGuideDialogUI::Existing()->IsShownInFull(); }));
  EXPECT_TRUE(IsWindowVisible(returned));
  EXPECT_NE(Option(*CGuideDialogUI::Existing(), L"CourseGrade", "$ON020100"), nullptr);
}

TEST_F(GuideDialogTest, TheTeachersOpeningShowsAGuideStillWaitingOutOfSight) {
  Serve();
  CGuideWindowOpener opener;
  CGuideDialogUI* guide = CGuideDialogUI::GetInstance();
  guide->Open(m_frame.Window(), 1, RECT{0, 0, 1280, 800}, false);
  ASSERT_NE(guide->GetHWND(), nullptr);
  EXPECT_FALSE(IsWindowVisible(guide->GetHWND())) << "the deck stays in sight while the cloud is asked";
  // The window exists already, so the opener's answer depends on the guide being in sight, not on
  // its handle.
  EXPECT_FALSE(opener.IsGuideWindowOpen());
  MoveWindow(m_frame.Window(), 0, 0, 1600, 900, FALSE);  // the teacher made the frame larger meanwhile
  // The guide already waiting is shown, not replaced, and it takes the rectangle given now instead
  // of the 1280 by 800 it was opened with.
  opener.ShowGuideWindow(m_frame.Window(), 0, RECT{0, 0, 1600, 900}, true);
  EXPECT_EQ(CGuideDialogUI::Existing(), guide);
  EXPECT_TRUE(IsWindowVisible(guide->GetHWND()));
  EXPECT_EQ(Sides(WindowRect(guide->GetHWND())), Sides(RECT{0, 0, 1600, 900}));
  EXPECT_TRUE(opener.IsGuideWindowOpen());
  // The readings sent before it was shown carry on and fill the lists.
  EXPECT_TRUE(PumpUntil([&] { return !guide->IsLoading(); }));
  EXPECT_NE(Option(*guide, L"CourseGrade", "$ON020100"), nullptr);
}

TEST_F(GuideDialogTest, AGuideTheTeacherOpensWithNothingReadReadsTheCoursesAndAFailedReadingOffersARetry) {
  PlatformHosts().lcHost = L"127.0.0.1:1";
  // Without a category tree there is nothing to fill the lists from, so the reopened guide has to
  // ask the cloud.
  ASSERT_EQ(CCategoryTree::Existing(), nullptr);
  CGuideDialogUI& guide = Open(true);
  EXPECT_TRUE(guide.IsShownInFull());
  EXPECT_TRUE(Control(guide, L"InitShowWindow")->IsVisible());
  EXPECT_EQ(std::wstring(Control(guide, L"InitText")->GetText().GetData()), Text(116009));
  EXPECT_TRUE(Control(guide, L"InitRetry")->IsVisible());
  EXPECT_FALSE(guide.IsOfflineNoticeShown()) << "the teacher's own guide says it where she looks";
  Capture(guide.GetHWND(), "failed-reading");

  Serve();
  Click(Control(guide, L"InitRetry"));
  // Loading alone is no sign of success, as it also ends when a reading fails; the grade option
  // shows that the lists were filled.
  ASSERT_TRUE(PumpUntil([&] { return Option(guide, L"CourseGrade", "$ON020100") != nullptr && !guide.IsLoading(); }));
  EXPECT_FALSE(Control(guide, L"InitShowWindow")->IsVisible());
}

}  // namespace
}  // namespace orva::test
