/*
 * Both pages turn asynchronous cloud answers into 3D cards, tying each download to a reply ticket
 * and a serial number so that an answer overtaken by a newer request of its kind changes nothing.
 * In the browsing page, a combo choice, a chapter change while visible or a catching-up paint
 * leads to RequestResources; the answer is decoded into a byte stream that the grid turns into
 * cards, and the More button repeats the same query at a growing offset. Combo tags point into the
 * category tree, so the combos must go before the tree is replaced. The teaser keeps its last
 * decoded list and cuts a random run from it.
 */
#include "resource/assets/three_d_page.h"

#include <algorithm>
#include <iterator>
#include <random>

#include "account/client/reply_tickets.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/label_multi_ui.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/toast.h"
#include "cloud/cloud_request.h"
#include "cloud/current/current_chapter.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/download/cloud_download.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/three_d_category_tree.h"
#include "cloud/url/platform_urls.h"
#include "cloud/url/resource_query_urls.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/stream/byte_stream.h"
#include "net/download_result.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/list_label_element_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "resource/assets/assets_grids.h"
#include "resource/assets/assets_layout.h"
#include "resource/card/card_factory.h"
#include "resource/card/style_item_ui.h"

namespace {

constexpr int32_t kCategoryLimit = 200;
constexpr int kGuideHeight = 60;
constexpr int kComboWidth = 100;
constexpr int kItemHeight = 24;
constexpr int kFirstComboPadding = 15;
constexpr int kKindOf3D = 10;
constexpr int32_t kThreeDCountEvent = 1047;
constexpr int kAllItemText = 250005;
constexpr int kNoTreeText = 128007;
constexpr int kNoMorePageText = 111002;
constexpr DWORD kToastMs = 2000;
constexpr DWORD kDarkText = 0xFF363636;
constexpr DWORD kWhiteText = 0xFFFFFFFF;
constexpr size_t kListCapacity = 1024;
// One picture holds the three button states, each 30 pixels high, starting at y 32 (normal), 64
// (hot) and 0 (pushed). The corner values keep the left 2 and right 30 pixels unstretched, and the
// combos' right text padding of 30 keeps the title off that strip.
constexpr const wchar_t* kNormalImage = L"file='RightBar/comType_normal.png' source='0,32,82,62' corner='2,0,30,0'";
constexpr const wchar_t* kHotImage = L"file='RightBar/comType_normal.png' source='0,64,82,94' corner='2,0,30,0'";
constexpr const wchar_t* kPushedImage = L"file='RightBar/comType_normal.png' source='0,0,82,30' corner='2,0,30,0'";

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

// Combos and their items carry a raw node pointer as tag. It is valid only as long as m_tree holds
// the tree it came from; a tag of zero comes back as null.
C3DCategoryNode* NodeOf(const DuiLib::CControlUI* control) {
  return control ? reinterpret_cast<C3DCategoryNode*>(control->GetTag()) : nullptr;
}

}  // namespace

// The grid exists from construction, before DoInit gives it a parent, so the request and reply
// methods use m_grid itself without a test and check only its parts.
CCloud3DResourceWindowUI::CCloud3DResourceWindowUI() : m_grid(CreateAssetsLayout(EAssetsGrid::kCloud3DResource)) {}

CCloud3DResourceWindowUI::~CCloud3DResourceWindowUI() {
  // The routes back into the page are closed before its members go: running downloads, tickets
  // whose callbacks hold this, and the chapter subscription. One left open could call into a
  // deleted page.
  for (ERequest kind : {ERequest::kList, ERequest::kCategories, ERequest::kNextPage}) Cancel(kind);
  WithdrawReplyTickets(this);
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged,
                                        MakeEventDelegate(this, &CCloud3DResourceWindowUI::Refresh));
  // A grid never added to "content" is still the page's.
  if (m_grid && !m_grid->GetParent()) delete m_grid;
}

void CCloud3DResourceWindowUI::DoInit() {
  // The explorer attaches the page again when it moves it; it is built once.
  if (m_built) return;
  m_built = true;
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged,
                                      MakeEventDelegate(this, &CCloud3DResourceWindowUI::Refresh));
  m_guide = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(L"cloud3dguide"));
  // Looked up in the whole window and not under this page, so it can be missing; SetSeeMore tests
  // for that.
  m_seeMore = m_pManager ? m_pManager->FindControl(L"lay_see_more") : nullptr;
  if (m_guide) {
    m_guide->SetFixedHeight(kGuideHeight);
    m_guide->SetVisible(true);
  }
  if (auto* content = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(L"content"))) content->Add(m_grid);
  SetSeeMore(true);
  // Handlers already on the More button are dropped first, so that a click starts one request,
  // this page's.
  if (m_grid->content) {
    m_grid->content->OnMoreClick.Clear();
    m_grid->content->OnMoreClick += DuiLib::CDelegate(this, [this](void*) {
      RequestNextPage();
      return true;
    });
  }
  OnPostPaint += DuiLib::MakeDelegate(this, &CCloud3DResourceWindowUI::OnPagePainted);
  LoadCategories();
  RequestResources();
  // What Init asked for is this paint's catching up already.
  m_catchUp = false;
}

// A new chapter ends the category choice, because Query prefers a chosen code to the chapter. A
// hidden page sends nothing here; OnPagePainted compares chapters once the page is shown again.
bool CCloud3DResourceWindowUI::Refresh(SEventRecord*) {
  m_selectedCode.clear();
  if (m_categoriesLoaded) ResetAllCombos();
  if (IsVisible()) {
    if (!m_categoriesLoaded && !IsCategoryPending()) LoadCategories();
    RequestResources();
  }
  return true;
}

// Each kind of request has its own counter. The callback keeps the number it was issued with and
// drops the answer if the counter has moved on: with requests 4 and 5 sent, the answer to 4 finds
// 5 and is ignored. The returned task id is kept by the caller, where nonzero means pending.
uint32_t CCloud3DResourceWindowUI::Send(ERequest kind, const std::wstring& url,
                                        bool (CCloud3DResourceWindowUI::*answer)(const CDownloadResult&)) {
  const size_t slot = static_cast<size_t>(kind);
  const uint32_t serial = ++m_serial[slot];
  void* ticket = IssueReplyTicket(this, [this, slot, serial, answer](const CDownloadResult* reply) {
    if (!reply || serial != m_serial[slot]) return true;
    return (this->*answer)(*reply);
  });
  return ZVCloudDownload(url, TicketedCompletion(), ticket, true);
}

// Works with nothing pending too: the task id stays zero and only the serial moves, which is
// enough to shut out a late answer.
void CCloud3DResourceWindowUI::Cancel(ERequest kind) {
  uint32_t& task = kind == ERequest::kList ? m_listTask : kind == ERequest::kNextPage ? m_nextPageTask : m_categoryTask;
  if (task != 0) ZVCloudCancelDownload(task, nullptr, nullptr);
  task = 0;
  // An answer already on its way is for a request that is no longer the latest.
  ++m_serial[static_cast<size_t>(kind)];
}

// Leaves the page with no combos and no chosen category until the answer comes. The combos are
// removed now because their tags point into m_tree, which OnCategoriesReply replaces; m_combos and
// m_currentTop are emptied with them so that no stale pointer remains.
void CCloud3DResourceWindowUI::LoadCategories() {
  if (m_guide) {
    m_guide->RemoveAll();
    m_guide->SetVisible(true);
  }
  m_selectedCode.clear();
  m_combos.clear();
  m_currentTop = nullptr;
  Cancel(ERequest::kCategories);
  m_categoryTask = Send(ERequest::kCategories, BuildPFCategoryDataSearchUrl(L"", 0, kCategoryLimit),
                        &CCloud3DResourceWindowUI::OnCategoriesReply);
}

bool CCloud3DResourceWindowUI::OnCategoriesReply(const CDownloadResult& reply) {
  // Cleared before any test, so that a failed answer does not leave IsCategoryPending true and
  // block the next attempt.
  m_categoryTask = 0;
  if (reply.code != 0) {
    m_failed = true;
    ShowGridNetless();
    return true;
  }
  // A fresh tree for each answer, so nodes of an earlier one are never mixed in. An undecodable
  // answer also hides the combo block, while a failed download leaves the block as it is.
  m_tree = std::make_unique<C3DCategoryTree>();
  if (!reply.data || !Parse3DCategoryAnswer(reply.data, static_cast<int>(reply.length), m_tree.get())) {
    m_failed = true;
    if (m_guide) m_guide->SetVisible(false);
    ShowGridNetless();
    return true;
  }
  C3DCategoryNode* root = m_tree->Root();
  if (!root || !root->firstChild) {
    // An answer without a single category gives no combo to choose from.
    ShowToast(Text(kNoTreeText).c_str(), false, kToastMs);
    return true;
  }
  BuildCategoryCombos(root->firstChild);
  return true;
}

// Walks the top categories and fills rows from left to right. Nine categories give rows of 4, 4
// and 1, and a block height of 3 * 30 = 90. Without the guide container nothing is built.
void CCloud3DResourceWindowUI::BuildCategoryCombos(C3DCategoryNode* first) {
  m_combos.clear();
  if (!m_guide) return;
  int inRow = 0;
  int rows = 0;
  DuiLib::CHorizontalLayoutUI* row = nullptr;
  for (C3DCategoryNode* node = first; node; node = node->nextSibling) {
    auto* combo = new DuiLib::CComboUI;
    combo->SetText(node->title.c_str());
    combo->SetTag(reinterpret_cast<UINT_PTR>(node));
    combo->SetFixedWidth(kComboWidth);
    combo->SetFixedHeight(kRowHeight);
    combo->SetFont(120000);
    combo->SetTextColor(kDarkText);
    combo->OnEvent += DuiLib::MakeDelegate(this, &CCloud3DResourceWindowUI::OnComboEvent);
    combo->SetTextPadding(RECT{8, 1, 30, 1});
    combo->SetName(L"categoryCombo");
    combo->SetAttribute(L"itemhotimage", L"file='Options/combo_item_bk.png'");
    combo->SetDropBoxAttributeList(L"bordersize=\"1\" bordercolor=\"#FF76AA45\" bkcolor=\"#FFD2E0C6\"");
    combo->OnNotify += DuiLib::MakeDelegate(this, &CCloud3DResourceWindowUI::OnComboItemSelect);
    combo->SetAttribute(L"vscrollbar", L"true");
    combo->SetAttribute(L"itemtextpadding", L"8,1,1,1");
    combo->SetAttribute(L"itemhottextcolor", L"#FFFFFFFF");
    combo->SetAttribute(L"itemselectedbkcolor", L"#FFD2E0C6");
    combo->SetAttribute(L"itemhotbkcolor", L"#FF759C41");
    combo->SetNormalImage(kNormalImage);
    combo->SetHotImage(kHotImage);
    combo->SetPushedImage(kPushedImage);
    combo->SetAttribute(L"vscrollbarstyle", L"width=\"6\"");
    FillComboItems(*combo, *node);
    // Set only once a combo really exists. An answer without categories, or one that could not be
    // read, leaves it as it was, so a page that never had combos asks again on its next visible
    // chapter change or catch-up.
    m_categoriesLoaded = true;
    if (inRow == 0) {
      ++rows;
      combo->SetPadding(RECT{kFirstComboPadding, 0, 0, 0});
      row = new DuiLib::CHorizontalLayoutUI;
      row->SetFixedHeight(kRowHeight);
    }
    row->Add(combo);
    m_combos.push_back(combo);
    // A full row goes into the guide at once and the next combo starts another; a last row with
    // fewer than four is added after the loop.
    if (++inRow == kCombosARow) {
      m_guide->Add(row);
      row = nullptr;
      inRow = 0;
    }
  }
  if (row) m_guide->Add(row);
  m_guide->SetFixedHeight(kRowHeight * rows);
}

// The list is never empty. A category without children offers itself as its single item; otherwise
// a leading "all" item carries the parent node, so choosing it queries by the parent's code, and
// the children follow in tree order.
void CCloud3DResourceWindowUI::FillComboItems(DuiLib::CComboUI& combo, C3DCategoryNode& node) {
  const auto add = [&combo](const std::wstring& text, C3DCategoryNode* tag) {
    auto* item = new DuiLib::CListLabelElementUI;
    item->SetFixedHeight(kItemHeight);
    item->SetName(L"SubComboNode");
    item->SetText(text.c_str());
    item->SetTag(reinterpret_cast<UINT_PTR>(tag));
    combo.Add(item);
  };
  if (!node.firstChild) {
    add(node.title, &node);
    return;
  }
  add(Text(kAllItemText), &node);
  for (C3DCategoryNode* child = node.firstChild; child; child = child->nextSibling) add(child->title, child);
}

bool CCloud3DResourceWindowUI::OnComboItemSelect(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (!msg || msg->sType != L"itemselect") return true;
  auto* combo = dynamic_cast<DuiLib::CComboUI*>(msg->pSender);
  if (!combo) return true;
  m_currentTop = NodeOf(combo);
  combo->SetTextColor(kWhiteText);
  combo->SetNormalImage(kHotImage);
  // The code must be stored before RequestResources, which builds its query from it. If the
  // selected item cannot be found, the former code and list stay.
  if (C3DCategoryNode* chosen = NodeOf(combo->GetItemAt(combo->GetCurSel()))) {
    m_selectedCode = chosen->code;
    RequestResources();
  }
  ResetOtherCombos(combo);
  return true;
}

// Changes only the text colour; the matching backgrounds for hover and press were given to the
// combo as images when it was built.
bool CCloud3DResourceWindowUI::OnComboEvent(void* param) {
  auto* event = static_cast<DuiLib::TEventUI*>(param);
  auto* combo = event ? dynamic_cast<DuiLib::CComboUI*>(event->pSender) : nullptr;
  if (!combo) return false;
  if (event->Type == DuiLib::UIEVENT_MOUSELEAVE) {
    combo->SetTextColor(kDarkText);
  } else if (event->Type == DuiLib::UIEVENT_MOUSEENTER || event->Type == DuiLib::UIEVENT_BUTTONDOWN) {
    combo->SetTextColor(kWhiteText);
  }
  return true;
}

void CCloud3DResourceWindowUI::ShowComboAtRest(DuiLib::CComboUI& combo) {
  if (C3DCategoryNode* node = NodeOf(&combo)) combo.SetText(node->title.c_str());
  combo.SetTextColor(kDarkText);
  combo.SetNormalImage(kNormalImage);
}

// Only one category is queried at a time, so the other combos go back to showing their own titles,
// and their items are rebuilt from the nodes in their tags.
void CCloud3DResourceWindowUI::ResetOtherCombos(const DuiLib::CComboUI* chosen) {
  for (DuiLib::CComboUI* combo : m_combos) {
    if (combo == chosen) continue;
    ShowComboAtRest(*combo);
    combo->RemoveAll();
    if (C3DCategoryNode* node = NodeOf(combo)) FillComboItems(*combo, *node);
  }
}

void CCloud3DResourceWindowUI::ResetAllCombos() {
  for (DuiLib::CComboUI* combo : m_combos) {
    // The selection is cleared before the title is written, so the category's own title is what
    // the combo ends up showing.
    combo->SelectItem(-1);
    ShowComboAtRest(*combo);
  }
}

// Shared by the first page and the later ones, so both follow the same choice: the chosen
// category's code if there is one, otherwise the current chapter. The offset counts resources, not
// pages.
std::wstring CCloud3DResourceWindowUI::Query(int offset) const {
  if (!m_selectedCode.empty()) {
    return Build3DResourceQueryUrlByCategory(L"", L"", m_selectedCode, offset, kPageSize, 0, 0);
  }
  return Build3DResourceQueryUrl(GetCurrentChapterGuid(), L"", offset, kPageSize, 0, 0);
}

// Starts the list over: old cards and notices go at once, and the page counter returns to 1, the
// number of pages the grid will hold after the answer.
void CCloud3DResourceWindowUI::RequestResources() {
  m_page = 1;
  // Recorded only for chapter queries. OnPagePainted compares against it to avoid asking again for
  // a chapter already requested.
  if (m_selectedCode.empty()) m_lastChapter = GetCurrentChapterGuid();
  m_grid->ShowLoading();
  m_grid->ShowResless(false);
  if (m_grid->netless) m_grid->netless->SetVisible(false);
  if (m_grid->content) m_grid->content->RemoveAll();
  // Stops an older first page that is still loading; otherwise a slow answer for the previous
  // choice could fill the grid after the newer one.
  Cancel(ERequest::kList);
  m_listTask = Send(ERequest::kList, Query(0), &CCloud3DResourceWindowUI::OnResourcesReply);
}

bool CCloud3DResourceWindowUI::OnResourcesReply(const CDownloadResult& reply) {
  m_listTask = 0;
  m_grid->HideLoading();
  SetSeeMore(true);
  if (reply.code != 0) {
    m_list.reset();
    m_failed = true;
    SetSeeMore(false);
    ShowGridNetless();
    return true;
  }
  auto list = std::make_unique<CByteStream>(kListCapacity);
  // An answer that cannot be decoded is shown as "no resources" and announced with
  // kThreeDCountEvent, unlike a failed download, which shows the network notice.
  if (!reply.data || !Parse3DResourceList(reply.data, list.get(), static_cast<int>(reply.length))) {
    m_list.reset();
    m_failed = true;
    SetSeeMore(false);
    if (m_grid->content) m_grid->content->RemoveAll();
    m_grid->ShowResless(true);
    BroadcastEvent(kThreeDCountEvent, 0, 0);
    return true;
  }
  m_list = std::move(list);
  m_failed = false;
  m_list->position = 0;
  // The count is read ahead only to tell an empty list apart; the position is then set back to 0
  // because Arrange is given the stream from its start.
  const int count = m_list->ReadInt();
  if (m_grid->content) m_grid->content->RemoveAll();
  if (m_grid->netless) m_grid->netless->SetVisible(false);
  if (count <= 0) {
    m_grid->ShowResless(true);
    return true;
  }
  m_grid->ShowResless(false);
  m_list->position = 0;
  m_grid->Arrange(*m_list, kKindOf3D);
  // The total follows the last item in the stream, so this read depends on Arrange having stopped
  // exactly there.
  m_total = m_list->ReadInt();
  // With a total of 65, page 1 covers 30 and page 2 covers 60, so both offer More; page 3 reaches
  // 90 and does not.
  if (kPageSize * m_page < m_total) {
    if (m_grid->content) m_grid->content->AddMoreButton();
  } else {
    m_grid->RemoveMoreButton();
  }
  return true;
}

// One next page at a time, and only while the More box is there, so repeated clicks cannot fetch
// the same page twice. The offset is what is already shown: 30 after page 1, 60 after page 2.
void CCloud3DResourceWindowUI::RequestNextPage() {
  if (IsNextPagePending() || !m_grid->content || !m_grid->content->MoreContainer()) return;
  m_grid->content->StartLoading();
  m_grid->ShowResless(false);
  if (m_grid->netless) m_grid->netless->SetVisible(false);
  m_nextPageTask = Send(ERequest::kNextPage, Query(kPageSize * m_page), &CCloud3DResourceWindowUI::OnNextPageReply);
}

bool CCloud3DResourceWindowUI::OnNextPageReply(const CDownloadResult& reply) {
  m_nextPageTask = 0;
  SetSeeMore(true);
  int items = 0;
  if (reply.code != 0) {
    m_list.reset();
    m_failed = true;
  } else {
    auto list = std::make_unique<CByteStream>(kListCapacity);
    if (reply.data && Parse3DResourceList(reply.data, list.get(), static_cast<int>(reply.length))) {
      m_list = std::move(list);
      m_failed = false;
      m_list->position = 0;
      items = m_list->ReadInt();
      if (items > 0) {
        // The More box is taken out before the new cards are arranged, so it does not end up
        // between old and new ones. It comes back only if the total, known from the first page, is
        // not yet covered.
        m_grid->RemoveMoreButton();
        m_list->position = 0;
        m_grid->Arrange(*m_list, kKindOf3D);
        // Counted only once items have arrived. After a failed or empty answer the next click
        // therefore asks for the same offset again.
        ++m_page;
        if (kPageSize * m_page < m_total && m_grid->content) m_grid->content->AddMoreButton();
      }
    } else {
      m_failed = true;
    }
  }
  if (!m_grid->content) return true;
  // After a failure the box stays, stops its animation and gets its text back, so that the user
  // can try again; the cards already shown are kept.
  if (m_failed) {
    m_grid->content->StopLoading();
    m_grid->SetMoreButtonText();
  } else if (items <= 0) {
    // Nothing came: the box stays for another try and the page counter stays where it was.
    m_grid->RemoveMoreButton();
    m_grid->content->AddMoreButton();
    m_grid->content->StopLoading();
    ShowToast(Text(kNoMorePageText).c_str(), false, kToastMs);
  }
  return true;
}

bool CCloud3DResourceWindowUI::OnPagePainted(void*) {
  // Once per showing: the repaints of the page's own loading must not ask again.
  if (!m_catchUp || !IsVisible()) return true;
  m_catchUp = false;
  if (!m_categoriesLoaded && !IsCategoryPending()) LoadCategories();
  // With no category chosen and the chapter unchanged since the last chapter query, nothing is
  // asked. A chosen category is queried again at each catch-up.
  if (m_selectedCode.empty() && GetCurrentChapterGuid() == m_lastChapter) return true;
  RequestResources();
  return true;
}

void CCloud3DResourceWindowUI::ShowGridNetless() {
  if (m_grid->content) m_grid->content->RemoveAll();
  m_grid->ShowNetless();
  m_grid->ShowResless(false);
}

void CCloud3DResourceWindowUI::SetSeeMore(bool shown) {
  if (m_seeMore) m_seeMore->SetVisible(shown);
}

// ---- the teaser ----

namespace {

// Compared with the subject node's whole title. A match is extended by the suffix to form the
// search word, as 物理 becomes 物理通用; other subjects get the empty hint without a request.
constexpr const wchar_t* kTeaserSubjects[] = {L"语文", L"英语", L"物理", L"化学", L"数学", L"历史", L"地理", L"生物"};
constexpr const wchar_t* kGeneralSuffix = L"通用";
constexpr int kTeaserHintHeight = 170;
constexpr int kTeaserIconWidth = 185;
constexpr const wchar_t* kTeaserIcon = L"RightBar\\Explorer\\resless_icon_3d.png";
constexpr int kCardSides = 12;

// The engine is seeded on the first call and then carries on its sequence. SetRandomSource can
// replace this function with another source, for instance a predictable one.
unsigned DefaultRandom() {
  static std::mt19937 engine{std::random_device{}()};
  return static_cast<unsigned>(engine());
}

}  // namespace

CCloud3DResCommonWindowUI::CCloud3DResCommonWindowUI() : m_random(&DefaultRandom) {
  // Subscribed from construction, so a chapter change can come before DoInit has found the
  // controls; the loading methods therefore test each control pointer.
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged,
                                      MakeEventDelegate(this, &CCloud3DResCommonWindowUI::OnChapterChanged));
}

CCloud3DResCommonWindowUI::~CCloud3DResCommonWindowUI() {
  if (m_task != 0) ZVCloudCancelDownload(m_task, nullptr, nullptr);
  WithdrawReplyTickets(this);
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged,
                                        MakeEventDelegate(this, &CCloud3DResCommonWindowUI::OnChapterChanged));
}

void CCloud3DResCommonWindowUI::DoInit() {
  if (m_built) return;
  m_built = true;
  m_content = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(L"content"));
  m_loading = FindSubControl(L"loading");
  m_loadingGif = dynamic_cast<CGifAnimUI*>(FindSubControl(L"loadinggif"));
  m_netless = FindSubControl(L"netless");
  m_resless = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(L"resless"));
  m_reslessBlock = FindSubControl(L"resless_vlay");
  // Three language texts joined into one rich-text line, the middle one green and the outer two
  // grey.
  const std::wstring hint = L"{f 160000}{c #7F7F7F}" + Text(123009) + L"{/c}{c #6B8F2F}" + Text(123054) +
                            L"{/c}{c #7F7F7F}" + Text(123008) + L"{/c}{/f}";
  if (m_reslessBlock) m_reslessBlock->SetFixedHeight(kTeaserHintHeight);
  if (DuiLib::CControlUI* icon = FindSubControl(L"resless_icon")) {
    icon->SetBkImage(kTeaserIcon);
    icon->SetFixedWidth(kTeaserIconWidth);
  }
  if (DuiLib::CControlUI* text = m_resless ? m_resless->FindSubControl(L"resless_txt") : nullptr) {
    text->SetText(hint.c_str());
  }
  LoadResources();
}

bool CCloud3DResCommonWindowUI::OnChapterChanged(SEventRecord*) {
  if (IsVisible()) LoadResources();
  return true;
}

void CCloud3DResCommonWindowUI::StopLoading() {
  if (m_loading) m_loading->SetVisible(false);
  if (m_loadingGif && m_loadingGif->IsPlaying()) m_loadingGif->StopGif();
}

void CCloud3DResCommonWindowUI::ShowEmpty() {
  StopLoading();
  if (m_resless) m_resless->SetVisible(true);
  if (m_netless) m_netless->SetVisible(false);
}

// Shows the loading state first, then ends in one of three ways: the empty hint when the course
// path has no listed subject, a new draw from the kept list, or a request.
void CCloud3DResCommonWindowUI::LoadResources() {
  if (m_loading) m_loading->SetVisible(true);
  if (m_loadingGif) m_loadingGif->PlayGif();
  if (m_netless) m_netless->SetVisible(false);
  if (m_resless) m_resless->SetVisible(false);
  if (m_content) m_content->RemoveAll();
  CCategoryTree* tree = CCategoryTree::Existing();
  const CCategoryNode* node =
      tree ? tree->FindNodeByPath(tree->GetPhaseCode(), tree->GetGradeCode(), tree->GetSubjectCode(), L"", L"")
           : nullptr;
  if (!node || std::find(std::begin(kTeaserSubjects), std::end(kTeaserSubjects), node->title) ==
                   std::end(kTeaserSubjects)) {
    ShowEmpty();
    return;
  }
  const std::wstring word = node->title + kGeneralSuffix;
  if (word == m_lastWord && m_cached) {
    // The draw works on a copy because reading moves the stream's position; the kept list stays
    // ready for the next draw.
    CByteStream copy(kListCapacity);
    copy.Assign(*m_cached);
    ShowRandomResources(copy);
    return;
  }
  if (m_task != 0) ZVCloudCancelDownload(m_task, nullptr, nullptr);
  const uint32_t serial = ++m_serial;
  void* ticket = IssueReplyTicket(this, [this, serial](const CDownloadResult* reply) {
    if (!reply || serial != m_serial) return true;
    return OnResourcesReply(*reply);
  });
  m_task = ZVCloudDownload(Build3DResourceQueryUrl(L"", word, 0, kListLimit, 0, 0), TicketedCompletion(), ticket, true);
  m_lastWord = word;
}

bool CCloud3DResCommonWindowUI::OnResourcesReply(const CDownloadResult& reply) {
  m_task = 0;
  StopLoading();
  if (reply.code != 0) {
    // Without a kept list the test in LoadResources fails even for the same word, so a failed
    // subject is asked again the next time.
    m_cached.reset();
    if (m_netless) m_netless->SetVisible(true);
    if (m_resless) m_resless->SetVisible(false);
    return true;
  }
  auto list = std::make_unique<CByteStream>(kListCapacity);
  if (!reply.data || !Parse3DResourceList(reply.data, list.get(), static_cast<int>(reply.length))) {
    m_cached.reset();
    ShowEmpty();
    BroadcastEvent(kThreeDCountEvent, 0, 0);
    return true;
  }
  m_cached = std::make_unique<CByteStream>(kListCapacity);
  m_cached->Assign(*list);
  ShowRandomResources(*list);
  return true;
}

// Draws the run in one pass through the stream. Card lengths are not stored, so each entry must be
// read by a card's handler to find where the next begins, even if that card is not shown.
void CCloud3DResCommonWindowUI::ShowRandomResources(CByteStream& list) {
  if (m_content) m_content->RemoveAll();
  StopLoading();
  list.position = 0;
  // An integer takes four bytes; a shorter rest counts as 0 here and for the two fields of each
  // entry, so a cut-off list is not read past its end.
  const int count = list.size - list.position >= 4 ? list.ReadInt() : 0;
  if (count <= 0) {
    ShowEmpty();
    return;
  }
  if (m_resless) m_resless->SetVisible(false);
  // The run covers the indexes from last - 5 up to last - 1. With 20 items, a random 47 gives 7
  // and shows items 2 to 6; 43 gives 3, is raised to 5 and shows items 0 to 4. With only 3 items,
  // all three are shown.
  int last = static_cast<int>(m_random() % static_cast<unsigned>(count));
  if (last <= kShown) last = kShown;
  for (int index = 0; index < count && list.position < list.size; ++index) {
    const int form = list.size - list.position >= 4 ? list.ReadInt() : 0;
    const int status = list.size - list.position >= 4 ? list.ReadInt() : 0;
    CStyleItemUI* card = CreateResourceItem(-1, form == 1 ? 14 : 10, 0, status != 0);
    if (!card) break;
    card->SetPadding(RECT{kCardSides, 0, kCardSides, 0});
    const int start = list.position;
    if (IItemHandler* handler = card->GetHandler()) handler->ReadFrom(list);
    const bool shown = index >= last - kShown && index < last;
    // The content container takes over a shown card; one outside the run was needed only for
    // reading and is deleted here.
    if (shown && m_content) {
      m_content->Add(card);
    } else {
      delete card;
    }
    // A card that read nothing leaves the rest of the list where it cannot be found.
    if (list.position == start) break;
  }
}
