// Opening a subject tool: in one of the browser tool windows, or in the course
// player (the recording stand-in) with the argument vector it is given.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/controls/toast.h"
#include "app/services/show_services.h"
#include "app/tools/missing_program_notice.h"
#include "classroom/catalogue/course_player_launch.h"
#include "classroom/catalogue/subject_tool_config.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Checks where SubjectToolConfig::OpenTool sends a tool key. Before each test, SetUp fills a
// program folder with the tool configuration and puts a recording program at the course player's
// path, so a started player leaves its arguments and working folder to be polled for. Browser
// tools end in SBrowserWindows instead, which sits in both window slots for as long as it lives
// and notes each call as text with the prefix "card" or "web". The last test leaves the catalogue
// aside and checks the length limit on the player's command line directly.
struct SBrowserWindows : INewWordActivateUI, INewWebQuestionUI {
  SBrowserWindows() {
    NewWordActivateUISlot::Install(this);
    NewWebQuestionUISlot::Install(this);
  }
  ~SBrowserWindows() override {
    NewWordActivateUISlot::Install(nullptr);
    NewWebQuestionUISlot::Install(nullptr);
  }
  void NotifyPageChange() override {}
  void Refresh() override {}
  void HideWindow() override {}
  void HideBrowserView() override {}
  void RunWordCardTool(const std::wstring& url, const std::wstring& option) override {
    calls.push_back(L"card " + url + L" " + option);
  }
  void RunWebQuestionTool(const std::wstring& url, const std::wstring& option) override {
    calls.push_back(L"web " + url + L" " + option);
  }
  std::vector<std::wstring> calls;
};

class SubjectToolLaunchTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    const fs::path player = ToFsPath(GetPlayerConfigDirectory());
    fs::create_directories(player);
    fs::copy_file(fs::path(ORVA_CATALOGUE_DATA) / "tool.json", player / "tool.json");
    const fs::path lessoria = ToFsPath(GetLessoriaExePath());
    fs::create_directories(lessoria.parent_path());
    CopyProgram(ToolsFolder() / "orva_recorder", lessoria);
  }
  // Each poll replaces records with a fresh reading, so the result is whatever the last poll saw.
  // If the wait runs out, the list is shorter than count and no failure is raised here, so the
  // caller has to assert the size.
  std::vector<Json::Value> AwaitPlayerStarts(size_t count) {
    std::vector<Json::Value> records;
    PumpMessagesUntil([&] { return (records = RecordsOf("Lessoria")).size() >= count; }, 20000);
    return records;
  }

  // Constructed with the fixture, before SetUp copies tool.json, so the tests rely on the
  // configuration being read later than construction.
  SubjectToolConfig catalogue;
  SBrowserWindows windows;
};

TEST_F(SubjectToolLaunchTest, ACoursePlayerToolStartsThePlayerOverTheShowPage) {
  ASSERT_TRUE(catalogue.OpenTool(L"Ruler"));
  // Opening the same tool again must start a second player, not reuse the first, so two records
  // are awaited.
  ASSERT_TRUE(catalogue.OpenTool(L"Ruler"));
  const std::vector<Json::Value> records = AwaitPlayerStarts(2);
  ASSERT_EQ(records.size(), 2u);
  for (const Json::Value& record : records) {
    // argv[0] is the program itself, so four entries mean three arguments.
    ASSERT_EQ(record["argv"].size(), 4u);
    EXPECT_EQ(record["argv"][1].asString(), "OSR");
    EXPECT_EQ(record["argv"][2].asString(), WideToUtf8(GetPlayerConfigDirectory()) + "tools/ruler.html?sys=pavlet");
    EXPECT_EQ(record["argv"][3].asString(), "0");
    EXPECT_EQ(fs::path(record["cwd"].asString()), ToFsPath(GetAppDirectory()));
  }
  EXPECT_TRUE(windows.calls.empty());
}

TEST_F(SubjectToolLaunchTest, BrowserToolsOpenInTheirWindowAndUnknownKeysOpenNothing) {
  EXPECT_TRUE(catalogue.OpenTool(L"Topper"));
  EXPECT_TRUE(catalogue.OpenTool(L"Carder"));
  EXPECT_FALSE(catalogue.OpenTool(L"NoSuchTool"));
  EXPECT_FALSE(catalogue.OpenTool(L"Testing"));
  // Comparing the whole list also proves that the two refused keys reached neither window.
  EXPECT_EQ(windows.calls, (std::vector<std::wstring>{L"web tools/top.html {\"a\":1}", L"card tools/card.html o"}));
  EXPECT_TRUE(RecordsOf("Lessoria").empty());
}

// The course player has no counterpart on this system: the teacher learns at
// her click that the tool needs it, and no process is left behind.
TEST_F(SubjectToolLaunchTest, ACoursePlayerThatIsNotInstalledIsNamedToTheTeacherAndNothingStarts) {
  ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US"));
  CToast::GetInstance()->CreateToastWindow();
  fs::remove(ToFsPath(GetLessoriaExePath()));
  EXPECT_FALSE(catalogue.OpenTool(L"Ruler"));
  const auto queued = CToast::GetInstance()->QueuedItems();
  // This has to stop the test, because back() on an empty queue is undefined.
  ASSERT_FALSE(queued.empty()) << "the teacher was told nothing";
  EXPECT_EQ(queued.back().text, MissingProgramNotice(GetLessoriaExePath()));
  EXPECT_NE(queued.back().text.find(L"Lessoria"), std::wstring::npos);
  EXPECT_TRUE(RecordsOf("Lessoria").empty());
  // The toast is one instance for the whole process, so the window created above is destroyed here
  // and does not last into later tests.
  DestroyWindow(CToast::GetInstance()->GetHWND());
}

TEST_F(SubjectToolLaunchTest, ACommandLineThePlayerWouldCutIsRefused) {
  const size_t fixed = GetLessoriaExePath().size() + GetPlayerConfigDirectory().size() + 20;
  // Both sides are unsigned: without this check, a long folder path would make the subtraction
  // below wrap round to a huge length.
  ASSERT_LT(fixed, kCoursePlayerCommandLimit);
  const std::wstring fits(kCoursePlayerCommandLimit - fixed, L'a');
  // At exactly the remaining length the arguments are still accepted, and one more character tips
  // them over.
  ASSERT_TRUE(CoursePlayerArguments(fits, nullptr));
  EXPECT_FALSE(CoursePlayerArguments(fits + L"a", nullptr));
  // SetUp put a program at the player's path, so this refusal comes from the length and not from a
  // missing player.
  EXPECT_FALSE(StartCoursePlayer(fits + L"a", nullptr));
}

}  // namespace
}  // namespace orva::test
