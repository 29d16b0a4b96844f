#include "classroom/pager/screen_pagger_ui.h"

#include <algorithm>
#include <cstdio>

#include "app/services/extern_panels.h"
#include "app/services/frame_services.h"
#include "app/services/routing_services.h"
#include "app/services/show_services.h"
#include "classroom/pager/frame_focus.h"
#include "classroom/pager/screen_thumb_item_ui.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/process/process_lookup.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/debug_output.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr wchar_t kSkin[] = L"ScreenTool\\ScreenThumbnailsStyle.xml";
constexpr UINT kPlaceListTimer = 3000;
constexpr UINT kPlaceListPeriodMs = 100;
// The step buttons stand this far above the pager's bottom edge.
constexpr LONG kActionButtonsLift = 27;
constexpr wchar_t kCoursePlayer[] = L"Lessoria";
constexpr char kNextPageEvent[] = "lua_PlayNextPage";
constexpr char kPrevPageEvent[] = "lua_PlayPlayPrePage";
constexpr wchar_t kShowStartedEvent[] = L"lua_PlayPPT";

CScreenPaggerUI* g_current = nullptr;

CPPTControllerManager* Manager() { return CPPTControllerManager::GetExistingInstance(); }

bool IsInside(const DuiLib::CControlUI* control, const DuiLib::CControlUI* ancestor) {
  for (; control != nullptr; control = control->GetParent()) {
    if (control == ancestor) return true;
  }
  return false;
}

}  // namespace

CScreenPaggerUI::CScreenPaggerUI() {
  g_current = this;
  CEventBus::GetInstance()->Subscribe(event_id::kScreenPagerRecord,
                                      MakeEventDelegate(this, &CScreenPaggerUI::OnToolbarResized));
  RegisterLuaEvent(kNextPageEvent);
  RegisterLuaEvent(kPrevPageEvent);
  // A script that started the show waits for the pager to exist before it pages.
  LuaManagerSlot::Get().WakeWaiter(kShowStartedEvent);
}

CScreenPaggerUI::~CScreenPaggerUI() {
  if (m_pManager != nullptr) m_pManager->RemoveNotifier(this);
  CEventBus::GetInstance()->Unsubscribe(event_id::kScreenPagerRecord,
                                        MakeEventDelegate(this, &CScreenPaggerUI::OnToolbarResized));
  if (g_current == this) g_current = nullptr;
}

CScreenPaggerUI* CScreenPaggerUI::Current() { return g_current; }

void CScreenPaggerUI::GoToSlide(int number) {
  if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) manager->GotoSlideByThread(number);
  CubeshowMessengerSlot::Get().SendChangePage(number);
}

DuiLib::CControlUI* CScreenPaggerUI::Find(const wchar_t* name) const {
  return m_pManager != nullptr ? m_pManager->FindSubControlByName(const_cast<CScreenPaggerUI*>(this), name) : nullptr;
}

void CScreenPaggerUI::DoInit() {
  if (GetCount() == 0 && m_pManager != nullptr) {
    DuiLib::CDialogBuilder builder;
    if (DuiLib::CControlUI* content = builder.Create(kSkin, nullptr, nullptr, m_pManager)) Add(content);
  }
  m_leftButtons = Find(L"left_action_buttons");
  m_rightButtons = Find(L"right_action_buttons");
  m_thumbnailList = dynamic_cast<DuiLib::CContainerUI*>(Find(L"thumbnail_list"));
  RebuildThumbnails();
  if (m_thumbnailList != nullptr) {
    m_thumbnailList->OnEvent += DuiLib::MakeDelegate(this, &CScreenPaggerUI::OnThumbnailListEvent);
    if (m_pManager != nullptr) m_pManager->SetTimer(m_thumbnailList, kPlaceListTimer, kPlaceListPeriodMs);
  }
  if (m_pManager != nullptr) {
    m_pManager->AddNotifier(this);
    // The strip starts collapsed, as if the teacher had packed it up.
    if (DuiLib::CControlUI* pickup = Find(L"thumbnail_pickup")) CollapseStrip(pickup);
  }
  OnSize += DuiLib::MakeDelegate(this, &CScreenPaggerUI::OnPagerSize);
}

void CScreenPaggerUI::SetPageCount(int count) {
  m_slideCount = std::max(count, 0);
  m_groupCount = m_slideCount / kGroupSize + (m_slideCount % kGroupSize != 0 ? 1 : 0);
  m_scanner.Reset(m_slideCount);
}

void CScreenPaggerUI::RebuildThumbnails() {
  if (m_thumbnailList == nullptr) return;
  m_thumbnailList->RemoveAll();
  m_thumbnailList->SetTag(0);
  for (int index = 0; index < m_slideCount; ++index) m_thumbnailList->Add(new CScreenThumbItemUI(index));
  const bool paged = m_slideCount > kGroupSize;
  for (const wchar_t* name : {L"pre_page", L"next_page"}) {
    if (DuiLib::CControlUI* button = Find(name)) button->SetVisible(paged);
  }
  if (CScreenThumbItemUI* first = Thumbnail(0)) first->Select();
}

CScreenThumbItemUI* CScreenPaggerUI::Thumbnail(int index) const {
  if (m_thumbnailList == nullptr || index < 0 || index >= m_thumbnailList->GetCount()) return nullptr;
  return dynamic_cast<CScreenThumbItemUI*>(m_thumbnailList->GetItemAt(index));
}

void CScreenPaggerUI::SelectPage(int page, bool apply) {
  OnPageChanging();
  if (!apply) return;
  IExternPanels& panels = ExternPanelsSlot::Get();
  panels.SavePageShapes(m_currentSlide);
  panels.ClearPanel();
  m_currentSlide = page;
  if (CScreenThumbItemUI* thumbnail = Thumbnail(page - 1)) thumbnail->Select();
  m_currentGroup = (page + kGroupSize - 1) / kGroupSize - 1;
  ScrollToCurrentGroup();
  OnPageChanged(page);
  panels.RestorePageShapes(page);
  m_scanner.SetCurrentSlide(page);
  if (m_scanner.IsScanned(page)) {
    OnPageScanned();
  } else {
    m_scanner.RequestScan(page);
  }
  UpdatePageLabel();
}

void CScreenPaggerUI::OnPageResult(CByteStream& result) {
  m_scanner.OnPageResult(result);
  if (m_scanner.IsScanned(m_scanner.CurrentSlide())) OnPageScanned();
}

int CScreenPaggerUI::GroupWidth() const {
  const int padding = m_thumbnailList != nullptr ? m_thumbnailList->GetChildPadding() : 0;
  return (kThumbWidth + padding) * kGroupSize;
}

void CScreenPaggerUI::ScrollTo(int x) {
  if (m_thumbnailList == nullptr) return;
  m_thumbnailList->SetScrollPos({std::max(x, 0), m_thumbnailList->GetScrollPos().cy});
}

void CScreenPaggerUI::ShowGroup(int group) { ScrollTo(group * GroupWidth()); }

void CScreenPaggerUI::ScrollToCurrentGroup() {
  const int firstOfGroup = (m_currentSlide + kGroupSize - 1) / kGroupSize * kGroupSize - kGroupSize;
  ScrollTo(GroupWidth() / kGroupSize * firstOfGroup);
}

bool CScreenPaggerUI::OnThumbnailListEvent(void* argument) {
  const auto* event = static_cast<DuiLib::TEventUI*>(argument);
  if (event->Type != DuiLib::UIEVENT_TIMER || event->wParam != kPlaceListTimer) return true;
  const RECT& placed = m_thumbnailList->GetPos();
  if (placed.right <= placed.left || placed.bottom <= placed.top) return true;
  ScrollToCurrentGroup();
  m_pManager->KillTimer(m_thumbnailList, kPlaceListTimer);
  return true;
}

void CScreenPaggerUI::CollapseStrip(DuiLib::CControlUI* sender) {
  if (DuiLib::CControlUI* strip = Find(L"thumbnail_layout")) strip->SetVisible(false);
  if (DuiLib::CControlUI* expand = Find(L"thumbnail_expand")) expand->SetVisible(true);
  sender->SetVisible(false);
  FocusMainFrame();
}

void CScreenPaggerUI::ExpandStrip(DuiLib::CControlUI* sender) {
  if (DuiLib::CControlUI* strip = Find(L"thumbnail_layout")) strip->SetVisible(true);
  if (DuiLib::CControlUI* pickup = Find(L"thumbnail_pickup")) pickup->SetVisible(true);
  sender->SetVisible(false);
  FocusMainFrame();
}

void CScreenPaggerUI::SetStripEnabled(bool enabled) {
  if (DuiLib::CControlUI* strip = Find(L"thumbnail_layout")) strip->SetVisible(false);
  if (DuiLib::CControlUI* pickup = Find(L"thumbnail_pickup")) pickup->SetVisible(false);
  if (DuiLib::CControlUI* expand = Find(L"thumbnail_expand")) {
    expand->SetVisible(true);
    expand->SetEnabled(enabled);
  }
}

void CScreenPaggerUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  if (!IsInside(msg.pSender, this)) return;
  const std::wstring name = msg.pSender->GetName().GetData();
  OutputDebugStringW((std::wstring(msg.sType.GetData()) + L"\t\t" + name + L"\r\n").c_str());
  if (name == L"thumbnail_pickup") {
    CollapseStrip(msg.pSender);
  } else if (name == L"thumbnail_expand") {
    ExpandStrip(msg.pSender);
  } else if (name == L"pre_page") {
    if (--m_currentGroup < 0) {
      m_currentGroup = 0;
    } else {
      ShowGroup(m_currentGroup);
    }
  } else if (name == L"next_page") {
    if (++m_currentGroup >= m_groupCount) {
      m_currentGroup = std::max(m_groupCount - 1, 0);
    } else {
      ShowGroup(m_currentGroup);
    }
  } else if (name == L"pre_action") {
    PrevAction();
  } else if (name == L"next_action") {
    NextAction();
  }
}

bool CScreenPaggerUI::IsStepBlocked() const { return ImageCtrlDialogManagerSlot::Get().IsImageCtrlDialogShown(); }

void CScreenPaggerUI::RaiseStepEvent(const char* name) {
  m_raisingStep = true;
  LuaManagerSlot::Get().CallLuaEvent(name, "");
  m_raisingStep = false;
}

void CScreenPaggerUI::PrevAction() {
  if (IsStepBlocked()) return;
  OnPageChanging();
  if (CPPTControllerManager* manager = Manager()) manager->PrevSlideByThread();
  CubeshowMessengerSlot::Get().SendPreAction();
  KillChildProcessesByName(kCoursePlayer);
  RaiseStepEvent(kPrevPageEvent);
}

void CScreenPaggerUI::NextAction() {
  if (IsStepBlocked()) return;
  ShowStepPlayersSlot::Get().CloseStepPlayers();
  if (m_pManager != nullptr) {
    if (DuiLib::CControlUI* vrTools = m_pManager->FindControl(L"vr_tool_lay")) vrTools->SetVisible(false);
  }
  OnPageChanging();
  if (CPPTControllerManager* manager = Manager()) manager->NextSlideByThread();
  CubeshowMessengerSlot::Get().SendNextAction();
  KillChildProcessesByName(kCoursePlayer);
  RaiseStepEvent(kNextPageEvent);
}

void CScreenPaggerUI::OnLuaEvent(const std::string& name, const std::string&) {
  // A host that hands our own step event back to us must not make us step again.
  if (m_raisingStep) return;
  if (name == kNextPageEvent) {
    NextAction();
  } else if (name == kPrevPageEvent) {
    PrevAction();
  }
}

void CScreenPaggerUI::RemovePageListener(IPageListener* listener) { std::erase(m_listeners, listener); }

void CScreenPaggerUI::OnPageChanging() {
  for (IPageListener* listener : std::vector<IPageListener*>(m_listeners)) listener->OnPageChanging();
}

void CScreenPaggerUI::OnPageChanged(int page) {
  for (IPageListener* listener : std::vector<IPageListener*>(m_listeners)) listener->OnPageChanged(page);
}

void CScreenPaggerUI::OnPageScanned() {
  for (IPageListener* listener : std::vector<IPageListener*>(m_listeners)) listener->OnPageScanned();
}

void CScreenPaggerUI::UpdatePageLabel() {
  wchar_t text[256];
  std::swprintf(text, 256, L"{f 160100}{c #FFFFFF}%d{/c}{/f}{f 160100}{c #BCBCBC}/%d{/c}{/f}", m_currentSlide,
                m_slideCount);
  for (const wchar_t* name : {L"thumbnail_pickup", L"thumbnail_expand"}) {
    if (DuiLib::CControlUI* button = Find(name)) button->SetText(text);
  }
}

bool CScreenPaggerUI::OnToolbarResized(SEventRecord* record) {
  // The bar's layout record: hover height, then item width (then sizes the pager does not use).
  const auto* layout = reinterpret_cast<const int32_t*>(record->second);
  if (layout == nullptr) return true;
  const int32_t itemWidth = layout[1];
  for (DuiLib::CControlUI* buttons : {m_leftButtons, m_rightButtons}) {
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(buttons);
    if (container == nullptr) continue;
    const RECT inset = container->GetInset();
    container->SetFixedWidth(itemWidth + inset.left + inset.right + 2);
  }
  OnPagerSize(nullptr);  // the pager keeps its size, so the new widths are placed now
  return true;
}

bool CScreenPaggerUI::OnPagerSize(void*) {
  if (m_leftButtons == nullptr) return true;
  const RECT& pager = GetPos();
  const LONG width = m_leftButtons->GetFixedWidth();
  const LONG height = m_leftButtons->GetFixedHeight();
  const LONG pagerWidth = pager.right - pager.left;
  const LONG bottom = pager.bottom - pager.top - kActionButtonsLift;
  // Float positions are kept relative to the parent, which places them as it lays out.
  m_leftButtons->SetFloatPos({0, bottom - height, width, bottom});
  if (m_rightButtons != nullptr) m_rightButtons->SetFloatPos({pagerWidth - width, bottom - height, pagerWidth, bottom});
  return true;
}
