/*
 * Carries a command through the save that must come before it. OnSaveAnswer reads the
 * presentation's state from the host and either runs the follow-up at once or lets AskFor put the
 * question. When that starts a save, OnSaveAndCloseAnswer takes over later and runs the follow-up
 * only if the save succeeded. The two answers share no locals: the follow-up number and record key
 * come back in the stream, and m_saveRecords keeps the flags between them.
 */
#include "app/frame/routing/save_then_act.h"

#include <filesystem>
#include <system_error>

#include "app/frame/main_frame.h"
#include "app/frame/routing/frame_routines.h"
#include "app/frame/routing/frame_toast.h"
#include "app/frame/routing/presentation_control.h"
#include "app/services/host_mode_word.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "platform/mfc/document.h"
#include "ppt/controller/ppt_neighbours.h"

namespace {

constexpr int kAnnounceStreamSize = 64;
constexpr int32_t kPresentationFileType = 50001;
constexpr DWORD kToastMs = 2000;

}  // namespace

// One save answer as the host sent it, with the fields in the order of the stream.
struct CSaveThenAct::SSaveAnswer {
  int followUp = 0;
  int selector = 0;
  int modified = 0;
  int readOnly = 0;
  int openCount = 0;
  int objectCount = 0;
  int key = 0;
  std::wstring location;
  std::wstring name;
};

void CSaveThenAct::EndWithoutFollowUp() {
  m_frame.m_bClosing = false;
  m_frame.m_bOpenPending = 0;
}

void CSaveThenAct::OnSaveAnswer(CByteStream& stream) {
  m_frame.m_bPackTipArmed = false;
  SSaveAnswer answer;
  // The stream has no field names, so these reads must keep the sender's order: seven integers,
  // then the two texts. One read moved or left out would shift every value after it.
  answer.followUp = stream.ReadInt();
  answer.selector = stream.ReadInt();
  answer.modified = stream.ReadInt();
  answer.readOnly = stream.ReadInt();
  answer.openCount = stream.ReadInt();
  answer.objectCount = stream.ReadInt();
  answer.key = stream.ReadInt();
  answer.location = stream.ReadWString();
  answer.name = stream.ReadWString();
  FrameRoutinesSlot::Get().CloseShadeWindow();
  // Creates an empty record when the key is new, so the flags below can be read and set without a
  // check.
  ControlResultRecord& record = m_frame.m_saveRecords[answer.key];
  const bool tempLocation = record.flags[ControlResultRecord::kTempLocation] != 0;
  // An unmodified presentation can need a question too: when it has no location yet, when
  // follow-up 5 wants a new one, or when its file is only the temporary copy. An unmodified one
  // with follow-up 1 and a location of its own goes on at once.
  const bool needsQuestion =
      answer.modified != 0 ||
      (answer.location.empty() && !answer.name.empty() && answer.followUp == 4 && HostMode() != 0) ||
      (answer.followUp == 10 && answer.location.empty()) || answer.followUp == 5 || tempLocation;
  const int result = needsQuestion ? AskFor(answer, record) : kGoOnWithoutSaving;
  if (result == kGoOnWithoutSaving) {
    ExecCommandAfterSave(answer.followUp, answer.selector, answer.location, &record, answer.openCount,
                         answer.objectCount, false);
    m_frame.m_bOpenPending = 0;
    return;
  }
  // Reached after a cancel and also after a save was started; in the second case the follow-up is
  // still to come through OnSaveAndCloseAnswer.
  EndWithoutFollowUp();
}

// Asks as the follow-up wants; the result says how the save answer ends
// (kGoOnWithoutSaving runs the follow-up now, anything else ends).
int CSaveThenAct::AskFor(const SSaveAnswer& answer, ControlResultRecord& record) {
  SaveRequest request;
  request.followUp = answer.followUp;
  request.location = answer.location;
  request.name = answer.name;
  request.selector = answer.selector;
  request.readOnly = answer.readOnly != 0;
  // The temporary copy is no place the teacher chose. Emptying the location makes the questions
  // treat the presentation as never saved, so she gets Save As; follow-up 10 made the copy and
  // goes on using it.
  if (record.flags[ControlResultRecord::kTempLocation] && answer.followUp != 10) {
    record.flags[ControlResultRecord::kTempLocation] = 0;
    request.location.clear();
  }
  m_frame.m_bSaving = 1;
  m_frame.m_nAfterSaveAction = answer.followUp;
  IFrameRoutines& routines = FrameRoutinesSlot::Get();
  switch (answer.followUp) {
    case 1:
    case 2:
    case 55:
      request.threeButtons = true;
      return m_questions.AskSaveBeforeAction(request);
    case 3:
    case 39:
      // Follow-up 39 travels on as 3, so the save's answer comes back with 3, while
      // m_nAfterSaveAction above keeps the 39.
      request.followUp = 3;
      // Both ways of opening let the teacher change her mind and keep the presentation she has.
      request.threeButtons = true;
      request.hostOption = true;
      return m_questions.AskSaveBeforeAction(request);
    case 8:
      request.hostOption = true;
      return m_questions.AskSaveBeforeAction(request);
    case 20:
      request.quietSave = true;
      return m_questions.AskSaveBeforeAction(request);
    case 4:
    case 5:
    case 6:
    case 56: {
      request.threeButtons = true;
      // Only 5 forces the dialog. 4 and 6 may reuse the known location, and 56 shows the question
      // first because it is not among the follow-ups that skip it.
      request.askLocation = answer.followUp == 5;
      const int result = m_questions.AskSaveBeforeAction(request);
      // Saving was the whole point of these commands, so without it nothing is left to run: the
      // saving mark is taken back and the answer ends as cancelled.
      if (result == kGoOnWithoutSaving) {
        m_frame.m_bSaving = 0;
        return kSaveCancelled;
      }
      return result;
    }
    case 7:
      request.hostOption = true;
      return m_questions.AskSaveBeforeClose(request);
    // Saves without a question. A presentation named "Lesson" that has no location goes to
    // Lesson.pptx in the Cubeshow cache folder, and the flag marks that file as temporary for
    // later answers.
    case 10: {
      std::wstring target = request.location;
      if (target.empty()) {
        record.flags[ControlResultRecord::kTempLocation] = 1;
        const std::wstring folder = ProgramPath(L"Cache\\Cubeshow");
        std::error_code error;
        std::filesystem::create_directories(ToFsPath(folder), error);
        target = JoinPath(folder, request.name + L".pptx");
      }
      routines.SaveAndCloseWithShade(target, request.selector, 0, 0, 10);
      return kSaveStarted;
    }
    case 30: {
      // In this case nothing is asked: the changes are saved to the known path, or to a file in
      // the cloud cache's PPTTemp folder when there is none.
      if (m_frame.m_bReopenAfterUpdate) {
        std::wstring target = request.location;
        if (target.empty()) {
          target = JoinPath(GetPPTNeighbours()->CloudCacheDirectory(), L"PPTTemp\\" + request.name + L".pptx");
        }
        routines.SaveAndCloseWithShade(target, request.selector, 1, 0, 30);
        return kSaveStarted;
      }
      // Her cancel keeps the program and her changes: going on would restart without them.
      request.threeButtons = true;
      request.hostOption = true;
      return m_questions.AskSaveBeforeAction(request);
    }
    default:
      return kGoOnWithoutSaving;
  }
}

void CSaveThenAct::OnSaveAndCloseAnswer(CByteStream& stream) {
  FrameRoutinesSlot::Get().CloseShadeWindow();
  const int success = stream.ReadInt();
  const int followUp = stream.ReadInt();
  const int selector = stream.ReadInt();
  // Not used here, but they must be read to reach the counts behind them.
  stream.ReadInt();  // the two host options
  stream.ReadInt();
  const int openCount = stream.ReadInt();
  const int objectCount = stream.ReadInt();
  const int key = stream.ReadInt();
  const std::wstring path = stream.ReadWString();
  // Unlike OnSaveAnswer, this looks the key up without creating a record, so record can be null
  // from here on.
  auto found = m_frame.m_saveRecords.find(key);
  ControlResultRecord* record = found == m_frame.m_saveRecords.end() ? nullptr : &found->second;
  // The marks belong to the file as it was before this save, so a successful one clears them.
  if (success != 0 && record != nullptr) {
    record->flags[ControlResultRecord::kPacked] = 0;
    record->flags[ControlResultRecord::kUploaded] = 0;
  }
  AnnouncePresentation(path);
  // After a failed save the follow-up must not run, since closing or opening another presentation
  // could lose the unsaved changes.
  if (success == 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"ExecCommandAfterSave: %d not run, the save failed",
             followUp);
    ShowFrameToast(L"演示文稿没有保存成功，后续操作已取消", kToastMs);
    m_frame.m_bSaving = 0;
    EndWithoutFollowUp();
    return;
  }
  // The final true says that a save has just been done; OnSaveAnswer passes false.
  ExecCommandAfterSave(followUp, selector, path, record, openCount, objectCount, true);
}

void CSaveThenAct::SetDocumentTitle() {
  CDocument* document = m_frame.GetActiveDocument();
  if (document == nullptr) return;
  if (m_frame.m_nDocKind == 1) {
    // FALSE keeps the path out of MFC's list of recent files. Other kinds of document only get the
    // text as their title, without a path.
    document->SetPathName(m_frame.m_strDocPath.c_str(), FALSE);
  } else {
    document->SetTitle(m_frame.m_strDocPath.c_str());
  }
}

// Listeners must read the stream as it is written here: the file type, an empty text, then the
// path.
void CSaveThenAct::AnnouncePresentation(const std::wstring& path) {
  CByteStream stream(kAnnounceStreamSize);
  stream.WriteInt(kPresentationFileType);
  stream.WriteWString(L"");
  stream.WriteWString(path);
  BroadcastStreamEvent(&stream, event_id::kListBarStream);
}

// Clears only the saving mark; the closing and open-pending marks are left to EndWithoutFollowUp.
void CSaveThenAct::RefuseFollowUp(int languageId) {
  ShowFrameToast(languageId, kToastMs);
  m_frame.m_bSaving = 0;
}
