#include "misc/novice/novice_guide_ui.h"

#include <string>

#include "core/events/event_bus.h"
#include "platform/dui/label_ui.h"
#include "platform/win/layered_window.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr wchar_t kSlideShowToolBarClass[] = L"CScreenInstrumentUI";

// Integer halving toward zero.
int Halve(int value) { return value / 2; }

}  // namespace

POINT PositionGuideBubble(EGuideDirection direction, bool windowAnchor, const SGuideEdges& padding, const RECT& owner,
                          const RECT& anchor, SIZE bubble) {
  const int anchorWidth = anchor.right - anchor.left;
  POINT at{owner.left, owner.top};
  if (windowAnchor) {
    if (direction == EGuideDirection::kRightBottom) at = POINT{anchor.right - bubble.cx, anchor.bottom - bubble.cy};
  } else {
    switch (direction) {
      case EGuideDirection::kLeft:
        at = POINT{owner.left + anchor.left - bubble.cx, owner.top + anchor.top};
        break;
      case EGuideDirection::kTop:
        at = POINT{owner.left + anchor.left - Halve(bubble.cx - anchorWidth), owner.top + anchor.top - bubble.cy};
        break;
      case EGuideDirection::kRight:
        at = POINT{owner.left + anchor.right, owner.top + anchor.top};
        break;
      case EGuideDirection::kBottom:
        at = POINT{owner.left + anchor.left - Halve(bubble.cx - anchorWidth), owner.top + anchor.bottom};
        break;
      default:
        break;
    }
  }
  at.x += padding.left - padding.right;
  at.y += padding.top - padding.bottom;
  return at;
}

CNoviceGuideUI* CNoviceGuideUI::Make(CGuideStep& step, DuiLib::CControlUI* anchor) {
  auto* bubble = new CNoviceGuideUI(step);
  if (!bubble->AttachStep(anchor)) {
    delete bubble;
    return nullptr;
  }
  return bubble;
}

DuiLib::CDuiString CNoviceGuideUI::GetSkinFile() { return m_step ? m_step->BubbleSkin().c_str() : L""; }

bool CNoviceGuideUI::AttachStep(DuiLib::CControlUI* anchor) {
  CNoviceGuideManager& manager = *CNoviceGuideManager::GetInstance();
  m_owner = m_step->AnchorsWindow() ? manager.FindGuideWindow(m_step->WindowClass())
                                    : manager.FindRegisteredWindow(m_step->Task().ClassName());
  if (GetHWND() == nullptr) {
    const DWORD exStyle = WS_EX_TOOLWINDOW | (m_step->Topmost() ? WS_EX_TOPMOST : 0);
    // Over a window not shown yet (the frame while the program starts) a bubble would stand alone on the desktop.
    const DWORD shown = OwnerIsShown() ? WS_VISIBLE : 0;
    if (Create(m_owner, L"CNoviceGuideUI", WS_POPUP | shown, exStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
               CW_USEDEFAULT) == nullptr) {
      return false;
    }
  }
  if (m_close != nullptr && !m_step->AllowsClose()) m_close->SetVisible(false);
  Place(anchor ? anchor->GetPos() : RECT{});
  if (auto* tip = dynamic_cast<DuiLib::CLabelUI*>(m_tip)) {
    tip->SetShowHtml(m_step->TipIsHtml());
    tip->SetText(m_step->Tip().c_str());
    if (m_step->TipFont() >= 0) tip->SetFont(m_step->TipFont());
  }
  ApplyArrowPadding();
  return true;
}

void CNoviceGuideUI::Place(const RECT& anchor) {
  RECT owner{};
  if (m_owner != nullptr) ::GetWindowRect(m_owner, &owner);
  RECT own{};
  ::GetWindowRect(GetHWND(), &own);
  const POINT at = PositionGuideBubble(m_step->Direction(), m_step->AnchorsWindow(), m_step->Padding(), owner, anchor,
                                       SIZE{own.right - own.left, own.bottom - own.top});
  ::SetWindowPos(GetHWND(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CNoviceGuideUI::ApplyArrowPadding() {
  const SGuideEdges& extra = m_step->ArrowPadding();
  DuiLib::CControlUI* left = m_PaintManager.FindControl(L"arrow_left_padding");
  DuiLib::CControlUI* right = m_PaintManager.FindControl(L"arrow_right_padding");
  switch (m_step->Direction()) {
    case EGuideDirection::kTop:
    case EGuideDirection::kBottom:
      if (left) left->SetFixedWidth(left->GetFixedWidth() + extra.left);
      if (right) right->SetFixedWidth(right->GetFixedWidth() + extra.right);
      break;
    case EGuideDirection::kLeft:
    case EGuideDirection::kRight:
      if (left) left->SetFixedHeight(left->GetFixedHeight() + extra.top);
      if (right) right->SetFixedHeight(right->GetFixedHeight() + extra.bottom);
      break;
    default:
      break;
  }
}

void CNoviceGuideUI::UpdatePosition(const RECT& anchor) {
  if (m_step == nullptr || GetHWND() == nullptr) return;
  const bool ownerIsVisibleToolBar = m_owner != nullptr && ::IsWindowVisible(m_owner) &&
                                     ::FindWindow(kSlideShowToolBarClass, nullptr) == m_owner;
  if ((m_owner != nullptr && (::IsIconic(m_owner) || !::IsWindowVisible(m_owner))) ||
      (!ownerIsVisibleToolBar && ::IsIconic(CEventBus::GetInstance()->MainWindow()))) {
    ShowWindow(false, false);
    return;
  }
  Place(anchor);
  const DuiLib::CControlUI* shown = m_step->Anchor();
  ShowWindow(shown == nullptr || shown->IsVisible(), false);
}

void CNoviceGuideUI::Show(bool show) { ShowWindow(show && OwnerIsShown(), false); }

bool CNoviceGuideUI::OwnerIsShown() const { return m_owner == nullptr || ::IsWindowVisible(m_owner); }

void CNoviceGuideUI::Close() {
  m_step = nullptr;  // the step lets go of its bubble
  DuiLib::WindowImplBase::Close();
}

void CNoviceGuideUI::InitWindow() {
  // The skin's tab that points at the anchor stands out of the bubble: around it the window is clear.
  orva::win::SetPerPixelAlpha(m_hWnd, true);
  m_layout = m_PaintManager.FindControl(L"guide_lay");
  m_tip = m_PaintManager.FindControl(L"lb_tip");
  m_close = m_PaintManager.FindControl(L"btn_close");
}

void CNoviceGuideUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr || m_step == nullptr) return;
  const std::wstring name = AsciiLower(msg.pSender->GetName().Str());
  if (name == L"btn_never_again") {
    CNoviceGuideManager::GetInstance()->EndEveryTask();
    return;
  }
  if (name != L"btn_close") return;
  CGuideStep* step = m_step;
  step->Detach();
  step->Finish();
}

// Alt+F4 and the system close leave a bubble open.
LRESULT CNoviceGuideUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) || (message == WM_SYSKEYDOWN && wParam == VK_F4);
  return 0;
}

void CNoviceGuideUI::OnFinalMessage(HWND window) {
  DuiLib::WindowImplBase::OnFinalMessage(window);
  if (m_step != nullptr && m_step->Bubble() == this) m_step->ForgetBubble();
  delete this;
}
