/*
 * Builds the tabbed search results page and fills it from cloud result streams: an "all" tab with
 * up to four cards per kind, and a tab per kind with full pages and a pager. Init finds the
 * controls in the skin and hooks up their buttons. Kind indexes start at 0, while the kind's tab
 * and cloud number are one higher, tab 0 being "all". A pager click goes from OnPagerNotify
 * through TargetStart to TurnPage; the reply arrives in OnPageReply and is shown by FillResults.
 * The pager's state lives in the user data of its controls.
 */
#include "resource/explorer/tab_layout_page_ui.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <memory>

#include "account/client/reply_tickets.h"
#include "account/client/zv_cloud_user.h"
#include "cloud/cloud_request.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "net/download_result.h"
#include "resource/card/card_factory.h"
#include "resource/card/skin/base_item_ui.h"
#include "resource/card/variant_cards.h"
#include "resource/explorer/cloud_queries.h"
#include "resource/explorer/item_explorer_ui.h"

namespace {

constexpr const wchar_t* kTabsSkin = L"RightBar\\SearchTab.xml";
constexpr const wchar_t* kPagerSkin = L"RightBar\\Item\\CloudItemPage.xml";
constexpr const wchar_t* kCloudCardSkin = L"RightBar\\Item\\ResourceItem.xml";
constexpr int kCountText = 110000;
constexpr int kPagerButtons = 5;

// The words the skin's names of each kind are made of, and the show-all buttons' user data.
struct SKindWords {
  const wchar_t* stem;
  const wchar_t* showAll;
};
const SKindWords kKindWords[kSearchKinds] = {
    {L"Course", L"course"}, {L"Video", L"video"}, {L"Pic", L"pic"}, {L"Flash", L"flash"}, {L"Volume", L"volume"},
};

// The face must be the name T itself answers to: GetInterface returns a void pointer, and the cast
// cannot check it.
template <typename T>
T* As(DuiLib::CControlUI* control, const wchar_t* face) {
  return control ? static_cast<T*>(control->GetInterface(face)) : nullptr;
}

DuiLib::CContainerUI* ContainerIn(DuiLib::CContainerUI* parent, const std::wstring& name) {
  return parent ? As<DuiLib::CContainerUI>(parent->FindSubControl(name.c_str()), L"Container") : nullptr;
}

// Text that is no number reads as -1, which no page or window start is.
int NumberIn(const DuiLib::CDuiString& text) {
  const std::wstring value = text.Str();
  if (value.empty()) return -1;
  wchar_t* end = nullptr;
  const long number = std::wcstol(value.c_str(), &end, 10);
  return *end == L'\0' ? static_cast<int>(number) : -1;
}

// Rounds up, so one item past a full page makes one page more. A total of -1, from unreadable user
// data, gives no pages.
int PageCount(int total) { return total <= 0 ? 0 : (total + kSearchPageSize - 1) / kSearchPageSize; }

// Each mapped kind moves up by 101, so 9 becomes 110; a kind not listed keeps its number.
int CloudDriveKind(int kind) {
  switch (kind) {
    case 1: return 102;
    case 2: return 103;
    case 3: return 104;
    case 4: return 105;
    case 5: return 106;
    case 9: return 110;
    case 11: return 112;
    default: return kind;
  }
}

}  // namespace

CTabLayoutPageUI::CTabLayoutPageUI() = default;

// The callbacks of page requests hold this page's pointer, so their tickets are withdrawn before
// it is gone.
CTabLayoutPageUI::~CTabLayoutPageUI() { WithdrawReplyTickets(this); }

void* CTabLayoutPageUI::GetInterface(const wchar_t* name) {
  return std::wcscmp(name, L"TabLayoutPage") == 0 ? this : CVerticalLayoutUI::GetInterface(name);
}

void CTabLayoutPageUI::DoInit() {
  CVerticalLayoutUI::DoInit();
  Init();
}

void CTabLayoutPageUI::Init() {
  // The flag is set only once there is a manager, so a call that comes too early can be repeated.
  // After that Init runs once, even if the skin fails to load.
  if (m_initialised || !m_pManager) return;
  m_initialised = true;
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* tabs = builder.Create(kTabsSkin, nullptr, nullptr, m_pManager);
  if (!tabs) {
    RemoveAll();
    return;
  }
  Add(tabs);
  auto* buttons = ContainerIn(this, L"searchTabLayoutBtn");
  m_tabView = As<DuiLib::CTabLayoutUI>(FindSubControl(L"searchTabView"), L"TabLayout");
  m_allTab = ContainerIn(m_tabView, L"searchTabAll");
  m_allButton = buttons ? As<DuiLib::COptionUI>(buttons->FindSubControl(L"searchBtnAll"), L"Option") : nullptr;
  if (m_allButton) m_allButton->OnNotify += DuiLib::MakeDelegate(this, &CTabLayoutPageUI::OnSearchButton);
  for (int i = 0; i < kSearchKinds; ++i) {
    const std::wstring stem = kKindWords[i].stem;
    SKindControls& kind = m_kinds[i];
    if (buttons) kind.button = As<DuiLib::COptionUI>(buttons->FindSubControl((L"searchBtn" + stem).c_str()), L"Option");
    if (kind.button) kind.button->OnNotify += DuiLib::MakeDelegate(this, &CTabLayoutPageUI::OnSearchButton);
    kind.tab = ContainerIn(m_tabView, L"searchTab" + stem);
    kind.overview = ContainerIn(m_allTab, L"searchSimple" + stem + L"View");
    kind.overviewContent = ContainerIn(kind.overview, L"searchSimple" + stem + L"Content");
    // The name showAllBtn is the same for each kind, so it is looked up inside the kind's own
    // overview; the button's user data tells the kinds apart in OnShowAll.
    if (DuiLib::CControlUI* showAll = kind.overview ? kind.overview->FindSubControl(L"showAllBtn") : nullptr) {
      showAll->OnNotify += DuiLib::MakeDelegate(this, &CTabLayoutPageUI::OnShowAll);
    }
    kind.content = ContainerIn(this, L"search" + stem + L"Content");
    kind.pager = ContainerIn(this, L"search" + stem + L"Page");
    kind.count = As<DuiLib::CLabelUI>(FindSubControl((L"simple" + stem + L"CountText").c_str()), L"Label");
  }
  OnNotify += DuiLib::MakeDelegate(this, &CTabLayoutPageUI::OnFocusNotify);
}

// Null for an index out of range, which also covers tab 0, whose index comes out as -1.
CTabLayoutPageUI::SKindControls* CTabLayoutPageUI::KindAt(int kindIndex) {
  return kindIndex >= 0 && kindIndex < kSearchKinds ? &m_kinds[kindIndex] : nullptr;
}

// The target owns the new row; what is returned is the inner horizontal layout, into which
// PlaceCard puts the boxes.
DuiLib::CContainerUI* CTabLayoutPageUI::AddRow(DuiLib::CContainerUI& target, int height, const wchar_t* name) {
  auto* row = new DuiLib::CVerticalLayoutUI;
  row->SetPadding(RECT{0, 10, 0, 0});
  row->SetFixedHeight(height);
  auto* cards = new DuiLib::CHorizontalLayoutUI;
  if (name) cards->SetName(name);
  cards->SetChildPadding(20);
  row->Add(cards);
  target.Add(row);
  return cards;
}

// Replaces the whole bar, so its buttons have no page handlers until UpdatePager runs with first
// set.
void CTabLayoutPageUI::ShowPagerBar(SKindControls& kind) {
  if (!kind.pager) return;
  kind.pager->SetVisible(true);
  kind.pager->RemoveAll();
  DuiLib::CDialogBuilder builder;
  if (DuiLib::CControlUI* bar = builder.Create(kPagerSkin, nullptr, nullptr, m_pManager)) kind.pager->Add(bar);
}

void CTabLayoutPageUI::SetCountLabel(SKindControls& kind, int total) {
  if (kind.count) kind.count->SetText(DuiLib::CLanguage::Format(kCountText, {static_cast<long long>(total)}));
}

// The stream holds the count, the cards, then the total and the start of this page. With first
// set, the overview is filled too and, if there are results, the pager bar is built anew; a page
// turn passes false and leaves both standing. The result is false in all cases.
bool CTabLayoutPageUI::FillResults(int kindIndex, CByteStream& stream, int* total, bool first, bool cloudDrive) {
  SKindControls* kind = KindAt(kindIndex);
  if (!kind) return false;
  if (first) FillSummary(kindIndex, stream, cloudDrive);
  // Set again after the summary, whose cards may have left the kind at 9 or 11.
  m_kind = kindIndex + 1;
  m_callback.SetKind(m_kind);
  const int count = std::max(0, stream.ReadInt());
  if (count != 0 && first) ShowPagerBar(*kind);
  if (kind->content) {
    kind->content->RemoveAll();
    kind->content->ScrollToTop();
  }
  DuiLib::CContainerUI* row = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0 && kind->content) row = AddRow(*kind->content, 130);
    AddCloudCard(row, stream, kindIndex, cloudDrive);
  }
  const int all = stream.ReadInt();
  const int start = stream.ReadInt();
  if (total) *total = all;
  if (count != 0) {
    UpdatePager(all, start, kindIndex, first);
    // OnPagerNotify reads this total back when a pager button is clicked.
    if (kind->pager) kind->pager->SetUserData(std::to_wstring(all).c_str());
  } else if (kind->pager) {
    kind->pager->RemoveAll();
  }
  SetCountLabel(*kind, all);
  return false;
}

void CTabLayoutPageUI::FillSummary(int kindIndex, CByteStream& stream, bool cloudDrive) {
  SKindControls* kind = KindAt(kindIndex);
  if (!kind) return;
  m_kind = kindIndex + 1;
  const int found = stream.ReadInt();
  if (kind->overview) kind->overview->SetVisible(found > 0);
  const int shown = std::clamp(found, 0, 4);
  if (kind->overviewContent) kind->overviewContent->RemoveAll();
  if (m_allTab) m_allTab->ScrollToTop();
  // Starts at 21 and grows by 150 per row of two: three cards make two rows, so 321.
  int height = 21;
  DuiLib::CContainerUI* row = nullptr;
  for (int i = 0; i < shown; ++i) {
    if (i % 2 == 0 && kind->overviewContent) {
      row = AddRow(*kind->overviewContent, 130);
      height += 150;
      if (kind->overview) kind->overview->SetFixedHeight(height);
    }
    AddCloudCard(row, stream, kindIndex, cloudDrive);
  }
  // Back to the count, since FillResults reads the same stream again from its start.
  stream.position = 0;
}

void CTabLayoutPageUI::AddCloudCard(DuiLib::CContainerUI* row, CByteStream& stream, int kindIndex, bool cloudDrive) {
  if (kindIndex == 0) {
    // The kind stays that of the last format read until another sets it.
    const int32_t format = stream.ReadInt();
    if (format == 1) m_kind = 9;
    if (format == 2) m_kind = 11;
  }
  CStyleItemUI* card = CreateResourceItem(0, cloudDrive ? CloudDriveKind(m_kind) : m_kind, 1, false);
  if (!card) return;
  CShadowItemUI::ForwardToHandler(card, stream);
  PlaceCard(row, card);
}

// Takes over the card: it goes into a box that the row then owns, or is deleted when there is no
// row, as happens when the skin lacks the content area.
void CTabLayoutPageUI::PlaceCard(DuiLib::CContainerUI* row, DuiLib::CControlUI* card) {
  if (!card) return;
  if (!row) {
    delete card;
    return;
  }
  auto* box = new DuiLib::CContainerUI;
  box->SetFixedWidth(150);
  box->Add(card);
  row->Add(box);
}

// The button gets no name, so TargetStart takes the page from its text. Buttons of one kind share
// a group, in which selecting one clears the others; the kind index keeps the groups of different
// kinds apart.
void CTabLayoutPageUI::AddPageButton(DuiLib::CContainerUI& pageIndex, int number, int kindIndex, bool selected) {
  auto* button = new DuiLib::COptionUI;
  button->SetText(std::to_wstring(number).c_str());
  button->SetAttribute(L"selectedtextcolor", L"#FF11B0B6");
  button->SetAttribute(L"textcolor", L"#FF929292");
  button->SetFixedWidth(24);
  button->SetFixedHeight(24);
  button->SetBkImage(L"file='RightBar\\Item\\btn_page_num.png' source='0,0,24,24'");
  button->SetAttribute(L"selectedimage", L"file='RightBar\\Item\\btn_page_num.png' source='24,0,48,24'");
  button->OnNotify += DuiLib::MakeDelegate(this, &CTabLayoutPageUI::OnPagerNotify);
  pageIndex.Add(button);
  button->SetGroup((L"Group" + std::to_wstring(kindIndex)).c_str());
  if (selected) button->Selected(true, false);
}

// Stores the start, an item index and not a page, and brings the number buttons in line with it. A
// first fill makes up to five from page 1; a later call moves the window of five when there are
// more pages, and otherwise only the selection.
void CTabLayoutPageUI::UpdatePager(int total, int start, int kindIndex, bool first) {
  SKindControls* kind = KindAt(kindIndex);
  auto* pageIndex = kind ? ContainerIn(kind->pager, L"pageIndex") : nullptr;
  if (!pageIndex) return;
  pageIndex->SetUserData(std::to_wstring(start).c_str());
  const int pages = PageCount(total);
  if (first) {
    for (const wchar_t* name : {L"firstBtn", L"preBtn", L"nextBtn", L"lastBtn"}) {
      if (DuiLib::CControlUI* button = kind->pager->FindSubControl(name)) {
        button->OnNotify += DuiLib::MakeDelegate(this, &CTabLayoutPageUI::OnPagerNotify);
      }
    }
    pageIndex->RemoveAll();
    const int shown = std::min(pages, kPagerButtons);
    // Each button is 24 wide and 5 are left between two: three take 3 × 29 - 5 = 82, and five take
    // the 140 used below.
    pageIndex->SetFixedWidth(29 * shown - 5);
    for (int n = 1; n <= shown; ++n) AddPageButton(*pageIndex, n, kindIndex, n == 1);
    return;
  }
  const int current = start / kSearchPageSize + 1;
  if (pages > kPagerButtons) {
    pageIndex->RemoveAll();
    // The current page stands in the middle except near the ends. Of 10 pages, page 5 gives 3 to
    // 7, page 2 gives 1 to 5, and page 9 would start at 7 but is moved back to 6 so that five fit.
    int from = current < 4 ? 1 : current - 2;
    if (pages - from < 4) from = pages - 4;
    pageIndex->SetFixedWidth(140);
    for (int n = from; n < from + kPagerButtons; ++n) AddPageButton(*pageIndex, n, kindIndex, n == current);
    return;
  }
  for (int i = 0; i < pageIndex->GetCount(); ++i) {
    auto* button = As<DuiLib::COptionUI>(pageIndex->GetItemAt(i), L"Option");
    if (button && NumberIn(button->GetText()) == current) button->Selected(true, false);
  }
}

// Gives the item index where the wanted page starts, or -1 when there is nothing to do: no pager
// on the open tab, a page out of range, or the page already shown.
int CTabLayoutPageUI::TargetStart(const DuiLib::TNotifyUI& msg, int total) const {
  const int tab = m_tabView ? m_tabView->GetCurSel() : -1;
  const SKindControls* kind = tab >= 1 && tab <= kSearchKinds ? &m_kinds[tab - 1] : nullptr;
  auto* pageIndex = kind ? ContainerIn(kind->pager, L"pageIndex") : nullptr;
  if (!pageIndex) return -1;
  const int start = std::max(0, NumberIn(pageIndex->GetUserData()));
  const int pages = PageCount(total);
  const std::wstring name = msg.pSender->GetName().Str();
  int page = -1;
  if (name == L"firstBtn") {
    page = 1;
  } else if (name == L"preBtn") {
    // Pages count from 1 but this quotient from 0, so it is itself the number of the page before,
    // and 2 more is the page after. On page 1 it is 0, which the range check below rejects.
    page = start / kSearchPageSize;
  } else if (name == L"nextBtn") {
    page = start / kSearchPageSize + 2;
  } else if (name == L"lastBtn") {
    page = pages;
  } else {
    page = NumberIn(msg.pSender->GetText());
  }
  if (page < 1 || page > pages) return -1;
  const int target = (page - 1) * kSearchPageSize;
  return target == start ? -1 : target;
}

bool CTabLayoutPageUI::OnPagerNotify(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType != L"click" || !msg->pSender || !m_tabView) return true;
  const int kindIndex = m_tabView->GetCurSel() - 1;
  SKindControls* kind = KindAt(kindIndex);
  if (!kind || !kind->pager) return true;
  const int total = NumberIn(kind->pager->GetUserData());
  const int start = TargetStart(*msg, total);
  if (start < 0) return true;
  TurnPage(kindIndex, start, std::min(total - start, kSearchPageSize), total);
  return true;
}

// Only starts the request: the old cards stay until OnPageReply replaces them, and remain if the
// reply fails.
void CTabLayoutPageUI::TurnPage(int kindIndex, int start, int size, int) {
  const SCloudQuery* query = CloudQueryOf(kindIndex + 1);
  if (!query) return;
  int32_t owner = 0;
  if (m_scope == kSearchOwnResources) {
    owner = static_cast<int32_t>(GetCloudUserService()->UserId());
    // The teacher's own resources have no audio, and nobody's when nobody is signed in.
    if (owner == 0 || kindIndex == 4) return;
  } else if (m_scope != kSearchPlatform) {
    return;
  }
  const std::wstring path = query->url(L"", m_keyword, start, size, owner, 0);
  // Raising the number makes earlier requests stale: when page 2 and then page 3 are asked for, a
  // late reply for page 2 no longer matches in OnPageReply.
  const uint32_t request = ++m_pageRequest;
  void* ticket = IssueReplyTicket(this, [this, request, kindIndex](const CDownloadResult* reply) {
    return OnPageReply(request, kindIndex, reply);
  });
  m_pageTask = static_cast<int32_t>(ZVCloudDownload(path, TicketedCompletion(), ticket, true));
}

bool CTabLayoutPageUI::OnPageReply(uint32_t request, int kindIndex, const CDownloadResult* reply) {
  // A stale reply must also leave m_pageTask alone, since that belongs to the newer request.
  if (request != m_pageRequest || !reply || reply->code != 0 || !reply->data) return true;
  m_pageTask = -1;
  CByteStream list(1024);
  if (!CloudQueryOf(kindIndex + 1)->decode(reply->data, &list, static_cast<int>(reply->length))) return true;
  int total = 0;
  FillResults(kindIndex, list, &total, false, false);
  return true;
}

void CTabLayoutPageUI::SelectTab(int tab) {
  if (m_tabView) m_tabView->SelectItem(tab);
  DuiLib::COptionUI* button = tab == 0 ? m_allButton : tab >= 1 && tab <= kSearchKinds ? m_kinds[tab - 1].button
                                                                                        : m_kinds[0].button;
  if (button) button->Selected(true, false);
}

void CTabLayoutPageUI::HideTabView() {
  if (m_tabView) m_tabView->SetVisible(false);
}

void CTabLayoutPageUI::ShowTabView() {
  if (m_tabView) m_tabView->SetVisible(true);
}

bool CTabLayoutPageUI::OnSearchButton(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType != L"click" || !m_tabView) return true;
  int tab = msg->pSender == m_allButton ? 0 : -1;
  for (int i = 0; i < kSearchKinds && tab < 0; ++i) {
    if (msg->pSender == m_kinds[i].button) tab = i + 1;
  }
  // The option is selected before its click arrives: the tab tells whether it already was.
  if (tab < 0 || m_tabView->GetCurSel() == tab) return true;
  m_tabView->SelectItem(tab);
  // Only the first kind's tab leaves the item explorer as it is.
  if (tab != 1) CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  return true;
}

bool CTabLayoutPageUI::OnShowAll(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType != L"click" || !msg->pSender) return true;
  // The button names its kind in its user data: "video" is index 1 and so tab 2. Unknown data does
  // nothing.
  const std::wstring which = msg->pSender->GetUserData().Str();
  const auto* found = std::find_if(std::begin(kKindWords), std::end(kKindWords),
                                   [&](const SKindWords& words) { return which == words.showAll; });
  if (found == std::end(kKindWords)) return true;
  const int kindIndex = static_cast<int>(found - std::begin(kKindWords));
  if (m_kinds[kindIndex].button) m_kinds[kindIndex].button->Selected(true, false);
  if (m_tabView) m_tabView->SelectItem(kindIndex + 1);
  CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  return true;
}

bool CTabLayoutPageUI::OnFocusNotify(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType == L"setfocus") CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  return true;
}

// The skin is loaded on the first call only; later cards are built from what the builder already
// holds, so one page cannot mix two skins. The callback gets the kind first, because it is used
// while the controls are being made.
DuiLib::CControlUI* CTabLayoutPageUI::BuildItem(const wchar_t* skin) {
  m_callback.SetKind(m_kind);
  return m_itemBuilder.IsLoaded() ? m_itemBuilder.Create(&m_callback, m_pManager)
                                  : m_itemBuilder.Create(skin, nullptr, &m_callback, m_pManager);
}

CResourceItemUI* CTabLayoutPageUI::CreateItemFromSkin() {
  DuiLib::CControlUI* made = BuildItem(kCloudCardSkin);
  auto* card = dynamic_cast<CResourceItemUI*>(made);
  if (!card) delete made;
  return card;
}
