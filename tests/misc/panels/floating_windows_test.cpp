// The small windows the frame floats over the host and the slides it lays
// over itself: the add-slide bar's buttons and Alt+F4, the exercise button's
// two kinds of package and its refusal during a show, the VR package's
// description, installer and the assistant's arguments (started for real),
// the refusal while a distribution runs, the feature slides' paging and dots,
// and the chapter bar's texts and size from real trees.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/controls/toast.h"
#include "app/services/subject_tool_preview.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "cloud/current/current_chapter.h"
#include "cloud/question/local_question_peers.h"
#include "cloud/question/local_question_server.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "core/sibling/vr_dispatch_events.h"
#include "core/text/string_convert.h"
#include "misc/courseplayer/course_play_ui.h"
#include "misc/panels/add_slide_float_window.h"
#include "misc/panels/chapter_info_ui.h"
#include "misc/panels/exercises_edit_float_window.h"
#include "misc/panels/guide_window_services.h"
#include "misc/panels/introduction_dialog_ui.h"
#include "misc/panels/vr_distribute_float_window.h"
#include "misc/panels/vr_package.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/command_line.h"
#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/app/controls/box_loop.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/program_folder.h"
#include "tests/support/run_folder_skins.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

TEST(VRPackageTest, TheDescriptionGivesItsFieldsAndFewerThanSixChangeOnlyTheArchiveAndInstaller) {
  SVRPackage package;
  package.resourceType = L"2";
  package.archive = L"old.zip";
  package.installer = L"old.apk";
  EXPECT_FALSE(ReadVRDescription(L"a|b|c|d|e", package));
  EXPECT_EQ(package.archive, L"");
  EXPECT_EQ(package.installer, L"");
  EXPECT_EQ(package.resourceType, L"2");
  EXPECT_EQ(package.path, L"");

  ASSERT_TRUE(ReadVRDescription(L"C:\\vr\\p.pkg|com.x|k|1.2|-|Planets|-", package));
  EXPECT_EQ(package.path, L"C:\\vr\\p.pkg");
  EXPECT_EQ(package.name, L"com.x");
  EXPECT_EQ(package.kept, L"k");
  EXPECT_EQ(package.version, L"1.2");
  EXPECT_EQ(package.displayName, L"Planets");
  EXPECT_EQ(package.resourceType, L"2") << "no field 7 keeps the previous type";
  ASSERT_TRUE(ReadVRDescription(L"p|n|k|v|-|d|-|0", package));
  EXPECT_EQ(package.resourceType, L"0");
  EXPECT_EQ(package.archive, L"");
  ASSERT_TRUE(ReadVRDescription(L"p|n|k|v|-|d|-|1|z.zip", package));
  EXPECT_EQ(package.archive, L"z.zip");
  EXPECT_EQ(PackageFolder(L"C:\\vr\\p.pkg"), L"C:\\vr\\");
  EXPECT_EQ(PackageFolder(L"/vr/p.pkg"), L"/vr/");
  EXPECT_EQ(PackageFolder(L"p.pkg"), L"");
}

// What the assistant's splitter makes of the text, option by option.
std::map<std::wstring, std::wstring> SplitOptions(const std::wstring& arguments) {
  std::map<std::wstring, std::wstring> options;
  const std::vector<std::wstring> words = orva::win::SplitCommandLine(L"\"C:\\a b\\Relayde.exe\"" + arguments);
  for (size_t i = 1; i < words.size(); ++i) {
    const size_t equals = words[i].find(L'=');
    options[words[i].substr(0, equals)] = words[i].substr(equals + 1);
  }
  EXPECT_EQ(words.size(), 10u) << "one word per option";
  return options;
}

TEST(VRPackageTest, EveryValueReachesTheAssistantWholeWhatEverItHolds) {
  SVRPackage package;
  package.name = L"com.x";
  package.displayName = L"The \"Sun\" \\ and \\\"moons\\";
  package.version = L"1 0";
  package.path = L"D:\\les son\\p.pkg";
  package.installer = L"D:\\les son\\app.apk";
  package.resourceType = L"0";
  const std::wstring text = BuildDistributionArguments(package, L"mobile", L"zh_CN");
  EXPECT_EQ(text.rfind(L" --pkgname=\"com.x\" --pkgzhname=", 0), 0u);
  EXPECT_NE(text.find(L" --pkgver=\"1 0\"  --devtype=mobile --vrzip="), std::wstring::npos) << WideToUtf8(text);
  const auto options = SplitOptions(text);
  EXPECT_EQ(options.at(L"--pkgzhname"), package.displayName);
  EXPECT_EQ(options.at(L"--pkgver"), L"1 0");
  EXPECT_EQ(options.at(L"--devtype"), L"mobile");
  EXPECT_EQ(options.at(L"--vrzip"), L"D:\\les son.zip") << "no archive field: the installer's folder and .zip";
  EXPECT_EQ(options.at(L"--pkgdir"), L"D:\\les son");
  EXPECT_EQ(options.at(L"--apkpath"), L"D:\\les son\\app.apk");
  EXPECT_EQ(options.at(L"--lang"), L"zh_CN");
  EXPECT_EQ(options.at(L"--restype"), L"0");

  for (const wchar_t* type : {L"1", L"2"}) {
    package.resourceType = type;
    const auto whole = SplitOptions(BuildDistributionArguments(package, L"pc", L"en_US"));
    for (const wchar_t* option : {L"--vrzip", L"--pkgdir", L"--apkpath"}) {
      EXPECT_EQ(whole.at(option), package.path) << WideToUtf8(option) << " for type " << WideToUtf8(type);
    }
  }
  package.resourceType = L"0";
  package.archive = L"E:\\given.zip\\";
  EXPECT_EQ(SplitOptions(BuildDistributionArguments(package, L"mobile", L"en_US")).at(L"--vrzip"), package.archive);
}

class FloatingWindowsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseRunFolderSkins(L"en_US"));
  }
  void TearDown() override {
    g_hSlideShowWnd.store(nullptr);
    ProgramFolderTest::TearDown();
  }
  static void Click(DuiLib::WindowImplBase& window, const wchar_t* name) {
    window.GetPaintManager().SendNotify(window.GetPaintManager().FindControl(name), L"click");
  }

  CEventBusFrame m_frame;
};

TEST_F(FloatingWindowsTest, TheAddSlideBarAsksTheFrameAndAltF4ClosesTheMainWindow) {
  CAddSlideFloatWindow& bar = *CAddSlideFloatWindow::GetInstance();
  if (bar.GetHWND() == nullptr) {
    ASSERT_NE(bar.Create(m_frame.Window(), L"AddSlideWindow", WS_POPUP, 0), nullptr);
  }
  const struct {
    const wchar_t* button;
    UINT message;
    WPARAM wParam;
  } cases[] = {{L"ConnectPhone", 2027, 20}, {L"playppt", 2027, 19}};
  for (const auto& c : cases) {
    Click(bar, c.button);
    MSG asked{};
    ASSERT_TRUE(PeekMessage(&asked, m_frame.Window(), c.message, c.message, PM_REMOVE)) << WideToUtf8(c.button);
    EXPECT_EQ(asked.wParam, c.wParam);
    EXPECT_EQ(asked.lParam, 0);
  }
  SendMessage(bar.GetHWND(), WM_SYSKEYDOWN, VK_F4, 0);
  MSG closing{};
  EXPECT_TRUE(PeekMessage(&closing, m_frame.Window(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_TRUE(IsWindow(bar.GetHWND())) << "the bar itself stays";
}

struct SRecordingCoursePlay : ICoursePlayWindow {
  void ShowUrl(int kind, const std::wstring& address, int) override {
    shownKind = kind;
    shown = address;
  }
  void HideAfterInsert() override {}
  bool ShowsEditorPage() const override { return false; }
  void SetEditedQuestionPath(const std::wstring& path) override { edited = path; }
  int32_t QuestionGroup() const override { return 0; }
  std::wstring QuestionTypeLabel() const override { return {}; }
  int shownKind = 0;
  std::wstring shown;
  std::wstring edited;
};

struct SRecordingToolPreview : ISubjectToolPreview {
  void EditTool(const std::wstring& address, const std::wstring& title) override {
    addresses.push_back(address);
    titles.push_back(title);
  }
  void PreviewTool(const ModelHandle<IModel>&, const std::wstring&) override {}
  std::vector<std::wstring> addresses;
  std::vector<std::wstring> titles;
};

TEST_F(FloatingWindowsTest, TheExerciseButtonEditsAQuestionOrASubjectToolAndDuringAShowOnlyToasts) {
  const fs::path question = Home() / "lesson" / "q1.pkg";
  const fs::path tool = Home() / "lesson" / "tool.pkg";
  fs::create_directories(question);
  fs::create_directories(tool);
  std::ofstream(question / "metadata.json") << R"({"identifier": "q-1", "question_type": "$RE0201"})";
  CLocalQuestionServer server;
  SRecordingCoursePlay coursePlay;
  SRecordingToolPreview preview;
  CZVCloudLocalQuestionManager::GetInstance()->SetCoursePlayWindow(&coursePlay);
  CZVCloudLocalQuestionManager::GetInstance()->SetServer(&server);
  SubjectToolPreviewSlot::Install(&preview);
  CExercisesEditFloatWindow& button = *CExercisesEditFloatWindow::GetInstance();
  if (button.GetHWND() == nullptr) {
    ASSERT_NE(button.Create(m_frame.Window(), L"ExercisesEditWindow", WS_POPUP, 0), nullptr);
  }

  button.LoadMetadata(Utf8ToWide((question / "main.xml").string()), L"");
  EXPECT_EQ(button.QuestionIdentifier(), L"q-1");
  EXPECT_EQ(button.QuestionType(), L"$RE0201");
  EXPECT_EQ(button.CurrentQuestionFolder(), Utf8ToWide(question.string()));
  Click(button, L"exeredit");
  EXPECT_EQ(coursePlay.shownKind, ICoursePlayWindow::kEditorPage);
  EXPECT_NE(coursePlay.shown.find(L"/prepare/edit.html?"), std::wstring::npos);
  EXPECT_EQ(coursePlay.edited, Utf8ToWide(question.string()));

  button.LoadMetadata(Utf8ToWide((tool / "main.xml").string()), L"an unknown tool");
  EXPECT_TRUE(button.IsSubjectTool());
  EXPECT_EQ(button.QuestionIdentifier(), L"") << "a package without metadata leaves them empty";
  Click(button, L"ExerEdit");
  ASSERT_EQ(preview.addresses.size(), 1u);
  EXPECT_EQ(preview.titles[0], L"") << "an unknown tool keeps the preview's title";
  EXPECT_TRUE(CCoursePlayUI::GetInstance()->ShowsEditorPage());
  button.LoadMetadata(L"no folder", L"");
  EXPECT_FALSE(button.IsSubjectTool()) << "a path without a folder changes the kind only";
  EXPECT_EQ(button.CurrentQuestionFolder(), Utf8ToWide(tool.string()));

  CToast::GetInstance()->CreateToastWindow();
  g_hSlideShowWnd.store(m_frame.Window());
  coursePlay.shown.clear();
  Click(button, L"ExerEdit");
  EXPECT_EQ(coursePlay.shown, L"");
  EXPECT_EQ(preview.addresses.size(), 1u);
  EXPECT_EQ(CToast::GetInstance()->ShownText(), DuiLib::CLanguage::GetText(123027).GetData());

  SubjectToolPreviewSlot::Install(nullptr);
  CZVCloudLocalQuestionManager::GetInstance()->SetCoursePlayWindow(nullptr);
  CZVCloudLocalQuestionManager::GetInstance()->SetServer(nullptr);
}

TEST_F(FloatingWindowsTest, TheVRButtonFindsTheInstallerForTheDeviceType) {
  const fs::path folder = Home() / "vr pack";
  fs::create_directories(folder / "inner.apk");
  std::ofstream(folder / "b.apk") << "apk";
  std::ofstream(folder / "A.EXE") << "exe";
  fs::create_symlink(folder / "b.apk", folder / "a.apk");
  const std::wstring path = Utf8ToWide((folder / "p.pkg").string());
  const std::wstring description = path + L"|com.x|k|1.0|-|Planets|-|0";
  CVRDistributeFloatWindow& window = *CVRDistributeFloatWindow::GetInstance();
  ASSERT_TRUE(window.ReadPackage(description));
  EXPECT_EQ(window.Package().installer, Utf8ToWide((folder / "b.apk").string())) << "mobile by default";
  const struct {
    const wchar_t* devtype;
    std::string installer;
  } cases[] = {{L"PC", "A.EXE"}, {L"Mobile", "b.apk"}, {L"watch", ""}};
  for (const auto& c : cases) {
    GetAppSettings()->WriteString(setting::kDevType, c.devtype);
    ASSERT_TRUE(window.ReadPackage(description));
    const std::wstring expected = c.installer.empty() ? L"" : Utf8ToWide((folder / c.installer).string());
    EXPECT_EQ(window.Package().installer, expected) << WideToUtf8(c.devtype);
  }
}

TEST_F(FloatingWindowsTest, TheVRButtonStartsTheAssistantOnceAndRefusesWhileADistributionRuns) {
  fs::create_directories(Home() / "bin" / "Plugins" / "kyr");
  fs::create_symlink(RunFolder() / "bin" / "Plugins" / "kyr" / "Relayde", Home() / "bin" / "Plugins" / "kyr" / "Relayde");
  const fs::path folder = Home() / "vr";
  fs::create_directories(folder);
  CVRDistributeFloatWindow& window = *CVRDistributeFloatWindow::GetInstance();
  CToast::GetInstance()->CreateToastWindow();
  ASSERT_TRUE(window.ReadPackage(Utf8ToWide((folder / "p.pkg").string()) + L"|com.x|k|1.0|-|Say \"hi\" all|-|0"));
  EXPECT_FALSE(window.Distribute()) << "no installer for type 0";
  EXPECT_EQ(CToast::GetInstance()->ShownText(), DuiLib::CLanguage::GetText(123046).GetData());

  std::ofstream(folder / "app.apk") << "apk";
  ASSERT_TRUE(window.ReadPackage(Utf8ToWide((folder / "p.pkg").string()) + L"|com.x|k|1.0|-|Say \"hi\" all|-|0"));
  window.SetNumber(7);
  ASSERT_TRUE(window.Distribute());
  EXPECT_EQ(window.GetNumber(), 7);
  std::vector<Json::Value> records;
  ASSERT_TRUE(PumpMessagesUntil([&] { return !(records = RecordsOf("Relayde")).empty(); }));
  const Json::Value& argv = records[0]["argv"];
  ASSERT_EQ(argv.size(), 10u);
  EXPECT_EQ(argv[2].asString(), "--pkgzhname=Say \"hi\" all");
  EXPECT_EQ(argv[7].asString(), "--apkpath=" + (folder / "app.apk").string());
  EXPECT_EQ(argv[9].asString(), "--restype=0");

  VRDispatchEvents::GetInstance()->Start();
  HANDLE start = OpenEvent(EVENT_MODIFY_STATE, FALSE, kVRDispatchStartEvent);
  ASSERT_NE(start, nullptr);
  SetEvent(start);
  ASSERT_TRUE(PumpMessagesUntil(
      [] { return VRDispatchEvents::GetInstance()->State() == VRDispatchEvents::kDistributing; }));
  window.SetNumber(9);
  std::wstring title;
  InsideTheLoop([&] {
    const HWND box = OpenBox(L"MessageBox");
    ASSERT_NE(box, nullptr);
    title = InBox(box, L"title")->GetText().GetData();
    ClickControl(box, L"msgboxbtn1");
  });
  EXPECT_FALSE(window.Distribute());
  EXPECT_EQ(title, DuiLib::CLanguage::Format(13403, {7}).GetData()) << "the box names the running distribution";
  EXPECT_EQ(window.GetNumber(), 7);
  EXPECT_EQ(RecordsOf("Relayde").size(), 1u);
  CloseHandle(start);
  VRDispatchEvents::GetInstance()->Quit();
}

TEST_F(FloatingWindowsTest, TheFeatureSlidesCountElevenPagesAndPageThroughThem) {
  CIntroductionDialogUI& slides = *CIntroductionDialogUI::GetInstance();
  ASSERT_NE(slides.Create(m_frame.Window()), nullptr);
  std::vector<std::wstring> pictures(12, L"Introduction\\Default.png");
  slides.ShowPages(RECT{0, 0, 960, 540}, pictures);
  DuiLib::CPaintManagerUI& manager = slides.GetPaintManager();
  auto* row = static_cast<DuiLib::CContainerUI*>(manager.FindControl(L"sliderBtnLayout"));
  EXPECT_EQ(slides.CountedSlides(), 11);
  EXPECT_EQ(row->GetCount(), 23) << "eleven dots between spacers";
  EXPECT_EQ(row->GetFixedWidth(), 25 * 11 + 15);
  EXPECT_TRUE(slides.IsPaging());
  for (int expected : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}) {
    slides.OnPagingTimer();
    EXPECT_EQ(slides.CurrentSlide(), expected);
  }
  EXPECT_EQ(row->GetItemAt(1)->GetBkImage(), L"Introduction\\icon_green.png");
  manager.SendNotify(row->GetItemAt(7), L"click");
  EXPECT_EQ(slides.CurrentSlide(), 3);
  EXPECT_EQ(row->GetItemAt(7)->GetBkImage(), L"Introduction\\icon_green.png");
  EXPECT_EQ(row->GetItemAt(1)->GetBkImage(), L"Introduction\\icon_white.png");
  Click(slides, L"ExperienceBtn");
  EXPECT_TRUE(PumpMessagesUntil([&] { return slides.GetHWND() == nullptr; }));

  ASSERT_NE(slides.Create(m_frame.Window()), nullptr);
  slides.ShowPages(RECT{0, 0, 960, 540}, {L"Introduction\\Default.png"});
  row = static_cast<DuiLib::CContainerUI*>(slides.GetPaintManager().FindControl(L"sliderBtnLayout"));
  EXPECT_EQ(slides.CountedSlides(), 1);
  EXPECT_EQ(row->GetFixedWidth(), 40);
  EXPECT_FALSE(slides.IsPaging()) << "one slide does not page";
  Click(slides, L"closeBtn");
  EXPECT_TRUE(PumpMessagesUntil([&] { return slides.GetHWND() == nullptr; }));
}

std::string Category(const std::string& code, const std::string& title, const std::string& children = "") {
  return R"({"identifier":"g)" + code + R"(","target":{"title":")" + title + R"(","zv_code":")" + code +
         R"("},"level_items":[)" + children + "]}";
}

// Five levels below the material: M > c1 > c2 > c3 > c4 > c5.
constexpr const char* kChapters =
    R"js({"total":5,"items":[{"teaching_material":"M","title":"Unit 1","identifier":"c1","parent":"M"},)js"
    R"js({"title":"Lesson 1","identifier":"c2","parent":"c1"},{"title":"Section 1","identifier":"c3","parent":"c2"},)js"
    R"js({"title":"Step 1","identifier":"c4","parent":"c3"},{"title":"Task 1","identifier":"c5","parent":"c4"}]})js";

TEST_F(FloatingWindowsTest, TheChapterBarSpellsOutTheChoiceAndGrowsWithTheChapterPath) {
  CCategoryTree& categories = *CCategoryTree::GetInstance();
  ASSERT_TRUE(categories.ParseRelations(
      "[{\"level\":1,\"items\":[" + Category("P", "Junior", Category("G", "Grade 7")) + "]},{\"level\":2,\"items\":[" +
          Category("S", "Maths") + "]},{\"level\":3,\"items\":[" + Category("E", "Blue edition", Category("V", "Volume 1")) +
          "]}]",
      false));
  categories.SetPhaseCode(L"P");
  categories.SetGradeCode(L"G");
  categories.SetSubjectCode(L"S");
  categories.SetEditionCode(L"E");
  categories.SetSubEditionCode(L"V");
  auto chapters = std::make_unique<CChapterTree>();
  ASSERT_EQ(chapters->ParseChapters(kChapters), 1);
  AdoptChapterTree(std::move(chapters));

  CGuideWindowServices guide;
  guide.CreateChapterInfo(m_frame.Window());
  ASSERT_TRUE(guide.HasChapterInfo());
  CChapterInfoUI& bar = *CChapterInfoUI::GetInstance();
  DuiLib::CPaintManagerUI& manager = bar.GetPaintManager();
  const auto text = [&](const wchar_t* name) { return std::wstring(manager.FindControl(name)->GetText().GetData()); };
  const auto clientHeight = [&] {
    RECT client{};
    GetClientRect(bar.GetHWND(), &client);
    EXPECT_EQ(client.right, CChapterInfoUI::kWidth);
    return client.bottom;
  };
  const std::wstring dot = DuiLib::CLanguage::GetText(101000).GetData();
  EXPECT_EQ(text(L"title"), L"Junior secondary" + dot + L"Maths" + dot + L"Volume 1") << "text 116014 reads as 116012";
  EXPECT_EQ(text(L"title1"), L"Blue edition");
  EXPECT_EQ(clientHeight(), 221) << "no chapter yet";

  ASSERT_TRUE(SetCurrentChapter(L"c3", L"Section 1", 0));  // event 1001 refreshes the bar
  EXPECT_EQ(text(L"chapter"), L"Unit 1");
  EXPECT_EQ(text(L"section"), L"Lesson 1");
  EXPECT_EQ(text(L"subSection"), L"Section 1");
  EXPECT_EQ(text(L"subsubSetion"), L"");
  EXPECT_EQ(clientHeight(), 221);
  ASSERT_TRUE(SetCurrentChapter(L"c5", L"Task 1", 0));
  EXPECT_EQ(text(L"subsubSetion"), L"Step 1") << "the upper four of five levels";
  EXPECT_EQ(manager.FindControl(L"subsubSetion")->GetToolTip(), L"Step 1");
  EXPECT_EQ(clientHeight(), 293);

  guide.FollowChapterInfo(POINT{400, 300});
  RECT at{};
  GetWindowRect(bar.GetHWND(), &at);
  EXPECT_EQ(at.left, 250);
  EXPECT_EQ(at.top, 300);
  EXPECT_TRUE(IsWindowVisible(bar.GetHWND()));
  guide.HideChapterInfo();
  EXPECT_FALSE(IsWindowVisible(bar.GetHWND()));

  categories.SetSubEditionCode(L"");
  EXPECT_TRUE(bar.Refresh());
  EXPECT_EQ(text(L"title"), L"Junior secondary" + dot + L"Maths" + dot + L"Blue edition") << "the edition stands in";
  categories.SetSubjectCode(L"missing");
  EXPECT_FALSE(bar.Refresh());
  EXPECT_EQ(text(L"title"), L"Junior secondary" + dot + L"Maths" + dot + L"Blue edition") << "labels unchanged";
}

}  // namespace
}  // namespace orva::test
