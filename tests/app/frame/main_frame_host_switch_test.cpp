// The host switch on its thread, with its frame steps posted back to the UI
// thread, and the small services around opening: classroom play, the end of
// a save to the cloud, the host's backup files, fonts and local questions.
#include <gtest/gtest.h>

#include "app/services/host_mode_word.h"
#include "app/services/requested_host_mode.h"
#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "tests/app/frame/opening_fixture.h"

namespace fs = std::filesystem;

namespace orva::test {
namespace {

class HostSwitchTest : public OpeningTest {
 protected:
  // The requested mode is set through a free function and not through the fixture, so a test that
  // asked for mode 1 would hand that request to the next test. It is put back to 0 before the base
  // class takes the frame down.
  void TearDown() override {
    SetRequestedHostMode(0);
    OpeningTest::TearDown();
  }
  // The default "absent" keeps a mode that was never stored apart from a stored "0".
  std::wstring StoredMode() { return GetAppSettings()->ReadString(L"config", L"PPTMode", L"absent"); }
  // Counts log entries equal to the whole text, so "New" does not match an entry that merely
  // begins with it. The log is not emptied between steps, so callers take a count beforehand and
  // compare with that.
  int Count(const std::string& call) {
    const std::vector<std::string> calls = opening->log->Calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  // The switch's last step stores the mode (the host's open result may set the open file again afterwards).
  bool SwitchEnded(int mode) {
    // The wait must pump messages, because the switch's steps on the frame run from this thread's
    // queue. It returns at once if the setting already holds the mode, so it only proves a switch
    // when the mode differs from the stored one.
    return PumpMessagesUntil([&] { return StoredMode() == std::to_wstring(mode); }, 20000);
  }
};

TEST_F(HostSwitchTest, ASwitchToTheModeInUseOnlyHidesTheStartupWindow) {
  const int advised = Count("AdviseEventSink");
  CPavletApp::GetInstance()->SetOpenFilePath(Utf8ToWide((Home() / "lesson.pptx").string()));
  SetRequestedHostMode(0);
  frame->StartHostSwitchThread();
  // The hidden startup window is the signal that the thread's work has reached the frame. The
  // checks below for things that must not happen would mean little before it.
  ASSERT_TRUE(PumpMessagesUntil([&] { return services->log.Count("StartupWindow.Hide") == 1; }));
  EXPECT_EQ(CPavletApp::GetInstance()->GetOpenFilePath(), Utf8ToWide((Home() / "lesson.pptx").string()));
  EXPECT_EQ(Count("AdviseEventSink"), advised);
  EXPECT_EQ(StoredMode(), L"0");
  EXPECT_EQ(frame->m_bShadeForSwitch, 0);
  EXPECT_EQ(show.Count("Course.ReapplyCurrentChapter"), 0);
}

TEST_F(HostSwitchTest, ASwitchReopensTheOpenPresentationOrStartsANewOneForADocumentOfTheOldHost) {
  const struct {
    const char* file;
    bool reopened;
  } cases[] = {{"lesson.odp", false}, {"pack.zvpx", false}, {"lesson.pptx", true}};
  int mode = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Alternates 1, 0, 1 over the three rows, so each row asks for a mode other than the one in
    // use and really switches: the .odp to 1, the .zvpx to 0, the .pptx to 1.
    mode = 1 - mode;
    // The open presentation, as the new host would take it when it is reopened.
    const std::wstring path = c.reopened ? Deck(Home() / c.file, mode != 0) : Utf8ToWide((Home() / c.file).string());
    CPavletApp::GetInstance()->SetOpenFilePath(path);
    SetRequestedHostMode(mode);
    // Both logs run on over the rows, so each row measures against the counts it started with.
    const int news = Count("New");
    const int shadeCloses = show.Count("Shade.Close");
    frame->StartHostSwitchThread();
    ASSERT_TRUE(SwitchEnded(mode));
    EXPECT_EQ(HostMode(), mode);
    // The host's answer to the reopened or new presentation takes the switch's shade away; only
    // the new one's ends the switch's mark.
    EXPECT_TRUE(PumpMessagesUntil([&] { return show.Count("Shade.Close") > shadeCloses; }, 20000));
    // The mark stays at 1 after the reopened presentation. That row comes last, so no later row
    // starts with the mark already set.
    EXPECT_EQ(frame->m_bShadeForSwitch, c.reopened ? 1 : 0);
    if (c.reopened) {
      EXPECT_TRUE(WaitFor("Open(" + WideToUtf8(path) + ")"));
      EXPECT_EQ(Count("New"), news);
    } else {
      EXPECT_TRUE(PumpMessagesUntil([&] { return Count("New") > news; }, 20000));
    }
  }
  // One for each of the three switches, whereas the switch to the mode in use above leaves this
  // count at 0.
  EXPECT_EQ(show.Count("Course.ReapplyCurrentChapter"), 3);
}

TEST_F(HostSwitchTest, TheOfficeModulesCompletionAsksForTheSuiteAndSwitches) {
  services->modules.installed.push_back(L"RedErezad");
  EXPECT_TRUE(frame->CheckOfficeModule());
  EXPECT_TRUE(CMainFrame::IsOfficeModuleInstalled());
  CPavletApp::GetInstance()->SetOpenFilePath(Utf8ToWide((Home() / "lesson.odp").string()));
  CModularDetectionMgr::GetInstance()->NotifyDownloaded(L"RedErezad");
  // The request is already set when the notification returns, so no messages are pumped before
  // this check. The switch itself still needs the pumping wait below.
  EXPECT_EQ(RequestedHostMode(), 1);
  EXPECT_EQ(services->log.Count("StartupWindow.Show"), 1);
  ASSERT_TRUE(SwitchEnded(1));
}

TEST_F(HostSwitchTest, ClassroomPlayNeedsTheRightOrALogin) {
  EXPECT_EQ(frame->StartClassroomPlay(L""), 0);
  EXPECT_EQ(frame->StartClassroomPlay(L"lesson"), 0);
  // Covers both refused calls. The second used the same argument as the accepted call further
  // down, so the login alone makes the difference.
  EXPECT_EQ(show.Count("Course.StartClassroomPlayControl"), 0);
  show.loggedIn = true;
  EXPECT_EQ(frame->StartClassroomPlay(L"lesson"), 1);
  EXPECT_EQ(show.Count("Shade.Show(136030)"), 1);
  EXPECT_EQ(show.Count("Course.StartClassroomPlayControl"), 1);
}

TEST_F(HostSwitchTest, OnlyTheBackupsOfDocumentsThisFrameOpenedAreDeleted) {
  const fs::path backups = ToFsPath(GetPowerPointUserFolder());
  fs::create_directories(backups / "folder lesson");
  // Two names contain "lesson", the name of the document opened below, and one does not. The
  // directory made above contains it too but must survive, so a matching name alone is not enough
  // for deletion.
  for (const char* name : {"lesson(Autosaved).pptx", "~lesson.tmp", "teacher's own.pptx"}) {
    std::ofstream(backups / name) << "backup";
  }
  // The deletion goes by what this frame was asked to open, so the open has to come before it.
  frame->OpenDoc(Utf8ToWide((Home() / "lesson.pptx").string()), 0);
  EXPECT_TRUE(frame->DeleteHostBackupFiles());
  EXPECT_FALSE(fs::exists(backups / "lesson(Autosaved).pptx"));
  EXPECT_FALSE(fs::exists(backups / "~lesson.tmp"));
  EXPECT_TRUE(fs::exists(backups / "teacher's own.pptx"));
  EXPECT_TRUE(fs::exists(backups / "folder lesson"));
}

TEST_F(HostSwitchTest, FontsMissingLocallyAreDownloadedAndQuestionsSyncOnlyWithTheirManager) {
  show.localFonts = {"Kai"};
  // The list is split at the bar: Kai is local, so only Hei is downloaded. The result is true when
  // something had to be fetched and false when, as in the last call, every font is already there.
  EXPECT_TRUE(CMainFrame::InstallPresentationFonts(L"Kai|Hei"));
  EXPECT_EQ(show.Count("Fonts.Download(Hei)"), 1);
  EXPECT_EQ(show.Count("Fonts.Download(Kai)"), 0);
  EXPECT_FALSE(CMainFrame::InstallPresentationFonts(L"Kai"));

  CMainFrame::SyncLocalQuestions(L"q1", nullptr);
  EXPECT_EQ(show.Count("Questions.Sync(q1)"), 0);
  show.questionsExist = true;
  CMainFrame::SyncLocalQuestions(L"q1", nullptr);
  EXPECT_EQ(show.Count("Questions.Sync(q1)"), 1);
}

TEST_F(HostSwitchTest, TheEndOfASaveToTheCloudClosesThePresentationAndClosesTheFrameOnlyForTheLastOne) {
  frame->m_bPackBusy = 1;
  // The two arrays differ only in their fourth element: with 2 the presentation closes and the
  // frame stays, with 1 the frame closes as well.
  const int32_t several[] = {0, 0, 0, 2};
  EXPECT_EQ(frame->FinishSaveToCloud(several), 1);
  EXPECT_EQ(frame->m_bPackBusy, 0);
  EXPECT_TRUE(WaitFor("Close"));
  EXPECT_EQ(services->log.Count("ScreenInstrument.Close"), 0) << "the frame stays";
  const int32_t last[] = {0, 0, 0, 1};
  frame->FinishSaveToCloud(last);
  EXPECT_EQ(services->log.Count("ScreenInstrument.Close"), 1) << "OnDestroyBefore ran";
}

}  // namespace
}  // namespace orva::test
