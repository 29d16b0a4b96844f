// The receiver of the presentation host's application events.
//
// It decides which presentations are the program's own (tagging them with a
// "GUID"), keeps the shared host state the controllers read, and tells the
// rest of the program what happened: event 1003 to the frame, WM_COMMAND
// 0x90001..0x90005 for the slide show, follow-up control commands through the
// manager. One instance per process (GetInstance), connected to every
// controller's application with SetEventSink.
//
// Threads: the host calls Invoke on its own event thread, never on the user
// interface thread. The handlers call back into the host only through the
// objects they are handed, never take the controllers' call lock, and reach
// the frame by posting or through the neighbours, which post in turn. Their
// flags are atomics: the monitor and the controllers read them elsewhere.
#pragma once

#include <atomic>
#include <condition_variable>
#include <optional>
#include <thread>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pptcom/object_model.h"

class CPPTController;
class CPPTControllerManager;

// One resource overlay of a shown slide: its marker text and rectangle in show pixels.
struct SSlideOverlay {
  std::wstring text;
  int left = 0, top = 0, width = 0, height = 0;
};

inline constexpr WPARAM kShowBeganCommand = 0x90001;
inline constexpr WPARAM kShowEndedCommand = 0x90002;
inline constexpr WPARAM kShowSlideCommand = 0x90003;
inline constexpr WPARAM kShowEnteredOtherCommand = 0x90004;
inline constexpr WPARAM kShowLeftOtherCommand = 0x90005;
inline constexpr WPARAM kHostHiddenCommand = 0x100001;
// The host died under the teacher (it did not end of its own will).
inline constexpr WPARAM kHostDiedCommand = 0x100002;

class CPPTEventHandler : public IDispatch {
 public:
  ~CPPTEventHandler() override { StopMonitorThread(); }
  static std::shared_ptr<CPPTEventHandler> GetInstance();

  // Follow-up commands go to this manager; the program's when none is set.
  void SetManager(CPPTControllerManager* manager) { m_manager = manager; }

  HRESULT Invoke(DISPID dispid, WORD flags, std::vector<VARIANT>& args, VARIANT* result) override;

  // The overlay records of a shown slide, in shape order; the text of the
  // overlay that ends the scan (3D, laboratory, web page), or empty.
  static std::wstring ScanSlideOverlays(PowerPoint::_Slide slide, std::vector<SSlideOverlay>& overlays);
  // Hands the slide index to the slide's web control; 1 when it had one.
  int FocusSlideWebControl(PowerPoint::_Slide slide);
  // The editable tool page on a slide as a relative path, or empty.
  static std::wstring FindToolPageOnSlide(PowerPoint::_Slide slide, std::wstring& toolType, bool& isTool);
  static std::wstring FindVRMarkerOnSlide(PowerPoint::_Slide slide);

  bool IsOpening() const { return m_bOpening.load(); }

  // The monitor: one thread per process, started by the first open or
  // creation (unless the presentation was opened only to save a copy), that
  // hides an idle host, ends the program through its orderly exit when the
  // host has gone, and keeps the host's dialogs in front.
  void StartMonitorThread(PowerPoint::_Presentation presentation);
  // Wakes the monitor from its pause and waits for it to end, also while another
  // thread holds the call lock; 1 when one ran.
  int StopMonitorThread();
  void MonitorPowerPoint();
  void WatchPowerPointDialogs();

 private:
  using Handler = void (CPPTEventHandler::*)(std::vector<VARIANT>& args);
  struct SDispatchEntry {
    DISPID dispid;
    const wchar_t* name;
    Handler handler;  // null: the event is only logged
  };
  static const SDispatchEntry kDispatchMap[];

  void PresentationClose(std::vector<VARIANT>& args);
  void PresentationSave(std::vector<VARIANT>& args);
  void PresentationOpen(std::vector<VARIANT>& args);
  void NewPresentation(std::vector<VARIANT>& args);
  void PresentationNewSlide(std::vector<VARIANT>& args);
  void WindowActivate(std::vector<VARIANT>& args);
  void Ignore(std::vector<VARIANT>& args);
  void PresentationBeforeSave(std::vector<VARIANT>& args);
  void AfterNewPresentation(std::vector<VARIANT>& args);
  void AfterPresentationOpen(std::vector<VARIANT>& args);
  void SlideShowBegin(std::vector<VARIANT>& args);
  void SlideShowNextSlide(std::vector<VARIANT>& args);
  void SlideShowEnd(std::vector<VARIANT>& args);
  void SlideSelectionChanged(std::vector<VARIANT>& args);

  // Opens and creations the sink must not make the program's own.
  bool IsEmbeddedObject(PowerPoint::_Presentation presentation, HWND application);
  bool IsReusedFile(PowerPoint::_Presentation presentation, HWND application);
  void Adopt(PowerPoint::_Presentation presentation, const std::wstring& id, HWND application);
  CPPTControllerManager* Manager();

  // Waits ms unless the monitor is told to stop; false once it is.
  bool PauseMonitor(int ms);
  // The host's count of open presentations under the call lock, waiting for the
  // lock only while the monitor may go on; null once it is told to stop.
  std::optional<int> CountOpenPresentations(CPPTController* controller);
  bool HostIsInUse(CPPTController* controller, bool& stopped);
  void HideIdleHost();

  CPPTControllerManager* m_manager = nullptr;
  std::mutex m_monitorLock;
  std::condition_variable m_monitorWake;
  bool m_stopMonitor = false;
  std::thread m_monitor;
  std::atomic<HWND> m_hLastDialog{nullptr};
  std::atomic<HWND> m_hPPTWnd{nullptr};
  std::atomic<int> m_bOtherPresentationShown{0};
  std::atomic<int> m_bRecovered{0};
  std::atomic<bool> m_bOpening{false};
  std::atomic<bool> m_bNewSlidePending{false};
  std::mutex m_showNameLock;
  std::wstring m_strShowName;
};

// Presentations counted open from the events; -1 once the monitor hid the host.
extern std::atomic<int> g_nPPTOpenCount;
// A save the teacher started is under way.
extern std::atomic<bool> g_bPPTSavePending;
extern std::atomic<int> g_nLastSelectedSlideIndex;
extern std::atomic<bool> g_bSlideHasToolPage;

// "PPT<n>_<tick>" with a counter from 1.
std::wstring NewPresentationGuid();
