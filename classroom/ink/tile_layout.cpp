#include "classroom/ink/tile_layout.h"

#include <algorithm>

namespace {

struct SPlan {
  int x0 = 0;
  int y0 = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  int columns = 0;
  int rows = 0;
  bool scaled = false;
};

// As many as fit, one more when its picture still fits whole, the lot centred.
void Fill(int available, int natural, int gap, int& count, int& origin) {
  count = natural + gap > 0 ? available / (natural + gap) : 0;
  int used = count * (natural + gap);
  if (used + natural < available) {
    ++count;
    used += natural;
  }
  origin += (available - used) / 2;
}

void PlanColumns(SPlan& plan, int available, SIZE picture, const STileGrid& grid) {
  if (grid.columns == -1) {
    Fill(available, picture.cx, grid.horizontalGap, plan.columns, plan.x0);
  } else if (grid.columns == 0) {
    plan.columns = 1;
    plan.tileWidth = available;
  } else if (grid.columns == 1 && available < picture.cx) {
    plan.scaled = true;
    plan.tileWidth = available;
    plan.tileHeight = static_cast<int>(picture.cy * (static_cast<float>(available) / picture.cx));
  }
}

void PlanRows(SPlan& plan, int availableWidth, int available, SIZE picture, const STileGrid& grid) {
  auto shrinkToHeight = [&] {
    plan.tileHeight = available;
    plan.tileWidth = static_cast<int>(picture.cx * (static_cast<float>(available) / picture.cy));
  };
  if (grid.rows == -1) {
    Fill(available, picture.cy, grid.verticalGap, plan.rows, plan.y0);
  } else if (grid.rows == 0) {
    plan.rows = 1;
    plan.tileHeight = available;
  } else if (grid.rows == 1 && plan.scaled) {
    if (available < plan.tileHeight) shrinkToHeight();
    plan.y0 += (available - plan.tileHeight) / 2;
    plan.x0 += (availableWidth - plan.tileWidth) / 2;
  } else if (grid.rows == 1) {
    if (available < picture.cy) shrinkToHeight();
    plan.x0 += (availableWidth - plan.tileWidth) / 2;
    plan.y0 += (available - std::min<int>(picture.cy, available)) / 2;
  }
}

}  // namespace

std::vector<RECT> LayOutTiles(const RECT& area, SIZE picture, const STileGrid& grid) {
  const int availableWidth = area.right - area.left - grid.leftMargin - grid.rightMargin;
  const int availableHeight = area.bottom - area.top - grid.topMargin - grid.bottomMargin;
  SPlan plan{area.left + grid.leftMargin, area.top + grid.topMargin, picture.cx, picture.cy, grid.columns,
             grid.rows, false};
  PlanColumns(plan, availableWidth, picture, grid);
  PlanRows(plan, availableWidth, availableHeight, picture, grid);
  // A count read from a file may be huge: tiles that would start past the
  // area's far edges show nothing and are not made, nor repeats of
  // a tile that would not move on.
  std::vector<RECT> tiles;
  int y = plan.y0;
  for (int row = 0; row < plan.rows && y < area.bottom; ++row) {
    int x = plan.x0;
    for (int column = 0; column < plan.columns && x < area.right; ++column) {
      tiles.push_back(RECT{x, y, x + plan.tileWidth, y + plan.tileHeight});
      if (grid.horizontalGap + picture.cx <= 0) break;
      x += grid.horizontalGap + picture.cx;
    }
    if (grid.verticalGap + picture.cy <= 0) break;
    y += grid.verticalGap + picture.cy;
  }
  return tiles;
}
