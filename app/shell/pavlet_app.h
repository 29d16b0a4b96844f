// CPavletApp: the program's one application object. It holds what start-up
// learns for the frame and the view: the presentation named on the command
// line (read and emptied once the frame can open it), the machine's
// presentation id, how the program was started by a link, the single-instance
// mutex and whether the program icon changed. Start-up fills the fields on the
// UI thread before the frame exists; the frame and the view read them there.
//
// InitInstance is the start-up sequence (pavlet_app_startup.cpp): it ends with
// 0 when this copy is not to run (too many copies, forwarded to the running
// copy, a refused password, a framework failure), and otherwise lets the
// message loop run; without a main window the loop ends at once. The phone
// link and the start-up watch started there are stopped again by ExitInstance.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/settings/build_label.h"
#include "app/shell/startup_opening.h"
#include "app/shell/startup_watch.h"
#include "platform/mfc/win_app.h"

class IPhoneLink;

class CPavletApp : public CWinApp {
 public:
  CPavletApp();
  ~CPavletApp() override;

  // The application object of the process, null before it is made.
  static CPavletApp* GetInstance();

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Work only a running copy needs (the display, the presentation hosts):
  // start-up runs it once this copy holds the single-instance mutex, so a
  // copy that only forwards to the running one never does it.
  void SetRunningCopySetUp(std::function<void()> setUp) { m_runningCopySetUp = std::move(setUp); }

  // The about command: the about box over the main window.
  void OnAppAbout();

  std::wstring GetOpenFilePath() const { return m_strOpenFilePath; }
  void SetOpenFilePath(const std::wstring& path) { m_strOpenFilePath = path; }

  std::wstring m_strOpenFilePath;
  uint32_t m_nPPTID = 0;
  int m_bLinkLaunch = 0;
  int m_bOrvaneSource = 0;
  HANDLE m_hInstanceMutex = nullptr;
  int m_bIconChanged = 0;

 private:
  // The groups of start-up steps in their order; false ends start-up.
  // The steps before the single-instance mutex; false ends start-up.
  bool OpenStartup();
  void ReadCommandLine(const std::wstring& commandLine, CCommandLineInfo& info);
  bool CreateServices();
  bool StartFramework();
  bool ApplyUpdates(const std::wstring& commandLine);
  void RegisterWithShell();
  void RegisterWindowClasses();
  bool CreateMainFrame(CCommandLineInfo& info);
  void ShowMainFrame(const std::wstring& commandLine);
  void StartServices();
  void FinishStartup(const std::wstring& commandLine);
  CStartupOpening m_opening;
  CStartupWatch m_startupWatch;
  std::unique_ptr<IPhoneLink> m_phoneLink;
  // The tablet-app updater's answer at the pending-update check, for the hand-out's progress.
  bool m_bTabletDownloadNow = false;
  std::function<void()> m_runningCopySetUp;
  int m_refusedStatus = 0;

  DECLARE_MESSAGE_MAP()
};

// What start-up found of the presentation application's automation: 1 usable
// (the value until start-up checks), 0 unusable. The frame's host-mode choice reads it.
extern std::atomic<int> g_nPPTRegistrationState;
