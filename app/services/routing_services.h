// The services of later subsystems that the frame's routers hand work to:
// copy-data from other programs, the sibling programs' JSON events and the
// host's control results. One small interface each, named after the
// service's class and holding only the calls the routers make, with a
// do-nothing default (nothing shown, nothing loaded) until the subsystem
// installs the real one through its slot. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/services/ppt_info_sender.h"
#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class CByteStream;

// The frame's loading window, which opens course links and shows progress.
class IProgressLoading {
 public:
  virtual ~IProgressLoading() = default;
  // Shows the window and brings it to the foreground.
  virtual void ShowInFront() = 0;
  virtual void OpenOrvaneLink(const std::wstring& link) = 0;
  virtual void OpenPedagonLink(const std::wstring& link) = 0;
  virtual void OpenClassLink(const std::wstring& link) = 0;
  virtual void SetStatusText(const std::wstring& text) = 0;
  virtual void SetProgress(int percent) = 0;
  virtual void Hide() = 0;
};

// The resource explorers of the side panel.
class IGroupExplorer {
 public:
  virtual ~IGroupExplorer() = default;
  // Hides the item explorer and shows the group explorer with its login layout.
  virtual void ShowLoginLayout() = 0;
  // The login a phone asked for, to carry out the action its record names.
  virtual void ShowLoginForAction(CByteStream& record) = 0;
};

// The upload window's list of files chosen in the desktop's file manager.
class IUploadOperateFiles {
 public:
  virtual ~IUploadOperateFiles() = default;
  virtual void SetSelectedFiles(const std::wstring& files, int flag) = 0;
};

// The word-card window of the slide-show tools.
class INewWordActivate {
 public:
  virtual ~INewWordActivate() = default;
  // Makes the window on the frame's monitor and shows the card described by the JSON.
  virtual void ShowWordCardOnMonitor(HWND frame, const std::wstring& json) = 0;
  // Hides the window's browser when it shows the page of `page`.
  virtual void HideBrowserWindow(HWND page) = 0;
};

// The web question window of the slide-show tools.
class INewWebQuestion {
 public:
  virtual ~INewWebQuestion() = default;
  // Hides the window's browser when it shows the page of `page`.
  virtual void HideBrowserWindow(HWND page) = 0;
  virtual void HideWindow() = 0;
};

// The control question window of the slide-show tools.
class INewOcxQuestion {
 public:
  virtual ~INewOcxQuestion() = default;
  // Makes the window again on the slide show's monitor, with its first page.
  virtual void RecreateOnShowMonitor() = 0;
};

// The course-play window.
class ICoursePlay {
 public:
  virtual ~ICoursePlay() = default;
  // Loads a blank page when the window's browser shows the page of `page`.
  virtual void LoadBlankPage(HWND page) = 0;
  // The course player the window shows now.
  virtual int CurrentPlayerValue() = 0;
  virtual std::wstring CurrentPlayerText() = 0;
  // Shows the window on the address: page kind 3 a question preview, 4 an
  // interactive courseware, 6 the school library; `centred` sizes it to the screen.
  virtual void ShowUrl(int pageKind, const std::wstring& address, bool centred) = 0;
};

// The 3D presentation tool's message sender. The sends reach the tool only
// while it is the show: its window was found and no host show window is known.
class ICubeshowMessenger {
 public:
  virtual ~ICubeshowMessenger() = default;
  virtual void FindPlayer() = 0;
  virtual bool IsPlayerTheShow() = 0;
  // The player's window as last found; null when none.
  virtual HWND PlayerWindow() = 0;
  virtual void SendAlert() = 0;
  virtual void SendPreAction() = 0;
  virtual void SendNextAction() = 0;
  virtual void SendChangePage(int offset) = 0;
  virtual void SendEnd() = 0;
};

// The local question editor's partner in the cloud question services.
class ILocalQuestionManager {
 public:
  virtual ~ILocalQuestionManager() = default;
  virtual void OnCopyData(int code, const std::string& json) = 0;
  virtual void HandleQuestionMessage(const std::string& json) = 0;
};

// The Lua host's copy-data entries.
class ILuaCopyData {
 public:
  virtual ~ILuaCopyData() = default;
  virtual void HandleLuaCopyData(const std::string& text) = 0;
  virtual void HandleLuaCopyDataCommand(const std::string& text) = 0;
};

// The account service's part in the host's results (control code 32).
class ICloudUserControlResult {
 public:
  virtual ~ICloudUserControlResult() = default;
  virtual void ReadControlResult(CByteStream& result) = 0;
};

// Downloads of courses from the cloud through the cache (ZVCloudDownloadCourseware).
class ICoursewareDownloads {
 public:
  virtual ~ICoursewareDownloads() = default;
  struct SCallbacks {
    std::function<void(double fraction)> progress;
    std::function<void(bool ok, const std::wstring& path)> done;
  };
  // The download's task id; its callbacks come on the UI thread.
  virtual uint32_t DownloadCourseware(const std::wstring& dentryId, const std::wstring& title,
                                      SCallbacks callbacks) = 0;
  // Cancels it with the transfer engine and then with the cache.
  virtual void Cancel(uint32_t taskId) = 0;
};

// The cloud side of a course sync's upload: the upload session the content
// service grants (ZVCloudRequestVisitorSession) and the upload engine.
class ICourseUploads {
 public:
  virtual ~ICourseUploads() = default;
  // Asks for a session for the address; the answer's body (empty when none came) arrives on the UI thread.
  virtual void RequestUploadSession(const std::string& address, std::function<void(const std::string& body)> answer) = 0;
  // Queues the file for host + address into the remote folder; `done` gets success and the answer's body on the
  // UI thread.
  virtual void Upload(const std::wstring& host, const std::wstring& address, const std::wstring& file,
                      const std::wstring& remoteFolder, std::function<void(double fraction)> progress,
                      std::function<void(bool ok, const std::string& body)> done) = 0;
};

namespace routing_services {

struct SNoProgressLoading : IProgressLoading {
  void ShowInFront() override {}
  void OpenOrvaneLink(const std::wstring&) override {}
  void OpenPedagonLink(const std::wstring&) override {}
  void OpenClassLink(const std::wstring&) override {}
  void SetStatusText(const std::wstring&) override {}
  void SetProgress(int) override {}
  void Hide() override {}
};
struct SNoGroupExplorer : IGroupExplorer {
  void ShowLoginLayout() override {}
  void ShowLoginForAction(CByteStream&) override {}
};
struct SNoUploadOperateFiles : IUploadOperateFiles {
  void SetSelectedFiles(const std::wstring&, int) override {}
};
struct SNoNewWordActivate : INewWordActivate {
  void ShowWordCardOnMonitor(HWND, const std::wstring&) override {}
  void HideBrowserWindow(HWND) override {}
};
struct SNoNewWebQuestion : INewWebQuestion {
  void HideBrowserWindow(HWND) override {}
  void HideWindow() override {}
};
struct SNoNewOcxQuestion : INewOcxQuestion {
  void RecreateOnShowMonitor() override {}
};
struct SNoCoursePlay : ICoursePlay {
  void LoadBlankPage(HWND) override {}
  int CurrentPlayerValue() override { return 0; }
  std::wstring CurrentPlayerText() override { return {}; }
  void ShowUrl(int, const std::wstring&, bool) override {}
};
struct SNoCubeshowMessenger : ICubeshowMessenger {
  void FindPlayer() override {}
  bool IsPlayerTheShow() override { return false; }
  HWND PlayerWindow() override { return nullptr; }
  void SendAlert() override {}
  void SendPreAction() override {}
  void SendNextAction() override {}
  void SendChangePage(int) override {}
  void SendEnd() override {}
};
struct SNoLocalQuestionManager : ILocalQuestionManager {
  void OnCopyData(int, const std::string&) override {}
  void HandleQuestionMessage(const std::string&) override {}
};
struct SNoLuaCopyData : ILuaCopyData {
  void HandleLuaCopyData(const std::string&) override {}
  void HandleLuaCopyDataCommand(const std::string&) override {}
};

struct SNoCloudUserControlResult : ICloudUserControlResult {
  void ReadControlResult(CByteStream&) override {}
};
// Without the cloud no session is granted.
struct SNoCourseUploads : ICourseUploads {
  void RequestUploadSession(const std::string&, std::function<void(const std::string&)> answer) override {
    if (answer) answer({});
  }
  void Upload(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&,
              std::function<void(double)>, std::function<void(bool, const std::string&)> done) override {
    if (done) done(false, {});
  }
};
// Without the cloud nothing can be downloaded: the download fails at once.
struct SNoCoursewareDownloads : ICoursewareDownloads {
  uint32_t DownloadCourseware(const std::wstring&, const std::wstring&, SCallbacks callbacks) override {
    if (callbacks.done) callbacks.done(false, {});
    return 0;
  }
  void Cancel(uint32_t) override {}
};

}  // namespace routing_services

using ProgressLoadingSlot = TServiceSlot<IProgressLoading, routing_services::SNoProgressLoading>;
using GroupExplorerSlot = TServiceSlot<IGroupExplorer, routing_services::SNoGroupExplorer>;
using UploadOperateFilesSlot = TServiceSlot<IUploadOperateFiles, routing_services::SNoUploadOperateFiles>;
using NewWordActivateSlot = TServiceSlot<INewWordActivate, routing_services::SNoNewWordActivate>;
using NewWebQuestionSlot = TServiceSlot<INewWebQuestion, routing_services::SNoNewWebQuestion>;
using NewOcxQuestionSlot = TServiceSlot<INewOcxQuestion, routing_services::SNoNewOcxQuestion>;
using CoursePlaySlot = TServiceSlot<ICoursePlay, routing_services::SNoCoursePlay>;
using CubeshowMessengerSlot = TServiceSlot<ICubeshowMessenger, routing_services::SNoCubeshowMessenger>;
using LocalQuestionManagerSlot = TServiceSlot<ILocalQuestionManager, routing_services::SNoLocalQuestionManager>;
using CloudUserControlResultSlot =
    TServiceSlot<ICloudUserControlResult, routing_services::SNoCloudUserControlResult>;
using CoursewareDownloadsSlot = TServiceSlot<ICoursewareDownloads, routing_services::SNoCoursewareDownloads>;
using CourseUploadsSlot = TServiceSlot<ICourseUploads, routing_services::SNoCourseUploads>;
using LuaCopyDataSlot = TServiceSlot<ILuaCopyData, routing_services::SNoLuaCopyData>;
