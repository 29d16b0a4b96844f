/*
 * Connects the routers, the show's step players and the pages' events to one main frame. Most
 * calls go straight to the frame or to a window slot; the cloud save and the launch of a program
 * named by a slide add steps of their own. The three classes hold the frame by reference and do
 * not own it, so it has to outlive them.
 */
#include "app/frame/main_frame_routines.h"

#include "app/frame/attach_float_windows.h"
#include "app/frame/main_frame.h"
#include "app/frame/main_frame_commands_player_programs.h"
#include "app/services/frame_services.h"
#include "app/services/show_services.h"
#include "core/log/log.h"
#include "resource/upload/cloudsave/progress_saving_ui.h"

void CMainFrameRoutines::StartCubeshow(const std::wstring& folder) { CMainFrame::StartCubeshow(folder); }

int CMainFrameRoutines::SaveAndCloseWithShade(const std::wstring& path, int selector, int hostOption, int quietSave,
                                              int followUp) {
  return m_frame.SaveAndCloseWithShade(path, selector, hostOption, quietSave, followUp);
}

void CMainFrameRoutines::CloseShadeWindow() { ShadeWindowSlot::Get().CloseShadeWindow(); }

void CMainFrameRoutines::ShowWindowOverMainFrame(bool show) {
  StartupWindowSlot::Get().ShowOverMainFrame(m_frame.m_hWnd, show);
}

// The leading :: picks the free function. Without it the name would find this member itself; the
// same goes for RequestAddSlideWindow below.
void CMainFrameRoutines::SetActiveViewFlag(bool active) { ::SetActiveViewFlag(&m_frame, active); }

void CMainFrameRoutines::RequestAddSlideWindow() { ::RequestAddSlideWindow(&m_frame); }

void CMainFrameRoutines::EnableCaptionButtons() { m_frame.EnableCaptionButtons(true, true); }

void CMainFrameRoutines::HideStartupWindow() { StartupWindowSlot::Get().ShowOverMainFrame(m_frame.m_hWnd, false); }

void CMainFrameRoutines::OpenPendingDocument() { m_frame.OpenPendingDocument(); }

void CMainFrameRoutines::NewPresentation() { m_frame.NewPresentation(); }

void CMainFrameRoutines::PromptOpenPresentation() { m_frame.PromptOpenPresentation(); }

void CMainFrameRoutines::Show3DPresentation(const std::wstring& path) { m_frame.Show3DPresentation(path); }

void CMainFrameRoutines::StartClassroomPlay(const std::wstring& path) { m_frame.StartClassroomPlay(path); }

bool CMainFrameRoutines::CheckOfficeModule() { return m_frame.CheckOfficeModule(); }

void CMainFrameRoutines::StartChangePPTMode() { m_frame.StartHostSwitchThread(); }

// Shows a progress window that runs the save and reports its record to the frame. If the save does
// not start, the frame gets a record made up here, so the work waiting on the save goes on either
// way.
void CMainFrameRoutines::SaveToCloud(const std::wstring& path, int openCount) {
  auto* saving = new CProgressSavingUI();
  // The window frees itself when it closes, so nothing here deletes it.
  saving->DeleteOnClose();
  saving->ShowWindow(true, true);
  // The callback captures the frame rather than this object, and so depends only on the frame
  // still being there when the save ends.
  CMainFrame& frame = m_frame;
  if (saving->SaveToCloud(path.c_str(), [&frame](const int32_t* record) { frame.FinishSaveToCloud(record); },
                          openCount)) {
    return;
  }
  // Nothing went: the mask goes and the close the teacher asked for goes on, the file saved locally.
  saving->ShowWindow(false, false);
  // After this the window may be gone; the pointer must not be used again.
  saving->Close();
  // The open count travels in the last place: a count of 2 gives 0, 0, 1, 2. The array lives only
  // until this function returns, so FinishSaveToCloud must not keep the pointer.
  const int32_t failed[] = {0, 0, 1, openCount};
  m_frame.FinishSaveToCloud(failed);
}

void CMainFrameRoutines::PackAndUpload(const std::wstring& path, ControlResultRecord&) {
  m_frame.m_ownPackage.PackAndUpload(path);
}

void CMainFrameStepPlayers::CloseStepPlayers() {
  m_frame.ClosePanomira();
  m_frame.ClosePresentationPlayer();
}

// The program is named by a slide: only one the program ships may start.
bool CMainFrameStepPlayers::LaunchPanolesso(const std::wstring& program) {
  // An empty result means refused. What is launched is the path returned here, not the text taken
  // from the slide.
  const std::wstring shipped = ProgramInsideProgramFolder(program);
  if (shipped.empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"LaunchPanolesso: refused a program outside the program folder: %s",
             program.c_str());
    return false;
  }
  return m_frame.LaunchPanolesso(shipped);
}

bool CMainFrameStepPlayers::LaunchPanomira(const std::wstring& program, const std::wstring& media) {
  return m_frame.LaunchPanomira(program, media);
}

bool CMainFrameStepPlayers::ClosePanomira() { return m_frame.ClosePanomira(); }

int CMainFramePageEvents::OnExamEvent(int code, const std::string& json, const std::string& tag) {
  return m_frame.OnExamEvent(code, json, tag);
}
