#include "resource/search/search_window_ui.h"

#include "account/client/reply_tickets.h"
#include "account/client/zv_cloud_user.h"
#include "app/controls/edit_clear_ui.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/main_window.h"
#include "app/controls/message_ppt_stop.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/toast.h"
#include "cloud/cloud_request.h"
#include "cloud/current/current_chapter.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "platform/win/debug_output.h"
#include "platform/win/internet.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"

namespace {

constexpr int32_t kLoginFinishedEvent = 1028;
constexpr WPARAM kUserButtonCommand = 217;
constexpr int kEmptyKeywordText = 108000;
constexpr int kNoKeywordToast = 108001;
constexpr int kNoKindToast = 108002;
constexpr DWORD kToastMs = 2000;

CSearchWindowUI*& LivePanel() {
  static CSearchWindowUI* panel = nullptr;
  return panel;
}

bool IsClick(void* param) { return static_cast<DuiLib::TNotifyUI*>(param)->sType == L"click"; }

}  // namespace

CSearchWindowUI::CSearchWindowUI()
    : m_history(ProgramPath(L"Setting\\SearchKeyWord.dat")),
      m_dwSourceMask(IsVexaSource() ? 0x1A000 : 0xA000),
      m_bVexaMode(IsVexaSource()) {
  LivePanel() = this;
  CEventBus::GetInstance()->Subscribe(kLoginFinishedEvent, MakeEventDelegate(this, &CSearchWindowUI::OnLoginFinished));
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged,
                                      MakeEventDelegate(this, &CSearchWindowUI::OnContentSourceChanged));
}

CSearchWindowUI::~CSearchWindowUI() {
  // The panel may go before the explorer: nothing may reach it afterwards, so its workers end first.
  m_webWorkers.CancelAndJoin();
  for (DuiLib::WindowImplBase* popup : std::initializer_list<DuiLib::WindowImplBase*>{&m_tipList, &m_historyList, &m_wordsList}) {
    if (popup->GetHWND() && IsWindow(popup->GetHWND())) DestroyWindow(popup->GetHWND());
  }
  CEventBus::GetInstance()->Unsubscribe(kLoginFinishedEvent, MakeEventDelegate(this, &CSearchWindowUI::OnLoginFinished));
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged,
                                        MakeEventDelegate(this, &CSearchWindowUI::OnContentSourceChanged));
  CancelSearchRequests();
  WithdrawReplyTickets(this);
  if (LivePanel() == this) LivePanel() = nullptr;
}

CSearchWindowUI* CSearchWindowUI::Live() { return LivePanel(); }

bool CSearchWindowUI::Online() {
  DWORD flags = 0;
  return InternetGetConnectedState(&flags, 0) != FALSE;
}

template <typename T>
T* CSearchWindowUI::Bind(const wchar_t* name) {
  DuiLib::CControlUI* control = FindSubControl(name);
  if (!control) OutputDebugStringW((std::wstring(L"The search skin has no control ") + name + L"\r\n").c_str());
  return dynamic_cast<T*>(control);
}

void CSearchWindowUI::BindClick(const wchar_t* name, bool (CSearchWindowUI::*handler)(void*)) {
  if (DuiLib::CControlUI* control = Bind<DuiLib::CControlUI>(name)) control->OnNotify += DuiLib::MakeDelegate(this, handler);
}

void CSearchWindowUI::DoInit() {
  DuiLib::CVerticalLayoutUI::DoInit();
  m_pEdit = Bind<CEditClearUI>(L"searchEdit");
  if (m_pEdit) {
    m_pEdit->TipAlternatives() = {DuiLib::CLanguage::GetText(108003).Str(), DuiLib::CLanguage::GetText(108004).Str()};
  }
  if (DuiLib::CControlUI* triangle = Bind<DuiLib::CControlUI>(L"triangleLabel")) triangle->SetVisible(true);
  CreatePopups();
  BindClick(L"searchBtn", &CSearchWindowUI::OnSearchClick);
  m_pResults = Bind<CTileWithButtonLayoutUI>(L"searchContentList");
  if (m_pResults) {
    m_pResults->OnMoreClick += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnLoadMore);
  }
  m_pLoadingGif = Bind<CGifAnimUI>(L"searchGifLoading");
  BindClick(L"clearHistory", &CSearchWindowUI::OnClearHistoryClick);
  BindClick(L"login", &CSearchWindowUI::OnLoginClick);
  BindClick(L"net_search_refresh", &CSearchWindowUI::OnNetRefreshClick);
  BindClick(L"baidu", &CSearchWindowUI::OnWebSearchClick);
  BindClick(L"CancelLoading", &CSearchWindowUI::OnCancelLoading);
  OnNotify += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnPanelNotify);
  BuildOptionRows();
  if (Online()) {
    ShowSearchHistory();
  } else {
    Show(L"SearchResultTip", false);
    ShowOfflineLayer();
    LoadSearchHistory();
  }
}

void CSearchWindowUI::Show(const wchar_t* name, bool shown) {
  if (DuiLib::CControlUI* control = FindSubControl(name)) control->SetVisible(shown);
}

bool CSearchWindowUI::IsShown(const wchar_t* name) {
  DuiLib::CControlUI* control = FindSubControl(name);
  return control && control->IsVisible();
}

void CSearchWindowUI::ShowOfflineLayer() {
  Show(L"netlessLayout", true);
  Show(L"searchhistory", false);
}

bool CSearchWindowUI::OnSearchClick(void* param) {
  if (!IsClick(param)) return true;
  Show(L"NoResultTipLayout", false);
  m_bCancelled = false;
  m_bRecommendMode = false;
  if (CGroupExplorerUI* explorer = CGroupExplorerUI::GetInstance()) explorer->HideSearchFailCommands();
  Show(L"labelWithoutResourceTip", false);
  Show(L"loginTipLayout", false);
  if (m_dwSourceMask == 0 && m_nPlatform == 1) {
    Show(L"SearchResultTip", false);
    Show(L"labelResourceRecom", false);
    Show(L"searchContentList", false);
    Show(L"labelWithoutResourceTip", true);
    return true;
  }
  if (!Online()) {
    Show(L"SearchResultTip", false);
    Show(L"searchContentList", false);
    ShowOfflineLayer();
    return true;
  }
  Show(L"netlessLayout", false);
  const std::wstring keyword = m_pEdit ? m_pEdit->GetInputText() : L"";
  if (keyword.empty() || keyword == DuiLib::CLanguage::GetText(kEmptyKeywordText).Str()) {
    if (m_nPlatform == 2) {
      ShowToast(DuiLib::CLanguage::GetText(kNoKeywordToast).GetData(), true, kToastMs);
      return true;
    }
    if (m_nPlatform == 1) DoSearch(L"");
  } else if ((m_nPlatform == 1 && m_dwTypeMask == 0) || (m_nPlatform == 2 && m_dwWebMask == 0)) {
    ShowToast(DuiLib::CLanguage::GetText(kNoKindToast).GetData(), true, kToastMs);
  } else {
    CancelSearchRequests();
    m_strKeyword = keyword;
    if (CItemExplorerUI* items = CItemExplorerUI::GetInstance()) items->ShowWindow(false, true);
    if (m_nPlatform & 1) {
      OutputDebugStringW((keyword + L"\r\n").c_str());
      const bool signedIn = GetCloudUserService()->UserId() != 0;
      ZVCloudSearchPost(signedIn ? L"/v0.1/c/searchkeys" : L"/v0.1/visitor/searchkeys", keyword,
                        TicketedCompletion());
      SearchCloud();
    } else if (m_nPlatform & 2) {
      StartWebSearch(true);
    }
    return true;
  }
  if (!IsShown(L"searchhistory") && !IsShown(L"searchContent")) ShowSearchHistory();
  return true;
}

bool CSearchWindowUI::OnClearHistoryClick(void* param) {
  if (!IsClick(param)) return true;
  m_history.Clear();
  ShowSearchHistory();
  return true;
}

bool CSearchWindowUI::OnLoginClick(void* param) {
  if (IsClick(param)) ::PostMessage(ApplicationMainWindow(), kUiCommandMessage, kUserButtonCommand, 0);
  return true;
}

bool CSearchWindowUI::OnNetRefreshClick(void* param) {
  if (!IsClick(param) || !Online()) return true;
  Show(L"netlessLayout", false);
  DoSearch(L"");
  return true;
}

bool CSearchWindowUI::OnLoadMore(void*) {
  if (m_bLoadingPage) return true;
  m_bLoadingPage = true;
  m_mapResultStreams.clear();
  LoadNextPage();
  return true;
}

// A search that stopped for want of a login runs once the teacher has logged in.
bool CSearchWindowUI::OnLoginFinished(SEventRecord*) {
  if (!m_bSearchAfterLogin) return true;
  m_bSearchAfterLogin = false;
  if (GetCloudUserService()->UserId() != 0) SearchCloud();
  return true;
}

void CSearchWindowUI::LoadSearchHistory() { m_history.Load(); }

void CSearchWindowUI::AddSearchHistory(const std::wstring& keyword) { m_history.Add(keyword, std::time(nullptr)); }

void CSearchWindowUI::ShowSearchHistory() {
  if (!m_history.Load()) return;
  auto* list = Bind<DuiLib::CContainerUI>(L"searchList");
  if (list) list->RemoveAll();
  for (const SSearchHistoryEntry& entry : m_history.Entries()) {
    DuiLib::CControlUI* made = m_historyRowBuilder.IsLoaded()
                                   ? m_historyRowBuilder.Create(this, GetManager())
                                   : m_historyRowBuilder.Create(L"RightBar\\SearchKeyWord.xml", nullptr, this, GetManager());
    auto* row = dynamic_cast<DuiLib::CContainerUI*>(made);
    if (!row || !list) {
      delete made;
      return;
    }
    if (DuiLib::CControlUI* word = row->FindSubControl(L"keyword")) {
      word->SetText(entry.keyword.c_str());
      word->SetToolTip(entry.keyword.c_str());
    }
    if (DuiLib::CControlUI* date = row->FindSubControl(L"date")) date->SetText(entry.date.c_str());
    list->Add(row);
  }
  Show(L"searchhistory", true);
}

void CSearchWindowUI::Refresh() {
  if (IsShown(L"searchContent")) return;
  if (Online()) {
    Show(L"netlessLayout", false);
    ShowSearchHistory();
  } else {
    ShowOfflineLayer();
  }
}
