#include "classroom/panels/extern_panel_manager.h"

#include <cstdlib>
#include <mutex>

#include "app/services/frame_services.h"
#include "classroom/ink/phone_stroke.h"
#include "classroom/ink/slide_shape_map.h"
#include "classroom/panels/panel_window_ui.h"
#include "platform/gfx/color.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"
#include "remote/push/tool_push.h"

namespace {

constexpr uint32_t kDrawingBackground = 0x1000001;

HWND PanelOwner() {
  HWND show = g_hSlideShowWnd.load();
  if (show && IsWindow(show)) return show;
  return FindWindow(nullptr, L"Kestrion");
}

}  // namespace

CExternPanelManager& CExternPanelManager::GetInstance() {
  static CExternPanelManager instance;
  return instance;
}

void CExternPanelManager::Install() { ExternPanelsSlot::Install(&GetInstance()); }

CExternPanelManager::CExternPanelManager() {
  RegisterLuaEvent("lua_ShowPanel");
  RegisterLuaEvent("lua_ClosePanel");
  RegisterLuaEvent("lua_ClearPanel");
}

CPanelWindowUI* CExternPanelManager::Panel() const {
  CPanelWindowUI* current = CPanelWindowUI::Current();
  if (!m_pPanelWnd || current != m_pPanelWnd || !m_hPanelWnd || !IsWindow(m_hPanelWnd)) return nullptr;
  return current;
}

void CExternPanelManager::GiveTheForegroundBack() {
  CPanelWindowUI* panel = Panel();
  if (!panel || !panel->IsShown()) {
    if (IsSlideShowWindowValid()) ActivateSlideShowWindow(true);
    return;
  }
  panel->TakeTheForeground();
}

int CExternPanelManager::ShowPanel(uint32_t color, bool showToolStrip, bool rememberColor) {
  return ShowPanel(color, showToolStrip, rememberColor, true);
}

int CExternPanelManager::ShowPanel(uint32_t color, bool showToolStrip, bool rememberColor, bool raise) {
  if (!Panel()) {
    m_pPanelWnd = new CPanelWindowUI();
    m_pPanelWnd->Show(PanelOwner(), showToolStrip);
    m_hPanelWnd = m_pPanelWnd->GetHWND();
  }
  if (CPanelWindowUI* panel = Panel()) {
    SetWindowPos(m_hPanelWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (color == 0) color = 0x010101;
    if (CPanelViewUI* view = panel->GetPanelView()) {
      view->SetBkColor(kDrawingBackground);
      view->m_nMode = kPanelPen;
    }
    panel->SetPenColor(color);
    if (rememberColor) m_dwPenColor = color;
  }
  if (raise) LuaManagerSlot::Get().CallLuaEvent("lua_ShowPanel", std::to_string(m_dwPenColor));
  return 0;
}

void CExternPanelManager::ClosePanel() { ClosePanel(true); }

void CExternPanelManager::ClosePanel(bool raise) {
  {
    SPanelPageStore& store = GetPanelPageStore();
    std::lock_guard guard(store.lock);
    DeleteShapeMap(store.pages);
  }
  if (m_hPanelWnd && IsWindow(m_hPanelWnd)) {
    ShowWindow(m_hPanelWnd, SW_HIDE);
    PostMessage(m_hPanelWnd, WM_CLOSE, 0, 0);
  }
  m_hPanelWnd = nullptr;
  m_pPanelWnd = nullptr;
  if (raise) LuaManagerSlot::Get().CallLuaEvent("lua_ClosePanel", "");
}

int CExternPanelManager::ClearPanel() { return ClearPanel(true); }

int CExternPanelManager::ClearPanel(bool raise) {
  CPanelWindowUI* panel = Panel();
  if (!panel) return 0;
  if (CPanelViewUI* view = panel->GetPanelView()) view->ClearShapes();
  CToolPusher().PushBrushPanelClear();
  if (raise) LuaManagerSlot::Get().CallLuaEvent("lua_ClearPanel", "");
  return 0;
}

ShapeHandle CExternPanelManager::AddShape(std::unique_ptr<IShape> shape) {
  CPanelWindowUI* panel = Panel();
  return panel ? panel->AddShape(std::move(shape)) : ShapeHandle{};
}

bool CExternPanelManager::AddPoint(ShapeHandle stroke, int x, int y) {
  CPanelWindowUI* panel = Panel();
  return panel && panel->GetPanelView() && panel->GetPanelView()->AppendPoint(stroke, x, y);
}

void CExternPanelManager::TagLastShape(int strokeId) {
  CPanelWindowUI* panel = Panel();
  CPanelViewUI* view = panel ? panel->GetPanelView() : nullptr;
  if (!view || view->ShapeCount() == 0) return;
  if (CLineShape* line = view->FindStroke(view->LastShape())) line->m_nStrokeId = strokeId;
}

bool CExternPanelManager::IsPanelShown() const {
  CPanelWindowUI* panel = Panel();
  return panel && panel->IsShown();
}

void CExternPanelManager::SetPanelColor(uint32_t color) {
  m_dwPenColor = (color & 0xFFFFFF) == 0 ? 1 : color & 0xFFFFFF;
  if (CPanelWindowUI* panel = Panel()) panel->SetPenColor(m_dwPenColor);
}

void CExternPanelManager::SavePageShapes(int page) {
  if (page < 0) return;
  CPanelWindowUI* panel = Panel();
  CPanelViewUI* view = panel ? panel->GetPanelView() : nullptr;
  std::vector<const IShape*> shapes;
  for (size_t i = 0; view && i < view->ShapeCount(); ++i) shapes.push_back(&view->ShapeAt(i));
  const std::span<const IShape* const> source(shapes);
  SPanelPageStore& store = GetPanelPageStore();
  std::lock_guard guard(store.lock);
  ReplacePenShapes(store.pages, page, view ? &source : nullptr);
}

void CExternPanelManager::RestorePageShapes(int page) {
  SPanelPageStore& store = GetPanelPageStore();
  std::lock_guard guard(store.lock);
  const auto* saved = FindPenShapes(page, store.pages);
  if (!saved) return;
  std::vector<SPhoneStroke> strokes;
  for (const std::unique_ptr<IShape>& shape : *saved) {
    const auto& line = static_cast<const CLineShape&>(*shape);
    strokes.push_back(PhoneStrokeOf(line));
    auto copy = std::make_unique<CLineShape>();
    copy->SetColor(line.GetColor());
    copy->SetWidth(line.GetWidth());
    copy->m_nStrokeId = line.m_nStrokeId;
    for (POINT p : line.GetPoints()) copy->AddPoint(p);
    AddShape(std::move(copy));
  }
  CToolPusher().PushBrushShapeInfo(static_cast<float>(page), strokes);
}

// The scripts' own events: done here, never raised back to them.
void CExternPanelManager::OnLuaEvent(const std::string& name, const std::string& argument) {
  if (name == "lua_ShowPanel") {
    const auto color = static_cast<uint32_t>(std::strtol(argument.c_str(), nullptr, 10));
    SetPanelColor(color);
    ShowPanel(color, false, true, false);
  } else if (name == "lua_ClosePanel") {
    ClosePanel(false);
  } else if (name == "lua_ClearPanel") {
    ClearPanel(false);
  }
}
