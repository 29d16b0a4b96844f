// A stroke on a picture that can move, zoom and turn: its owner keeps the
// stroke as fractions of the picture (source points) and recomputes its
// pixels (view points) whenever the picture changes. It is never stored: the
// picture's owner keeps its strokes itself.
#pragma once

#include <utility>
#include <vector>

#include "classroom/ink/draw_attribute.h"
#include "classroom/ink/shape.h"

class CTransformShape : public IShape, public CDrawAttribute {
 public:
  void Draw(HDC dc, const RECT& paintRect) override;
  int GetType() const override { return kShapeTransform; }
  void Serialize(CByteStream&, int, int) const override {}
  void Deserialize(CByteStream&, int, int) override {}

  std::vector<std::pair<float, float>> GetSourcePoints() const { return m_sourcePoints; }

  std::vector<std::pair<float, float>> m_sourcePoints;
  std::vector<POINT> m_viewPoints;
};
