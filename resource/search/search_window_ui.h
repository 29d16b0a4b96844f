// The explorer's search page: the keyword edit, the platform selector, the
// check boxes that choose result types and sources, the history layer, the
// offline layer, the loading layer and the result tiles with their summary.
// The explorer builds it from its skin by the class name "SearchWindowUI";
// the panel finds its controls once, in DoInit, and wires their handlers.
//
// A cloud search runs in two phases on the UI thread: one count request per
// chosen kind, then pages of 66 results (8 for the chapter recommendation)
// spread over the kinds in code order. Replies come back through reply
// tickets, so a reply for a panel that is gone finds nobody. The history is
// a CSearchHistoryStore over Setting\SearchKeyWord.dat. Everything here runs
// on the UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_delegate.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/vertical_layout_ui.h"
#include "resource/search/popups/search_associational_words_dlg.h"
#include "resource/search/popups/search_tip_history_list_dlg.h"
#include "resource/search/popups/search_tip_list_dlg.h"
#include "resource/search/search_history_store.h"
#include "resource/search/web/web_search_worker.h"

class CEditClearUI;
class CGifAnimUI;
class CTileWithButtonLayoutUI;
struct CDownloadResult;
struct SEventRecord;
struct SSearchKind;
namespace DuiLib {
class CCheckBoxUI;
class CLabelUI;
}  // namespace DuiLib

class CSearchWindowUI : public DuiLib::CVerticalLayoutUI, public DuiLib::IDialogBuilderCallback {
 public:
  // Measures a text in a font as the option rows lay it out; tests fix it.
  using TextMeasurer = std::function<int(const std::wstring& text, int font)>;
  static void SetTextMeasurer(TextMeasurer measurer);

  CSearchWindowUI();
  ~CSearchWindowUI() override;
  // The panel the explorer built, or null.
  static CSearchWindowUI* Live();

  void DoInit() override;
  DuiLib::CControlUI* CreateControl(const wchar_t*) override { return nullptr; }

  void DoSearch(const std::wstring& keyword);
  void Refresh();
  void SearchCloud();
  void SearchRecommendation(const std::wstring& chapter, const std::wstring& words);
  void LoadNextPage();
  void CancelSearchRequests();
  void ShowSearchSummary();
  void ShowSearchHistory();
  void LoadSearchHistory();
  void AddSearchHistory(const std::wstring& keyword);
  // The web search, or its next page.
  void StartWebSearch(bool newSearch);
  // The platform list's choice: "tipListPPT" the resource platform, "tipListBaidu" the web.
  void OnSourceChosen(const std::wstring& item);
  int Platform() const { return m_nPlatform; }
  // The web hosts the workers ask; the settings' unless a test sets them.
  void SetWebHosts(SWebSearchHosts hosts) {
    m_webHosts = std::move(hosts);
    m_bWebHostsSet = true;
  }

  uint32_t TypeMask() const { return m_dwTypeMask; }
  uint32_t SourceMask() const { return m_dwSourceMask; }
  uint32_t VRKindMask() const { return m_dwVRMask; }
  int ResultTotal() const { return m_nResultTotal; }
  int ResultOffset() const { return m_nResultOffset; }
  // Requests outstanding, or a web worker, also one of an older search, not ended yet.
  bool IsBusy() const {
    return m_nReceivedReplies < m_nPendingRequests || m_bWebSearchRunning || m_webWorkers.Running();
  }
  const CSearchHistoryStore& History() const { return m_history; }
  CSearchTipListDlg& PlatformList() { return m_tipList; }
  CSearchTipHistoryListDlg& HistoryList() { return m_historyList; }
  CSearchAssociationalWordsDlg& WordsList() { return m_wordsList; }
  // The keyword edit's text as it is drawn: asks for suggestions once per new text.
  void OnEditTextChanged(const std::wstring& text);
  // Suggestion replies that came back, the stale ones that were dropped among them.
  int SuggestionReplies() const { return m_suggestionReplies; }

 private:
  struct SKindPaging {
    int loaded = 0;
    int total = 0;
  };
  struct SBoxRow;

  // Whether the machine has a network connection.
  static bool Online();

  // Binding and option rows.
  template <typename T>
  T* Bind(const wchar_t* name);
  void BindClick(const wchar_t* name, bool (CSearchWindowUI::*handler)(void*));
  void BuildOptionRows();
  void BuildBoxRows(const SBoxRow& group, std::vector<DuiLib::CCheckBoxUI*>& boxes);
  DuiLib::CCheckBoxUI* MakeBox(const SBoxRow& group, int index, int width);
  void BindWebBoxes();
  void UpdateOptionsHeight(bool withVRRow);
  // Offers or withdraws the content source's interior-design lessons and their VR rows.
  void ApplyContentSource();
  bool VRRowWanted() const;

  // Box handlers (true: the notice goes on).
  bool OnKindsAllNotify(void* param);
  bool OnSourcesAllNotify(void* param);
  bool OnWebKindsAllNotify(void* param);
  bool OnKindBoxNotify(void* param);
  bool OnSourceBoxNotify(void* param);
  bool OnWebKindBoxNotify(void* param);
  bool OnVRKindBoxNotify(void* param);
  bool OnGroupAll(void* param, std::vector<DuiLib::CCheckBoxUI*>& boxes, bool& allClicked);
  bool OnGroupBox(void* param, bool& allClicked, DuiLib::CCheckBoxUI* allBox, bool allSelected);
  bool AllSourcesSelected() const;

  // Buttons and layers.
  bool OnSearchClick(void* param);
  bool OnClearHistoryClick(void* param);
  bool OnLoginClick(void* param);
  bool OnNetRefreshClick(void* param);
  bool OnLoadMore(void* param);
  bool OnLoginFinished(SEventRecord* record);
  bool OnContentSourceChanged(SEventRecord* record);
  bool OnWebSearchClick(void* param);
  bool OnCancelLoading(void* param);
  bool OnPanelNotify(void* param);
  void OnRefreshTileLayout(SWebSearchResults* results);
  void ShowPlatformRows(bool platform);

  // The pop-ups and the keyword edit.
  void CreatePopups();
  bool OnTipLayoutEvent(void* param);
  bool OnPlatformChosen(void* param);
  bool OnPlatformListKillFocus(void* param);
  bool OnHistoryListKillFocus(void* param);
  bool OnEditEmpty(void* param);
  bool OnEditNotify(void* param);
  bool OnEditEvent(void* param);
  bool OnEditPainted(void* param);
  bool OnKeywordPicked(void* param);
  void ShowHistoryDropDown();
  bool OnSuggestionsReply(unsigned request, const CDownloadResult* reply);
  bool OnHotWordsReply(const CDownloadResult* reply);
  std::wstring SearchKeysPath(const std::wstring& key) const;
  bool CursorOver(DuiLib::CControlUI* control, HWND popup = nullptr) const;
  RECT ExplorerRect() const;
  void Show(const wchar_t* name, bool shown);
  bool IsShown(const wchar_t* name);
  void ShowOfflineLayer();

  // The cloud search.
  void ResetResults();
  void SendCount(const SSearchKind& kind, int32_t user);
  void RequestKindPage(int code, int count);
  bool OnCountReply(int code, const CDownloadResult* reply);
  bool OnPageReply(int code, const CDownloadResult* reply);
  void AddPageCards(bool webPage);
  bool MorePagesToLoad() const;
  void ShowSearchLoading();
  void HideSearchLoading();
  void ShowNoResultTip();
  void RequestHotKeywords();
  std::wstring SourcePhrase();

  CEditClearUI* m_pEdit = nullptr;
  CTileWithButtonLayoutUI* m_pResults = nullptr;
  CGifAnimUI* m_pLoadingGif = nullptr;
  std::vector<DuiLib::CCheckBoxUI*> m_vecTypeBoxes;
  std::vector<DuiLib::CCheckBoxUI*> m_vecSourceBoxes;
  std::vector<DuiLib::CCheckBoxUI*> m_vecWebBoxes;
  std::vector<DuiLib::CCheckBoxUI*> m_vecVRBoxes;
  std::map<int, std::unique_ptr<CByteStream>> m_mapResultStreams;
  std::map<int, SKindPaging> m_mapKindPaging;
  std::map<int, SWebKindState> m_mapWebKinds;
  std::vector<uint32_t> m_vecTaskIds;
  CSearchHistoryStore m_history;
  DuiLib::CDialogBuilder m_historyRowBuilder;

  CSearchTipListDlg m_tipList;
  CSearchTipHistoryListDlg m_historyList;
  CSearchAssociationalWordsDlg m_wordsList;
  std::wstring m_lastSuggestedKeyword;
  unsigned m_suggestionRequest = 0;
  int m_suggestionReplies = 0;
  CWebSearchWorkers m_webWorkers;
  SWebSearchHosts m_webHosts;
  bool m_bWebHostsSet = false;
  unsigned m_nSearchGeneration = 0;
  bool m_bWebSearchRunning = false;
  int m_nPlatform = 1;
  uint32_t m_dwTypeMask = 0x29E1;
  uint32_t m_dwSourceMask = 0xA000;
  uint32_t m_dwWebMask = 3;
  uint32_t m_dwVRMask = 0x60000;
  std::wstring m_strKeyword;
  std::wstring m_strChapterGuid;
  std::wstring m_strLastUrl;
  int m_nResultOffset = 0;
  int m_nResultTotal = 0;
  int m_nPendingRequests = 0;
  int m_nReceivedReplies = 0;
  bool m_bTipListArmed = true;
  bool m_bHistoryListArmed = true;
  bool m_bTypeAllClicked = false;
  bool m_bSourceAllClicked = false;
  bool m_bWebAllClicked = false;
  bool m_bRecommendMode = false;
  bool m_bCancelled = false;
  bool m_bLoadingPage = false;
  bool m_bSearchAfterLogin = false;
  // Vexa mode: the content source's catalogue is the current category; it
  // offers the interior-design lessons in place of the platform's VR kind.
  bool m_bVexaMode = false;
};
