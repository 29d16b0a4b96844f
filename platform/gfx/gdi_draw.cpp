/*
 * Fills, strokes and builds regions, and keeps a device context's clip, pen position and colours.
 * A call that takes an HDC first resolves it through ContextOf and returns its failure value on
 * null. Drawing then goes through CDeviceContext::Paint, which sets up cairo inside the clip and
 * runs the lambda it is handed. The clip is a list of steps: SelectClipRgn restarts it,
 * IntersectClipRect and ExcludeClipRect add to it, and GetClipBox measures the outcome. LineTo
 * starts from the position that MoveToEx or the previous LineTo left.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/gdi.h"
#include "platform/gfx/gdi_objects.h"
#include "platform/win/last_error.h"
#include "platform/win/rect_math.h"

using namespace orva::gfx;

namespace {

void SetSourceColorRef(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

// Lengths alternate between drawn and skipped and grow with the pen, so PS_DASHDOT at width 3
// gives 18, 6, 3, 6. An empty list means a solid line, as cairo_set_dash turns dashing off for a
// count of zero.
std::vector<double> DashesOf(UINT style, double width) {
  switch (style) {
    case PS_DASH:
      return {6 * width, 2 * width};
    case PS_DOT:
      return {width, width};
    case PS_DASHDOT:
      return {6 * width, 2 * width, width, 2 * width};
    default:
      return {};
  }
}

// Strokes the current path with the context's pen; pixel centres sit half a pixel in.
void StrokeWithPen(cairo_t* cr, const CGdiPen& gdiPen) {
  const LOGPEN& pen = gdiPen.pen;
  if (pen.lopnStyle == PS_NULL) {
    // RoundRect fills with the path preserved, so a null pen still has to drop it.
    cairo_new_path(cr);
    return;
  }
  const double width = std::max<LONG>(1, pen.lopnWidth.x);
  SetSourceColorRef(cr, pen.lopnColor);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  std::vector<double> dashes = DashesOf(pen.lopnStyle, width);
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
  cairo_stroke(cr);
}

HRGN NewRegion(CPathData shape) { return new CGdiRegion(std::move(shape)); }

int ClipKind(CDeviceContext& context) {
  RECT box;
  return GetClipBox(&context, &box);
}

int AddClipStep(HDC dc, int left, int top, int right, int bottom, bool exclude) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr) {
    return ERROR;
  }
  // Read before push_back, since afterwards the list is no longer empty.
  const bool first = context->clip.empty();
  CPathData shape;
  shape.AddRectangle(left, top, right - left, bottom - top);
  context->clip.push_back({std::move(shape), exclude});
  // A first rectangle taken in, what a control sets around each child it paints, is answered without cairo.
  if (first && !exclude) {
    const RECT whole{0, 0, context->Surface()->Width(), context->Surface()->Height()};
    const RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    RECT shown;
    return orva::win::IntersectRect(&shown, &box, &whole) ? SIMPLEREGION : NULLREGION;
  }
  return ClipKind(*context);
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH handle) {
  CDeviceContext* context = ContextOf(dc);
  auto* brush = dynamic_cast<CGdiBrush*>(handle);
  if (context == nullptr || rect == nullptr || brush == nullptr) {
    return 0;
  }
  if (brush->hollow) {
    return 1;
  }
  // The lambda refers to locals and to the caller's rect, which works because Paint runs it before
  // returning. Passing rect as the reach limits what is recorded as touched.
  context->Paint(
      [&](cairo_t* cr) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        SetSourceColorRef(cr, brush->color);
        cairo_rectangle(cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
        cairo_fill(cr);
      },
      rect);
  return 1;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr) {
    return FALSE;
  }
  if (previous != nullptr) {
    *previous = context->position;
  }
  context->position.x = x;
  context->position.y = y;
  return TRUE;
}

// Like GDI, the line stops short of its last pixel, so joined lines do not paint it twice.
BOOL LineTo(HDC dc, int x, int y) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr) {
    return FALSE;
  }
  const POINT from = context->position;
  // Round caps reach half the pen past each end; a pixel more covers the edge pixels smoothing leaves.
  const LONG margin = std::max<LONG>(1, context->pen->pen.lopnWidth.x) / 2 + 2;
  // Min and max allow for lines drawn leftwards or upwards. With a pen 5 wide the margin is 5 / 2
  // + 2 = 4 pixels on each side.
  const RECT reach{std::min<LONG>(from.x, x) - margin, std::min<LONG>(from.y, y) - margin,
                   std::max<LONG>(from.x, x) + margin, std::max<LONG>(from.y, y) + margin};
  context->Paint(
      [&](cairo_t* cr) {
        cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
        cairo_line_to(cr, x + 0.5, y + 0.5);
        StrokeWithPen(cr, *context->pen);
      },
      &reach);
  context->position.x = x;
  context->position.y = y;
  return TRUE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr) {
    return FALSE;
  }
  CPathData outline;
  // The half-pixel inset and the shorter size put the outline on pixel centres inside the box:
  // left 0 and right 10 give edges at 0.5 and 9.5, so a one-pixel pen stays on pixels 0 to 9.
  outline.AddRoundRectangle(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1, cornerWidth, cornerHeight);
  context->Paint([&](cairo_t* cr) {
    outline.AppendTo(cr);
    if (!context->brush->hollow) {
      SetSourceColorRef(cr, context->brush->color);
      // The fill keeps the path for the pen, which goes on second so the border lies over the
      // brush colour.
      cairo_fill_preserve(cr);
    }
    StrokeWithPen(cr, *context->pen);
  });
  return TRUE;
}

// Corners may come in any order: 10, 10, 4, 20 becomes left 4, top 10, width 6, height 10. The box
// repeats the rectangle so that SelectClipRgn can answer from it; the two must stay in step.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  CPathData shape;
  shape.AddRectangle(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
  auto* region = new CGdiRegion(std::move(shape));
  region->box = RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return region;
}

// Unlike RoundRect there is no half-pixel inset, as a region is an area and not a stroked edge.
// The box stays unset, so SelectClipRgn has GetClipBox measure the result.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  CPathData shape;
  shape.AddRoundRectangle(left, top, right - left, bottom - top, cornerWidth, cornerHeight);
  return NewRegion(std::move(shape));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (points == nullptr || count < 3 || (fillMode != ALTERNATE && fillMode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<PathPoint> corners;
  for (int i = 0; i < count; ++i) {
    corners.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
  }
  CPathData shape;
  shape.AddPolygon(corners);
  shape.SetEvenOdd(fillMode == ALTERNATE);
  return NewRegion(std::move(shape));
}

BOOL PtInRegion(HRGN handle, int x, int y) {
  auto* region = dynamic_cast<CGdiRegion*>(handle);
  if (region == nullptr) {
    return FALSE;
  }
  // Testing the pixel's centre leaves the right and bottom edges outside: in a rectangle from 0 to
  // 10, x = 9 tests 9.5 and is in, x = 10 tests 10.5 and is out.
  return region->shape.Contains(x + 0.5, y + 0.5) ? TRUE : FALSE;
}

// Replaces the whole clip, where AddClipStep adds to it. A null region leaves the list empty,
// which means the entire surface.
int SelectClipRgn(HDC dc, HRGN handle) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr) {
    return ERROR;
  }
  context->clip.clear();
  auto* region = dynamic_cast<CGdiRegion*>(handle);
  if (region) context->clip.push_back({region->shape, false});
  // What a control selects around each child it paints, none or a rectangle, is answered without cairo.
  const RECT whole{0, 0, context->Surface()->Width(), context->Surface()->Height()};
  if (!region || region->box) {
    RECT shown;
    return orva::win::IntersectRect(&shown, region ? &*region->box : &whole, &whole) ? SIMPLEREGION : NULLREGION;
  }
  return ClipKind(*context);
}

int GetClipBox(HDC dc, RECT* rect) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr || rect == nullptr) {
    return ERROR;
  }
  cairo_t* cr = cairo_create(context->Surface()->Cairo());
  ApplyClip(cr, context->clip);
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  cairo_rectangle_list_t* rectangles = cairo_copy_clip_rectangle_list(cr);
  // cairo gives a failure status when the clip cannot be expressed as whole rectangles, such as a
  // rounded one. That counts as complex, as do two or more rectangles.
  const bool simple = rectangles->status == CAIRO_STATUS_SUCCESS && rectangles->num_rectangles <= 1;
  cairo_rectangle_list_destroy(rectangles);
  cairo_destroy(cr);
  // Rounds outwards so partly covered pixels count: 2.4 to 7.2 becomes 2 to 8.
  rect->left = static_cast<LONG>(std::floor(x1));
  rect->top = static_cast<LONG>(std::floor(y1));
  rect->right = static_cast<LONG>(std::ceil(x2));
  rect->bottom = static_cast<LONG>(std::ceil(y2));
  if (rect->right <= rect->left || rect->bottom <= rect->top) {
    *rect = RECT{};
    return NULLREGION;
  }
  return simple ? SIMPLEREGION : COMPLEXREGION;
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  return AddClipStep(dc, left, top, right, bottom, true);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return AddClipStep(dc, left, top, right, bottom, false);
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr) {
    return CLR_INVALID;
  }
  COLORREF previous = context->textColor;
  context->textColor = color & 0x00FFFFFF;
  return previous;
}

COLORREF GetTextColor(HDC dc) {
  CDeviceContext* context = ContextOf(dc);
  return context ? context->textColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
    // 0 is neither TRANSPARENT nor OPAQUE, so a caller can tell it from a previous mode.
    return 0;
  }
  int previous = context->backgroundMode;
  context->backgroundMode = mode;
  return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr) {
    return CLR_INVALID;
  }
  COLORREF previous = context->backgroundColor;
  context->backgroundColor = color & 0x00FFFFFF;
  return previous;
}
