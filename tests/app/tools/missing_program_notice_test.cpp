// A player with no counterpart on this system: the teacher is told at her
// click which program the resource needs, in her language, and nothing runs.
#include "app/tools/missing_program_notice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/controls/toast.h"
#include "app/tools/player_start.h"
#include "core/text/program_paths.h"
#include "tests/app/controls/controls_fixture.h"

namespace orva::test {
namespace {

// Checks what a start does when its player is not installed: StartPlayer returns 0 and a toast
// names the program. One group tests the sentence alone, over a table of program paths and
// languages. The other starts a lab player and looks for that same sentence in the toast that
// should carry it, which is the frame's or, while the show's tool bar exists, the one over the
// bar. The last test puts a program in the expected folder, and the start then succeeds without a
// toast.
struct SNoticeCase {
  const char* name;
  const wchar_t* language;
  const wchar_t* program;
  const wchar_t* notice;
};

class MissingProgramNoticeTest : public ControlsTest, public ::testing::WithParamInterface<SNoticeCase> {};

TEST_P(MissingProgramNoticeTest, NamesTheProgramByItsRoleInTheTeachersLanguage) {
  // The language comes first because the notice is worded from the texts loaded at the time of the
  // call.
  ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", GetParam().language));
  EXPECT_EQ(MissingProgramNotice(GetParam().program), GetParam().notice);
}

// The program's name is the last part of its path, with either kind of slash as separator and
// without .exe in any case: bin/Beakron/Beakron.EXE gives Beakron. Vrscene has no role, so its
// sentence carries the name alone. Each row's first field ends its test's name, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Programs, MissingProgramNoticeTest,
    ::testing::Values(
        SNoticeCase{"CoursePlayerInEnglish", L"en_US", L"/opt/o/bin\\Lessoria\\Lessoria",
                    L"This resource needs the course player Lessoria, which is not installed on this computer."},
        SNoticeCase{"PresentationToolInChinese", L"zh_CN", L"/opt/o/bin\\Cubeshow\\Cubeshow.exe",
                    L"这个资源需要3D 演示工具 Cubeshow，本电脑没有安装这个程序。"},
        SNoticeCase{"LabPlayerWithACapitalEnding", L"en_US", L"bin/Beakron/Beakron.EXE",
                    L"This resource needs the lab player Beakron, which is not installed on this computer."},
        SNoticeCase{"AProgramOutsideTheFamilyByItsFileName", L"en_US", L"bin\\Vrscene\\Vrscene.exe",
                    L"This resource needs Vrscene, which is not installed on this computer."}),
    [](const ::testing::TestParamInfo<SNoticeCase>& info) { return std::string(info.param.name); });

class StartMissingPlayerTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    CToast::GetInstance()->CreateToastWindow();
  }
  void TearDown() override {
    if (CToast::Existing()) DestroyWindow(CToast::Existing()->GetHWND());
    ControlsTest::TearDown();
  }
  // A text may still wait in the queue or may already have left it to be shown, so the newest
  // queued one counts first and the shown one otherwise. If there was no toast the result is
  // empty.
  static std::wstring LastToast() {
    const auto queued = CToast::GetInstance()->QueuedItems();
    return queued.empty() ? CToast::GetInstance()->ShownText() : queued.back().text;
  }
};

TEST_F(StartMissingPlayerTest, APlayerThatIsNotInstalledIsNamedOverTheFrameAndNothingStarts) {
  const SPlayerStart lab = LabStart(L"l.lab", true);
  // Makes sure of the premise, since a player folder left in place could let the start succeed.
  ASSERT_FALSE(std::filesystem::exists(ToFsPath(ProgramBinFolder(L"Beakron"))));
  EXPECT_EQ(StartPlayer(lab), 0u);
  EXPECT_EQ(LastToast(), MissingProgramNotice(lab.program));
  EXPECT_TRUE(RecordsOf("Beakron").empty());
}

// During a show she looks at the projector, where the show's tool bar lies: the notice comes over the bar.
TEST_F(StartMissingPlayerTest, DuringAShowTheNoticeLiesOverTheToolBar) {
  WNDCLASSEX barClass{};
  barClass.lpfnWndProc = DefWindowProc;
  // A bare window of this class is enough for the start to treat a show as running.
  barClass.lpszClassName = L"CScreenInstrumentUI";
  RegisterClassEx(&barClass);
  HWND bar = CreateWindowEx(WS_EX_TOPMOST, L"CScreenInstrumentUI", L"", WS_POPUP | WS_VISIBLE, 1000, 0, 800, 600,
                            nullptr, nullptr, nullptr, nullptr);
  const SPlayerStart lab = LabStart(L"l.lab", true);
  EXPECT_EQ(StartPlayer(lab), 0u);
  // Asking with the same bar window after the start gives the toast the start has already filled.
  CScreenToast* overBar = CScreenToast::GetInstance(bar);
  const auto queued = overBar->QueuedItems();
  EXPECT_EQ(queued.empty() ? overBar->ShownText() : queued.back().text, MissingProgramNotice(lab.program));
  EXPECT_EQ(LastToast(), L"") << "the notice went to the frame, away from the show";
  DestroyWindow(overBar->GetHWND());
  DestroyWindow(bar);
}

TEST_F(StartMissingPlayerTest, AnInstalledPlayerStartsWithoutANotice) {
  const SPlayerStart lab = LabStart(L"l.lab", true);
  std::filesystem::create_directories(ToFsPath(ProgramBinFolder(L"Beakron")));
  // The recorder is copied under the player's own name, without an ending, so the start finds a
  // real program to run and returns a value other than 0.
  CopyProgram(ToolsFolder() / "orva_recorder", ToFsPath(ProgramBinFolder(L"Beakron")) / "Beakron");
  EXPECT_NE(StartPlayer(lab), 0u);
  EXPECT_EQ(LastToast(), L"");
}

}  // namespace
}  // namespace orva::test
