// The strokes on the image control's picture. Each stroke is kept as
// fractions of the picture in its own, unturned frame, so moving, zooming and
// turning the picture only recomputes the strokes' pixels; they are drawn
// turned with the picture through a colour key, so only the ink shows.
//
// While the teacher draws, the window is repainted at most every 70 ms and
// only over the picture. UI thread only.
#pragma once

#include <memory>
#include <utility>

#include "classroom/ink/panel_view_ui.h"
#include "classroom/ink/transform_shape.h"
#include "platform/gfx/bitmap.h"

class CTransformCanvasView : public CPanelViewUI {
 public:
  static constexpr const wchar_t* kClassName = L"RotationCanvasView";
  static constexpr uint32_t kPenColor = 0xFFDD0000;
  // The fill the strokes are drawn on, keyed out when they are laid over the picture.
  static constexpr COLORREF kKeyFill = 0x00010000;
  static constexpr DWORD kPartialRepaintMs = 70;

  CTransformCanvasView();
  const wchar_t* GetClass() const override { return L"TransformCanvasView"; }

  void SetImageRect(int left, int top, int right, int bottom);
  void SetPos(RECT rc, bool needInvalidate = true) override;
  void UpdateStrokes();
  void RebuildStrokePixels(CTransformShape& stroke) const;
  // A window point in the picture's unturned frame: as fractions of its size,
  // and in pixels from its top-left corner.
  std::pair<float, float> ScreenToImageFraction(int x, int y, POINT* unturned = nullptr) const;
  void AddStrokePoint(int x, int y);
  // Nothing when the stroke is no longer on the canvas.
  void AppendStrokePoint(ShapeHandle stroke, float fx, float fy);
  ShapeHandle AddStroke(std::unique_ptr<CTransformShape> stroke);
  // At once, or when the stroke being drawn ends.
  void RequestClear();
  void EndStroke() { m_current = {}; }
  // The dialog's region of the turned picture and its bounds, for partial repaints; not owned.
  void SetHitRegion(HRGN region, const RECT& bounds) {
    m_hitRegion = region;
    m_hitBounds = bounds;
  }

  void DoEvent(DuiLib::TEventUI& event) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;

  float m_angle = 0;
  HWND m_ownerWindow = nullptr;

 private:
  void OnHandleTransViewPenEvent(DuiLib::TEventUI& event);
  void RepaintHitRegion();
  CTransformShape* Stroke(ShapeHandle handle) const;

  HRGN m_hitRegion = nullptr;
  RECT m_hitBounds{};
  RECT m_picture{};
  int m_width = 0;
  int m_height = 0;
  bool m_clearRequested = false;
  ShapeHandle m_current;
  DWORD m_lastPartialRepaint = 0;
  bool m_repaintClockStarted = false;
};

// A GDI bitmap as a drawing bitmap of the same pixels.
std::unique_ptr<Gdiplus::Bitmap> CreateBitmapFromHBitmap(HBITMAP bitmap);
