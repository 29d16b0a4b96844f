#include "app/controls/message_box.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "app/controls/control_factory.h"
#include "app/controls/main_window.h"
#include "app/controls/message_box_parts.h"
#include "app/controls/shell_providers.h"
#include "app/settings/app_settings.h"
#include "core/log/log.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kBoxWidth = 460;
constexpr int kBoxHeight = 285;
constexpr int kDefaultTitleText = 13607;
constexpr DWORD kEx2ContentColor = 0xFF363636;

template <typename T>
T* LockedInstance(T*& instance, std::mutex& lock, T* (*make)()) {
  if (!instance) {
    std::lock_guard guard(lock);
    if (!instance) instance = make();
  }
  return instance;
}

HWND OwnerOrMain(HWND owner) { return owner ? owner : ApplicationMainWindow(); }

// A new window for each showing; false when the box is open already.
bool PrepareWindow(DuiLib::CWindowWnd& box, HWND owner, DWORD exStyle) {
  if (!box.GetHWND() || !IsWindow(box.GetHWND())) {
    box.Create(owner, L"MessageBox", WS_POPUP, exStyle, 0, 0, 0, 0);
  }
  return !IsWindowVisible(box.GetHWND());
}

void MoveToOwnerCorner(HWND box, HWND owner) {
  RECT rc{};
  if (!owner || !GetWindowRect(owner, &rc)) return;
  MoveWindow(box, rc.left, rc.top, kBoxWidth, kBoxHeight, TRUE);
}

}  // namespace

LRESULT CMessageBoxWindow::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  if (message == WM_SYSKEYDOWN && wParam == VK_F4) {
    CloseWithResult();
    handled = TRUE;
    return 0;
  }
  // Released, not pressed, as the show's tool bar hears Escape: the release must not reach the bar once the box is
  // gone and ask it to end the show.
  if (message == WM_KEYUP && wParam == VK_ESCAPE) {
    handled = TRUE;
    if (std::exchange(m_bEscapePressed, false)) Dismiss();
    return 0;
  }
  return WindowImplBase::HandleCustomMessage(message, wParam, lParam, handled);
}

void CMessageBoxWindow::OnFinalMessage(HWND window) {
  m_bEscapePressed = false;
  WindowImplBase::OnFinalMessage(window);
}

LRESULT CMessageBoxWindow::ResponseDefaultKeyEvent(WPARAM key) {
  if (key == VK_ESCAPE) {
    m_bEscapePressed = true;
    return TRUE;
  }
  if (key != VK_RETURN) return WindowImplBase::ResponseDefaultKeyEvent(key);
  DuiLib::CControlUI* first = FindInBox(m_PaintManager, L"msgboxbtn1");
  if (first != nullptr && first->IsVisible() && first->IsEnabled()) {
    DuiLib::TNotifyUI click;
    click.sType = L"click";
    click.pSender = first;
    Notify(click);
  }
  return TRUE;
}

DuiLib::CControlUI* CMessageBoxWindow::CreateControl(const wchar_t* name) { return CreateProgramControl(name); }

int CMessageBoxWindow::ButtonClicked(DuiLib::TNotifyUI& msg) {
  const int result = MessageBoxButtonResult(msg.pSender->GetName().Str());
  if (result >= 0) m_result = result;
  return result;
}

void CMessageBoxWindow::CloseWithResult() {
  // The button under the pointer must not stay hot in the next showing's skin.
  if (IsWindowVisible(m_hWnd)) SendMessage(WM_MOUSELEAVE);
  Close(static_cast<UINT>(m_result));
}

void CMessageBoxWindow::CenterOnScreen() {
  RECT rc{};
  GetWindowRect(m_hWnd, &rc);
  const RECT screen = MonitorRectNearest(nullptr);
  const int x = (screen.right - screen.left - (rc.right - rc.left)) / 2;
  const int y = (screen.bottom - screen.top - (rc.bottom - rc.top)) / 2;
  SetWindowPos(m_hWnd, HWND_NOTOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

CMessageBoxUI* CMessageBoxUI::GetInstance() {
  static CMessageBoxUI* instance = nullptr;
  static std::mutex lock;
  return LockedInstance<CMessageBoxUI>(instance, lock, [] { return new CMessageBoxUI; });
}

UINT CMessageBoxUI::Show(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* buttons, int type,
                         int closeResult, bool raiseIfOpen) {
  owner = OwnerOrMain(owner);
  if (!PrepareWindow(*this, owner, WS_EX_TOPMOST)) {
    if (raiseIfOpen) SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return kMessageBoxAlreadyOpen;
  }
  MoveToOwnerCorner(m_hWnd, owner);
  // Alt+F4 closes with the caller's value only after a button of an earlier showing was used.
  if (m_result != 0) m_result = closeResult;
  std::wstring shownTitle = title ? title : DuiLib::CLanguage::GetText(kDefaultTitleText).Str();
  try {
    Layout(owner, content, shownTitle.c_str(), buttons, type);
    return ShowModal();
  } catch (const std::exception&) {
    WriteLog(nullptr, 0, 1, L"ShowMessageBox: the box could not be shown");
    return 0;
  }
}

void CMessageBoxUI::Layout(HWND, const wchar_t* content, const wchar_t* title, const wchar_t* buttons, int type) {
  if (DuiLib::CControlUI* height = FindInBox(m_PaintManager, L"MessageBoxHeight")) height->SetFixedHeight(kBoxHeight);
  if (DuiLib::CControlUI* width = FindInBox(m_PaintManager, L"MessageBoxWidth")) width->SetFixedWidth(kBoxWidth);
  CenterOnScreen();
  FillMessageBox(m_PaintManager, {title, content ? content : L"", type, buttons});
  CenterWindow();
}

void CMessageBoxUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  if (msg.pSender->GetName() == L"btn_close") {
    Dismiss();
  } else if (m_hWnd && IsWindow(m_hWnd) && ButtonClicked(msg) >= 0) {
    CloseWithResult();
  }
}

CMessageBoxUIEx2* CMessageBoxUIEx2::GetInstance() {
  static CMessageBoxUIEx2* instance = nullptr;
  static std::mutex lock;
  return LockedInstance<CMessageBoxUIEx2>(instance, lock, [] { return new CMessageBoxUIEx2; });
}

UINT CMessageBoxUIEx2::Show(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* buttons) {
  owner = OwnerOrMain(owner);
  if (!PrepareWindow(*this, owner, 0)) return kMessageBoxAlreadyOpen;
  MoveToOwnerCorner(m_hWnd, owner);
  try {
    Layout(owner, content, title, buttons);
    m_result = 2;
    return ShowModal();
  } catch (const std::exception&) {
    WriteLog(nullptr, 0, 1, L"ShowMessageBoxEx2: the box could not be shown");
    return 0;
  }
}

void CMessageBoxUIEx2::Layout(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* buttons) {
  CenterOnScreen();
  if (DuiLib::CControlUI* titleLabel = FindInBox(m_PaintManager, L"title")) {
    titleLabel->SetText(title ? title : L"");
    titleLabel->SetToolTip(title ? title : L"");
  }
  CenterWindow();
  if (owner) {
    GetWindowRect(owner, &m_shadow.overlayRect);
    m_shadow.Create(m_hWnd);
  }
  auto* check = static_cast<DuiLib::CCheckBoxUI*>(FindInBox(m_PaintManager, L"ZorIviCheck"));
  if (check && check->GetInterface(L"Option")) {
    check->Selected(GetAppSettings()->ReadString(setting::kUploadLast) == L"true", false);
  }
  if (auto* label = static_cast<DuiLib::CLabelUI*>(FindInBox(m_PaintManager, L"content"));
      label && label->GetInterface(L"Label")) {
    label->SetText(content ? content : L"");
    label->SetTextColor(kEx2ContentColor);
    label->SetToolTip(content ? content : L"");
  }
  if (DuiLib::CControlUI* second = FindInBox(m_PaintManager, L"content1")) second->SetVisible(false);
  SetMessageBoxIcon(m_PaintManager, kMessageBoxQuestion);
  ShowButtonCaptions(m_PaintManager, buttons);
}

void CMessageBoxUIEx2::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  if (msg.pSender->GetName() == L"closeBtn") {
    Dismiss();
    return;
  }
  if (ButtonClicked(msg) < 0) return;
  if (m_result == 50 || m_result == 51) {
    auto* check = static_cast<DuiLib::COptionUI*>(FindInBox(m_PaintManager, L"ZorIviCheck"));
    const bool checked = check && check->GetInterface(L"Option") && check->IsSelected();
    if (checked) m_result += 3;
    GetAppSettings()->WriteString(setting::kUploadLast, checked ? L"true" : L"false");
  }
  CloseWithResult();
}

UINT ShowMessageBox(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* buttons, int type,
                    int closeResult, bool raiseIfOpen) {
  return CMessageBoxUI::GetInstance()->Show(owner, content, title, buttons, type, closeResult, raiseIfOpen);
}

UINT ShowMessageBoxEx2(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* buttons) {
  return CMessageBoxUIEx2::GetInstance()->Show(owner, content, title, buttons);
}
