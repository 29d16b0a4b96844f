#include "classroom/desktop/desktop_instrument_ui.h"

#include <array>

#include "app/controls/slider_tab_layout.h"
#include "app/services/host_mode_word.h"
#include "app/services/top_window_list.h"
#include "classroom/desktop/desktop_instrument_item_ui.h"
#include "classroom/ink/panel_view_ui.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/list_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/desktop_showing.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/layered_window.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "remote/interact/kyr_player_host.h"

namespace {

constexpr BYTE kWindowsKey = 0x5B;
constexpr BYTE kDKey = 0x44;

// What each row of a column shows: its icon's name and its text (none for the way back).
struct SItemLook {
  const wchar_t* icon;
  int textId;
};
constexpr std::array<SItemLook, CDesktopInstrumentUI::kItems> kItemLooks{{
    {L"icon_arrow", 131007},
    {L"icon_pencel", 131008},
    {L"icon_erase", 131009},
    {L"icon_screen_push", 142001},
    {L"icon_screen_cut", 142011},
    {L"icon_return_to", 0},
}};
constexpr int kArrowIndex = 0;
constexpr int kPenIndex = 1;
constexpr int kScreenPushIndex = 3;

CDesktopInstrumentUI* g_open = nullptr;

CDesktopInstrumentItemUI* MakeItem(int index) {
  switch (index) {
    case 0: return new CDesktopArrowInstrumentItemUI;
    case 1: return new CDesktopPencelInstrumentItemUI;
    case 2: return new CDesktopEraseInstrumentItemUI;
    case 3: return new CDesktopScreenPushInstrumentItemUI;
    case 4: return new CDesktopScreenCutInstrumentItemUI;
    case 5: return new CDesktopReturnToInstrumentItemUI;
    default: return nullptr;
  }
}

void TellPlugInTheMode(const char* mode) {
  const std::string argument = std::string("{\"mode\":\"") + mode + "\"}";
  KyrPlayerHost::Get()->InvokeKyrMethod("on_mode_change", &argument);
}

// With the presentation host's own show the task bar was hidden under the show's tool bar.
void ShowTaskbar(bool show) {
  if (HostMode() != 0) return;
  for (const wchar_t* name : {L"Shell_TrayWnd", L"Button"}) {
    if (HWND window = FindWindow(name, nullptr)) ::ShowWindow(window, show ? SW_SHOW : SW_HIDE);
  }
}

void ShowDesktop() {
  if (orva::win::RequestShowingDesktop()) return;
  keybd_event(kWindowsKey, 0, 0, 0);
  keybd_event(kDKey, 0, 0, 0);
  keybd_event(kDKey, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(kWindowsKey, 0, KEYEVENTF_KEYUP, 0);
}

void SetVisible(DuiLib::CPaintManagerUI& manager, const wchar_t* name, bool visible) {
  if (DuiLib::CControlUI* control = manager.FindControl(name)) control->SetVisible(visible);
}

}  // namespace

CDesktopInstrumentUI* CDesktopInstrumentUI::Current() { return g_open; }

void CDesktopInstrumentUI::Open() {
  if (g_open) {
    g_open->Show();
    return;
  }
  auto* bar = new CDesktopInstrumentUI;
  bar->Show();
  // Without the show's tool bar no window was made, and nothing will delete it.
  if (!bar->GetHWND()) delete bar;
}

CDesktopInstrumentUI::CDesktopInstrumentUI() : m_pDrawingView(new CPanelViewUI) {
  m_pDrawingView->m_bUseReferenceColors = true;
  m_pDrawingView->m_dwPenColor = kPenColor;
}

// A bar whose window was never made (or whose skin has no panel) never gave its drawing view away.
CDesktopInstrumentUI::~CDesktopInstrumentUI() {
  if (!m_drawingViewPlaced) delete m_pDrawingView;
}

void CDesktopInstrumentUI::Show() {
  TellPlugInTheMode("desktop");
  CScreenInstrumentUI* showBar = CScreenInstrumentUI::Current();
  if (!GetHWND()) {
    if (!showBar) return;
    Create(showBar->GetHWND(), L"CDesktopInstrumentUI", WS_VISIBLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  }
  if (!GetHWND()) return;
  RECT monitor{};
  if (showBar) ::GetWindowRect(showBar->GetHWND(), &monitor);
  ::SetWindowPos(GetHWND(), HWND_TOPMOST, monitor.left, monitor.top, monitor.right - monitor.left,
                 monitor.bottom - monitor.top, SWP_SHOWWINDOW);
  ShowTaskbar(true);
  if (!showBar) return;
  showBar->ShowToolBar(false);
  ShowDesktop();
  m_bDesktopShown = true;
  TopWindowListSlot::Get().AddNormal(GetHWND());
}

void CDesktopInstrumentUI::SetPlayMode() {
  EndDesktopShowing();
  if (CScreenInstrumentUI* showBar = CScreenInstrumentUI::Current()) showBar->ShowToolBar(true);
  ShowTaskbar(false);
  TopWindowListSlot::Get().Remove(GetHWND());
  TellPlugInTheMode("play");
  Close();
}

// Once, by the way back or, when the show ends first, by the bar going with the show's tool bar.
void CDesktopInstrumentUI::EndDesktopShowing() {
  if (!m_bDesktopShown) return;
  m_bDesktopShown = false;
  orva::win::RequestShowingDesktop(false);
}

void CDesktopInstrumentUI::InitWindow() {
  g_open = this;
  // Clear pixels are no part of the window: the desktop below takes the pointer there.
  orva::win::SetPerPixelAlpha(m_hWnd, true);
  m_pLeftList = dynamic_cast<DuiLib::CListUI*>(m_PaintManager.FindSubControlByName(m_PaintManager.FindControl(L"left_tool_layout"), L"tools"));
  m_pRightList = dynamic_cast<DuiLib::CListUI*>(m_PaintManager.FindSubControlByName(m_PaintManager.FindControl(L"right_tool_layout"), L"tools"));
  m_pLeftSlider = dynamic_cast<CSliderTabLayoutUI*>(m_PaintManager.FindControl(L"left_slider"));
  m_pRightSlider = dynamic_cast<CSliderTabLayoutUI*>(m_PaintManager.FindControl(L"right_slider"));
  for (CSliderTabLayoutUI* slider : {m_pLeftSlider, m_pRightSlider}) {
    if (!slider) continue;
    slider->OnSlideStart += DuiLib::MakeDelegate(this, &CDesktopInstrumentUI::OnSlideStart);
    slider->OnSlideEnd += DuiLib::MakeDelegate(this, &CDesktopInstrumentUI::OnSlideEnd);
  }
  if (auto* panel = dynamic_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"panel_layout"))) {
    m_drawingViewPlaced = panel->Add(m_pDrawingView);
  }
  BuildItems(m_pLeftList, m_pRightList);
  BuildItems(m_pRightList, m_pLeftList);
}

void CDesktopInstrumentUI::BuildItems(DuiLib::CListUI* list, DuiLib::CListUI* mirror) {
  if (!list) return;
  static DuiLib::CDialogBuilder itemStyle;
  for (m_nBuildIndex = 0; m_nBuildIndex < kItems; ++m_nBuildIndex) {
    auto* item = dynamic_cast<CDesktopInstrumentItemUI*>(
        itemStyle.IsLoaded() ? itemStyle.Create(this, &m_PaintManager)
                             : itemStyle.Create(L"DesktopInstrument\\ItemStyle.xml", nullptr, this, &m_PaintManager));
    if (!item) continue;
    list->Add(item);
    const SItemLook& look = kItemLooks[m_nBuildIndex];
    const std::wstring text = look.textId ? DuiLib::CLanguage::GetText(look.textId).Str() : std::wstring();
    if (item->Title()) item->Title()->SetText(text.c_str());
    if (DuiLib::CButtonUI* icon = item->Icon()) {
      const std::wstring image = std::wstring(L"DesktopInstrument\\item\\") + look.icon;
      icon->SetToolTip(text.c_str());
      icon->SetNormalImage((image + L"_normal.png").c_str());
      icon->SetAttribute(L"hotimage", (image + L"_hot.png").c_str());
      if (m_nBuildIndex == kScreenPushIndex) icon->SetAttribute(L"disabledimage", (image + L"_disabled.png").c_str());
    }
    item->SetTag(m_nBuildIndex);
    item->SetMirrorList(mirror);
  }
  auto* arrow = dynamic_cast<CDesktopInstrumentItemUI*>(list->GetItemAt(kArrowIndex));
  auto* pen = dynamic_cast<CDesktopInstrumentItemUI*>(list->GetItemAt(kPenIndex));
  if (!arrow || !pen) return;
  arrow->SetPartner(pen);
  pen->SetPartner(arrow);
  arrow->OnSelect();
}

DuiLib::CControlUI* CDesktopInstrumentUI::CreateControl(const wchar_t* className) {
  const std::wstring_view name = className;
  if (name == L"SliderTabLayout") return new CSliderTabLayoutUI;
  if (name == L"DesktopInstrumentItem") return MakeItem(m_nBuildIndex);
  return nullptr;
}

void CDesktopInstrumentUI::Notify(DuiLib::TNotifyUI& msg) {
  if (!msg.pSender) return;
  const std::wstring name = msg.pSender->GetName().Str();
  if (msg.sType == L"click") {
    OutputDebugStringW((msg.sType.Str() + L"\t\t" + name + L"\r\n").c_str());
    if (name == L"left_hover" || name == L"right_hover") MoveColumn(name == L"left_hover");
    if (name == L"left_tool_expand" || name == L"right_tool_expand") Fold(true);
    if (name == L"left_tool_collpace" || name == L"right_tool_collpace") Fold(false);
  } else if (msg.sType == L"itemclick") {
    auto* item = dynamic_cast<CDesktopInstrumentItemUI*>(msg.pSender);
    auto* list = item ? dynamic_cast<DuiLib::CListUI*>(item->GetOwner()) : nullptr;
    if (list && list->GetName() == L"tools") item->OnSelect();
  } else if (msg.sType == L"itemselect" && name == L"tools" && msg.lParam >= 0) {
    auto* list = static_cast<DuiLib::CListUI*>(msg.pSender);
    if (auto* item = dynamic_cast<ISelectListener*>(list->GetItemAt(static_cast<int>(msg.lParam)))) item->OnUnselect();
  }
}

// The handle of one edge puts the column there.
void CDesktopInstrumentUI::MoveColumn(bool toLeft) {
  SetVisible(m_PaintManager, L"left_hover_layout", !toLeft);
  SetVisible(m_PaintManager, L"right_hover_layout", toLeft);
  SetVisible(m_PaintManager, L"left_tool_layout", toLeft);
  SetVisible(m_PaintManager, L"right_tool_layout", !toLeft);
}

void CDesktopInstrumentUI::Fold(bool expand) {
  for (const wchar_t* name : {L"left_tool_expand", L"right_tool_expand"}) SetVisible(m_PaintManager, name, !expand);
  for (const wchar_t* name : {L"left_tool_collpace", L"right_tool_collpace"}) SetVisible(m_PaintManager, name, expand);
  for (CSliderTabLayoutUI* slider : {m_pLeftSlider, m_pRightSlider}) {
    if (slider) slider->SelectItemAnimated(expand ? 1 : 0, true, true);
  }
}

void CDesktopInstrumentUI::EnableFoldButtons(CSliderTabLayoutUI* slider, bool enabled) {
  const bool left = slider == m_pLeftSlider;
  for (const wchar_t* name : {left ? L"left_tool_expand" : L"right_tool_expand",
                              left ? L"left_tool_collpace" : L"right_tool_collpace"}) {
    if (DuiLib::CControlUI* button = m_PaintManager.FindControl(name)) button->SetEnabled(enabled);
  }
}

bool CDesktopInstrumentUI::OnSlideStart(void* notice) {
  EnableFoldButtons(static_cast<CSliderTabLayoutUI*>(static_cast<DuiLib::TNotifyUI*>(notice)->pSender), false);
  return true;
}

bool CDesktopInstrumentUI::OnSlideEnd(void* notice) {
  EnableFoldButtons(static_cast<CSliderTabLayoutUI*>(static_cast<DuiLib::TNotifyUI*>(notice)->pSender), true);
  return true;
}

LRESULT CDesktopInstrumentUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = message == WM_SYSCOMMAND && wParam == SC_CLOSE;
  if (handled) SetPlayMode();
  return 0;
}

void CDesktopInstrumentUI::OnFinalMessage(HWND window) {
  WindowImplBase::OnFinalMessage(window);
  EndDesktopShowing();
  if (g_open == this) g_open = nullptr;
  delete this;
}
