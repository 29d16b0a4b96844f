// A drawing surface with state: the world transform, the clip, and the
// smoothing, interpolation and text-rendering modes. Made on an image (it draws
// on the image's active frame) or on a device context (it draws on the bitmap
// selected there, inside the context's clip).
//
// The graphics keeps the pixels it draws on alive, but not the image or the
// context it was made from. Brushes, pens, fonts and paths are borrowed for the
// length of one call. One thread at a time.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "platform/gfx/brush.h"
#include "platform/gfx/font.h"
#include "platform/gfx/gdi_types.h"
#include "platform/gfx/graphics_path.h"
#include "platform/gfx/image.h"
#include "platform/gfx/image_attributes.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path_data.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/string_format.h"

namespace orva::gfx {
class CKeptTextLayout;
}

namespace Gdiplus {

class Graphics {
 public:
  explicit Graphics(Image* image);
  explicit Graphics(HDC dc);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  static Graphics* FromImage(Image* image) { return new Graphics(image); }
  static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }

  Status GetLastStatus() const { return m_status; }
  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const { return m_smoothing; }
  Status SetInterpolationMode(InterpolationMode mode);
  InterpolationMode GetInterpolationMode() const { return m_interpolation; }
  Status SetTextRenderingHint(TextRenderingHint hint);
  TextRenderingHint GetTextRenderingHint() const { return m_textHint; }
  Status Flush();

  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
  Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
  Status SetTransform(const Matrix* matrix);
  Status GetTransform(Matrix* matrix) const;
  Status ResetTransform();

  // Clip shapes are given in world coordinates and stay where they were put when the transform changes.
  Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
  Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
  Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
  Status IntersectClip(const Rect& rect);
  Status ExcludeClip(const Rect& rect);
  Status ResetClip();
  Status GetClipBounds(Rect* rect) const;

  Status Clear(const Color& color);
  Status FillRectangle(const Brush* brush, const Rect& rect);
  Status FillRectangle(const Brush* brush, const RectF& rect);
  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  Status DrawRectangle(const Pen* pen, const Rect& rect);
  Status DrawRectangle(const Pen* pen, const RectF& rect);
  Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  Status FillEllipse(const Brush* brush, const Rect& rect);
  Status FillEllipse(const Brush* brush, const RectF& rect);
  Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  Status DrawEllipse(const Pen* pen, const Rect& rect);
  Status DrawEllipse(const Pen* pen, const RectF& rect);
  Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
  Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status DrawLine(const Pen* pen, const Point& p1, const Point& p2);
  Status DrawLine(const Pen* pen, const PointF& p1, const PointF& p2);
  Status DrawLines(const Pen* pen, const Point* points, INT count);
  Status DrawLines(const Pen* pen, const PointF* points, INT count);
  Status DrawArc(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle);
  Status DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
  Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
  Status DrawPath(const Pen* pen, const GraphicsPath* path);
  Status FillPath(const Brush* brush, const GraphicsPath* path);

  Status DrawImage(Image* image, INT x, INT y);
  Status DrawImage(Image* image, REAL x, REAL y);
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
  Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
  Status DrawImage(Image* image, const Rect& dest);
  Status DrawImage(Image* image, const RectF& dest);
  Status DrawImage(Image* image, INT x, INT y, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit srcUnit);
  Status DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit srcUnit,
                   const ImageAttributes* attributes = nullptr);
  Status DrawImage(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
                   Unit srcUnit, const ImageAttributes* attributes = nullptr);

  // A length of -1 means the text ends at its terminating zero.
  Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layoutRect,
                    const StringFormat* format, const Brush* brush);
  // The same, laying the text out through `kept`, which keeps the layout for the next draw of the same text.
  Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layoutRect,
                    const StringFormat* format, const Brush* brush, orva::gfx::CKeptTextLayout* kept);
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                    const StringFormat* format, const Brush* brush);
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layoutRect,
                       const StringFormat* format, RectF* boundingBox, INT* codepointsFitted = nullptr,
                       INT* linesFilled = nullptr) const;
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layoutRect,
                       RectF* boundingBox) const;
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                       const StringFormat* format, RectF* boundingBox) const;
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                       RectF* boundingBox) const;

 private:
  // Runs one drawing step with the clip, transform and modes applied.
  Status Paint(const std::function<void(cairo_t*)>& step);
  Status FillShape(const Brush* brush, const orva::gfx::CPathData& shape);
  Status StrokeShape(const Pen* pen, const orva::gfx::CPathData& shape);
  Status DrawImageScaled(Image* image, const RectF& dest, const RectF& source, const ImageAttributes* attributes);
  Status AddClip(orva::gfx::CPathData shape, CombineMode mode);
  void SetBase(orva::gfx::SurfacePtr surface, std::vector<orva::gfx::ClipStep> baseClip);

  orva::gfx::SurfacePtr m_surface;
  cairo_t* m_cr = nullptr;
  Status m_status = Ok;
  Matrix m_world;
  std::vector<orva::gfx::ClipStep> m_baseClip;  // the context's clip, which SetClip cannot widen
  std::vector<orva::gfx::ClipStep> m_clip;
  SmoothingMode m_smoothing = SmoothingModeDefault;
  InterpolationMode m_interpolation = InterpolationModeDefault;
  TextRenderingHint m_textHint = TextRenderingHintSystemDefault;
};

}  // namespace Gdiplus
