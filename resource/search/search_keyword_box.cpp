// Around the search page's keyword edit: the three pop-ups (platform list,
// history drop-down, suggested words), the suggestions asked for while the
// teacher types, a keyword picked from either list, and the hot words offered
// when a search found nothing.
#include <algorithm>

#include "account/client/reply_tickets.h"
#include "account/client/zv_cloud_user.h"
#include "app/controls/edit_clear_ui.h"
#include "app/controls/toast.h"
#include "cloud/search/search_suggestions.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/download_result.h"
#include "platform/dui/language.h"
#include "platform/win/debug_output.h"
#include "platform/win/internet.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/search/search_window_ui.h"

namespace {

// The longest request path in characters; SearchKeysPath answers with an empty text beyond it.
constexpr size_t kMaxPath = 1023;
constexpr size_t kHotWordCommands = 8;
constexpr DWORD kPickedTextColour = 0xFF4F4F4F;

bool Visible(HWND window) { return window && IsWindowVisible(window); }

// The left and top edges belong to the box, the right and bottom ones do not: a box from 10 to 20
// holds 10 and 19 but not 20.
bool Inside(const RECT& box, POINT point) {
  return point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom;
}

}  // namespace

// Creates the pop-ups with an empty rectangle, since each is placed and sized just before it is
// shown. Both keyword lists report to OnKeywordPicked. The words list gets no focusLost handler
// here: the edit's own killfocus notification puts it away.
void CSearchWindowUI::CreatePopups() {
  const HWND owner = GetManager() ? GetManager()->GetPaintWindow() : nullptr;
  m_tipList.Create(owner, L"SearchTipListDlg", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0);
  m_tipList.focusLost += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnPlatformListKillFocus);
  m_tipList.entryChosen += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnPlatformChosen);
  m_historyList.Create(owner, L"SearchTipHistoryListDlg", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0);
  m_historyList.focusLost += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnHistoryListKillFocus);
  m_historyList.entryChosen += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnKeywordPicked);
  m_wordsList.Create(owner, L"SearchAssociationalWordsDlg", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0);
  m_wordsList.entryChosen += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnKeywordPicked);
  for (const wchar_t* name : {L"tipLayout", L"tipLabel", L"triangleLabel"}) {
    if (DuiLib::CControlUI* control = FindSubControl(name)) control->OnEvent += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnTipLayoutEvent);
  }
  if (m_pEdit) {
    m_pEdit->SetHandleSpecialKeydown(true);
    // The two text events are emptied first, so that only this window answers them; OnNotify and
    // OnEvent keep the handlers they have.
    m_pEdit->OnTextEmpty.Clear();
    m_pEdit->OnTextPainted.Clear();
    m_pEdit->OnTextEmpty += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnEditEmpty);
    m_pEdit->OnTextPainted += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnEditPainted);
    m_pEdit->OnNotify += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnEditNotify);
    m_pEdit->OnEvent += DuiLib::MakeDelegate(this, &CSearchWindowUI::OnEditEvent);
  }
}

// Pop-ups are placed in screen coordinates while control positions count from the paint window, so
// callers add a control's position to this corner. Without a manager the rectangle is all zeros.
RECT CSearchWindowUI::ExplorerRect() const {
  RECT rect{};
  if (GetManager()) GetWindowRect(GetManager()->GetPaintWindow(), &rect);
  return rect;
}

// Whether the pointer lies over the control (or over the pop-up), in the explorer's client coordinates.
bool CSearchWindowUI::CursorOver(DuiLib::CControlUI* control, HWND popup) const {
  POINT screen{};
  GetCursorPos(&screen);
  // The pop-up is tested first and in screen coordinates; a hidden one does not count, even if its
  // old rectangle lies under the pointer.
  if (popup && Visible(popup)) {
    RECT box{};
    GetWindowRect(popup, &box);
    if (Inside(box, screen)) return true;
  }
  if (!control || !GetManager()) return false;
  POINT client = screen;
  ScreenToClient(GetManager()->GetPaintWindow(), &client);
  const RECT pos = control->GetPos();
  return Inside(pos, client);
}

// Opens the platform list below the tip on a button press. When OnPlatformListKillFocus found the
// pointer on the tip it left the list unarmed: the press then only arms it again, and the next one
// opens it.
bool CSearchWindowUI::OnTipLayoutEvent(void* param) {
  if (static_cast<DuiLib::TEventUI*>(param)->Type != DuiLib::UIEVENT_BUTTONDOWN) return true;
  if (!m_bTipListArmed) {
    m_bTipListArmed = true;
    return true;
  }
  DuiLib::CControlUI* tip = FindSubControl(L"tipLayout");
  if (!tip || !m_tipList.GetHWND()) return true;
  tip->SetBkImage(L"RightBar\\tipLayout_on.png");
  const RECT explorer = ExplorerRect();
  SetWindowPos(m_tipList.GetHWND(), nullptr, explorer.left + tip->GetPos().left + 4, explorer.top + tip->GetPos().bottom + 3,
               135, 86, SWP_NOZORDER | SWP_NOACTIVATE);
  // The list takes the focus, so that a press elsewhere makes it lose the focus and close.
  m_tipList.ShowWindow(true, true);
  return true;
}

bool CSearchWindowUI::OnPlatformChosen(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  // The name of the control that sent the choice tells OnSourceChosen which source was picked.
  OnSourceChosen(msg->pSender->GetName().Str());
  m_tipList.ShowWindow(false, false);
  if (DuiLib::CControlUI* tip = FindSubControl(L"tipLayout")) tip->SetBkImage(L"");
  return true;
}

// The press that took the focus from a list lands on its anchor: that press closes the list, not reopens it.
bool CSearchWindowUI::OnPlatformListKillFocus(void*) {
  m_tipList.ShowWindow(false, false);
  DuiLib::CControlUI* tip = FindSubControl(L"tipLayout");
  if (tip) tip->SetBkImage(L"");
  m_bTipListArmed = !CursorOver(tip);
  return true;
}

bool CSearchWindowUI::OnHistoryListKillFocus(void*) {
  m_historyList.ShowWindow(false, false);
  m_bHistoryListArmed = !CursorOver(m_pEdit);
  return true;
}

bool CSearchWindowUI::OnEditNotify(void* param) {
  if (static_cast<DuiLib::TNotifyUI*>(param)->sType == L"killfocus") m_wordsList.ShowWindow(false, false);
  return true;
}

// A press offers the history whatever text stands in the edit; losing the focus puts the list away
// without touching the arming.
bool CSearchWindowUI::OnEditEvent(void* param) {
  const int type = static_cast<DuiLib::TEventUI*>(param)->Type;
  if (type == DuiLib::UIEVENT_BUTTONDOWN) ShowHistoryDropDown();
  if (type == DuiLib::UIEVENT_KILLFOCUS) m_historyList.ShowWindow(false, false);
  return true;
}

bool CSearchWindowUI::OnEditEmpty(void*) {
  ShowHistoryDropDown();
  return true;
}

// The text arrives with each paint, not with each change, so OnEditTextChanged has to tell a new
// text from a repaint itself.
bool CSearchWindowUI::OnEditPainted(void* param) {
  OnEditTextChanged(*static_cast<std::wstring*>(param));
  return true;
}

// Opens the history under the edit, but not for user id 0. The order of the checks matters: an
// unarmed list uses up this call before the pointer is looked at, and a pointer that is neither on
// the edit nor on the open list closes the list.
void CSearchWindowUI::ShowHistoryDropDown() {
  if (GetCloudUserService()->UserId() == 0 || !m_pEdit || !m_historyList.GetHWND()) return;
  if (!m_bHistoryListArmed) {
    m_bHistoryListArmed = true;
    return;
  }
  if (!CursorOver(m_pEdit, m_historyList.GetHWND())) {
    m_historyList.ShowWindow(false, false);
    return;
  }
  // Each repaint of the empty edit lands here: an open list stays as it is.
  if (Visible(m_historyList.GetHWND())) return;
  m_wordsList.ShowWindow(false, false);
  // A store made for this call reads the file again, and m_history lends only its path. A failed
  // load leaves no entries, so nothing opens.
  CSearchHistoryStore history(m_history.File());
  history.Load();
  if (history.Entries().empty()) return;
  const RECT explorer = ExplorerRect();
  const RECT edit = m_pEdit->GetPos();
  // The height follows the entries just read: three of them give three times kRowHeight plus
  // kFrameHeight.
  SetWindowPos(m_historyList.GetHWND(), nullptr, explorer.left + edit.left + 4, explorer.top + edit.bottom,
               CSearchTipHistoryListDlg::kWidth,
               CSearchTipHistoryListDlg::kRowHeight * static_cast<int>(history.Entries().size()) +
                   CSearchTipHistoryListDlg::kFrameHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Shown without taking the focus, which stays with the edit so that typing can go on.
  m_historyList.ShowWindow(true, false);
  m_historyList.LoadHistory();
}

std::wstring CSearchWindowUI::SearchKeysPath(const std::wstring& key) const {
  // The key is percent-coded as UTF-8: "&", "#", "+" and blanks once split or ended the query.
  std::wstring path = std::wstring(GetCloudUserService()->UserId() != 0 ? L"/v0.1/c/searchkeys" : L"/v0.1/visitor/searchkeys") +
                      L"?key=" + UrlEncodeComponent(WideToUtf8(key)) + L"&$offset=0&$limit=10&$count=true&os_type=4";
  // Coding lengthens the key: a Chinese character of three UTF-8 bytes becomes nine characters, so
  // 114 of them make 1026 and already pass the limit. The empty path tells the caller not to ask.
  return path.size() <= kMaxPath ? path : L"";
}

void CSearchWindowUI::OnEditTextChanged(const std::wstring& text) {
  // This language text is not taken as a keyword: it neither closes a list nor starts a request.
  if (text == DuiLib::CLanguage::GetText(108003).Str()) return;
  if (Visible(m_historyList.GetHWND())) {
    m_historyList.ShowWindow(false, false);
  } else if (Visible(m_wordsList.GetHWND()) && text != m_lastSuggestedKeyword &&
             !CursorOver(m_pEdit, m_wordsList.GetHWND())) {
    // A new text while the list shows puts it away; a repaint of the same text (any repaint of the page
    // over the edit) leaves it open.
    m_wordsList.ShowWindow(false, false);
    // The text is not remembered yet, so its next paint finds the list hidden, passes this branch
    // and asks for the words then.
    return;
  }
  if (text == m_lastSuggestedKeyword) return;
  // Remembered before the reply comes, so repaints in the meantime send no second request for the
  // same text.
  m_lastSuggestedKeyword = text;
  // Only the reply to the newest text is shown: one to an older text that comes late is dropped,
  // also when the newest text is too long to be asked about.
  const unsigned request = ++m_suggestionRequest;
  const std::wstring path = SearchKeysPath(text);
  if (path.empty()) return;
  // The reply carries the number of its own request. If a second text raises the counter from 1 to
  // 2 before the first reply is in, that reply still holds 1 and is dropped.
  void* ticket = IssueReplyTicket(this, [this, request](const CDownloadResult* reply) { return OnSuggestionsReply(request, reply); });
  ZVCloudSearchGet(TicketedCompletion(), path, ticket);
}

bool CSearchWindowUI::OnSuggestionsReply(unsigned request, const CDownloadResult* reply) {
  // Counted ahead of the checks, so late and failed replies count as well.
  ++m_suggestionReplies;
  if (request != m_suggestionRequest || !reply || reply->code != 0 || !reply->data) return true;
  std::vector<std::wstring> words;
  CByteStream decoded(256);
  // Words from a reply that does not parse are thrown away, and the empty list then closes the
  // pop-up below.
  if (!ParseSearchResult(reply->data, static_cast<int>(reply->length), words, &decoded)) words.clear();
  // A reply that comes after the teacher left the edit (Enter, a click elsewhere) opens no list over the page.
  if (words.empty() || !m_pEdit || !m_pEdit->IsFocused()) {
    m_wordsList.ShowWindow(false, false);
    return true;
  }
  const RECT explorer = ExplorerRect();
  const RECT edit = m_pEdit->GetPos();
  SetWindowPos(m_wordsList.GetHWND(), nullptr, explorer.left + edit.left + 4, explorer.top + edit.bottom - 1,
               CSearchAssociationalWordsDlg::kWidth,
               CSearchAssociationalWordsDlg::kRowHeight * static_cast<int>(words.size()) +
                   CSearchAssociationalWordsDlg::kFrameHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (Visible(m_historyList.GetHWND())) m_historyList.ShowWindow(false, false);
  m_wordsList.ShowWords(words);
  return true;
}

// Puts the keyword of the picked row into the edit and searches for it at once, for rows of both
// lists. It stops early when there is no connection and no result on the page, or when the keyword
// or the kinds to search are lacking.
bool CSearchWindowUI::OnKeywordPicked(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  DuiLib::CControlUI* label = msg->pSender ? msg->pSender->GetManager()->FindSubControlByName(msg->pSender, L"keyword") : nullptr;
  if (!label || !m_pEdit) return true;
  m_pEdit->SetText(label->GetText());
  m_pEdit->SetTextColor(kPickedTextColour);
  m_pEdit->UpdateClearButton();
  m_historyList.ShowWindow(false, false);
  m_bRecommendMode = false;
  Show(L"NoResultTipLayout", false);
  if (CGroupExplorerUI* explorer = CGroupExplorerUI::GetInstance()) explorer->HideSearchFailCommands();
  // The no-network page is shown only while no results are. With results on the page the call goes
  // on to the search.
  if (!Online() && !IsShown(L"searchContent")) {
    Show(L"searchhistory", false);
    Show(L"netlessLayout", true);
    return true;
  }
  Show(L"netlessLayout", false);
  // Read back through the edit, so that the checks and the search use the text as the edit reports
  // it.
  const std::wstring keyword = m_pEdit->GetInputText();
  const bool noKeyword = keyword.empty() || keyword == DuiLib::CLanguage::GetText(108000).Str();
  // Each platform has its own mask: platform 2 with m_dwWebMask 0 has nothing to search, whatever
  // m_dwTypeMask holds. If the keyword is missing too, the toast speaks of the keyword.
  const bool noKind = (m_nPlatform == 1 && m_dwTypeMask == 0) || (m_nPlatform == 2 && m_dwWebMask == 0);
  if (noKeyword || noKind) {
    ShowToast(DuiLib::CLanguage::GetText(noKeyword ? 108001 : 108002).GetData(), true, 2000);
    if (!IsShown(L"searchhistory") && !IsShown(L"searchContent")) ShowSearchHistory();
    return true;
  }
  // The earlier search is called off before the keyword changes and the new one starts.
  CancelSearchRequests();
  m_strKeyword = keyword;
  if (CItemExplorerUI* items = CItemExplorerUI::GetInstance()) items->ShowWindow(false, true);
  // Bit 1 is tested first, so with both bits set only the cloud search starts.
  if (m_nPlatform & 1) {
    SearchCloud();
  } else if (m_nPlatform & 2) {
    StartWebSearch(true);
  }
  return true;
}

// Offers other words after a search without results. A failed reply leaves the commands as they
// stand, while a good reply without words hides them.
bool CSearchWindowUI::OnHotWordsReply(const CDownloadResult* reply) {
  if (!reply || reply->code != 0 || !reply->data) return true;
  std::vector<std::wstring> words;
  CByteStream decoded(256);
  if (!ParseSearchResult(reply->data, static_cast<int>(reply->length), words, &decoded)) words.clear();
  for (const std::wstring& word : words) OutputDebugStringW((word + L"\r\n").c_str());
  CGroupExplorerUI* explorer = CGroupExplorerUI::GetInstance();
  if (!explorer) return true;
  if (words.empty()) {
    explorer->HideSearchFailCommands();
    return true;
  }
  // Exactly eight texts are handed on: three words are followed by five empty ones, and a ninth
  // word is cut off.
  words.resize(kHotWordCommands);
  explorer->ShowSearchFailCommands(words);
  return true;
}
