// The frame's own routines behind the routers' interface: what the host's
// results and the save-then-act answers end in, run on this frame.
#pragma once

#include "app/frame/routing/frame_routines.h"
#include "app/services/show_services.h"

class CMainFrame;

class CMainFrameRoutines : public IFrameRoutines {
 public:
  explicit CMainFrameRoutines(CMainFrame& frame) : m_frame(frame) {}

  void StartCubeshow(const std::wstring& folder) override;
  int SaveAndCloseWithShade(const std::wstring& path, int selector, int hostOption, int quietSave,
                            int followUp) override;
  void CloseShadeWindow() override;
  void ShowWindowOverMainFrame(bool show) override;
  void SetActiveViewFlag(bool active) override;
  void RequestAddSlideWindow() override;
  void EnableCaptionButtons() override;
  void HideStartupWindow() override;
  void OpenPendingDocument() override;
  void NewPresentation() override;
  void PromptOpenPresentation() override;
  void Show3DPresentation(const std::wstring& path) override;
  void StartClassroomPlay(const std::wstring& path) override;
  bool CheckOfficeModule() override;
  void StartChangePPTMode() override;
  void SaveToCloud(const std::wstring& path, int openCount) override;
  void PackAndUpload(const std::wstring& path, ControlResultRecord& record) override;

 private:
  CMainFrame& m_frame;
};

// The frame's players over the show, for a step and for the tool bar's VR buttons.
class CMainFrameStepPlayers : public IShowStepPlayers {
 public:
  explicit CMainFrameStepPlayers(CMainFrame& frame) : m_frame(frame) {}
  void CloseStepPlayers() override;
  bool LaunchPanolesso(const std::wstring& program) override;
  bool LaunchPanomira(const std::wstring& program, const std::wstring& media) override;
  bool ClosePanomira() override;

 private:
  CMainFrame& m_frame;
};

// The frame's router of the pages' events, for the classroom's browser windows.
class CMainFramePageEvents : public IShowPageEvents {
 public:
  explicit CMainFramePageEvents(CMainFrame& frame) : m_frame(frame) {}
  int OnExamEvent(int code, const std::string& json, const std::string& tag) override;

 private:
  CMainFrame& m_frame;
};
