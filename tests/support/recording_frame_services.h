// Recording stand-ins for every service the main frame calls through
// app/services: each notes its calls, by name, in one shared log in the order
// they came, and all are installed for the object's lifetime (the defaults
// come back when it goes). Header only: the tests that use it link the shell.
#pragma once

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "app/services/frame_services.h"

namespace orva::test {

// Each service struct holds a reference to the one shared log, so the order of calls across
// different services can be compared. Some methods also keep their arguments or answer from fields
// a test sets, and some leave no entry in the log; those are noted where they occur.
class CRecordingFrameServices {
 public:
  // A plain vector without a lock, so Add is for one thread at a time.
  struct SLog {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    // Matches the whole string, arguments included: Count("Lua.SendLine") does not find
    // "Lua.SendLine(x)".
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    // Position of the first such call, -1 when none.
    int IndexOf(const std::string& call) const {
      // With the calls A, B, A, IndexOf("A") gives 0 and IndexOf("C") gives -1. That -1 sorts
      // before every real position, so check for it before comparing two positions for order.
      auto found = std::find(calls.begin(), calls.end(), call);
      return found == calls.end() ? -1 : static_cast<int>(found - calls.begin());
    }
  };

  // One type serves three slots; the name given at construction prefixes the entry, as in
  // "PPTPack.SetMainWindow".
  struct SWindowListener : IFrameWindowListener {
    SWindowListener(SLog& log, std::string name) : log(log), name(std::move(name)) {}
    void SetMainWindow(HWND frame) override {
      window = frame;
      log.Add(name + ".SetMainWindow");
    }
    SLog& log;
    std::string name;
    HWND window = nullptr;
  };
  struct SStartupWindow : IStartupWindow {
    explicit SStartupWindow(SLog& log) : log(log) {}
    void ShowModal(HWND) override { log.Add("StartupWindow.ShowModal"); }
    // Counted atomically rather than logged, so a call from another thread does not touch the
    // unlocked log.
    void Close() override { closes.fetch_add(1); }
    void ShowOverMainFrame(HWND, bool show) override { log.Add(show ? "StartupWindow.Show" : "StartupWindow.Hide"); }
    SLog& log;
    std::atomic<int> closes{0};
  };
  struct SDownloadManagerUI : IDownloadManagerUI {
    explicit SDownloadManagerUI(SLog& log) : log(log) {}
    void ShowCentered(HWND, bool hidden) override { log.Add(hidden ? "DownloadManager.ShowHidden" : "DownloadManager.Show"); }
    void CenterOnMainWindow() override { log.Add("DownloadManager.Center"); }
    SLog& log;
  };
  struct SNoviceGuide : INoviceGuide {
    explicit SNoviceGuide(SLog& log) : log(log) {}
    void LoadTaskList() override { log.Add("NoviceGuide.LoadTaskList"); }
    void AttachTitleBar(HWND) override { log.Add("NoviceGuide.AttachTitleBar"); }
    // Task and kind are not part of the entry; the fields keep those of the latest call, so check
    // them before the next start.
    void StartTask(const std::wstring& task, int kind) override {
      log.Add("NoviceGuide.StartTask");
      lastTask = task;
      lastKind = kind;
    }
    void OnGuidedWindowCreated(DuiLib::WindowImplBase*) override { log.Add("NoviceGuide.OnGuidedWindowCreated"); }
    void OnGuidedWindowDestroyed(DuiLib::WindowImplBase*) override { log.Add("NoviceGuide.OnGuidedWindowDestroyed"); }
    void OnGuidedWindowShown(DuiLib::WindowImplBase*, bool) override { log.Add("NoviceGuide.OnGuidedWindowShown"); }
    void StartGuide(const std::wstring&, int, DuiLib::CControlUI*) override { log.Add("NoviceGuide.StartGuide"); }
    SLog& log;
    std::wstring lastTask;
    int lastKind = 0;
  };
  struct SModuleCatalog : IModuleCatalog {
    explicit SModuleCatalog(SLog& log) : log(log) {}
    // Answers from the names the test put in installed, compared exactly, and leaves no entry.
    bool IsModuleInstalled(const std::wstring& name) override {
      return std::find(installed.begin(), installed.end(), name) != installed.end();
    }
    // The entry shows when a check was queued, the vector for which module; repeated names are
    // kept.
    void QueueCheck(const std::wstring& name) override {
      log.Add("Modules.QueueCheck");
      queued.push_back(name);
    }
    SLog& log;
    std::vector<std::wstring> queued;
    std::vector<std::wstring> installed;
  };
  struct SLuaManager : ILuaManager {
    explicit SLuaManager(SLog& log) : log(log) {}
    void RegisterHostFunctions() override { log.Add("Lua.RegisterHostFunctions"); }
    void SetMainWindow(HWND) override { log.Add("Lua.SetMainWindow"); }
    // Goes to registered, not the log. The same name and receiver registered twice give two pairs.
    void RegisterLuaEvent(const std::string& name, CLua_Wrapper* receiver) override {
      registered.emplace_back(name, receiver);
    }
    void UnregisterLuaEvents(CLua_Wrapper* receiver) override {
      // Drops the receiver's pairs under whatever names it registered; those of other receivers
      // stay.
      std::erase_if(registered, [receiver](const auto& entry) { return entry.second == receiver; });
    }
    void CallLuaEvent(const std::string& name, const std::string& argument) override {
      // The call is noted but not passed on to the registered receivers.
      log.Add("Lua.Call(" + name + "," + argument + ")");
    }
    void SendLineCommand(const std::string& text) override { log.Add("Lua.SendLine(" + text + ")"); }
    std::wstring CurrentCourseId() override { return courseId; }
    void SetCurrentCourseId(const std::wstring& id) override { courseId = id; }
    void SetScriptFile(const std::wstring&) override {}
    std::vector<std::string> Names() const {
      std::vector<std::string> names;
      for (const auto& entry : registered) names.push_back(entry.first);
      return names;
    }
    SLog& log;
    std::vector<std::pair<std::string, CLua_Wrapper*>> registered;
    std::wstring courseId;
  };
  struct SCefIpcQueue : ICefIpcQueue {
    explicit SCefIpcQueue(SLog& log) : log(log) {}
    void Start() override { log.Add("CefIpc.Start"); }
    void SignalStop() override { log.Add("CefIpc.SignalStop"); }
    // Kept apart from the log, so the order of posts is known among themselves but not against
    // other services' calls.
    void Post(const std::string& json, HWND page) override { posted.emplace_back(json, page); }
    SLog& log;
    std::vector<std::pair<std::string, HWND>> posted;
  };
  struct SScreenInstrumentUI : IScreenInstrumentUI {
    explicit SScreenInstrumentUI(SLog& log) : log(log) {}
    void CloseInstrument() override {
      log.Add("ScreenInstrument.Close");
      // The flag follows ShowInstrument and CloseInstrument, so code that asks Exists afterwards
      // sees the change; a test can also preset it.
      exists = false;
    }
    bool Exists() override { return exists; }
    void ShowInstrument(LPARAM value) override {
      log.Add("ScreenInstrument.Show(" + std::to_string(value) + ")");
      exists = true;
    }
    std::string ApplyDrawSetting(const std::string& name, const std::string& data) override {
      log.Add("ScreenInstrument.ApplyDrawSetting(" + name + "," + data + ")");
      return drawResult;
    }
    void OnPageResult(CByteStream&) override { log.Add("ScreenInstrument.OnPageResult"); }
    SLog& log;
    bool exists = false;
    std::string drawResult;
  };
  struct SPanovueClient : IPanovueClient {
    explicit SPanovueClient(SLog& log) : log(log) {}
    void Close() override { log.Add("Panovue.Close"); }
    bool HidePlayer() override {
      log.Add("Panovue.HidePlayer");
      return true;
    }
    bool Play(const std::wstring& path, int kind) override {
      // The path is narrowed character by character, so an ASCII path appears as written, as in
      // "Panovue.Play(a.mp4,1)".
      log.Add("Panovue.Play(" + std::string(path.begin(), path.end()) + "," + std::to_string(kind) + ")");
      return true;
    }
    bool ShowEmbedded() override {
      log.Add("Panovue.ShowEmbedded");
      return true;
    }
    SLog& log;
  };
  struct SZVCloudFile : IZVCloudFile {
    explicit SZVCloudFile(SLog& log) : log(log) {}
    void SetMainWindow(HWND) override { log.Add("CloudFile.SetMainWindow"); }
    void CancelAllDownloads() override { log.Add("CloudFile.CancelAllDownloads"); }
    void StopLocalQuestionServer() override { log.Add("CloudFile.StopLocalQuestionServer"); }
    SLog& log;
  };
  // Overrides just the calls a test watches or steers; the rest keep the behaviour of the base
  // class.
  struct SKyrPlayer : kyr_player::SNoKyrPlayer {
    explicit SKyrPlayer(SLog& log) : log(log) {}
    int GetUnzipStatus(bool& askToast, bool) override {
      // Both answers come from fields, and the query is not logged.
      askToast = unzipToast;
      return unzipStatus;
    }
    void UnInit() override { log.Add("KyrPlayer.UnInit"); }
    void Stop() override { log.Add("KyrPlayer.Stop"); }
    void OnPageChanged(int slide) override { log.Add("KyrPlayer.PageChanged(" + std::to_string(slide) + ")"); }
    bool SendH5Event(const std::string& tag, const std::string& name, const std::string& data) override {
      log.Add("KyrPlayer.SendH5Event(" + tag + "," + name + "," + data + ")");
      return takesEvents;
    }
    void CallEventCallback(const std::string& name, const std::string& data) override {
      // Without a loaded player the callback is dropped silently, so a missing entry means either
      // no call or loaded being false.
      if (loaded) log.Add("KyrPlayer.EventCallback(" + name + "," + data + ")");
    }
    // Needs both loaded and students set; with loaded false the stored students are withheld.
    std::optional<std::string> CurrentStudents() override { return loaded ? students : std::nullopt; }
    bool IsPluginFound() override { return pluginFound; }
    SLog& log;
    bool takesEvents = false;
    bool loaded = false;
    bool pluginFound = false;
    std::optional<std::string> students;
    int unzipStatus = kUnzipReady;
    bool unzipToast = false;
  };
  struct SUpdate : IUpdate {
    explicit SUpdate(SLog& log) : log(log) {}
    void SignalStop() override { log.Add("Update.SignalStop"); }
    void CheckForUpdate() override { log.Add("Update.CheckForUpdate"); }
    void RunCoverUpdate(const std::wstring& path) override {
      // The entry leaves out the path, which goes to coverPaths in the order of the calls.
      log.Add("Update.RunCoverUpdate");
      coverPaths.push_back(path);
    }
    SLog& log;
    std::vector<std::wstring> coverPaths;
  };
  struct SWANClientManager : IWANClientManager {
    explicit SWANClientManager(SLog& log) : log(log) {}
    void SetExiting() override { log.Add("WANClients.SetExiting"); }
    SLog& log;
  };

  // The services are built by their member initialisers before this body runs, so the slots
  // receive finished objects.
  CRecordingFrameServices() { InstallAll(true); }
  // Hands the slots null before the members are destroyed, while the services they pointed to
  // still exist.
  ~CRecordingFrameServices() { InstallAll(false); }
  // A copy's services would still refer to the first object's log.
  CRecordingFrameServices(const CRecordingFrameServices&) = delete;
  CRecordingFrameServices& operator=(const CRecordingFrameServices&) = delete;

  // Must stay above the services: members are built in this order and destroyed in reverse, so the
  // log outlives the references to it.
  SLog log;
  SWindowListener pptPack{log, "PPTPack"};
  SWindowListener slideImageExporter{log, "SlideImageExporter"};
  SWindowListener moduleDownloads{log, "ModuleDownloads"};
  SStartupWindow startupWindow{log};
  SDownloadManagerUI downloadManager{log};
  SNoviceGuide noviceGuide{log};
  SModuleCatalog modules{log};
  SLuaManager lua{log};
  SCefIpcQueue cefIpc{log};
  SScreenInstrumentUI screenInstrument{log};
  SPanovueClient panovue{log};
  SZVCloudFile cloudFile{log};
  SKyrPlayer kyrPlayer{log};
  SUpdate update{log};
  SWANClientManager wanClients{log};

 private:
  void InstallAll(bool install) {
    // Gives a pointer of the service's own type, null when removing, so one list serves both
    // installing and removing. A new service needs its line here, or calls to it never reach the
    // log.
    auto pick = [install](auto* service) { return install ? service : nullptr; };
    PPTPackSlot::Install(pick(&pptPack));
    SlideImageExporterSlot::Install(pick(&slideImageExporter));
    ModuleDownloadManagerSlot::Install(pick(&moduleDownloads));
    StartupWindowSlot::Install(pick(&startupWindow));
    DownloadManagerUISlot::Install(pick(&downloadManager));
    NoviceGuideSlot::Install(pick(&noviceGuide));
    ModuleCatalogSlot::Install(pick(&modules));
    LuaManagerSlot::Install(pick(&lua));
    CefIpcQueueSlot::Install(pick(&cefIpc));
    ScreenInstrumentUISlot::Install(pick(&screenInstrument));
    PanovueClientSlot::Install(pick(&panovue));
    ZVCloudFileSlot::Install(pick(&cloudFile));
    KyrPlayerSlot::Install(pick(&kyrPlayer));
    UpdateSlot::Install(pick(&update));
    WANClientManagerSlot::Install(pick(&wanClients));
  }
};

}  // namespace orva::test
