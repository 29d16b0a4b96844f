// A circular arc in a bounding box, from a start angle over a sweep angle,
// both in whole degrees. Only the box's width is stored, so an arc always
// reads back in a square box.
#pragma once

#include "classroom/ink/draw_attribute.h"
#include "classroom/ink/shape.h"

class CArcShape : public IShape, public CDrawAttribute {
 public:
  void Draw(HDC dc, const RECT& paintRect) override;
  int GetType() const override { return kShapeArc; }
  void Serialize(CByteStream& out, int viewWidth, int viewHeight) const override;
  void Deserialize(CByteStream& in, int viewWidth, int viewHeight) override;

  RECT m_rcBox{};
  int m_nStartAngle = 0;
  int m_nSweepAngle = 0;
};
