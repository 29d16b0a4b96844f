// How a page's template picture is laid out as tiles in an area: counts of
// rows and columns (-1 as many as fit, 0 one stretched over the length, 1 one
// shrunk to fit, otherwise that many), gaps between tiles and margins.
#pragma once

#include <vector>

#include "platform/win/win_types.h"

struct STileGrid {
  int rows = 0;
  int columns = 0;
  int horizontalGap = 0;
  int verticalGap = 0;
  int leftMargin = 0;
  int topMargin = 0;
  int rightMargin = 0;
  int bottomMargin = 0;
};

// Row by row; tiles advance by the picture's natural size plus the gap,
// whatever size a tile was given.
std::vector<RECT> LayOutTiles(const RECT& area, SIZE picture, const STileGrid& grid);
