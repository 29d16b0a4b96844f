// The word-card preview: the new-word cards of a list one at a time over the
// presentation area (the normal edit-state window, content tag 1). A card is
// no picture: the window's browser, laid over the card area, loads the local
// tool page and adds the word-card tool with the card's data, which the
// card's handler fetches and hands back. Previous and next page through the
// cards (silently at either end), insert puts the card on the slide through
// its handler.
//
// One instance for the process, made under a lock; it closes when the
// current chapter changes (event 1001). The handler of the card on show
// reports to it only while its content lives. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "resource/preview/control/entry_preview.h"

namespace DuiLib {
class CControlUI;
}  // namespace DuiLib

class CNewWordPreviewUI : public CEntryPreview {
 public:
  static constexpr int kContentTag = 1;
  static constexpr const wchar_t* kWordCardTool = L"ChineseWordCard";
  // Where the browser lies inside the window: the card area between the buttons.
  static constexpr RECT kBrowserInsets = {90, 50, 90, 60};

  using SCardEntry = CPreviewEntries::SEntry;

  static CNewWordPreviewUI* GetInstance();

  void SetCardCount(int count) { m_cardCount = count; }
  // An index beyond the cards is ignored.
  void SetCurrentItem(size_t index);
  // The card data of the word asked for last, as the word-card page's JSON.
  void ShowWordCard(const std::wstring& cardData);
  void Insert() override;
  // False, without a message, at either end.
  bool OnPrevious() override;
  bool OnNext() override;

  void Notify(DuiLib::TNotifyUI& msg) override;

  // IDownloadListener: the fetch or insert of the card on show.
  void OnStart() override {}
  void OnResult(const CDownloadResult&) override {}
  void OnCompleted(const CDownloadResult&) override { HideLoading(); }
  void OnStateChanged(const CDownloadResult&) override { HideLoading(); }

  const std::wstring& CardData() const { return m_cardData; }
  // The tool page and the script it ran last for a card; empty before the first.
  const std::wstring& PageAddress() const { return m_page; }
  const std::wstring& LastScript() const { return m_script; }
  // Whether the card on show is handler's: a card fetched for an earlier one is not shown.
  bool IsWaitingFor(const void* handler) const { return handler != nullptr && handler == m_entries.Shown(); }

 private:
  CNewWordPreviewUI();

  void Create();
  void ShowLoading();
  void HideLoading();
  void FindControls() override;
  void BindHostSources() override;
  void ForgetContent() override;
  bool OnCardAreaSize(void*);

  int m_cardCount = 0;
  std::wstring m_cardData;
  std::wstring m_page;
  std::wstring m_script;

  DuiLib::CControlUI* m_loading = nullptr;
  DuiLib::CControlUI* m_cardArea = nullptr;
};
