/*
 * Draws shapes, pictures and text through cairo onto the surface of an image or of a device
 * context. The public overloads reduce their arguments to a path, a pair of float rectangles or a
 * text layout, and the drawing itself then happens in a callback run by Paint. The transform, clip
 * and quality modes are kept in members and applied afresh for each callback, so nothing set on
 * the cairo context outlives one call. Clip shapes are turned into device coordinates when they
 * are added, whereas drawing uses the transform in force at the time of the call. A failure in a
 * constructor stays in m_status, and Paint then returns it without drawing.
 */
#include "platform/gfx/graphics.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "platform/gfx/gdi_objects.h"
#include "platform/gfx/solid_brush.h"
#include "platform/gfx/text_layout.h"

namespace Gdiplus {
namespace {

using orva::gfx::CPathData;
using orva::gfx::TextAlign;

// This governs shapes and clips' drawing state alone; text smoothing is chosen from the text hint
// in OptionsFor.
cairo_antialias_t CairoAntialias(SmoothingMode mode) {
  return mode == SmoothingModeAntiAlias || mode == SmoothingModeHighQuality ? CAIRO_ANTIALIAS_GOOD
                                                                             : CAIRO_ANTIALIAS_NONE;
}

// The choice has a second effect: DrawImageScaled skips its averaging step when the answer is the
// nearest filter, so hard pixels stay hard.
cairo_filter_t CairoFilter(InterpolationMode mode) {
  switch (mode) {
    case InterpolationModeNearestNeighbor:
      return CAIRO_FILTER_NEAREST;
    case InterpolationModeHighQuality:
    case InterpolationModeHighQualityBilinear:
    case InterpolationModeHighQualityBicubic:
    case InterpolationModeBicubic:
      return CAIRO_FILTER_BEST;
    default:
      return CAIRO_FILTER_GOOD;
  }
}

// The picture with each block of blockWidth x blockHeight pixels averaged into one (premultiplied words average
// as the colours they stand for); the blocks of the last column and row take the pixels that are left.
orva::gfx::SurfacePtr AveragedBlocks(const orva::gfx::CSurface& source, int blockWidth, int blockHeight) {
  const int width = source.Width();
  const int height = source.Height();
  // Rounded up so that leftover pixels get a block of their own: a width of 10 in blocks of 4
  // gives (10 + 3) / 4 = 3 columns, covering 4, 4 and 2 pixels.
  const int reducedWidth = (width + blockWidth - 1) / blockWidth;
  const int reducedHeight = (height + blockHeight - 1) / blockHeight;
  orva::gfx::SurfacePtr reduced = orva::gfx::CSurface::Create(reducedWidth, reducedHeight);
  // The caller takes null as a sign to scale with the filter alone, so running out of memory here
  // costs speed and not the picture.
  if (!reduced) return nullptr;
  // Drawing that cairo still holds back must reach memory before the pixels are read directly.
  source.Flush();
  // Four totals for each reduced column, reused for each row of blocks. With channels of at most
  // 255, 32 bits are enough for blocks of up to about 16.8 million pixels.
  std::vector<uint32_t> sums(static_cast<size_t>(reducedWidth) * 4);
  for (int row = 0; row < reducedHeight; ++row) {
    std::fill(sums.begin(), sums.end(), 0u);
    const int top = row * blockHeight;
    const int rows = std::min(blockHeight, height - top);
    for (int y = top; y < top + rows; ++y) {
      // Stride is in bytes, so the row offset is added before the cast to pixels, and it is
      // widened first so that a tall picture can't overflow an int.
      const auto* pixels = reinterpret_cast<const uint32_t*>(source.Data() + static_cast<ptrdiff_t>(y) * source.Stride());
      for (int column = 0; column < reducedWidth; ++column) {
        const int left = column * blockWidth;
        const int right = std::min(left + blockWidth, width);
        uint32_t blue = 0, green = 0, red = 0, alpha = 0;
        for (int x = left; x < right; ++x) {
          const uint32_t pixel = pixels[x];
          blue += pixel & 0xFF;
          green += (pixel >> 8) & 0xFF;
          red += (pixel >> 16) & 0xFF;
          alpha += pixel >> 24;
        }
        uint32_t* sum = &sums[static_cast<size_t>(column) * 4];
        sum[0] += blue;
        sum[1] += green;
        sum[2] += red;
        sum[3] += alpha;
      }
    }
    auto* out = reinterpret_cast<uint32_t*>(reduced->Data() + static_cast<ptrdiff_t>(row) * reduced->Stride());
    for (int column = 0; column < reducedWidth; ++column) {
      // Divides by the pixels really added, or the last column and row would come out too dark and
      // too transparent. In the 10-wide example, column 2 has min(4, 10 - 8) = 2 pixels per row.
      // Rounding up the reduced size keeps this above zero.
      const uint32_t count = static_cast<uint32_t>(rows * std::min(blockWidth, width - column * blockWidth));
      const uint32_t* sum = &sums[static_cast<size_t>(column) * 4];
      // Adding half the count rounds to the nearest value: a total of 7 over 4 pixels gives (7 +
      // 2) / 4 = 2. The result can't pass 255, so no channel spills into the next, and a colour
      // total no larger than the alpha total stays so, as premultiplied pixels require.
      const auto mean = [count](uint32_t total) { return (total + count / 2) / count; };
      out[column] = mean(sum[0]) | (mean(sum[1]) << 8) | (mean(sum[2]) << 16) | (mean(sum[3]) << 24);
    }
  }
  // The pixels were written without cairo's knowledge, so it has to be told before the surface
  // serves as a source.
  reduced->MarkDirty();
  return reduced;
}

// Values outside the enumeration count as Near.
TextAlign AlignOf(StringAlignment align) {
  switch (align) {
    case StringAlignmentCenter:
      return TextAlign::Center;
    case StringAlignmentFar:
      return TextAlign::Far;
    default:
      return TextAlign::Near;
  }
}

// Shared by DrawString and MeasureString, so that a measured text is laid out by the same rules as
// a drawn one. A null format means the generic default.
orva::gfx::TextOptions OptionsFor(const StringFormat* format, const RectF& box, TextRenderingHint hint) {
  const StringFormat& f = format ? *format : *StringFormat::GenericDefault();
  orva::gfx::TextOptions options;
  options.width = box.Width;
  options.height = box.Height;
  options.wrap = !(f.GetFormatFlags() & StringFormatFlagsNoWrap);
  options.wholeLinesOnly = f.GetFormatFlags() & StringFormatFlagsLineLimit;
  switch (f.GetTrimming()) {
    case StringTrimmingEllipsisCharacter:
    case StringTrimmingEllipsisWord:
      options.ellipsis = orva::gfx::TextEllipsis::End;
      break;
    case StringTrimmingEllipsisPath:
      options.ellipsis = orva::gfx::TextEllipsis::Path;
      break;
    // None, Character and Word leave the ellipsis at whatever TextOptions starts with.
    default:
      break;
  }
  options.align = AlignOf(f.GetAlignment());
  options.lineAlign = AlignOf(f.GetLineAlignment());
  options.antialias = hint != TextRenderingHintSingleBitPerPixel && hint != TextRenderingHintSingleBitPerPixelGridFit;
  return options;
}

// A negative length means the text ends at its zero terminator; otherwise exactly length
// characters are taken, so L"abcdef" with 3 gives "abc". The view copies nothing, so the caller's
// buffer must stay valid while it is used.
std::wstring_view TextOf(const WCHAR* text, INT length) {
  if (text == nullptr) {
    return {};
  }
  return length < 0 ? std::wstring_view(text) : std::wstring_view(text, static_cast<size_t>(length));
}

CPathData RectangleShape(const RectF& r) {
  CPathData shape;
  shape.AddRectangle(r.X, r.Y, r.Width, r.Height);
  return shape;
}

CPathData EllipseShape(const RectF& r) {
  CPathData shape;
  shape.AddEllipse(r.X, r.Y, r.Width, r.Height);
  return shape;
}

// Serves Point and PointF alike, as it needs just X and Y. The last point is not joined back to
// the first.
template <typename P>
CPathData PolylineShape(const P* points, INT count) {
  CPathData shape;
  for (INT i = 0; i < count; ++i) {
    shape.ConnectTo({static_cast<double>(points[i].X), static_cast<double>(points[i].Y)});
  }
  return shape;
}

RectF ToRectF(INT x, INT y, INT w, INT h) {
  return RectF(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(w), static_cast<REAL>(h));
}

}  // namespace

// The image must already have a surface; without one the object exists but its drawing calls
// return InvalidParameter. There is no base clip, so the whole picture can be drawn on.
Graphics::Graphics(Image* image) {
  if (image == nullptr || !image->ActiveSurface()) {
    m_status = InvalidParameter;
    return;
  }
  SetBase(image->ActiveSurface(), {});
}

// The context's clip is handed over once, here, as the base clip. It limits all drawing through
// this object, and SetClip and ResetClip can't widen it.
Graphics::Graphics(HDC dc) {
  auto* context = orva::gfx::ContextOf(dc);
  if (context == nullptr) {
    m_status = InvalidParameter;
    return;
  }
  // This draws on the context's pixels behind its back, so a window's context presents them all.
  context->TouchAll();
  // A context without a bitmap of its own gets a private pixel, never the shared default one.
  SetBase(context->bitmap->state.stock ? orva::gfx::CSurface::Create(1, 1) : context->Surface(), context->clip);
}

// The surface must not be null, as it is used at once. Holding it in a member keeps the pixels
// alive for as long as this object draws on them.
void Graphics::SetBase(orva::gfx::SurfacePtr surface, std::vector<orva::gfx::ClipStep> baseClip) {
  m_surface = std::move(surface);
  m_baseClip = std::move(baseClip);
  m_cr = cairo_create(m_surface->Cairo());
  // cairo_create doesn't return null on failure but a context in an error state, so the status has
  // to be asked for.
  m_status = cairo_status(m_cr) == CAIRO_STATUS_SUCCESS ? Ok : OutOfMemory;
}

Graphics::~Graphics() {
  if (m_cr != nullptr) {
    cairo_destroy(m_cr);
  }
}

// The one place where drawing reaches the surface. The callback runs before this returns, which is
// why the callers' lambdas may capture their locals by reference.
Status Graphics::Paint(const std::function<void(cairo_t*)>& step) {
  if (m_status != Ok) {
    return m_status;
  }
  // The pixels may have been changed directly since the last call, and cairo must not rely on what
  // it remembers of them.
  m_surface->MarkDirty();
  cairo_save(m_cr);
  // Both clips go on before the world matrix is set, because their shapes are already in device
  // coordinates; the other way round they would be transformed twice.
  orva::gfx::ApplyClip(m_cr, m_baseClip);
  orva::gfx::ApplyClip(m_cr, m_clip);
  // Replaces the matrix instead of multiplying it, so callbacks start from exactly m_world.
  cairo_set_matrix(m_cr, &m_world.Cairo());
  cairo_set_antialias(m_cr, CairoAntialias(m_smoothing));
  step(m_cr);
  // In cairo a clip can be narrowed but not widened again, so the saved state is what lets the
  // next call start with a different clip. It also undoes operators and matrices that the callback
  // set.
  cairo_restore(m_cr);
  // Pushes the result to memory for code that reads the pixels without going through cairo.
  m_surface->Flush();
  return Ok;
}

// A refused mode leaves the earlier one in force.
Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  if (mode == SmoothingModeInvalid) {
    return InvalidParameter;
  }
  m_smoothing = mode;
  return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
  if (mode == InterpolationModeInvalid) {
    return InvalidParameter;
  }
  m_interpolation = mode;
  return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
  m_textHint = hint;
  return Ok;
}

// Paint has already flushed after each step; the return value also reports a failure left over
// from construction.
Status Graphics::Flush() {
  if (m_surface) {
    m_surface->Flush();
  }
  return m_status;
}

// The transform methods change m_world and nothing else: what is already drawn stays put, and so
// do clips already added. They don't consult m_status.
Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) { return m_world.Translate(dx, dy, order); }
Status Graphics::RotateTransform(REAL angle, MatrixOrder order) { return m_world.Rotate(angle, order); }
Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) { return m_world.Scale(sx, sy, order); }
Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order) { return m_world.Multiply(matrix, order); }

Status Graphics::SetTransform(const Matrix* matrix) {
  if (matrix == nullptr) {
    return InvalidParameter;
  }
  m_world = *matrix;
  return Ok;
}

Status Graphics::GetTransform(Matrix* matrix) const {
  if (matrix == nullptr) {
    return InvalidParameter;
  }
  *matrix = m_world;
  return Ok;
}

Status Graphics::ResetTransform() { return m_world.Reset(); }

// The shape is taken by value because it is transformed here, leaving the caller's path as it was.
// Under a shift of 100, a clip from 0 to 50 is stored as 100 to 150 and stays there after
// ResetTransform.
Status Graphics::AddClip(CPathData shape, CombineMode mode) {
  shape.Transform(m_world.Cairo());
  switch (mode) {
    case CombineModeReplace:
      // Only the clip added through this object goes; m_baseClip remains. With the list empty,
      // replacing is the same as intersecting with the first shape, hence the fall through.
      m_clip.clear();
      [[fallthrough]];
    case CombineModeIntersect:
      m_clip.push_back({std::move(shape), false});
      return Ok;
    case CombineModeExclude:
      // The flag marks a shape to be cut out. Steps are kept in the order they were added.
      m_clip.push_back({std::move(shape), true});
      return Ok;
  }
  return InvalidParameter;
}

Status Graphics::SetClip(const Rect& rect, CombineMode mode) { return AddClip(RectangleShape(RectF(rect)), mode); }
Status Graphics::SetClip(const RectF& rect, CombineMode mode) { return AddClip(RectangleShape(rect), mode); }

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode) {
  if (path == nullptr) {
    return InvalidParameter;
  }
  return AddClip(path->Data(), mode);
}

Status Graphics::IntersectClip(const Rect& rect) { return SetClip(rect, CombineModeIntersect); }
Status Graphics::ExcludeClip(const Rect& rect) { return SetClip(rect, CombineModeExclude); }

// Returns to the base clip, which is not necessarily the whole surface.
Status Graphics::ResetClip() {
  m_clip.clear();
  return Ok;
}

// Builds the same state as Paint but draws nothing. As the extents are asked for after the world
// matrix is set, the answer is in world coordinates: under a scale of 2, a clip 100 device pixels
// wide is reported as 50.
Status Graphics::GetClipBounds(Rect* rect) const {
  if (rect == nullptr || m_status != Ok) {
    return rect == nullptr ? InvalidParameter : m_status;
  }
  cairo_save(m_cr);
  orva::gfx::ApplyClip(m_cr, m_baseClip);
  orva::gfx::ApplyClip(m_cr, m_clip);
  cairo_set_matrix(m_cr, &m_world.Cairo());
  double x1, y1, x2, y2;
  cairo_clip_extents(m_cr, &x1, &y1, &x2, &y2);
  cairo_restore(m_cr);
  // Rounded outward so that the rectangle covers the clip: from 1.2 to 4.5 gives left 1 and width
  // 5 - 1 = 4.
  const auto left = static_cast<INT>(std::floor(x1));
  const auto top = static_cast<INT>(std::floor(y1));
  *rect = Rect(left, top, static_cast<INT>(std::ceil(x2)) - left, static_cast<INT>(std::ceil(y2)) - top);
  return Ok;
}

// Goes through Paint, so the clip holds here too and the area outside it is left alone.
Status Graphics::Clear(const Color& color) {
  SolidBrush brush(color);
  return Paint([&](cairo_t* cr) {
    cairo_pattern_t* pattern = brush.CreatePattern();
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern, so ours can be dropped straight away.
    cairo_pattern_destroy(pattern);
    // Replaces pixels, alpha included. With the usual blending a transparent colour would change
    // nothing, and a half-transparent one would let the old picture show through.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
  });
}

// Every Fill method ends here, so the brush is checked once for all of them.
Status Graphics::FillShape(const Brush* brush, const CPathData& shape) {
  if (brush == nullptr || brush->GetLastStatus() != Ok) {
    return InvalidParameter;
  }
  return Paint([&](cairo_t* cr) {
    shape.AppendTo(cr);
    cairo_pattern_t* pattern = brush->CreatePattern();
    // Set while the world matrix is in force, which ties the pattern to world coordinates: a
    // gradient or texture moves and turns with the shape it fills.
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_fill(cr);
  });
}

// The Draw methods for outlines all come through here and leave the null check of the pen to it.
Status Graphics::StrokeShape(const Pen* pen, const CPathData& shape) {
  if (pen == nullptr) {
    return InvalidParameter;
  }
  return Paint([&](cairo_t* cr) {
    shape.AppendTo(cr);
    pen->Stroke(cr);
  });
}

// Rect becomes RectF by implicit conversion, so whole-number and fractional calls share one path.
Status Graphics::FillRectangle(const Brush* brush, const Rect& r) { return FillShape(brush, RectangleShape(r)); }
Status Graphics::FillRectangle(const Brush* brush, const RectF& r) { return FillShape(brush, RectangleShape(r)); }
Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT w, INT h) {
  return FillShape(brush, RectangleShape(ToRectF(x, y, w, h)));
}
Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL w, REAL h) {
  return FillShape(brush, RectangleShape(RectF(x, y, w, h)));
}
Status Graphics::DrawRectangle(const Pen* pen, const Rect& r) { return StrokeShape(pen, RectangleShape(r)); }
Status Graphics::DrawRectangle(const Pen* pen, const RectF& r) { return StrokeShape(pen, RectangleShape(r)); }
Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT w, INT h) {
  return StrokeShape(pen, RectangleShape(ToRectF(x, y, w, h)));
}
Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h) {
  return StrokeShape(pen, RectangleShape(RectF(x, y, w, h)));
}
Status Graphics::FillEllipse(const Brush* brush, const Rect& r) { return FillShape(brush, EllipseShape(r)); }
Status Graphics::FillEllipse(const Brush* brush, const RectF& r) { return FillShape(brush, EllipseShape(r)); }
Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT w, INT h) {
  return FillShape(brush, EllipseShape(ToRectF(x, y, w, h)));
}
Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL w, REAL h) {
  return FillShape(brush, EllipseShape(RectF(x, y, w, h)));
}
Status Graphics::DrawEllipse(const Pen* pen, const Rect& r) { return StrokeShape(pen, EllipseShape(r)); }
Status Graphics::DrawEllipse(const Pen* pen, const RectF& r) { return StrokeShape(pen, EllipseShape(r)); }
Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT w, INT h) {
  return StrokeShape(pen, EllipseShape(ToRectF(x, y, w, h)));
}
Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL w, REAL h) {
  return StrokeShape(pen, EllipseShape(RectF(x, y, w, h)));
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
  return DrawLine(pen, Point(x1, y1), Point(x2, y2));
}
Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  return DrawLine(pen, PointF(x1, y1), PointF(x2, y2));
}
// The array lives on the stack, which is enough because the points are copied into a shape and
// drawn before the call returns.
Status Graphics::DrawLine(const Pen* pen, const Point& p1, const Point& p2) {
  const Point points[] = {p1, p2};
  return DrawLines(pen, points, 2);
}
Status Graphics::DrawLine(const Pen* pen, const PointF& p1, const PointF& p2) {
  const PointF points[] = {p1, p2};
  return DrawLines(pen, points, 2);
}

// A single point makes no line and is refused, as is a negative count.
Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count) {
  return points && count >= 2 ? StrokeShape(pen, PolylineShape(points, count)) : InvalidParameter;
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count) {
  return points && count >= 2 ? StrokeShape(pen, PolylineShape(points, count)) : InvalidParameter;
}

Status Graphics::DrawArc(const Pen* pen, const Rect& r, REAL startAngle, REAL sweepAngle) {
  return DrawArc(pen, RectF(r), startAngle, sweepAngle);
}
Status Graphics::DrawArc(const Pen* pen, const RectF& r, REAL startAngle, REAL sweepAngle) {
  return DrawArc(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}
// An arc needs a real ellipse to run along, so an empty or negative box is an error here; the
// ellipse methods make no such check.
Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL startAngle, REAL sweepAngle) {
  if (w <= 0 || h <= 0) {
    return InvalidParameter;
  }
  CPathData shape;
  shape.AddArc(x, y, w, h, startAngle, sweepAngle);
  return StrokeShape(pen, shape);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  return path ? StrokeShape(pen, path->Data()) : InvalidParameter;
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  return path ? FillShape(brush, path->Data()) : InvalidParameter;
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
  return DrawImage(image, static_cast<REAL>(x), static_cast<REAL>(y));
}

// One picture pixel becomes one world unit, whatever resolution the image may carry. Null is
// caught before the size is asked for.
Status Graphics::DrawImage(Image* image, REAL x, REAL y) {
  if (image == nullptr) {
    return InvalidParameter;
  }
  const auto w = static_cast<REAL>(image->GetWidth());
  const auto h = static_cast<REAL>(image->GetHeight());
  return DrawImageScaled(image, RectF(x, y, w, h), RectF(0, 0, w, h), nullptr);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
  return DrawImage(image, ToRectF(x, y, width, height));
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height) {
  return DrawImage(image, RectF(x, y, width, height));
}

Status Graphics::DrawImage(Image* image, const Rect& dest) { return DrawImage(image, RectF(dest)); }

Status Graphics::DrawImage(Image* image, const RectF& dest) {
  if (image == nullptr) {
    return InvalidParameter;
  }
  return DrawImageScaled(image, dest,
                         RectF(0, 0, static_cast<REAL>(image->GetWidth()), static_cast<REAL>(image->GetHeight())),
                         nullptr);
}

// The destination takes its size from the source, so this copies a part without scaling it.
Status Graphics::DrawImage(Image* image, INT x, INT y, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit srcUnit) {
  return DrawImage(image, Rect(x, y, srcWidth, srcHeight), srcX, srcY, srcWidth, srcHeight, srcUnit);
}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                           Unit srcUnit, const ImageAttributes* attributes) {
  return DrawImage(image, RectF(dest), static_cast<REAL>(srcX), static_cast<REAL>(srcY), static_cast<REAL>(srcWidth),
                   static_cast<REAL>(srcHeight), srcUnit, attributes);
}

Status Graphics::DrawImage(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
                           Unit srcUnit, const ImageAttributes* attributes) {
  // The source rectangle is compared with pixel sizes further on, so no other unit can be let
  // through.
  if (srcUnit != UnitPixel) {
    return NotImplemented;
  }
  return DrawImageScaled(image, dest, RectF(srcX, srcY, srcWidth, srcHeight), attributes);
}

// Only the part of the source inside the picture is drawn, to the matching part of the
// destination; the edges of that part are repeated outward so scaling does not bleed in
// neighbouring pixels (skins cut pictures into slices and stretch each).
Status Graphics::DrawImageScaled(Image* image, const RectF& dest, const RectF& source,
                                 const ImageAttributes* attributes) {
  if (image == nullptr || !image->ActiveSurface() || source.Width <= 0 || source.Height <= 0) {
    return InvalidParameter;
  }
  // From here on sizes come from this surface, which is the one drawn.
  orva::gfx::SurfacePtr pixels = attributes ? attributes->Apply(image->ActiveSurface()) : image->ActiveSurface();
  const double x0 = std::max<double>(0, source.X);
  const double y0 = std::max<double>(0, source.Y);
  const double x1 = std::min<double>(pixels->Width(), source.X + source.Width);
  const double y1 = std::min<double>(pixels->Height(), source.Y + source.Height);
  // A source wholly outside the picture or an empty destination leaves nothing to draw, and that
  // counts as success.
  if (x1 <= x0 || y1 <= y0 || dest.Width == 0 || dest.Height == 0) {
    return Ok;
  }
  // Taken from the source as requested, not as cut to the picture, so a part keeps its place and
  // scale. Source -10 to 30 of a 20-wide picture, drawn at 100 with width 80, has scale 2: columns
  // 0 to 20 land on 120 to 160. A negative destination size gives a negative scale, which mirrors
  // the picture.
  const double scaleX = dest.Width / source.Width;
  const double scaleY = dest.Height / source.Height;
  const double destX = dest.X + (x0 - source.X) * scaleX;
  const double destY = dest.Y + (y0 - source.Y) * scaleY;
  const cairo_filter_t filter = CairoFilter(m_interpolation);
  // The whole picture, the usual case, is its own part: no subsurface to make for it.
  const bool whole = x0 == 0 && y0 == 0 && x1 == pixels->Width() && y1 == pixels->Height();
  // A whole picture drawn smoothly at half its size or less is first averaged by blocks of the pixels that fall on
  // about one destination pixel, and only the rest of the way is left to the filter: cairo's own reduction samples
  // a kernel as wide as the reduction for every destination pixel, which made the copy of a large photo for a
  // preview box slower than decoding the photo.
  const int blockWidth = whole && filter != CAIRO_FILTER_NEAREST ? static_cast<int>(1 / std::fabs(scaleX)) : 1;
  // Truncated, so a block never covers more than one destination pixel before the world transform:
  // at scale 0.3, 1 / 0.3 gives blocks of 3, and the filter is left with 0.3 * 3 = 0.9. The
  // absolute value lets mirrored pictures be averaged as well.
  const int blockHeight = whole && filter != CAIRO_FILTER_NEAREST ? static_cast<int>(1 / std::fabs(scaleY)) : 1;
  // Both directions must shrink to half or less; 1000 x 1000 drawn as 300 x 900 gives blocks of 3
  // x 1 and takes the ordinary way below.
  if (blockWidth >= 2 && blockHeight >= 2) {
    if (orva::gfx::SurfacePtr reduced = AveragedBlocks(*pixels, blockWidth, blockHeight)) {
      return Paint([&](cairo_t* cr) {
        cairo_translate(cr, destX, destY);
        // One reduced pixel stands for a whole block, so the scale grows by the block size to keep
        // the destination the same.
        cairo_scale(cr, scaleX * blockWidth, scaleY * blockHeight);
        cairo_set_source_surface(cr, reduced->Cairo(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), filter);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        // Measured in reduced pixels and possibly fractional: 10 columns in blocks of 4 give 2.5
        // of the 3 reduced columns, so the partly filled block doesn't stretch the picture past
        // its edge.
        cairo_rectangle(cr, 0, 0, (x1 - x0) / blockWidth, (y1 - y0) / blockHeight);
        cairo_fill(cr);
      });
    }
  }
  return Paint([&](cairo_t* cr) {
    // Taking a reference for the whole picture gives both cases something to release, so the one
    // destroy at the end is right for either.
    cairo_surface_t* part = whole ? cairo_surface_reference(pixels->Cairo())
                                  : cairo_surface_create_for_rectangle(pixels->Cairo(), x0, y0, x1 - x0, y1 - y0);
    cairo_translate(cr, destX, destY);
    cairo_scale(cr, scaleX, scaleY);
    cairo_set_source_surface(cr, part, 0, 0);
    // Filter and extend belong to the source pattern, not to the context, so they have to follow
    // the call that sets the source.
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, x1 - x0, y1 - y0);
    cairo_fill(cr);
    cairo_surface_destroy(part);
  });
}

// Uses a layout that lasts for this one call; callers that draw the same text repeatedly can pass
// their own to the overload below.
Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layoutRect,
                            const StringFormat* format, const Brush* brush) {
  orva::gfx::CKeptTextLayout once;
  return DrawString(text, length, font, layoutRect, format, brush, &once);
}

// The layout comes from kept and is used by reference, so kept must stay alive and unchanged until
// the drawing is done.
Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layoutRect,
                            const StringFormat* format, const Brush* brush, orva::gfx::CKeptTextLayout* kept) {
  if (text == nullptr || font == nullptr || brush == nullptr || kept == nullptr || font->GetLastStatus() != Ok) {
    return InvalidParameter;
  }
  const StringFormat& f = format ? *format : *StringFormat::GenericDefault();
  const orva::gfx::CTextLayout& layout =
      kept->For(TextOf(text, length), font->TextFont(), OptionsFor(&f, layoutRect, m_textHint));
  // An empty box would clip everything away, so the overloads that take a point, which pass a size
  // of 0 x 0, draw unclipped.
  const bool clip = !(f.GetFormatFlags() & StringFormatFlagsNoClip) && layoutRect.Width > 0 && layoutRect.Height > 0;
  return Paint([&](cairo_t* cr) {
    if (clip) {
      cairo_rectangle(cr, layoutRect.X, layoutRect.Y, layoutRect.Width, layoutRect.Height);
      // Narrows the clip for this text alone, as Paint restores the state afterwards. Set under
      // the world matrix, the box turns and scales with the text, and cairo_clip also clears the
      // rectangle from the current path.
      cairo_clip(cr);
    }
    cairo_pattern_t* pattern = brush->CreatePattern();
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    layout.Draw(cr, layoutRect.X, layoutRect.Y);
  });
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const Brush* brush) {
  return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
  return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}

// Touches neither the surface nor m_status, so it works even when the object can't draw. The text
// hint still counts, since smoothing is part of the layout options.
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layoutRect,
                               const StringFormat* format, RectF* boundingBox, INT* codepointsFitted,
                               INT* linesFilled) const {
  if (text == nullptr || font == nullptr || boundingBox == nullptr || font->GetLastStatus() != Ok) {
    return InvalidParameter;
  }
  orva::gfx::CTextLayout layout(TextOf(text, length), font->TextFont(), OptionsFor(format, layoutRect, m_textHint));
  *boundingBox = RectF(layoutRect.X + static_cast<REAL>(layout.OffsetX()),
                       layoutRect.Y + static_cast<REAL>(layout.OffsetY()), static_cast<REAL>(layout.Width()),
                       static_cast<REAL>(layout.Height()));
  // Both counts are optional; the shorter overloads leave them out.
  if (codepointsFitted != nullptr) {
    *codepointsFitted = layout.CharactersFitted();
  }
  if (linesFilled != nullptr) {
    *linesFilled = layout.LinesShown();
  }
  return Ok;
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layoutRect,
                               RectF* boundingBox) const {
  return MeasureString(text, length, font, layoutRect, nullptr, boundingBox);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* boundingBox) const {
  // A point stands for a box of no size at that place, as in DrawString, so the same text is
  // measured and drawn with the same options.
  return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, boundingBox);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               RectF* boundingBox) const {
  return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, boundingBox);
}

}  // namespace Gdiplus
