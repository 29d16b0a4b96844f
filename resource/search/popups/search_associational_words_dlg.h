// The suggested-words list under the search page's keyword edit: the words
// the search service suggests for the text typed so far. It shows without
// taking the focus, so the edit keeps it; a click on a word hides the list,
// then fires the entry-chosen event.
#pragma once

#include <string>
#include <vector>

#include "resource/search/popups/search_popup_dlg.h"

class CSearchAssociationalWordsDlg : public CSearchPopupDlg {
 public:
  static constexpr int kWidth = 250;
  static constexpr int kRowHeight = 25;
  static constexpr int kFrameHeight = 8;

  // Fills, sizes and shows the list; an empty list only hides it.
  void ShowWords(const std::vector<std::wstring>& words);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"SearchAssociationalWordsDlg"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\Search\\SearchAssociationalWordsDlg.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;
};
