// The services of later subsystems that the main frame calls while it is made
// and while it closes, one small interface each, named after the service's
// class and holding only the calls the frame makes. Each has a do-nothing
// default (nothing shown, nothing to close, no module installed) that answers
// until its subsystem installs the real one through its slot. UI thread only.
#pragma once

#include <optional>
#include <string>

#include "app/services/kyr_player.h"
#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class CByteStream;
namespace DuiLib {
class CControlUI;
class WindowImplBase;
}  // namespace DuiLib

// The singletons that post to the frame and only need its window handle.
class IFrameWindowListener {
 public:
  virtual ~IFrameWindowListener() = default;
  virtual void SetMainWindow(HWND frame) = 0;
};

// The start-up window shown over the frame while the office suite makes the first document.
class IStartupWindow {
 public:
  virtual ~IStartupWindow() = default;
  // Returns once the window was closed.
  virtual void ShowModal(HWND frame) = 0;
  // Closes the modal window; any thread (the open-document thread calls it).
  virtual void Close() = 0;
  // Shows the window over the frame again, or hides it, without a modal loop.
  virtual void ShowOverMainFrame(HWND frame, bool show) = 0;
};

class IDownloadManagerUI {
 public:
  virtual ~IDownloadManagerUI() = default;
  virtual void ShowCentered(HWND frame, bool hidden) = 0;
  // Keeps the window centred on the main window as it moves and changes size.
  virtual void CenterOnMainWindow() = 0;
};

class INoviceGuide {
 public:
  virtual ~INoviceGuide() = default;
  // Start-up loads the guides' tasks once, before any frame attaches.
  virtual void LoadTaskList() = 0;
  virtual void AttachTitleBar(HWND frame) = 0;
  virtual void StartTask(const std::wstring& task, int step) = 0;
  // The guided windows (WindowNoviceGuideImpl) report here under their class names.
  virtual void OnGuidedWindowCreated(DuiLib::WindowImplBase* window) = 0;
  virtual void OnGuidedWindowDestroyed(DuiLib::WindowImplBase* window) = 0;
  virtual void OnGuidedWindowShown(DuiLib::WindowImplBase* window, bool show) = 0;
  virtual void StartGuide(const std::wstring& task, int kind, DuiLib::CControlUI* container) = 0;
};

// Add-on modules: presence and the detector's subscriptions.
class IModuleCatalog {
 public:
  virtual ~IModuleCatalog() = default;
  virtual bool IsModuleInstalled(const std::wstring& name) = 0;
  // Queues the module for checking; a missing one is fetched.
  virtual void QueueCheck(const std::wstring& name) = 0;
};

class CLua_Wrapper;

class ILuaManager : public IFrameWindowListener {
 public:
  // Start-up makes the scripts' host functions known once, before the frame exists.
  virtual void RegisterHostFunctions() = 0;
  virtual void RegisterLuaEvent(const std::string& name, CLua_Wrapper* receiver) = 0;
  // Every registration of the receiver goes.
  virtual void UnregisterLuaEvents(CLua_Wrapper* receiver) = 0;
  // Raises a script event with its argument.
  virtual void CallLuaEvent(const std::string& name, const std::string& argument) = 0;
  // The course the scripts work on; empty when none.
  virtual std::wstring CurrentCourseId() = 0;
  virtual void SetCurrentCourseId(const std::wstring& id) = 0;
  virtual void SetScriptFile(const std::wstring& file) = 0;
  // Lets a script that sleeps until `name` happens go on; nothing when none waits on it.
  virtual void WakeWaiter(const std::wstring& /*name*/) {}
  // The frame's final close: received jobs stop and their thread is joined.
  virtual void Stop() {}
  // A line command for the audio program (sent only while it is linked).
  virtual void SendLineCommand(const std::string& /*text*/) {}
};

// The browser IPC queue: its worker is started by the frame and stopped at the final close.
class ICefIpcQueue {
 public:
  virtual ~ICefIpcQueue() = default;
  virtual void Start() = 0;
  virtual void SignalStop() = 0;
  // Queues a JSON text for the page shown in `page`.
  virtual void Post(const std::string& json, HWND page) = 0;
};

// The slide-show overlay tool bar.
class IScreenInstrumentUI {
 public:
  virtual ~IScreenInstrumentUI() = default;
  // Closes the tool bar when it exists.
  virtual void CloseInstrument() = 0;
  virtual bool Exists() = 0;
  // Makes the tool bar when it does not exist and shows it with the show's value.
  virtual void ShowInstrument(LPARAM value) = 0;
  // Applies a page's draw setting; the result text answers the page.
  virtual std::string ApplyDrawSetting(const std::string& name, const std::string& data) = 0;
  // The host's report of the shown slide's pages: the bar's page scanner reads it and the bar shows its pages.
  virtual void OnPageResult(CByteStream& result) = 0;
};

class IPanovueClient {
 public:
  virtual ~IPanovueClient() = default;
  virtual void Close() = 0;
  virtual bool HidePlayer() = 0;
  virtual bool Play(const std::wstring& path, int kind) = 0;
  // Puts the player's window back over the show; false when it has none.
  virtual bool ShowEmbedded() = 0;
};

class IZVCloudFile : public IFrameWindowListener {
 public:
  virtual void CancelAllDownloads() = 0;
  // The local question server runs beside the cloud files and stops with them.
  virtual void StopLocalQuestionServer() = 0;
};

// The frame's self-update client.
class IUpdate {
 public:
  virtual ~IUpdate() = default;
  virtual void SignalStop() = 0;
  // Starts one version check of the program unless one runs; the answer reaches the frame.
  virtual void CheckForUpdate() = 0;
  // Starts the update program in cover mode, reopening `documentPath` when not empty.
  virtual void RunCoverUpdate(const std::wstring& documentPath) = 0;
};

// The old-protocol relay clients.
class IWANClientManager {
 public:
  virtual ~IWANClientManager() = default;
  virtual void SetExiting() = 0;
};

namespace frame_services {

struct SNoFrameWindowListener : IFrameWindowListener {
  void SetMainWindow(HWND) override {}
};
struct SNoStartupWindow : IStartupWindow {
  void ShowModal(HWND) override {}
  void Close() override {}
  void ShowOverMainFrame(HWND, bool) override {}
};
struct SNoDownloadManagerUI : IDownloadManagerUI {
  void ShowCentered(HWND, bool) override {}
  void CenterOnMainWindow() override {}
};
struct SNoNoviceGuide : INoviceGuide {
  void LoadTaskList() override {}
  void AttachTitleBar(HWND) override {}
  void StartTask(const std::wstring&, int) override {}
  void OnGuidedWindowCreated(DuiLib::WindowImplBase*) override {}
  void OnGuidedWindowDestroyed(DuiLib::WindowImplBase*) override {}
  void OnGuidedWindowShown(DuiLib::WindowImplBase*, bool) override {}
  void StartGuide(const std::wstring&, int, DuiLib::CControlUI*) override {}
};
struct SNoModuleCatalog : IModuleCatalog {
  bool IsModuleInstalled(const std::wstring&) override { return false; }
  void QueueCheck(const std::wstring&) override {}
};
struct SNoLuaManager : ILuaManager {
  void RegisterHostFunctions() override {}
  void SetMainWindow(HWND) override {}
  void RegisterLuaEvent(const std::string&, CLua_Wrapper*) override {}
  void UnregisterLuaEvents(CLua_Wrapper*) override {}
  void CallLuaEvent(const std::string&, const std::string&) override {}
  std::wstring CurrentCourseId() override { return {}; }
  void SetCurrentCourseId(const std::wstring&) override {}
  void SetScriptFile(const std::wstring&) override {}
};
struct SNoCefIpcQueue : ICefIpcQueue {
  void Start() override {}
  void SignalStop() override {}
  void Post(const std::string&, HWND) override {}
};
struct SNoScreenInstrumentUI : IScreenInstrumentUI {
  void CloseInstrument() override {}
  bool Exists() override { return false; }
  std::string ApplyDrawSetting(const std::string&, const std::string&) override { return {}; }
  void OnPageResult(CByteStream&) override {}
  void ShowInstrument(LPARAM) override {}
};
struct SNoPanovueClient : IPanovueClient {
  void Close() override {}
  bool HidePlayer() override { return true; }
  bool Play(const std::wstring&, int) override { return false; }
  bool ShowEmbedded() override { return false; }
};
struct SNoZVCloudFile : IZVCloudFile {
  void SetMainWindow(HWND) override {}
  void CancelAllDownloads() override {}
  void StopLocalQuestionServer() override {}
};
struct SNoUpdate : IUpdate {
  void SignalStop() override {}
  void CheckForUpdate() override {}
  void RunCoverUpdate(const std::wstring&) override {}
};
struct SNoWANClientManager : IWANClientManager {
  void SetExiting() override {}
};

// Tags that give the frame-window listeners of different singletons slots of their own.
struct SPPTPackTag;
struct SSlideImageExporterTag;
struct SModuleDownloadManagerTag;

}  // namespace frame_services

using PPTPackSlot = TServiceSlot<IFrameWindowListener, frame_services::SNoFrameWindowListener, frame_services::SPPTPackTag>;
using SlideImageExporterSlot =
    TServiceSlot<IFrameWindowListener, frame_services::SNoFrameWindowListener, frame_services::SSlideImageExporterTag>;
using ModuleDownloadManagerSlot = TServiceSlot<IFrameWindowListener, frame_services::SNoFrameWindowListener,
                                               frame_services::SModuleDownloadManagerTag>;
using StartupWindowSlot = TServiceSlot<IStartupWindow, frame_services::SNoStartupWindow>;
using DownloadManagerUISlot = TServiceSlot<IDownloadManagerUI, frame_services::SNoDownloadManagerUI>;
using NoviceGuideSlot = TServiceSlot<INoviceGuide, frame_services::SNoNoviceGuide>;
using ModuleCatalogSlot = TServiceSlot<IModuleCatalog, frame_services::SNoModuleCatalog>;
using LuaManagerSlot = TServiceSlot<ILuaManager, frame_services::SNoLuaManager>;
using CefIpcQueueSlot = TServiceSlot<ICefIpcQueue, frame_services::SNoCefIpcQueue>;
using ScreenInstrumentUISlot = TServiceSlot<IScreenInstrumentUI, frame_services::SNoScreenInstrumentUI>;
using PanovueClientSlot = TServiceSlot<IPanovueClient, frame_services::SNoPanovueClient>;
using ZVCloudFileSlot = TServiceSlot<IZVCloudFile, frame_services::SNoZVCloudFile>;
using UpdateSlot = TServiceSlot<IUpdate, frame_services::SNoUpdate>;
using WANClientManagerSlot = TServiceSlot<IWANClientManager, frame_services::SNoWANClientManager>;
