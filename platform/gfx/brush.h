// What fills shapes and text: one colour, or a picture repeated or clamped.
// A texture brush keeps its own copy of the picture's pixels.
#pragma once

#include <cairo.h>

#include "platform/gfx/gdiplus_types.h"
#include "platform/gfx/image.h"
#include "platform/gfx/matrix.h"

namespace Gdiplus {

enum BrushType { BrushTypeSolidColor = 0, BrushTypeTextureFill = 2 };

class Brush {
 public:
  virtual ~Brush() = default;
  BrushType GetType() const { return m_type; }
  Status GetLastStatus() const { return m_status; }

  // A new pattern for cairo to paint with, in the drawing's user space; the caller releases it.
  virtual cairo_pattern_t* CreatePattern() const = 0;

 protected:
  explicit Brush(BrushType type) : m_type(type) {}
  void SetStatus(Status status) { m_status = status; }

 private:
  BrushType m_type;
  Status m_status = Ok;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), m_color(color) {}
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);
  cairo_pattern_t* CreatePattern() const override;

 private:
  Color m_color;
};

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
