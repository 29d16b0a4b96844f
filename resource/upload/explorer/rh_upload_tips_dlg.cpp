/*
 * Turns a notice number into a text and a colour from one table, places the window beside the tray
 * icons and closes it by timer or click. ShowNotice creates the window when there is none and
 * stores the paths before SetMessage, because a counted text needs their number. The object
 * outlives its window: m_kind and m_paths are still there after Close, and OnDetails picks from
 * them what to open. The upload page is asked for by a message posted to the main window.
 */
#include "resource/upload/explorer/rh_upload_tips_dlg.h"

#include <algorithm>

#include "app/controls/main_window.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/screen.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/listbar/bar/list_bar_dlg.h"
#include "resource/upload/explorer/check_upload_ui.h"

namespace {

constexpr UINT kShowUploadPanel = 1343;
constexpr WPARAM kFromDetailsButton = 0;
constexpr int kAnchorToLeft = 185;
constexpr int kSignInFirstText = 135009;
constexpr int kDetailsTitleText = 135006;
constexpr DWORD kRed = 0xFFF81E1E;

struct SNotice {
  int kind;
  int text;
  DWORD colour;
  bool counted;  // the text is a format of the number of files behind the notice
};
// SetMessage looks a notice up by its kind, not by its position, so the order of the entries is
// free. A kind without an entry here changes neither the text nor m_kind.
constexpr SNotice kNotices[] = {
    {kUploadAllDone, 135000, 0xFF84AA15, false},      {kUploadFailed, 135001, kRed, false},
    {kUploadDetailsRefused, 122003, kRed, false},     {kUploadStarted, 135002, 0xFF868686, false},
    {kExplorerFilesRefused, 135003, kRed, true},      {kCloudDriveFilesRefused, 135004, kRed, true},
};

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

// A user object whose id is 0 counts as signed out, just like no user object at all.
bool SignedIn() {
  ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user != nullptr && user->UserId() != 0;
}

// Example: a window from x 1600 to 1800 gives 1700. If the rectangle can't be read, it stays
// zeroed and the result is 0.
int HorizontalCentre(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return (rect.left + rect.right) / 2;
}

void ResetListBar() {
  if (HWND main = ApplicationMainWindow()) CListBarDlg::GetInstance(main)->ResetSearchButtons();
}

// Posted, not sent: the call returns at once and the page appears when the main window gets to the
// message.
void ShowUploadPage() {
  if (HWND main = ApplicationMainWindow()) ::PostMessage(main, kShowUploadPanel, kFromDetailsButton, 0);
}

}  // namespace

HWND CTrayIcon::FindTrayToolbar() {
  HWND window = ::FindWindow(L"Shell_TrayWnd", nullptr);
  for (const wchar_t* inner : {L"TrayNotifyWnd", L"SysPager", L"ToolbarWindow32"}) {
    // Must be tested before the next search: with a null parent, FindWindowEx looks among the
    // desktop's top-level windows instead of inside the tray.
    if (window == nullptr) return nullptr;
    window = ::FindWindowEx(window, nullptr, inner, nullptr);
  }
  return window;
}

CRHUploadTipsDlg* CRHUploadTipsDlg::GetInstance() {
  // Made once under the run-time's own lock, and kept until the process exits.
  static auto* instance = new CRHUploadTipsDlg;
  return instance;
}

// Runs for each window created, so m_details is fetched again whenever ShowNotice has to create
// the window anew.
void CRHUploadTipsDlg::InitWindow() { m_details = m_PaintManager.FindControl(L"CheckUpDet"); }

void CRHUploadTipsDlg::ShowNotice(int kind, const std::vector<std::wstring>* paths) {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) {
    if (Create(nullptr, L"UploadDetailsUI", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW) == nullptr) return;
  }
  // Has to come before SetMessage, which puts the size of m_paths into the counted texts. A null
  // or empty list keeps the earlier paths.
  if (paths != nullptr && !paths->empty()) m_paths = *paths;
  // OnDetails hides the button when nobody is signed in; a window that is still up for the next
  // notice needs it back.
  if (m_details != nullptr) m_details->SetVisible(true);
  SetMessage(kind);
  if (ApplicationMainWindow() != nullptr) {
    const POINT at = PlaceNearTray();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, at.x, at.y, kWidth, kHeight, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  } else {
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  ::SetTimer(m_hWnd, kCloseTimer, kCloseMs, nullptr);
}

void CRHUploadTipsDlg::SetMessage(int kind) {
  const SNotice* notice = std::find_if(std::begin(kNotices), std::end(kNotices), [&](const SNotice& n) { return n.kind == kind; });
  if (notice == std::end(kNotices)) return;
  m_kind = kind;
  auto* content = dynamic_cast<DuiLib::CLabelUI*>(m_PaintManager.FindControl(L"content"));
  if (content == nullptr) return;
  std::wstring text = Text(notice->text);
  if (notice->counted) {
    wchar_t counted[260] = {};
    swprintf(counted, std::size(counted), text.c_str(), static_cast<int>(m_paths.size()));
    text = counted;
  }
  content->SetText(text.c_str());
  content->SetTextColor(notice->colour);
}

// Example: on a 1920 by 1080 screen with a work area 1040 high, the task bar takes 40, so the top
// is 1080 - 123 - 40 = 917. With the tray centred at 1700 the left is 1700 - 185 = 1515; the limit
// of 1920 - 247 = 1673 keeps the right edge on the screen.
POINT CRHUploadTipsDlg::PlaceNearTray() {
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  RECT work{0, 0, screenWidth, screenHeight};
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  const int taskBarHeight = screenHeight - (work.bottom - work.top);
  // Without a notification area the notice stands at the work area's right edge.
  int anchor = work.right - kWidth + kAnchorToLeft;
  if (HWND toolbar = CTrayIcon().FindTrayToolbar()) anchor = HorizontalCentre(toolbar);
  // Looked up last so that the overflow window, where it is found, takes precedence over the tool
  // bar as anchor.
  if (HWND overflow = ::FindWindow(L"NotifyIconOverflowWindow", nullptr)) anchor = HorizontalCentre(overflow);
  return {std::min(anchor - kAnchorToLeft, screenWidth - kWidth), screenHeight - kHeight - taskBarHeight};
}

LRESULT CRHUploadTipsDlg::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  // Left FALSE for every message but the close timer, which marks the others as not dealt with
  // here.
  handled = FALSE;
  if (message != WM_TIMER || wParam != kCloseTimer) return 0;
  ::KillTimer(m_hWnd, kCloseTimer);
  Close();
  handled = TRUE;
  return 0;
}

void CRHUploadTipsDlg::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const DuiLib::CDuiString name = msg.pSender->GetName();
  if (name == L"closeBtn") {
    Close();
  } else if (name == L"CheckUpDet") {
    OnDetails();
  }
}

void CRHUploadTipsDlg::OnDetails() {
  // The window stays up with the sign-in text in place of the notice. m_kind isn't touched, and
  // the close timer goes on running.
  if (!SignedIn()) {
    if (auto* content = dynamic_cast<DuiLib::CLabelUI*>(m_PaintManager.FindControl(L"content"))) {
      content->SetText(Text(kSignInFirstText).c_str());
      content->SetTextColor(kRed);
    }
    if (m_details != nullptr) m_details->SetVisible(false);
    return;
  }
  Close();
  // Relies on the order of EUploadNotice: the four values from 0 to 3 concern uploads in the panel
  // and lead to its page, while 4 and 5 concern files left out and need a list of paths.
  if (m_kind >= kUploadAllDone && m_kind <= kUploadStarted) {
    ResetListBar();
    ShowUploadPage();
  } else if (m_kind == kExplorerFilesRefused && !m_paths.empty()) {
    ShowCheckUploadWindow(Text(kDetailsTitleText), std::vector<std::wstring>(m_paths));
  } else if (m_kind == kCloudDriveFilesRefused && !m_paths.empty()) {
    ResetListBar();
    ShowUploadPage();
    ShowCheckUploadWindow(Text(kDetailsTitleText), std::vector<std::wstring>(m_paths));
  }
}

void ShowRHUploadDetails(int kind, const std::vector<std::wstring>& paths) {
  CRHUploadTipsDlg::GetInstance()->ShowNotice(kind, &paths);
}

void ShowRHUploadTips(int kind) { CRHUploadTipsDlg::GetInstance()->ShowNotice(kind, nullptr); }
