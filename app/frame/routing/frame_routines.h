// The routines of the frame's other areas (commands and players, opening and
// creating documents, presentation opening and host switching, the floating
// windows, the shade and start-up windows, the cloud save and the course
// pack) that the routers end in. They are reached through this one interface
// so that each router is tested on its own decisions; the frame installs its
// own routines, and until then the default logs each call it could not make
// and answers as if nothing had been started. UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"

struct ControlResultRecord;

class IFrameRoutines {
 public:
  virtual ~IFrameRoutines() = default;
  // Starts the 3D presentation tool on a folder of slide pictures.
  virtual void StartCubeshow(const std::wstring& folder);
  // Shows the shade over the frame and starts the host's save-and-close; the poster's result.
  virtual int SaveAndCloseWithShade(const std::wstring& path, int selector, int hostOption, int quietSave,
                                    int followUp);
  virtual void CloseShadeWindow();
  // Lays the start-up window over the frame, or takes it away.
  virtual void ShowWindowOverMainFrame(bool show);
  virtual void SetActiveViewFlag(bool active);
  virtual void RequestAddSlideWindow();
  virtual void EnableCaptionButtons();
  virtual void HideStartupWindow();
  // Opening and creating documents.
  virtual void OpenPendingDocument();
  virtual void NewPresentation();
  virtual void PromptOpenPresentation();
  virtual void Show3DPresentation(const std::wstring& path);
  virtual void StartClassroomPlay(const std::wstring& path);
  // Host switching: true when the office module is there, else its download was started.
  virtual bool CheckOfficeModule();
  virtual void StartChangePPTMode();
  // The cloud: a save to the cloud window and the course pack.
  virtual void SaveToCloud(const std::wstring& path, int openCount);
  virtual void PackAndUpload(const std::wstring& path, ControlResultRecord& record);
};

using FrameRoutinesSlot = TServiceSlot<IFrameRoutines, IFrameRoutines>;
