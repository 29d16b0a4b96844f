#include "classroom/panels/panel_window_ui.h"

#include "account/login/skin_control.h"
#include "classroom/ink/brush_batch.h"
#include "classroom/ink/panel_case_wnd.h"
#include "platform/gfx/color.h"
#include "platform/win/debug_output.h"
#include "platform/win/layered_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/screen.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/host_windows.h"
#include "remote/push/tool_push.h"

namespace {

CPanelWindowUI* g_current = nullptr;
constexpr WPARAM kEscape = 27;

constexpr wchar_t kToolBarClass[] = L"CScreenInstrumentUI";

HWND ToolBarWindow() { return FindWindow(kToolBarClass, nullptr); }

RECT MonitorRectOf(HWND window) {
  MONITORINFO info;
  info.cbSize = sizeof(info);
  GetMonitorInfo(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcMonitor;
}

}  // namespace

CPanelWindowUI::CPanelWindowUI() { RegisterLuaEvent("lua_BrushPanel"); }

CPanelWindowUI::~CPanelWindowUI() {
  if (g_current == this) g_current = nullptr;
}

CPanelWindowUI* CPanelWindowUI::Current() { return g_current; }

void CPanelWindowUI::Show(HWND parent, bool showTopLayout) {
  const bool existed = GetHWND() != nullptr && IsWindow(GetHWND());
  if (!existed) {
    Create(parent, L"", WS_POPUP | WS_VISIBLE, 0);
    const RECT monitor = MonitorRectOf(parent);
    SetWindowPos(GetHWND(), nullptr, monitor.left, monitor.top, monitor.right - monitor.left,
                 monitor.bottom - monitor.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  m_bShown = true;
  if (m_pTopLayout) m_pTopLayout->SetVisible(showTopLayout);
  if (existed) SetWindowPos(GetHWND(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CPanelWindowUI::TakeTheForeground() {
  if (!GetHWND()) return;
  constexpr UINT kRaiseQuietly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetForegroundWindow(GetHWND());
  SetWindowPos(GetHWND(), HWND_TOP, 0, 0, 0, 0, kRaiseQuietly);
  if (HWND bar = ToolBarWindow()) SetWindowPos(bar, HWND_TOP, 0, 0, 0, 0, kRaiseQuietly);
}

void CPanelWindowUI::SetPenColor(uint32_t color) {
  if (m_pPanelView) m_pPanelView->m_dwPenColor = orva::gfx::InkColorFromToolColor(color);
}

ShapeHandle CPanelWindowUI::AddShape(std::unique_ptr<IShape> shape) {
  return m_pPanelView ? m_pPanelView->AddShape(std::move(shape)) : ShapeHandle{};
}

void CPanelWindowUI::ClosePanel() {
  HideAndDestroy();
  CToolPusher().SendBare(kPushBrushPanel, kBrushPanelClosed);
}

// The object goes only once the message that closed it is over (its close button's own click): meanwhile it is no
// longer the open panel.
void CPanelWindowUI::HideAndDestroy() {
  m_bShown = false;
  if (g_current == this) g_current = nullptr;
  if (!GetHWND()) return;
  ForgetShowKeysHolder(GetHWND());
  ::ShowWindow(GetHWND(), SW_HIDE);
  DestroyWindow(GetHWND());
}

void CPanelWindowUI::InitWindow() {
  g_current = this;
  SetShowKeysHolder(GetHWND());
  // The show is seen through the panel, which takes the pen on its faint drawing view and lets the pointer
  // through a clear (pass-through) one.
  orva::win::SetSeeThroughWhereBlended(GetHWND());
  m_pPanelView = &account_login::RequireControl<CPanelViewUI>(m_PaintManager, nullptr, L"MainPanel", L"PanelView");
  m_pTopLayout = m_PaintManager.FindControl(L"topLayout");
  CPanelCaseWnd::SetBatchView(m_pPanelView);
}

void CPanelWindowUI::OnFinalMessage(HWND window) {
  ForgetShowKeysHolder(window);
  if (g_current == this) g_current = nullptr;
  delete this;
}

DuiLib::CControlUI* CPanelWindowUI::CreateControl(const wchar_t* name) {
  if (std::wstring_view(name) == L"PanelView") return new CPanelViewUI();
  return nullptr;
}

// Over a show the tool bar owns the drawing modes: its Escape, released, leaves the pen with the ink kept (or ends
// the show). Without a bar the panel goes.
// The panel takes the keyboard while the pen draws on it: the show's own keys go on to the bar, which steps the show.
LRESULT CPanelWindowUI::OnKeyDown(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  handled = FALSE;
  const HWND bar = ToolBarWindow();
  if (wParam != kEscape) {
    if (bar) ::PostMessage(bar, WM_KEYDOWN, wParam, lParam);
    return 0;
  }
  handled = TRUE;
  // The bar acts on the release only after a press it heard of: this one is the teacher's, on the bar's panel.
  if (bar) ::PostMessage(bar, WM_KEYDOWN, wParam, lParam);
  if (!bar) HideAndDestroy();
  return 0;
}

LRESULT CPanelWindowUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  handled = FALSE;
  if (message == kTakeTheShowsKeysMessage) {
    handled = TRUE;
    if (m_bShown) TakeTheForeground();
    return 0;
  }
  if (message != WM_KEYUP || wParam != kEscape) return 0;
  if (HWND bar = ToolBarWindow()) {
    handled = TRUE;
    ::PostMessage(bar, WM_KEYUP, wParam, lParam);
  }
  return 0;
}

void CPanelWindowUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender || msg.pSender->GetName() != L"btnClose") return;
  OutputDebugStringW((msg.sType.Str() + L"\t\t" + msg.pSender->GetName().Str() + L"\n").c_str());
  CloseAsTheTeacherAsked();
}

// The program closes the panel hidden first; one closed while she sees it was closed by her, through the window
// manager, and goes as by its own close: a pen left chosen without its panel lets her strokes through to the show.
LRESULT CPanelWindowUI::OnClose(UINT, WPARAM, LPARAM, BOOL& handled) {
  handled = FALSE;
  if (!GetHWND() || !::IsWindowVisible(GetHWND())) return 0;
  handled = TRUE;
  CloseAsTheTeacherAsked();
  return 0;
}

void CPanelWindowUI::CloseAsTheTeacherAsked() {
  ClosePanel();
  if (HWND bar = ToolBarWindow()) ::PostMessage(bar, kClosedByItsButtonMessage, 0, 0);
}

void CPanelWindowUI::OnLuaEvent(const std::string& name, const std::string& argument) {
  if (name == "lua_BrushPanel") DrawScriptBatch(argument);
}

bool CPanelWindowUI::DrawScriptBatch(const std::string& argument) {
  if (argument.empty()) return true;
  if (!m_pPanelView) return false;
  const std::optional<std::vector<POINT>> batch = ReadBrushBatch(argument);
  if (!batch) return false;
  const RECT& pos = m_pPanelView->GetPos();
  const int width = pos.right - pos.left;
  const int height = pos.bottom - pos.top;
  for (POINT p : *batch) {
    if (p.x == kBatchStrokeStart.x && p.y == kBatchStrokeStart.y) {
      auto stroke = std::make_unique<CLineShape>();
      stroke->SetColor(m_pPanelView->m_dwPenColor);
      stroke->SetWidth(3);
      m_scriptStroke = m_pPanelView->AddShape(std::move(stroke));
    } else if (p.x != kBatchStrokeEnd.x || p.y != kBatchStrokeEnd.y) {
      m_pPanelView->AppendPoint(m_scriptStroke, static_cast<int>(width * (static_cast<float>(p.x) / 10000)),
                                static_cast<int>(height * (static_cast<float>(p.y) / 10000)));
    }
  }
  m_pPanelView->Invalidate();
  return true;
}
