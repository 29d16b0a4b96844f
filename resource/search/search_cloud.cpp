// The cloud side of the search panel: the count phase, the pages spread over
// the kinds in code order, the cards made from each page, and the summary.
#include <algorithm>

#include "account/client/reply_tickets.h"
#include "account/client/zv_cloud_user.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/more_button_layouts.h"
#include "app/settings/app_settings.h"
#include "cloud/cloud_request.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/download/cloud_download.h"
#include "cloud/search/search_suggestions.h"
#include "cloud/tree/content_source_request.h"
#include "core/text/url_coding.h"
#include "net/download_result.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/debug_output.h"
#include "platform/win/internet.h"
#include "resource/card/card_factory.h"
#include "resource/card/item_handler.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/search/local_file_search.h"
#include "resource/search/search_kinds.h"
#include "resource/search/search_window_ui.h"

namespace {

// Upper limits for one page of results over all kinds together, not for each kind; LoadNextPage
// shares them out.
constexpr int kPageSize = 66;
constexpr int kRecommendPageSize = 8;
constexpr uint32_t kPlatformSource = 0x2000;
constexpr uint32_t kDriveSource = 0x8000;
constexpr uint32_t kInteriorSource = 0x10000;
// The same value as kPlatformSource, but a bit of another mask: this one is tested against
// m_dwTypeMask, the source bits against m_dwSourceMask.
constexpr uint32_t kVRKind = 0x2000;
constexpr int kVRResourceCode = 12;
constexpr int kWebCardMode = 2;

// Zero means that nobody is signed in; SearchCloud then puts off a search that includes the drive.
int32_t SignedInUser() { return static_cast<int32_t>(GetCloudUserService()->UserId()); }

// The card's location caption: the platform's, the drive's, none for the content source's lessons.
int CardModeOf(const SSearchKind& kind) {
  switch (kind.source) {
    case ESearchSource::kPlatform:
      return 0;
    case ESearchSource::kDrive:
      return 1;
    case ESearchSource::kLessons:
      break;
  }
  return -1;
}

// The lessons live on the content source's own host, everything else on the platform's.
uint32_t SendKindRequest(const SSearchKind& kind, const std::wstring& url, void* ticket) {
  if (kind.source == ESearchSource::kLessons) return ZVCloudVexaDownload(TicketedCompletion(), ticket, url, true);
  return ZVCloudDownload(url, TicketedCompletion(), ticket, true);
}

}  // namespace

// Chooses between a keyword search and the recommendation shown for an empty keyword.
// Recommendation mode is set for both and SearchCloud takes it back, so the order of these steps
// matters.
void CSearchWindowUI::DoSearch(const std::wstring& keyword) {
  // The explorer asks as soon as it opens the page; offline the page stays on its offline layer.
  if (!Online()) {
    Show(L"SearchResultTip", false);
    ShowOfflineLayer();
    return;
  }
  m_bRecommendMode = true;
  Show(L"netlessLayout", false);
  Show(L"searchhistory", false);
  Show(L"SearchResultTip", false);
  Show(L"searchContent", true);
  if (!keyword.empty()) {
    // Tickets of the former search must be withdrawn before the new one resets the counters, or
    // its late replies would be counted as answers to the new requests.
    CancelSearchRequests();
    m_strKeyword = keyword;
    if (CItemExplorerUI* items = CItemExplorerUI::GetInstance()) items->ShowWindow(false, true);
    Show(L"loginTipLayout", false);
    SearchCloud();
    return;
  }
  CAppSettings settings;
  // At most the first 127 characters of the setting are used; an empty one is a valid value and
  // asks for the platform's general recommendation.
  const std::wstring chapter = settings.ReadString(L"config", L"ChapterGuid", L"").substr(0, 127);
  OutputDebugStringW(chapter.empty() ? L"No chapter chosen: the recommendation is the platform's.\r\n"
                                     : L"The recommendation follows the chosen chapter.\r\n");
  SearchRecommendation(chapter, L"");
}

// Resets counters, paging and cards only. Running tasks and their tickets stay as they are, as
// those belong to CancelSearchRequests.
void CSearchWindowUI::ResetResults() {
  m_nPendingRequests = 0;
  m_nReceivedReplies = 0;
  m_nResultOffset = 0;
  m_nResultTotal = 0;
  if (m_pResults) m_pResults->RemoveAll();
  m_mapKindPaging.clear();
  m_mapResultStreams.clear();
}

// Starts the count phase: one small request for each selected kind, whose totals OnCountReply
// collects before any page is asked for. The kind table is walked three times, so platform, drive
// and lesson requests go out in that order, with the login check between the first two.
void CSearchWindowUI::SearchCloud() {
  m_bRecommendMode = false;
  const std::wstring keyword = m_strKeyword;
  ResetResults();
  // The teacher's own files need no answer: they are listed at once, the cloud's as they come.
  PublishLocalSearchResults(keyword);
  const bool platform = (m_dwSourceMask & kPlatformSource) != 0;
  const bool drive = (m_dwSourceMask & kDriveSource) != 0;
  for (const SSearchKind* kind = SearchKindsBegin(); kind != SearchKindsEnd(); ++kind) {
    // With the content source in use its lessons stand in for the platform's VR resources.
    if (m_bVexaMode && kind->code == kVRResourceCode) continue;
    if (kind->source == ESearchSource::kPlatform && platform && (m_dwTypeMask & kind->kindBit)) SendCount(*kind, 0);
  }
  if (drive && SignedInUser() == 0) {
    OutputDebugStringW(L"The cloud drive needs a login; the search waits for it.\r\n");
    m_bSearchAfterLogin = true;
    Show(L"SearchResultTip", false);
    Show(L"searchhistory", false);
    Show(L"searchContentList", false);
    Show(L"labelResourceRecom", false);
    Show(L"loginTipLayout", true);
    // Platform counts may already be out by now. They are taken back because the search is to run
    // again as a whole after the login, and the return below also skips the history entry.
    CancelSearchRequests();
    HideSearchLoading();
    return;
  }
  for (const SSearchKind* kind = SearchKindsBegin(); kind != SearchKindsEnd(); ++kind) {
    if (kind->source == ESearchSource::kDrive && drive && (m_dwTypeMask & kind->kindBit)) SendCount(*kind, SignedInUser());
  }
  const bool lessons = (m_dwSourceMask & kInteriorSource) && (m_dwTypeMask & kVRKind);
  for (const SSearchKind* kind = SearchKindsBegin(); kind != SearchKindsEnd(); ++kind) {
    // A lesson kind needs three bits at once: its source, the VR type and its own sub-kind.
    if (kind->source == ESearchSource::kLessons && lessons && (m_dwVRMask & kind->subKindBit)) SendCount(*kind, 0);
  }
  Show(L"searchContentList", true);
  // Nothing is pending when no kind was selected or no request could be started. No reply would
  // then come to end the loading display, so the summary is shown directly.
  if (m_nPendingRequests > 0) {
    ShowSearchLoading();
  } else {
    ShowSearchSummary();
  }
  AddSearchHistory(keyword);
}

void CSearchWindowUI::SearchRecommendation(const std::wstring& chapter, const std::wstring& words) {
  m_strChapterGuid = chapter;
  ResetResults();
  // Recommendations come from kind 1 alone, and its entry has to stay in the kind table because it
  // is dereferenced here.
  const SSearchKind& courseware = *SearchKindOf(1);
  const int code = courseware.code;
  void* ticket = IssueReplyTicket(this, [this, code](const CDownloadResult* reply) { return OnCountReply(code, reply); });
  m_strLastUrl = courseware.url(chapter, words, 0, 1, 0, 0);
  if (const uint32_t task = ZVCloudDownload(m_strLastUrl, TicketedCompletion(), ticket, true)) {
    m_vecTaskIds.push_back(task);
    ++m_nPendingRequests;
  }
  Show(L"searchContentList", true);
  ShowSearchLoading();
}

// Asks for a single record from offset 0, as only the total in the reply is of interest. A request
// that fails to start returns task 0 and is not counted; otherwise the received count could never
// reach the pending one.
void CSearchWindowUI::SendCount(const SSearchKind& kind, int32_t user) {
  const int code = kind.code;
  void* ticket = IssueReplyTicket(this, [this, code](const CDownloadResult* reply) { return OnCountReply(code, reply); });
  m_strLastUrl = kind.url(L"", m_strKeyword, 0, 1, user, 0);
  const uint32_t task = SendKindRequest(kind, m_strLastUrl, ticket);
  if (task == 0) return;
  m_vecTaskIds.push_back(task);
  ++m_nPendingRequests;
}

// Collects the totals, and the last reply starts the first page. Failed replies are counted too,
// so one failing kind merely gets no paging entry and adds no results, while the others go on.
bool CSearchWindowUI::OnCountReply(int code, const CDownloadResult* reply) {
  ++m_nReceivedReplies;
  const SSearchKind* kind = SearchKindOf(code);
  if (kind && reply && reply->code == 0 && reply->data) {
    const int total = ReadKindTotal(*kind, reply->data, static_cast<int>(reply->length));
    m_mapKindPaging[code] = SKindPaging{0, total};
    m_nResultTotal += total;
  }
  if (m_nReceivedReplies == m_nPendingRequests) {
    // Clears the finished tasks and both counters, so that the page phase starts counting from
    // zero. It must come after the comparison, which needs the old values.
    CancelSearchRequests();
    LoadNextPage();
  }
  return true;
}

// Lays all kinds end to end and requests the slice that follows the results already loaded. With
// totals of 40, 50 and 30, the first page of 66 takes 40 from the first kind and 26 from the
// second; the next starts at 66 and takes 24 from the second and 30 from the third.
void CSearchWindowUI::LoadNextPage() {
  if (m_nPlatform == 2) StartWebSearch(false);
  if (m_nPlatform == 1) {
    m_nPendingRequests = 0;
    m_nReceivedReplies = 0;
    int quota = m_bRecommendMode ? kRecommendPageSize : kPageSize;
    int start = m_nResultOffset;
    int sum = 0;
    for (const auto& [code, paging] : m_mapKindPaging) {
      sum += paging.total;
      // Start and quota move by the same amount, so their sum stays the end of the page: the kind
      // that reaches it supplies the rest and ends the loop.
      if (start + quota <= sum) {
        RequestKindPage(code, quota);
        break;
      }
      if (sum > start) {
        RequestKindPage(code, sum - start);
        quota -= sum - start;
        start = sum;
      }
    }
  }
  // With no request pending there is no page reply to finish the load, so the loading display and
  // flag are cleared here.
  if (m_nPendingRequests == 0) {
    HideSearchLoading();
    ShowSearchSummary();
    m_bLoadingPage = false;
  }
}

void CSearchWindowUI::RequestKindPage(int code, int count) {
  const SSearchKind* kind = SearchKindOf(code);
  auto paging = m_mapKindPaging.find(code);
  if (!kind || paging == m_mapKindPaging.end()) return;
  std::wstring chapter;
  // A recommendation goes by chapter, so a keyword left from an earlier search must not narrow it
  // or appear in the summary.
  if (m_bRecommendMode && code == 1) {
    m_strKeyword.clear();
    chapter = m_strChapterGuid;
  }
  const int32_t user = kind->source == ESearchSource::kDrive ? SignedInUser() : 0;
  // The offset counts within this kind, not over the whole list: after 26 records of a kind, its
  // next request starts at 26.
  m_strLastUrl = kind->url(chapter, m_strKeyword, paging->second.loaded, count, user, 0);
  void* ticket = IssueReplyTicket(this, [this, code](const CDownloadResult* reply) { return OnPageReply(code, reply); });
  const uint32_t task = SendKindRequest(*kind, m_strLastUrl, ticket);
  if (task == 0) return;
  m_vecTaskIds.push_back(task);
  ++m_nPendingRequests;
}

// Parks each decoded page under its kind's code until the last reply is in. The cards are then
// made in one go, in the order of the kinds rather than of the replies.
bool CSearchWindowUI::OnPageReply(int code, const CDownloadResult* reply) {
  ++m_nReceivedReplies;
  if (m_nReceivedReplies == m_nPendingRequests) HideSearchLoading();
  const SSearchKind* kind = SearchKindOf(code);
  if (kind && reply && reply->code == 0 && reply->data) {
    auto page = std::make_unique<CByteStream>(1024);
    if (kind->decode(reply->data, page.get(), static_cast<int>(reply->length))) {
      page->position = 0;
      // A page begins with its record count as a four-byte integer. A shorter page or a negative
      // count is taken as empty.
      const int count = page->size >= 4 ? std::max(0, page->ReadInt()) : 0;
      // Both offsets advance by the records received, not by those requested, so a short page does
      // not make the next request skip results.
      m_mapKindPaging[code].loaded += count;
      m_nResultOffset += count;
      m_mapResultStreams[code] = std::move(page);
    }
  }
  if (m_nReceivedReplies == m_nPendingRequests) {
    CancelSearchRequests();
    AddPageCards(false);
    m_mapResultStreams.clear();
    ShowSearchSummary();
  }
  return true;
}

// Turns the parked pages into cards, for cloud and web results alike; the flag selects how a
// record's kind is read and which caption mode the card gets.
void CSearchWindowUI::AddPageCards(bool webPage) {
  if (!m_pResults) return;
  // The "more" button must stay last, so it is removed before cards are appended;
  // ShowSearchSummary adds it again if further pages remain.
  if (DuiLib::CContainerUI* more = m_pResults->MoreContainer()) m_pResults->Remove(more);
  for (auto& [code, page] : m_mapResultStreams) {
    // OnPageReply has already read the count, so the stream is rewound to read it once more.
    page->position = 0;
    const int count = page->size >= 4 ? std::max(0, page->ReadInt()) : 0;
    const SSearchKind* kind = SearchKindOf(code);
    const int cardMode = webPage || !kind ? kWebCardMode : CardModeOf(*kind);
    int previous = 0;
    for (int i = 0; i < count; ++i) {
      // The kind is read first because it decides which card is created; that card's handler then
      // reads the remaining fields and leaves the stream at the next record.
      const int cardKind = webPage ? ReadWebCardKind(code, *page) : ReadCardKind(code, *page, previous);
      previous = cardKind;
      CStyleItemUI* card = CreateResourceItem(cardMode, cardKind, 0, true);
      // A kind without a card leaves the rest of its page unread: its records cannot be skipped.
      if (!card) break;
      card->SetPadding(RECT{6, 0, 6, 0});
      if (IItemHandler* handler = card->GetHandler()) handler->ReadFrom(*page);
      m_pResults->Add(card);
    }
  }
}

// Serves two purposes: it aborts a search that is being replaced, and it clears the bookkeeping
// once the last reply of a phase has arrived.
void CSearchWindowUI::CancelSearchRequests() {
  for (uint32_t task : m_vecTaskIds) ZVCloudCancelDownload(task, nullptr, nullptr);
  m_vecTaskIds.clear();
  m_nPendingRequests = 0;
  m_nReceivedReplies = 0;
  // Replies already on their way find no ticket: an older search never fills a newer one's list.
  WithdrawReplyTickets(this);
}

void CSearchWindowUI::ShowSearchLoading() {
  Show(L"SearchResultTip", false);
  Show(L"labelResourceRecom", false);
  Show(L"searchLoading", true);
  if (m_pLoadingGif) m_pLoadingGif->PlayGif();
  Show(L"CancelLoading", true);
  if (m_bRecommendMode) {
    if (CGroupExplorerUI* explorer = CGroupExplorerUI::GetInstance()) explorer->HideSearchFailCommands();
    // Only a recommendation puts the search button out of use; during a keyword search it stays
    // usable, so a new search can replace the running one.
    if (DuiLib::CControlUI* button = FindSubControl(L"searchBtn")) button->SetEnabled(false);
  }
}

void CSearchWindowUI::HideSearchLoading() {
  Show(L"searchLoading", false);
  if (m_pLoadingGif) m_pLoadingGif->StopGif();
  Show(L"CancelLoading", false);
  // Also when a keyword search took the place of a recommendation that was loading: the recommendation's
  // loading had put the button out of use, and the keyword search's end must give it back.
  if (DuiLib::CControlUI* button = FindSubControl(L"searchBtn")) button->SetEnabled(true);
}

namespace {

// The width a phrase asks for suits its Chinese text: a longer text widens its label rather than being shortened.
void WidenToItsText(DuiLib::CControlUI* control) {
  // A null control or one that is not a label ends up as a null manager, so callers may pass the
  // result of a lookup unchecked.
  auto* label = dynamic_cast<DuiLib::CLabelUI*>(control);
  DuiLib::CPaintManagerUI* manager = label != nullptr ? label->GetManager() : nullptr;
  if (manager == nullptr) return;
  const SIZE needed = DuiLib::CRenderEngine::GetTextSize(manager->GetPaintDC(), manager, label->GetText().GetData(),
                                                         label->GetFont(), DuiLib::DT_SINGLELINE);
  // The width only grows: a label 84 wide becomes 100 for a text of 100, and stays 84 for one of
  // 60.
  label->SetFixedWidth(std::max(label->GetFixedWidth(), static_cast<int>(needed.cx)));
}

}  // namespace

// Besides returning the phrase it usually sets the label's base width, so it has to run before
// WidenToItsText, which would otherwise have its result overwritten.
std::wstring CSearchWindowUI::SourcePhrase() {
  const bool platform = (m_dwSourceMask & kPlatformSource) != 0;
  const bool drive = (m_dwSourceMask & kDriveSource) != 0;
  DuiLib::CControlUI* label = FindSubControl(L"labelSearchPlatForm");
  if (AllSourcesSelected()) {
    if (label) label->SetFixedWidth(m_nPlatform == 2 ? 48 : 84);
    return DuiLib::CLanguage::GetText(m_nPlatform == 2 ? 9665 : 9664).Str();
  }
  // With both named, the two texts are joined by an ideographic comma and the label keeps its
  // current width.
  if (platform && drive) {
    return DuiLib::CLanguage::GetText(9660).Str() + L"\u3001" + DuiLib::CLanguage::GetText(9661).Str();
  }
  if (label) label->SetFixedWidth(platform ? 84 : 70);
  return DuiLib::CLanguage::GetText(platform ? 9660 : 9661).Str();
}

bool CSearchWindowUI::MorePagesToLoad() const {
  // With 66 of 120 results loaded there is more to come; at 120 there is not.
  if (m_nPlatform == 1) return m_nResultOffset < m_nResultTotal;
  // The web tells no total: more pages follow until the last kind fetched came short.
  return m_nPlatform == 2 && m_nResultOffset > 0 && !m_mapWebKinds.empty() && !m_mapWebKinds.rbegin()->second.done;
}

// Ends a load, whether it brought cards, found nothing or never started a request. It restores the
// "more" button, decides whether the empty-result display is due, and fills in the source, keyword
// and count labels.
void CSearchWindowUI::ShowSearchSummary() {
  m_bLoadingPage = false;
  Show(L"searchhistory", false);
  const bool online = Online();
  Show(L"labelResourceRecom", online && m_bRecommendMode);
  Show(L"SearchResultTip", online && !m_bRecommendMode);
  Show(L"searchContent", true);
  if (m_pResults && !m_pResults->MoreContainer() && MorePagesToLoad()) m_pResults->AddMoreButton();
  const std::wstring phrase = SourcePhrase();
  // Her own files found are a result: the tip and the hot words are for a search that found nothing anywhere.
  const CGroupExplorerUI* explorer = CGroupExplorerUI::GetInstance();
  const bool ownFilesFound = explorer && explorer->ShowsLocalSearchResults();
  // With all sources selected the reported total decides whether the search was empty; otherwise
  // the number of items in the list does, and hot words are requested without the tip.
  if (AllSourcesSelected()) {
    if (m_nResultTotal == 0 && online && !ownFilesFound) ShowNoResultTip();
  } else if (m_pResults && m_pResults->GetCount() == 0) {
    Show(L"labelResourceRecom", false);
    HideSearchLoading();
    if (!ownFilesFound) RequestHotKeywords();
  }
  if (DuiLib::CControlUI* sources = FindSubControl(L"labelSearchPlatForm")) {
    sources->SetText(DuiLib::CLanguage::Format(9663, {phrase}));
    WidenToItsText(sources);
  }
  if (DuiLib::CControlUI* word = FindSubControl(L"labelKeyWord")) {
    word->SetText(m_strKeyword.c_str());
    word->SetToolTip(m_strKeyword.c_str());
  }
  if (DuiLib::CControlUI* count = FindSubControl(L"labelSearchCount")) {
    count->SetText(std::to_wstring(m_nResultTotal).c_str());
  }
}

void CSearchWindowUI::ShowNoResultTip() {
  Show(L"SearchResultTip", false);
  Show(L"searchhistory", false);
  Show(L"searchContentList", false);
  // The recommendation found nothing for the chapter: the rows stay to choose again, without a tip.
  Show(L"NoResultTipLayout", !m_bRecommendMode);
  if (m_bRecommendMode) Show(L"labelResourceRecom", false);
  if (DuiLib::CControlUI* tip = FindSubControl(L"NoResultTip")) {
    const std::wstring text = DuiLib::CLanguage::Format(m_nPlatform == 2 ? 9672 : 9671, {m_strKeyword}).Str();
    tip->SetText(text.c_str());
    tip->SetToolTip(text.c_str());
  }
  RequestHotKeywords();
}

// This request is not counted as pending, so it cannot hold up a page. Its ticket belongs to this
// window like the others, so CancelSearchRequests also discards hot words still on their way for
// an older search.
void CSearchWindowUI::RequestHotKeywords() {
  void* ticket = IssueReplyTicket(this, [this](const CDownloadResult* reply) { return OnHotWordsReply(reply); });
  ZVCloudSearchGet(TicketedCompletion(), SearchKeysPath(L""), ticket);
}
