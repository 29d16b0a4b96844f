#include "classroom/image/image_control_dialog_ui.h"

#include <cmath>
#include <cstdarg>
#include <cwchar>
#include <utility>

#include "classroom/image/rotation_img_button.h"
#include "classroom/image/transform_canvas_view.h"
#include "classroom/image/transform_image_label.h"
#include "classroom/panels/extern_panel_manager.h"
#include "core/geometry/image_geometry.h"
#include "core/log/log.h"
#include "platform/dui/button_ui.h"
#include "platform/gfx/gdi.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/screen.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "ppt/controller/controller_base_services.h"
#include "remote/push/tool_push.h"

namespace {

constexpr const wchar_t* kPenNormalImage = L"ImageCtrl\\pen_nor.png";
constexpr const wchar_t* kPenSelectedImage = L"ImageCtrl\\pen_sel.png";
constexpr DWORD kPenBackground = 0x01000001;

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

bool Near(const Gdiplus::PointF& point, float value) {
  return std::fabs(point.X - value) < 1e-6f && std::fabs(point.Y - value) < 1e-6f;
}

void Log(const wchar_t* format, ...) {
  wchar_t line[512];
  va_list arguments;
  va_start(arguments, format);
  vswprintf(line, 512, format, arguments);
  va_end(arguments);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%ls", line);
}

}  // namespace

CImageControlDialogUI::CImageControlDialogUI(HWND parent, ImageDialogCallback callback)
    : m_parent(parent), m_callback(std::move(callback)), m_placement([this](const SImagePush& push) { Push(push); }) {}

void CImageControlDialogUI::SetFromPhone(bool fromPhone) {
  m_fromPhone = fromPhone;
  m_placement.SetFromPhone(fromPhone);
}

void CImageControlDialogUI::Push(const SImagePush& push) {
  CToolPusher pusher;
  switch (push.kind) {
    case SImagePush::kMove:
      pusher.PushImageControlMove(m_imageId, push.x, push.y);
      break;
    case SImagePush::kScale:
      pusher.PushImageControlState(m_imageId, push.x, push.y);
      break;
    case SImagePush::kReset:
      pusher.PushImageControlState4(m_imageId);
      break;
  }
}

DuiLib::CControlUI* CImageControlDialogUI::CreateControl(const wchar_t* name) {
  const std::wstring_view kind(name);
  if (kind == CTransformImageLabel::kClassName) return new CTransformImageLabel;
  if (kind == CRotationImgButton::kClassName) return new CRotationImgButton;
  if (kind == CTransformCanvasView::kClassName) return new CTransformCanvasView;
  return nullptr;
}

bool CImageControlDialogUI::ShowImage(const std::wstring& path) {
  m_imagePath = path;
  if (GetHWND() == nullptr) {
    MONITORINFO monitor;
    RECT r = GetSlideShowMonitorRect();
    if (GetMonitorInfo(MonitorFromWindow(m_parent, MONITOR_DEFAULTTONEAREST), &monitor)) r = monitor.rcMonitor;
    // Shown only once on the show's monitor: a window the window manager already holds full screen on the
    // monitor its skin's size covers may stay there.
    if (Create(m_parent, L"ImageControlDialog", WS_POPUP, 0) == nullptr) return false;
    m_monitorWidth = r.right - r.left;
    m_monitorHeight = r.bottom - r.top;
    SetWindowPos(GetHWND(), nullptr, r.left, r.top, m_monitorWidth, m_monitorHeight, SWP_NOZORDER);
    m_placement.SetWindowSize(m_monitorWidth, m_monitorHeight);
  }
  m_label = static_cast<CTransformImageLabel*>(m_PaintManager.FindControl(L"ControlImageLabel"));
  if (m_label != nullptr) m_label->SetImage(path);
  if (m_penButton == nullptr) m_penButton = static_cast<DuiLib::CButtonUI*>(m_PaintManager.FindControl(L"pen"));
  m_canvas = static_cast<CTransformCanvasView*>(m_PaintManager.FindControl(L"RotateCanvasView"));
  FitImage();
  if (m_canvas != nullptr) {
    m_canvas->m_dwPenColor = CTransformCanvasView::kPenColor;
    m_canvas->SetBkColor(0);
    m_canvas->m_nMode = kPanelPointer;
    m_canvas->m_ownerWindow = GetHWND();
  }
  return m_label != nullptr;
}

bool CImageControlDialogUI::HasPicture() const { return m_label != nullptr && m_label->HasImage(); }

void CImageControlDialogUI::FitImage() {
  if (m_label == nullptr) return;
  const RECT monitor = GetSlideShowMonitorRect();
  m_placement.Fit(m_label->m_baseWidth, m_label->m_baseHeight, monitor.right - monitor.left,
                  monitor.bottom - monitor.top);
  SetImageRect(m_placement.Label().left, m_placement.Label().top, m_placement.BaseSize().cx,
               m_placement.BaseSize().cy);
}

void CImageControlDialogUI::SetImageRect(int x, int y, int width, int height) {
  m_placement.SetImageRect(x, y, width, height);
  if (m_canvas != nullptr) m_canvas->SetFloatPos(RECT{0, 0, m_monitorWidth, m_monitorHeight});
  ShowPlacement();
  UpdateHitRegion();
}

// The label, the canvas and the window follow the placement.
void CImageControlDialogUI::ShowPlacement() {
  const RECT& r = m_placement.Label();
  if (m_label != nullptr) {
    m_label->SetFloatPos(r);
    m_label->SetPos(r);
    m_label->m_angle = m_placement.Angle();
    m_label->m_baseWidth = m_placement.BaseSize().cx;
    m_label->m_baseHeight = m_placement.BaseSize().cy;
  }
  if (m_canvas != nullptr) {
    m_canvas->m_angle = m_placement.Angle();
    m_canvas->SetImageRect(r.left, r.top, r.right, r.bottom);
  }
  if (GetHWND() != nullptr) InvalidateRect(GetHWND(), nullptr, FALSE);
}

void CImageControlDialogUI::UpdateHitRegion() {
  const RECT& r = m_placement.Label();
  const int cx = r.left + (r.right - r.left) / 2;
  const int cy = r.top + (r.bottom - r.top) / 2;
  const float angle = m_placement.Angle();
  const POINT corners[4] = {RotatePointTrunc(r.left, r.top, cx, cy, angle), RotatePointTrunc(r.right, r.top, cx, cy, angle),
                            RotatePointTrunc(r.right, r.bottom, cx, cy, angle),
                            RotatePointTrunc(r.left, r.bottom, cx, cy, angle)};
  RECT bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const POINT& p : corners) {
    bounds.left = std::min(bounds.left, p.x);
    bounds.top = std::min(bounds.top, p.y);
    bounds.right = std::max(bounds.right, p.x + 1);
    bounds.bottom = std::max(bounds.bottom, p.y + 1);
  }
  HRGN region = CreatePolygonRgn(corners, 4, ALTERNATE);
  if (m_hitRegion != nullptr) DeleteObject(m_hitRegion);
  m_hitRegion = region;
  if (m_canvas != nullptr) m_canvas->SetHitRegion(region, bounds);
}

void CImageControlDialogUI::MoveCenterTo(int x, int y) {
  m_placement.MoveCenterTo(x, y);
  ShowPlacement();
  UpdateHitRegion();
}

void CImageControlDialogUI::RotateBy(float angle, float pivotX, float pivotY) {
  if (std::fabs(angle) < 1e-6f) return;
  m_placement.RotateBy(angle, pivotX, pivotY);
  ShowPlacement();
  UpdateHitRegion();
}

void CImageControlDialogUI::ScaleAbout(float sx, float sy, float pivotX, float pivotY) {
  m_placement.ScaleAbout(sx, sy, pivotX, pivotY);
  ShowPlacement();
  UpdateHitRegion();
}

Gdiplus::PointF CImageControlDialogUI::FractionToImagePixels(float fx, float fy) const {
  const RECT& r = m_placement.Label();
  return Gdiplus::PointF(fx * float(r.right - r.left), fy * float(r.bottom - r.top));
}

void CImageControlDialogUI::ResetImage() {
  m_placement.Reset();
  ShowPlacement();
  UpdateHitRegion();
}

bool CImageControlDialogUI::OnZoomOutClick() {
  if (!m_placement.ZoomOut()) return true;
  ShowPlacement();
  UpdateHitRegion();
  return true;
}

bool CImageControlDialogUI::OnZoomInClick() {
  if (!m_placement.ZoomIn()) return true;
  ShowPlacement();
  UpdateHitRegion();
  return true;
}

void CImageControlDialogUI::CloseDialog() {
  if (GetHWND() == nullptr || !IsWindow(GetHWND())) return;
  if (!m_fromPhone) CToolPusher().PushImageControlState5(m_imageId);
  if (m_notifyOnClose && m_callback) m_callback(m_imageId, kImageDialogGone, this);
  if (m_label != nullptr) m_label->DropImage();
  Close();
  // The teacher's keys go back where they were before the picture came: to the drawing panel over the show, which
  // passes them on, else to the show, which raised would cover the panel and the ink on it.
  CExternPanelManager::GetInstance().GiveTheForegroundBack();
}

void CImageControlDialogUI::OnFinalMessage(HWND window) {
  Log(L"CImageControlDialogUI OnFinalMessage :%u", static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)));
  // Gone with its owner too, the show's window: the registry must not keep it.
  if (m_callback) m_callback(m_imageId, kImageDialogGone, this);
  if (m_hitRegion != nullptr) DeleteObject(m_hitRegion);
  WindowImplBase::OnFinalMessage(window);
  delete this;
}

void CImageControlDialogUI::EnterPenMode() {
  m_mode = kImagePenMode;
  if (m_canvas != nullptr) {
    m_canvas->SetBkColor(kPenBackground);
    m_canvas->m_nMode = kPanelPen;
  }
  if (m_penButton != nullptr) m_penButton->SetNormalImage(kPenSelectedImage);
}

void CImageControlDialogUI::SetCursorMode(int mode) {
  m_mode = mode;
  if (m_canvas == nullptr) return;
  if (mode == kImagePenMode) {
    EnterPenMode();
    return;
  }
  m_canvas->SetBkColor(0);
  m_canvas->m_nMode = kPanelPointer;
  m_canvas->RequestClear();
  if (m_penButton != nullptr) m_penButton->SetNormalImage(kPenNormalImage);
}

void CImageControlDialogUI::ClearCanvas() {
  if (m_canvas != nullptr) m_canvas->RequestClear();
}

void CImageControlDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const std::wstring name = msg.pSender->GetName().GetData();
  auto is = [&](const wchar_t* wanted) { return wcscasecmp(name.c_str(), wanted) == 0; };
  if (is(L"pen")) {
    if (m_mode == kImageArrowMode) {
      EnterPenMode();
    } else {
      SetCursorMode(kImageArrowMode);
    }
  } else if (is(L"zoomout")) {
    OnZoomOutClick();
  } else if (is(L"zoomin")) {
    OnZoomInClick();
  } else if (is(L"min")) {
    if (m_callback) m_callback(m_imageId, kImageDialogsMinimise, this);
  } else if (is(L"close") || is(L"DeleteBtnOfList")) {
    CloseDialog();
  } else if (is(L"ResetBtnOfList")) {
    ResetImage();
  } else if (is(L"PenCursor")) {
    SetCursorMode(kImagePenMode);
  } else if (is(L"ArrowCursor")) {
    SetCursorMode(kImageArrowMode);
  } else if (is(L"CleanCanvas")) {
    ClearCanvas();
  }
}

LRESULT CImageControlDialogUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  handled = FALSE;
  switch (message) {
    case WM_LBUTTONDOWN:
      OnLButtonDown(PointOf(lParam));
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(PointOf(lParam));
      break;
    case WM_LBUTTONUP:
      OnLButtonUp();
      break;
    case WM_KEYUP:
      if (wParam == VK_ESCAPE) CloseDialog();
      break;
    default:
      break;
  }
  return 0;
}

void CImageControlDialogUI::OnLButtonDown(POINT point) {
  if (m_hitRegion == nullptr || !PtInRegion(m_hitRegion, point.x, point.y)) return;
  if (m_mode != kImageArrowMode || !m_placement.IsZoomedIn()) return;
  if (!m_dragging) {
    ::PostMessage(GetHWND(), WM_SETFOCUS, 0, 0);
    ::SetFocus(GetHWND());
    m_lastPoint = point;
    m_dragging = true;
  }
  OnMouseMove(point);
}

void CImageControlDialogUI::OnMouseMove(POINT point) {
  if (m_mode != kImageArrowMode || !m_dragging) return;
  const POINT last = m_lastPoint;
  const POINT centre = m_placement.Center();
  m_lastPoint = POINT{std::max<LONG>(point.x, 0), std::max<LONG>(point.y, 0)};
  MoveCenterTo(centre.x + point.x - last.x, centre.y + point.y - last.y);
}

void CImageControlDialogUI::OnLButtonUp() {
  if (m_dragging) {
    m_dragging = false;
    UpdateHitRegion();
  }
  if (m_mode == kImagePenMode && m_canvas != nullptr) m_canvas->EndStroke();
}

ShapeHandle CImageControlDialogUI::NewPhoneStroke() {
  auto stroke = std::make_unique<CTransformShape>();
  stroke->SetColor(kPhoneStrokeColor);
  stroke->SetWidth(kPhoneStrokeWidth);
  return m_canvas->AddStroke(std::move(stroke));
}

void CImageControlDialogUI::AddBrushPoints(const std::vector<Gdiplus::PointF>& points) {
  if (m_canvas == nullptr) return;
  for (const Gdiplus::PointF& point : points) {
    if (Near(point, -1)) {
      m_phoneStroke = NewPhoneStroke();
    } else if (Near(point, -2)) {
      m_phoneStroke = {};
    } else if (m_phoneStroke && m_canvas->FindShape(m_phoneStroke) != nullptr) {
      m_canvas->AppendStrokePoint(m_phoneStroke, point.X, point.Y);
    } else {
      Log(L"ImageControlDialog-AddBrushPoints,  BrushShape is null, Point(%.3f,%.3f)", double(point.X), double(point.Y));
    }
  }
}

void CImageControlDialogUI::AddBrushPoint(int32_t strokeId, float x, float y) {
  if (m_canvas == nullptr) return;
  const Gdiplus::PointF point(x, y);
  auto held = m_phoneStrokes.find(strokeId);
  // A stroke the canvas dropped since (cleared) takes no more points.
  if (held != m_phoneStrokes.end() && m_canvas->FindShape(held->second) == nullptr) {
    m_phoneStrokes.erase(held);
    held = m_phoneStrokes.end();
  }
  if (Near(point, -1)) {
    if (held == m_phoneStrokes.end()) m_phoneStrokes[strokeId] = NewPhoneStroke();
  } else if (Near(point, -2)) {
    if (held != m_phoneStrokes.end()) m_phoneStrokes.erase(held);
  } else if (held != m_phoneStrokes.end()) {
    m_canvas->AppendStrokePoint(held->second, x, y);
  } else {
    Log(L"ImageControlDialog-AddBrushPoints,  BrushShape is null, Point(%.3f,%.3f)", double(x), double(y));
  }
}

void CImageControlDialogUI::AddBrushRecords(const std::vector<SBrushRecord>& records) {
  for (const SBrushRecord& record : records) AddBrushPoint(record.strokeId, record.x, record.y);
}
