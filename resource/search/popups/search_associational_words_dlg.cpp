/*
 * Rebuilds a list of suggested words from scratch on each call and reports the one clicked.
 * ShowWords builds the rows through the base class, then sizes the window to them and shows it
 * without activation. Notify swaps a row's look as the mouse enters and leaves, and passes a click
 * on to the owner.
 */
#include "resource/search/popups/search_associational_words_dlg.h"

namespace {

const wchar_t* const kRowLabels[] = {L"keyword"};
constexpr CSearchPopupDlg::SRowLook kWordNormalLook{L"file='AboutMenu\\bk_lucency.png' corner='10,10,10,10'", 0xFF363636,
                                                    false};

}  // namespace

void CSearchAssociationalWordsDlg::ShowWords(const std::vector<std::wstring>& words) {
  auto* list = dynamic_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"AssociationalWordsList"));
  if (list) list->RemoveAll();
  if (words.empty()) {
    ShowWindow(false, false);
    return;
  }
  for (const std::wstring& word : words) {
    DuiLib::CContainerUI* row = list ? BuildRow(L"RightBar\\Search\\SearchAssociationalWordsKeyWord.xml") : nullptr;
    // Without the list control or a row the method ends here, before the window is sized or shown.
    if (!row) return;
    if (DuiLib::CControlUI* keyword = m_PaintManager.FindSubControlByName(row, L"keyword")) {
      keyword->SetText(word.c_str());
      keyword->SetToolTip(word.c_str());
    }
    list->Add(row);
  }
  // Three words give 25 * 3 + 8 = 83 pixels of height.
  Resize(kWidth, kRowHeight * static_cast<int>(words.size()) + kFrameHeight);
  ShowWindow(true, false);
}

void CSearchAssociationalWordsDlg::Notify(DuiLib::TNotifyUI& msg) {
  WindowImplBase::Notify(msg);
  const bool enter = msg.sType == L"mouseenter";
  if ((enter || msg.sType == L"mouseleave") && Named(msg, L"AssociationalWordsItemLayoutEx")) {
    ShowRowLook(*msg.pSender, enter ? kHotLook : kWordNormalLook, kRowLabels, 1);
  } else if (msg.sType == L"itemclick" && Named(msg, L"AssociationalWordsItem")) {
    Trace(msg);
    ShowWindow(false, false);
    entryChosen(&msg);
  } else if (msg.sType == L"itemremove") {
    Trace(msg);
  }
}
