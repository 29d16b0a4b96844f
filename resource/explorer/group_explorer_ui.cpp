/*
 * Runs a panel that lists resource cards by category, filling it from byte streams. FillCards
 * serves whole categories and ShowCloudList serves paged lists; both read each entry's head from
 * the stream, choose a factory kind and hand the same stream to the new card. Old-style cards are
 * built from skin files instead, with CreateControl called back for the class names in them. The
 * code in m_currentCategory is shared by nearly all of this: it picks the card class, detects a
 * repeated request and selects the empty-state look, so it has to be set before cards are built.
 */
#include "resource/explorer/group_explorer_ui.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "account/login/login_pane_factory.h"
#include "account/school/select_school_window_ui.h"
#include "app/controls/control_factory.h"
#include "app/controls/item_page_ui.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/slider_tab_layout.h"
#include "app/services/explorer_neighbours.h"
#include "app/skin/panel_inner_dlg.h"
#include "core/events/event_bus.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/mfc/wnd.h"
#include "platform/win/window.h"
#include "resource/card/card_factory.h"
#include "resource/card/skin/cloud_item_ui.h"
#include "resource/card/skin/course_item_ui.h"
#include "resource/card/skin/local_course_item_ui.h"
#include "resource/card/skin/local_exe_item_ui.h"
#include "resource/card/skin/local_item_ui.h"
#include "resource/card/skin/local_media_items.h"
#include "resource/card/skin/local_question_item_ui.h"
#include "resource/card/skin/media_item_ui.h"
#include "resource/card/skin/question_item_ui.h"
#include "resource/card/skin/resource_3d_item_ui.h"
#include "resource/card/skin/zvp_course_item_ui.h"
#include "resource/card/variant_cards.h"
#include "resource/explorer/explorer_pages.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/explorer/list_entry_kinds.h"
#include "resource/explorer/resless_looks.h"
#include "resource/explorer/tab_layout_local_page_ui.h"
#include "resource/listbar/menu_ui.h"

namespace {

constexpr const wchar_t* kReslessSkin = L"RightBar\\Explorer\\ResourceExplorer_ReslessStyle.xml";
constexpr const wchar_t* kCloudCardSkin = L"RightBar\\Item\\ResourceItem.xml";

// Gives each card class a plain function with one common signature, so the tables below can hold
// them as pointers. The class must be default constructible, and the caller owns the new object.
template <typename T>
DuiLib::CControlUI* Make() {
  return new T;
}

// Either code selects the class. A class with a single code repeats it in both places, as in {9,
// 9}, so the second slot never holds a stray value that could match.
struct SCardClass {
  int codes[2];
  DuiLib::CControlUI* (*make)();
};

// Old-family cloud cards by category (cloud and cloud-drive codes).
const SCardClass kCloudCardClasses[] = {
    {{1, 102}, Make<CCourseItemUI>},   {{2, 103}, Make<CVideoItemUI>},
    {{3, 104}, Make<CPhotoItemUI>},    {{4, 105}, Make<CFlashItemUI>},
    {{5, 106}, Make<CMusicItemUI>},    {{6, 107}, Make<CQuestionItemUI>},
    {{7, 108}, Make<CCoursewareObjectsItemUI>}, {{9, 9}, Make<CZvpCourseItemUI>},
    {{10, 10}, Make<C3DResourceItemUI>}, {{11, 11}, Make<CZvpxCourseItemUI>},
};

// Local cards by file type: presentations (either kind of presentation
// file), media, the two kinds of question folder and VR packages.
const SCardClass kLocalCardClasses[] = {
    {{50001, 50009}, Make<CLocalCourseItemUI>},
    {{50002, 50002}, Make<CLocalVideoItemUI>},
    {{50003, 50003}, Make<CLocalPhotoItemUI>},
    {{50004, 50004}, Make<CLocalFlashItemUI>},
    {{50005, 50005}, Make<CLocalMusicItemUI>},
    {{50006, 50006}, Make<CLocalQuestionItemUI>},
    {{50007, 50007}, Make<CLocalInteractiveQuestionItemUI>},
    {{50008, 50008}, Make<CLocalExeItemUI>},
};

// Scans in table order and returns a new control owned by the caller, or null when no row carries
// the code. In the cloud table, 104 matches the row {3, 104} and makes a CPhotoItemUI.
DuiLib::CControlUI* MakeByCode(const SCardClass* begin, const SCardClass* end, int code) {
  const SCardClass* found =
      std::find_if(begin, end, [code](const SCardClass& c) { return c.codes[0] == code || c.codes[1] == code; });
  return found == end ? nullptr : found->make();
}

// Kinds the card factory builds a new-style card for in a category list.
bool IsFactoryKind(int kind) {
  return (kind >= 1 && kind <= 12) || kind == 14 || kind == 15 || kind == 21 || kind == 22 ||
         (kind >= 102 && kind <= 108);
}

// Kinds a paged cloud list makes cards for; other entries are skipped.
bool IsCloudPageKind(int kind) {
  static const int kOthers[] = {14, 15, 18, 21, 22, 23, 152, 157, 158, 159, 161, 165, 166};
  return (kind >= 1 && kind <= 12) || (kind >= 102 && kind <= 108) ||
         std::find(std::begin(kOthers), std::end(kOthers), kind) != std::end(kOthers);
}

bool HasSeeMoreBar(int category) {
  static const int kCategories[] = {12, 152, 157, 158, 159, 161, 164};
  return std::find(std::begin(kCategories), std::end(kCategories), category) != std::end(kCategories);
}

// Kinds whose cards AddFactoryCard leaves without side padding.
bool IsCourseList(int factoryKind) { return factoryKind == 1 || factoryKind == 8 || factoryKind == 102; }

// The base kind of a paged cloud list's category.
int CloudPageKind(int category) {
  // Categories not named here are their own base kind. For example 152 is laid out as kind 1,
  // while 159 stays 159.
  switch (category) {
    case 152: return 1;
    case 157: return 6;
    case 158: return 7;
    case 166: return 18;
    default: return category;
  }
}

}  // namespace

CGroupExplorerUI* CGroupExplorerUI::GetInstance() {
  static auto* panel = new CGroupExplorerUI;  // its window may outlive static destruction
  return panel;
}

// Subscribes the handlers of the CardEvents table. The destructor walks the same table, so an
// entry added there is covered at both ends.
CGroupExplorerUI::CGroupExplorerUI() {
  for (const auto& [event, handler] : CardEvents()) {
    CEventBus::GetInstance()->Subscribe(event, MakeEventDelegate(this, handler));
  }
}

CGroupExplorerUI::~CGroupExplorerUI() {
  for (const auto& [event, handler] : CardEvents()) {
    CEventBus::GetInstance()->Unsubscribe(event, MakeEventDelegate(this, handler));
  }
}

void CGroupExplorerUI::InitWindow() {
  CResourceExplorerUI::InitWindow();
  CreateQuestionWindow();
  m_pResless = dynamic_cast<DuiLib::CContainerUI*>(Build(kReslessSkin));
  auto* resourceLay = dynamic_cast<DuiLib::CContainerUI*>(Find(L"resource_lay"));
  if (m_pResless && resourceLay) {
    resourceLay->AddAt(m_pResless, 0);
    m_pResless->SetVisible(false);
  } else {
    // Without a parent to own it, the built panel is freed here. The null left behind is what
    // ShowReslessState and the other users test for.
    delete m_pResless;
    m_pResless = nullptr;
  }
  if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(Find(L"pptbackground_resless_label"))) {
    label->SetShowHtml(true);
    label->SetText(ReslessSentence(DuiLib::CLanguage::GetText(124027).Str()).c_str());
  }
}

// Keeps one builder per skin file. The first call loads the file, and later calls create from the
// loaded builder, which matters when a list makes many cards from one skin. Passing this routes
// custom class names back to CreateControl. The caller owns the result until it is added to a
// container.
DuiLib::CControlUI* CGroupExplorerUI::Build(const wchar_t* skinFile) {
  std::unique_ptr<DuiLib::CDialogBuilder>& builder = m_builders[skinFile];
  if (!builder) builder = std::make_unique<DuiLib::CDialogBuilder>();
  return builder->IsLoaded() ? builder->Create(this, &m_PaintManager)
                             : builder->Create(skinFile, nullptr, this, &m_PaintManager);
}

// Called back while a skin is being built. The two card names return directly, so a code outside
// their tables yields null and does not fall through to the base class. The tab page names also
// store the new page in a member, which then points to the latest one built.
DuiLib::CControlUI* CGroupExplorerUI::CreateControl(const wchar_t* className) {
  if (std::wcscmp(className, L"ResourceItem") == 0) return CreateCloudCard();
  if (std::wcscmp(className, L"LocalItem") == 0) return CreateLocalCard();
  if (std::wcscmp(className, L"TileWithButtonLayout") == 0) return new CTileWithButtonLayoutUI;
  if (std::wcscmp(className, L"TabLayoutCloudPage") == 0) return m_pCloudTabPage = new CTabLayoutPageUI;
  if (std::wcscmp(className, L"TabLayoutLocalPage") == 0) return m_pLocalTabPage = new CTabLayoutLocalPageUI;
  if (std::wcscmp(className, L"SelectSchoolWindowUI") == 0) return new CSelectSchoolWindowUI;
  if (DuiLib::CControlUI* pane = CreateLoginPane(className)) return pane;
  if (DuiLib::CControlUI* page = CreateExplorerPage(className)) return page;
  return CResourceExplorerUI::CreateControl(className);
}

DuiLib::CControlUI* CGroupExplorerUI::CreateCloudCard() {
  return MakeByCode(std::begin(kCloudCardClasses), std::end(kCloudCardClasses), m_currentCategory);
}

// Depends on m_itemType at the moment the skin is built, so that field must already hold the file
// type of the card being made.
DuiLib::CControlUI* CGroupExplorerUI::CreateLocalCard() {
  return MakeByCode(std::begin(kLocalCardClasses), std::end(kLocalCardClasses), m_itemType);
}

// The packing state is updated and the event sent before the window itself changes, and this
// happens for hiding as well as showing. Hiding also takes the item explorer down with the panel.
void CGroupExplorerUI::ShowWindow(bool show, bool takeFocus) {
  ICoursePackingState& packing = CoursePackingStateSlot::Get();
  if (packing.Exists()) {
    if (packing.StateCode() == kPackingFromPanel) {
      packing.SetExplorerShown(false);
    } else {
      packing.SetStateCode(0);
      packing.SetExplorerShown(true);
    }
  }
  BroadcastEvent(kGroupExplorerShownEvent, show ? 1 : 0, 0);
  CResourceExplorerUI::ShowWindow(show, takeFocus);
  if (!show) CItemExplorerUI::GetInstance()->ShowWindow(false, true);
}

void CGroupExplorerUI::SetNetlessVisible(bool netless) {
  SetNetless(netless);
  if (!netless) return;
  SetAcceptFiles(false);
  // Zero makes the next FillCards call for the earlier category count as a new one. Otherwise a
  // category below 51 would be taken for a repeat and not be filled.
  m_currentCategory = 0;
  if (HWND items = CItemExplorerUI::GetInstance()->GetHWND()) ::PostMessage(items, kHideExplorerMessage, 0, 0);
  if (m_pResless) m_pResless->SetVisible(false);
}

void CGroupExplorerUI::SetPanelWidth(int width) {
  if (!m_hWnd) return;
  // FromHandle can return a temporary plain CWnd for a handle MFC has no object for; the cast then
  // gives null and the width is left alone.
  if (auto* dialog = dynamic_cast<CPanelInnerDlg*>(CWnd::FromHandle(m_hWnd))) dialog->SetWidth(width);
}

void CGroupExplorerUI::SetAcceptFiles(bool accept) {
  if (!m_hWnd) return;
  // Reads the current style first so that only the file-drop bit changes and the other extended
  // styles stay as they are.
  LONG style = GetWindowLong(m_hWnd, GWL_EXSTYLE);
  style = accept ? (style | WS_EX_ACCEPTFILES) : (style & ~static_cast<LONG>(WS_EX_ACCEPTFILES));
  SetWindowLong(m_hWnd, GWL_EXSTYLE, style);
}

void CGroupExplorerUI::ShowControl(const wchar_t* name, bool show) {
  if (DuiLib::CControlUI* control = Find(name)) control->SetVisible(show);
}

// Shows a whole category. Order matters: a negative category only resets the tab and sort bar, a
// running import of the same category is kept, a repeated cloud category is not refilled, and only
// then is the old content cleared. Codes 51 to 61 go to the local path and the remaining ones to
// FillCloudCategory. A nonzero noAutoClick selects the first card without sending its click.
void CGroupExplorerUI::FillCards(int category, CByteStream* list, void* extra, int noAutoClick) {
  ShowControl(L"lay_sort", false);
  m_pLastCloudList = nullptr;
  if (m_pTabLayout) m_pTabLayout->SelectItem(kResultListPage);
  if (category < 0) return;
  ShowControl(L"lay_see_more", HasSeeMoreBar(category));
  SetAcceptFiles(category >= 51 && category <= 60);
  ForgetImportView();
  // A second showing of the category an import fills keeps its progress.
  if (IsImporting() && category == m_currentCategory && category >= 51 && category <= 61) {
    ShowWindow(true, true);
    return;
  }
  StopImport();
  // Local categories 51 to 61 and cloud-drive categories above 101 are not caught here, so showing
  // them again rebuilds their cards.
  if (category == m_currentCategory && (category < 51 || category == 100)) {
    StopLoading();
    if (!IsShown()) ShowWindow(true, true);
    if ((category == 1 || category == 8 || category == 102) && m_pContent && m_pContent->GetCount() > 0) {
      if (m_pNetless) m_pNetless->SetVisible(false);
      SelectFirstCard(!noAutoClick);
    }
    return;
  }
  // Must be set before any card is built, because CreateCloudCard looks its class up by this
  // value.
  m_currentCategory = category;
  const bool cloudDrive = category > 101;
  const bool templates = category == 8;
  // Folds related categories onto one kind: 102 becomes 1, 105 becomes 4, template category 8
  // becomes 1, and 5 stays 5. Category 100 becomes 0, which the next test treats as having nothing
  // to load. Local codes such as 52 exceed 27 and take that same branch.
  int workingKind = category == 100 ? 0 : cloudDrive ? category - 101 : templates ? 1 : category;
  if (workingKind > 27 || workingKind == 0) {
    if (m_pNetless) m_pNetless->SetVisible(false);
    if (m_pResless) m_pResless->SetVisible(false);
    StopLoading();
  } else if (m_bNetless && !list) {
    if (m_pNetless) m_pNetless->SetVisible(true);
  } else if (m_bLoading) {
    StartLoading();
  }
  if (CItemExplorerUI::GetInstance()->IsShown()) CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  // The pager's pages were in the list: the pager goes with them.
  m_pPager.reset();
  if (m_pContent) {
    m_pContent->RemoveAll();
    m_pContent->ScrollToTop();
    m_pContent->Invalidate();
  }
  if (category == 0 || category == 50 || category == 100) return;
  if (category >= 51 && category <= 61) {
    ShowLocalCategory(category, list, static_cast<CByteStream*>(extra), noAutoClick != 0);
    return;
  }
  FillCloudCategory(workingKind, templates, cloudDrive, list, noAutoClick != 0);
}

void CGroupExplorerUI::FillCloudCategory(int workingKind, bool templates, bool cloudDrive, CByteStream* list,
                                         bool noAutoClick) {
  SetPanelWidth(workingKind == 1 ? 186 : 226);
  // With no list the panel still appears, with a count of zero. Loading is not stopped and the
  // empty-state panel is not raised, since nothing is known yet about the contents.
  if (!list) {
    SetCountText(0);
    ShowWindow(true, true);
    return;
  }
  const int category = m_currentCategory;
  const int count = ReadEntryCount(*list);
  SetCountText(count);
  CListEntryReader reader(EListReading::kCategory, workingKind);
  for (int i = 0; i < count && m_pContent; ++i) {
    const SListEntryHead head = reader.Next(*list);
    // Entries the factory does not handle get a skin-built card, so they still appear in the list.
    if (!IsFactoryKind(head.kind)) {
      AddOldStyleCard(*list);
      continue;
    }
    // The category itself is the usual factory kind. Course lists use the entry's own kind,
    // shifted by 101 for the cloud drive: an entry of kind 1 in category 102 becomes 102, and in
    // category 8 any entry becomes 8. Working kinds 10 and 12 also take the kind from the entry.
    int factoryKind = category;
    if (workingKind == 1) {
      factoryKind = templates ? 8 : cloudDrive ? head.kind + 101 : head.kind;
    } else if (workingKind == 10 || workingKind == 12) {
      factoryKind = head.kind;
    }
    AddFactoryCard(factoryKind, head, *list, 6);
  }
  // Restores the category held before the loop, so the empty-state look below matches this list
  // even if building a card changed the field.
  m_currentCategory = category;
  StopLoading();
  ShowWindow(true, true);
  if (!m_pContent || m_pContent->GetItemCount() == 0) {
    ShowReslessState(true);
    return;
  }
  if (m_pNetless) m_pNetless->SetVisible(false);
  if (m_pResless) m_pResless->SetVisible(false);
  SelectFirstCard(!noAutoClick);
}

// The caller must have checked m_pContent and just read this entry's head, because the card goes
// on from the stream's current position. If the factory makes no card, the entry is left out.
// Otherwise the content list receives the card.
void CGroupExplorerUI::AddFactoryCard(int factoryKind, const SListEntryHead& head, CByteStream& list, int sidePadding) {
  CStyleItemUI* card = CreateResourceItem(-1, factoryKind, head.subCount, head.flag);
  if (!card) return;
  if (!IsCourseList(factoryKind)) card->SetPadding(RECT{sidePadding, 0, sidePadding, 0});
  CShadowItemUI::ForwardToHandler(card, list);
  m_pContent->Add(card);
}

void CGroupExplorerUI::AddOldStyleCard(CByteStream& list) {
  // A skin that names ResourceItem comes back through CreateCloudCard, so the class depends on
  // m_currentCategory. The cast gives null when the built control is not a cloud card, and then
  // nothing is added.
  auto* card = dynamic_cast<CCloudItemUI*>(Build(kCloudCardSkin));
  if (!card) return;
  card->SetPadding(RECT{6, 0, 6, 0});
  card->SetName(L"CloudItem");
  card->SetData(list);
  m_pContent->Add(card);
}

void CGroupExplorerUI::SelectFirstCard(bool click) {
  if (!m_pContent || m_pContent->GetItemCount() == 0) return;
  // A courseware card opens its pages beside the panel when it is first shown.
  auto* card = dynamic_cast<CResourceItemExUI*>(m_pContent->GetItemAt(0));
  if (!card || !card->CourseFlag()) return;
  auto* option = FindCardControl<DuiLib::COptionUI>(card, L"item");
  if (!option) return;
  option->Selected(true);
  // Selecting only marks the option; the click notification is what triggers the action behind it,
  // so callers can ask for the mark alone.
  if (click) m_PaintManager.SendNotify(option, L"click");
}

// Category 10 returns before the width is touched, so the panel keeps its previous width. In other
// categories the bar needs both hasMore and a category from HasSeeMoreBar.
void CGroupExplorerUI::ShowSeeMoreBar(int category, bool hasMore) {
  if (m_pTabLayout) m_pTabLayout->SelectItem(kResultListPage);
  if (category == 10) {
    ShowControl(L"lay_see_more", false);
    return;
  }
  SetPanelWidth(category == 1 || category == 23 || category == 102 || category == 152 ? 186 : 226);
  ShowControl(L"lay_see_more", hasMore && HasSeeMoreBar(category));
}

// Shows or extends a paged list and returns the entry count read from it, which can exceed the
// number of cards because some kinds are skipped. It returns 0 without a list or a content
// control, though the width and m_cloudListKind are already updated by then.
int CGroupExplorerUI::ShowCloudList(int category, const DuiLib::CDelegate* loadMore, CByteStream* list, bool append,
                                    bool force) {
  ShowSeeMoreBar(category, true);
  const int kind = CloudPageKind(category);
  m_cloudListKind = kind;
  if (!list || !m_pContent) return 0;
  StopLoading();
  ShowWindow(true, true);
  if (m_pNetless) m_pNetless->SetVisible(false);
  if (m_pResless) m_pResless->SetVisible(false);
  // The buffer must hold at least four bytes before a count is read; anything shorter is treated
  // as an empty list.
  const int count = list->size < 4 ? 0 : ReadEntryCount(*list);
  const bool sortBar = kind >= 102 && kind <= 114 && count > 0;
  ShowControl(L"lay_sort", sortBar);
  ShowControl(L"btn_sort_asc", sortBar);
  ShowControl(L"btn_sort_desc", false);
  m_currentCategory = kind;
  // The list is compared by address and count, not by content. A buffer refilled in place with the
  // same number of entries therefore needs force or the rebuild flag to be shown afresh.
  const bool unchanged = list == m_pLastCloudList && m_pContent->GetItemCount() == count && !force &&
                         !m_bRebuildCloudList;
  if (!append && !unchanged) {
    m_pPager.reset();
    m_pContent->RemoveAll();
    m_pContent->ScrollToTop();
  }
  if (append || !unchanged) {
    m_bRebuildCloudList = false;
    m_pLastCloudList = list;
    const bool cloudDrive = kind > 101;
    const int listKind = cloudDrive ? kind - 101 : kind;
    // Categories 152 and 159 pass their own code to the reader instead of the base kind. Others
    // pass the kind with the cloud-drive shift removed, so 102 reads as 1 and 157 as 6.
    CListEntryReader reader(EListReading::kCloudPage, category == 152 || category == 159 ? category : listKind);
    for (int i = 0; i < count; ++i) {
      const SListEntryHead head = reader.Next(*list);
      if (!IsCloudPageKind(head.kind)) continue;
      // The list's kind is the default. A course entry becomes 102 in list 102, 8 in list 8 and 1
      // in list 152, while entries of kind 8, 10, 12 or 161 keep their own kind.
      int factoryKind = m_currentCategory;
      if (head.kind == 1) {
        factoryKind = cloudDrive ? 102 : (category == 8 || category == 159) ? 8 : 1;
      } else if (head.kind == 8 || head.kind == 10 || head.kind == 12 || head.kind == 161) {
        factoryKind = head.kind;
      }
      AddFactoryCard(factoryKind, head, *list, 12);
    }
    m_currentCategory = kind;
    // VR lists come whole, and new words in one page of 200.
    if (count > 0 && count % kCloudPageSize == 0 && kind != 12 && kind != 15) {
      m_pContent->CreateGrowButton();
      // Drops the handler of the previous page first, so one press of the button does not load
      // more than once.
      m_pContent->OnGrow.Clear();
      if (loadMore) m_pContent->OnGrow += *loadMore;
    }
  }
  // Also reached when the list had entries but none of them produced a card.
  if (m_pContent->GetItemCount() == 0) {
    ShowReslessState(true);
    return count;
  }
  SelectFirstCard(true);
  if (m_currentCategory == 10 || m_currentCategory == 14) m_bReload3D = true;
  return count;
}

// Reads the look from m_currentCategory, so that must be current before the call; cloud-drive
// codes share the look of their base kind, as 105 does with 4. Hiding leaves the text and icon
// untouched, since the next showing sets them again.
void CGroupExplorerUI::ShowReslessState(bool show) {
  if (!m_pResless) return;
  m_pResless->SetVisible(show);
  if (!show) return;
  const int kind = m_currentCategory > 101 ? m_currentCategory - 101 : m_currentCategory;
  const SReslessLook& look = ReslessLookOf(kind);
  if (auto* text = dynamic_cast<DuiLib::CLabelUI*>(m_pResless->FindSubControl(L"resless_txt"))) {
    text->SetShowHtml(true);
    const std::wstring kindText = look.kindText ? DuiLib::CLanguage::GetText(look.kindText).Str() : std::wstring();
    text->SetText(ReslessSentence(kindText).c_str());
  }
  if (DuiLib::CControlUI* icon = m_pResless->FindSubControl(L"resless_icon")) {
    // The image is set even when the look has none, so an icon from the previous category does not
    // remain.
    icon->SetBkImage(look.icon ? look.icon : L"");
    icon->SetFixedWidth(look.iconWidth);
  }
  if (DuiLib::CControlUI* box = m_pResless->FindSubControl(L"resless_vlay")) box->SetFixedHeight(look.height);
}

// Files are passed on only while the upload layout exists in the window; otherwise the call does
// nothing.
void CGroupExplorerUI::AddUploadFiles(const std::vector<std::wstring>& files, const std::vector<std::wstring>& folders) {
  auto* uploads = dynamic_cast<DuiLib::CContainerUI*>(Find(L"uploadcontent"));
  if (!uploads || !uploads->FindSubControl(L"uploadLayout")) return;
  UploadPanelSlot::Get().AddFiles(files, folders);
}

void CGroupExplorerUI::RefreshListBar() {
  if (m_pListBar) m_pListBar->Refresh();
}

void CGroupExplorerUI::ResetListBar() {
  if (!m_pListBar) return;
  m_pListBar->Refresh();
  m_pListBar->ResetSearchButtons();
  m_pListBar->MarkCurrentItem(true);
}

// Leaves everything alone when the list bar is on kind 25 or the current category is one of the
// keepers. Otherwise the category becomes -1, so the next FillCards call sees a change and fills
// the panel again.
void CGroupExplorerUI::HideItemExplorerForCategory() {
  static const int kKeepers[] = {10, 12, 52, 53, 54, 55, 56, 57, 58, 161, 166};
  if (m_pListBar && m_pListBar->CurrentKind() == 25) return;
  if (std::find(std::begin(kKeepers), std::end(kKeepers), m_currentCategory) != std::end(kKeepers)) return;
  m_currentCategory = -1;
  CItemExplorerUI::GetInstance()->ShowWindow(false, true);
}

// Makes the next ShowCloudList with a list rebuild its cards even if the same buffer is passed.
// The flag stays set until a list is actually filled.
bool CGroupExplorerUI::OnForgetCloudList(SEventRecord*) {
  m_pLastCloudList = nullptr;
  m_bRebuildCloudList = true;
  return true;
}

// The record's first value is nonzero when the shadows should be visible, and both are switched
// together.
bool CGroupExplorerUI::OnItemExplorerShown(SEventRecord* record) {
  ShowControl(L"top_shadow", record->first != 0);
  ShowControl(L"body_shadow", record->first != 0);
  return true;
}
