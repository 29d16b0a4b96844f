// A blackboard page's shapes as the file's plain records and back: lines and
// arcs with their pens, the template background with its tile layout.
#pragma once

#include <memory>
#include <optional>

#include "classroom/blackboard/board_pages.h"
#include "classroom/ink/background_shape.h"
#include "classroom/ink/shape.h"

// Nothing for a shape a page does not keep (a transform stroke).
std::optional<SBoardStroke> BoardStrokeOf(const IShape& shape);
std::unique_ptr<IShape> ShapeOf(const SBoardStroke& stroke);
SBoardBackground BoardBackgroundOf(const CBackgroundShape& shape);
std::unique_ptr<CBackgroundShape> BackgroundShapeOf(const SBoardBackground& background);
