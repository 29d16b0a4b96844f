// The web side of the search panel: the switch between the platforms, the
// start of a web search or its next page on a worker, and the worker's
// results taken over on the UI thread.
#include "app/controls/edit_clear_ui.h"
#include "app/controls/more_button_layouts.h"
#include "platform/dui/language.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/search/search_window_ui.h"

void CSearchWindowUI::ShowPlatformRows(bool platform) {
  Show(L"SearchLocal", platform);
  Show(L"searchLCSelectOptions", platform);
  Show(L"searchFromWhichSource", platform);
  Show(L"searchBaiduSelectOptions", !platform);
  Show(L"NoResultTipLayout", false);
  if (CGroupExplorerUI* explorer = CGroupExplorerUI::GetInstance()) explorer->HideSearchFailCommands();
}

void CSearchWindowUI::OnSourceChosen(const std::wstring& item) {
  const bool platform = item == L"tipListPPT";
  if (!platform && item != L"tipListBaidu") return;
  m_nPlatform = platform ? 1 : 2;
  if (DuiLib::CControlUI* icon = FindSubControl(L"tipLabel")) {
    icon->SetAttribute(L"bkimage", platform ? L"file='RightBar\\icon_logo_PPT.png'" : L"file='RightBar\\icon_Baidu.png'");
  }
  if (m_pEdit) {
    m_pEdit->SetAttribute(L"tiptext", DuiLib::CLanguage::GetText(platform ? 108003 : 108004).GetData());
    m_pEdit->SetReplaceAlternativeTips(true);
  }
  ShowPlatformRows(platform);
  if (m_bRecommendMode) {
    Show(L"labelResourceRecom", platform);
    Show(L"searchContentList", platform);
  }
  Show(L"loginTipLayout", false);
  if (!platform) Show(L"labelWithoutResourceTip", false);
}

bool CSearchWindowUI::OnWebSearchClick(void* param) {
  if (static_cast<DuiLib::TNotifyUI*>(param)->sType != L"click") return true;
  if (DuiLib::CControlUI* icon = FindSubControl(L"tipLabel")) icon->SetAttribute(L"bkimage", L"file='RightBar\\icon_Baidu.png'");
  m_nPlatform = 2;
  ShowPlatformRows(false);
  return true;
}

bool CSearchWindowUI::OnCancelLoading(void* param) {
  if (static_cast<DuiLib::TNotifyUI*>(param)->sType != L"click") return true;
  m_bCancelled = true;
  CancelSearchRequests();
  m_webWorkers.CancelAll();
  m_bWebSearchRunning = false;
  HideSearchLoading();
  return true;
}

void CSearchWindowUI::StartWebSearch(bool newSearch) {
  Show(L"loginTipLayout", false);
  if (newSearch) {
    m_nReceivedReplies = 0;
    m_nResultOffset = 0;
    m_nResultTotal = 0;
    if (m_pResults) m_pResults->RemoveAll();
    Show(L"searchContentList", true);
    ShowSearchLoading();
    AddSearchHistory(m_strKeyword);
    m_mapKindPaging.clear();
    m_mapWebKinds.clear();
  }
  // The running worker finishes its request and posts nothing; what it posts anyway is of an older generation.
  m_webWorkers.CancelAll();
  ++m_nSearchGeneration;
  m_mapResultStreams.clear();
  m_nPendingRequests = 1;
  auto job = std::make_shared<SWebSearchJob>();
  job->manager = GetManager();
  job->panel = this;
  job->generation = m_nSearchGeneration;
  job->keyword = m_strKeyword;
  job->webMask = m_dwWebMask;
  job->kinds = m_mapWebKinds;
  job->hosts = m_bWebHostsSet ? m_webHosts : SWebSearchHosts::FromSettings();
  m_bWebSearchRunning = true;
  m_webWorkers.Start(std::move(job));
}

bool CSearchWindowUI::OnPanelNotify(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType != L"Refresh_TileLayout" || msg->pSender != this) return true;
  OnRefreshTileLayout(reinterpret_cast<SWebSearchResults*>(msg->lParam));
  return true;
}

void CSearchWindowUI::OnRefreshTileLayout(SWebSearchResults* delivered) {
  std::unique_ptr<SWebSearchResults> results(delivered);
  m_webWorkers.Reap();
  if (!results || results->generation != m_nSearchGeneration) return;
  m_bWebSearchRunning = false;
  ++m_nReceivedReplies;
  for (const auto& [kind, state] : results->kinds) {
    m_mapWebKinds[kind] = state;
    m_mapKindPaging[kind].loaded = state.loaded;
  }
  for (auto& [kind, stream] : results->streams) m_mapResultStreams[kind] = std::move(stream);
  AddPageCards(true);
  for (auto& [kind, stream] : m_mapResultStreams) {
    stream->position = 0;
    const int count = stream->size >= 4 ? std::max(0, stream->ReadInt()) : 0;
    m_nResultOffset += count;
    m_nResultTotal += count;
  }
  m_mapResultStreams.clear();
  HideSearchLoading();
  if (!m_bCancelled) ShowSearchSummary();
}
