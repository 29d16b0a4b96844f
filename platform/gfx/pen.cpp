/*
 * Holds the settings of a pen and applies them to a cairo context when a path is stroked. Stroke
 * sets source, width, join and dashes, then takes one of two routes: equal caps go straight to
 * cairo, while differing caps go through StrokeWithOwnCaps and DrawCaps. The second route relies
 * on the source colour or pattern that Stroke has already set. The setters store values unchecked
 * and return Ok.
 */
#include "platform/gfx/pen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/solid_brush.h"

namespace Gdiplus {
namespace {

// Kinds without a case here end flat.
cairo_line_cap_t CairoCap(LineCap cap) {
  switch (cap) {
    case LineCapSquare:
      return CAIRO_LINE_CAP_SQUARE;
    case LineCapRound:
      return CAIRO_LINE_CAP_ROUND;
    default:
      return CAIRO_LINE_CAP_BUTT;
  }
}

cairo_line_join_t CairoJoin(LineJoin join) {
  switch (join) {
    case LineJoinBevel:
      return CAIRO_LINE_JOIN_BEVEL;
    case LineJoinRound:
      return CAIRO_LINE_JOIN_ROUND;
    default:
      return CAIRO_LINE_JOIN_MITER;
  }
}

// Dash lengths in multiples of the pen width.
std::vector<double> DashPattern(DashStyle style, double width) {
  switch (style) {
    case DashStyleDash:
      return {3 * width, width};
    case DashStyleDot:
      return {width, width};
    case DashStyleDashDot:
      return {3 * width, width, width, width};
    default:
      return {};
  }
}

struct CapEnd {
  double x, y;    // end point
  double dx, dy;  // unit direction pointing out of the line
};

}  // namespace

Pen::Pen(const Color& color, REAL width) : m_color(color), m_width(width) {}

// The brush is only pointed to, so it must outlive the pen or be replaced through SetColor.
Pen::Pen(const Brush* brush, REAL width) : m_brush(brush), m_width(width) {}

Status Pen::SetWidth(REAL width) {
  m_width = width;
  return Ok;
}

Status Pen::GetColor(Color* color) const {
  if (color == nullptr) {
    return InvalidParameter;
  }
  *color = m_color;
  return Ok;
}

Status Pen::SetColor(const Color& color) {
  m_color = color;
  // A brush takes precedence in Stroke, so it has to go for the new colour to show.
  m_brush = nullptr;
  return Ok;
}

Status Pen::SetStartCap(LineCap cap) {
  m_startCap = cap;
  return Ok;
}

Status Pen::SetEndCap(LineCap cap) {
  m_endCap = cap;
  return Ok;
}

Status Pen::SetLineCap(LineCap startCap, LineCap endCap, INT /*dashCap*/) {
  m_startCap = startCap;
  m_endCap = endCap;
  return Ok;
}

Status Pen::SetLineJoin(LineJoin join) {
  m_join = join;
  return Ok;
}

Status Pen::SetDashStyle(DashStyle style) {
  m_dash = style;
  return Ok;
}

void Pen::Stroke(cairo_t* cr) const {
  cairo_pattern_t* source = m_brush ? m_brush->CreatePattern() : PatternOfColor(m_color.GetValue());
  cairo_set_source(cr, source);
  // The context holds its own reference to the source, so this one can be dropped at once.
  cairo_pattern_destroy(source);
  // A width below one pixel still draws a hairline, as a thin pen does on screen.
  cairo_set_line_width(cr, std::max(static_cast<double>(m_width), 1.0));
  cairo_set_line_join(cr, CairoJoin(m_join));
  // Uses the same minimum width as the line. A dotted pen of width 0 gets {1, 1}; all-zero dashes
  // would put the context into an error state.
  std::vector<double> dashes = DashPattern(m_dash, std::max(static_cast<double>(m_width), 1.0));
  // Called for solid pens too: an empty list switches off dashes left on the context by an earlier
  // stroke.
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
  if (m_startCap == m_endCap) {
    cairo_set_line_cap(cr, CairoCap(m_startCap));
    cairo_stroke(cr);
    return;
  }
  StrokeWithOwnCaps(cr);
}

// Cairo gives both ends one cap: the stroke goes flat and each end gets its own cap shape.
void Pen::StrokeWithOwnCaps(cairo_t* cr) const {
  // Has to be copied before cairo_stroke, which clears the path. Flattening turns curves into
  // short lines, so the last two points of a figure give the direction at its end.
  cairo_path_t* path = cairo_copy_path_flat(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
  DrawCaps(cr, path);
  cairo_path_destroy(path);
}

void Pen::DrawCaps(cairo_t* cr, cairo_path_t* path) const {
  std::vector<std::vector<std::pair<double, double>>> figures;
  std::vector<bool> closed;
  // Each element is a header followed by its points, and header.length counts both. In a flattened
  // path a move or line has one point, at i + 1.
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t& data = path->data[i];
    // cairo adds a move after each close; the one-point figure it starts here is passed over
    // below.
    if (data.header.type == CAIRO_PATH_MOVE_TO) {
      figures.emplace_back();
      closed.push_back(false);
    }
    if (data.header.type == CAIRO_PATH_CLOSE_PATH) {
      if (!closed.empty()) {
        closed.back() = true;
      }
      continue;
    }
    if (!figures.empty()) {
      figures.back().emplace_back(path->data[i + 1].point.x, path->data[i + 1].point.y);
    }
  }
  const double half = std::max(static_cast<double>(m_width), 1.0) / 2;
  auto drawCap = [&](LineCap capKind, const CapEnd& end) {
    if (capKind == LineCapRound) {
      cairo_new_path(cr);
      cairo_arc(cr, end.x, end.y, half, 0, 2 * M_PI);
      cairo_fill(cr);
    } else if (capKind == LineCapSquare) {
      // The normal scaled to half the width. For an end at (10, 0) pointing right with half = 2,
      // the corners are (10, 2), (12, 2), (12, -2) and (10, -2), so the line grows by half its
      // width.
      const double nx = -end.dy * half;
      const double ny = end.dx * half;
      cairo_new_path(cr);
      cairo_move_to(cr, end.x + nx, end.y + ny);
      cairo_line_to(cr, end.x + nx + end.dx * half, end.y + ny + end.dy * half);
      cairo_line_to(cr, end.x - nx + end.dx * half, end.y - ny + end.dy * half);
      cairo_line_to(cr, end.x - nx, end.y - ny);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  };
  auto endOf = [](const std::pair<double, double>& at, const std::pair<double, double>& from) {
    double dx = at.first - from.first;
    double dy = at.second - from.second;
    double length = std::hypot(dx, dy);
    // Two equal points have no direction; pointing right avoids a division by zero.
    return CapEnd{at.first, at.second, length > 0 ? dx / length : 1, length > 0 ? dy / length : 0};
  };
  for (size_t f = 0; f < figures.size(); ++f) {
    const auto& points = figures[f];
    // A closed figure has no ends, and a single point has no direction for a cap.
    if (closed[f] || points.size() < 2) {
      continue;
    }
    // Each end is measured from its inner neighbour, so both directions point out of the line.
    drawCap(m_startCap, endOf(points.front(), points[1]));
    drawCap(m_endCap, endOf(points.back(), points[points.size() - 2]));
  }
}

}  // namespace Gdiplus
