#include "resource/assets/interior_page.h"

#include "account/client/reply_tickets.h"
#include "account/school/select_school_area_dlg.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/more_button_layouts.h"
#include "cloud/cloud_request.h"
#include "cloud/download/cloud_download.h"
#include "cloud/lessons/vexa_lesson_list.h"
#include "cloud/lessons/vexa_lesson_paths.h"
#include "cloud/tree/content_source_request.h"
#include "cloud/tree/vexa_category_tree.h"
#include "core/stream/byte_stream.h"
#include "net/download_result.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window_placement.h"
#include "resource/card/card_factory.h"
#include "resource/card/item_handler.h"
#include "resource/card/style_item_ui.h"

namespace {

constexpr int kAllText = 9673;
constexpr size_t kListCapacity = 1024;
constexpr int kPopupGap = 3;

using Page = CCloudVRResource4InteriorWindowUI;

// The classify tree's groups: the top node's title, its caption's control and text id, its filter.
struct SClassifyGroup {
  const wchar_t* title;
  int caption;
  int text;
  Page::EFilter filter;
};
// Captions in the order of the house-type filters.
constexpr const wchar_t* kCaptionNames[] = {L"label_style", L"label_scene", L"label_space", L"label_bedroom",
                                            L"label_area"};
constexpr SClassifyGroup kClassifyGroups[] = {
    {L"styleList", 0, 240004, Page::kStyle},     {L"sceneList", 1, 240002, Page::kScene},
    {L"spaceList", 2, 240003, Page::kSpace},     {L"bedroomList", 3, 240001, Page::kBedroom},
    {L"areaList", 4, 240000, Page::kArea},
};

// The tab bar's background by tab: selected, and that tab under the mouse while the other is selected.
struct STabLook {
  const wchar_t* name;
  const wchar_t* selected;
  const wchar_t* hot;
  const wchar_t* other;
};
constexpr STabLook kTabLooks[] = {
    {L"HouseType", L"RightBar/HouseType_Selected.png", L"RightBar/HouseType_hot.png",
     L"RightBar/HomeFurnishing_Selected.png"},
    {L"HomeFurnishing", L"RightBar/HomeFurnishing_Selected.png", L"RightBar/HomeFurnishing_hot.png",
     L"RightBar/HouseType_Selected.png"},
};

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

bool IsHouseFilter(Page::EFilter filter) { return filter <= Page::kArea; }

}  // namespace

CCloudVRResource4InteriorWindowUI::CCloudVRResource4InteriorWindowUI() {
  m_filters = {{{L"StyleBtn", L"CSelectStyleDlg", nullptr, nullptr, false, {}},
                {L"SceneBtn", L"CSelectSceneDlg", nullptr, nullptr, false, {}},
                {L"SpaceBtn", L"CSelectSpaceDlg", nullptr, nullptr, false, {}},
                {L"BedroomBtn", L"CSelectBedroomDlg", nullptr, nullptr, false, {}},
                {L"AreaBtn", L"CSelectAreaDlg", nullptr, nullptr, false, {}},
                {L"mainCategoryBtn", L"CSelectMainCategoryDlg", nullptr, nullptr, false, {}},
                {L"category2Btn", L"CSelectCategory2Dlg", nullptr, nullptr, false, {}},
                {L"category3Btn", L"CSelectCategory3Dlg", nullptr, nullptr, false, {}}}};
}

CCloudVRResource4InteriorWindowUI::~CCloudVRResource4InteriorWindowUI() {
  for (EList list : {kHouseList, kHomeList}) CancelList(list);
  for (STree* tree : {&m_classify, &m_material}) {
    if (tree->task != 0) ZVCloudCancelDownload(tree->task, nullptr, nullptr);
  }
  WithdrawReplyTickets(this);
  for (SFilter& filter : m_filters) {
    if (filter.popup && IsWindow(filter.popup->GetHWND())) DestroyWindow(filter.popup->GetHWND());
    delete filter.popup;
    filter.popup = nullptr;
  }
}

void CCloudVRResource4InteriorWindowUI::DoInit() {
  // The explorer attaches the page again when it moves it; it is built once.
  if (m_built || !m_pManager) return;
  m_built = true;
  auto find = [this](const wchar_t* name) { return FindSubControl(name); };
  m_houseTab = dynamic_cast<DuiLib::COptionUI*>(find(L"HouseType"));
  m_homeTab = dynamic_cast<DuiLib::COptionUI*>(find(L"HomeFurnishing"));
  m_tabBar = find(L"VRType_Tab");
  for (DuiLib::COptionUI* tab : {m_houseTab, m_homeTab}) {
    if (tab) tab->OnNotify += DuiLib::MakeDelegate(this, &CCloudVRResource4InteriorWindowUI::OnTabNotify);
  }
  if (m_houseTab) m_houseTab->Selected(true);
  for (size_t i = 0; i < m_captions.size(); ++i) m_captions[i] = dynamic_cast<DuiLib::CLabelUI*>(find(kCaptionNames[i]));

  const HWND explorer = m_pManager->GetPaintWindow();
  for (size_t i = 0; i < m_filters.size(); ++i) {
    SFilter& filter = m_filters[i];
    const auto which = static_cast<EFilter>(i);
    filter.button = dynamic_cast<DuiLib::CButtonUI*>(find(filter.button_name));
    if (filter.button) filter.button->OnNotify += DuiLib::MakeDelegate(this, &CCloudVRResource4InteriorWindowUI::OnFilterClick);
    filter.popup = new CSelectSchoolAreaDlg;
    filter.popup->Create(explorer, filter.window_name, WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0);
    filter.popup->vrItemPicked += DuiLib::CDelegate(this, [this, which](void* keyword) {
      OnRowPicked(which, static_cast<DuiLib::CControlUI*>(keyword));
      return true;
    });
    filter.popup->focusLost += DuiLib::CDelegate(this, [this, which](void*) {
      OnPopupFocusLost(which);
      return true;
    });
  }

  const struct {
    EList list;
    const wchar_t* grid;
    const wchar_t* netless;
    const wchar_t* mask;
    const wchar_t* gif;
  } lists[] = {
      {kHouseList, L"houseType_searchContentList", L"houseList_netless", L"houseList_classify_mask", L"houseList_loading"},
      {kHomeList, L"homeFurnishing_searchContentList", L"homeList_netless", L"homeList_classify_mask",
       L"homeList_loading"},
  };
  for (const auto& row : lists) {
    SList& list = m_lists[row.list];
    list.grid = dynamic_cast<CTileWithButtonLayoutUI*>(find(row.grid));
    list.netless = find(row.netless);
    list.mask = find(row.mask);
    list.gif = dynamic_cast<CGifAnimUI*>(find(row.gif));
    if (!list.grid) continue;
    list.grid->SetInset(RECT{25, 0, 0, 0});
    list.grid->OnMoreClick.Clear();
    const EList which = row.list;
    list.grid->OnMoreClick += DuiLib::CDelegate(this, [this, which](void*) {
      RequestNextPage(which);
      return true;
    });
  }
  m_classify.mask = find(L"houseType_classify_mask");
  m_classify.gif = dynamic_cast<CGifAnimUI*>(find(L"houseType_loading"));
  m_material.mask = find(L"homeFurnishing_classify_mask");
  m_material.gif = dynamic_cast<CGifAnimUI*>(find(L"homeFurnishing_loading"));
  const struct {
    const wchar_t* name;
    void (CCloudVRResource4InteriorWindowUI::*load)();
  } reloads[] = {{L"house_refresh", &CCloudVRResource4InteriorWindowUI::LoadClassify},
                 {L"home_refresh", &CCloudVRResource4InteriorWindowUI::LoadMaterial}};
  for (const auto& reload : reloads) {
    if (DuiLib::CControlUI* button = find(reload.name)) {
      button->OnNotify += DuiLib::CDelegate(this, [this, load = reload.load](void* param) {
        if (static_cast<DuiLib::TNotifyUI*>(param)->sType == L"click") (this->*load)();
        return true;
      });
    }
  }
  LoadClassify();
  LoadMaterial();
}

// ---- requests

uint32_t CCloudVRResource4InteriorWindowUI::Send(uint32_t& serial, const std::wstring& path, Answer answer) {
  const uint32_t request = ++serial;
  void* ticket = IssueReplyTicket(this, [this, &serial, request, answer](const CDownloadResult* reply) {
    if (!reply || request != serial) return true;
    return (this->*answer)(*reply);
  });
  // The content source's own host: never the platform's key or the teacher's token.
  return ZVCloudVexaDownload(TicketedCompletion(), ticket, path, true);
}

void CCloudVRResource4InteriorWindowUI::ShowMask(DuiLib::CControlUI* mask, CGifAnimUI* gif, bool shown) {
  if (mask) mask->SetVisible(shown);
  if (!gif) return;
  if (shown) {
    gif->PlayGif();
  } else if (gif->IsPlaying()) {
    gif->StopGif();
  }
}

void CCloudVRResource4InteriorWindowUI::LoadTree(STree& tree, Answer answer, const std::wstring& path) {
  if (tree.task != 0) ZVCloudCancelDownload(tree.task, nullptr, nullptr);
  ShowMask(tree.mask, tree.gif, true);
  tree.task = Send(tree.serial, path, answer);
  if (tree.task == 0) ShowMask(tree.mask, tree.gif, false);
}

void CCloudVRResource4InteriorWindowUI::LoadClassify() {
  LoadTree(m_classify, &CCloudVRResource4InteriorWindowUI::OnClassifyReply, GetVexaClassifyIndexPath());
}

void CCloudVRResource4InteriorWindowUI::LoadMaterial() {
  LoadTree(m_material, &CCloudVRResource4InteriorWindowUI::OnMaterialReply, GetVexaMaterialIndexPath());
}

void CCloudVRResource4InteriorWindowUI::CancelList(EList which) {
  SList& list = m_lists[which];
  if (list.task != 0) ZVCloudCancelDownload(list.task, nullptr, nullptr);
  list.task = 0;
  // An answer already on its way is for a request that is no longer the latest.
  ++list.serial;
}

std::wstring CCloudVRResource4InteriorWindowUI::HouseQuery(int start) const {
  return BuildVexaClassifySearchUrl(m_filters[kStyle].value, m_filters[kScene].value, m_filters[kSpace].value,
                                    m_filters[kBedroom].value, m_filters[kArea].value, start, kPageSize);
}

std::wstring CCloudVRResource4InteriorWindowUI::HomeQuery(int start) const {
  return BuildVexaMaterialSearchUrl(m_filters[kMainCategory].value, m_filters[kCategory2].value,
                                    m_filters[kCategory3].value, start, kPageSize);
}

void CCloudVRResource4InteriorWindowUI::StartList(EList which, const std::wstring& path) {
  SList& list = m_lists[which];
  if (list.netless) list.netless->SetVisible(false);
  list.page = 1;
  CancelList(which);
  ShowMask(list.mask, list.gif, true);
  list.task = Send(list.serial, path,
                   which == kHouseList ? &CCloudVRResource4InteriorWindowUI::OnHouseTypesReply
                                       : &CCloudVRResource4InteriorWindowUI::OnHomeFurnishingsReply);
  if (list.task == 0) ShowMask(list.mask, list.gif, false);
}

void CCloudVRResource4InteriorWindowUI::SearchHouseTypes() { StartList(kHouseList, HouseQuery(0)); }

void CCloudVRResource4InteriorWindowUI::SearchHomeFurnishings(const std::wstring& cid0, const std::wstring& cid1,
                                                              const std::wstring& cid2) {
  m_filters[kMainCategory].value = cid0;
  m_filters[kCategory2].value = cid1;
  m_filters[kCategory3].value = cid2;
  StartList(kHomeList, HomeQuery(0));
}

void CCloudVRResource4InteriorWindowUI::RequestNextHouseTypes() { RequestNextPage(kHouseList); }
void CCloudVRResource4InteriorWindowUI::RequestNextHomeFurnishings() { RequestNextPage(kHomeList); }

void CCloudVRResource4InteriorWindowUI::RequestNextPage(EList which) {
  SList& list = m_lists[which];
  const int start = kPageSize * list.page;
  CancelList(which);
  if (list.grid) list.grid->StartLoading();
  list.task = Send(list.serial, which == kHouseList ? HouseQuery(start) : HomeQuery(start),
                   which == kHouseList ? &CCloudVRResource4InteriorWindowUI::OnNextHouseTypesReply
                                       : &CCloudVRResource4InteriorWindowUI::OnNextHomeFurnishingsReply);
  if (list.task == 0 && list.grid) list.grid->StopLoading();
}

// ---- answers

bool CCloudVRResource4InteriorWindowUI::OnClassifyReply(const CDownloadResult& reply) {
  m_classify.task = 0;
  ShowMask(m_classify.mask, m_classify.gif, false);
  auto tree = std::make_unique<CVexaCategoryTree>();
  if (reply.code != 0 || !ParseVexaClassifyAnswer(reply.data, reply.length, *tree) || !tree->Root()) {
    if (m_lists[kHouseList].netless) m_lists[kHouseList].netless->SetVisible(true);
    return true;
  }
  // A tree answered again replaces the rows the last one gave.
  m_classify.tree = std::move(tree);
  for (EFilter filter : {kStyle, kScene, kSpace, kBedroom, kArea}) {
    if (CSelectSchoolAreaDlg* popup = m_filters[filter].popup) {
      popup->RemoveAll();
      popup->AddKeyValueItem(L"", Text(kAllText));
    }
  }
  for (const CVexaTreeNode* group = m_classify.tree->Root()->firstChild; group; group = group->nextSibling) {
    for (const SClassifyGroup& known : kClassifyGroups) {
      if (group->title != known.title) continue;
      if (DuiLib::CLabelUI* caption = m_captions[known.caption]) caption->SetText(Text(known.text).c_str());
      CSelectSchoolAreaDlg* popup = m_filters[known.filter].popup;
      for (const CVexaTreeNode* child = group->firstChild; child && popup; child = child->nextSibling) {
        popup->AddKeyValueItem(child->code, child->title);
      }
    }
  }
  SearchHouseTypes();
  return true;
}

bool CCloudVRResource4InteriorWindowUI::OnMaterialReply(const CDownloadResult& reply) {
  m_material.task = 0;
  ShowMask(m_material.mask, m_material.gif, false);
  auto tree = std::make_unique<CVexaCategoryTree>();
  if (reply.code != 0 || !ParseVexaMaterialAnswer(reply.data, reply.length, *tree) || !tree->Root()) {
    if (m_lists[kHomeList].netless) m_lists[kHomeList].netless->SetVisible(true);
    return true;
  }
  // The rows and the chosen categories of the old tree go with it.
  m_mainCategory = nullptr;
  m_secondCategory = nullptr;
  m_rowNodes.clear();
  m_material.tree = std::move(tree);
  FillCategoryPopup(kMainCategory, m_material.tree->Root());
  for (EFilter lower : {kCategory2, kCategory3}) {
    if (DuiLib::CButtonUI* button = m_filters[lower].button) {
      button->SetEnabled(false);
      SetAllText(button);
    }
  }
  if (DuiLib::CButtonUI* main = m_filters[kMainCategory].button) SetAllText(main);
  SearchHomeFurnishings(L"", L"", L"");
  return true;
}

void CCloudVRResource4InteriorWindowUI::AddLessonCards(EList which, CByteStream& lessons, int count) {
  SList& list = m_lists[which];
  for (int i = 0; i < count && list.grid; ++i) {
    // A count above the lessons written ends at the end of the bytes.
    if (lessons.position >= lessons.size) break;
    CStyleItemUI* card = CreateResourceItem(-1, kLessonKind, 0, true);
    if (!card) break;
    IItemHandler* handler = card->GetHandler();
    const int start = lessons.position;
    if (handler) handler->ReadFrom(lessons);
    list.grid->Add(card);
    if (!handler || lessons.position <= start) break;
  }
}

void CCloudVRResource4InteriorWindowUI::ShowMoreButton(EList which) {
  SList& list = m_lists[which];
  if (!list.grid) return;
  if (kPageSize * static_cast<int64_t>(list.page) < list.total) {
    list.grid->AddMoreButton();
  } else if (DuiLib::CContainerUI* more = list.grid->MoreContainer()) {
    list.grid->Remove(more);
  }
}

bool CCloudVRResource4InteriorWindowUI::OnFirstPageReply(EList which, const CDownloadResult& reply) {
  SList& list = m_lists[which];
  list.task = 0;
  ShowMask(list.mask, list.gif, false);
  CByteStream lessons(kListCapacity);
  if (reply.code != 0 || !ParseVexaLessonList(lessons, reply.data, reply.length)) {
    // The cards of the last answer stay under the netless state until one replaces them.
    if (list.netless) list.netless->SetVisible(true);
  } else {
    if (list.grid) list.grid->RemoveAll();
    lessons.position = 0;
    const int count = lessons.ReadInt();
    if (count > 0) {
      AddLessonCards(which, lessons, count);
      list.total = lessons.position + 4 <= lessons.size ? lessons.ReadInt() : 0;
      ShowMoreButton(which);
    }
  }
  if (which == kHomeList) SetCategoryButtonsAfterAnswer();
  return true;
}

bool CCloudVRResource4InteriorWindowUI::OnNextPageReply(EList which, const CDownloadResult& reply) {
  SList& list = m_lists[which];
  list.task = 0;
  // A page that fails or brings nothing leaves the list as it was, its more
  // button back in place of the turning wheel so that it can be asked again.
  const auto keep = [&list] {
    if (list.grid) list.grid->StopLoading();
  };
  if (reply.code != 0) {
    keep();
    return false;
  }
  CByteStream lessons(kListCapacity);
  if (!ParseVexaSearchLessonList(lessons, reply.data, reply.length)) {
    keep();
    return true;
  }
  lessons.position = 0;
  const int count = lessons.ReadInt();
  // A count with no lessons behind it (the total said 0) is an empty page too.
  if (count < 1 || lessons.position >= lessons.size) {
    keep();
    return true;
  }
  if (list.grid) {
    if (DuiLib::CContainerUI* more = list.grid->MoreContainer()) list.grid->Remove(more);
  }
  AddLessonCards(which, lessons, count);
  ++list.page;
  ShowMoreButton(which);
  return true;
}

void CCloudVRResource4InteriorWindowUI::SetCategoryButtonsAfterAnswer() {
  const std::wstring& cid0 = m_filters[kMainCategory].value;
  const std::wstring& cid1 = m_filters[kCategory2].value;
  const std::wstring& cid2 = m_filters[kCategory3].value;
  DuiLib::CButtonUI* second = m_filters[kCategory2].button;
  DuiLib::CButtonUI* third = m_filters[kCategory3].button;
  if (!second || !third) return;
  if (!cid0.empty() && cid1.empty()) {
    second->SetEnabled(true);
    SetAllText(second);
    third->SetEnabled(false);
    SetAllText(third);
  } else if (!cid0.empty() && !cid1.empty() && cid2.empty()) {
    third->SetEnabled(true);
    SetAllText(third);
  }
}

// ---- the tabs, the filter buttons and their pop-ups

bool CCloudVRResource4InteriorWindowUI::OnTabNotify(void* param) {
  auto& msg = *static_cast<DuiLib::TNotifyUI*>(param);
  auto* option = dynamic_cast<DuiLib::COptionUI*>(msg.pSender);
  if (!option || !m_tabBar) return true;
  for (const STabLook& look : kTabLooks) {
    if (option->GetName() != look.name) continue;
    if (msg.sType == L"click") {
      m_tabBar->SetBkImage(look.selected);
    } else if (msg.sType == L"mouseenter" && !option->IsSelected()) {
      m_tabBar->SetBkImage(look.hot);
    } else if (msg.sType == L"mouseleave" && !option->IsSelected()) {
      m_tabBar->SetBkImage(look.other);
    }
  }
  return true;
}

void CCloudVRResource4InteriorWindowUI::SetAllText(DuiLib::CButtonUI* button) {
  const std::wstring all = Text(kAllText);
  button->SetText(all.c_str());
  button->SetToolTip(all.c_str());
}

bool CCloudVRResource4InteriorWindowUI::OnFilterClick(void* param) {
  auto& msg = *static_cast<DuiLib::TNotifyUI*>(param);
  if (msg.sType != L"click") return true;
  for (size_t i = 0; i < m_filters.size(); ++i) {
    if (m_filters[i].button != msg.pSender) continue;
    const auto filter = static_cast<EFilter>(i);
    if (m_filters[i].open) {
      ClosePopup(filter);
      return true;
    }
    if (filter == kCategory2) FillCategoryPopup(kCategory2, m_mainCategory);
    if (filter == kCategory3) FillCategoryPopup(kCategory3, m_secondCategory);
    PlacePopup(filter);
    return true;
  }
  return true;
}

void CCloudVRResource4InteriorWindowUI::PlacePopup(EFilter filter) {
  SFilter& entry = m_filters[filter];
  if (!entry.popup || !entry.button || !m_pManager) return;
  RECT window{};
  GetWindowRect(m_pManager->GetPaintWindow(), &window);
  const RECT button = entry.button->GetPos();
  const SIZE size = IsHouseFilter(filter) ? kHouseFilterSize : kCategoryFilterSize;
  SetWindowPos(entry.popup->GetHWND(), nullptr, window.left + button.left, window.top + button.bottom + kPopupGap,
               size.cx, size.cy, SWP_NOACTIVATE | SWP_NOZORDER);
  entry.popup->ShowWindow(true, true);
  entry.open = true;
}

void CCloudVRResource4InteriorWindowUI::ClosePopup(EFilter filter) {
  SFilter& entry = m_filters[filter];
  if (entry.popup) entry.popup->ShowWindow(false, true);
  entry.open = false;
}

void CCloudVRResource4InteriorWindowUI::OnPopupFocusLost(EFilter filter) {
  SFilter& entry = m_filters[filter];
  if (!entry.button || !m_pManager) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(m_pManager->GetPaintWindow(), &cursor);
  const RECT button = entry.button->GetPos();
  const bool onButton =
      cursor.x >= button.left && cursor.x < button.right && cursor.y >= button.top && cursor.y < button.bottom;
  // On its button the button's own click closes it.
  if (onButton) return;
  entry.open = false;
  if (entry.popup) entry.popup->ShowWindow(false, false);
}

int CCloudVRResource4InteriorWindowUI::TagOf(const CVexaTreeNode* node) {
  m_rowNodes.push_back(node);
  return static_cast<int>(m_rowNodes.size());
}

const CVexaTreeNode* CCloudVRResource4InteriorWindowUI::NodeOfTag(int tag) const {
  return tag >= 1 && static_cast<size_t>(tag) <= m_rowNodes.size() ? m_rowNodes[static_cast<size_t>(tag) - 1] : nullptr;
}

void CCloudVRResource4InteriorWindowUI::FillCategoryPopup(EFilter filter, const CVexaTreeNode* node) {
  CSelectSchoolAreaDlg* popup = m_filters[filter].popup;
  if (!popup || !node) return;
  popup->RemoveAll();
  popup->AddKeywordItem(0, Text(kAllText));
  for (const CVexaTreeNode* child = node->firstChild; child; child = child->nextSibling) {
    popup->AddKeywordItem(TagOf(child), child->title);
  }
}

void CCloudVRResource4InteriorWindowUI::ChooseRow(EFilter filter, int row) {
  CSelectSchoolAreaDlg* popup = m_filters[filter].popup;
  auto* container = popup ? dynamic_cast<DuiLib::CContainerUI*>(popup->RowAt(row)) : nullptr;
  if (container) OnRowPicked(filter, container->FindSubControl(L"keyword"));
}

void CCloudVRResource4InteriorWindowUI::OnRowPicked(EFilter filter, DuiLib::CControlUI* keyword) {
  if (!keyword) return;
  SFilter& entry = m_filters[filter];
  const std::wstring text = keyword->GetText().GetData();
  if (entry.button) {
    entry.button->SetText(text.c_str());
    entry.button->SetToolTip(text.c_str());
  }
  ClosePopup(filter);
  if (IsHouseFilter(filter)) {
    // The all row carries an empty value.
    entry.value = keyword->GetUserData().GetData();
    m_lists[kHouseList].page = 1;
    SearchHouseTypes();
    return;
  }
  ChooseCategory(filter, NodeOfTag(static_cast<int>(keyword->GetTag())));
}

void CCloudVRResource4InteriorWindowUI::ChooseCategory(EFilter filter, const CVexaTreeNode* node) {
  // The all row has no node behind it.
  const std::wstring code = node ? node->code : std::wstring();
  std::wstring cid0 = m_filters[kMainCategory].value;
  std::wstring cid1 = m_filters[kCategory2].value;
  std::wstring cid2;
  if (filter == kMainCategory) {
    cid0 = code;
    cid1.clear();
    if (node) m_mainCategory = node;
  } else if (filter == kCategory2) {
    cid1 = code;
    if (node) m_secondCategory = node;
  } else {
    cid2 = code;
  }
  const EFilter lower[] = {kCategory2, kCategory3};
  for (EFilter below : lower) {
    if (below <= filter) continue;
    if (DuiLib::CButtonUI* button = m_filters[below].button) {
      button->SetEnabled(false);
      SetAllText(button);
    }
  }
  m_lists[kHomeList].page = 1;
  SearchHomeFurnishings(cid0, cid1, cid2);
}
