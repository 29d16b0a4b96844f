#include "classroom/blackboard/board_page_shapes.h"

#include "classroom/ink/arc_shape.h"
#include "classroom/ink/line_shape.h"

std::optional<SBoardStroke> BoardStrokeOf(const IShape& shape) {
  SBoardStroke stroke;
  stroke.type = shape.GetType();
  if (stroke.type == kShapeLine) {
    const auto& line = static_cast<const CLineShape&>(shape);
    stroke.width = line.GetWidth();
    stroke.color = line.GetColor();
    stroke.points = line.GetPoints();
    return stroke;
  }
  if (stroke.type == kShapeArc) {
    const auto& arc = static_cast<const CArcShape&>(shape);
    stroke.width = arc.GetWidth();
    stroke.color = arc.GetColor();
    stroke.rect = arc.m_rcBox;
    stroke.startAngle = arc.m_nStartAngle;
    stroke.sweepAngle = arc.m_nSweepAngle;
    return stroke;
  }
  return std::nullopt;
}

std::unique_ptr<IShape> ShapeOf(const SBoardStroke& stroke) {
  if (stroke.type == kShapeLine) {
    auto line = std::make_unique<CLineShape>();
    line->SetWidth(stroke.width);
    line->SetColor(stroke.color);
    for (const POINT& point : stroke.points) line->AddPoint(point);
    return line;
  }
  if (stroke.type == kShapeArc) {
    auto arc = std::make_unique<CArcShape>();
    arc->SetWidth(stroke.width);
    arc->SetColor(stroke.color);
    arc->m_rcBox = stroke.rect;
    arc->m_nStartAngle = stroke.startAngle;
    arc->m_nSweepAngle = stroke.sweepAngle;
    return arc;
  }
  return nullptr;
}

SBoardBackground BoardBackgroundOf(const CBackgroundShape& shape) {
  const STileGrid& tiles = shape.m_tiles;
  return SBoardBackground{tiles.rows,      tiles.columns,    shape.GetImagePath(),   tiles.leftMargin, tiles.topMargin,
                          tiles.rightMargin, tiles.bottomMargin, tiles.horizontalGap, tiles.verticalGap};
}

std::unique_ptr<CBackgroundShape> BackgroundShapeOf(const SBoardBackground& background) {
  auto shape = std::make_unique<CBackgroundShape>();
  shape->m_tiles = STileGrid{background.rows,         background.columns,     background.gapX,
                             background.gapY,         background.marginLeft,  background.marginTop,
                             background.marginRight,  background.marginBottom};
  shape->SetImagePath(background.imagePath);
  return shape;
}
