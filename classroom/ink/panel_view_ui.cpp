/*
 * Holds the shapes of a drawing view, paints them and turns input into ink or erasing. In pen mode
 * events go to the shared overlay, which later returns finished strokes through AddShape. In
 * eraser mode events only collect points; the erasing happens in DoPaint, which draws the shapes
 * one at a time and compares pixels under those points. DoPaint also asks the overlay to close, so
 * a view that is not repainted leaves the popup open.
 */
#include "classroom/ink/panel_view_ui.h"

#include <algorithm>

#include "classroom/ink/panel_case_wnd.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/gfx/color.h"
#include "platform/gfx/gdi.h"
#include "platform/win/touch_input.h"

using DuiLib::TEventUI;

namespace {

// The alpha is set to 0, so that two results can be compared by colour alone.
uint32_t RgbAt(HDC dc, POINT point) { return orva::gfx::ArgbFromColorRef(GetPixel(dc, point.x, point.y), 0); }

// The background colour as a pixel of a painted view reads back: a nearly
// transparent colour (the drawing form's 0x01000001) is kept premultiplied
// and does not read back as its own bytes.
uint32_t PaintedRgbOf(uint32_t argb) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 1);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  if (argb >> 24) DuiLib::CRenderEngine::DrawColor(dc, RECT{0, 0, 1, 1}, argb);
  const uint32_t rgb = RgbAt(dc, POINT{0, 0});
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return rgb;
}

}  // namespace

CPanelViewUI::CPanelViewUI() = default;

CPanelViewUI::~CPanelViewUI() {
  // The overlay may still hold a pointer to this view and open strokes for it, so it has to let go
  // before the shapes are cleared.
  CPanelCaseWnd::GetInstance().ForgetView(this);
  ClearShapes();
}

void* CPanelViewUI::GetInterface(const wchar_t* name) {
  if (std::wstring_view(name) == L"PanelView") return this;
  return CControlUI::GetInterface(name);
}

void CPanelViewUI::DoInit() {
  if (m_pManager && m_pManager->GetPaintWindow()) RegisterTouchWindow(m_pManager->GetPaintWindow(), 0);
}

ShapeHandle CPanelViewUI::AddShape(std::unique_ptr<IShape> shape) {
  if (!shape) return {};
  const ShapeHandle handle = ShapeHandle::Next();
  // The true marks a shape that can be found by its handle and extended. AppendShape stores false,
  // so FindStroke and FindShape pass over its shapes; it also leaves the repaint to its caller.
  m_shapes.push_back(SHeldShape{std::move(shape), handle, true});
  Invalidate();
  return handle;
}

void CPanelViewUI::AppendShape(std::unique_ptr<IShape> shape) {
  if (shape) m_shapes.push_back(SHeldShape{std::move(shape), ShapeHandle::Next(), false});
}

CLineShape* CPanelViewUI::FindStroke(ShapeHandle stroke) const {
  auto held = std::ranges::find_if(m_shapes, [stroke](const SHeldShape& s) { return s.handle == stroke; });
  // The type test is what makes the cast below valid.
  if (held == m_shapes.end() || !held->takesPoints || held->shape->GetType() != kShapeLine) return nullptr;
  return static_cast<CLineShape*>(held->shape.get());
}

IShape* CPanelViewUI::FindShape(ShapeHandle shape) const {
  auto held = std::ranges::find_if(m_shapes, [shape](const SHeldShape& s) { return s.handle == shape; });
  return held == m_shapes.end() || !held->takesPoints ? nullptr : held->shape.get();
}

bool CPanelViewUI::AppendPoint(ShapeHandle stroke, int x, int y) {
  CLineShape* line = stroke ? FindStroke(stroke) : nullptr;
  if (!line) return false;
  line->AddPoint(POINT{x, y});
  Invalidate();
  return true;
}

void CPanelViewUI::RemoveShapes(std::span<const int> strokeIds) {
  for (int id : strokeIds) {
    // Each id removes the first line that carries it and no more. A stroke that was never given an
    // id has 0, so asking for 0 removes the first of those.
    auto line = std::ranges::find_if(m_shapes, [id](const SHeldShape& s) {
      return s.shape->GetType() == kShapeLine && static_cast<const CLineShape&>(*s.shape).m_nStrokeId == id;
    });
    if (line != m_shapes.end()) m_shapes.erase(line);
  }
  Invalidate();
}

void CPanelViewUI::ClearShapes() {
  m_shapes.clear();
  Invalidate();
}

void CPanelViewUI::DoEvent(TEventUI& event) {
  CControlUI::DoEvent(event);
  if (m_nMode == kPanelPen) OnPenEvent(event);
  if (m_nMode == kPanelEraser) OnEraseEvent(event);
}

void CPanelViewUI::OnPenEvent(TEventUI& event) {
  switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN: {
      CPanelCaseWnd& overlay = CPanelCaseWnd::GetInstance();
      overlay.RegisterWindowClass(DuiLib::CPaintManagerUI::GetInstance());
      // Colour and width are set before the stroke begins, because the overlay copies them into
      // the stroke when it is created.
      overlay.SetColor(m_dwPenColor);
      overlay.SetWidth(m_nPenWidth);
      overlay.BeginMouseStroke(this, event.ptMouse);
      break;
    }
    case DuiLib::UIEVENT_BUTTONUP:
      Invalidate();
      break;
    case DuiLib::UIEVENT_SETCURSOR:
      if (IsEnabled() && m_pManager) m_pManager->SetCursor(DuiLib::UiCursor::Pen);
      break;
    case DuiLib::UIEVENT_TOUCHDOWN:
    case DuiLib::UIEVENT_TOUCHMOVE:
    case DuiLib::UIEVENT_TOUCHUP: {
      CPanelCaseWnd& overlay = CPanelCaseWnd::GetInstance();
      overlay.RegisterWindowClass(DuiLib::CPaintManagerUI::GetInstance());
      overlay.SetColor(m_dwPenColor);
      overlay.SetWidth(m_nPenWidth);
      // The event carries the number of touch records in wParam and a pointer to them in lParam.
      overlay.HandleTouchInputs(this, static_cast<int>(event.wParam), reinterpret_cast<const TOUCHINPUT*>(event.lParam));
      break;
    }
    default:
      break;
  }
}

void CPanelViewUI::OnEraseEvent(TEventUI& event) {
  switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
      m_bButtonDown = m_bErasing = true;
      m_eraser.Add(event.ptMouse);
      break;
    case DuiLib::UIEVENT_MOUSEMOVE:
      if (m_bErasing) m_eraser.Add(event.ptMouse);
      break;
    case DuiLib::UIEVENT_MOUSEENTER:
      // Coming back with the button still down resumes erasing; leaving the view had cleared
      // m_bErasing but not m_bButtonDown.
      if (m_bButtonDown) {
        m_bErasing = true;
        m_eraser.Add(event.ptMouse);
      }
      break;
    case DuiLib::UIEVENT_MOUSELEAVE:
      m_bErasing = false;
      break;
    case DuiLib::UIEVENT_BUTTONUP:
      m_bButtonDown = m_bErasing = false;
      Invalidate();
      break;
    case DuiLib::UIEVENT_SETCURSOR:
      if (IsEnabled() && m_pManager) m_pManager->SetCursor(DuiLib::UiCursor::Eraser);
      break;
    default:
      break;
  }
}

void CPanelViewUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  CControlUI::DoPaint(hDC, rcPaint);
  const bool erasing = !m_eraser.Empty();
  if (erasing) {
    m_referenceColors.clear();
    m_backgroundRgb = PaintedRgbOf(m_dwBkColor);
    m_eraser.FillGaps(m_nPenWidth);
    if (m_bUseReferenceColors) {
      // Sampled after the background is painted and before the shapes are, so a later difference
      // at a point means that a shape painted there. The gaps are filled first, so the added
      // points have a reference too.
      for (POINT p : m_eraser.Points()) m_referenceColors[CEraserTrail::KeyOf(p)] = RgbAt(hDC, p);
    }
  }
  const bool removed = PaintShapes(hDC, rcPaint, erasing);
  // The trail serves one paint: points that met no shape are dropped as well.
  m_eraser.Clear();
  // An erased shape was already drawn in this pass, so a further paint is needed to show the view
  // without it.
  if (removed) Invalidate();
  CPanelCaseWnd::GetInstance().RequestClose();
}

bool CPanelViewUI::PaintShapes(HDC hDC, const RECT& rcPaint, bool erasing) {
  bool removed = false;
  for (size_t i = 0; i < m_shapes.size();) {
    m_shapes[i].shape->Draw(hDC, rcPaint);
    // The test has to follow directly after this shape's own drawing; once later shapes were
    // painted, a changed pixel could not be traced to one of them.
    if (erasing && CoversAnEraserPoint(hDC)) {
      m_shapes.erase(m_shapes.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
      // The next shape has moved into this index, so i stays where it is.
      continue;
    }
    ++i;
  }
  return removed;
}

// Every point the shape painted over leaves the trail: one point erases one shape only.
bool CPanelViewUI::CoversAnEraserPoint(HDC hDC) {
  bool covers = false;
  const std::vector<POINT>& points = m_eraser.Points();
  // Walks from the end because Remove closes the gap: taking out index 2 moves only the points
  // after it, which have been tested already.
  for (size_t i = points.size(); i-- > 0;) {
    if (RgbAt(hDC, points[i]) == ReferenceColorAt(points[i])) continue;
    m_eraser.Remove(i);
    covers = true;
  }
  return covers;
}

uint32_t CPanelViewUI::ReferenceColorAt(POINT point) const {
  // Without sampled colours, one background colour, worked out at the start of the paint, stands
  // for the whole view.
  if (!m_bUseReferenceColors) return m_backgroundRgb;
  auto found = m_referenceColors.find(CEraserTrail::KeyOf(point));
  return found == m_referenceColors.end() ? 0 : found->second;
}
