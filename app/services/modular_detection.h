// Add-on modules (the office-suite host, the embedded browser, the VR players)
// are installed into folders of their own under the program folder, some of
// them only when a feature first needs them.
//
// CModularDetection is the detector a window that needs such a module derives
// from: Subscribe keeps, per module name, the newest subscriber's two handlers
// (one for the module's download ending, one for the module being ready) and
// has the module checked; its callers go on as if it were there, since no
// source can fetch a missing one.
//
// CModularDetectionMgr is the process-wide observer of every detector: the
// module check reaches a detector through the manager's per-name sources, and
// a detector that goes away is taken out of them before anything can call it.
// It is the program's module catalog too (start-up installs it): presence is
// the file test of the module's record in the settings.
//
// CModuleDownloadMgr is the add-on download manager the frame makes as its
// window is created; it hears of every missing module that was asked for.
// The module records name no source a missing module could be fetched from,
// so it notes the module in the log, once.
//
// Everything runs on the UI thread; the managers' locks guard their maps
// because they are singletons reached from any caller.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/services/frame_services.h"
#include "core/helpers/observable.h"
#include "platform/dui/delegate.h"

class CModularDetection : public CObservable {
 public:
  using Handler = std::function<bool(const std::wstring& module)>;

  // Only the newest handlers of a module are kept. Always true: the check only notes a missing module.
  bool Subscribe(Handler downloaded, const std::wstring& module, Handler ready);

  // True when nothing is subscribed for the name, else the ready handler's answer.
  bool OnModuleReady(const wchar_t* module);
  // Puts the module download window away and calls the download handler; true.
  bool OnModuleDownloaded(const wchar_t* module);

  bool IsPending() const { return m_pending; }
  const std::vector<std::wstring>& WatchedNames() const { return m_watched; }

 private:
  std::vector<std::wstring> m_watched;
  bool m_pending = false;
  std::map<std::wstring, Handler> m_ready;
  std::map<std::wstring, Handler> m_downloaded;
};

class CModularDetectionMgr : public CObserver, public IModuleCatalog {
 public:
  static CModularDetectionMgr* GetInstance();

  // The detector hears the module's check through the manager until it goes away.
  void Watch(CModularDetection* detector, const std::wstring& module);
  // A detector going away: every handler bound to it goes.
  void Update(CObservable* subject) override;

  // File test of the module's record: its application file or its version file exists.
  bool IsModuleInstalled(const std::wstring& name) override;
  // A present module needs nothing more; a missing one is handed to the download manager.
  void QueueCheck(const std::wstring& name) override;

  // The module check's outcomes, told to every detector watching the module.
  bool NotifyReady(const std::wstring& module);
  bool NotifyDownloaded(const std::wstring& module);

 private:
  bool Fire(std::map<std::wstring, DuiLib::CEventSource>& sources, const std::wstring& module);

  std::mutex m_lock;
  std::map<std::wstring, DuiLib::CEventSource> m_ready;
  std::map<std::wstring, DuiLib::CEventSource> m_download;
};

class CModuleDownloadMgr : public IFrameWindowListener {
 public:
  static CModuleDownloadMgr* GetModuleDownloadMgr();

  void SetMainWindow(HWND frame) override { m_frame = frame; }
  HWND MainWindow() const { return m_frame; }
  // A module asked for that is not installed; true the first time it is asked for.
  bool RequestModule(const std::wstring& module);

 private:
  HWND m_frame = nullptr;
  std::mutex m_lock;
  std::vector<std::wstring> m_requested;
};

// True when the add-on module is present, as the installed module catalog finds it.
bool IsModuleInstalled(const std::wstring& module);
