// CPavletApp: the program's one application object. It holds what start-up
// learns for the frame and the view: the presentation named on the command
// line (read and emptied once the frame can open it), the machine's
// presentation id, how the program was started by a link, the single-instance
// mutex and whether the program icon changed. Start-up fills the fields on the
// UI thread before the frame exists; the frame and the view read them there.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/mfc/win_app.h"

class CPavletApp : public CWinApp {
 public:
  CPavletApp() = default;

  // The application object of the process, null before it is made.
  static CPavletApp* GetInstance();

  std::wstring GetOpenFilePath() const { return m_strOpenFilePath; }
  void SetOpenFilePath(const std::wstring& path) { m_strOpenFilePath = path; }

  std::wstring m_strOpenFilePath;
  uint32_t m_nPPTID = 0;
  int m_bLinkLaunch = 0;
  int m_bOrvaneSource = 0;
  HANDLE m_hInstanceMutex = nullptr;
  int m_bIconChanged = 0;
};

// The build label: in the crash dumps' names, the crash collector's command line and the logo's tooltip.
inline constexpr wchar_t kBuildLabel[] = L"Final.2016.1230.1005";

// What start-up found of the presentation application's automation: 1 usable
// (the value until start-up checks), 0 unusable. The frame's host-mode choice reads it.
extern std::atomic<int> g_nPPTRegistrationState;
