/*
 * Runs the ink popup from the press to its end. CreateOverControl makes the window over the view
 * and TakeSnapshot fills it; mouse messages or touch records then extend strokes, which
 * DrawSegmentTo shows at once and HandOver gives to the view. Mouse points also gather in
 * m_pendingPoints until FlushPoints sends or drops them. Stroke points are kept in the coordinates
 * of the owner's client area, live drawing uses those of the popup, and m_ptOrigin is the
 * difference. However the window ends, OnNcDestroy resets the state for the next one.
 */
#include "classroom/ink/panel_case_wnd.h"

#include <cstdio>

#include "app/services/frame_services.h"
#include "classroom/ink/brush_batch.h"
#include "classroom/ink/panel_view_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/gfx/color.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/clock.h"
#include "platform/win/debug_output.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr wchar_t kClassName[] = L"CPanelCaseWnd";
constexpr DWORD kFlushMilliseconds = 600;
constexpr size_t kFlushPoints = 20;

CPanelViewUI* g_batchView = nullptr;

POINT PointOf(LPARAM lParam) {
  // The halves are signed: with the capture held, the mouse can be left of or above the popup, and
  // 0xFFFF then has to read as -1, not 65535.
  return POINT{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

POINT Offset(POINT p, POINT by) { return POINT{p.x + by.x, p.y + by.y}; }

}  // namespace

CPanelCaseWnd& CPanelCaseWnd::GetInstance() {
  static CPanelCaseWnd instance;
  return instance;
}

CPanelCaseWnd::CPanelCaseWnd() : m_tick(&GetTickCount) {}

void CPanelCaseWnd::SetBatchView(CPanelViewUI* view) { g_batchView = view; }

bool CPanelCaseWnd::RegisterWindowClass(HINSTANCE instance) {
  // The stored instance doubles as the mark that the class is registered, so the view can call
  // this before each stroke.
  if (m_hInstance) return true;
  WNDCLASSEX description;
  description.style = CS_HREDRAW | CS_VREDRAW;
  description.lpfnWndProc = &CPanelCaseWnd::WindowProc;
  description.hInstance = instance;
  description.lpszClassName = kClassName;
  if (!RegisterClassEx(&description)) return false;
  m_hInstance = instance;
  return true;
}

void CPanelCaseWnd::SetWidth(int width) { CDrawAttribute::SetWidth(width); }

void CPanelCaseWnd::SetColor(uint32_t color) { m_dwColor = color | 0xFF000000; }

void CPanelCaseWnd::ForgetView(CPanelViewUI* view) {
  if (g_batchView == view) g_batchView = nullptr;
  if (m_pView != view) return;
  // Cleared before the window is destroyed: OnNcDestroy hands over open strokes, and with no view
  // set HandOver frees them instead of giving them to a view that is going away.
  m_pView = nullptr;
  if (m_hWnd) DestroyWindow(m_hWnd);
}

void CPanelCaseWnd::BeginMouseStroke(CPanelViewUI* view, POINT point) {
  m_bTouchMode = false;
  CreateOverControl(view, false);
  if (!m_hWnd) return;
  // The press itself reached the owner window, so it is repeated for the popup in popup
  // coordinates. With the view at (100, 50), a press at (130, 70) is sent as (30, 20), and the
  // handler adds the origin again for the stored point.
  SendMessage(m_hWnd, WM_LBUTTONDOWN, 0,
              MAKELPARAM(static_cast<WORD>(point.x - m_ptOrigin.x), static_cast<WORD>(point.y - m_ptOrigin.y)));
}

void CPanelCaseWnd::HandleTouchInputs(CPanelViewUI* view, int count, const TOUCHINPUT* records) {
  m_bTouchMode = true;
  // Further fingers share the popup that is already open; making a new one would end their
  // strokes.
  if (!m_hWnd || !IsWindow(m_hWnd)) CreateOverControl(view, true);
  if (m_hWnd && records && count > 0) ProcessTouchInputs(records, count);
}

void CPanelCaseWnd::RequestClose() {
  if (!m_hWnd || !IsWindow(m_hWnd)) return;
  const bool stroking = m_bTouchMode ? !m_touchStrokes.empty() : m_bButtonDown && m_bDrawing;
  // Posted, not sent, because the view calls this from its paint: the popup is destroyed only
  // after that paint has returned.
  if (!stroking) PostMessage(m_hWnd, WM_PANELCASE_CLOSE, 0, 0);
}

void CPanelCaseWnd::CreateOverControl(CPanelViewUI* view, bool registerTouch) {
  if (!view || !view->GetManager()) return;
  // Destroying the old popup runs OnNcDestroy at once, so its open strokes go to the old view.
  // This has to come before m_pView changes.
  if (m_hWnd) DestroyWindow(m_hWnd);
  m_pView = view;
  m_hOwner = view->GetManager()->GetPaintWindow();
  RECT ownerRect{};
  GetWindowRect(m_hOwner, &ownerRect);
  POINT ownerClient{0, 0};
  ClientToScreen(m_hOwner, &ownerClient);
  // m_hWnd is still null while the window is being created, so WindowProc leaves those first
  // messages to DefWindowProc.
  m_hWnd = CreateWindowEx(0, kClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, m_hOwner, nullptr, m_hInstance, this);
  if (!m_hWnd) return;
  SetCapture(m_hWnd);
  if (registerTouch) {
    wchar_t line[64];
    std::swprintf(line, std::size(line), L"RegisterTouchWindow %08x\n", RegisterTouchWindow(m_hWnd, 0));
    OutputDebugStringW(line);
  }
  const RECT& pos = view->GetPos();
  m_nViewWidth = pos.right - pos.left;
  m_nViewHeight = pos.bottom - pos.top;
  m_ptOrigin = POINT{pos.left, pos.top};
  TakeSnapshot(RECT{ownerClient.x + pos.left, ownerClient.y + pos.top, ownerClient.x + pos.right,
                    ownerClient.y + pos.bottom});
}

// The screen under the view is copied before the popup covers it, so the
// popup shows exactly what was there and the ink lies over it.
void CPanelCaseWnd::TakeSnapshot(RECT screenRect) {
  HDC screen = GetDC(nullptr);
  // FALSE keeps the move from repainting the popup before the screen has been copied into it.
  MoveWindow(m_hWnd, screenRect.left, screenRect.top, m_nViewWidth, m_nViewHeight, FALSE);
  HDC own = GetDC(m_hWnd);
  BitBlt(own, 0, 0, m_nViewWidth, m_nViewHeight, screen, screenRect.left, screenRect.top, SRCCOPY | CAPTUREBLT);
  ReleaseDC(m_hWnd, own);
  ReleaseDC(nullptr, screen);
}

// Takes the same spot twice: pagePoint is stored in the stroke, point is where live drawing goes
// on from.
std::unique_ptr<CLineShape> CPanelCaseWnd::NewStroke(POINT pagePoint, POINT point) const {
  auto stroke = std::make_unique<CLineShape>();
  stroke->SetColor(m_dwColor);
  stroke->SetWidth(m_nWidth);
  stroke->AddPoint(pagePoint);
  stroke->m_ptLastDrawn = point;
  return stroke;
}

void CPanelCaseWnd::DrawSegmentTo(POINT point) {
  HDC dc = GetDC(m_hWnd);
  if (!dc) return;
  HPEN pen = CreatePen(PS_SOLID, m_nWidth, orva::gfx::ColorRefFromArgb(m_dwColor));
  HGDIOBJ previous = SelectObject(dc, pen);
  // The segment starts at m_ptPosition, which all strokes share, so the move handlers first set it
  // to the last drawn point of their own stroke.
  MoveToEx(dc, m_ptPosition.x, m_ptPosition.y, nullptr);
  LineTo(dc, point.x, point.y);
  // The pen has to be out of the device context before it can be deleted.
  SelectObject(dc, previous);
  DeleteObject(pen);
  ReleaseDC(m_hWnd, dc);
  m_ptPosition = point;
}

void CPanelCaseWnd::HandOver(std::unique_ptr<CLineShape> stroke) {
  if (stroke && m_pView) m_pView->AddShape(std::move(stroke));
}

LRESULT CPanelCaseWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
    // The creation parameter is the popup object; keeping it in the window lets this static
    // procedure find it for later messages.
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<CPanelCaseWnd*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  if (!self || self->m_hWnd != hwnd) return DefWindowProc(hwnd, message, wParam, lParam);
  self->HandleMessage(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    self->OnNcDestroy();
    SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CPanelCaseWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PANELCASE_CLOSE) {
    DestroyWindow(m_hWnd);
    return 0;
  }
  if (message == WM_TOUCH && m_bTouchMode) {
    std::vector<TOUCHINPUT> records(LOWORD(wParam));
    // The low word of wParam is the number of touch records. WindowProc still passes the message
    // to DefWindowProc afterwards, which releases the touch handle.
    if (!records.empty() && GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(lParam), static_cast<UINT>(records.size()),
                                              records.data(), sizeof(TOUCHINPUT))) {
      ProcessTouchInputs(records.data(), static_cast<int>(records.size()));
    }
    return 0;
  }
  // In touch mode mouse messages are ignored, so one movement cannot be drawn by both paths.
  if (!m_bTouchMode) HandleMouseMessage(message, wParam, lParam);
  return 0;
}

void CPanelCaseWnd::HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p = PointOf(lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
      m_bButtonDown = m_bDrawing = true;
      m_pStroke = NewStroke(Offset(p, m_ptOrigin), p);
      m_ptPosition = p;
      m_dwLastFlush = m_tick();
      m_pendingPoints.push_back(kBatchStrokeStart);
      m_pendingPoints.push_back(p);
      break;
    case WM_MOUSEMOVE:
      // Leave tracking ends once it has reported, so the flag is cleared on leaving and tracking
      // is requested again at the next move.
      if (!m_bTracking) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = 1;
        TrackMouseEvent(&track);
        m_bTracking = true;
      }
      if (!m_bDrawing) break;
      if (m_pStroke) {
        m_ptPosition = m_pStroke->m_ptLastDrawn;
        m_pStroke->AddPoint(Offset(p, m_ptOrigin));
        DrawSegmentTo(p);
        m_pStroke->m_ptLastDrawn = p;
      }
      m_pendingPoints.push_back(p);
      // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x200
      // gives 768 ms, enough to flush. The start marker counts as a point, so marker, press and 18
      // moves fill the first batch.
      if (m_tick() - m_dwLastFlush >= kFlushMilliseconds || m_pendingPoints.size() >= kFlushPoints) {
        m_dwLastFlush = m_tick();
        FlushPoints();
      }
      break;
    case WM_LBUTTONUP: {
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with the button
      // still marked as down, that case would hand the stroke over and end the batch a first time.
      m_bButtonDown = m_bDrawing = false;
      ReleaseCapture();
      if (m_pStroke) DrawSegmentTo(p);
      HandOver(std::move(m_pStroke));
      // The view already holds the stroke when the owner hears of the release, so the repaint that
      // follows can show it.
      if (m_hOwner) SendMessage(m_hOwner, WM_LBUTTONUP, wParam, lParam);
      m_pendingPoints.push_back(p);
      if (m_pendingPoints.size() >= kFlushPoints) FlushPoints();
      m_pendingPoints.push_back(kBatchStrokeEnd);
      FlushPoints();
      break;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse in the middle of a stroke: the stroke stays as drawn.
      if (m_bButtonDown && m_pStroke) {
        m_bButtonDown = m_bDrawing = false;
        HandOver(std::move(m_pStroke));
        m_pendingPoints.push_back(kBatchStrokeEnd);
        FlushPoints();
      }
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (m_hOwner) SendMessage(m_hOwner, message, wParam, lParam);
      break;
    case WM_MOUSEHOVER:
      m_bTracking = false;
      break;
    case WM_MOUSELEAVE:
      // m_bButtonDown stays set: the stroke is only paused, and a release or a loss of capture
      // still hands it over.
      m_bTracking = m_bDrawing = false;
      break;
    default:
      break;
  }
}

void CPanelCaseWnd::ProcessTouchInputs(const TOUCHINPUT* records, int count) {
  for (int i = 0; i < count; ++i) {
    const TOUCHINPUT& record = records[i];
    // Touch records give screen positions in hundredths of a pixel: 12345 becomes 123.
    POINT point{record.x / 100, record.y / 100};
    ScreenToClient(m_hWnd, &point);
    const POINT pagePoint = Offset(point, m_ptOrigin);
    if (record.dwFlags & TOUCHEVENTF_DOWN) {
      m_ptPosition = point;
      m_touchStrokes[record.dwID] = NewStroke(pagePoint, point);
    } else if (record.dwFlags & (TOUCHEVENTF_MOVE | TOUCHEVENTF_UP)) {
      auto found = m_touchStrokes.find(record.dwID);
      if (found != m_touchStrokes.end()) {
        CLineShape& stroke = *found->second;
        m_ptPosition = stroke.m_ptLastDrawn;
        stroke.AddPoint(pagePoint);
        DrawSegmentTo(point);
        stroke.m_ptLastDrawn = point;
        if (record.dwFlags & TOUCHEVENTF_UP) {
          HandOver(std::move(found->second));
          // HandOver has emptied the pointer, but the entry must go too, since OnTouchEnded takes
          // an empty map to mean that no finger is left.
          m_touchStrokes.erase(found);
        }
      }
      if (record.dwFlags & TOUCHEVENTF_UP) OnTouchEnded();
    }
  }
}

void CPanelCaseWnd::OnTouchEnded() {
  // Lifting one of several fingers changes nothing; only the last one releases the capture and
  // tells the owner, as a mouse release does.
  if (!m_touchStrokes.empty()) return;
  ReleaseCapture();
  if (m_hOwner) SendMessage(m_hOwner, WM_LBUTTONUP, 0, 0);
}

void CPanelCaseWnd::FlushPoints() {
  if (m_pendingPoints.empty()) return;
  // Only the view the script listens to has its points written out.
  const bool heard = g_batchView && g_batchView == m_pView;
  const std::string batch = heard ? WriteBrushBatch(m_pendingPoints, m_nViewWidth, m_nViewHeight) : std::string();
  // Emptied whether or not the view is heard, so points nobody wants do not pile up, and before
  // the event, so a script that leads back here finds no points to send twice.
  m_pendingPoints.clear();
  if (heard) LuaManagerSlot::Get().CallLuaEvent("lua_BrushPanel", batch);
}

// Strokes still open when the popup goes are kept as drawn.
void CPanelCaseWnd::OnNcDestroy() {
  HandOver(std::move(m_pStroke));
  for (auto& [id, stroke] : m_touchStrokes) HandOver(std::move(stroke));
  m_touchStrokes.clear();
  // A null handle lets the next touch open a new popup.
  m_hWnd = nullptr;
  m_bButtonDown = m_bDrawing = m_bTracking = false;
  m_nViewWidth = m_nViewHeight = 0;
}
