/*
 * Shows a modal box about the chosen school or the form that applies for library access.
 * ShowSelectSchoolMsgBox is the way in: it reuses one object, creates its window when there is
 * none, and passes on to ShowBox, which places the box, applies the mode and waits in ShowModal.
 * SetMode reads what to show from kModes, indexed by the mode. Send hands the application to the
 * session, and OnApplicationAnswer ends both its success and its failure with a toast and a posted
 * close.
 */
#include "account/school/select_school_msg_box_ui.h"

#include <mutex>

#include "account/client/zv_cloud_user.h"
#include "account/login/skin_control.h"
#include "account/options/notify_routes.h"
#include "app/controls/toast.h"
#include "core/events/http_delegate.h"
#include "net/download_result.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/language.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/screen.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"

namespace {

using Route = account_options::SNotifyRoute<CSelectSchoolMsgBoxUI>;

constexpr int kBoxWidth = 460;
constexpr int kBoxHeight = 285;
constexpr int kUserRole = 1;
constexpr int kTitleText = 161000;
constexpr int kApplicationTitleText = 161005;
constexpr int kFirstTipText = 161001;
constexpr int kAcceptedText = 151016;
constexpr int kFailedText = 151017;

// What each mode shows and hides; mode 4 is the application form.
struct SModeLook {
  // Unused places are nullptr, which SetMode skips.
  const wchar_t* shown[4];
  const wchar_t* hidden;
  // True leaves m_mode as it was, as modes 0 and 4 do; modes 1 to 3 store their number for Apply
  // to test.
  bool keepsMode;
};
// The position in the table is the mode number, so rows must not be reordered. A control that a
// row does not name keeps the visibility it had.
constexpr SModeLook kModes[] = {
    {{L"SchoolNameLayout", L"TipLayout", L"SmallTipLayout", L"Okbtn"}, L"TextLayout", true},
    {{L"SchoolNameLayout", L"TipLayout", L"SmallTipLayout", L"Applybtn"}, L"TextLayout", false},
    {{L"SchoolNameLayout", L"TipLayout", L"SmallTipLayout", L"Applybtn"}, L"TextLayout", false},
    {{L"SchoolNameLayout", L"TipLayout", L"Applybtn", nullptr}, L"TextLayout", false},
    {{L"TextLayout", L"SendBtn", L"SendInfoLayout", nullptr}, L"TipLayout", true},
};

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).Str(); }

HWND MainWindow() {
  CWnd* main = AfxGetMainWnd();
  // Null when there is no main window; callers pass it on as it is.
  return main ? main->GetSafeHwnd() : nullptr;
}

}  // namespace

CSelectSchoolMsgBoxUI* CSelectSchoolMsgBoxUI::GetInstance() {
  static std::mutex lock;
  static CSelectSchoolMsgBoxUI* instance = nullptr;
  if (!instance) {
    std::lock_guard<std::mutex> guard(lock);
    if (!instance) instance = new CSelectSchoolMsgBoxUI;
  }
  return instance;
}

void CSelectSchoolMsgBoxUI::InitWindow() {
  // Looks up each control once and drops the result, so a skin that lacks one shows up when the
  // window is made and not in the middle of a later step.
  for (const wchar_t* name : {L"SelectSchoolMsgBox", L"title", L"SchoolNameLable", L"Okbtn", L"Applybtn", L"SendBtn",
                              L"InfoSend", L"SchoolNameLayout", L"TextLayout", L"TipLayout", L"SmallTipLayout",
                              L"SendInfoLayout", L"TipLabel"}) {
    account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, name, L"Control");
  }
}

void CSelectSchoolMsgBoxUI::Show(const wchar_t* name, bool shown) {
  account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, name, L"Control").SetVisible(shown);
}

void CSelectSchoolMsgBoxUI::SetMode(int mode) {
  // An unknown mode changes nothing, neither controls nor texts.
  if (mode < 0 || mode >= static_cast<int>(std::size(kModes))) return;
  const SModeLook& look = kModes[mode];
  for (const wchar_t* name : look.shown) {
    if (name) Show(name, true);
  }
  Show(look.hidden, false);
  if (!look.keepsMode) m_mode = mode;
  auto& title = account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"title", L"Control");
  title.SetText(Text(mode == 4 ? kApplicationTitleText : kTitleText).c_str());
  // The tip texts have consecutive ids: mode 2 takes 161001 + 2 = 161003. Mode 4 has to stay out,
  // as its sum, 161005, is the id of the application title.
  if (mode < 4) {
    account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"TipLabel", L"Control")
        .SetText(Text(kFirstTipText + mode).c_str());
  }
}

int CSelectSchoolMsgBoxUI::ShowBox(HWND owner, const std::wstring& text, int mode) {
  // Half of what the box leaves free on the screen: at 1920 by 1080 that is 730 and 397. The size
  // is left alone, so it must have been set before.
  SetWindowPos(m_hWnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - kBoxWidth) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - kBoxHeight) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  CenterWindow();
  // The shadow takes its area from the owner's rectangle, so without an owner there is none.
  if (owner) {
    GetWindowRect(owner, &m_shadow.overlayRect);
    m_shadow.Create(m_hWnd);
  }
  SetMode(mode);
  auto& school = account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"SchoolNameLable", L"Control");
  school.SetText(text.c_str());
  school.SetToolTip(text.c_str());
  // A text that is empty or just the prefix names no school, so the label is hidden.
  school.SetVisible(!text.empty() && text != kCurrentSchoolPrefix);
  // Blocks until the box is closed; everything above has to be in place by then.
  return static_cast<int>(ShowModal());
}

void CSelectSchoolMsgBoxUI::Notify(DuiLib::TNotifyUI& msg) {
  static constexpr Route kRoutes[] = {
      {L"click", L"Okbtn", &CSelectSchoolMsgBoxUI::CloseBox},
      {L"click", L"closeBtn", &CSelectSchoolMsgBoxUI::CloseBox},
      {L"click", L"Applybtn", &CSelectSchoolMsgBoxUI::Apply},
      {L"click", L"SendBtn", &CSelectSchoolMsgBoxUI::Send},
  };
  account_options::RouteNotify<CSelectSchoolMsgBoxUI>(*this, kRoutes, msg);
}

void CSelectSchoolMsgBoxUI::CloseBox(DuiLib::TNotifyUI&) { ::PostMessage(m_hWnd, WM_CLOSE, 0, 0); }

void CSelectSchoolMsgBoxUI::Apply(DuiLib::TNotifyUI& msg) {
  CloseBox(msg);
  // Posted after the WM_CLOSE from CloseBox. Messages posted on one thread are taken in order, so
  // the close comes first.
  if (m_mode >= 1 && m_mode <= 3) ::PostMessage(MainWindow(), kSelectSchoolBoxMessage, 4, 0);
}

void CSelectSchoolMsgBoxUI::Send(DuiLib::TNotifyUI&) {
  CZVCloudUser& session = *GetCloudUserService();
  const int64_t school = session.GetLibrarySchoolId();
  const std::wstring remark =
      account_login::RequireControl<DuiLib::CEditUI>(m_PaintManager, nullptr, L"InfoSend", L"Edit").GetText().Str();
  // School 0 (no school authorisation yet) asks for the area's library.
  if (session.ApplyLibraryAuthorization(MakeHttpDelegate(this, &CSelectSchoolMsgBoxUI::OnApplicationAnswer),
                                        static_cast<uint64_t>(school), kUserRole, remark) == 0) {
    // A result of 0 is treated as a request that was not started. A made-up reply with code -1
    // goes through the normal answer path, so the user still gets the failure toast and the box
    // closes.
    CDownloadResult failed;
    failed.code = -1;
    OnApplicationAnswer(&failed);
  }
}

bool CSelectSchoolMsgBoxUI::OnApplicationAnswer(void* param) {
  const auto* reply = static_cast<const CDownloadResult*>(param);
  // A null reply counts as a refusal, like any code but 0.
  const bool accepted = reply && reply->code == 0;
  ShowToast(Text(accepted ? kAcceptedText : kFailedText).c_str(), false, 2000);
  // The user may have closed the box before the answer came; the toast is shown either way.
  if (IsWindow(m_hWnd)) ::PostMessage(m_hWnd, WM_CLOSE, 0, 0);
  return accepted;
}

LRESULT CSelectSchoolMsgBoxUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = FALSE;
  // With Alt held, F4 arrives as WM_SYSKEYDOWN. Marking it handled keeps it from the default
  // processing, which would close the window.
  if (message == WM_SYSKEYDOWN && wParam == VK_F4 && IsWindowVisible(m_hWnd)) {
    ::SendMessage(m_hWnd, WM_MOUSELEAVE, 0, 0);
    handled = TRUE;
  }
  return 0;
}

int ShowSelectSchoolMsgBox(HWND owner, const std::wstring& text, int mode) {
  CSelectSchoolMsgBoxUI* box = CSelectSchoolMsgBoxUI::GetInstance();
  if (!box) return 0;
  if (!owner) owner = MainWindow();
  // A closed box leaves the object without a window, so a new one is made for the next call. If
  // that fails the result is 0.
  if (!IsWindow(box->GetHWND()) && !box->Create(owner, L"SelectSchoolMsgBox", WS_POPUP, 0, 0, 0, 0, CW_USEDEFAULT)) {
    return 0;
  }
  // Tested before anything is moved or set, so a second call leaves the open box and its mode
  // untouched.
  if (IsWindowVisible(box->GetHWND())) return kSelectSchoolBoxBusy;
  RECT rc{};
  GetWindowRect(owner, &rc);
  // Gives the box its 460 by 285 size, which ShowBox relies on; the position is provisional, since
  // ShowBox places it again.
  MoveWindow(box->GetHWND(), rc.left, rc.top, kBoxWidth, kBoxHeight, FALSE);
  return box->ShowBox(owner, text, mode);
}
