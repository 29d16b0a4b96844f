#include "app/controls/toast_window.h"

#include "core/system/tick_source.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/timer.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kMeasureWidth = 600;
constexpr int kAlphaStep = 4;

void ToastTimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
  auto* toast = dynamic_cast<CToastWindow*>(reinterpret_cast<DuiLib::CWindowWnd*>(GetWindowLongPtr(window, GWLP_USERDATA)));
  if (toast) toast->OnTimer(id);
}

}  // namespace

CToastWindow::~CToastWindow() {
  m_enabled = false;
  if (m_hWnd) KillTimer(m_hWnd, kToastTimerId);
  std::lock_guard lock(m_lock);
  m_queue.clear();
}

DuiLib::CControlUI* CToastWindow::Content() {
  return m_hWnd ? m_PaintManager.FindControl(L"toastContent") : nullptr;
}

bool CToastWindow::SameAsNeighbour(const std::wstring& text, bool atFront) {
  if (!m_queue.empty()) return text == (atFront ? m_queue.front() : m_queue.back()).text;
  if (m_figures.remembersText) return text == m_currentText;
  DuiLib::CControlUI* content = Content();
  return content && text == content->GetText().Str();
}

bool CToastWindow::PushToastMsg(const std::wstring& text, bool atFront, DWORD durationMs) {
  if (!m_enabled) return false;
  bool inserted = false;
  {
    std::lock_guard lock(m_lock);
    if (!SameAsNeighbour(text, atFront)) {
      atFront ? m_queue.push_front({text, durationMs}) : m_queue.push_back({text, durationMs});
      inserted = true;
    }
  }
  if (inserted && m_enabled && (m_state == 0 || m_state == 3)) StartShowing();
  return true;
}

void CToastWindow::StartShowing() {
  if (m_hWnd) SetTimer(m_hWnd, kToastTimerId, 10, &ToastTimerProc);
  m_previousState = m_state;
  m_state = 1;
  std::wstring first;
  {
    std::lock_guard lock(m_lock);
    first = m_queue.front().text;
  }
  SetToastMsg(first);
}

void CToastWindow::ResumeWaitingText() {
  if (!m_hWnd || m_state != 1) return;
  SetTimer(m_hWnd, kToastTimerId, 10, &ToastTimerProc);
  std::wstring first;
  {
    std::lock_guard lock(m_lock);
    if (m_queue.empty()) return;
    first = m_queue.front().text;
  }
  SetToastMsg(first);
}

void CToastWindow::CenterIn(const RECT& area, int width, int height) {
  const int x = area.left + (area.right - area.left - width) / 2;
  const int y = area.top + (area.bottom - area.top - height) / 2;
  SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CToastWindow::SetToastMsg(const std::wstring& text) {
  if (m_figures.remembersText) m_currentText = text;
  auto* content = static_cast<DuiLib::CLabelUI*>(Content());
  if (!content || !content->GetInterface(L"Label")) return;
  content->SetText(text.c_str());
  RECT measured{0, 0, kMeasureWidth, 100000};
  DuiLib::CRenderEngine::DrawText(m_PaintManager.GetPaintDC(), &m_PaintManager, measured, text.c_str(), 0,
                                  content->GetFont(),
                                  DuiLib::DT_CALCRECT | DuiLib::DT_WORDBREAK | DuiLib::DT_EDITCONTROL |
                                      DuiLib::DT_NOPREFIX);
  const int width = measured.right - measured.left;
  const int height = measured.bottom - measured.top;
  content->SetMaxWidth(width);
  content->SetMaxHeight(height);
  GetWindowRect(Owner(), &m_ownerRect);
  ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
  const RECT padding = content->GetPadding();
  const int paddedWidth = width + padding.left + padding.right;
  const int paddedHeight = height + padding.top + padding.bottom;
  const int x = m_ownerRect.left + (m_ownerRect.right - m_ownerRect.left - (padding.left + padding.right) - width) / 2;
  const int y = m_ownerRect.top + (m_ownerRect.bottom - m_ownerRect.top - (padding.top + padding.bottom) - height) / 2;
  SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, paddedWidth, paddedHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CToastWindow::HideToast() {
  if (m_hWnd) KillTimer(m_hWnd, kToastTimerId);
  if (DuiLib::CControlUI* content = Content()) content->SetText(L"");
  m_currentText.clear();
  {
    std::lock_guard lock(m_lock);
    m_queue.clear();
  }
  m_state = 0;
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
}

void CToastWindow::OnTimer(UINT_PTR id) {
  if (id != kToastTimerId || !m_hWnd) return;
  const DWORD now = orva::CurrentTick();
  RECT owner{};
  GetWindowRect(Owner(), &owner);
  if (owner.left != m_ownerRect.left) {
    m_ownerRect = owner;
    RECT own{};
    GetWindowRect(m_hWnd, &own);
    CenterIn(m_ownerRect, own.right - own.left, own.bottom - own.top);
  }
  Step(now);
}

void CToastWindow::Step(DWORD now) {
  switch (m_state) {
    case 1:
      ShowWindow(IsWindowVisible(Owner()) != FALSE, true);
      m_PaintManager.SetOpacity(static_cast<BYTE>(m_alpha));
      m_alpha += kAlphaStep;
      if (m_alpha >= m_figures.fullAlpha) m_state = 2;
      break;
    case 2: {
      if (!(m_deadline < now)) break;
      std::unique_lock lock(m_lock);
      if (m_queue.empty()) {
        m_state = 3;
        break;
      }
      SItem next = m_queue.front();
      m_queue.pop_front();
      lock.unlock();
      SetToastMsg(next.text);
      m_deadline = now + next.durationMs;
      if (m_previousState == 2) {
        // Straight from one held text to the next: the next fades in from transparent.
        m_state = 1;
        m_alpha = 0;
        m_deadline += m_figures.fadeInMs;
      }
      m_previousState = 2;
      break;
    }
    case 3:
      m_PaintManager.SetOpacity(static_cast<BYTE>(m_alpha));
      m_alpha -= kAlphaStep;
      if (m_alpha <= 0) EndFadeOut();
      break;
    default:
      break;
  }
}

void CToastWindow::EndFadeOut() {
  m_state = 0;
  KillTimer(m_hWnd, kToastTimerId);
  m_currentText.clear();
  if (DuiLib::CControlUI* content = Content()) content->SetText(L"");
  ::ShowWindow(m_hWnd, SW_HIDE);
}

std::wstring CToastWindow::ShownText() {
  DuiLib::CControlUI* content = Content();
  return content ? content->GetText().Str() : std::wstring();
}

std::deque<CToastWindow::SItem> CToastWindow::QueuedItems() {
  std::lock_guard lock(m_lock);
  return m_queue;
}
