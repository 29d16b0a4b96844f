// Host-independent services both controllers and the main frame use: the
// office version's name and title offset, the slide-show monitor and the
// mapping of slide rectangles onto it, and dated file names.
#pragma once

#include <atomic>
#include <ctime>
#include <string>

#include "platform/win/win_types.h"

// Slide size in points of the presentation whose show began last; 0 before any.
extern std::atomic<int> g_nPlaySlideWidth;
extern std::atomic<int> g_nPlaySlideHeight;

std::wstring GetOfficeVersionName();
// Pixels of the host's title area pushed above the frame's client area.
int GetOfficeTitleOffset(int hostMode);

// The monitor that holds the slide-show window, in screen pixels; the primary
// screen when no show runs.
RECT GetSlideShowMonitorRect();

// A point given as fractions of the slide (clamped to [0, 1]) to pixels from
// the show monitor's top-left corner, allowing for the bars a different ratio
// leaves. False, point untouched, for a slide without a size.
bool TransPercentToPoint(float* x, float* y, int slideWidth, int slideHeight);

// rect {x, y, width, height} in slide points to show pixels; fit 0 same ratio,
// 1 bars left and right, 2 bars above and below. False before any show.
bool FitRectToSlideRatio(int rect[4], int* fit);

// The major version the registry names as the presentation application's
// current one ("PowerPoint.Application.15" gives 15); 0 when unknown.
int GetPowerPointCurVer();

// Moves the suite editor's user folder aside (restore false) or back (true).
void BackupUserWorkTop(bool restore);

// "lesson.pptx" at day 7, 09:05:03 -> "lesson_7090503.pptx".
std::wstring MakeDatedFileName(const std::wstring& fileName, const std::tm& now);
std::wstring MakeDatedFileName(const std::wstring& fileName);
