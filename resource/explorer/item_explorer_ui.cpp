/*
 * Lists the parts of one resource as cards in a narrow window beside the group explorer. FillCards
 * chooses between two builders: modes 0 and 2 make cards in code and let an attached handler read
 * each record, while other modes build cards from a skin and let the card read its own. Both
 * consume the stream strictly in order, so reads can't be added or moved on one side alone. A fill
 * that had a list ends by showing or hiding the window to match the group explorer.
 */
#include "resource/explorer/item_explorer_ui.h"

#include <algorithm>
#include <cwchar>
#include <memory>

#include "app/controls/more_button_layouts.h"
#include "app/controls/slider_tab_layout.h"
#include "core/events/event_bus.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/label_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/download_item_ui.h"
#include "resource/card/item_handler_factory.h"
#include "resource/card/resource_styleable.h"
#include "resource/card/skin/base_item_ui.h"
#include "resource/card/skin/course_item_ui.h"
#include "resource/card/skin/local_course_item_ui.h"
#include "resource/explorer/group_explorer_ui.h"

namespace {

constexpr int kItemExplorerWidth = 226;
constexpr int kImportedCategory = 51;

// The parts nest from the inside out: toolbar, mask, item, cloud, each taking ownership of the
// chain before it. Without a presentation manager the toolbar keeps its first button.
ComponentPtr PartChain(int mode, bool vip) {
  SToolbarFlags flags;
  flags.vipBadge = vip;
  if (mode == kCoursePagesMode) {
    CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
    flags.skipFirstButton = manager != nullptr && manager->Mode() != 0;
  }
  ComponentPtr chain = std::make_unique<CMaskComponent>(
      std::make_unique<CToolbarComponent>(&Styleable(EStyleable::kPhoto), flags));
  chain = std::make_unique<CItemComponent>(std::move(chain), true);
  return std::make_unique<CCloudComponent>(std::move(chain), std::wstring(), false, false);
}

// When the factory has no handler for the class name the card stays without one, so callers must
// test GetHandler before using it.
void AttachPartHandler(CStyleItemUI* card, const wchar_t* className, int handlerMode) {
  IItemHandler* handler = ItemHandlerFactorySlot::Get().CreateHandler(className);
  if (!handler) return;
  SHandlerSettings settings;
  settings.mode = handlerMode;
  handler->ApplySettings(settings);
  card->SetHandler(handler);
}

// The longest format here, the card caption, has 45 characters besides its numbers, so 64 with the
// terminator leaves 18 digits for the two together.
std::wstring Printf(const wchar_t* format, int a, int b) {
  wchar_t text[64];
  std::swprintf(text, 64, format, a, b);
  return text;
}

}  // namespace

CItemExplorerUI* CItemExplorerUI::GetInstance() {
  static auto* explorer = new CItemExplorerUI;  // its window may outlive static destruction
  return explorer;
}

CItemExplorerUI::CItemExplorerUI() = default;

CItemExplorerUI::~CItemExplorerUI() { delete m_cardBuilder; }

void CItemExplorerUI::InitWindow() {
  CResourceExplorerUI::InitWindow();
  if (m_pBackground) m_pBackground->SetBkImage(L"file='RightBar\\Explorer\\frame_c_bk.png' corner='10,10,10,10'");
  // The side panel's column is the window's width; the window keeps its right edge.
  RECT rect{};
  GetWindowRect(m_hWnd, &rect);
  // For example, a window from 100 to 400 moves to 174 and ends at 400 again.
  if (rect.right - rect.left != kItemExplorerWidth) {
    MoveWindow(m_hWnd, rect.right - kItemExplorerWidth, rect.top, kItemExplorerWidth, rect.bottom - rect.top, FALSE);
  }
  FindPageControls(dynamic_cast<DuiLib::CContainerUI*>(Find(L"resource_lay")));
}

DuiLib::CControlUI* CItemExplorerUI::CreateControl(const wchar_t* className) {
  // The card builder calls back here while it builds a skin, so the class depends on the mode
  // FillOldFamilyParts stored just before. Other modes get the base class's card.
  if (std::wcscmp(className, L"ResourceItem") == 0) {
    if (m_oldFamilyMode == 0 || m_oldFamilyMode == kOldCoursePagesFill) return new CCourseSubItemUI;
    if (m_oldFamilyMode == kLocalSlidesFill) return new CLocalCourseSubItemUI;
  }
  return CResourceExplorerUI::CreateControl(className);
}

void CItemExplorerUI::Notify(DuiLib::TNotifyUI& msg) {
  CResourceExplorerUI::Notify(msg);
  if (msg.sType == L"click" && msg.pSender != nullptr && msg.pSender->GetName() == L"close") GiveTheHostTheForeground();
}

void CItemExplorerUI::ShowWindow(bool show, bool takeFocus) {
  BroadcastEvent(kItemExplorerShownEvent, show ? 1 : 0, 0);
  CResourceExplorerUI::ShowWindow(show, takeFocus);
}

// A null list means different things: modes 0 and 2 keep the cards they show, the others empty the
// page and set the count to 0. Neither changes the window's visibility. `parent` is cast from
// void*, so it must have been passed as exactly the pointer type the mode expects.
void CItemExplorerUI::FillCards(int mode, CByteStream* list, void* parent, int) {
  if (mode == kCoursePagesMode || mode == kEBookChaptersMode) {
    if (!list) return;
    FillNewStyleParts(mode, *list, static_cast<CResourceItemExUI*>(parent));
  } else {
    FillOldFamilyParts(mode, list, parent);
    if (!list) return;
  }
  ShowBesideGroupExplorer();
}

void CItemExplorerUI::ClearCards() {
  if (!m_pContent) return;
  m_pContent->RemoveAll();
  m_pContent->Invalidate();
  m_pContent->ScrollToTop();
}

// The stream holds the part count, the VIP number (above 0 means yes), then one record per part.
void CItemExplorerUI::FillNewStyleParts(int mode, CByteStream& list, CResourceItemExUI* parent) {
  if (m_pTabLayout) m_pTabLayout->SelectItemAnimated(0, true, true);
  ClearCards();
  if (!m_pContent) return;
  m_pContent->SetChildPadding(12);
  const int parts = std::max(0, static_cast<int>(list.ReadInt()));
  const bool vip = list.ReadInt() > 0;
  SetCountText(parts);
  for (int part = 1; part <= parts; ++part) {
    CResourceItemExUI* card = nullptr;
    if (mode == kCoursePagesMode) {
      auto* page = new CCourseSubItemExUI(PartChain(mode, vip));
      if (parent) {
        // The parent must be set before RememberParentKey, which takes no argument and has only
        // the card to go by.
        page->SetParentCard(parent);
        page->RememberParentKey();
      }
      AttachPartHandler(page, L"CCloudCourseSubHandler", 2);
      card = page;
    } else {
      card = new CResourceItemExUI(PartChain(mode, vip));
      AttachPartHandler(card, L"CCloudEBookSubHandler", 7);
    }
    card->SetPadding(RECT{12, 0, 12, 0});
    // ReadFrom takes this part's record off the shared stream, which leaves it at the next part's
    // record for the next turn of the loop.
    if (IItemHandler* handler = card->GetHandler()) handler->ReadFrom(list);
    m_pContent->Add(card);
    if (auto* caption = FindCardControl<DuiLib::CLabelUI>(card, L"name")) {
      caption->SetShowHtml(true);
      // Part 2 of 8 shows a dark "2" and a lighter "/8"; the tooltip is the same text without the
      // markup.
      caption->SetText(Printf(L"{f 160000}{c #363636}%d{/c}{c #787878}/%d{/c}{/f}", part, parts).c_str());
      caption->SetToolTip(Printf(L"%d/%d", part, parts).c_str());
    }
    card->SetFixedHeight(kPartCardHeight);
  }
}

void CItemExplorerUI::FillOldFamilyParts(int mode, CByteStream* list, void* parent) {
  // Stored before any card is built, because CreateControl reads it to choose the card class.
  m_oldFamilyMode = mode;
  m_parentCard = parent;
  if (!m_pContent) return;
  m_pContent->RemoveAll();
  m_pContent->Invalidate();
  m_pContent->SetTag(0);
  m_pContent->ScrollToTop();
  if (!list) {
    SetCountText(0);
    return;
  }
  // A courseware's pages and a presentation's slides come after their card;
  // a cloud courseware's count has a reserved integer after it.
  if (mode == kOldCoursePagesFill || mode == kLocalSlidesFill) m_parentCard = parent = list->ReadPointer();
  const int parts = std::max(0, static_cast<int>(list->ReadInt()));
  if (mode == kOldCoursePagesFill) list->ReadInt();
  SetCountText(parts);
  if (!m_cardBuilder) m_cardBuilder = new DuiLib::CDialogBuilder;
  for (int part = 0; part < parts; ++part) {
    // The first card loads the skin file; later ones, in this fill and the next, reuse the loaded
    // builder.
    DuiLib::CControlUI* built = m_cardBuilder->IsLoaded()
                                    ? m_cardBuilder->Create(this, &m_PaintManager)
                                    : m_cardBuilder->Create(L"RightBar\\Item\\ResourceItem.xml", nullptr, this,
                                                            &m_PaintManager);
    // A skin root of another class is deleted here, since nothing has taken it yet.
    auto* card = dynamic_cast<CResourceItemUI*>(built);
    if (!card) {
      delete built;
      continue;
    }
    card->SetPadding(RECT{6, 0, 6, 0});
    // The card's class tells which parent type the untyped pointer is cast to, so CreateControl's
    // choice and the caller's pointer must agree. The index counts from 0 but the caption from 1:
    // index 0 of 12 reads "1 / 12".
    if (auto* page = dynamic_cast<CSubItemer*>(card)) {
      page->SetPageIndex(part);
      page->SetParentCourse(static_cast<CCourseItemUI*>(parent));
    } else if (auto* slide = dynamic_cast<TSubItemer<CLocalCourseItemUI>*>(card)) {
      slide->SetPageIndex(part);
      slide->SetParentCourse(static_cast<CLocalCourseItemUI*>(parent));
    }
    card->SetData(*list);
    m_pContent->Add(card);
    wchar_t name[32];
    std::swprintf(name, 32, L"%d / %d", part + 1, parts);
    card->SetCardName(name);
  }
}

void CItemExplorerUI::ShowBesideGroupExplorer() {
  CGroupExplorerUI* group = CGroupExplorerUI::GetInstance();
  // The window handle is tested first because the group explorer may not have made its window yet.
  // With category 51 showing there, this hides the window even though it was just filled.
  const bool beside = group->GetHWND() && IsWindowVisible(group->GetHWND()) &&
                      group->CurrentCategory() != kImportedCategory;
  ShowWindow(beside, true);
}
