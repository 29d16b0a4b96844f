// CPavletView: the view filling the frame's client area, where the host's
// window is embedded. Once the frame exists it runs the second half of
// start-up: a short start-up thread asks for its own controller, posts 1224
// (open the presentation named on the command line, or start a new one) and
// 1225 (the after-show tasks: the office-suite module check, the guide when
// the caches are missing, the introduction pages after an update, the
// automatic login) to the view, and clicks away the host's start-up dialogs.
//
// The start window covers the view while no presentation is open; whether it
// is shown is the view's overlay flag, which the frame reads to decide where
// its floating windows go.
//
// Threads: the start-up thread only sleeps, posts and touches window handles;
// the view owns it and stops and joins it when the view goes. Everything else
// runs on the UI thread.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "platform/mfc/view.h"

inline constexpr UINT kOpenPendingPresentationMessage = 1224;  // WM_USER + 200
inline constexpr UINT kAfterShowMessage = 1225;                // WM_USER + 201

// What the view asks of the frame it sits in when start-up opens the first presentation.
class IViewDocumentHost {
 public:
  virtual ~IViewDocumentHost() = default;
  virtual void OpenDoc(const std::wstring& path, int embed) = 0;
  virtual void NewPresentation() = 0;
};

class CPavletView : public CScrollView {
  DECLARE_DYNCREATE(CPavletView)

 public:
  void OnInitialUpdate() override;
  // Shows the start window over the view, making it on first use.
  void ShowStartWindow();
  // Shows or hides the start window and records it as the overlay flag.
  void ShowViewHost(bool show);
  bool IsStartWindowShown() const { return m_bStartWindowShown != 0; }

  int m_bFirstActivation = 1;
  int m_bStartWindowShown = 0;

 protected:
  void OnSize(UINT kind, int cx, int cy);
  void OnPaint();
  LRESULT OnOpenPendingPresentation(WPARAM wParam, LPARAM lParam);
  LRESULT OnAfterShow(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  HWND MainWindow() const;
  void OpenStartupPresentation(WPARAM wParam);
  void NotifyIconChanged();
  void ShowIntroductionPages();
  void StartAutomaticLogin();
  void FitStartWindow();

  std::jthread m_startupThread;
};

// The pages the introduction shows after an update: each line of the folder's
// "list.txt" that names an existing picture in that folder, in file order.
std::vector<std::wstring> ReadIntroductionPages(const std::wstring& folder);
