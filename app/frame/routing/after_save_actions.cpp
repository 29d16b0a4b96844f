// The follow-ups a save runs once the presentation is saved, or once the
// teacher chose not to save.
#include "account/client/zv_cloud_user.h"
#include "app/frame/main_frame.h"
#include "app/frame/routing/frame_routines.h"
#include "app/frame/routing/frame_toast.h"
#include "app/frame/routing/json_text.h"
#include "app/frame/routing/presentation_control.h"
#include "app/frame/routing/presentation_path.h"
#include "app/frame/routing/save_then_act.h"
#include "app/services/host_mode_word.h"
#include "app/services/frame_services.h"
#include "app/services/routing_services.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "platform/win/clock.h"

namespace {

constexpr DWORD kToastMs = 2000;
constexpr DWORD kAfterCloseMs = 100;
constexpr size_t kSyncPathLimit = 200;
constexpr int kNoSavedFileText = 123032;
constexpr int kPackedNothingText = 6002;
constexpr int kNothingToPackText = 6004;
constexpr int kNoOfficeVersionText = 123050;
constexpr int kNo3DFileText = 123049;

void Log(const wchar_t* format, int first, int second = 0) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, first, second);
}

}  // namespace

void CSaveThenAct::ExecCommandAfterSave(int followUp, int selector, const std::wstring& path,
                                        ControlResultRecord* record, int openCount, int objectCount,
                                        bool afterClose) {
  Log(L"ExecCommandAfterSave: %d, Doc Count:%d", followUp, openCount);
  IFrameRoutines& routines = FrameRoutinesSlot::Get();
  IPresentationControl& control = PresentationControlSlot::Get();
  switch (followUp) {
    case 1:
      control.ClosePPT(selector);
      SetDocumentTitle();
      break;
    case 2:
      control.ClosePPT(selector);
      routines.NewPresentation();
      break;
    case 3:
    case 39:
      routines.PromptOpenPresentation();
      break;
    case 6:
      PackAndUpload(path, record, openCount, objectCount);
      break;
    case 7:
      ClosePresentation(path, record, openCount);
      break;
    case 8:
      routines.OpenPendingDocument();
      break;
    case 10:
      if (path.empty()) {
        ShowFrameToast(kNo3DFileText, kToastMs);
      } else {
        routines.Show3DPresentation(path);
      }
      break;
    case 20:
      m_frame.m_bSaving = 1;
      routines.StartClassroomPlay(path);
      break;
    case 30:
      m_frame.m_strDocPath = path;
      m_frame.m_bCoverUpdateOnExit = 1;
      m_frame.OnDestroyBefore();
      break;
    case 55:
      SwitchHost();
      break;
    case 56:
      SyncCourse(path, afterClose);
      break;
    default:
      break;
  }
}

void CSaveThenAct::ClosePresentation(const std::wstring& path, ControlResultRecord* record, int openCount) {
  FrameRoutinesSlot::Get().SetActiveViewFlag(true);
  bool upload = false;
  switch (m_frame.m_nSaveAsKind) {
    case 0:
      if (!path.empty() && (record == nullptr || !record->flags[ControlResultRecord::kUploaded])) {
        const int answer = m_questions.AskUploadToCloud();
        if (answer != kGoOnWithoutSaving) {
          m_frame.m_bClosing = false;
          if (answer != kSaveStarted) return;
          upload = true;
        }
      }
      break;
    case 1:
      m_frame.m_nSaveAsKind = 0;
      break;
    case 2:
      upload = GetCloudUserService()->UserId() != 0 && !path.empty();
      m_frame.m_nSaveAsKind = 0;
      break;
    default:
      return;
  }
  if (upload) {
    m_frame.m_bPackBusy = 1;
    FrameRoutinesSlot::Get().SaveToCloud(path, openCount);
    return;
  }
  PresentationControlSlot::Get().ClosePPT(0);
  // The host takes the close before the frame may go.
  Sleep(kAfterCloseMs);
  if (openCount <= 1) m_frame.OnDestroyBefore();
}

void CSaveThenAct::PackAndUpload(const std::wstring& path, ControlResultRecord* record, int openCount,
                                 int objectCount) {
  if (path.empty()) return RefuseFollowUp(kNoSavedFileText);
  if (objectCount <= 0 || (!IsPptPath(path) && !IsPptxPath(path) && HostMode() != 0)) {
    return RefuseFollowUp(m_frame.m_bSaving ? kPackedNothingText : kNothingToPackText);
  }
  m_frame.m_nDocCount = openCount;
  if (PresentationControlSlot::Get().OfficeVersionType() <= 0) return RefuseFollowUp(kNoOfficeVersionText);
  if (record == nullptr ||
      (record->flags[ControlResultRecord::kPacked] && record->flags[ControlResultRecord::kUploaded])) {
    return RefuseFollowUp(kNothingToPackText);
  }
  FrameRoutinesSlot::Get().PackAndUpload(path, *record);
  m_frame.m_bSaving = 0;
}

void CSaveThenAct::SwitchHost() {
  const int requested = RequestedHostMode();
  Log(L"CMainFrame::ExecCommandAfterSave PPTC_SWITCH eMode:%d", requested);
  if (requested == HostMode()) return;
  IFrameRoutines& routines = FrameRoutinesSlot::Get();
  routines.ShowWindowOverMainFrame(true);
  if (requested == 0) {
    routines.StartChangePPTMode();
    return;
  }
  if (!routines.CheckOfficeModule()) {
    routines.ShowWindowOverMainFrame(false);
    return;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CMainFrame::ExecCommandAfterSave PPTC_SWITCH RedErezadUpdate:true");
  routines.StartChangePPTMode();
}

void CSaveThenAct::SyncCourse(const std::wstring& path, bool afterClose) {
  m_frame.m_strDocPath = path;
  // A refused sync clears the saving mark too, or the next save would be taken for this one.
  if (path.size() >= kSyncPathLimit || path.empty()) {
    m_frame.m_bSaving = 0;
    ShowFrameToast(path.empty() ? L"当前是新建文档，请先保存" : L"文件路径太长，同步失败", kToastMs);
    return;
  }
  const std::wstring course = LuaManagerSlot::Get().CurrentCourseId();
  if (afterClose || course.empty()) {
    m_frame.m_courseUpload.Start();
    return;
  }
  Json::Value sync(Json::objectValue);
  sync["dentry_id"] = WideToUtf8(course);
  sync["title"] = WideToUtf8(FileNameOf(path));
  LuaManagerSlot::Get().CallLuaEvent("lua_StartSyncCourse", WriteCompactJson(sync));
  BroadcastEvent(event_id::kCourseSyncFinished, 0, 0);
  if (PresentationControlSlot::Get().IsHostReady()) PresentationControlSlot::Get().Play();
  m_frame.m_bSaving = 0;
}
