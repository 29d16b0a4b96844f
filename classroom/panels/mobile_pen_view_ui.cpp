#include "classroom/panels/mobile_pen_view_ui.h"

#include "account/login/skin_control.h"
#include "platform/dui/container_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/window.h"
#include "remote/users/mobile_contrl_oper.h"

namespace {

constexpr int kPhonePenControl = 4;

}  // namespace

CMobilePenViewUI& CMobilePenViewUI::GetInstance() {
  static CMobilePenViewUI instance;
  return instance;
}

void CMobilePenViewUI::InitWindow() {
  m_pLayoutBg = &account_login::RequireControl<DuiLib::CContainerUI>(m_PaintManager, nullptr, L"layoutBG", L"Container");
  m_pPanelView = new CPanelViewUI();
  m_pPanelView->SetName(L"mobilepen");
  m_pPanelView->m_bUseReferenceColors = true;
  m_pPanelView->m_dwPenColor = m_dwPenColor;
  m_pPanelView->m_nMode = m_nMode;
  m_pPanelView->SetBkColor(0x1000001);
  m_pLayoutBg->Add(m_pPanelView);
}

void CMobilePenViewUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender || msg.pSender->GetName() != L"btnClose") return;
  OutputDebugStringW((msg.sType.Str() + L"\t\t" + msg.pSender->GetName().Str() + L"\r\n").c_str());
  Close();
}

void CMobilePenViewUI::Close() {
  if (GetHWND() && IsWindow(GetHWND())) DestroyWindow(GetHWND());
  m_bShown = false;
  if (CMobileContrlOper* controllers = CMobileContrlOper::GetInstance()) controllers->SetControlClient(kPhonePenControl, 0);
}
