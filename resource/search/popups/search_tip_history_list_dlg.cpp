/*
 * Shows the stored search keywords and lets the user pick one, delete one or clear them all.
 * LoadHistory reads the file and rebuilds the rows, but leaves showing the window to the owner. A
 * delete click changes the file at once and posts a message, whose handler runs LoadHistory again;
 * that second pass also hides the window when the last keyword has gone.
 */
#include "resource/search/popups/search_tip_history_list_dlg.h"

#include <filesystem>

#include "core/text/program_paths.h"
#include "platform/dui/list_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/messages.h"

namespace {

// Posted to itself by a delete click: the rows are rebuilt once that click has unwound, never under it.
constexpr UINT kRefillMessage = WM_APP + 0x113;
const wchar_t* const kRowLabels[] = {L"keyword", L"date"};
constexpr CSearchPopupDlg::SRowLook kHistoryNormalLook{L"file='AboutMenu\\bk_lucency.png' corner='10,10,10,10'",
                                                       0xFF7E7E7E, false};

}  // namespace

CSearchTipHistoryListDlg::CSearchTipHistoryListDlg() : m_history(ProgramPath(L"Setting\\SearchKeyWord.dat")) {}

void CSearchTipHistoryListDlg::LoadHistory() {
  auto* list = dynamic_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"searchList"));
  m_history.Load();
  if (list) list->RemoveAll();
  if (m_history.Entries().empty()) {
    m_history.Clear();
    ShowWindow(false, false);
    return;
  }
  for (const SSearchHistoryEntry& entry : m_history.Entries()) {
    DuiLib::CContainerUI* row = list ? BuildRow(L"RightBar\\SearchKeyWordEx.xml") : nullptr;
    if (!row) return;
    if (DuiLib::CControlUI* keyword = m_PaintManager.FindSubControlByName(row, L"keyword")) {
      keyword->SetText(entry.keyword.c_str());
      keyword->SetToolTip(entry.keyword.c_str());
    }
    if (DuiLib::CControlUI* date = m_PaintManager.FindSubControlByName(row, L"date")) date->SetText(entry.date.c_str());
    if (DuiLib::CControlUI* remove = m_PaintManager.FindSubControlByName(row, L"delete")) {
      // The handler hangs on the button itself, so it goes with the row when RemoveAll discards
      // it, and a rebuilt row needs it attached anew.
      remove->OnNotify += DuiLib::MakeDelegate(this, &CSearchTipHistoryListDlg::OnDeleteClick);
    }
    list->Add(row);
  }
  // Four keywords give 25 * 4 + 70 = 170 pixels; the frame part is larger than in the suggestion
  // list.
  Resize(kWidth, kRowHeight * static_cast<int>(m_history.Entries().size()) + kFrameHeight);
}

void CSearchTipHistoryListDlg::RemoveKeyword(const std::wstring& keyword) {
  // Reloading first keeps keywords that the page has written to the file since this list was
  // filled.
  m_history.Load();
  m_history.Remove(keyword);
}

bool CSearchTipHistoryListDlg::OnDeleteClick(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType != L"click" || !Named(*msg, L"delete")) return true;
  DuiLib::CControlUI* row = msg->pSender->GetParent();
  // The search starts at the clicked button's own parent, because all rows come from one template
  // and share the same control names.
  DuiLib::CControlUI* keyword = row ? m_PaintManager.FindSubControlByName(row, L"keyword") : nullptr;
  if (!keyword) return true;
  RemoveKeyword(keyword->GetText().Str());
  PostMessage(kRefillMessage);
  return true;
}

LRESULT CSearchTipHistoryListDlg::HandleCustomMessage(UINT message, WPARAM, LPARAM, BOOL& handled) {
  // Other messages are left unhandled so that the window's normal processing still gets them.
  handled = message == kRefillMessage;
  if (handled) LoadHistory();
  return 0;
}

void CSearchTipHistoryListDlg::Notify(DuiLib::TNotifyUI& msg) {
  WindowImplBase::Notify(msg);
  const bool enter = msg.sType == L"mouseenter";
  if ((enter || msg.sType == L"mouseleave") && Named(msg, L"searchListItemLayoutEx")) {
    ShowRowLook(*msg.pSender, enter ? kHotLook : kHistoryNormalLook, kRowLabels, 2);
  } else if (msg.sType == L"itemclick" && Named(msg, L"searchListItem")) {
    Trace(msg);
    entryChosen(&msg);
  } else if (msg.sType == L"click" && Named(msg, L"ClearHistory")) {
    Trace(msg);
    m_history.Clear();
    ShowWindow(false, false);
  } else if (msg.sType == L"click" && Named(msg, L"Close")) {
    Trace(msg);
    ShowWindow(false, false);
  } else if (msg.sType == L"itemremove") {
    Trace(msg);
  }
}
