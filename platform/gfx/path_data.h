// Outlines as a list of figures made of lines and cubic curves, kept as plain
// points so they can be transformed, measured and hit-tested without a canvas.
// Paths, regions and clip areas are all made of these.
#pragma once

#include <cairo.h>

#include <vector>

namespace orva::gfx {

struct PathPoint {
  double x = 0;
  double y = 0;
};

class CPathData {
 public:
  enum class Verb { Move, Line, Curve, Close };
  struct Command {
    Verb verb;
    PathPoint points[3];
  };

  // Starts a figure, or joins the open one with a line, like successive additions to one figure.
  void ConnectTo(PathPoint p);
  void LineTo(PathPoint p);
  void CurveTo(PathPoint c1, PathPoint c2, PathPoint end);
  void Close();
  void StartFigure() { m_figureOpen = false; }

  // Elliptic arc inside the box, angles in degrees clockwise from the x axis,
  // measured to the point on the ellipse as seen from its centre.
  void AddArc(double x, double y, double width, double height, double startAngle, double sweepAngle);
  void AddRectangle(double x, double y, double width, double height);
  void AddEllipse(double x, double y, double width, double height);
  // Rectangle with elliptic corners of the given full width and height.
  void AddRoundRectangle(double x, double y, double width, double height, double cornerWidth, double cornerHeight);
  void AddPolygon(const std::vector<PathPoint>& points);

  void Transform(const cairo_matrix_t& matrix);
  void Reset();

  bool Empty() const { return m_commands.empty(); }
  bool EvenOdd() const { return m_evenOdd; }
  void SetEvenOdd(bool evenOdd) { m_evenOdd = evenOdd; }
  const std::vector<Command>& Commands() const { return m_commands; }
  bool LastPoint(PathPoint* point) const;

  // Replaces the context's current path with this one (in the context's user space).
  void AppendTo(cairo_t* cr) const;
  // Bounds of what filling covers; all zero for an empty path.
  void Bounds(double* x, double* y, double* width, double* height) const;
  bool Contains(double x, double y) const;

 private:
  std::vector<Command> m_commands;
  bool m_figureOpen = false;
  bool m_evenOdd = true;
};

// One step of a clip area: everything outside the shape, or everything inside it, is cut away.
struct ClipStep {
  CPathData shape;
  bool exclude = false;
};

// Clips the context to the steps, given in device pixels, whatever its current matrix.
void ApplyClip(cairo_t* cr, const std::vector<ClipStep>& steps);

}  // namespace orva::gfx
