// A brush that repeats, mirrors or clamps a picture. It keeps its own copy of
// the picture's pixels, so the picture may go away after the brush is made.
#pragma once

#include "platform/gfx/brush.h"
#include "platform/gfx/image.h"
#include "platform/gfx/matrix.h"

namespace Gdiplus {

class TextureBrush : public Brush {
 public:
  TextureBrush(Image* image, WrapMode wrapMode = WrapModeTile);
  TextureBrush(Image* image, WrapMode wrapMode, const Rect& sourceRect);
  TextureBrush(Image* image, WrapMode wrapMode, INT x, INT y, INT width, INT height);

  WrapMode GetWrapMode() const { return m_wrapMode; }
  Status SetWrapMode(WrapMode wrapMode);
  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  Status SetTransform(const Matrix* matrix);
  Status ResetTransform();
  cairo_pattern_t* CreatePattern() const override;

 private:
  orva::gfx::SurfacePtr m_tile;
  WrapMode m_wrapMode;
  Matrix m_transform;
};

}  // namespace Gdiplus
