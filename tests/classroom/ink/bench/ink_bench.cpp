// Live ink against cairo, in one run: a pointer move on the overlay ink window,
// from the message to the segment's pixels in the overlay's surface, against
// cairo drawing the same segment with the same pen straight onto an image
// surface of the same size. Then a 10,000-point stroke: the cost of one move
// at its start and at its end, the view's repaint with it, and one eraser
// pass over it. Off-screen windows (no X round trips), medians of rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <cairo.h>

#include "classroom/ink/panel_case_wnd.h"
#include "classroom/panels/panel_window_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;
constexpr int kMovesPerRound = 2000;
constexpr int kLongStroke = 10000;

LPARAM At(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// A zigzag over the middle of the monitor: every segment 7 pixels across and 40 down or up.
POINT PointNumber(int i) { return POINT{100 + (i * 7) % 1700, 300 + (i % 2) * 40}; }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Pump() {
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

// Microseconds per call of `move` over `count` calls.
double PerCall(int count, const std::function<void(int)>& move) {
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) move(i);
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count;
}

class CBenchPanel {
 public:
  CBenchPanel() {
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    m_panel = new CPanelWindowUI();
    m_panel->Show(nullptr, false);
    // The teacher's own strokes: no script batches in the figures.
    CPanelCaseWnd::SetBatchView(nullptr);
    m_panel->SetPenColor(0x4437EA);
    Pump();
    m_panel->GetPaintManager().Paint();
  }
  ~CBenchPanel() {
    DestroyWindow(m_panel->GetHWND());
    Pump();
  }
  HWND Begin(POINT at) {
    SendMessage(m_panel->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, At(at));
    return CPanelCaseWnd::GetInstance().GetHwnd();
  }
  void End(HWND overlay, POINT at) {
    SendMessage(overlay, WM_LBUTTONUP, 0, At(at));
    m_panel->GetPaintManager().Paint();
    Pump();
  }
  CPanelWindowUI& Panel() { return *m_panel; }

 private:
  CPanelWindowUI* m_panel;
};

double OverlayMove(CBenchPanel& bench, int before) {
  HWND overlay = bench.Begin(PointNumber(0));
  for (int i = 1; i <= before; ++i) SendMessage(overlay, WM_MOUSEMOVE, MK_LBUTTON, At(PointNumber(i)));
  const double us = PerCall(kMovesPerRound, [&](int i) {
    SendMessage(overlay, WM_MOUSEMOVE, MK_LBUTTON, At(PointNumber(before + 1 + i)));
  });
  bench.End(overlay, PointNumber(before + kMovesPerRound));
  bench.Panel().GetPanelView()->ClearShapes();
  bench.Panel().GetPaintManager().Paint();
  return us;
}

double CairoSegments(SIZE size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgb(cr, 0xEA / 255.0, 0x37 / 255.0, 0x44 / 255.0);
  POINT last = PointNumber(0);
  const double us = PerCall(kMovesPerRound, [&](int i) {
    const POINT next = PointNumber(i + 1);
    cairo_move_to(cr, last.x + 0.5, last.y + 0.5);
    cairo_line_to(cr, next.x + 0.5, next.y + 0.5);
    cairo_stroke(cr);
    cairo_surface_flush(surface);
    last = next;
  });
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return us;
}

// The view painted with one long stroke, and one eraser point tested over it.
void LongStrokeFigures(CBenchPanel& bench, double& repaintMs, double& eraseMs) {
  HWND overlay = bench.Begin(PointNumber(0));
  for (int i = 1; i < kLongStroke; ++i) SendMessage(overlay, WM_MOUSEMOVE, MK_LBUTTON, At(PointNumber(i)));
  bench.End(overlay, PointNumber(kLongStroke));
  CPanelViewUI* view = bench.Panel().GetPanelView();
  DuiLib::CPaintManagerUI& manager = bench.Panel().GetPaintManager();
  std::vector<double> repaints;
  for (int round = 0; round < kRounds; ++round) {
    view->Invalidate();
    const auto start = Clock::now();
    manager.Paint();
    repaints.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  repaintMs = Median(repaints);
  // A press and release away from the ink: the pass tests every shape and removes nothing.
  view->m_nMode = kPanelEraser;
  std::vector<double> passes;
  for (int round = 0; round < kRounds; ++round) {
    SendMessage(bench.Panel().GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(900, 900));
    SendMessage(bench.Panel().GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(900, 900));
    const auto start = Clock::now();
    manager.Paint();
    passes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  eraseMs = Median(passes);
  view->m_nMode = kPanelPen;
  view->ClearShapes();
}

}  // namespace

int main() {
  CBenchPanel bench;
  RECT rc{};
  GetClientRect(bench.Panel().GetHWND(), &rc);
  const SIZE size{rc.right - rc.left, rc.bottom - rc.top};
  std::vector<double> overlay, cairo;
  for (int round = 0; round < kRounds; ++round) {
    overlay.push_back(OverlayMove(bench, 0));
    cairo.push_back(CairoSegments(size));
  }
  const double overlayUs = Median(overlay);
  const double cairoUs = Median(cairo);
  std::printf("overlay: pointer move to pixels, %dx%d:  median %.2f us per event\n", int(size.cx), int(size.cy), overlayUs);
  std::printf("cairo: the same segment straight onto a surface:  median %.2f us per segment\n", cairoUs);
  std::printf("ratio: %.2fx (goal <= 1.5x)\n", overlayUs / cairoUs);

  std::vector<double> late;
  for (int round = 0; round < 3; ++round) late.push_back(OverlayMove(bench, kLongStroke));
  std::printf("10,000-point stroke: per event at start %.2f us, at end %.2f us\n", overlayUs, Median(late));
  double repaintMs = 0, eraseMs = 0;
  LongStrokeFigures(bench, repaintMs, eraseMs);
  std::printf("repaint of the view with the 10,000-point stroke: median %.2f ms\n", repaintMs);
  std::printf("eraser pass over it (one point, nothing removed): median %.2f ms\n", eraseMs);
  return 0;
}
