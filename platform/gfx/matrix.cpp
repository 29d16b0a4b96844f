/*
 * Keeps one affine transform in a cairo matrix and applies it to points. Translate, Scale, Rotate
 * and Multiply each build a step and hand it to Combine, which places it before or after the
 * transform held. Bad arguments and a matrix without an inverse give InvalidParameter and leave
 * the state as it was.
 */
#include "platform/gfx/matrix.h"

#include <cmath>
#include <type_traits>

namespace Gdiplus {

Matrix::Matrix() { cairo_matrix_init_identity(&m_matrix); }

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
  cairo_matrix_init(&m_matrix, m11, m12, m21, m22, dx, dy);
}

// cairo_matrix_multiply applies its first operand first, so prepending passes the step first. With
// Scale(2, 2) held, a prepended Translate(10, 0) sends x = 1 to 22; appended, it gives 12.
void Matrix::Combine(const cairo_matrix_t& step, MatrixOrder order) {
  cairo_matrix_t result;
  if (order == MatrixOrderPrepend) {
    cairo_matrix_multiply(&result, &step, &m_matrix);
  } else {
    cairo_matrix_multiply(&result, &m_matrix, &step);
  }
  m_matrix = result;
}

Status Matrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order) {
  cairo_matrix_t step;
  cairo_matrix_init_translate(&step, offsetX, offsetY);
  Combine(step, order);
  return Ok;
}

Status Matrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order) {
  cairo_matrix_t step;
  cairo_matrix_init_scale(&step, scaleX, scaleY);
  Combine(step, order);
  return Ok;
}

Status Matrix::Rotate(REAL angle, MatrixOrder order) {
  cairo_matrix_t step;
  cairo_matrix_init_rotate(&step, angle * M_PI / 180.0);
  Combine(step, order);
  return Ok;
}

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order) {
  if (matrix == nullptr) {
    return InvalidParameter;
  }
  Combine(matrix->m_matrix, order);
  return Ok;
}

// Works on a copy, so a singular matrix, such as one scaled by 0, stays unchanged on failure.
Status Matrix::Invert() {
  cairo_matrix_t copy = m_matrix;
  if (cairo_matrix_invert(&copy) != CAIRO_STATUS_SUCCESS) {
    return InvalidParameter;
  }
  m_matrix = copy;
  return Ok;
}

Status Matrix::Reset() {
  cairo_matrix_init_identity(&m_matrix);
  return Ok;
}

// The caller's array must have room for six values, written in the order the six-value constructor
// takes them.
Status Matrix::GetElements(REAL* m) const {
  if (m == nullptr) {
    return InvalidParameter;
  }
  const double values[] = {m_matrix.xx, m_matrix.yx, m_matrix.xy, m_matrix.yy, m_matrix.x0, m_matrix.y0};
  for (int i = 0; i < 6; ++i) {
    m[i] = static_cast<REAL>(values[i]);
  }
  return Ok;
}

// The comparison is exact: after Rotate(360) the rounding left in the sine makes this false.
BOOL Matrix::IsIdentity() const {
  return m_matrix.xx == 1 && m_matrix.yx == 0 && m_matrix.xy == 0 && m_matrix.yy == 1 && m_matrix.x0 == 0 &&
         m_matrix.y0 == 0;
}

template <typename P>
Status Matrix::TransformEach(P* points, INT count) const {
  if (points == nullptr || count < 0) {
    return InvalidParameter;
  }
  for (INT i = 0; i < count; ++i) {
    double x = points[i].X;
    double y = points[i].Y;
    cairo_matrix_transform_point(&m_matrix, &x, &y);
    // Integer points round to nearest, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    if constexpr (std::is_same_v<P, Point>) {
      points[i] = Point(static_cast<INT>(std::lround(x)), static_cast<INT>(std::lround(y)));
    } else {
      points[i] = PointF(static_cast<REAL>(x), static_cast<REAL>(y));
    }
  }
  return Ok;
}

Status Matrix::TransformPoints(PointF* points, INT count) const { return TransformEach(points, count); }
Status Matrix::TransformPoints(Point* points, INT count) const { return TransformEach(points, count); }

}  // namespace Gdiplus
