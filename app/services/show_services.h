// The services of later subsystems that the frame calls around a slide show,
// around opening and packing presentations and around a host switch, one
// small interface each, named after the service's class and holding only the
// calls made here. Each has a do-nothing default (nothing shown, nothing
// pending, nothing installed) that answers until its subsystem installs the
// real one through its slot. UI thread only, except where a call says so.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/services/ppt_info_sender.h"
#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class CByteStream;

// The slide-show tool bar's pager; its calls do nothing while no tool bar exists.
class IScreenPaggerUI {
 public:
  virtual ~IScreenPaggerUI() = default;
  virtual void SetThumbnailStrip(bool on) = 0;
  virtual void SetPageCount(int count) = 0;
  virtual void RebuildThumbnails() = 0;
  virtual void SelectPage(int slide, bool movePanels) = 0;
  // The tool bar's calls: the animation steps, the strip while navigation is
  // off, and the host's scan of a slide's controls with what it found.
  virtual void PrevAction() = 0;
  virtual void NextAction() = 0;
  virtual void SetStripEnabled(bool enabled) = 0;
  virtual void OnPageResult(CByteStream& result) = 0;
  virtual bool HasWebOrFlash(int slide) = 0;
  // Empty for a slide without a VR picture.
  virtual std::wstring GetVRText(int slide) = 0;
};

// The players the frame starts over the show: a step ends the VR media
// player and the presentation player first; the tool bar's VR buttons start
// the VR course player (a program of the installation, started bare and
// embedded) and the VR media player with its media file, and end the latter.
class IShowStepPlayers {
 public:
  virtual ~IShowStepPlayers() = default;
  virtual void CloseStepPlayers() = 0;
  virtual bool LaunchPanolesso(const std::wstring& program) = 0;
  virtual bool LaunchPanomira(const std::wstring& program, const std::wstring& media) = 0;
  virtual bool ClosePanomira() = 0;
};

// The frame's router of page events: what a classroom browser window's page
// reports (copy-data 8 and 10) arrives here with the window's tag.
class IShowPageEvents {
 public:
  virtual ~IShowPageEvents() = default;
  virtual int OnExamEvent(int code, const std::string& json, const std::string& tag) = 0;
};

class INewWordActivateUI {
 public:
  virtual ~INewWordActivateUI() = default;
  virtual void NotifyPageChange() = 0;
  virtual void Refresh() = 0;
  // Makes the window over the slide show's monitor when it has none and runs the tool's page in it.
  virtual void RunWordCardTool(const std::wstring& url, const std::wstring& option) = 0;
};

class INewWebQuestionUI {
 public:
  virtual ~INewWebQuestionUI() = default;
  virtual void Refresh() = 0;
  virtual void HideWindow() = 0;
  virtual void HideBrowserView() = 0;
  // Makes the window over the slide show's monitor when it has none and runs the tool's page in it.
  virtual void RunWebQuestionTool(const std::wstring& url, const std::wstring& option) = 0;
};

class INewOcxQuestionUI {
 public:
  virtual ~INewOcxQuestionUI() = default;
  virtual void Refresh() = 0;
  // Makes the window anew on the slide show's monitor.
  virtual void CreateOnMonitor() = 0;
  virtual void ResetPage() = 0;
  virtual void ShowQuestion(const std::wstring& page, int x, int y, int width, int height) = 0;
};

class IImageCtrlDialogManager {
 public:
  virtual ~IImageCtrlDialogManager() = default;
  virtual void CloseAll() = 0;
  // The picture dialogs are on screen (their restore button is not).
  virtual bool IsImageCtrlDialogShown() = 0;
};

class ITimerUI {
 public:
  virtual ~ITimerUI() = default;
  virtual void Hide() = 0;
};

class IMobileControlState {
 public:
  virtual ~IMobileControlState() = default;
  // The phone control window's closed mark (CMobileContrlOper::SetControlClosed).
  virtual void SetControlClosed() = 0;
  // The interactive-class flags and the tool state word (CMobileInteractClass, CMobileOperState).
  virtual void ClearShowFlags() = 0;
  // A show starts: the phones' tools of the last one are ended (CPacketProcessor::ResetToolStates).
  virtual void ResetToolStates() = 0;
};

// The slide-image exporter's jobs: the callback runs on the UI thread with the
// presentation, the slide folder and whether the export failed. AddJob gives
// the job's id (0: not accepted); a cancelled job calls back nobody.
class ISlideImageExporter {
 public:
  using Completion = std::function<void(const std::wstring& path, const std::wstring& folder, bool failed)>;
  virtual ~ISlideImageExporter() = default;
  virtual uint32_t AddJob(const std::wstring& path, const std::wstring& format, Completion completion) = 0;
  virtual void CancelJob(uint32_t id) = 0;
};

// The course pack of the open presentation.
class IPPTPackage {
 public:
  virtual ~IPPTPackage() = default;
  virtual void SetPackPath(const std::wstring& path) = 0;
  // Unpacks the pack into the folder and opens the presentation it holds when done.
  virtual void Unpack(const std::wstring& packPath, const std::wstring& folder) = 0;
  // Unpacks the pack and hands the presentation it holds to `done` instead of
  // opening it; a pack that cannot be unpacked calls nothing.
  virtual void UnpackAndNotify(const std::wstring& packPath, std::function<void(const std::wstring&)> done) = 0;
};

// The shade window shown over the frame while the host works.
class IShadeWindow {
 public:
  virtual ~IShadeWindow() = default;
  virtual void ShowShadeWindow(HWND frame, int languageId) = 0;
  virtual void CloseShadeWindow() = 0;
};

// The common fonts the program can fetch for a presentation, by the name documents use.
class IFontInStallSupport {
 public:
  virtual ~IFontInStallSupport() = default;
  // True when the list file held a line.
  virtual bool LoadFontList(const std::wstring& path) = 0;
  // A listed font with a file in the font folder.
  virtual bool IsFontInstalled(const std::string& name) = 0;
  // Starts the download of a listed font (installed when it lands); an unlisted one is only reported.
  // True when a download started.
  virtual bool DownloadFont(const std::string& name) = 0;
  virtual bool InstallFont(const std::string& name) = 0;
};

class IZVCloudLocalQuestionManager {
 public:
  using Delegate = std::function<void(int status, const std::string& body)>;
  virtual ~IZVCloudLocalQuestionManager() = default;
  // False while no local question manager exists.
  virtual bool Exists() = 0;
  virtual void SyncQuestions(const std::wstring& text, Delegate delegate) = 0;
};

// What the host switch and the classroom play ask of the cloud content and the account.
class ICourseSession {
 public:
  virtual ~ICourseSession() = default;
  // Makes the current chapter current again when a chapter tree is loaded.
  virtual void ReapplyCurrentChapter() = 0;
  virtual bool IsLoggedIn() = 0;
  // Creates the classroom-play controller (CPPTKYRPlayControl::GetInstance).
  virtual void StartClassroomPlayControl() = 0;
};

namespace show_services {

struct SNoScreenPaggerUI : IScreenPaggerUI {
  void SetThumbnailStrip(bool) override {}
  void SetPageCount(int) override {}
  void RebuildThumbnails() override {}
  void SelectPage(int, bool) override {}
  void PrevAction() override {}
  void NextAction() override {}
  void SetStripEnabled(bool) override {}
  void OnPageResult(CByteStream&) override {}
  bool HasWebOrFlash(int) override { return false; }
  std::wstring GetVRText(int) override { return {}; }
};
struct SNoShowStepPlayers : IShowStepPlayers {
  void CloseStepPlayers() override {}
  bool LaunchPanolesso(const std::wstring&) override { return false; }
  bool LaunchPanomira(const std::wstring&, const std::wstring&) override { return false; }
  bool ClosePanomira() override { return false; }
};
struct SNoShowPageEvents : IShowPageEvents {
  int OnExamEvent(int, const std::string&, const std::string&) override { return 0; }
};
struct SNoNewWordActivateUI : INewWordActivateUI {
  void NotifyPageChange() override {}
  void Refresh() override {}
  void RunWordCardTool(const std::wstring&, const std::wstring&) override {}
};
struct SNoNewWebQuestionUI : INewWebQuestionUI {
  void Refresh() override {}
  void HideWindow() override {}
  void HideBrowserView() override {}
  void RunWebQuestionTool(const std::wstring&, const std::wstring&) override {}
};
struct SNoNewOcxQuestionUI : INewOcxQuestionUI {
  void Refresh() override {}
  void CreateOnMonitor() override {}
  void ResetPage() override {}
  void ShowQuestion(const std::wstring&, int, int, int, int) override {}
};
struct SNoImageCtrlDialogManager : IImageCtrlDialogManager {
  void CloseAll() override {}
  bool IsImageCtrlDialogShown() override { return false; }
};
struct SNoTimerUI : ITimerUI {
  void Hide() override {}
};
struct SNoMobileControlState : IMobileControlState {
  void SetControlClosed() override {}
  void ClearShowFlags() override {}
  void ResetToolStates() override {}
};
// Without an exporter the job fails at once, so the frame never waits for it.
struct SNoSlideImageExporter : ISlideImageExporter {
  uint32_t AddJob(const std::wstring& path, const std::wstring&, Completion completion) override {
    if (completion) completion(path, std::wstring(), true);
    return 0;
  }
  void CancelJob(uint32_t) override {}
};
struct SNoPPTPackage : IPPTPackage {
  void SetPackPath(const std::wstring&) override {}
  void Unpack(const std::wstring&, const std::wstring&) override {}
  void UnpackAndNotify(const std::wstring&, std::function<void(const std::wstring&)>) override {}
};
struct SNoShadeWindow : IShadeWindow {
  void ShowShadeWindow(HWND, int) override {}
  void CloseShadeWindow() override {}
};
// Without a font store nothing installs, and nothing can be fetched either.
struct SNoFontInStallSupport : IFontInStallSupport {
  bool LoadFontList(const std::wstring&) override { return false; }
  bool IsFontInstalled(const std::string&) override { return false; }
  bool DownloadFont(const std::string&) override { return false; }
  bool InstallFont(const std::string&) override { return false; }
};
struct SNoZVCloudLocalQuestionManager : IZVCloudLocalQuestionManager {
  bool Exists() override { return false; }
  void SyncQuestions(const std::wstring&, Delegate) override {}
};
struct SNoCourseSession : ICourseSession {
  void ReapplyCurrentChapter() override {}
  bool IsLoggedIn() override { return false; }
  void StartClassroomPlayControl() override {}
};

}  // namespace show_services

using ScreenPaggerUISlot = TServiceSlot<IScreenPaggerUI, show_services::SNoScreenPaggerUI>;
using ShowStepPlayersSlot = TServiceSlot<IShowStepPlayers, show_services::SNoShowStepPlayers>;
using ShowPageEventsSlot = TServiceSlot<IShowPageEvents, show_services::SNoShowPageEvents>;
using NewWordActivateUISlot = TServiceSlot<INewWordActivateUI, show_services::SNoNewWordActivateUI>;
using NewWebQuestionUISlot = TServiceSlot<INewWebQuestionUI, show_services::SNoNewWebQuestionUI>;
using NewOcxQuestionUISlot = TServiceSlot<INewOcxQuestionUI, show_services::SNoNewOcxQuestionUI>;
using ImageCtrlDialogManagerSlot = TServiceSlot<IImageCtrlDialogManager, show_services::SNoImageCtrlDialogManager>;
using TimerUISlot = TServiceSlot<ITimerUI, show_services::SNoTimerUI>;
using MobileControlStateSlot = TServiceSlot<IMobileControlState, show_services::SNoMobileControlState>;
using SlideImageExporterJobsSlot = TServiceSlot<ISlideImageExporter, show_services::SNoSlideImageExporter>;
using PPTPackageSlot = TServiceSlot<IPPTPackage, show_services::SNoPPTPackage>;
using ShadeWindowSlot = TServiceSlot<IShadeWindow, show_services::SNoShadeWindow>;
using FontInStallSupportSlot = TServiceSlot<IFontInStallSupport, show_services::SNoFontInStallSupport>;
using ZVCloudLocalQuestionManagerSlot =
    TServiceSlot<IZVCloudLocalQuestionManager, show_services::SNoZVCloudLocalQuestionManager>;
using CourseSessionSlot = TServiceSlot<ICourseSession, show_services::SNoCourseSession>;
