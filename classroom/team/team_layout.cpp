/*
 * Computes window, tile and wheel measures from plain integers, with no state and no window calls.
 * TeamGrid joins the pieces: TeamColumns gives the columns, the layout's shape decides the space
 * per tile, and SnapPictureSize brings the result to a supported size. The wheel functions share
 * one scroll scale, on which position 56 stands for value 1 and 1120 for value 20.
 */
#include "classroom/team/team_layout.h"

#include <algorithm>

namespace team_layout {

SDrawingArea DrawingAreaOnScreen(int screenWidth, int screenHeight, int anchorWidth) {
  SDrawingArea area;
  // A 1920 by 1080 screen with a narrower anchor gets a margin of 233 and a content of 1454 by
  // 834.
  area.margin = screenWidth > 1451 ? screenWidth * 233 / 1920 : 0;
  area.margin = std::max(area.margin, anchorWidth);
  area.contentWidth = screenWidth - 2 * area.margin;
  area.contentHeight = std::min(area.contentWidth * 833 / 1451, screenHeight);
  // On a 1024 by 768 screen the ratio gives only 587, which is raised to 768.
  if (screenHeight >= 768 && area.contentHeight < 768) area.contentHeight = 768;
  return area;
}

int TeamColumns(int members) {
  if (members == 1) return 1;
  if (members == 2 || members == 4) return 2;
  if (members == 3 || (members >= 5 && members <= 9)) return 3;
  if (members >= 10 && members <= 16) return 4;
  return 5;
}

int SnapPictureSize(int size) {
  // The sizes must run downwards, as the first one that fits wins: 100 becomes 82. Below 64 the
  // size is kept.
  for (int snapped : {260, 213, 126, 82, 72, 64}) {
    if (size >= snapped) return snapped;
  }
  return size;
}

TeamShape ShapeOf(int teamCount) {
  if (teamCount <= 1) return TeamShape::One;
  return teamCount == 2 ? TeamShape::Two : TeamShape::Many;
}

STeamGrid TeamGrid(TeamShape shape, int contentWidth, int contentHeight, int members) {
  STeamGrid grid;
  grid.columns = TeamColumns(members);
  // Rounds up, so 7 members in 3 columns take 3 rows. The lower bound of 1 prevents a division by
  // zero when there are no members.
  grid.rows = std::max(1, (members + grid.columns - 1) / grid.columns);
  int rowHeight = 0;
  int columnWidth = 0;
  switch (shape) {
    case TeamShape::One:
      rowHeight = (contentHeight - 150) / grid.rows;
      columnWidth = contentWidth / grid.columns;
      break;
    case TeamShape::Two:
      rowHeight = (contentHeight - 150) / grid.rows;
      columnWidth = (contentWidth - 186) / 2 / grid.columns;
      break;
    case TeamShape::Many:
      rowHeight = (contentHeight - 40) / grid.rows;
      columnWidth = (contentWidth - 466) / grid.columns;
      break;
  }
  // The 50 is the tile's share below the picture. For Many at 1454 by 834 with 6 members, rows of
  // 397 and columns of 329 give 329, snapped to 260, and a tile height of 310.
  grid.picture = SnapPictureSize(std::min(rowHeight - 50, columnWidth));
  grid.tileHeight = grid.picture + 50;
  return grid;
}

int PanelListHeight(int members) { return std::min(members, 6) * 76; }
int PanelHeight(int members) { return PanelListHeight(members) + 217; }

int WheelValueAt(int y) {
  int value = (y + 112) / kWheelStep;
  // Rounds to the nearest label: y 84 still gives 1, y 85 gives 2.
  if ((y + 112) % kWheelStep > 28) ++value;
  value += 18;
  if (value > 40) return value - 40;
  if (value > 20) return value - 20;
  return value;
}

SWheelStep StepWheel(int y, int value, bool down) {
  SWheelStep step{down ? y + kWheelStep : y - kWheelStep, down ? value + 1 : value - 1};
  // Position and value wrap together: a step up from 56 with value 1 leads to 1120 with value 20,
  // and a step down from there leads back.
  if (step.y <= 0) step.y = kWheelLoop;
  if (step.y > kWheelLoop + 55) step.y = kWheelStep;
  if (step.value < 1) step.value = 20;
  if (step.value > 20) step.value = 1;
  return step;
}

int DragWheel(int y, int previousPointerY, int pointerY) {
  // Moving the pointer up raises the position. From y 10, a pointer going from 100 to 130 gives
  // -20, wrapped to 1100.
  int moved = y + (previousPointerY - pointerY);
  if (moved < 1) moved += kWheelLoop;
  if (moved > kWheelLoop + 19) moved -= kWheelLoop;
  return moved;
}

std::wstring TeamName(int team, const std::wstring& word) {
  return std::wstring(1, static_cast<wchar_t>(L'A' + team)) + word;
}

}  // namespace team_layout
