#include "classroom/desktop/desktop_instrument_item_ui.h"

#include "app/services/kyr_player.h"
#include "classroom/desktop/desktop_instrument_ui.h"
#include "classroom/ink/panel_view_ui.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/list_ui.h"
#include "remote/interact/kyr_player_host.h"

namespace {

// A near-transparent background takes the mouse for drawing; none lets it through to the desktop.
constexpr uint32_t kTakesTheMouse = 0x1000001;
constexpr int kScreenPushTool = 2;
constexpr int kScreenCutTool = 10;
constexpr int kButtonBusy = 2;
constexpr int kButtonUnavailable = 4;

}  // namespace

void CDesktopInstrumentItemUI::DoInit() {
  DuiLib::CListContainerElementUI::DoInit();
  m_pTitle = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"title"));
  m_pIcon = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"icon"));
  if (m_pIcon) m_pIcon->OnEvent += DuiLib::MakeDelegate(this, &CDesktopInstrumentItemUI::OnIconEvent);
  if (m_pTitle) m_pTitle->OnEvent += DuiLib::MakeDelegate(this, &CDesktopInstrumentItemUI::OnTitleEvent);
}

// A click anywhere on the item reaches the list row.
bool CDesktopInstrumentItemUI::OnIconEvent(void* event) {
  DoEvent(*static_cast<DuiLib::TEventUI*>(event));
  return true;
}

bool CDesktopInstrumentItemUI::OnTitleEvent(void* event) {
  if (m_pIcon) m_pIcon->DoEvent(*static_cast<DuiLib::TEventUI*>(event));
  return true;
}

void CDesktopInstrumentItemUI::OnSelect() {
  SyncSelection();
  Act();
}

// The other column's same row is selected with this one, quietly.
void CDesktopInstrumentItemUI::SyncSelection() {
  // A list row's owner is the list itself.
  auto* own = dynamic_cast<DuiLib::CListUI*>(GetOwner());
  if (!own || !m_pMirrorList) return;
  const int index = own->GetItemIndex(this);
  const int mirrored = m_pMirrorList->GetCurSel();
  if (index == mirrored) return;
  if (mirrored >= 0) {
    if (auto* previous = dynamic_cast<ISelectListener*>(m_pMirrorList->GetItemAt(mirrored))) previous->OnUnselect();
  }
  m_pMirrorList->SelectQuietly(-1);
  if (index < 0 || !m_pMirrorList->SelectQuietly(index)) return;
  if (auto* related = dynamic_cast<IRelatedSelectListener*>(m_pMirrorList->GetItemAt(index))) related->OnRelatedSelect();
}

void CDesktopInstrumentItemUI::GiveWayToPartner() {
  if (!m_pPartner) return;
  m_pPartner->SetVisible(true);
  SetVisible(false);
}

void CDesktopDrawingItemUI::Act() {
  CDesktopInstrumentUI* bar = CDesktopInstrumentUI::Current();
  CPanelViewUI* view = bar ? bar->DrawingView() : nullptr;
  if (!view) return;
  view->SetBkColor(m_background);
  view->m_nMode = m_mode;
}

CDesktopArrowInstrumentItemUI::CDesktopArrowInstrumentItemUI() : CDesktopDrawingItemUI(0, kPanelPointer) {}

void CDesktopArrowInstrumentItemUI::Act() {
  GiveWayToPartner();
  CDesktopDrawingItemUI::Act();
}

CDesktopPencelInstrumentItemUI::CDesktopPencelInstrumentItemUI() : CDesktopDrawingItemUI(kTakesTheMouse, kPanelPen) {}

void CDesktopPencelInstrumentItemUI::Act() {
  GiveWayToPartner();
  CDesktopDrawingItemUI::Act();
}

CDesktopEraseInstrumentItemUI::CDesktopEraseInstrumentItemUI() : CDesktopDrawingItemUI(kTakesTheMouse, kPanelEraser) {}

void CDesktopPlugInToolItemUI::Act() { KyrPlayerHost::Get()->Start(m_tool); }

CDesktopScreenPushInstrumentItemUI::CDesktopScreenPushInstrumentItemUI() : CDesktopPlugInToolItemUI(kScreenPushTool) {
  CEventBus::GetInstance()->Subscribe(event_id::kPluginButtonEnabled,
                                      MakeEventDelegate(this, &CDesktopScreenPushInstrumentItemUI::OnButtonStateEvent));
}

CDesktopScreenPushInstrumentItemUI::~CDesktopScreenPushInstrumentItemUI() {
  CEventBus::GetInstance()->Unsubscribe(
      event_id::kPluginButtonEnabled, MakeEventDelegate(this, &CDesktopScreenPushInstrumentItemUI::OnButtonStateEvent));
}

void CDesktopScreenPushInstrumentItemUI::DoInit() {
  CDesktopPlugInToolItemUI::DoInit();
  const int state = KyrPlayerSlot::Get().GetButtonState(kPlugInButton);
  if (Icon()) Icon()->SetEnabled(state != kButtonBusy && state != kButtonUnavailable);
}

void CDesktopScreenPushInstrumentItemUI::Act() {
  if (Icon() && Icon()->IsEnabled()) CDesktopPlugInToolItemUI::Act();
}

bool CDesktopScreenPushInstrumentItemUI::OnButtonStateEvent(SEventRecord* record) {
  if (Icon()) Icon()->SetEnabled(record->first != 0);
  return true;
}

CDesktopScreenCutInstrumentItemUI::CDesktopScreenCutInstrumentItemUI() : CDesktopPlugInToolItemUI(kScreenCutTool) {}

void CDesktopReturnToInstrumentItemUI::Act() {
  if (CDesktopInstrumentUI* bar = CDesktopInstrumentUI::Current()) bar->SetPlayMode();
}
