#include "classroom/magicpen/magic_pen_view.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

#include "app/services/top_window_list.h"
#include "classroom/magicpen/magic_pen_main.h"
#include "core/log/log.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

bool SameNameNoCase(const DuiLib::CDuiString& name, const wchar_t* expected) {
  const std::wstring_view text(name.Str());
  const std::wstring_view other(expected);
  return text.size() == other.size() && std::equal(text.begin(), text.end(), other.begin(), [](wchar_t a, wchar_t b) {
           return std::towlower(a) == std::towlower(b);
         });
}

bool Inside(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

POINT PointOf(LPARAM lParam) { return POINT{short(lParam & 0xFFFF), short((lParam >> 16) & 0xFFFF)}; }

}  // namespace

CMagicPen_View* CMagicPen_View::Create(HWND backdrop) {
  auto* view = new CMagicPen_View;
  if (view->DuiLib::CWindowWnd::Create(backdrop, L"CMagicPen_View", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, 0, 0, 0,
                                       0) == nullptr) {
    delete view;
    return nullptr;
  }
  return view;
}

CMagicPen_View::~CMagicPen_View() {
  LeaveTopWindowList();
  if (GetHWND() != nullptr && IsWindow(GetHWND())) DestroyWindow(GetHWND());
}

void CMagicPen_View::InitWindow() {
  m_listed = GetHWND();
  TopWindowListSlot::Get().AddTopmost(m_listed);
  m_closeButton = m_PaintManager.FindControl(L"btnClose");
  m_picture = m_PaintManager.FindControl(L"CopyBmpLabel");
  if (m_closeButton == nullptr || m_picture == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"MagicPen_View.xml lacks btnClose or CopyBmpLabel");
  }
}

// The window is taken out however it closes (with its owners too, when the
// handle is gone already), so the tool bar never raises a handle that is gone.
void CMagicPen_View::LeaveTopWindowList() {
  if (m_listed == nullptr) return;
  TopWindowListSlot::Get().Remove(m_listed);
  m_listed = nullptr;
}

void CMagicPen_View::SetZoomImage(const SMagicPenSelection& selection, const SMagicPenZoom& zoom, HWND owner) {
  m_selection = selection;
  m_owner = owner;
  if (m_picture != nullptr) {
    const std::wstring image = L"file='" + CMagicPen_Main::CaptureFilePath() + L"'";
    m_picture->SetAttribute(L"bkimage", image.c_str());
    m_picture->SetFixedWidth(int(zoom.picture.right - zoom.picture.left));
    m_picture->SetFixedHeight(zoom.frameHeight);
    m_picture->SetPos(zoom.picture);
  }
  if (DuiLib::CControlUI* frame = m_PaintManager.FindControl(L"zoomframe")) frame->SetFixedHeight(zoom.frameHeight);
}

void CMagicPen_View::CloseWithPen() {
  LeaveTopWindowList();
  ::ShowWindow(GetHWND(), SW_HIDE);
  if (m_owner != nullptr) ::PostMessage(m_owner, WM_CLOSE, 0, 0);
}

void CMagicPen_View::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType == L"click" && msg.pSender != nullptr && SameNameNoCase(msg.pSender->GetName(), L"btnClose")) {
    CloseWithPen();
  }
}

LRESULT CMagicPen_View::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (message == WM_KEYUP && wParam == VK_ESCAPE) {
    CloseWithPen();
    handled = true;
  } else if (message == WM_SYSKEYDOWN && wParam == VK_F4) {
    handled = true;
  } else {
    return WindowImplBase::MessageHandler(message, wParam, lParam, handled);
  }
  return 0;
}

LRESULT CMagicPen_View::HandleCustomMessage(UINT message, WPARAM, LPARAM lParam, BOOL& handled) {
  handled = FALSE;
  if (message != WM_LBUTTONDOWN) return 0;
  const POINT point = PointOf(lParam);
  const bool onButton = m_closeButton != nullptr && Inside(m_closeButton->GetPos(), point);
  if (!onButton) {
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, 0);
    handled = TRUE;
  }
  return 0;
}
