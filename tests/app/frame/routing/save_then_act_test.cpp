// Save-then-act on a real frame: the host's save answers, the questions the
// teacher is asked and answers, the Save-As dialogs, the host's
// save-and-close answers and the follow-ups they run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/frame/routing/presentation_path.h"
#include "app/settings/app_settings.h"
#include "app/services/routing_services.h"
#include "app/settings/setting_keys.h"
#include "core/text/program_paths.h"
#include "platform/win/clock.h"
#include "ppt/controller/activex_registration.h"
#include "ppt/controller/ppt_neighbours.h"
#include "tests/app/frame/routing/save_fixture.h"

namespace orva::test {
namespace {

using Strings = std::vector<std::string>;

// This path is only text in the posted results; no test here puts a file there. Tests that care
// whether a target exists use names under Home() instead.
const std::wstring kDeck = L"/lessons/deck.pptx";

// Follow-up 7 closes the presentation. With modified 0 and user id 0 there is nothing to ask, so
// the frame goes straight to ClosePPT. The open count defaults to 1, so this was the last
// presentation and the program ends too; the test with an open count of 2 shows the other side.
TEST_F(SaveTest, ClosingASavedPresentationWithoutChangesClosesAtOnceAndEndsTheProgram) {
  PostSaveAnswer(7, 0, kDeck, L"deck.pptx");
  EXPECT_TRUE(boxes.asked.empty()) << "no question, and nobody logged in to upload for";
  EXPECT_EQ(control.calls, Strings{"ClosePPT(0)"});
  // The exit code is optional and an empty one never equals 0, so this checks both that an exit
  // was asked for and that its code is 0.
  EXPECT_EQ(exitCode, 0);
}

TEST_F(SaveTest, ALoggedInTeacherIsAskedToUploadUnlessTheRecordSaysItWasUploaded) {
  GetCloudUserService()->userId = 5;
  // Answers have to be queued before the result is posted. PostResult pumps until the frame has
  // handled it, so the box opens, is answered by the script's timer and closes again inside that
  // call.
  boxes.Answer(L"msgboxbtn2");
  PostSaveAnswer(7, 0, kDeck, L"deck.pptx");
  EXPECT_EQ(boxes.asked, std::vector<std::wstring>{L"Upload it?"});
  EXPECT_EQ(control.calls, Strings{"ClosePPT(0)"}) << "the second button closes without uploading";

  // The same answer is posted again with the record marked as uploaded. No second click is queued,
  // so another box would fail the test by itself, and the count of boxes asked, which is not
  // cleared here, must stay at 1.
  frame->m_saveRecords[0].flags[ControlResultRecord::kUploaded] = 1;
  // Without the reset, the exit of the first pass would satisfy the check at the end.
  exitCode.reset();
  PostSaveAnswer(7, 0, kDeck, L"deck.pptx");
  EXPECT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(exitCode, 0);
}

TEST_F(SaveTest, TheUploadAnswerHandsThePresentationToTheCloudWindow) {
  GetCloudUserService()->userId = 5;
  boxes.Answer(L"msgboxbtn1");
  PostSaveAnswer(7, 0, kDeck, L"deck.pptx");
  // Agreeing to the upload replaces the close: the path goes to SaveToCloud and the pack is marked
  // busy, while neither ClosePPT nor an exit may follow in this step.
  EXPECT_EQ(routines.Only("SaveToCloud"), Strings{"SaveToCloud(/lessons/deck.pptx,1)"});
  EXPECT_EQ(frame->m_bPackBusy, 1);
  EXPECT_TRUE(control.calls.empty());
  EXPECT_FALSE(exitCode.has_value());
}

TEST_F(SaveTest, ClosingAModifiedPresentationAsksAndEachButtonHasItsWay) {
  // One row for each way out of the box. Saving hands over to SaveAndCloseWithShade and closes
  // nothing yet, since the close belongs to the later save-and-close answer. Not saving closes and
  // exits at once. Closing the box does neither. That row has to stay last, because the check
  // after the loop reads the state it leaves behind.
  struct {
    const wchar_t* button;
    Strings saves;
    Strings control;
    bool exits;
  } rows[] = {
      {L"msgboxbtn1", {"SaveAndCloseWithShade(/lessons/deck.pptx,0,1,0,7)"}, {}, false},
      {L"msgboxbtn2", {}, {"ClosePPT(0)"}, true},
      {CBoxScript::kCloseTheBox, {}, {}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(WideToUtf8(row.button));
    routines.calls.clear();
    control.calls.clear();
    exitCode.reset();
    // The closing mark is set again for each row, so that the last row starts from a close under
    // way and its cancel has something to clear.
    frame->m_bClosing = true;
    frame->m_nSaveAsKind = 0;
    boxes.asked.clear();
    boxes.Answer(row.button);
    PostSaveAnswer(7, 1, kDeck, L"deck.pptx");
    EXPECT_EQ(boxes.asked, std::vector<std::wstring>{L"Save deck.pptx?"}) << "logged out, nothing is uploaded";
    // The filter takes the start of a name, so "SaveAndClose" finds the SaveAndCloseWithShade
    // calls. Their first argument is the target path and their last is the follow-up, here 7. The
    // third is 1 for follow-ups 7 and 30 and 0 for 1, 4, 5 and 6 in these tests.
    EXPECT_EQ(routines.Only("SaveAndClose"), row.saves);
    EXPECT_EQ(control.calls, row.control);
    EXPECT_EQ(exitCode.has_value(), row.exits);
    EXPECT_EQ(frame->m_bSaving, 1);
  }
  EXPECT_FALSE(frame->m_bClosing) << "cancelling keeps everything and ends the close";
}

// A restart for a new language asks about a modified presentation: saved first, or dropped as she says; her cancel
// keeps the program running with her changes, the new language waiting for the next start.
TEST_F(SaveTest, ARestartForTheNewLanguageAsksAndItsCancelKeepsTheProgramAndTheChanges) {
  // Follow-up 30 with m_bReopenAfterUpdate left alone. The rows are the save, the drop and the
  // cancel; only the drop exits within this step, as the save has to finish first.
  struct {
    const wchar_t* button;
    bool saves;
    bool exits;
  } rows[] = {
      {L"msgboxbtn1", true, false},
      {L"msgboxbtn2", false, true},
      {CBoxScript::kCloseTheBox, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(WideToUtf8(row.button));
    routines.calls.clear();
    control.calls.clear();
    exitCode.reset();
    frame->m_bClosing = true;
    boxes.asked.clear();
    boxes.Answer(row.button);
    PostSaveAnswer(30, 1, kDeck, L"deck.pptx");
    EXPECT_EQ(boxes.asked, std::vector<std::wstring>{L"Save deck.pptx?"});
    // Comparing emptiness with the negated flag covers both directions: a save call must be there
    // in the first row and must be missing in the other two.
    EXPECT_EQ(routines.Only("SaveAndClose").empty(), !row.saves);
    EXPECT_EQ(exitCode.has_value(), row.exits);
  }
  // Each row starts with an empty list, so after the loop this looks at the closed box. The call
  // to front() in the message is evaluated only when the check fails, which means the list then
  // has an element.
  EXPECT_TRUE(control.calls.empty()) << "the presentation was closed: " << control.calls.front();
  EXPECT_FALSE(frame->m_bClosing) << "the cancelled restart left the frame closing";
}

// A logged-in teacher gets one combined question instead of a save question followed by an upload
// question. The first button leads to the same save call as for a logged-out teacher.
TEST_F(SaveTest, ALoggedInTeacherClosingAModifiedPresentationIsOfferedTheUpload) {
  GetCloudUserService()->userId = 5;
  boxes.Answer(L"msgboxbtn1");
  PostSaveAnswer(7, 1, kDeck, L"deck.pptx");
  EXPECT_EQ(boxes.asked, std::vector<std::wstring>{L"Save deck.pptx and upload it?"});
  EXPECT_EQ(routines.Only("SaveAndClose"), Strings{"SaveAndCloseWithShade(/lessons/deck.pptx,0,1,0,7)"});
}

// The presentation is modified, yet no box may come: pressing save was already the answer. No
// click is scripted, so a stray box would also be reported by the script itself.
TEST_F(SaveTest, TheSaveButtonAsksNothingTheTeacherAlreadyChose) {
  for (int followUp : {4, 6}) {  // the save button in either host
    SCOPED_TRACE(followUp);
    routines.calls.clear();
    boxes.asked.clear();
    PostSaveAnswer(followUp, 1, kDeck, L"deck.pptx");
    EXPECT_TRUE(boxes.asked.empty());
    // The follow-up travels through unchanged as the last argument, for example ",0,0,0,4)" for
    // follow-up 4, so that the later save-and-close answer can name it again.
    EXPECT_EQ(routines.Only("SaveAndClose"),
              Strings{"SaveAndCloseWithShade(/lessons/deck.pptx,0,0,0," + std::to_string(followUp) + ")"});
  }
}

TEST_F(SaveTest, OpeningOverAModifiedPresentationLetsTheTeacherCancel) {
  for (int followUp : {3, 39}) {
    SCOPED_TRACE(followUp);
    routines.calls.clear();
    boxes.asked.clear();
    // This question has three buttons, Save, Do not save and Cancel in the fixture's language
    // text, so the third one is the cancel.
    boxes.Answer(L"msgboxbtn3");
    PostSaveAnswer(followUp, 1, kDeck, L"deck.pptx");
    EXPECT_EQ(boxes.asked, std::vector<std::wstring>{L"Save deck.pptx?"});
    // The whole list is checked and not just the saves, so a cancel may not start any other
    // recorded routine either.
    EXPECT_TRUE(routines.calls.empty()) << routines.calls.front();
    EXPECT_TRUE(dialogs->Requests().empty()) << "no open dialog after a cancel";
  }
}

TEST_F(SaveTest, ANeverSavedPresentationInTheSuiteIsSavedAsAPackByItsNameWithoutExtension) {
  // The save target depends on the host mode: in mode 1 an empty location leads to a dialog that
  // offers the .zvpx extension. TearDown puts the mode back to -1.
  SetHostMode(1);
  AnswerDialog(WidePath("deck.zvpx"));
  PostSaveAnswer(4, 0, L"", L"Deck.pptx");
  EXPECT_TRUE(boxes.asked.empty()) << "the teacher asked to save";
  ASSERT_EQ(dialogs->Requests().size(), 1u);
  // The name in the host's answer is "Deck.pptx"; its extension is dropped so that the dialog can
  // add its own instead of producing "Deck.pptx.zvpx".
  EXPECT_EQ(dialogs->Requests()[0].initialName, L"Deck");
  EXPECT_EQ(dialogs->Requests()[0].defaultExtension, L".zvpx");
  // OFN_NOCHANGEDIR is masked out, so the check holds whether or not the dialog code sets it.
  EXPECT_EQ(dialogs->Requests()[0].flags & ~OFN_NOCHANGEDIR, 0xA1800u);
  EXPECT_EQ(routines.Only("SaveAndClose"), Strings{"SaveAndCloseWithShade(" + Path("deck.zvpx") + ",0,0,0,4)"});
}

TEST_F(SaveTest, AReadOnlyPresentationIsSavedOnlyUnderAnotherPath) {
  boxes.Answer(L"msgboxbtn1");
  // The first choice is the presentation's own path in capitals. A comparison that minded case
  // would take it for another file and save over the read-only one. The frame has to ask again,
  // and only the second queued answer, copy.pptx, is accepted.
  AnswerDialog(L"/LESSONS/DECK.PPTX");
  AnswerDialog(WidePath("copy.pptx"));
  PostSaveAnswer(1, 1, kDeck, L"deck.pptx", 1);
  EXPECT_EQ(boxes.asked, std::vector<std::wstring>{L"deck.pptx is read-only"});
  ASSERT_EQ(dialogs->Requests().size(), 2u) << "its own path, in any case, brings the dialog back";
  EXPECT_EQ(dialogs->Requests()[0].flags & ~OFN_NOCHANGEDIR, 0xA0800u);
  EXPECT_EQ(routines.Only("SaveAndClose"), Strings{"SaveAndCloseWithShade(" + Path("copy.pptx") + ",0,0,0,1)"});
}

TEST_F(SaveTest, SaveAsNeverAsksAndAlwaysShowsTheDialog) {
  // other.pptx does not exist under Home(), so the dialog's answer is used without the question
  // about replacing a file.
  AnswerDialog(WidePath("other.pptx"));
  // The location is known and nothing is modified, and still the dialog comes, because follow-up 5
  // asks for a new target and not merely for a save.
  PostSaveAnswer(5, 0, kDeck, L"deck.pptx");
  EXPECT_TRUE(boxes.asked.empty());
  ASSERT_EQ(dialogs->Requests().size(), 1u);
  EXPECT_EQ(routines.Only("SaveAndClose"), Strings{"SaveAndCloseWithShade(" + Path("other.pptx") + ",0,0,0,5)"});
}

TEST_F(SaveTest, ChoosingAnExistingFileAsksOnceMoreAndOnlyTheFirstButtonReplacesIt) {
  // The file has to be on disk for the question to come. The temporary stream is closed at the end
  // of this statement, before the result is posted.
  std::ofstream(Home() / "taken.pptx") << "x";
  boxes.Answer(L"msgboxbtn2");
  AnswerDialog(WidePath("taken.pptx"));
  // Set beforehand so that the refusal is seen to clear it; an open that waits for this save must
  // not stay pending once the save is given up.
  frame->m_bOpenPending = 1;
  PostSaveAnswer(5, 0, kDeck, L"deck.pptx");
  EXPECT_EQ(boxes.asked, std::vector<std::wstring>{L"Replace it?"});
  EXPECT_TRUE(routines.Only("SaveAndClose").empty());
  EXPECT_EQ(frame->m_bOpenPending, 0);

  // The second pass repeats the same choice with the first button, which shows that the earlier
  // refusal left nothing behind that blocks a later save.
  boxes.Answer(L"msgboxbtn1");
  AnswerDialog(WidePath("taken.pptx"));
  PostSaveAnswer(5, 0, kDeck, L"deck.pptx");
  EXPECT_EQ(routines.Only("SaveAndClose"), Strings{"SaveAndCloseWithShade(" + Path("taken.pptx") + ",0,0,0,5)"});
}

TEST_F(SaveTest, AnExitForAnUpdateSavesANeverSavedPresentationIntoTheCloudFolderWithoutAsking) {
  // This mark changes what follow-up 30 does. Without it a modified presentation brings the save
  // question; with it the save goes ahead with no box, even though there is no location to save
  // to.
  frame->m_bReopenAfterUpdate = 1;
  PostSaveAnswer(30, 1, L"", L"Deck");
  EXPECT_TRUE(boxes.asked.empty());
  // The target is built from the name the host reported: "Deck" has no extension and becomes
  // PPTTemp\Deck.pptx below the cloud cache folder. JoinPath is used for the expected value as
  // well, so that the separators agree.
  const std::wstring target = JoinPath(GetPPTNeighbours()->CloudCacheDirectory(), L"PPTTemp\\Deck.pptx");
  EXPECT_EQ(routines.Only("SaveAndClose"), Strings{"SaveAndCloseWithShade(" + WideToUtf8(target) + ",0,1,0,30)"});
}

TEST_F(SaveTest, ClosingOneOfTwoPresentationsLeavesTheProgramRunning) {
  frame->m_nSaveAsKind = 1;
  // An open count of 2 means another presentation remains, so this one is closed but the program
  // goes on. The save-as kind, set to 1 above, must be back at 0 afterwards.
  PostSaveAndCloseAnswer(1, 7, kDeck, 2);
  EXPECT_EQ(control.calls, Strings{"ClosePPT(0)"});
  EXPECT_FALSE(exitCode.has_value());
  EXPECT_EQ(frame->m_nSaveAsKind, 0);
}

TEST_F(SaveTest, AFailedSaveAndCloseRunsNoFollowUpAndSaysWhy) {
  // The same failure is posted for several follow-ups, since each would do something different
  // after a success. With success 0 the follow-up number may not matter.
  for (int followUp : {7, 30, 55, 6, 56}) {
    SCOPED_TRACE(followUp);
    // The marks are set by hand before each row, so that finding them cleared proves that the
    // failed answer did it. Left set, they would keep the frame saving, closing or waiting for an
    // open that never comes.
    frame->m_bSaving = 1;
    frame->m_bClosing = true;
    frame->m_bOpenPending = 1;
    frame->m_nSaveAsKind = 1;
    // Hiding the toast first keeps the text of the previous row from passing for this one's.
    CToast::GetInstance()->HideToast();
    PostSaveAndCloseAnswer(0, followUp, kDeck, 1, 3);
    EXPECT_TRUE(control.calls.empty());
    EXPECT_TRUE(routines.calls.empty()) << routines.calls.front();
    EXPECT_FALSE(exitCode.has_value()) << "nothing closes";
    EXPECT_EQ(frame->m_bCoverUpdateOnExit, 0);
    EXPECT_EQ(frame->m_bSaving, 0);
    EXPECT_FALSE(frame->m_bClosing);
    EXPECT_EQ(frame->m_bOpenPending, 0);
    EXPECT_FALSE(LastToast().empty());
  }
}

TEST_F(SaveTest, ASuccessfulSaveAndCloseClearsThePackFlagsOfItsRecord) {
  // The reference points into the frame's own records, so the checks below read what the handler
  // wrote. The fixture posts selector 0, and entry 0 is the one examined.
  ControlResultRecord& record = frame->m_saveRecords[0];
  // Both flags describe a pack made from the earlier contents. A new save makes them stale, and a
  // kUploaded left set would suppress the upload question at the next close.
  record.flags[ControlResultRecord::kPacked] = record.flags[ControlResultRecord::kUploaded] = 1;
  PostSaveAndCloseAnswer(1, 4, kDeck);
  EXPECT_EQ(record.flags[ControlResultRecord::kPacked], 0);
  EXPECT_EQ(record.flags[ControlResultRecord::kUploaded], 0);
}

TEST_F(SaveTest, ACourseSyncThatCannotStartClearsTheSavingMark) {
  // Two paths that cannot be synchronised, each with its own toast. The first is 200 characters
  // long, a slash and 199 letters, and is refused as too long. The second is empty, a presentation
  // that was never saved.
  const struct {
    std::wstring path;
    const wchar_t* toast;
  } rows[] = {{L"/" + std::wstring(199, L'a'), L"文件路径太长，同步失败"}, {L"", L"当前是新建文档，请先保存"}};
  for (const auto& row : rows) {
    frame->m_bSaving = 1;
    CToast::GetInstance()->HideToast();
    PostSaveAndCloseAnswer(1, 56, row.path);
    EXPECT_EQ(frame->m_bSaving, 0);
    EXPECT_EQ(LastToast(), row.toast);
  }
  // The recorded calls are not cleared between the rows, so this one count covers both.
  EXPECT_EQ(std::count(routed.calls.begin(), routed.calls.end(), "Loading.ShowInFront"), 0) << "no upload starts";
}

TEST_F(SaveTest, ACourseSyncRaisesTheCourseToTheScriptsAndStartsTheShow) {
  // A course id is already known and the answer is a plain save answer, so no upload is needed:
  // the id and the title go straight to the scripts and the show starts.
  routed.courseId = L"dentry-9";
  control.hostReady = true;
  frame->m_bSaving = 1;
  PostSaveAnswer(56, 0, L"/lessons/unit/deck.pptx", L"deck.pptx");
  EXPECT_EQ(routed.calls, Strings{R"(Lua.Event(lua_StartSyncCourse,{"dentry_id":"dentry-9","title":"deck.pptx"}))"});
  EXPECT_EQ(control.calls, Strings{"Play"});
  EXPECT_EQ(frame->m_bSaving, 0);

}

// Keeps the callbacks instead of calling them, so that a test decides when each network step ends
// and with what result. The order is fixed: sessionAnswer is filled by the session request, and
// uploaded only once an answered session has led to Upload. Calling either earlier would throw, as
// an empty std::function does.
class CRecordingUploads : public ICourseUploads {
 public:
  void RequestUploadSession(const std::string& address, std::function<void(const std::string&)> answer) override {
    calls.push_back("Session(" + address + ")");
    sessionAnswer = std::move(answer);
  }
  // The progress callback is left unnamed and dropped, so no progress beyond the initial one is
  // reported in these tests.
  void Upload(const std::wstring& host, const std::wstring& address, const std::wstring& file,
              const std::wstring& folder, std::function<void(double)>,
              std::function<void(bool, const std::string&)> done) override {
    calls.push_back("Upload(" + WideToUtf8(host) + "," + WideToUtf8(address) + "," + WideToUtf8(file) + "," +
                    WideToUtf8(folder) + ")");
    uploaded = std::move(done);
  }
  Strings calls;
  std::function<void(const std::string&)> sessionAnswer;
  std::function<void(bool, const std::string&)> uploaded;
};

// Each test of this fixture begins with the session already requested, because SetUp posts a
// successful save-and-close answer with follow-up 56.
class CourseUploadTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    CourseUploadsSlot::Install(&uploads);
    GetAppSettings()->WriteString(setting::kCDNCSHost, L"cdn.test");
    control.hostReady = true;
    // Last in SetUp, since posting runs the follow-up at once: the recorder has to be installed by
    // then, and the host setting and the ready host are in place for the steps after it.
    PostSaveAndCloseAnswer(1, 56, L"/lessons/unit/deck.pptx");
  }
  void TearDown() override {
    // The slot holds a plain pointer to a member of this fixture, so it is emptied before the
    // member is destroyed.
    CourseUploadsSlot::Install(nullptr);
    SaveTest::TearDown();
  }
  CRecordingUploads uploads;
};

TEST_F(CourseUploadTest, AfterACloseTheCourseIsUploadedAndItsNewIdGoesToTheScripts) {
  ASSERT_EQ(uploads.calls, Strings{"Session(/ppt_message/ppt)"});
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // several macro arguments.
  EXPECT_EQ(routed.calls, (Strings{"Loading.ShowInFront", "Loading.SetStatusText(正在上传课件，请等待...)",
                                   "Loading.SetProgress(0)"}));
  // The session holds a space and an ampersand on purpose. They must arrive as s%201%26x; a bare
  // ampersand would end the value and start another query parameter.
  uploads.sessionAnswer(R"({"session":"s 1&x","path":"/courses"})");
  EXPECT_EQ(uploads.calls.back(), "Upload(cdn.test,/v0.1/upload?session=s%201%26x,/lessons/unit/deck.pptx,/courses)")
      << "the session is one query value";
  routed.calls.clear();
  // The new id is stored and the script file set before the event is raised, so scripts that
  // handle the event already find the new course. The loading window goes last.
  uploads.uploaded(true, R"({"dentry_id":"d-2"})");
  EXPECT_EQ(routed.calls, (Strings{"Lua.SetCurrentCourseId(d-2)", "Lua.SetScriptFile(deck.pptx)",
                                   R"(Lua.Event(lua_StartSyncCourse,{"dentry_id":"d-2","title":"deck.pptx"}))",
                                   "Loading.Hide"}));
  EXPECT_EQ(control.calls, Strings{"Play"});
}

TEST_F(CourseUploadTest, EveryFailedStepSaysSoHidesTheLoadingWindowAndPlaysAgain) {
  // One row for each place where the chain can break: a session answer that is not JSON, an upload
  // reported as failed although its body carries an id, and an upload reported as successful whose
  // body has no id. The second row shows that the flag outweighs the body.
  const struct {
    const char* what;
    std::function<void(CRecordingUploads&)> fail;
  } rows[] = {
      {"no session", [](CRecordingUploads& u) { u.sessionAnswer("<html>busy</html>"); }},
      {"failed upload",
       [](CRecordingUploads& u) {
         u.sessionAnswer(R"({"session":"s","path":"/"})");
         u.uploaded(false, R"({"dentry_id":"d-2"})");
       }},
      {"no new id",
       [](CRecordingUploads& u) {
         u.sessionAnswer(R"({"session":"s","path":"/"})");
         u.uploaded(true, R"({"code":"busy"})");
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    routed.calls.clear();
    control.calls.clear();
    CToast::GetInstance()->HideToast();
    // All rows reuse the session callback from SetUp, so it is called more than once; each time a
    // session is accepted, Upload replaces the uploaded callback with a new one.
    row.fail(uploads);
    // The exact list matters: no id and no event may reach the scripts after a failure.
    EXPECT_EQ(routed.calls, Strings{"Loading.Hide"});
    EXPECT_EQ(control.calls, Strings{"Play"});
    EXPECT_EQ(LastToast(), L"同步课件失败");
  }
}

TEST_F(SaveTest, AHostResultAskingForAnOpenGoesThroughTheCopyDataRouter) {
  control.hostReady = true;
  // The tick counts milliseconds, so the last open lies a minute back. Should the subtraction wrap
  // on a machine just started, the unsigned difference to a later tick is still about 60000.
  frame->m_dwOpenTick = GetTickCount() - 60000;
  PostResult({38, std::wstring(L"/lessons/other.pptx")});
  // The requested file is not opened straight away. Its path waits here while the host is asked to
  // save the current presentation, with follow-up 8 to lead back to the open.
  EXPECT_EQ(frame->m_strPendingOpenPath, L"/lessons/other.pptx");
  EXPECT_EQ(control.calls, Strings{"SavePPT(0,8)"});
}

TEST_F(SaveTest, ThePackTipFollowsAPluginScanOnlyWhenItFoundSomething) {
  GetAppSettings()->WriteString(L"Option", L"notPackTip", L"false");
  // The second field holds the bits of what the scan found. With 0 nothing is posted and the tip
  // stays armed for a later scan; 0x80 then posts the tip, queues its module and disarms it.
  PostResult({49, 0});
  EXPECT_TRUE(FrameMessages().empty());
  EXPECT_TRUE(frame->m_bPackTipArmed);
  PostResult({49, 0x80});
  EXPECT_EQ(FrameMessages(), Strings{"10029"});
  EXPECT_EQ(services->modules.queued, std::vector<std::wstring>{L"Panolesso"});
  EXPECT_FALSE(frame->m_bPackTipArmed);
}

TEST_F(SaveTest, AScanThatFoundVRScenesChecksThePlayerModuleForTheHostsBitness) {
  SetHostMode(0);
  // In host mode 0 this flag picks the 64-bit player. It stays true for the second result, where
  // mode 1 must ignore it and queue the plain Panovue. Either bit, 0x04 or 0x01, is enough to
  // start the check.
  g_bPowerPoint64 = true;
  PostResult({49, 0x04});
  SetHostMode(1);
  PostResult({49, 0x01});
  // The flag is global and TearDown does not touch it, so it is put back here for later tests.
  g_bPowerPoint64 = false;
  EXPECT_EQ(services->modules.queued, (std::vector<std::wstring>{L"Panovue64", L"Panovue"}));
}

// These helpers need no frame, hence a plain TEST. A suffix has to match to the end and in case:
// "a.pptx" is no .ppt file and neither is "a.PPT".
TEST(PresentationPathTest, SuffixesMatchExactlyAndNamesLoseOnlyTheirLastExtension) {
  EXPECT_TRUE(IsPptPath(L"a.ppt"));
  EXPECT_FALSE(IsPptPath(L"a.pptx"));
  EXPECT_FALSE(IsPptPath(L"a.PPT"));
  EXPECT_TRUE(IsPptxPath(L"a.b.pptx"));
  EXPECT_TRUE(IsOdpPath(L"x.odp"));
  EXPECT_FALSE(IsDpsPath(L""));
  EXPECT_TRUE(IsCloudCoursePath(L"C:\\ZVCloud\\Course\\1.pptx"));
  EXPECT_FALSE(IsCloudCoursePath(L"C:\\zvcloud\\course\\1.pptx"));
  EXPECT_FALSE(HasExtension(L"deck"));
  // Only the part after the last dot goes, so a dot inside the name survives. The Save-As dialog's
  // initial name shows the same behaviour.
  EXPECT_EQ(StripExtension(L"Deck.v2.pptx"), L"Deck.v2");
  EXPECT_EQ(StripExtension(L"Deck"), L"Deck");
}

}  // namespace
}  // namespace orva::test
