/*
 * Runs the view's part of the program's start and keeps the start window fitted over the view.
 * OnInitialUpdate starts a thread that only waits and posts two messages: the first opens the
 * start-up presentation, the second shows the guide or introduction pages and may log in. The
 * handlers do their work on the UI thread. Both read the application's link flag, and the second
 * clears it, so the order of the two messages matters. The start window is one shared instance
 * reached through its slot.
 */
#include "app/frame/pavlet_view.h"

#include <fstream>

#include "app/frame/dismiss_host_dialogs.h"
#include "app/frame/stoppable_sleep.h"
#include "app/services/view_services.h"
#include "app/settings/app_settings.h"
#include "app/shell/pavlet_app.h"
#include "app/skin/main_pane.h"
#include "app/skin/side_panel_services.h"
#include "cloud/current/current_chapter.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/window_dc.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/win/cursor.h"
#include "platform/win/last_error.h"
#include "platform/win/shell_notify.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"

IMPLEMENT_DYNCREATE(CPavletView, CScrollView)

BEGIN_MESSAGE_MAP(CPavletView, CScrollView)
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(kOpenPendingPresentationMessage, &CPavletView::OnOpenPendingPresentation)
ON_MESSAGE(kAfterShowMessage, &CPavletView::OnAfterShow)
END_MESSAGE_MAP()

namespace {

constexpr std::chrono::milliseconds kOpenPause{100};
constexpr std::chrono::milliseconds kAfterShowPause{300};
constexpr UINT kCheckOfficeModuleMessage = 10136;
constexpr UINT kShowGuideMessage = 2024;
constexpr int kTitleText = 127005;
constexpr int kStartWindowExtraWidth = 8;
constexpr int kStartWindowExtraHeight = 5;
constexpr int kUpdatedOutcome = 7;
constexpr int kMainControlOrder = 0;

// The zero position and size are ignored because of the no-move and no-size flags; only the
// topmost state changes.
void NotTopmost(HWND window) {
  ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Only sleeps, posts and touches window handles; the messages do the work on the UI thread.
void RunStartup(const std::stop_token& stop, HWND view) {
  if (CPPTControllerManager* manager = CPPTControllerManager::GetInstance()) manager->GetPPTController();
  // The waits add up: the open is posted about 100 ms after the controller was asked for, the
  // after-show work about 300 ms later. A stop during either wait ends the thread with nothing
  // more posted.
  if (!SleepUnlessStopped(stop, kOpenPause)) return;
  ::PostMessage(view, kOpenPendingPresentationMessage, 0, 0);
  if (!SleepUnlessStopped(stop, kAfterShowPause)) return;
  ::PostMessage(view, kAfterShowMessage, 0, 0);
  // Comes last because it may keep the thread occupied; it gets the stop token so that it too can
  // end early.
  if (GetOfficeVersionType() > 2) DismissPowerPointDialogs(stop);
}

// The two login settings are compared ignoring case.
bool IsText(const std::wstring& value, const wchar_t* upperCase) { return ToUpperString(value) == upperCase; }

}  // namespace

// Reads list.txt, one UTF-8 file name per line, and keeps the order of the list. A missing list
// gives an empty result, just like a list whose pages do not exist.
std::vector<std::wstring> ReadIntroductionPages(const std::wstring& folder) {
  std::vector<std::wstring> pages;
  std::ifstream list(ToFsPath(JoinPath(folder, L"list.txt")));
  for (std::string line; std::getline(list, line);) {
    // A list with Windows line ends leaves a carriage return on each line, which would otherwise
    // become part of the file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::wstring page = JoinPath(folder, Utf8ToWide(line));
    if (FileExists(page)) pages.push_back(page);
  }
  return pages;
}

void CPavletView::OnInitialUpdate() {
  CScrollView::OnInitialUpdate();
  // The thread gets a copy of the handle and no pointer to the view, so it never touches the view
  // object.
  const HWND view = m_hWnd;
  // A jthread asks its thread to stop and joins it when it is destroyed or assigned anew. That is
  // why the thread's waits have to be stoppable: the UI thread would otherwise sit through them.
  m_startupThread = std::jthread([view](std::stop_token stop) { RunStartup(stop, view); });
}

HWND CPavletView::MainWindow() const { return ::GetParent(m_hWnd); }

LRESULT CPavletView::OnOpenPendingPresentation(WPARAM wParam, LPARAM) {
  // Returns 0 only when there is no document. A failed open is logged and still returns 1.
  if (GetDocument() == nullptr) return 0;
  const CWaitCursor wait;  // the cursor before it comes back however the open ends
  // An exception must not escape from a message handler into the window procedure that called it.
  try {
    OpenStartupPresentation(wParam);
    if (CPavletApp* app = CPavletApp::GetInstance(); app != nullptr && app->m_bIconChanged) NotifyIconChanged();
  } catch (...) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPavletView -- opening the first presentation failed");
  }
  return 1;
}

void CPavletView::OpenStartupPresentation(WPARAM wParam) {
  CPavletApp* app = CPavletApp::GetInstance();
  if (app == nullptr) return;
  const std::wstring path = app->GetOpenFilePath();
  // The path is taken once: emptied before the open, it cannot be opened again by a second
  // message.
  app->SetOpenFilePath(L"");
  // Null when the parent has no window object of this program or the object does not offer the
  // interface; the branches below then do nothing.
  auto* host = dynamic_cast<IViewDocumentHost*>(CWnd::FromHandlePermanent(MainWindow()));
  if (!path.empty()) {
    if (host) host->OpenDoc(path, 1);
    return;
  }
  // The start-up thread posts wParam 0, so a start without a path creates a new presentation
  // unless a link launched the program. In the remaining cases the host window is only embedded.
  if (wParam == 0 && app->m_bLinkLaunch == 0) {
    if (host) host->NewPresentation();
    return;
  }
  CPPTControllerManager* manager = CPPTControllerManager::GetInstance();
  if (CPPTController* controller = manager ? manager->GetPPTController() : nullptr) {
    controller->EmbedPPTWindow(MainWindow(), false);
  }
}

// The program's new icon shows on its documents once the desktop rebuilt its association caches.
void CPavletView::NotifyIconChanged() {
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
  if (const DWORD error = GetLastError(); error != ERROR_SUCCESS) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"CPavletView -- the desktop's association caches were not rebuilt, error %d", static_cast<int>(error));
  }
}

LRESULT CPavletView::OnAfterShow(WPARAM, LPARAM) {
  // Here and not on the start-up thread: placing another thread's window waits
  // for that thread, which may be busy stopping the start-up thread.
  NotTopmost(MainWindow());
  ::PostMessage(MainWindow(), kCheckOfficeModuleMessage, 0, 0);
  // The caches are loaded only on the first activation, since the flag is tested first. The guide
  // is shown when that load returns false.
  if (m_bFirstActivation && !LoadCategoryAndChapterCaches()) {
    CMainPane* pane = CMainPane::GetMainPane();
    if (CPanelInnerDlg* mainControl = pane ? pane->GetInner(kMainControlOrder) : nullptr) {
      mainControl->PostMessage(kShowGuideMessage, 0, 1);
    }
  }
  if (GetAppSettings()->updateOutcome == kUpdatedOutcome) ShowIntroductionPages();
  m_bFirstActivation = 0;
  CPavletApp* app = CPavletApp::GetInstance();
  if (app != nullptr) {
    // Each flag is read and then cleared, so it counts for one start only. With the first one set,
    // the link flag is not looked at and the login is tried.
    const int fromOrvane = app->m_bOrvaneSource;
    app->m_bOrvaneSource = 0;
    if (fromOrvane == 0) {
      const int byLink = app->m_bLinkLaunch;
      app->m_bLinkLaunch = 0;
      // A start by a link does what the link asks; it logs nobody in.
      if (byLink == 1) return 1;
    }
  }
  StartAutomaticLogin();
  return 1;
}

void CPavletView::ShowIntroductionPages() {
  // The pages beside the program come first. The skin's default picture stands in when none of
  // them is there, and without that too nothing is shown.
  std::vector<std::wstring> pages = ReadIntroductionPages(GetAppDirectoryWithSlash() + L"Introduction");
  if (pages.empty()) {
    const std::wstring fallback = JoinPath(GetSkinDirectory(), L"Introduction\\Default.png");
    if (!FileExists(fallback)) return;
    pages.push_back(fallback);
  }
  IIntroductionDialogUI& introduction = IntroductionDialogSlot::Get();
  // A window that already exists is used again; only a missing one is created.
  if (introduction.GetHWND() == nullptr && introduction.Create(m_hWnd) == nullptr) return;
  RECT area{};
  ::GetWindowRect(MainWindow(), &area);
  introduction.ShowPages(area, pages);
}

void CPavletView::StartAutomaticLogin() {
  CAppSettings* settings = GetAppSettings();
  // Both settings must agree: the first has to read FALSE and the second TRUE, in any case. Any
  // other text in either, an empty one included, means no login.
  if (!IsText(settings->ReadString(setting::kNotAutoLogin), L"FALSE")) return;
  if (!IsText(settings->ReadString(setting::kAutoLogin), L"TRUE")) return;
  SidePanelServices().ShowLoginLayout(0);
  LoginWindowSlot::Get().Login();
}

// Creates the start window on first use and afterwards shows the same one again. If it cannot be
// created, the shown flag and the caption stay as they were.
void CPavletView::ShowStartWindow() {
  IUntitledWindow& start = UntitledWindowSlot::Get();
  if (start.GetHWND() != nullptr) {
    ShowViewHost(true);
  } else if (start.Create(MainWindow()) == nullptr) {
    return;
  }
  start.ShowThirdArea();
  m_bStartWindowShown = 1;
  ::SetWindowText(MainWindow(), DuiLib::CLanguage::GetText(kTitleText).GetData());
  FitStartWindow();
  NotTopmost(MainWindow());
  if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(MainWindow()))) frame->SetActiveView(this);
}

void CPavletView::ShowViewHost(bool show) {
  IUntitledWindow& start = UntitledWindowSlot::Get();
  if (start.GetHWND() == nullptr) return;
  start.ShowWindow(show);
  start.ShowContentAreas();
  if (show) FitStartWindow();
  // The flag follows what was last asked for. It is left alone when there is no start window, as
  // the early return above comes first.
  m_bStartWindowShown = show ? 1 : 0;
}

// A little larger than the view, so that the start window's own border stays out of sight.
void CPavletView::FitStartWindow() {
  const HWND start = UntitledWindowSlot::Get().GetHWND();
  if (start == nullptr) return;
  // A client area of 800 by 600 gives a start window of 808 by 605 at the view's top left corner.
  // The window's order and the activation do not change.
  RECT client{};
  GetClientRect(&client);
  ::SetWindowPos(start, nullptr, 0, 0, client.right + kStartWindowExtraWidth, client.bottom + kStartWindowExtraHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The host's window leaves the view's edge uncovered by its own border allowance: that edge is the side panel's
// light grey, not a black line beside the panel.
void CPavletView::OnPaint() {
  // BeginPaint marks the area as painted. Without the pair of calls Windows would go on sending
  // WM_PAINT.
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  RECT area{};
  ::GetClientRect(m_hWnd, &area);
  HBRUSH brush = ::CreateSolidBrush(RGB(228, 228, 228));
  ::FillRect(dc, &area, brush);
  ::DeleteObject(brush);
  ::EndPaint(m_hWnd, &paint);
}

// Sizes can arrive before the start window exists; FitStartWindow then returns without doing
// anything.
void CPavletView::OnSize(UINT kind, int cx, int cy) {
  CScrollView::OnSize(kind, cx, cy);
  FitStartWindow();
}
