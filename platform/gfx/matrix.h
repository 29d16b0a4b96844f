// A 2-D affine transform. Operations prepend by default: the new step applies
// to points before the transform already held.
#pragma once

#include <cairo.h>

#include "platform/gfx/gdiplus_types.h"

namespace Gdiplus {

class Matrix {
 public:
  Matrix();
  Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);

  Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
  Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
  Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);  // degrees, clockwise on screen
  Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
  Status Invert();
  Status Reset();
  Status GetElements(REAL* m) const;  // m11, m12, m21, m22, dx, dy
  BOOL IsIdentity() const;
  Status TransformPoints(PointF* points, INT count = 1) const;
  Status TransformPoints(Point* points, INT count = 1) const;

  const cairo_matrix_t& Cairo() const { return m_matrix; }
  void Combine(const cairo_matrix_t& step, MatrixOrder order);

 private:
  template <typename P>
  Status TransformEach(P* points, INT count) const;

  cairo_matrix_t m_matrix;
};

}  // namespace Gdiplus
