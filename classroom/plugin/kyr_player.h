// CKyrPlayer: the host of the interactive-classroom plug-in library. It loads
// the library from the program folder on demand, binds its entry points, hands
// it the host's callbacks and method dispatcher, starts a lesson with one JSON
// document built from the slide show and the teacher's session, forwards
// clicks, slide changes, page events and commands, stops it, and has it
// uninitialised at shutdown. It also tells the program's local pages whether
// their environment is ready (the unzip library's status and one probe of the
// local page server).
//
// Threads: the UI thread, except GetUnzipStatus (the start-up thread polls it
// too) and InvokeNativeMethod (the browser queue's worker); the plug-in calls
// its callbacks on the UI thread. The library is never unloaded.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/services/kyr_player.h"
#include "classroom/plugin/kyr_sdk_entries.h"
#include "classroom/plugin/kyr_start_payload.h"
#include "remote/interact/kyr_player_host.h"

class CHttpTaskManager;

class CKyrPlayer : public IKyrPlayer, public IKyrPlayerHost {
 public:
  static CKyrPlayer* GetInstance();
  // The probe of the local page server goes through `engine`, the program's when null.
  explicit CKyrPlayer(CHttpTaskManager* engine = nullptr) : m_engine(engine) {}
  CKyrPlayer(const CKyrPlayer&) = delete;
  CKyrPlayer& operator=(const CKyrPlayer&) = delete;

  // True once every required entry point is bound and the callbacks are handed over.
  bool LoadSdk();
  bool IsLoaded() const { return m_entries.init != nullptr; }
  // With the session's start stream: true when a lesson runs or was started.
  bool StartLesson(const CByteStream& startStream, const SKyrStartSession& session);
  // A click on one of the plug-in's tools; false when it went nowhere.
  bool Start(int kind) override;
  // The plug-in's method with its answer, handed back to it in every case; a null parameter is none.
  std::optional<std::string> InvokeKyrMethod(const std::string& method, const std::string* parameters) override;
  bool StopLesson();
  bool SendCommand(const std::wstring& type, const std::string& command);
  void SetLanguageCode();
  const std::vector<std::wstring>& ExamFolders() const { return m_examFolders; }
  // The question type of the shown exam page's metadata; empty when the page is none of them or has no folder.
  std::wstring GetCurrentQuestionType();
  RECT SlideRect() const { return m_slideRect; }
  void SetButtonStateOf(int button, int state) { m_buttonStates[button] = state; }

  // IKyrPlayer
  void OnStart(const CByteStream& startData) override;
  void CallMethod(const std::string& method, const std::string& jsonText) override;
  int GetUnzipStatus(bool& browserReady, bool skipBrowserCheck) override;
  void UnInit() override;
  void Stop() override { StopLesson(); }
  void OnPageChanged(int slide) override;
  bool SendH5Event(const std::string& tag, const std::string& name, const std::string& data) override;
  void CallEventCallback(const std::string& name, const std::string& data) override;
  std::optional<std::string> CurrentStudents() override;
  bool IsPluginFound() override;
  void SendCmd(const std::string& category, const std::string& json) override;
  void LaunchAndroidApp(const std::string& kind, const std::string& operation, const CByteStream& names) override;
  // The metadata file of the shown exam page's package; empty when the page is none of them or has no folder.
  std::wstring GetToolMetadataPath() override;
  bool IsNeedTopmostPen() override;
  int GetButtonState(int button) override;
  std::optional<std::string> InvokeNativeMethod(const std::string& request) override;

 private:
  std::optional<std::string> CallKyrMethod(const char* method, const char* parameters);
  int UnzipLibraryStatus();
  void ProbeLocalPageServer();
  bool OnProbeAnswered(void* result);

  CHttpTaskManager* const m_engine;
  HMODULE m_module = nullptr;
  SKyrSdkEntries m_entries;
  std::vector<std::wstring> m_examFolders;
  int m_currentSlide = -1;
  RECT m_slideRect{0, 0, 0, 0};
  bool m_started = false;
  std::map<int, int> m_buttonStates;
  std::mutex m_unzipLock;
  HMODULE m_unzipLibrary = nullptr;
  bool m_unzipLooked = false;
  std::atomic<bool> m_pageServerReady{false};
  std::atomic<bool> m_probeInFlight{false};
};
