// The control teachers draw on. It owns a list of shapes, paints them in
// order, starts each pen stroke in the overlay ink window (which draws the
// stroke live and hands it back finished), and erases whole shapes the
// eraser passes over: the eraser's points are tested at the next paint, each
// removing the first shape in paint order that changes its pixel, so any
// kind of shape erases the same way.
//
// Shapes added with AddShape may still receive points, named by the handle
// AddShape returns; shapes read from a file are only appended. UI thread only.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "classroom/ink/eraser_trail.h"
#include "classroom/ink/line_shape.h"
#include "classroom/ink/shape_handle.h"
#include "platform/dui/control_ui.h"

enum EPanelMode : int {
  kPanelPointer = 1,
  kPanelPen = 2,
  kPanelEraser = 3,
};

class CPanelViewUI : public DuiLib::CControlUI {
 public:
  CPanelViewUI();
  ~CPanelViewUI() override;

  const wchar_t* GetClass() const override { return L"PanelViewUI"; }
  void* GetInterface(const wchar_t* name) override;
  // Fingers on the view reach it only when its window takes touch.
  void DoInit() override;
  void DoEvent(DuiLib::TEventUI& event) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;

  ShapeHandle AddShape(std::unique_ptr<IShape> shape);
  // At the end of the list, without taking points later (a page read from its file).
  void AppendShape(std::unique_ptr<IShape> shape);
  // False, and nothing changes, when the handle names no stroke that takes points.
  bool AppendPoint(ShapeHandle stroke, int x, int y);
  CLineShape* FindStroke(ShapeHandle stroke) const;
  // For each id the first line with that stroke id goes.
  void RemoveShapes(std::span<const int> strokeIds);
  void ClearShapes();

  size_t ShapeCount() const { return m_shapes.size(); }
  const IShape& ShapeAt(size_t index) const { return *m_shapes[index].shape; }
  IShape& ShapeAt(size_t index) { return *m_shapes[index].shape; }
  // Any kind of shape added with AddShape; null once it went.
  IShape* FindShape(ShapeHandle shape) const;
  // The last shape added, for tagging it with a phone's stroke id; none when empty.
  ShapeHandle LastShape() const { return m_shapes.empty() ? ShapeHandle{} : m_shapes.back().handle; }

  bool m_bButtonDown = false;
  bool m_bStroking = false;
  bool m_bErasing = false;
  bool m_bUseReferenceColors = false;
  int m_nPenWidth = 3;
  int m_nMode = kPanelPen;
  uint32_t m_dwPenColor = 0xFF000001;

 private:
  struct SHeldShape {
    std::unique_ptr<IShape> shape;
    ShapeHandle handle;
    bool takesPoints = false;
  };

  void OnPenEvent(DuiLib::TEventUI& event);
  void OnEraseEvent(DuiLib::TEventUI& event);
  // Draws every shape; with eraser points, removes those shapes that cover one. True when one went.
  bool PaintShapes(HDC hDC, const RECT& rcPaint, bool erasing);
  bool CoversAnEraserPoint(HDC hDC);
  uint32_t ReferenceColorAt(POINT point) const;

  std::vector<SHeldShape> m_shapes;
  CEraserTrail m_eraser;
  std::map<uint32_t, uint32_t> m_referenceColors;
  uint32_t m_backgroundRgb = 0;
};
