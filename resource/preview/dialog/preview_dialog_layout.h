// The arithmetic of the preview dialog and its full-screen window: the big
// picture fitted into the dialog's 610 x 488 box, the file size as the
// dialog's label writes it (thresholds in powers of ten, divisors in powers
// of two), and where the full-screen window
// draws a courseware page (always 800 x 560, centred) or a picture (fitted,
// never enlarged, centred). Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/win_types.h"

namespace preview_layout {

inline constexpr int kBoxWidth = 610;
inline constexpr int kBoxHeight = 488;
inline constexpr int kPageWidth = 800;
inline constexpr int kPageHeight = 560;
inline constexpr int kErrorWidth = 90;
inline constexpr int kErrorHeight = 70;

// The big picture's shown size; a picture within the box keeps its size.
SIZE FitIntoBox(SIZE picture);
// "0.00 B" for 0 and 1, "999.00 B", "0.98 KB" for 1000, "1.00 MB" for 1048576.
std::wstring FormatFileSize(int64_t size);

struct SPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // The page is larger than the screen across and needs the scroll bars.
  bool scrolls = false;
};
SPlacement PlacePage(int screenWidth, int screenHeight);
// A picture of that size on the area; 0 x 0 (unreadable) gives the error picture's place.
SPlacement PlacePicture(SIZE picture, int areaWidth, int areaHeight);

}  // namespace preview_layout
