// The presentation host: one running presentation application held in memory,
// with the automation object model the presentation controller drives
// (application, presentations, slides, shapes, tags, windows, views, selection,
// slide shows, command bars) and the application events.
//
// Threads: any thread may call any member; one recursive lock serialises the
// host's state, so a call sees a consistent document. The host's own thread
// (CHostThread) owns its windows and raises the events, while the member that
// caused them waits with the state lock released, so sinks may call back into
// the host.
// Ownership: the host owns its state; wrappers (_Application, Slides, Shape ...)
// hold the objects they name and reach the host weakly: once the host is
// disconnected or destroyed every member fails with RPC_E_DISCONNECTED.
// Destroying the host ends its thread after the jobs already handed over, and
// with it the host's windows.
//
// Every member goes through a fault check first: a test can make any member
// (named "Wrapper.Member", as in "Slides.FindBySlideID") fail with a chosen
// result and description, once, a few times or always.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/host_windows.h"

namespace PowerPoint {

class _Application;

namespace detail {
struct ApplicationNode;
class CHostDialogs;
class CHostThread;
}  // namespace detail

struct CHostOptions {
  std::wstring version = L"16.0";
  std::wstring installFolder;                    // Application.Path; the program's folder when empty
  std::wstring untitledName = L"Presentation";   // new presentations are named this plus a number
  float slideWidth = 960.0f;                     // page setup of new presentations, in points
  float slideHeight = 540.0f;
  std::shared_ptr<IHostWindows> windows;         // real windows on the host thread when empty

  // The 2007 host exports no slide of a presentation marked as final, and
  // marking a presentation as final saves it.
  bool Is2007() const;
};

class CPresentationHost : public std::enable_shared_from_this<CPresentationHost> {
 public:
  static std::shared_ptr<CPresentationHost> Create(CHostOptions options = {});
  ~CPresentationHost();
  CPresentationHost(const CPresentationHost&) = delete;
  CPresentationHost& operator=(const CPresentationHost&) = delete;

  _Application Application();
  const CHostOptions& Options() const { return m_options; }

  // The instance that creating the application by its class name attaches to.
  // Install makes the host available (starting one on first use, and again
  // after a disconnect) and registers its version under HKEY_CLASSES_ROOT as an
  // installed application does; Uninstall makes creation fail and takes the
  // registration away, as on a machine without it.
  static void Install(CHostOptions options = {});
  static void Uninstall();
  static std::shared_ptr<CPresentationHost> Running();
  // The running instance, without starting one: null when none runs.
  static std::shared_ptr<CPresentationHost> Active();

  // Test hooks.
  void InjectFault(const std::wstring& member, HRESULT hr, std::wstring description = {}, int times = -1);
  // Runs observer (under the state lock, so it must not call the host) each
  // time the member is called, before it acts; an empty one stops observing.
  void ObserveMember(const std::wstring& member, std::function<void()> observer);
  // The frame's caption names the active presentation in the host's own form
  // ("lesson.pptx - PowerPoint"); a format with "%s" for the name replaces
  // that form, an empty one brings it back. The caption follows at the next call.
  void SetCaptionFormat(std::wstring format);
  // A dialog of the host's: a shown top-level window with the text in a child of
  // class "MSOUNISTAT" and a child of class "Button" per caption, owned by the
  // frame when owned. A click (BM_CLICK) on a button or a WM_CLOSE records the
  // answer (the button's caption, or "close") and ends the dialog.
  HWND OpenDialog(const std::wstring& title, const std::vector<std::wstring>& buttons, const std::wstring& text,
                  bool owned);
  std::vector<std::wstring> DialogAnswers(HWND dialog) const;
  // The right task pane the 2010 host shows beside a document: a chain of
  // windows from the frame down to a text box that holds text (a file's name).
  void ShowTaskPane(const std::wstring& text);
  // The build steps (animations) a slide shows one by one before the show moves on.
  void SetBuildSteps(int32_t slideId, int32_t steps);
  // What the slide pane did for right and double clicks no sink cancelled:
  // "shortcut menu" and "edit", oldest first.
  std::vector<std::wstring> PaneClickActions() const;
  void ClearFaults();
  // A host whose process still runs after its main window died: the frame
  // window is destroyed, the object model stays connected.
  void DestroyMainWindow();
  void Disconnect();
  bool IsConnected() const;
  bool IsHostThread() const;
  void PushUndoEntry(std::wstring entry);
  std::vector<std::wstring> FollowedAddresses() const;
  size_t SinkCount() const;

  // For the wrappers: the state, its lock, fault checks and event delivery.
  std::recursive_mutex& StateMutex() { return m_stateMutex; }
  detail::ApplicationNode& State() { return *m_state; }
  IHostWindows& Windows() { return *m_options.windows; }
  // Consumes one matching fault; S_OK when the member is not made to fail.
  HRESULT TakeFault(const std::wstring& member, std::wstring* description);
  void DeliverEvent(DISPID dispid, std::vector<VARIANT>& args);
  DWORD AddSink(IDispatchPtr sink);
  bool RemoveSink(DWORD cookie);
  void RecordFollowed(const std::wstring& address);
  void RecordPaneClick(const std::wstring& action);
  // Under the state lock: retitles the frame when the active presentation's name changed.
  void RefreshCaption();
  // Under the state lock: the windows paint again when what they show changed;
  // the document windows once the application is visible.
  void RefreshPainting();

 private:
  explicit CPresentationHost(CHostOptions options);

  struct Fault {
    HRESULT hr;
    std::wstring description;
    int remaining;  // -1: always
  };

  CHostOptions m_options;
  mutable std::recursive_mutex m_stateMutex;
  std::shared_ptr<detail::ApplicationNode> m_state;
  std::map<std::wstring, Fault> m_faults;
  std::map<std::wstring, std::function<void()>> m_observers;
  bool m_connected = true;
  std::vector<std::wstring> m_followed;
  std::vector<std::wstring> m_paneClicks;
  std::wstring m_captionFormat;
  std::wstring m_caption;
  std::unique_ptr<detail::CHostDialogs> m_dialogs;
  HWND m_taskPaneText = nullptr;

  mutable std::mutex m_sinkMutex;
  std::vector<std::pair<DWORD, IDispatchPtr>> m_sinks;
  DWORD m_nextCookie = 1;

  std::unique_ptr<detail::CHostThread> m_thread;
};

}  // namespace PowerPoint
