// The overlay that shows ink while a stroke is drawn on a drawing view. A
// borderless popup is laid exactly over the view with a frozen copy of the
// screen under it, and each mouse or finger movement is drawn straight onto
// the popup, so ink follows the pen without the view repainting. A finished
// stroke goes to the view as a line shape; the view's next paint asks the
// popup to close, so the view shows the stroke before the popup goes.
//
// One popup object per process, its window made per stroke: one mouse stroke
// at a time, any number of finger strokes. Mouse strokes on the brush panel's
// view also go to the scripts as brush stroke batches, at most one per 600 ms
// or 20 points while drawing. UI thread only; the popup holds the mouse
// capture while it is open.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/services/lua_wrapper.h"
#include "classroom/ink/draw_attribute.h"
#include "classroom/ink/line_shape.h"
#include "platform/gfx/gdi_types.h"
#include "platform/win/touch_input.h"

class CPanelViewUI;

inline constexpr UINT WM_PANELCASE_CLOSE = 5393;

class CPanelCaseWnd : public CDrawAttribute, public CLua_Wrapper {
 public:
  static CPanelCaseWnd& GetInstance();

  bool RegisterWindowClass(HINSTANCE instance);
  // The colour is made opaque; the live pen follows both.
  void SetWidth(int width) override;
  void SetColor(uint32_t color) override;

  // `point` is in the client coordinates of the view's window.
  void BeginMouseStroke(CPanelViewUI* view, POINT point);
  void HandleTouchInputs(CPanelViewUI* view, int count, const TOUCHINPUT* records);
  // Closes the popup unless a stroke is being drawn on it.
  void RequestClose();
  // A view going away: the popup no longer hands it anything.
  void ForgetView(CPanelViewUI* view);
  void FlushPoints();

  // The view whose mouse strokes go to the scripts (the brush panel's), or null.
  static void SetBatchView(CPanelViewUI* view);
  // Tests step the flush clock; the default is GetTickCount.
  void SetTickSource(std::function<DWORD()> tick) { m_tick = std::move(tick); }

  HWND GetHwnd() const { return m_hWnd; }
  bool IsDrawing() const { return m_bDrawing || !m_touchStrokes.empty(); }

 private:
  CPanelCaseWnd();
  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateOverControl(CPanelViewUI* view, bool registerTouch);
  void TakeSnapshot(RECT screenRect);
  void ProcessTouchInputs(const TOUCHINPUT* records, int count);
  void OnTouchEnded();
  std::unique_ptr<CLineShape> NewStroke(POINT pagePoint, POINT point) const;
  // Live ink: a segment from the drawing position to `point`, shown at once.
  void DrawSegmentTo(POINT point);
  void HandOver(std::unique_ptr<CLineShape> stroke);
  void OnNcDestroy();

  HWND m_hWnd = nullptr;
  HWND m_hOwner = nullptr;
  HINSTANCE m_hInstance = nullptr;
  int m_nViewWidth = 0;
  int m_nViewHeight = 0;
  POINT m_ptPosition{};
  bool m_bButtonDown = false;
  bool m_bDrawing = false;
  POINT m_ptOrigin{};
  std::unique_ptr<CLineShape> m_pStroke;
  CPanelViewUI* m_pView = nullptr;
  bool m_bTracking = false;
  bool m_bTouchMode = false;
  DWORD m_dwLastFlush = 0;
  std::vector<POINT> m_pendingPoints;
  std::map<DWORD, std::unique_ptr<CLineShape>> m_touchStrokes;
  std::function<DWORD()> m_tick;
};
