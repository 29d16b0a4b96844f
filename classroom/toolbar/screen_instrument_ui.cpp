/*
 * Runs the window that lays the teaching tools over a slide show, from creation through input
 * handling to destruction. ShowInstrument creates it, and InitWindow then publishes it as the
 * current bar, finds its controls, builds the lists, fits them to the monitor and hooks the
 * spotlight, each step relying on earlier ones. Notify, HandleCustomMessage and the tool tab's
 * timers feed later input to the tools. The object owns itself: CloseInstrument destroys the
 * window and OnFinalMessage deletes the object. Further queries tell which of browser, panel and
 * blackboard stands in front, judged by window order.
 */
#include "classroom/toolbar/screen_instrument_ui.h"

#include <atomic>
#include <utility>

#include "app/controls/main_window.h"
#include "app/controls/message_ppt_stop.h"
#include "app/services/host_mode_word.h"
#include "app/services/blackboard_tool.h"
#include "app/services/magic_pen_tool.h"
#include "app/services/routing_services.h"
#include "app/services/top_window_list.h"
#include "app/settings/app_settings.h"
#include "app/tools/sonmesh_helper.h"
#include "account/client/zv_cloud_user.h"
#include "classroom/image/image_ctrl_dialog_manager.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/panels/mobile_pen_view_ui.h"
#include "classroom/panels/panel_window_ui.h"
#include "classroom/toolbar/instrument_companions.h"
#include "classroom/toolbar/instrument_item_ui.h"
#include "classroom/toolbar/instrument_view.h"
#include "classroom/toolbar/pager_spotlight_joins.h"
#include "classroom/toolbar/screen_instrument_parts.h"
#include "classroom/toolbar/show_keys.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "platform/win/debug_output.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/gesture_input.h"
#include "platform/win/layered_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

using screen_instrument::IsShown;
using screen_instrument::SetVisible;
using screen_instrument::SlideShowWindow;

// A frameless window, visible as soon as it is created.
constexpr DWORD kBarStyle = WS_POPUP | WS_VISIBLE;
// The tool-window style keeps the bar out of the task bar and the Alt+Tab list.
constexpr DWORD kBarExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
constexpr int kArrowPointer = 1;
constexpr WPARAM kAskStopShow = 211;
// Changes the stacking order and nothing else: position and size stay, and the active window keeps
// the keyboard.
constexpr UINT kRaiseQuietly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
constexpr int kEndScreenState = 5;
constexpr wchar_t kPlugInModule[] = L"Module_ZV_KYRPlay";

CScreenInstrumentUI* g_current = nullptr;
// Atomic, so the handle can be read from another thread; g_current is a plain pointer and has no
// such guarantee.
std::atomic<HWND> g_currentWindow{nullptr};

using GetGestureInfoFunction = BOOL (*)(HGESTUREINFO, GESTUREINFO*);

// Looked up by name, as on systems that may lack it.
GetGestureInfoFunction GestureReader() {
  // The lookup runs once and its result is kept, null included, so callers test the pointer before
  // using it.
  static const auto reader = reinterpret_cast<GetGestureInfoFunction>(
      GetProcAddress(LoadLibrary(L"user32.dll"), "GetGestureInfo"));
  return reader;
}

// A handle whose window is already gone counts as not visible.
bool Visible(HWND window) { return window && IsWindow(window) && IsWindowVisible(window); }

bool IsTopMost(HWND window) { return (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// The buffer starts zeroed, so a failed call gives an empty name; names longer than 127 characters
// are cut.
std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassName(window, name, 128);
  return name;
}

// A window above `window` that covers it: `target` itself, or with a class
// name, a window of that class that is not top-most, or a visible browser view.
bool IsCoveredBy(HWND window, HWND target, const wchar_t* className) {
  if (!window) return false;
  // Climbs the stacking order until no window is left above. Only order counts: the rectangles are
  // not compared, so a window off to the side covers too.
  for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
    // Without a class name the search is for `target` alone; with one, `target` plays no part.
    if (!className) {
      if (above == target) return true;
      continue;
    }
    const std::wstring name = ClassOf(above);
    if (name == className && !IsTopMost(above)) return true;
    if (name == L"ZvCefOSRWindowsDLLClass" && IsWindowVisible(above)) return true;
  }
  return false;
}

constexpr const wchar_t* kBrowserClass = L"ZvCefOSRWindowsClass";

HWND PanelWindow() {
  CPanelWindowUI* panel = CExternPanelManager::GetInstance().Panel();
  return panel ? panel->GetHWND() : nullptr;
}

bool PanelShown() { return PanelWindow() != nullptr && ExternPanelsSlot::Get().IsPanelShown(); }

}  // namespace

CScreenInstrumentUI* CScreenInstrumentUI::Current() { return g_current; }

HWND CScreenInstrumentUI::CurrentWindow() { return g_currentWindow.load(); }

// The event subscriptions last as long as the object, not the window, so the handlers can run
// before any control has been found; they look controls up by name and accept null.
CScreenInstrumentUI::CScreenInstrumentUI() {
  RegisterLuaEvent("lua_ShowBlackBoard");
  RegisterLuaEvent("lua_CloseBlackBoard");
  CEventBus* bus = CEventBus::GetInstance();
  bus->Subscribe(event_id::kScreenToolState, MakeEventDelegate(this, &CScreenInstrumentUI::OnNavigationEnabled));
  bus->Subscribe(event_id::kLiveWindow, MakeEventDelegate(this, &CScreenInstrumentUI::OnLiveHidden));
  bus->Subscribe(event_id::kCourseSyncFinished, MakeEventDelegate(this, &CScreenInstrumentUI::OnLiveShown));
}

// Mirrors each Subscribe of the constructor. One left out would have the bus call into a deleted
// object.
CScreenInstrumentUI::~CScreenInstrumentUI() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Unsubscribe(event_id::kScreenToolState, MakeEventDelegate(this, &CScreenInstrumentUI::OnNavigationEnabled));
  bus->Unsubscribe(event_id::kLiveWindow, MakeEventDelegate(this, &CScreenInstrumentUI::OnLiveHidden));
  bus->Unsubscribe(event_id::kCourseSyncFinished, MakeEventDelegate(this, &CScreenInstrumentUI::OnLiveShown));
  // Repeated here for a bar deleted by a path other than CloseInstrument, which would otherwise
  // leave the task bar hidden.
  m_taskbar.Restore();
  // The globals are cleared only while they still point to this bar, so a later bar that has
  // registered itself keeps its entry.
  if (g_current == this) {
    g_current = nullptr;
    g_currentWindow = nullptr;
  }
}

// Can be called again while the bar is up: the window is reused, and the new slide count is then
// ignored.
void CScreenInstrumentUI::ShowInstrument(int slideCount) {
  if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) manager->SetPointerTypeByThread(kArrowPointer);
  if (!m_hWnd) {
    // Set before Create, because InitWindow runs during creation and passes the count to the
    // pager.
    m_nSlideCount = slideCount;
    Create(nullptr, GetWindowClassName(), kBarStyle, kBarExStyle);
  }
  // If creation failed, the task bar stays as it is and no timer starts.
  if (!m_hWnd) return;
  // The host's own show covers the task bar on Windows; here the bar hides it for the show's length.
  if (HostMode() == 0) m_taskbar.Hide();
  ::SetFocus(m_hWnd);
  StartTopMostTimer();
  CheckPlugInClass();
}

// Without a class the plug-in runs free; with one whose lists are still coming, the teacher waits for them.
void CScreenInstrumentUI::CheckPlugInClass() {
  // There are three outcomes past these checks: no class sets free mode and clears the class data,
  // a class still loading shows the wait over the bar, and a class that is ready changes nothing.
  if (!GetAppSettings()->IsModuleVisible(kPlugInModule)) return;
  CZVCloudUser* user = GetCloudUserService();
  if (!user) return;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"before: freemode:%d", user->freeMode);
  if (user->GetClassId().empty()) {
    user->freeMode = 1;
    user->ClearClassInfo();
  } else if (!user->IsClassInfoReady()) {
    InstrumentCompanionsSlot::Get().ShowPlugInWait(m_hWnd);
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"after: freemode:%d", user->freeMode);
}

// Null unless the Cubeshow player is itself the show, so callers can use the result as the test
// too.
HWND CScreenInstrumentUI::CubeshowPlayerWindow() {
  ICubeshowMessenger& cubeshow = CubeshowMessengerSlot::Get();
  return cubeshow.IsPlayerTheShow() ? cubeshow.PlayerWindow() : nullptr;
}

// Undoes what the bar did to its surroundings before the window goes: the main frame that
// FitToMonitor may have minimised, the foreground window, the phone and magic pens, and the task
// bar.
void CScreenInstrumentUI::CloseInstrument() {
  const HWND main = ApplicationMainWindow();
  if (main && IsIconic(main)) ::ShowWindow(main, SW_RESTORE);
  // The player comes before the main window, since with it the show is still what the teacher
  // looks at.
  if (HWND player = CubeshowPlayerWindow()) {
    SetForegroundWindow(player);
  } else if (main) {
    SetForegroundWindow(main);
  }
  CMobilePenViewUI::GetInstance().Close();
  MagicPenToolSlot::Get().CloseMagicPen();
  m_panelPen.strokesById.clear();
  m_boardPen.strokesById.clear();
  m_taskbar.Restore();
  if (m_hWnd) {
    // Destroying the window leads to OnFinalMessage, which deletes this object, so no member may
    // be touched after this call. Without a window that message never comes, hence the direct
    // delete in the other branch.
    DestroyWindow(m_hWnd);
  } else {
    delete this;
  }
}

// The timer belongs to the tool tab, so its ticks arrive in OnToolTabEvent. Without a tab there is
// no timer, and KeepOnTop does not run.
void CScreenInstrumentUI::StartTopMostTimer() {
  if (m_pToolTab) m_PaintManager.SetTimer(m_pToolTab, kTopMostTimer, kTopMostPeriod);
}

void CScreenInstrumentUI::StopTopMostTimer() {
  if (m_pToolTab) m_PaintManager.KillTimer(m_pToolTab, kTopMostTimer);
}

void CScreenInstrumentUI::MakeWindowTopMost(HWND window) {
  if (window) SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kRaiseQuietly);
}

// CloseInstrument is unaffected by this, as it calls DestroyWindow directly and sends no WM_CLOSE.
LRESULT CScreenInstrumentUI::OnClose(UINT, WPARAM, LPARAM, BOOL& handled) {
  // Only CloseInstrument ends the bar: a stray WM_CLOSE leaves the show its tools.
  handled = TRUE;
  return 0;
}

// The last call the window makes on this object. The page listener is removed before the delete,
// so the pager keeps no pointer to a dead bar.
void CScreenInstrumentUI::OnFinalMessage(HWND) {
  ReportGuidedWindowGone();
  pager_spotlight_joins::RemovePageListener(this);
  if (g_current == this) {
    g_current = nullptr;
    g_currentWindow = nullptr;
  }
  delete this;
}

DuiLib::CControlUI* CScreenInstrumentUI::Find(const wchar_t* name) const { return m_PaintManager.FindControl(name); }

// The order matters. The size handlers are attached before FitToMonitor, so that the first layout
// already places the floating parts. The lists are built before it too, as it sizes their rows.
void CScreenInstrumentUI::InitWindow() {
  g_current = this;
  g_currentWindow = m_hWnd;
  m_panelPen = SPhonePen{};
  m_boardPen = SPhonePen{};
  // Clear pixels are no part of the window: the show below takes the pointer there.
  orva::win::SetPerPixelAlpha(m_hWnd, true);
  pager_spotlight_joins::AddPager(dynamic_cast<DuiLib::CContainerUI*>(Find(L"pagger_layout")), m_nSlideCount, this);
  FindControls();
  if (m_pLeftHolder) m_pLeftHolder->OnSize += DuiLib::MakeDelegate(this, &CScreenInstrumentUI::PlaceLeftColumn);
  if (m_pRightHolder) m_pRightHolder->OnSize += DuiLib::MakeDelegate(this, &CScreenInstrumentUI::PlaceRightColumn);
  if (m_pLeftToolLayout) m_pLeftToolLayout->OnSize += DuiLib::MakeDelegate(this, &CScreenInstrumentUI::PlaceLeftPackUp);
  if (m_pRightToolLayout) {
    m_pRightToolLayout->OnSize += DuiLib::MakeDelegate(this, &CScreenInstrumentUI::PlaceRightPackUp);
  }
  BuildToolList(m_pLeftTools, true, m_pRightTools);
  BuildToolList(m_pRightTools, false, m_pLeftTools);
  FitToMonitor();
  RECT client{};
  // Measured after FitToMonitor has moved the window, so the spotlight gets the final size and not
  // that of creation.
  GetClientRect(m_hWnd, &client);
  pager_spotlight_joins::AddSpotlight(dynamic_cast<DuiLib::CContainerUI*>(Find(L"SpotLightLayout")), client);
  // Comes after the lists are built, because BuildToolList is what puts the pages into the tool
  // tab, and the hook visits those pages.
  HookSpotlightEvents(Find(L"InstrumentLayout"));
  if (m_pToolTab) m_pToolTab->OnEvent += DuiLib::MakeDelegate(this, &CScreenInstrumentUI::OnToolTabEvent);
  ShowLiveButton();
}

// A live classroom the audio program runs shows its button; in device mode the button is only a sign.
void CScreenInstrumentUI::ShowLiveButton() {
  const int mode = CSonmeshHelper::GetInstance()->FindWindow();
  auto* live = dynamic_cast<DuiLib::CContainerUI*>(Find(L"lay_live"));
  if (mode == CSonmeshHelper::kNotStarted || !live) return;
  live->SetVisible(true);
  // Only the children stop taking the mouse; the layout itself stays visible.
  if (mode == CSonmeshHelper::kDeviceMode) live->SetMouseChildEnabled(false);
}

bool CScreenInstrumentUI::OnLiveHidden(SEventRecord*) {
  SetVisible(Find(L"lay_live"), false);
  return true;
}

bool CScreenInstrumentUI::OnLiveShown(SEventRecord*) {
  SetVisible(Find(L"lay_live"), true);
  return true;
}

// With the Cubeshow player as the show, the VR tools go as soon as the page starts to change;
// OnPageScanned decides afresh for the new page.
void CScreenInstrumentUI::OnPageChanging() {
  if (CubeshowPlayerWindow()) SetVisible(m_pVRToolLay, false);
}

// Shows the VR tools when the slide has VR text and the show has not reached its end screen.
// Without a controller there is no state to ask, so the text alone decides.
void CScreenInstrumentUI::OnPageScanned() {
  bool vrSlide = !pager_spotlight_joins::CurrentSlideVRText().empty();
  if (vrSlide) {
    CPPTController* controller = CPPTControllerManager::GetCurrentPPTController();
    vrSlide = !controller || controller->GetSlideShowState() != kEndScreenState;
  }
  SetVisible(m_pVRToolLay, vrSlide);
  if (!vrSlide) return;
  // Each VR slide starts with play offered and stop hidden, whatever the slide before left behind.
  SetVisible(Find(L"vr_play"), true);
  SetVisible(Find(L"vr_stop"), false);
}

// Any of these may come back null when the layout lacks the name or the cast fails, which is why
// the users of these members test them first.
void CScreenInstrumentUI::FindControls() {
  m_pLeftHoverLayout = Find(L"left_hover_layout");
  m_pRightHoverLayout = Find(L"right_hover_layout");
  m_pLeftToolLayout = Find(L"left_tool_layout");
  m_pRightToolLayout = Find(L"right_tool_layout");
  m_pToolTab = dynamic_cast<DuiLib::CTabLayoutUI*>(Find(L"tool_tab"));
  m_pLeftHover = Find(L"left_hover");
  m_pRightHover = Find(L"right_hover");
  m_pLeftPackUp = Find(L"left_packup");
  m_pRightPackUp = Find(L"right_packup");
  m_pVRToolLay = Find(L"vr_tool_lay");
  m_pLeftContainer = Find(L"left_container");
  m_pRightContainer = Find(L"right_container");
  m_pLeftHolder = Find(L"left_hover_holder");
  m_pRightHolder = Find(L"right_hover_holder");
  // Both columns' lists are named "tools"; each is found under its own layout.
  auto list = [this](DuiLib::CControlUI* layout) {
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(layout);
    return container ? dynamic_cast<DuiLib::CListUI*>(container->FindSubControl(L"tools")) : nullptr;
  };
  m_pLeftTools = list(m_pLeftToolLayout);
  m_pRightTools = list(m_pRightToolLayout);
}

// The builder asks here for class names from the markup that it does not know itself; null tells
// it that the bar does not know the name either.
DuiLib::CControlUI* CScreenInstrumentUI::CreateControl(const wchar_t* className) {
  const std::wstring_view name(className);
  if (name == L"InstrumentItem") {
    CInstrumentItemUI* item = CInstrumentItemUI::Create(m_nItemKind);
    // The last one created wins. InitWindow builds the right list second, so this ends up as the
    // right column's row.
    if (item && m_nItemKind == kNewWordKind) m_pLastNewWordItem = item;
    return item;
  }
  if (name == L"DraggableContainer") return new CDraggableContainerUI;
  if (name == L"DraggableButton") return new CDraggableButtonUI;
  if (name == L"ButtonEx") return new DuiLib::CButtonUI;
  return nullptr;
}

void CScreenInstrumentUI::Notify(DuiLib::TNotifyUI& msg) {
  DuiLib::CControlUI* sender = msg.pSender;
  if (!sender) return;
  const std::wstring name = sender->GetName().GetData();
  const std::wstring type = msg.sType.GetData();
  // Timers tick many times a second (the pager's, ten); the log keeps what the teacher did.
  if (type != L"timer") OutputDebugStringW((type + L"\t\t" + name + L"\r\n").c_str());
  if (type == L"click") {
    if (name == L"vr_play") PlayVR();
    if (name == L"vr_stop") StopVR();
    if (name == L"btn_live") {
      // The dialog is owned by the slide show if there is one, else by the player, else by the bar
      // itself.
      HWND owner = SlideShowWindow() ? SlideShowWindow() : CubeshowPlayerWindow();
      InstrumentCompanionsSlot::Get().OpenLiveDialog(owner ? owner : m_hWnd);
    }
    if (name == L"left_hover") ShowLeftColumn();
    if (name == L"right_hover") ShowRightColumn();
    if (name == L"left_packup") PackUpColumn(true);
    if (name == L"right_packup") PackUpColumn(false);
    // The sender must lie in a column, because the name alone does not tell the columns' slide
    // buttons from others.
    if (name == L"pre_action" && IsInColumn(sender)) pager_spotlight_joins::PagerPreviousSlide();
    if (name == L"next_action" && IsInColumn(sender)) pager_spotlight_joins::PagerNextSlide();
    return;
  }
  // For itemclick the sender is the row and its list is the owner; for itemselect further down the
  // sender is the list itself.
  auto* item = dynamic_cast<CInstrumentItemUI*>(sender);
  auto* owner = item ? dynamic_cast<DuiLib::CListUI*>(item->GetOwner()) : nullptr;
  if (type == L"itemclick" && owner && owner->GetName() == L"tools") {
    // The view is toggled first, then tied to the clicked row, and only then does the row act on
    // being chosen.
    item->ToggleView();
    if (item->GetView()) item->GetView()->SetOwner(item);
    item->OnSelect();
    return;
  }
  if (type == L"itemselect" && name == L"tools") {
    auto* list = dynamic_cast<DuiLib::CListUI*>(sender);
    // lParam holds the index of the row that lost the selection. It is negative when there was
    // none, and then nobody needs telling.
    const int previous = static_cast<int>(msg.lParam);
    if (list && previous >= 0) {
      if (auto* old = dynamic_cast<CInstrumentItemUI*>(list->GetItemAt(previous))) old->OnUnselect();
    }
  }
}

bool CScreenInstrumentUI::OnNavigationEnabled(SEventRecord* record) {
  // A missing record counts as navigation disabled.
  const bool enabled = record && record->first != 0;
  for (const wchar_t* group : {L"left_action_buttons", L"right_action_buttons"}) {
    auto* buttons = dynamic_cast<DuiLib::CContainerUI*>(Find(group));
    if (!buttons) continue;
    // The action names occur in both columns, so each button is looked up under its own group; a
    // search of the whole window would find just one of them.
    for (const wchar_t* action : {L"pre_action", L"next_action"}) {
      if (DuiLib::CControlUI* button = buttons->FindSubControl(action)) button->SetEnabled(enabled);
    }
  }
  return true;
}

bool CScreenInstrumentUI::OnToolTabEvent(void* param) {
  auto* event = static_cast<DuiLib::TEventUI*>(param);
  if (!event || event->Type != DuiLib::UIEVENT_TIMER) return true;
  if (event->wParam == kTopMostTimer) {
    KeepOnTop();
  } else if (event->wParam == kRefitTimer) {
    // Window timers repeat, so this one is stopped on its first tick to give a single refit after
    // a display change.
    m_PaintManager.KillTimer(m_pToolTab, kRefitTimer);
    FitToMonitor();
  }
  return true;
}

// HWND_TOP raises a window within its own band: a top-most one goes above the other top-most ones,
// an ordinary one stays below them all.
void CScreenInstrumentUI::RaiseToTopOfBand(HWND window) {
  if (Visible(window)) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kRaiseQuietly);
}

// Every two seconds: the windows that must stand over the show, then the bar, go back on top.
void CScreenInstrumentUI::KeepOnTop() {
  bool topMost = false;
  HWND target = TopWindowListSlot::Get().FindVisibleWindow(topMost);
  // A top-most browser window replaces whatever the list found and is treated as top-most itself.
  if (HWND question = InstrumentCompanionsSlot::Get().TopMostBrowserWindow()) {
    target = question;
    topMost = true;
  }
  const HWND stopBox = CMessagePPTStop::GetInstance()->GetHWND();
  if (Visible(target)) {
    // The stop box outranks the target: while both are visible only the box is raised, and the
    // tick ends there.
    if (Visible(stopBox)) {
      SetWindowPos(stopBox, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
      return;
    }
    // While the magic pen is open, neither the target nor the bar is raised.
    if (MagicPenToolSlot::Get().IsOpen()) return;
    if (topMost) {
      MakeWindowTopMost(target);
    } else {
      RaiseToTopOfBand(target);
      // Raised second, so the bar ends up above the target when both are in the same band.
      RaiseToTopOfBand(m_hWnd);
    }
    return;
  }
  const wchar_t* hostTitle = GetOfficeVersionType() > 1 ? L"Microsoft PowerPoint" : L"Microsoft Office PowerPoint";
  // FindWindow compares the whole title, so this matches a window titled exactly like the host,
  // not one that also names a presentation. While such a window exists, the bar is not raised over
  // it.
  if (FindWindow(nullptr, hostTitle)) return;
  if (Visible(stopBox)) {
    SetWindowPos(stopBox, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  } else {
    RaiseToTopOfBand(m_hWnd);
  }
}

// The result says who finishes the gesture. False passes it on to default handling, which closes
// the handle; on true the handle has to be closed here.
bool CScreenInstrumentUI::OnGesture(WPARAM, LPARAM lParam) {
  GetGestureInfoFunction read = GestureReader();
  GESTUREINFO info;
  if (!read || !read(reinterpret_cast<HGESTUREINFO>(lParam), &info)) return false;
  switch (info.dwID) {
    case GID_BEGIN:
    case GID_END:
      // Forgets the old distance, so a new pinch does not start with a jump from where the last
      // one ended.
      m_nLastZoomDistance = 0;
      return false;
    case GID_ZOOM: {
      const int distance = static_cast<int>(info.ullArguments);
      // The first zoom message only records the finger distance. Distances of 200, 230 and 210
      // then grow the circle by 30 and by -20.
      if (m_nLastZoomDistance != 0) pager_spotlight_joins::GrowSpotlightCircle(distance - m_nLastZoomDistance);
      m_nLastZoomDistance = distance;
      CloseGestureInfoHandle(reinterpret_cast<HGESTUREINFO>(lParam));
      return true;
    }
    default:
      // Other gestures are swallowed: their handle is closed and they do nothing.
      CloseGestureInfoHandle(reinterpret_cast<HGESTUREINFO>(lParam));
      return true;
  }
}

LRESULT CScreenInstrumentUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  // Stays FALSE for most messages, so default handling still follows what is done here; only a
  // consumed gesture sets it.
  handled = FALSE;
  switch (message) {
    case WM_DISPLAYCHANGE:
      FitToMonitor();
      // Fits a second time after kRefitDelay; OnToolTabEvent stops the timer when it fires.
      if (m_pToolTab) m_PaintManager.SetTimer(m_pToolTab, kRefitTimer, kRefitDelay);
      break;
    case WM_MOUSEMOVE: {
      // The pointer leaves the bar's drawn parts for the show through its clear pixels: the row it was over must hear.
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
      TrackMouseEvent(&track);
      break;
    }
    case WM_KEYDOWN:
      PassShowKey(wParam);
      break;
    case WM_KEYUP:
      // Released, not pressed: the key that ended a dialog over the show does not end the show too. And only a
      // press the bar heard: the office's show ends itself on the press it had, and the bar that gets the keyboard
      // back as the show goes would otherwise ask whether to end a show that is already over.
      if (wParam == VK_ESCAPE && std::exchange(m_bEscapePressedHere, false)) OnEscape();
      break;
    case CPanelWindowUI::kClosedByItsButtonMessage:
      PutTheDrawingToolDown();
      break;
    case WM_GESTURE:
      if (OnGesture(wParam, lParam)) {
        handled = TRUE;
        return 0;
      }
      break;
    default:
      HandleToolCommand(message, wParam, lParam);
      break;
  }
  return 0;
}

// The window's default answer to the press keeps it from the controls; the bar only notes that it heard it.
LRESULT CScreenInstrumentUI::ResponseDefaultKeyEvent(WPARAM key) {
  // WM_KEYUP reads this flag and clears it in one step, so one press allows one OnEscape at most.
  if (key == VK_ESCAPE) m_bEscapePressedHere = true;
  return WindowImplBase::ResponseDefaultKeyEvent(key);
}

void CScreenInstrumentUI::OnEscape() {
  // The first Escape only puts a drawing tool away. With none in use, the main window is asked to
  // stop the show; the message is posted, so this handler returns without waiting for the answer.
  if (!PutTheDrawingToolDown()) {
    ::PostMessage(ApplicationMainWindow(), kUiCommandMessage, kAskStopShow, 0);
    return;
  }
  ::SetFocus(m_hWnd);  // the next Escape ends the show
}

bool CScreenInstrumentUI::PutTheDrawingToolDown() {
  // False means no drawing was going on, and the selection is then left alone. OnEscape relies on
  // this to tell the two meanings of the key apart.
  if (!m_modes.LeaveDrawing()) return false;
  // Back at the pointer, no drawing tool shows chosen and the pen's colours go.
  for (DuiLib::CListUI* list : {m_pLeftTools, m_pRightTools}) {
    if (!list) continue;
    if (auto* selected = dynamic_cast<CInstrumentItemUI*>(list->GetItemAt(list->GetCurSel()))) {
      // The row is already held in `selected`, so it can still be told after the selection is
      // gone.
      list->SelectQuietly(-1);
      selected->OnUnselect();
    }
  }
  return true;
}

LRESULT CScreenInstrumentUI::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = FALSE;
  // Return starts the search only once a new-word row has been created; `handled` stays FALSE, so
  // the key goes on to others as well.
  if (wParam == VK_RETURN && m_pLastNewWordItem) InstrumentCompanionsSlot::Get().RunNewWordSearch();
  return 0;
}

void CScreenInstrumentUI::OnLuaEvent(const std::string& name, const std::string&) {
  if (name == "lua_ShowBlackBoard") {
    BlackBoardToolSlot::Get().OpenBlackBoard();
  } else if (name == "lua_CloseBlackBoard") {
    BlackBoardToolSlot::Get().CloseBlackBoard();
  }
}

// Hides or shows the whole set together: the bar, the board, the panel, the player, the show and
// the browser and image windows. Windows that do not exist are passed over.
void CScreenInstrumentUI::ShowToolBar(bool show) {
  const int command = show ? SW_SHOW : SW_HIDE;
  if (m_hWnd) ::ShowWindow(m_hWnd, command);
  if (HWND board = BlackBoardToolSlot::Get().BoardWindow()) ::ShowWindow(board, command);
  if (HWND panel = PanelWindow()) ::ShowWindow(panel, command);
  if (HWND player = CubeshowPlayerWindow()) ::ShowWindow(player, command);
  if (HWND slideShow = SlideShowWindow()) {
    ::ShowWindow(slideShow, command);
    // Newer hosts show the slide in a second show window beside the one they report.
    if (GetOfficeVersionType() >= 3) {
      // Shown without activation, so the second window does not take the keyboard from the first.
      if (HWND second = SecondShowWindow(slideShow)) ::ShowWindow(second, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
  }
  InstrumentCompanionsSlot::Get().ShowBrowserWindows(show);
  CImageCtrlDialogManager::GetInstance()->ShowAll(show);
  if (show) m_PaintManager.Invalidate(RECT{});
}

// Looked up once: first among the windows below the show window, then among those above it.
HWND CScreenInstrumentUI::SecondShowWindow(HWND show) {
  // A failed search is remembered too and not repeated. A window found earlier is checked each
  // time, as it may have been destroyed since.
  if (m_bSecondShowLooked) return IsWindow(m_hSecondShow) ? m_hSecondShow : nullptr;
  m_bSecondShowLooked = true;
  for (UINT direction : {GW_HWNDNEXT, GW_HWNDPREV}) {
    for (HWND window = GetWindow(show, direction); window; window = GetWindow(window, direction)) {
      if (ClassOf(window) == L"screenClass") {
        m_hSecondShow = window;
        return window;
      }
    }
  }
  return nullptr;
}

// A column counts as shown only if both its layout and its container are visible; a packed-up
// column keeps its layout but hides the container.
std::wstring CScreenInstrumentUI::GetToolbarPos() {
  return ToolbarPosJson(SColumnPlace{IsShown(m_pLeftToolLayout) && IsShown(m_pLeftContainer), RectOf(m_pLeftToolLayout)},
                        SColumnPlace{IsShown(m_pRightToolLayout) && IsShown(m_pRightContainer), RectOf(m_pRightToolLayout)});
}

// The index counts the rows of the left list, hidden child rows included; outside the list the
// result is null.
CInstrumentItemUI* CScreenInstrumentUI::GetInstrumentItem(int index) {
  return m_pLeftTools ? dynamic_cast<CInstrumentItemUI*>(m_pLeftTools->GetItemAt(index)) : nullptr;
}

CInstrumentItemUI* CScreenInstrumentUI::GetActiveNewWordItem() {
  // A visible left handle means the left column is closed, so the right column's row is the active
  // one. This also holds when both columns are closed.
  return IsShown(m_pLeftHover) ? m_newWordItems[1] : m_newWordItems[0];
}

bool CScreenInstrumentUI::IsBrowserWindowShown() {
  return FindWindow(kBrowserClass, nullptr) != nullptr || InstrumentCompanionsSlot::Get().IsNewWordBrowserShown();
}

// The browser must stand above both the panel and the blackboard, but only where these are shown;
// with neither open, its mere presence is enough.
bool CScreenInstrumentUI::IsBrowserOnTop() {
  const bool newWordShown = InstrumentCompanionsSlot::Get().IsNewWordBrowserShown();
  if (!FindWindow(kBrowserClass, nullptr) && !newWordShown) return false;
  if (PanelShown() && !IsCoveredBy(PanelWindow(), nullptr, kBrowserClass)) return false;
  IBlackBoardTool& board = BlackBoardToolSlot::Get();
  return !board.IsOpened() || IsCoveredBy(board.BoardWindow(), nullptr, kBrowserClass);
}

bool CScreenInstrumentUI::IsPanelOnTop() {
  if (!PanelShown()) return false;
  // A browser above the panel puts it behind, unless the new-word browser is shown; in that case
  // only the blackboard is compared.
  if (IsCoveredBy(PanelWindow(), nullptr, kBrowserClass) && !InstrumentCompanionsSlot::Get().IsNewWordBrowserShown()) {
    return false;
  }
  IBlackBoardTool& board = BlackBoardToolSlot::Get();
  if (!board.IsOpened()) return true;
  // Here the search is for the board's own window, so other windows above the panel do not matter.
  return !IsCoveredBy(PanelWindow(), board.BoardWindow(), nullptr);
}

// The counterpart of IsPanelOnTop with the roles swapped: as each looks for the other's window
// above its own, the panel and the blackboard cannot both count as covered by the other.
bool CScreenInstrumentUI::IsBlackboardOnTop() {
  IBlackBoardTool& board = BlackBoardToolSlot::Get();
  if (!board.IsOpened()) return false;
  if (IsCoveredBy(board.BoardWindow(), nullptr, kBrowserClass) &&
      !InstrumentCompanionsSlot::Get().IsNewWordBrowserShown()) {
    return false;
  }
  if (!PanelShown()) return true;
  return !IsCoveredBy(board.BoardWindow(), PanelWindow(), nullptr);
}
