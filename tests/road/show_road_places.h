// Where the lesson's show finds what the teacher clicks and looks at: the
// bar's rows and views, the tools' handles, the blackboard's buttons, the
// pager's pill, as the skins and the tools lay them on the show's monitor.
#pragma once

#include <cstdint>

#include "tests/road/road_world.h"

namespace orva::test::road {

// The teacher's monitor, left of the projector (tests/support/window_manager_display.sh).
constexpr SWindowBox kTeacherMonitor{0, 0, 1920, 1080};
// The rows of the bar's left column below the pen (classroom/toolbar/instrument_kinds.h).
constexpr int kBarArrowRow = 2;
constexpr int kBarEraserRow = 4;
constexpr int kBarReturnToDesktopRow = 6;
// A row of the column, for a look at whether it shows as chosen: inside the column's insets.
constexpr SWindowBox BarRow(int row) { return {kProjector.x + 8, BarRowY(row) - 30, 68, 60}; }
// The interactive tools in the view's order (bin/Config/interacts/interacts.txt), four a row of 68 pixels.
constexpr int kMagicPenCell = 2;
constexpr int kSpotlightCell = 3;
constexpr int kBlackboardCell = 4;
constexpr int kInteractCellsARow = 4;
constexpr int kInteractCellHeight = 68;
constexpr int InteractCellAtX(int cell) { return InteractCellX(cell % kInteractCellsARow); }
constexpr int InteractCellAtY(int cell) { return kInteractCellY + cell / kInteractCellsARow * kInteractCellHeight; }
// The spotlight opens as a circle of 300 pixels round the middle of the show's monitor; its zoom handle, a white
// disc ringed in the caption's blue, sits on the circle below and right of the middle, three pixels in
// (classroom/spotlight/spot_light_window_ui.cpp, art/SpotLightWindow/zoom.svg). Its tools' column lies 26 pixels
// right of the circle, 192 high round the light's middle row, the close the third of three 64-high plates.
constexpr uint32_t kZoomHandleRing = 0x2B7BE4;
constexpr int kZoomHandleSize = 30;
constexpr int kSpotlightStartRadius = 300;
constexpr int kSpotlightToolsFromLight = 26;
constexpr int kSpotlightToolWidth = 64;
constexpr int kSpotlightCloseBelowMiddle = -96 + 2 * 64 + 32;
// How far the teacher drags the handle out, and the light across the dimmed screen, in moves of the pointer.
constexpr int kHandleDrag = 120;
constexpr int kLightDrag = -300;
constexpr int kDragMoves = 10;
// The pen's strokes: a first and a second band above and below the one the bar's road draws in, all right of the
// column and its views and below the slide's title.
constexpr int kFirstStrokeY = 700;
constexpr int kSecondStrokeY = 820;
constexpr int kEraserFromX = kStrokeFromX + 200;
constexpr int kEraserToX = kStrokeFromX + 400;
// The desktop tool bar over the show's monitor (Skins/DesktopInstrument): its left column, 96 wide and 520 high in
// the monitor's middle, under a 24-high fold button inside insets of 8 rows, lists its tools 70 high, the way back
// to the show the last, its icon in the upper 44 rows of its row. The pointer and the pen share a row: the one
// chosen (the pointer, as the bar opens) gives its row to the other, so five rows show.
constexpr int kDesktopBarToolsTop = (1080 - 520) / 2 + 8 + 24;
constexpr int kDesktopBarReturnRow = 4;
constexpr int kDesktopBarReturnX = kProjector.x + 48;
constexpr int kDesktopBarReturnY = kDesktopBarToolsTop + kDesktopBarReturnRow * 70 + 4 + 22;
// Where the teacher puts the frame before a show: lower on the monitor and less high than maximised, as wide, so
// that the caption keeps its buttons where the maximised frame has them.
constexpr SWindowBox kResizedFrame{0, 120, 1920, 840};
// The pager's pill with the slide number, a dark translucent 96x32 (art/ScreenTool/thumbnail/label_bk.svg), lies in
// the middle of the foot of the show's monitor, in the bar's 150-row band (Skins/ScreenTool/Instrument.xml and
// ScreenThumbnailsStyle.xml).
constexpr SWindowBox kPagerBand{kProjector.x + kProjector.width / 2 - 300, 1080 - 150, 600, 150};
constexpr int kPagerPillWidth = 96;
// The blackboard covers the show's monitor (Skins/ScreenTool/BlackBoarder.xml): its bottom bar, 64 high inside
// insets of 96 a side that keep it clear of the bar's step buttons in the corners, ends with the 44-wide close
// button, 10 rows down, after a gap of 24; the template button comes before the gap, 12 apart. The template picker,
// 508x124, floats over the pages' foot 12 rows above the bar, its right edge over the close's
// (classroom/blackboard/black_boarder_ui.cpp).
constexpr int kBoardBarInset = 96;
constexpr int kBoardButton = 44;
constexpr int kBoardCloseFromRight = kBoardBarInset + kBoardButton / 2;
constexpr int kBoardTemplateButtonFromRight = kBoardBarInset + kBoardButton + 12 + 24 + 12 + kBoardButton / 2;
constexpr int kBoardButtonsFromBottom = 64 - 10 - kBoardButton / 2;
// The page steps at the left of the board's bar, with the page numbers between them (48 + 16 + 48, 12 apart).
constexpr int kBoardPreviousPageFromLeft = kBoardBarInset + kBoardButton / 2;
constexpr int kBoardNextPageFromLeft = kBoardBarInset + kBoardButton + 12 + 48 + 12 + 16 + 12 + 48 + 12 + kBoardButton / 2;
constexpr SWindowBox kTemplatePickerInBoard{1920 - kBoardBarInset - 508, 1080 - 64 - 12 - 124, 508, 124};
// The magic pen's selection window shows the frozen monitor with its hint in the middle, a dark grey label
// (Skins/MagicPen/MagicPen_Main.xml).
constexpr uint32_t kMagicPenHint = 0x303030;
constexpr int kMagicPenHintWidth = 200;
// The subject tools (Package/nodejs/app/player/configuration/tool.json) by their icons' colours
// (art/subjecttools.cmake); the dice are among the common tools of every subject.
struct SSubjectTool {
  const char* name;
  uint32_t icon;
};
constexpr SSubjectTool kSubjectTools[] = {{"compasses", kCompassesIcon}, {"ruler", 0x2E86C1}, {"dice", 0x1E8449}};
// Long enough for what a click does at once to show, and for a course player that ends at once to have ended.
constexpr milliseconds kAtOnce{3000};

}  // namespace orva::test::road
