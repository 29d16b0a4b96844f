/*
 * Gives the search pop-ups their shared window behaviour: resizing, the focus-lost event, name
 * checks on notices, tracing, hover looks and rows built from markup. Derived classes call these
 * helpers from their own fill and Notify methods, and the owner reacts through the two event
 * sources.
 */
#include "resource/search/popups/search_popup_dlg.h"

#include "platform/dui/label_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/window_placement.h"

void CSearchPopupDlg::Resize(int width, int height) {
  SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CSearchPopupDlg::OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  const LRESULT result = WindowImplBase::OnKillFocus(message, wParam, lParam, handled);
  focusLost(nullptr);
  return result;
}

bool CSearchPopupDlg::Named(const DuiLib::TNotifyUI& msg, const wchar_t* name) {
  return msg.pSender && msg.pSender->GetName().CompareNoCase(name) == 0;
}

void CSearchPopupDlg::Trace(const DuiLib::TNotifyUI& msg) {
  OutputDebugStringW((msg.sType.Str() + L"\t\t" + (msg.pSender ? msg.pSender->GetName().Str() : L"") + L"\r\n").c_str());
}

void CSearchPopupDlg::ShowRowLook(DuiLib::CControlUI& row, const SRowLook& look, const wchar_t* const* labels,
                                  int labelCount) {
  row.SetBkImage(look.background);
  if (DuiLib::CControlUI* button = m_PaintManager.FindSubControlByName(&row, L"delete")) button->SetVisible(look.deleteShown);
  for (int i = 0; i < labelCount; ++i) {
    if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(m_PaintManager.FindSubControlByName(&row, labels[i]))) {
      label->SetTextColor(look.textColour);
    }
  }
}

// The builder keeps one template: the first call loads the skin, and later calls reuse that markup
// and ignore the argument, so a dialog needing a second template needs a second builder. The
// caller owns the row until it is added to a list. A root that is no container is deleted here.
DuiLib::CContainerUI* CSearchPopupDlg::BuildRow(const wchar_t* skin) {
  DuiLib::CControlUI* built = m_rowBuilder.IsLoaded() ? m_rowBuilder.Create(this, &m_PaintManager)
                                                      : m_rowBuilder.Create(skin, nullptr, this, &m_PaintManager);
  auto* row = built ? static_cast<DuiLib::CContainerUI*>(built->GetInterface(L"Container")) : nullptr;
  if (!row) delete built;
  return row;
}
