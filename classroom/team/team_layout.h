// The numbers the random team picker lays its windows out by: the drawing
// dialog's size on the screen, the tile columns and picture sizes of the three
// layouts, the compact panel's heights and the settings dialog's number wheels.
// Integer arithmetic throughout, as the skins' pixel sizes expect.
#pragma once

#include <string>

namespace team_layout {

inline constexpr int kWheelStep = 56;        // one label of a number wheel
inline constexpr int kWheelLoop = 1120;      // twenty labels: the wheel's period
inline constexpr int kSettingsWidth = 468;
inline constexpr int kSettingsHeight = 594;  // expanded, boys and girls alike
inline constexpr int kSettingsApartHeight = 634;
inline constexpr int kSettingsCollapsedHeight = 476;
inline constexpr int kLeftBarEntryHeight = 111;

// The drawing dialog's free side margin and content size on a screen.
struct SDrawingArea {
  int margin = 0;
  int contentWidth = 0;
  int contentHeight = 0;
};
SDrawingArea DrawingAreaOnScreen(int screenWidth, int screenHeight, int anchorWidth);

// Tile columns per team for that many members.
int TeamColumns(int members);
// A picture size snapped down to the nearest size the frames are drawn for.
int SnapPictureSize(int size);

struct STeamGrid {
  int columns = 1;
  int rows = 1;
  int picture = 0;
  int tileHeight = 0;  // picture and name
};
enum class TeamShape { One, Two, Many };
TeamShape ShapeOf(int teamCount);
// The grid of one team's tiles in the content area of the shape's layout.
STeamGrid TeamGrid(TeamShape shape, int contentWidth, int contentHeight, int members);

// The compact panel: the member list's height and the whole panel's.
int PanelListHeight(int members);
int PanelHeight(int members);

// A number wheel's value at scroll position y (1 to 20, the labels wrapping).
int WheelValueAt(int y);
// One step of a wheel: the new position and value. down moves to the next value.
struct SWheelStep {
  int y = 0;
  int value = 1;
};
SWheelStep StepWheel(int y, int value, bool down);
// A drag's new position, wrapped to stay on the twenty labels of the loop.
int DragWheel(int y, int previousPointerY, int pointerY);

// Team letter i ('A' + i) followed by the word after it.
std::wstring TeamName(int team, const std::wstring& word);

}  // namespace team_layout
