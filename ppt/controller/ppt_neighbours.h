// What presentation control asks of the rest of the program: the frame, the
// toasts, the usage report, the phone's thumbnail sender, the screen tools,
// the image dialogs, the question and cloud services, the preview windows, the
// script host, the splash and the course player. All of them live above this
// layer, so they reach it through this one interface, installed by the start-up
// code once the frame exists (SetPPTNeighbours).
//
// The default answers every call by logging it and giving the neutral value
// (nothing shown, nothing found), so controllers, dispatchers and the event
// sink run the same with or without the program around them; tests install a
// recorder. Calls may come from any thread: worker threads and the host's own
// event thread call here, so an implementation that touches windows posts the
// work to the user-interface thread.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/win/win_types.h"

class IPPTNeighbours {
 public:
  virtual ~IPPTNeighbours() = default;

  // Toast window: queued in front of or behind the waiting texts.
  virtual void ShowToast(const std::wstring& text, bool front, int displayMs);
  virtual void EnableToast(bool enable);
  // Usage statistics: one event per command code, no parameter.
  virtual void ReportUsage(int code);
  // True while the main window's last active pop-up is the frame or one of its floating windows.
  virtual bool IsMainFramePopupActive();
  // Start-up splash: hidden when the host could not be brought up.
  virtual void HideSplash();
  // Repairs the host's registration after a failed start.
  virtual void RepairHostRegistration();
  // Placeholder picture with the waiting text drawn on it; may change the size.
  virtual std::wstring RenderPlaceholderPicture(const std::wstring& picture, const std::wstring& text, int& width,
                                                int& height);

  // Phone remote: sends the slide thumbnails again.
  virtual void SyncSlideThumbnails(bool force);
  // Image dialogs over the show: owner window, then the picture at a place and size.
  virtual void OpenImage(HWND owner, const std::wstring& path, float left, float top, float width, float ratio);
  // Question packages: the two texts of a package's metadata file.
  virtual bool ReadQuestionMetadata(const std::wstring& path, std::wstring& identifier, std::wstring& type);
  // Local question server: synchronises the questions of a package folder.
  virtual void SyncLocalQuestions(const std::wstring& folder);
  // The course player window's two values that event 1020 carries.
  virtual std::pair<int, std::wstring> CoursePlayerState();

  // The main frame, as the event sink asks it to follow the host.
  virtual HWND MainFrameWindow();
  virtual void AttachPPTWindow(HWND hostWindow);
  virtual void EnableCaptionButtons(bool enable);
  virtual void SetActiveViewFlag(bool active);
  virtual void RecalcLayout();
  virtual void StartDockWatch();
  // Reads and clears the frame's mark that it saves the presentation itself.
  virtual bool TakeOwnSaveFlag();
  virtual void ShowExercisesEditWindow(const std::wstring& page, bool isTool, const std::wstring& toolType);
  virtual void HideExercisesEditWindow();
  virtual void HideVRDistributeWindow();
  virtual void ShowClassroomPlayWindows(const std::wstring& marker, int slideIndex);
  virtual bool IsModuleVisible(const std::wstring& module);
  // The host has gone: the program ends the way it ends when the teacher closes it.
  virtual void RequestOrderlyExit();

  // Slide-show companions.
  virtual void HideLaserPointer();
  virtual void PrepareNewWordPreview();
  virtual void HideNormalEditState();
  virtual void WakeLuaWaiter(const std::wstring& name);
  virtual void ClearSynchronisedCourse();
  virtual std::wstring CloudCacheDirectory();
};

// Controllers that can make a new document of their own kind (the office
// suite's) offer this; control command 54 asks for it.
class IPPTNewDocument {
 public:
  virtual ~IPPTNewDocument() = default;
  virtual int NewDocument(std::wstring& name, int template_, int withWindow) = 0;
};

// Installed once at start-up; null restores the logging default.
void SetPPTNeighbours(std::shared_ptr<IPPTNeighbours> neighbours);
// Never null.
std::shared_ptr<IPPTNeighbours> GetPPTNeighbours();
// A toast with the text of a language id in the current language.
void ShowLanguageToast(int languageId, bool front, int displayMs);
