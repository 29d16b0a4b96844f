// A freehand stroke: its points in the pixels of the view that holds it, the
// stroke id that phone and script input give it (how a phone names the
// stroke it removes), and the point up to which the overlay window has drawn
// it while it is still being drawn.
#pragma once

#include <vector>

#include "classroom/ink/draw_attribute.h"
#include "classroom/ink/shape.h"

class CLineShape : public IShape, public CDrawAttribute {
 public:
  void Draw(HDC dc, const RECT& paintRect) override;
  int GetType() const override { return kShapeLine; }
  void Serialize(CByteStream& out, int viewWidth, int viewHeight) const override;
  void Deserialize(CByteStream& in, int viewWidth, int viewHeight) override;

  void AddPoint(POINT point) { m_points.push_back(point); }
  const std::vector<POINT>& GetPoints() const { return m_points; }

  int m_nStrokeId = 0;
  POINT m_ptLastDrawn{};

 private:
  void DrawPolyline(HDC dc) const;
  std::vector<POINT> m_points;
};
