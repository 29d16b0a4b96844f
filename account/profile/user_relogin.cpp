/*
 * Runs the account pop-up from filling to closing. FillUserInfo comes first: it finds the controls
 * whose pointers the other methods use, then fills the class list. ShowWithAutoClose follows and
 * starts the timer on the photo. A nickname goes from label to edit in OnUserNameNotify, on to the
 * user centre in CommitNickName, and into the session in OnNickNameSaved. The toggle, the arrow
 * images and the auto-close test share m_classListOpen, so it has to change together with the list
 * window's visibility.
 */
#include "account/profile/user_relogin.h"

#include <json/json.h>

#include <mutex>

#include "account/client/zv_cloud_user.h"
#include "account/login/skin_control.h"
#include "account/options/notify_routes.h"
#include "account/profile/account_navigation.h"
#include "account/store/password_verifier.h"
#include "app/controls/toast.h"
#include "core/events/event_bus.h"
#include "core/events/http_delegate.h"
#include "net/download_result.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/debug_output.h"
#include "platform/win/pointer_input.h"
#include "platform/win/utf8.h"
#include "platform/win/window_placement.h"

namespace {

using Route = account_options::SNotifyRoute<CUserReLogin>;

constexpr int kTitleFont = 160000;
constexpr int kTitleTipText = 137000;
constexpr DWORD kNameHotColor = 0xFFA31515;
constexpr DWORD kNameColor = 0xFF363636;
// Login sources of the password and phone logins; any other is an outside account.
constexpr int kPasswordSource = 0;
constexpr int kPhoneSource = 5;
// Return, spelt here since the key table and the pointer header disagree on a shared name.
constexpr WPARAM kReturnKey = 0x0D;
constexpr int kClassListLeftOffset = 11;
constexpr int kClassListTopOffset = 26;
constexpr wchar_t kDefaultAvatar[] = L"UserRelogin\\icon_loginX.png";
constexpr wchar_t kNickNameFailedToast[] = L"修改昵称失败";

void OpenLayout(EAccountLayout layout) {
  // With no panel installed the request is dropped.
  if (IAccountNavigation* navigation = GetAccountNavigation()) navigation->OpenAccountLayout(layout);
}

}  // namespace

CUserReLogin* CUserReLogin::GetInstance() {
  static std::mutex lock;
  static CUserReLogin* instance = nullptr;
  if (!instance) {
    std::lock_guard<std::mutex> guard(lock);
    if (!instance) instance = new CUserReLogin;
  }
  return instance;
}

CUserReLogin::~CUserReLogin() {
  // The delegate holds a bare this, so a reply after destruction would call into a dead object.
  // The session pointer is tested because it may be null by then.
  if (CZVCloudUser* session = GetCloudUserService()) {
    session->Listeners(kUpdateUserInfoListeners).Remove(MakeHttpDelegate(this, &CUserReLogin::OnNickNameSaved));
  }
  // Done in the destructor's body, while m_classList is still alive; members are destroyed after
  // it.
  if (IsWindow(m_classList.GetHWND())) DestroyWindow(m_classList.GetHWND());
}

template <class T>
T& CUserReLogin::Find(const wchar_t* name, const wchar_t* interfaceName) {
  return account_login::RequireControl<T>(m_PaintManager, nullptr, name, interfaceName);
}

void CUserReLogin::FillUserInfo(HWND parent, const std::wstring& avatarPath, const std::wstring& nickName,
                                int loginSource, int x, int y) {
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_parent = parent;
  m_anchor = POINT{x, y};
  // Has to run before the steps below, which use the pointers it sets.
  BindControls();
  SetNickNameText(nickName);
  ShowLabelRow(true);
  CheckClassList();
  // SetAvatarImage turns an empty path into the default picture; skipping the call keeps what the
  // photo already shows.
  if (!avatarPath.empty()) SetAvatarImage(avatarPath);
  CZVCloudUser& session = *GetCloudUserService();
  auto& passwordRow = Find<DuiLib::CControlUI>(L"lay_ModifyPwdBtn", L"Control");
  // Starts hidden and comes back for sources 0 and 5. A source of 3, say, leaves it hidden and
  // empties the session's node name.
  passwordRow.SetVisible(false);
  Find<DuiLib::CControlUI>(L"lay_ModifySchBtn", L"Control").SetVisible(session.libraryAuthorizations.Size() > 0);
  if (loginSource != kPasswordSource && loginSource != kPhoneSource) {
    session.SetNodeName(L"");  // an outside account has no organisation of this service
  } else {
    passwordRow.SetVisible(true);
  }
  CreateClassList();
}

void CUserReLogin::BindControls() {
  m_title = &Find<DuiLib::CLabelUI>(L"UserName", L"Label");
  m_type = &Find<DuiLib::CLabelUI>(L"UserType", L"Label");
  m_photo = &Find<DuiLib::CControlUI>(L"UserPhoto", L"Control");
  m_labelRow = &Find<DuiLib::CHorizontalLayoutUI>(L"UserNameLablelayout", L"HorizontalLayout");
  m_editRow = &Find<DuiLib::CHorizontalLayoutUI>(L"UserNameEditlayout", L"HorizontalLayout");
  m_classButton = &Find<DuiLib::CControlUI>(L"ChangeUserDept", L"Control");
  m_classArrow = &Find<DuiLib::CControlUI>(L"DirectionIcon", L"Control");
  m_nickEdit = &Find<DuiLib::CEditUI>(L"UNedit", L"Edit");
  // The results of these three lookups are dropped: they serve as a check that the skin has the
  // controls, not to keep pointers.
  Find<DuiLib::CControlUI>(L"LogOutBtn", L"Control");
  Find<DuiLib::CControlUI>(L"ChangeUserBtn", L"Control");
  Find<DuiLib::CControlUI>(L"FreeTeachSelectCtn", L"Control");
  for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(m_type), static_cast<DuiLib::CControlUI*>(m_title),
                                      static_cast<DuiLib::CControlUI*>(m_nickEdit)}) {
    // Detached before it is attached, so filling the pop-up again does not leave the handler on
    // twice.
    control->OnNotify -= this;
    control->OnNotify += DuiLib::MakeDelegate(this, &CUserReLogin::OnUserNameNotify);
  }
}

void CUserReLogin::SetNickNameText(const std::wstring& nickName) {
  m_title->SetFont(kTitleFont);
  m_title->SetText(nickName.c_str());
  m_title->SetToolTip((nickName + DuiLib::CLanguage::GetText(kTitleTipText).Str()).c_str());
  // Read back from the label as the baseline that CommitNickName compares with, so opening and
  // leaving the edit without typing sends nothing.
  m_committedNickName = m_title->GetText().Str();
}

void CUserReLogin::ShowLabelRow(bool label) {
  m_labelRow->SetVisible(label);
  m_editRow->SetVisible(!label);
}

void CUserReLogin::CheckClassList() {
  const size_t classes = GetCloudUserService()->GetGradeList().size();
  if (classes == 0) {
    m_classButton->SetVisible(false);
    m_classArrow->SetVisible(false);
    return;
  }
  // Kept for the height of the drop-down in ToggleClassList.
  m_classCount = static_cast<int>(classes);
}

void CUserReLogin::SetAvatarImage(const std::wstring& path) {
  if (m_photo) m_photo->SetBkImage(path.empty() ? kDefaultAvatar : path.c_str());
}

void CUserReLogin::CreateClassList() {
  // The list window is made once and then reused; later fills just replace its rows.
  if (!m_classList.GetHWND()) {
    m_classList.Create(m_hWnd, L"UserDeptListDlg", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0);
  }
  // Both callbacks are set before FillClasses, which can report the current class straight away;
  // set later, that first report would be lost and the button would lack its text.
  m_classList.classChosen = [this](const std::wstring& text) { return OnClassChosen(text); };
  m_classList.focusLost = [this] { OnClassListFocusLost(); };
  m_classList.FillClasses();
}

void CUserReLogin::ShowWithAutoClose() {
  ShowWindow(true, true);
  // The timer hangs on the photo control, so FillUserInfo must have bound m_photo before this is
  // called.
  m_PaintManager.SetTimer(m_photo, kAutoCloseTimer, kAutoCloseIntervalMs);
  m_photo->OnEvent -= this;
  m_photo->OnEvent += DuiLib::MakeDelegate(this, &CUserReLogin::OnAutoCloseTimer);
}

bool CUserReLogin::OnAutoCloseTimer(void* param) {
  const auto* event = static_cast<DuiLib::TEventUI*>(param);
  // The photo's other events arrive here too, and are let through with true.
  if (event->Type != DuiLib::UIEVENT_TIMER || event->wParam != kAutoCloseTimer) return true;
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT rc{};
  GetWindowRect(m_hWnd, &rc);
  // The size comes from the window but the origin from m_anchor, the point given to FillUserInfo.
  // With an anchor x of 100 and a width of 200, the pointer is inside from 101 to 299. Code that
  // moves the window must update m_anchor too, or the test uses the old place.
  const LONG width = rc.right - rc.left, height = rc.bottom - rc.top;
  // Strict on every side: the pointer on the edge is outside.
  const bool inside = m_anchor.x < cursor.x && cursor.x < m_anchor.x + width && m_anchor.y < cursor.y &&
                      cursor.y < m_anchor.y + height;
  // The open class list is a window of its own that can reach beyond this one, so a pointer over
  // it must not close the pop-up.
  if (!inside && !m_classListOpen && IsWindow(m_hWnd)) Close(1);
  return true;
}

void CUserReLogin::Notify(DuiLib::TNotifyUI& msg) {
  static constexpr Route kRoutes[] = {
      {L"click", L"LogOutBtn", &CUserReLogin::Logout},
      {L"click", L"ChangeSchoolBtn", &CUserReLogin::ChangeSchool},
      {L"click", L"ChangeUserBtn", &CUserReLogin::ChangeUser},
      {L"click", L"ModifyPwdBtn", &CUserReLogin::ModifyPassword},
      {L"click", L"ChangeUserDept", &CUserReLogin::ToggleFromButton},
      {L"mouseenter", L"ChangeUserDept", &CUserReLogin::ArrowHot},
      {L"mouseleave", L"ChangeUserDept", &CUserReLogin::ArrowNormal},
  };
  account_options::RouteNotify<CUserReLogin>(*this, kRoutes, msg);
}

void CUserReLogin::CloseIfShown() {
  // An object whose window was never made or is already destroyed passes through without effect.
  if (IsWindow(m_hWnd)) Close(1);
}

void CUserReLogin::Logout(DuiLib::TNotifyUI&) {
  LogoutCurrentUser();
  CloseIfShown();
}

void CUserReLogin::ChangeSchool(DuiLib::TNotifyUI&) {
  // This handler and the two below close the pop-up first; what follows uses no member of it.
  CloseIfShown();
  OpenLayout(EAccountLayout::kSelectSchool);
}

void CUserReLogin::ChangeUser(DuiLib::TNotifyUI&) {
  CloseIfShown();
  BroadcastEvent(kChangeUserEvent, 0, 0);
  OpenLayout(EAccountLayout::kLogin);
}

void CUserReLogin::ModifyPassword(DuiLib::TNotifyUI&) {
  CloseIfShown();
  OpenLayout(EAccountLayout::kChangePassword);
}

void CUserReLogin::SetArrow(const wchar_t* image) { m_classArrow->SetBkImage(image); }

void CUserReLogin::ArrowHot(DuiLib::TNotifyUI&) {
  SetArrow(m_classListOpen ? L"UserRelogin\\btn_UserDept_Up_H.png" : L"UserRelogin\\btn_UserDept_Down_H.png");
}

void CUserReLogin::ArrowNormal(DuiLib::TNotifyUI&) {
  SetArrow(m_classListOpen ? L"UserRelogin\\btn_UserDept_Up_N.png" : L"UserRelogin\\btn_UserDept_Down_N.png");
}

void CUserReLogin::ToggleClassList() {
  // The list window exists after CreateClassList; before that a click on the button does nothing.
  if (!IsWindow(m_classList.GetHWND())) return;
  RECT window{};
  GetWindowRect(m_hWnd, &window);
  const RECT button = m_classButton->GetPos();
  // The button's position is relative to the pop-up, so the pop-up's screen position is added: a
  // window left of 500 and a button left of 20 give 500 + 20 + 11 = 531. It is worked out on each
  // toggle, so the list follows a pop-up that has moved.
  SetWindowPos(m_classList.GetHWND(), nullptr, button.left + window.left + kClassListLeftOffset,
               button.top + window.top + kClassListTopOffset, kClassListWidth, kClassRowHeight * (m_classCount + 1),
               SWP_NOZORDER | SWP_SHOWWINDOW);
  if (m_classListOpen) {
    SetArrow(L"UserRelogin\\btn_UserDept_Down_P.png");
    HideClassList();
    return;
  }
  SetArrow(L"UserRelogin\\btn_UserDept_Up_P.png");
  m_classList.ShowWindow(true, true);
  m_classListOpen = true;
}

void CUserReLogin::HideClassList() {
  // Hidden, not destroyed: the rows stay for the next toggle.
  m_classList.ShowWindow(false, false);
  m_classListOpen = false;
}

void CUserReLogin::OnClassListFocusLost() {
  if (m_classListOpen) HideClassList();
}

bool CUserReLogin::OnClassChosen(const std::wstring& text) {
  // Set by a report from FillClasses as well as by a click, so the flag can be true before the
  // user has touched the list; ClearClassPicked resets it.
  m_classPicked = true;
  // An empty text keeps the class shown before, which is then written to the button again.
  if (!text.empty()) m_chosenClassText = text;
  if (m_classButton) {
    m_classButton->SetText(m_chosenClassText.c_str());
    m_classButton->SetToolTip(m_chosenClassText.c_str());
  }
  if (m_classListOpen) HideClassList();
  return true;
}

bool CUserReLogin::OnUserNameNotify(void* param) {
  DuiLib::TNotifyUI& msg = *static_cast<DuiLib::TNotifyUI*>(param);
  const bool fromLabels = msg.pSender == m_title || msg.pSender == m_type;
  // Focus on either label starts the edit: the rows are swapped, the edit takes over the shown
  // name and then gets the focus. Its killfocus later commits the text.
  if (fromLabels && msg.sType == L"setfocus") {
    const std::wstring shown = m_title->GetText().Str();
    ShowLabelRow(false);
    m_nickEdit->SetText(shown.c_str());
    m_nickEdit->SetFocus();
  } else if (fromLabels && (msg.sType == L"mouseenter" || msg.sType == L"mouseleave")) {
    const DWORD color = msg.sType == L"mouseenter" ? kNameHotColor : kNameColor;
    m_title->SetTextColor(color);
    m_type->SetTextColor(color);
  } else if (msg.pSender == m_nickEdit && msg.sType == L"killfocus") {
    CommitNickName();
  }
  return true;
}

LRESULT CUserReLogin::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  // Return commits on key release, and just while the nickname edit has the focus. A later
  // killfocus finds the text equal to m_committedNickName and sends no second request.
  if (message == WM_KEYUP && wParam == kReturnKey && m_nickEdit && m_PaintManager.GetFocus() == m_nickEdit) {
    CommitNickName();
  }
  handled = FALSE;
  return 0;
}

void CUserReLogin::CommitNickName() {
  const std::wstring typed = m_nickEdit->GetText().Str();
  ShowLabelRow(true);
  // Emptied or unchanged text is no edit: with "abc" committed, typing nothing puts "abc" back on
  // the label and sends no request.
  if (typed.empty() || typed == m_committedNickName) {
    m_title->SetText(m_committedNickName.c_str());
    return;
  }
  OutputDebugStringW(L"1102ReSetNickName");
  m_title->SetText(typed.c_str());
  // Taken over before the reply arrives, because OnNickNameSaved gets no name with it and copies
  // this member to the session.
  m_committedNickName = typed;
  Json::Value body;
  body["nick_name"] = orva::win::ToUtf8(typed);
  Json::StreamWriterBuilder compact;
  // An empty indentation makes JsonCpp write the body on one line, without line breaks or tabs.
  compact["indentation"] = "";
  GetCloudUserService()->UpdateUserInfo(MakeHttpDelegate(this, &CUserReLogin::OnNickNameSaved),
                                        Json::writeString(compact, body));
}

bool CUserReLogin::OnNickNameSaved(void* param) {
  const auto* reply = static_cast<const CDownloadResult*>(param);
  // A missing reply counts as a failure, like any code but 0; the session then keeps its former
  // nickname.
  if (!reply || reply->code != 0) {
    ShowToast(kNickNameFailedToast, true, 2000);
    return false;
  }
  // The session is updated before the message is posted, since the frame reads the name from there
  // when it arrives.
  GetCloudUserService()->SetNickName(m_committedNickName);
  if (CWnd* main = AfxGetMainWnd()) ::PostMessage(main->GetSafeHwnd(), kNickNameSavedMessage, 0, 0);
  return true;
}

void LogoutCurrentUser() {
  if (IAccountNavigation* navigation = GetAccountNavigation()) {
    navigation->HideExplorers();
    navigation->RefreshListBar();
  }
  CZVCloudUser& session = *GetCloudUserService();
  // -1 matches neither kPasswordSource nor kPhoneSource, so no login kind is left in the session.
  session.loginSource = -1;
  session.handoverTime = 0;
  session.ClearLoginInfo();
  session.userName.clear();
  // clear() just sets the length to zero and can leave the characters in memory, so the password
  // goes through WipeSecret instead.
  WipeSecret(session.accountPassword);
  // Sent last, so a listener that looks at the session finds the login data already reset.
  BroadcastEvent(kLogoutEvent, 0, 0);
}
