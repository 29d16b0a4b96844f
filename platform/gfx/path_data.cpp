/*
 * Records outlines as move, line, curve and close commands and replays them into cairo to measure,
 * hit-test or clip. The shape builders go through ConnectTo, LineTo, CurveTo and Close, which
 * share the open-figure flag: it decides whether a new point starts a figure or is joined to the
 * last one. StartFigure clears that flag, so a shape that calls it first stands apart from what
 * came before. Bounds and Contains replay the path into a scratch context kept for each thread,
 * while ApplyClip replays into the caller's context.
 */
#include "platform/gfx/path_data.h"

#include <algorithm>
#include <cmath>

namespace orva::gfx {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// The parameter of the ellipse point that lies on the ray at `angle` from the centre.
double EllipseParameter(double angle, double rx, double ry) {
  return std::atan2(rx * std::sin(angle), ry * std::cos(angle));
}

// A context for questions about paths that draws nothing.
cairo_t* ScratchContext() {
  // One per thread, so threads never share a cairo context. The surface is declared first because
  // the context is created from it.
  thread_local struct Scratch {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch() {
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
  } scratch;
  return scratch.cr;
}

}  // namespace

void CPathData::ConnectTo(PathPoint p) {
  if (m_figureOpen) {
    LineTo(p);
    return;
  }
  m_commands.push_back({Verb::Move, {p}});
  m_figureOpen = true;
}

// Without an open figure the point only becomes its start, and no line is recorded. ConnectTo and
// LineTo call each other only in opposite states of the flag, so the calls end after one hop.
void CPathData::LineTo(PathPoint p) {
  if (!m_figureOpen) {
    ConnectTo(p);
    return;
  }
  m_commands.push_back({Verb::Line, {p}});
}

void CPathData::CurveTo(PathPoint c1, PathPoint c2, PathPoint end) {
  if (!m_figureOpen) {
    PathPoint start;
    // The curve needs a current point: the last one recorded, or its own first control point when
    // the path is still empty.
    ConnectTo(LastPoint(&start) ? start : c1);
  }
  m_commands.push_back({Verb::Curve, {c1, c2, end}});
}

void CPathData::Close() {
  if (m_figureOpen) {
    m_commands.push_back({Verb::Close, {}});
    m_figureOpen = false;
  }
}

void CPathData::AddArc(double x, double y, double width, double height, double startAngle, double sweepAngle) {
  const double rx = width / 2;
  const double ry = height / 2;
  const double cx = x + rx;
  const double cy = y + ry;
  auto pointAt = [&](double t) { return PathPoint{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };

  sweepAngle = std::clamp(sweepAngle, -360.0, 360.0);
  // One cubic follows at most a quarter turn closely, so a sweep of 100 becomes two pieces of 50
  // degrees. The minimum of one keeps the division below valid for a sweep of 0.
  const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(sweepAngle) / 90.0)));
  const double step = sweepAngle / segments;
  double t0 = EllipseParameter(Radians(startAngle), rx, ry);
  // In an open figure this draws a line to the arc's start; AddRoundRectangle gets its straight
  // edges this way.
  ConnectTo(pointAt(t0));
  for (int i = 1; i <= segments; ++i) {
    double t1 = EllipseParameter(Radians(startAngle + step * i), rx, ry);
    // atan2 jumps from pi to -pi, so the difference is brought back to the short way round: from
    // 180 to 270 degrees the raw -3pi/2 becomes pi/2.
    double delta = std::remainder(t1 - t0, 2 * kPi);
    if (delta * step < 0) {
      delta += step > 0 ? 2 * kPi : -2 * kPi;
    }
    t1 = t0 + delta;
    // Length of the control handles relative to the radii, about 0.552 for a quarter turn. It is
    // negative for a counterclockwise sweep, which turns both handles round.
    const double k = 4.0 / 3.0 * std::tan(delta / 4);
    PathPoint p0 = pointAt(t0);
    PathPoint p3 = pointAt(t1);
    PathPoint c1{p0.x - k * rx * std::sin(t0), p0.y + k * ry * std::cos(t0)};
    PathPoint c2{p3.x + k * rx * std::sin(t1), p3.y - k * ry * std::cos(t1)};
    CurveTo(c1, c2, p3);
    t0 = t1;
  }
}

void CPathData::AddRectangle(double x, double y, double width, double height) {
  StartFigure();
  ConnectTo({x, y});
  LineTo({x + width, y});
  LineTo({x + width, y + height});
  LineTo({x, y + height});
  Close();
}

void CPathData::AddEllipse(double x, double y, double width, double height) {
  StartFigure();
  AddArc(x, y, width, height, 0, 360);
  Close();
}

void CPathData::AddRoundRectangle(double x, double y, double width, double height, double cornerWidth,
                                  double cornerHeight) {
  // Corners are full ellipse sizes, so each is capped at the side itself: at the cap, the two arcs
  // on a side meet in its middle. A corner size of 0 gives a plain rectangle.
  const double cw = std::min(std::abs(cornerWidth), width);
  const double ch = std::min(std::abs(cornerHeight), height);
  if (cw <= 0 || ch <= 0) {
    AddRectangle(x, y, width, height);
    return;
  }
  StartFigure();
  AddArc(x + width - cw, y, cw, ch, 270, 90);
  AddArc(x + width - cw, y + height - ch, cw, ch, 0, 90);
  AddArc(x, y + height - ch, cw, ch, 90, 90);
  AddArc(x, y, cw, ch, 180, 90);
  Close();
}

void CPathData::AddPolygon(const std::vector<PathPoint>& points) {
  if (points.size() < 2) {
    return;
  }
  StartFigure();
  for (const PathPoint& p : points) {
    ConnectTo(p);
  }
  Close();
}

// Moving the control points is enough, since an affine map of a cubic is the cubic of its mapped
// points. Slots a verb doesn't use are moved too, so read them only as the verb allows.
void CPathData::Transform(const cairo_matrix_t& matrix) {
  for (Command& command : m_commands) {
    for (PathPoint& p : command.points) {
      cairo_matrix_transform_point(&matrix, &p.x, &p.y);
    }
  }
}

// The fill rule is kept; only the commands and the open figure go.
void CPathData::Reset() {
  m_commands.clear();
  m_figureOpen = false;
}

// Looks back past Close commands. When it returns false, `*point` has not been written.
bool CPathData::LastPoint(PathPoint* point) const {
  for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
    switch (it->verb) {
      case Verb::Move:
      case Verb::Line:
        *point = it->points[0];
        return true;
      case Verb::Curve:
        *point = it->points[2];
        return true;
      case Verb::Close:
        break;
    }
  }
  return false;
}

void CPathData::AppendTo(cairo_t* cr) const {
  cairo_new_path(cr);
  for (const Command& command : m_commands) {
    const PathPoint* p = command.points;
    switch (command.verb) {
      case Verb::Move:
        cairo_move_to(cr, p[0].x, p[0].y);
        break;
      case Verb::Line:
        cairo_line_to(cr, p[0].x, p[0].y);
        break;
      case Verb::Curve:
        cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        break;
      case Verb::Close:
        cairo_close_path(cr);
        break;
    }
  }
  // Also changes the context's fill rule, so a caller that wants another one must set it after
  // this call.
  cairo_set_fill_rule(cr, m_evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

void CPathData::Bounds(double* x, double* y, double* width, double* height) const {
  *x = *y = *width = *height = 0;
  if (m_commands.empty()) {
    return;
  }
  cairo_t* cr = ScratchContext();
  AppendTo(cr);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Measures the outline, not the filled area: a horizontal line has a width and a height of 0.
  // The size of the scratch surface plays no part.
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  *x = x1;
  *y = y1;
  *width = x2 - x1;
  *height = y2 - y1;
}

bool CPathData::Contains(double x, double y) const {
  cairo_t* cr = ScratchContext();
  AppendTo(cr);
  bool inside = cairo_in_fill(cr, x, y);
  cairo_new_path(cr);
  return inside;
}

// Each step intersects the clip already on the context, so the area can only shrink; a caller that
// wants the old clip back needs cairo_save and cairo_restore around this. An empty shape cuts
// everything away, an empty excluded one nothing.
void ApplyClip(cairo_t* cr, const std::vector<ClipStep>& steps) {
  if (steps.empty()) {
    return;
  }
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  cairo_identity_matrix(cr);
  cairo_antialias_t antialias = cairo_get_antialias(cr);
  // Hard edges: a pixel is either in or out, with no partly covered border.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (const ClipStep& step : steps) {
    step.shape.AppendTo(cr);
    if (step.exclude) {
      // Everything but the shape: a frame far larger than any surface, with the shape as its hole.
      constexpr double kFar = 1 << 22;  // well inside cairo's fixed-point range
      cairo_new_sub_path(cr);
      cairo_rectangle(cr, -kFar, -kFar, 2 * kFar, 2 * kFar);
      // Must follow AppendTo, which sets the shape's own rule. A point outside a simple shape lies
      // within the frame alone and stays; one inside lies within both and is cut.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    cairo_clip(cr);
  }
  cairo_set_antialias(cr, antialias);
  cairo_set_matrix(cr, &saved);
}

}  // namespace orva::gfx
